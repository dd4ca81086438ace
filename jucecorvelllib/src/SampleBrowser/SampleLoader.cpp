/*
 * Loads sample files into parameter slots of a samples manager and shows the outcome as the state
 * of a button. ISampleLoader keeps the link to the manager as one of its listeners and checks a
 * file's duration before loading; SampleLoader does the load, sends the file name to its signals
 * and writes a short name into a second parameter if one is bound. A load ends in
 * ReportLoadResult, which sets mState, and TryLoadSample reads its answer there. The slots from
 * CreateSlot let other components select, check and clear samples, and clearing is a load of an
 * empty path.
 */
#include "jucecorvelllib/src/SampleBrowser/SampleLoader.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
std::string ForwardSlashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// The elements of a path written with either separator; a leading separator stays as an empty
// first element, so an absolute path never equals a relative one.
std::vector<std::string> PathComponents(const std::string& path)
{
    std::vector<std::string> parts;
    const std::string text = ForwardSlashes(path);
    if (!text.empty() && text.front() == '/')
        parts.emplace_back();
    std::size_t start = 0;
    // When no separator is left, end is text.size() and start moves one past it, which ends the
    // loop.
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('/', start), text.size());
        // Empty pieces are skipped, so doubled and trailing separators add nothing: /kits//808/
        // gives an empty element, kits and 808.
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// `inner` is `outer` or lies inside it, element by element: a sibling whose name only begins
// like the other's does not, and an empty path is inside nothing.
bool PathIsInside(const std::vector<std::string>& inner, const std::vector<std::string>& outer)
{
    // The size test also guards the comparison below, which reads as many elements from inner as
    // outer has.
    if (inner.empty() || outer.empty() || inner.size() < outer.size())
        return false;
    return std::equal(outer.begin(), outer.end(), inner.begin());
}

// One path lies inside the other (or is it).
bool PathsContainOneAnother(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    return PathIsInside(a, b) || PathIsInside(b, a);
}

/** The last element of a path written with either separator, trailing separators dropped. */
std::string LastElement(std::string path)
{
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::uint64_t ReadMilliseconds(const char* name, const XmlNode& node, const XmlNode* style,
                               DeclarativeUI::SShared& shared, std::uint64_t defaultValue)
{
    return GetAttribute<std::uint64_t>(name, &node, style, defaultValue, shared.mNumericConstants,
                                       std::numeric_limits<std::uint64_t>::max());
}
} // namespace

//==============================================================================
// ISampleLoader

ISampleLoader::ISampleLoader(const std::string& name, ISamplesManager* manager) : Button(name, false), mManager(manager)
{
    // The check comes before AddListener, so a constructor that throws leaves nothing registered
    // with a manager.
    if (mManager == nullptr)
        throw CException(kUnableToFindManager, "Corvell::JuceCorvellLib::ISampleLoader::ISampleLoader", __LINE__);
    mManager->AddListener(this);
}

ISampleLoader::~ISampleLoader()
{
    // The pointer is already null if the manager went first, since OnManagerRemoved drops it.
    if (mManager != nullptr)
        mManager->RemoveListener(this);
    mManager = nullptr;
    mPopup = nullptr;
    mSampleFile.Close();
}

std::string ISampleLoader::SecondsText(std::uint64_t milliseconds)
{
    // Six decimals are printed, then trailing zeros and a bare point are cut: 1500 becomes
    // 1.500000 and then 1.5, while 2000 ends as 2. For 0 the point stops the first loop, so one 0
    // remains.
    char text[64];
    std::snprintf(text, sizeof(text), "%.6f", static_cast<double>(static_cast<float>(milliseconds) * 0.001f));
    std::string seconds = text;
    while (!seconds.empty() && seconds.back() == '0')
        seconds.pop_back();
    if (!seconds.empty() && seconds.back() == '.')
        seconds.pop_back();
    return seconds;
}

bool ISampleLoader::TryLoadSample(const std::string& path)
{
    std::string message;
    // Both counts must be positive: a rate of 0 would divide by zero below, and a negative number
    // would become a huge one in the unsigned casts.
    if (mSampleFile.Open(path) && mSampleFile.IsOpen() && mSampleFile.info.frames > 0 && mSampleFile.info.samplerate > 0)
    {
        const auto frames = static_cast<std::uint64_t>(mSampleFile.info.frames);
        const auto rate = static_cast<std::uint64_t>(mSampleFile.info.samplerate);
        // Only the header values are needed, so the file is closed before LoadSample passes the
        // same path to the manager.
        mSampleFile.Close();
        // Past this many frames the product would overflow: such a file is out of the limits.
        const bool representable = frames <= std::numeric_limits<std::uint64_t>::max() / 1000;
        // The division rounds down: 44099 frames at 44100 Hz give 999 ms, which a minimum of 1000
        // refuses.
        const std::uint64_t duration = representable ? frames * 1000 / rate : 0;
        if (representable && duration >= mMinDurationMs && duration <= mMaxDurationMs)
        {
            LoadSample(path);
            // LoadSample returns nothing; ReportLoadResult leaves mState empty when the load went
            // well.
            return mState.empty();
        }
        // After failing the test above, a duration within the maximum can only be below the
        // minimum. A frame count too large to multiply takes the other branch.
        if (representable && duration <= mMaxDurationMs)
            message = "Sample is shorter than " + SecondsText(mMinDurationMs) + " seconds ";
        else
            message = "Sample is longer than " + std::to_string(mMaxDurationMs / 1000) + " seconds ";
    }
    else
    {
        mSampleFile.Close();
        const char* reason = SndFileLibrary::Instance().sf_strerror(nullptr);
        message = std::string("An error happened while opening the sample. ") + (reason != nullptr ? reason : "");
    }
    ShowError(message);
    return false;
}

void ISampleLoader::ShowError(const std::string& message)
{
    // Without a popup the message is dropped and the caller learns of the failure by the return
    // value alone.
    if (mPopup == nullptr)
        return;
    mPopup->Reset();
    mPopup->SetTitleText("Error");
    mPopup->SetMessage(message);
    if (auto* component = mPopup->GetComponent())
        component->OpenComponent();
}

void ISampleLoader::ReportLoadResult(std::int32_t status, const std::string&)
{
    // Status 9 clears the error as 0 does, although LoadSample writes the short name for 0 only.
    if (status == 0 || status == 9)
        mState.clear();
    else
    {
        mState = "Error";
        CLog::LogError("internal", "[SAMPLE LOADER] Error loading sample: ", SampleStatusText(status));
    }
    repaint();
}

void ISampleLoader::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    Button::InitAfterAllGUILoaded(shared);
    // The popup is looked up once and only if wanted, so SetShowMessagePopup has to be called
    // before this point, as Create does.
    if (mShowMessagePopup)
        mPopup = &shared.GetRequiredComponentAs<IMessagePopup>("MessagePopup", "", "");
}

void ISampleLoader::OnManagerRemoved(ISamplesManager* manager)
{
    // Only the pointer is dropped, as the manager is going away. SampleLoader's loads then return
    // early until OnManagerChanged brings another one.
    if (manager == mManager)
        mManager = nullptr;
}

void ISampleLoader::OnManagerChanged(ISamplesManager* manager)
{
    // Called from the manager's hand-over: logged rather than thrown back into it.
    if (manager == nullptr)
    {
        CLog::LogError("internal", kUnableToFindManager, " (Corvell::JuceCorvellLib::ISampleLoader::SamplesManagerReplaced)");
        mManager = nullptr;
        return;
    }
    mManager = manager;
    mManager->AddListener(this);
}

void ISampleLoader::EmitSampleLoaded()
{
    // The signal object exists only after CreateSignal was asked for it by name, hence the test.
    if (mSampleLoaded)
        (*mSampleLoaded)();
}

bool ISampleLoader::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, "SampleLoaded", mSampleLoaded) || Button::CreateSignal(name);
}

//==============================================================================
// SampleLoader

SampleLoader::SampleLoader(const std::string& name, ISamplesManager* manager,
                           DeclarativeUI::IParameterControllerGenerator* generator,
                           const DeclarativeUI::ParamListDeclaration& declaration)
    : ISampleLoader(name, manager), IViewControlledWithParamList(generator, this, declaration)
{
    // The ISampleLoader base is complete by now, so if this throws, its destructor still takes the
    // loader off the manager's listeners.
    CheckRequiredParam(name, kSampleObjectRole);
}

SampleLoader::~SampleLoader()
{
    // The slots capture this and use members of this class, so their lifetime ends here, while
    // those members still exist.
    EndSlotLifetime();
}

const std::vector<std::string>& SampleLoader::RoleNames()
{
    // The position of a name is its role index, so the order must agree with kSampleObjectRole and
    // kShortNameRole.
    static const std::vector<std::string> names {"sample-object", "sample-short-name"};
    return names;
}

std::unique_ptr<SampleLoader> SampleLoader::Create(const XmlNode& node, const std::string& name,
                                                   DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto parameters = DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    DeclarativeUI::ParamListDeclaration declaration {RoleNames(), parameters.mNames, parameters.mIds};
    // The main parameter is always entry 0 of the bound list, the slot's sample, unless the
    // list already starts with it; the titles name the roles.
    if (declaration.mIds.empty() || declaration.mIds.front() != parameters.mId)
    {
        // With main parameter 12 and the list 15, the bound list becomes 12, 15, which makes 15
        // the short name. A list 12, 15 is left as it is.
        declaration.mIds.insert(declaration.mIds.begin(), parameters.mId);
        declaration.mTitles.insert(declaration.mTitles.begin(), RoleNames()[kSampleObjectRole]);
    }
    auto loader = std::make_unique<SampleLoader>(name, GetSampleWidgetsManager(shared), shared.mParameterControllerGenerator,
                                                 declaration);
    loader->SetToggleAttributes(GetToggleAttribute(node, shared));
    loader->ApplyIconAttributes(GetIconAttribute(node, shared));
    loader->SetShowMessagePopup(
        GetBoolAttributeOrDefault("show-message-popup", &node, style, true, shared.mNumericConstants));
    // Without the attributes the limits are 0 and the largest value, so duration refuses no file
    // whose length can be computed.
    const std::uint64_t maxDuration =
        ReadMilliseconds("max-duration", node, style, shared, std::numeric_limits<std::uint64_t>::max());
    loader->SetLimits(ReadMilliseconds("min-duration", node, style, shared, 0), maxDuration);
    return loader;
}

std::int32_t SampleLoader::GetSampleParamId() const
{
    // With no bound parameter the result is -1, the same value that marks an unbound role in
    // ShortNameController.
    return mParamIds.empty() ? -1 : mParamIds[kSampleObjectRole];
}

DeclarativeUI::IParameterController* SampleLoader::ShortNameController() const
{
    // Ids and bound parameters are separate lists indexed by the same role, so both lengths are
    // checked before either is read. The short name is optional, and null means it is not bound.
    if (mParamIds.size() <= static_cast<std::size_t>(kShortNameRole) || mParamIds[kShortNameRole] == -1
        || GetBoundParameters().size() <= static_cast<std::size_t>(kShortNameRole))
        return nullptr;
    return GetBoundParameters()[kShortNameRole].mController.get();
}

void SampleLoader::LoadSample(const std::string& path)
{
    LoadSample(path, GetSampleParamId());
}

void SampleLoader::LoadSample(const std::string& path, std::int32_t sampleParamId)
{
    ISamplesManager* manager = GetManager();
    if (manager == nullptr)
        return;
    const std::int32_t status = manager->LoadSampleFile(path, sampleParamId, true);
    const std::string name = LastElement(path);
    // The name signals and SampleLoaded fire whatever the status is. For an empty path, which
    // clears the slot, they carry an empty name.
    if (mSampleNameLoaded)
        (*mSampleNameLoaded)(name);
    if (mSampleNameLoadedNoExt)
        (*mSampleNameLoadedNoExt)(RemoveExtension(name));
    EmitSampleLoaded();
    if (status == 0 && ShortNameController() != nullptr)
        SetShortName(path);
    // The state changes last, so a receiver of the signals above still finds the result of the
    // previous load in mState.
    ReportLoadResult(status, path);
}

void SampleLoader::SetShortName(const std::string& path)
{
    DeclarativeUI::IParameterController* controller = ShortNameController();
    // The cast gives null both for a missing controller and for one that holds no data value;
    // neither can take a name.
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(controller);
    if (data == nullptr)
        return;
    // For a value of 8 bytes, /kits/kick.wav is stored as kick and four NULs, and LongSnare.wav as
    // LongSnar.
    std::string name = RemoveExtension(LastElement(path));
    // The value keeps its size: padded with NULs or cut.
    name.resize(data->GetValueData().size(), '\0');
    // The gesture lives until the function returns, so the write falls inside it.
    DeclarativeUI::ParamGesture gesture(*controller);
    controller->SetValueData(reinterpret_cast<const std::uint8_t*>(name.data()), name.size(), true);
}

void SampleLoader::ClearIfMatch(const std::string& path, bool compareFolder, std::int32_t sampleParamId)
{
    ISamplesManager* manager = GetManager();
    if (manager == nullptr)
        return;
    // A sample under a root folder is stored relative to it, one elsewhere as it was given
    // (through a link, say): both sides compare as full canonical paths, the file being
    // possibly gone already.
    const std::string full = manager->GetFullSamplePath(manager->GetSample(sampleParamId));
    // An empty slot gives an empty list, which PathIsInside never matches, so it is not cleared
    // again.
    std::vector<std::string> stored =
        PathComponents(full.empty() ? full : ToGenericPath(WeaklyCanonical(Utf8ToPath(full))));
    const std::vector<std::string> given = PathComponents(ToGenericPath(WeaklyCanonical(Utf8ToPath(path))));
    bool match = false;
    if (compareFolder)
    {
        // A folder that goes clears the samples inside it only: a file or folder inside the
        // sample's own folder, or a folder beside it, leaves the sample where it is.
        if (!stored.empty())
            stored.pop_back();
        // For the sample /lib/kits/a.wav the folders /lib and /lib/kits match, while /lib/kits/old
        // and /lib/kit do not.
        match = PathIsInside(stored, given);
    }
    else
        match = PathsContainOneAnother(given, stored);
    // The empty path goes through the normal load, so clearing fires the same signals and updates
    // the state too.
    if (match)
        LoadSample({}, sampleParamId);
}

void SampleLoader::UpdateAfterChildrenLoading()
{
    ISampleLoader::UpdateAfterChildrenLoading();
    ISamplesManager* manager = GetManager();
    if (manager == nullptr)
        return;
    const ISamplesManager::AudioSample sample = manager->GetSample(GetSampleParamId());
    const std::string stored = sample.GetPathText();
    // A slot without a sample returns here and is not shown as failed.
    if (stored.empty())
        return;
    // A stored sample that no longer resolves shows as failed when the editor opens.
    std::string resolved;
    ReportLoadResult(manager->GetSamplePath(sample, resolved), stored);
}

void SampleLoader::OnSampleStatusChanged(std::int32_t sampleParamId, std::int32_t status, const std::string& path)
{
    // The manager tells every listener about every slot: another slot's file is not this
    // slot's name.
    if (sampleParamId != GetSampleParamId())
        return;
    ReportLoadResult(status, path);
    if (ShortNameController() != nullptr)
        SetShortName(path);
}

bool SampleLoader::CreateSignal(const std::string& name)
{
    // The chain stops at the first call that accepts the name, so the base class sees only names
    // that are not handled here.
    return CreateOwnSignal(name, "SampleNameLoaded", mSampleNameLoaded)
        || CreateOwnSignal(name, "SampleNameLoadedNoExt", mSampleNameLoadedNoExt) || ISampleLoader::CreateSignal(name);
}

bool SampleLoader::CreateSlot(const std::string& name)
{
    using DeclarativeUI::GuardSlot;
    using S = const std::string&;
    const std::string me = getName().toStdString();
    const auto clearAll = [this](S path, bool folder) {
        ISamplesManager* manager = GetManager();
        if (manager == nullptr)
            return;
        // The ids are held in a local list because ClearIfMatch loads into the manager while the
        // loop runs.
        const std::vector<std::int32_t> ids = manager->GetSampleParamIds();
        for (std::int32_t id : ids)
            ClearIfMatch(path, folder, id);
    };
    // FileSelected loads without looking at the duration, while FileSelectedChecked goes through
    // TryLoadSample, whose result is ignored because it reports failures itself. The Current slots
    // test this loader's own sample, the Any slots every sample parameter of the manager, and the
    // Folder forms treat the path as a removed folder.
    if (name == "FileSelected")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S path) { LoadSample(path); }));
    else if (name == "FileSelectedChecked")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S path) { TryLoadSample(path); }));
    else if (name == "FileDeleted")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { LoadSample({}); }));
    else if (name == "ClearIfMatchCurrent")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S path) { ClearIfMatch(path, false, GetSampleParamId()); }));
    else if (name == "ClearIfMatchCurrentFolder")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S path) { ClearIfMatch(path, true, GetSampleParamId()); }));
    else if (name == "ClearIfMatchAny")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [clearAll](S path) { clearAll(path, false); }));
    else if (name == "ClearIfMatchAnyFolder")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [clearAll](S path) { clearAll(path, true); }));
    else
        return ISampleLoader::CreateSlot(name);
    return true;
}

} // namespace Corvell::JuceCorvellLib
