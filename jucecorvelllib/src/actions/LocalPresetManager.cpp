/*
 * Saves groups of parameters as XML preset files and loads them back, from a factory bank and a
 * user bank that share one index range. Create reads the targets from the UI description, binds
 * their parameters, sets the options and folders and attaches the handlers. Loading and saving
 * both start with InitParamIdsFromTarget, which turns a target into the ordered list mWorking; the
 * ids in a file are positions in that list, so its order is part of the file format. SetPresetName
 * then records the name with a snapshot of the values, and UpdateViewFromModel drops the name once
 * a value moves away from it.
 */
#include "jucecorvelllib/src/actions/LocalPresetManager.h"

#include "jucecorvelllib/src/actions/PresetFileValues.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "basictools/stlutils/Utf8Text.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace fs = std::filesystem;
using DeclarativeUI::IDataParameterController;
using DeclarativeUI::IParameterController;

constexpr const char* kLogCategory = "Local Preset Manager";
// Both words are folder names on disk, and kUser is also written as the protection flag of saved
// files, which IsFactory compares with its own literals. Changing them would orphan the existing
// banks and files.
constexpr const char* kFactory = "Factory";
constexpr const char* kUser = "User";

// The function-local static is built on first use and shared by the whole process, so an override
// set through SetRootsOverride affects each manager that resolves its folders afterwards, not
// those already set up.
std::optional<LocalPresetManager::Roots>& RootsOverride()
{
    static std::optional<LocalPresetManager::Roots> roots;
    return roots;
}

// Accepts a null node, so a caller can chain it to a child lookup that may have found nothing, as
// IsFactory does with the "protection" node.
const XmlAttribute* OwnAttribute(const XmlNode* node, std::string_view name)
{
    return node != nullptr ? xml_tools::FindAttribute(node, name) : nullptr;
}

// Copies by the stored length instead of relying on a terminator. A missing attribute and an empty
// one both give an empty string, so callers that must tell them apart test the pointer first.
std::string AttributeText(const XmlAttribute* attribute)
{
    return attribute != nullptr ? std::string(attribute->value(), attribute->value_size()) : std::string();
}

using PresetFileValues::DataFace;
using PresetFileValues::FormatFloat;

// u8string yields char8_t text, which does not convert to std::string, so the bytes are copied one
// by one and stay UTF-8.
std::string StemText(const fs::path& path)
{
    const auto stem = path.stem().u8string();
    return {stem.begin(), stem.end()};
}

// Appends one entry for each regular file directly in the folder, with the extension removed and
// the prefix put in front. The error_code overloads keep an unreadable or vanished folder from
// throwing: the walk just ends, keeping what it has found so far.
void AddPresetsOfFolder(const fs::path& folder, const std::string& extension, std::vector<std::string>& list,
                        const std::string& prefix)
{
    std::error_code error;
    const std::string wanted = "." + extension;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        // The comparison is exact, case included: with the extension "abc", "Pad.abc" is listed
        // and "Pad.ABC" is not.
        const auto ext = it->path().extension().u8string();
        if (std::string(ext.begin(), ext.end()) == wanted)
            list.push_back(prefix + StemText(it->path()));
    }
}

/** A bank's list: its own presets sorted, then (when asked) those of its direct subfolders,
    sorted among themselves. */
std::vector<std::string> ListBank(const fs::path& folder, const std::string& extension, bool subfolders,
                                  bool defaultFirst)
{
    std::vector<std::string> list;
    std::error_code error;
    // A bank without a folder is an empty list rather than an error, so a manager with no data
    // root can still work with its factory presets.
    if (folder.empty() || !fs::is_directory(folder, error))
        return list;
    AddPresetsOfFolder(folder, extension, list, "");
    std::sort(list.begin(), list.end());
    if (defaultFirst)
    {
        const auto found = std::find(list.begin(), list.end(), "Default");
        // Rotating just this range moves "Default" to the front and keeps the others in order: A,
        // B, Default, E becomes Default, A, B, E.
        if (found != list.end())
            std::rotate(list.begin(), found, found + 1);
    }
    if (subfolders)
    {
        // Remembers where the folder's own presets end, so that the last sort touches the
        // subfolder entries alone and leaves "Default" in first place.
        const std::size_t topLevel = list.size();
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        {
            std::error_code typeError;
            if (!it->is_directory(typeError))
                continue;
            const auto name = it->path().filename().u8string();
            // The entry keeps its subfolder, as in "Bass/Deep". GetPresetPathFromIdx needs that
            // part to find the file, and GetPresetNameFromIdx takes it off again. The search goes
            // one level deep.
            AddPresetsOfFolder(it->path(), extension, list, std::string(name.begin(), name.end()) + "/");
        }
        std::sort(list.begin() + static_cast<std::ptrdiff_t>(topLevel), list.end());
    }
    return list;
}

/** Creates the folder when missing (its parent must exist); false when it is not there after. */
bool EnsureFolder(const fs::path& folder)
{
    std::error_code error;
    if (fs::is_directory(folder, error))
        return true;
    // create_directory makes a single level, which is why SetPresetFolder walks a path part by
    // part. The result comes from a second look at the disk, so a folder created by someone else
    // in the meantime counts as success.
    fs::create_directory(folder, error);
    return fs::is_directory(folder, error);
}

// The id -1 stands for "no parameter" and is kept out of the bound ids. Duplicates are dropped
// because several targets may control the same parameter; the first occurrence fixes the order.
void AddIdOnce(std::vector<std::int32_t>& ids, std::int32_t id)
{
    if (id != -1 && std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

/** Reads the "controlled-block" children into targets and the ids the manager binds. */
class TargetsReader
{
public:
    // The name is held by reference, so the string must outlive the reader.
    TargetsReader(const std::string& name, DeclarativeUI::SShared& shared) : mName(name), mShared(shared) {}

    void Read(const XmlNode& node)
    {
        DeclarativeUI::ExpandNodeChildren(&node, mShared, "controlled-block", [&](XmlNode& block) {
            ParseControlledBlock(block);
        }, DeclarativeUI::kExpandNumericConstants);
    }

    // mTargets and mPresetNameIds grow together, one element per block, and the index in them is
    // the target number used everywhere else. mBoundIds is a flat list across all blocks, for the
    // manager's constructor.
    std::vector<LocalPresetManager::Target> mTargets;
    std::vector<std::int32_t> mPresetNameIds;
    std::vector<std::int32_t> mBoundIds;

private:
    void ParseControlledBlock(const XmlNode& block)
    {
        // The new target is added before its children are read, since ParseTargets and AddView
        // append to mTargets.back().
        mTargets.emplace_back();
        const std::string nameParam = mShared.GetOptionalStringAttribute("preset-name-param", &block, nullptr, "");
        std::int32_t nameId = -1;
        if (!nameParam.empty())
        {
            nameId = DeclarativeUI::ResolveParamId(mName, mShared, nameParam, false);
            AddIdOnce(mBoundIds, nameId);
        }
        // Pushed even when the block names no parameter, as -1, so that the name ids stay aligned
        // with mTargets.
        mPresetNameIds.push_back(nameId);
        DeclarativeUI::ExpandNodeChildren(&block, mShared, "controlled", [&](XmlNode& controlled) {
            ParseTargets(controlled);
        }, DeclarativeUI::kExpandNumericConstants);
    }

    // Turns one "controlled" element into target entries. With "param" it adds a direct entry that
    // has no view; with "name" it looks for a component first and for an action second. A name
    // that matches neither, or a match that is not an IViewControlled, adds nothing and raises no
    // error.
    void ParseTargets(const XmlNode& controlled)
    {
        const bool hasName = OwnAttribute(&controlled, "name") != nullptr;
        const bool hasParam = OwnAttribute(&controlled, "param") != nullptr;
        if (hasName && hasParam)
            CORVELL_THROW(mName + ": " + "controlled" + " can't have both 'name' and 'param' attribute.");
        if (!hasName && !hasParam)
            CORVELL_THROW(mName + ": " + "controlled" + " requires either 'name' or 'param' attribute.");
        if (hasParam)
        {
            const std::string param = mShared.GetRequiredStringAttribute("param", &controlled, nullptr, "");
            LocalPresetManager::TargetEntry entry;
            entry.mParamId = DeclarativeUI::ResolveParamId(mName, mShared, param, false);
            AddIdOnce(mBoundIds, entry.mParamId);
            mTargets.back().push_back(std::move(entry));
            return;
        }
        const std::string viewName = mShared.GetRequiredStringAttribute("name", &controlled, nullptr, "");
        const bool recursive =
            GetBoolAttributeOrDefault("recursive", &controlled, nullptr, false, mShared.mNumericConstants);
        if (DeclarativeUI::SmartComponent* component = mShared.FindComponent(viewName))
        {
            // The recursive form goes through plain containers too: the named component need not
            // be a controlled view itself, since its descendants are searched as well.
            if (recursive)
                AddViewsRecursively(*component);
            else if (auto* view = dynamic_cast<DeclarativeUI::IViewControlled*>(component))
                AddView(*view, component);
            return;
        }
        // An action has no component on screen, so its entry is stored with a null component and
        // mIsComponent false.
        if (auto* view = dynamic_cast<DeclarativeUI::IViewControlled*>(mShared.FindAction(viewName)))
            AddView(*view, nullptr);
    }

    // Visits the component before its children, and the children in their child order. That order
    // decides the positions in mWorking and so the ids in preset files: reordering the children
    // changes what an existing file's ids point to.
    void AddViewsRecursively(juce::Component& component)
    {
        if (auto* view = dynamic_cast<DeclarativeUI::IViewControlled*>(&component))
            AddView(*view, &component);
        for (int k = 0; k < component.getNumChildComponents(); ++k)
            AddViewsRecursively(*component.getChildComponent(k));
    }

    void AddView(DeclarativeUI::IViewControlled& view, juce::Component* component)
    {
        LocalPresetManager::TargetEntry entry;
        entry.mView = &view;
        entry.mComponent = component;
        // Recorded apart from the pointer so that a later null mComponent can be told from an
        // action, which never had one. InitParamIdsFromTarget and TargetValues skip the former and
        // still use the latter.
        entry.mIsComponent = component != nullptr;
        for (const auto& parameter : view.GetBoundParameters())
            AddIdOnce(mBoundIds, parameter.mParamId);
        mTargets.back().push_back(std::move(entry));
    }

    const std::string& mName;
    DeclarativeUI::SShared& mShared;
};
} // namespace

// Leaves the manager's list on destruction, so the manager holds no pointer to a dead handler.
// mManager is null when the manager was destroyed first, because its destructor clears it.
LocalPresetManager::GuiHandler::~GuiHandler()
{
    if (mManager != nullptr)
        mManager->RemoveHandler(*this);
}

LocalPresetManager::Roots LocalPresetManager::DefaultRoots()
{
    // An override replaces both roots as a whole; nothing is filled in from the resources.
    if (RootsOverride())
        return *RootsOverride();
    Roots roots;
    roots.mDataRoot = Resources::GetInstance()->GetDataRoot();
    // Without a data root the shared folder stays empty too, instead of becoming "/Shared" at the
    // root of the disk. SetPresetFolder reads an empty root as "no such folder".
    if (!roots.mDataRoot.empty())
        roots.mSharedFolder = roots.mDataRoot + "/Shared";
    return roots;
}

void LocalPresetManager::SetRootsOverride(std::optional<Roots> roots)
{
    RootsOverride() = std::move(roots);
}

// Builds a manager from its XML node. The targets are read first because the constructor needs the
// ids to bind. A missing or unsuitable handler, a bad extension or a bad path throws, and the
// unique_ptr then destroys the half-configured manager, which also detaches the handlers added so
// far.
std::unique_ptr<LocalPresetManager> LocalPresetManager::Create(DeclarativeUI::UIBuilder& builder,
                                                               const std::string& name, const XmlNode& node,
                                                               IPresetManager* presetManager)
{
    DeclarativeUI::SShared& shared = builder.GetShared();
    TargetsReader reader(name, shared);
    reader.Read(node);
    auto manager = std::make_unique<LocalPresetManager>(name, &builder, reader.mBoundIds, presetManager);
    manager->SetTargets(std::move(reader.mTargets), std::move(reader.mPresetNameIds));

    Options options;
    options.mExtension = shared.GetRequiredStringAttribute("extension", &node, nullptr, name);
    const std::string path = shared.GetRequiredStringAttribute("path", &node, nullptr, name);
    const bool pathShared = GetAttribute<int>("path_shared", &node, nullptr, 0, shared.mNumericConstants,
                                              std::numeric_limits<int>::max())
        != 0;
    const auto& constants = shared.mNumericConstants;
    options.mShowSubfolders = GetBoolAttributeOrDefault("show-subfolders", &node, nullptr, false, constants);
    options.mSaveOnlyShownTargets =
        GetBoolAttributeOrDefault("save-only-shown-targets", &node, nullptr, false, constants);
    options.mSaveAllTargets = GetBoolAttributeOrDefault("save-all-targets", &node, nullptr, false, constants);
    options.mHistoryDescription = shared.GetOptionalStringAttribute("history-description", &node, nullptr, "");
    options.mReverseUndo = GetBoolAttributeOrDefault("reverse-undo", &node, nullptr, false, constants);
    options.mVerboseSave = GetBoolAttributeOrDefault("verbose-save", &node, nullptr, false, constants);
    // The extension becomes part of every file name.
    if (!options.mExtension.empty() && !IsSafeFileName(options.mExtension))
        CORVELL_THROW("Local Preset Manager : The preset extension is invalid.");
    // Set before SetPresetFolder, because that call lists the banks at once and needs the
    // extension and the subfolder option to do so.
    manager->SetOptions(options);

    if (path.empty())
        CORVELL_THROW("Local Preset Manager : The preset path is empty.");
    if (!manager->SetPresetFolder(shared.mResourcesFolder, path, pathShared))
        CORVELL_THROW("Local Preset Manager : The preset path is invalid.");

    // The attribute may be repeated, one handler each. Constants in the name are replaced before
    // the lookup, and the component must already exist when this runs.
    for (const XmlAttribute* handler = node.first_attribute("handler"); handler != nullptr;
         handler = handler->next_attribute("handler"))
    {
        const std::string handlerName = shared.ReplaceConstants(AttributeText(handler));
        DeclarativeUI::SmartComponent* component = shared.FindComponent(handlerName);
        if (component == nullptr)
            CORVELL_THROW("Local Preset Manager : handler " + handlerName + " not found.");
        auto* gui = dynamic_cast<GuiHandler*>(component);
        if (gui == nullptr)
            CORVELL_THROW("Local Preset Manager : handler " + handlerName + " not a GuiHandler.");
        manager->AddHandler(*gui);
    }

    // The default -1 equals no slot number, so the parameters then keep their bound order.
    options.mPrioritaryParam = std::atoi(shared.GetOptionalStringAttribute("prioritary-param", &node, nullptr, "-1").c_str());
    // Sample paths are stored relative to the samples folder, so a preset survives a moved library.
    if (ISamplesManager* samples = GetSampleWidgetsManager(shared))
        options.mPathPrefix = samples->GetUserFolder();
    // Applied a second time to bring in the two options filled in since the first call. Neither of
    // them affects the bank lists, so no refresh is needed.
    manager->SetOptions(options);
    return manager;
}

LocalPresetManager::LocalPresetManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                       const std::vector<std::int32_t>& paramIds, IPresetManager* presetManager)
    : DeclarativeUI::IViewControlled(generator, paramIds, nullptr),
      DeclarativeUI::ISmartComponentListener(name),
      mPresetManager(presetManager)
{
    RegisterSignal<void(int)>("LocalPresetLoading", mLocalPresetLoading.get());
    // Steps back and wraps to the last preset: with 5 presets, index 3 goes to 2 and index 0 goes
    // to 4. The target of the last successful load is kept.
    RegisterSlot<void()>("LoadPrevious", [this] {
        const std::int32_t total = GetNbFactoryPresets() + GetNbUserPresets();
        const std::int32_t index = mCurrentPresetIndex - 1 < 0 ? total - 1 : mCurrentPresetIndex - 1;
        LoadPreset(index, mCurrentTarget);
    });
    RegisterSlot<void()>("LoadNext", [this] {
        const std::int32_t total = GetNbFactoryPresets() + GetNbUserPresets();
        // The test also protects the modulo, which is undefined for a total of zero. With 5
        // presets, index 4 wraps to 0.
        if (total > 0)
            LoadPreset((mCurrentPresetIndex + 1) % total, mCurrentTarget);
    });
    RegisterSlot<void(int)>("LoadIdx", [this](int index) {
        // An index outside both banks is ignored here, without starting a load or touching the
        // last error.
        if (index >= 0 && index < GetNbFactoryPresets() + GetNbUserPresets())
            LoadPreset(index, mCurrentTarget);
    });
}

LocalPresetManager::~LocalPresetManager()
{
    EndSlotLifetime();
    // Handlers may outlive the manager. Clearing their back pointer keeps their own destructor
    // from calling RemoveHandler on a dead object.
    for (GuiHandler* handler : mHandlers)
        handler->mManager = nullptr;
}

// Replaces the targets and brings the three parallel vectors to the same size. Targets without a
// name id get -1, and names and value snapshots start out empty, so no target counts as holding a
// preset until one is loaded or saved.
void LocalPresetManager::SetTargets(std::vector<Target> targets, std::vector<std::int32_t> presetNameParamIds)
{
    mTargets = std::move(targets);
    mPresetNameParamIds = std::move(presetNameParamIds);
    mPresetNameParamIds.resize(mTargets.size(), -1);
    mPresetNames.assign(mTargets.size(), {});
    mNamedValues.assign(mTargets.size(), {});
}

// Adding the same handler twice keeps a single entry, so it is told once per change. The manager
// does not own it.
void LocalPresetManager::AddHandler(GuiHandler& handler)
{
    if (std::find(mHandlers.begin(), mHandlers.end(), &handler) == mHandlers.end())
        mHandlers.push_back(&handler);
    handler.mManager = this;
}

void LocalPresetManager::RemoveHandler(GuiHandler& handler)
{
    std::erase(mHandlers, &handler);
    if (handler.mManager == this)
        handler.mManager = nullptr;
}

// Resolves the factory and user folders, creates what can be created and lists both banks. It
// returns false, leaving the folders as they were, when the path is empty or leads outside its
// root. Folders that cannot be created are no failure here: their bank is simply empty, and
// SavePreset checks the user folder again.
bool LocalPresetManager::SetPresetFolder(const std::string& resourcesFolder, const std::string& path, bool shared)
{
    // "path" is a name below a known folder, never a way out of it.
    if (path.empty() || !IsContainedRelativePath(Utf8ToPath(path)))
    {
        CORVELL_LOG_ERROR(kLogCategory, " Invalid preset path ", path);
        return false;
    }
    const Roots roots = DefaultRoots();
    // Normalised before it is split, so that the loops below meet plain folder names. "Fx/Delay"
    // creates Fx, then Fx/Delay, then the bank folder inside it.
    const fs::path relative = NormalizePath(Utf8ToPath(path));
    if (shared)
    {
        fs::path folder = Utf8ToPath(ToGenericPath(Utf8ToPath(roots.mSharedFolder)));
        if (!roots.mSharedFolder.empty())
        {
            EnsureFolder(folder);
            // Shared presets are grouped by instrument below the shared root, and here both banks
            // are created in the writable location.
            folder /= Utf8ToPath(GetInstrumentFolderName(kProductInstrumentKey));
            EnsureFolder(folder);
            for (const auto& part : relative)
            {
                folder /= part;
                EnsureFolder(folder);
            }
            mFactoryFolder = folder / kFactory;
            mUserFolder = folder / kUser;
            EnsureFolder(mFactoryFolder);
            EnsureFolder(mUserFolder);
        }
    }
    else
    {
        // The factory bank ships with the read-only resources; what users save goes below the
        // data root.
        mFactoryFolder = resourcesFolder.empty() ? fs::path() : Utf8ToPath(resourcesFolder) / relative / kFactory;
        mUserFolder.clear();
        if (!roots.mDataRoot.empty())
        {
            fs::path folder = Utf8ToPath(roots.mDataRoot);
            for (const auto& part : relative)
            {
                folder /= part;
                EnsureFolder(folder);
            }
            mUserFolder = folder / kUser;
            EnsureFolder(mUserFolder);
        }
    }
    RefreshPresetLists();
    return true;
}

// Reads both banks again from disk. Preset indices are positions in these lists, so an index kept
// from before a save or a delete may point to another preset afterwards.
void LocalPresetManager::RefreshPresetLists()
{
    mFactoryList = ListBank(mFactoryFolder, mOptions.mExtension, mOptions.mShowSubfolders, true);
    mUserList = ListBank(mUserFolder, mOptions.mExtension, mOptions.mShowSubfolders, false);
}

// Maps a code to its text; an unknown code gives an empty string.
std::string LocalPresetManager::ErrorMessage(std::int32_t code)
{
    switch (code)
    {
    case kNoError: return "No error.";
    case kBadTarget: return "Could not load/save parameters.";
    case kFileNotFound: return "File not found.";
    case kCannotOpen: return "Could not open file.";
    case kCorrupted: return "Corrupted file.";
    case kCannotRead: return "Could not read file.";
    case kAlreadyExisting: return "Preset already existing. Please choose another name.";
    case kCannotCreate: return "Could not create file.";
    case kInvalidName: return "Invalid file name.";
    case kCannotWrite: return "Could not write in file.";
    case kFactoryProtected: return "Removing factory presets is not allowed.";
    default: return {};
    }
}

std::string LocalPresetManager::GetLastErrorMessage() const
{
    return ErrorMessage(mLastError);
}

// Factory presets come first in the index range, user presets after them: with 3 factory and 2
// user presets, index 2 is the last factory one, 3 and 4 are the user ones and 5 is out of bounds.
// Returns an empty path on failure, with the error set.
std::string LocalPresetManager::GetPresetPathFromIdx(std::int32_t index)
{
    const std::int32_t factory = GetNbFactoryPresets();
    if (index < 0 || index >= factory + GetNbUserPresets())
    {
        CORVELL_LOG_ERROR(kLogCategory, " Preset idx out of bounds.");
        SetError(kFileNotFound);
        return {};
    }
    const bool isFactory = index < factory;
    const std::string& entry = isFactory ? mFactoryList[static_cast<std::size_t>(index)]
                                         : mUserList[static_cast<std::size_t>(index - factory)];
    const fs::path file = (isFactory ? mFactoryFolder : mUserFolder) / Utf8ToPath(entry + "." + mOptions.mExtension);
    std::error_code error;
    // The lists can be older than the disk. A listed file that has since gone is reported as
    // kCorrupted; kFileNotFound is for a bad index.
    if (fs::is_regular_file(file, error))
        return ToGenericPath(file);
    SetError(kCorrupted);
    return {};
}

std::string LocalPresetManager::GetPresetNameFromIdx(std::int32_t index)
{
    const std::int32_t factory = GetNbFactoryPresets();
    if (index < 0 || index >= factory + GetNbUserPresets())
    {
        CORVELL_LOG_ERROR(kLogCategory, " Preset idx out of bounds.");
        SetError(kFileNotFound);
        return {};
    }
    std::string entry = index < factory ? mFactoryList[static_cast<std::size_t>(index)]
                                        : mUserList[static_cast<std::size_t>(index - factory)];
    const std::size_t slash = entry.find('/');
    // Drops the subfolder for display, so "Bass/Deep" gives "Deep". Presets in different
    // subfolders can thus share a name, and the index is what tells them apart.
    if (mOptions.mShowSubfolders && slash != std::string::npos)
        entry.erase(0, slash + 1);
    return entry;
}

// Linear search through the bound parameters. Null means that the id is not bound or has no
// controller, and callers treat both as a parameter to skip.
IParameterController* LocalPresetManager::FindController(std::int32_t paramId) const
{
    for (const auto& parameter : GetBoundParameters())
        if (parameter.mParamId == paramId && parameter.mController != nullptr)
            return parameter.mController.get();
    return nullptr;
}

// Fills mWorking with the parameters of a target, or of all targets when mSaveAllTargets is set;
// the target number must be valid in both cases. Files refer to parameters by their position here,
// so loading and saving must both build the list through this method. A parameter reached through
// two entries takes two positions.
bool LocalPresetManager::InitParamIdsFromTarget(std::int32_t target)
{
    if (target < 0 || static_cast<std::size_t>(target) >= mTargets.size())
    {
        CORVELL_LOG_ERROR(kLogCategory, " Trying to set param ids from an out of bounds target");
        SetError(kBadTarget);
        return false;
    }
    mWorking.clear();
    std::vector<const Target*> chosen;
    if (mOptions.mSaveAllTargets)
        for (const Target& each : mTargets)
            chosen.push_back(&each);
    else
        chosen.push_back(&mTargets[static_cast<std::size_t>(target)]);

    for (const Target* each : chosen)
        for (const TargetEntry& entry : *each)
        {
            if (entry.mView == nullptr)
            {
                // A directly named parameter has no component to be hidden with, so it counts as
                // shown whatever mSaveOnlyShownTargets says.
                mWorking.push_back({entry.mParamId, true});
                continue;
            }
            // The component has gone since the target was read. Its view is not touched, and its
            // parameters take no positions.
            if (entry.mIsComponent && entry.mComponent == nullptr)
                continue;
            // Hidden parameters are marked, not removed, so that hiding a panel does not move the
            // positions of the others. With the option on, views that belong to actions count as
            // hidden.
            const bool shown = !mOptions.mSaveOnlyShownTargets
                || (entry.mComponent != nullptr && entry.mComponent->isShowing());
            const auto& parameters = entry.mView->GetBoundParameters();
            for (std::size_t slot = 0; slot < parameters.size(); ++slot)
            {
                const WorkingEntry working {parameters[slot].mParamId, shown};
                // The slot is counted within each view, and its parameter goes to the front of the
                // whole list. With slot 1, a view with 10, 11, 12 gives 11, 10, 12; a second view
                // with 20, 21 then gives 21, 11, 10, 12, 20.
                if (static_cast<std::int32_t>(slot) == mOptions.mPrioritaryParam)
                    mWorking.insert(mWorking.begin(), working);
                else
                    mWorking.push_back(working);
            }
        }

    // Removes ids without a controller, and data parameters that are not stored in presets unless
    // they are sample paths. Doing it here, before positions are used, keeps loading and saving in
    // agreement, and lets SavePreset count the shown entries ahead of writing them.
    std::erase_if(mWorking, [this](const WorkingEntry& entry) {
        const IParameterController* controller = FindController(entry.mParamId);
        if (controller == nullptr)
            return true;
        const auto* data = dynamic_cast<const IDataParameterController*>(controller);
        return data != nullptr && !data->IsStoredInPresets() && !data->IsAudioSamplePath();
    });
    return true;
}

// The document and the text buffer belong to the caller, who must keep them for as long as the
// returned root is read.
const XmlNode* LocalPresetManager::OpenPreset(const std::string& path, xml_tools::Document& document,
                                              std::string& text)
{
    // The last error is left alone here: GetPresetPathFromIdx has already set the precise code for
    // the empty path it returned.
    if (path.empty())
    {
        CORVELL_LOG_ERROR(kLogCategory, " OpenPreset : specified path is empty.");
        return nullptr;
    }
    const XmlNode* root = PresetFileValues::LoadRoot(path, document, text);
    if (root == nullptr)
    {
        CORVELL_LOG_ERROR(kLogCategory, " Error on opening XML file (", path, ")");
        SetError(kCannotOpen);
    }
    return root;
}

// Compares the declared number of parameters with the "param" nodes present, which catches a
// truncated or badly edited file: nb-params="12" with 11 nodes is refused as kCorrupted. The root
// must not be null, and count is written only when the attribute exists.
bool LocalPresetManager::IsPresetValid(const XmlNode* root, std::int32_t& count)
{
    const XmlNode* size = root->first_node("size");
    const char* failure = nullptr;
    if (size == nullptr)
        failure = " Invalid preset : no size node found.";
    else if (OwnAttribute(size, "nb-params") == nullptr)
        failure = " Invalid preset : invalid size node format.";
    else
    {
        count = std::atoi(AttributeText(OwnAttribute(size, "nb-params")).c_str());
        std::int32_t params = 0;
        for (const XmlNode* param = root->first_node("param"); param != nullptr; param = param->next_sibling("param"))
            ++params;
        if (params != count)
            failure = " Invalid preset : inconsistent nb of param between size node and param nodes.";
    }
    if (failure == nullptr)
        return true;
    CORVELL_LOG_ERROR(kLogCategory, failure);
    SetError(kCorrupted);
    return false;
}

// Reads the protection flag from the file itself. A missing node, a missing flag or an unknown
// word all mean a user preset.
bool LocalPresetManager::IsFactory(const XmlNode* root) const
{
    const XmlNode* protection = root->first_node("protection");
    const XmlAttribute* flag = OwnAttribute(protection, "flag");
    if (flag == nullptr)
        return false;
    const std::string value = AttributeText(flag);
    if (value == "Factory")
        return true;
    if (value != "User")
        CORVELL_LOG_ERROR(kLogCategory, " Unkonwn protection flag. Set to User by default");
    return false;
}

// Takes back what the start of LoadPreset announced. Each failure after mLoading is raised has to
// leave through here, or the flag would stay set and later loads would all be refused. The caller
// sets the error code beforehand; the false returned is meant to be passed on.
bool LocalPresetManager::LoadFailed()
{
    mLoading = false;
    if (mPresetManager != nullptr)
        mPresetManager->SetLocalPresetLoading(false);
    (*mLocalPresetLoading)(0);
    return false;
}

// Loads in two phases, first collecting checked values in pending and then writing them inside one
// undo transaction. A call made while a load is running, for instance from a slot or a handler,
// returns false at once and leaves the running load's error code alone.
bool LocalPresetManager::LoadPreset(std::int32_t index, std::int32_t target)
{
    if (mLoading)
        return false;
    if (mPresetManager != nullptr)
        mPresetManager->SetLocalPresetLoading(true);
    // Raised before the signal goes out, so a slot that reacts by asking for a preset is turned
    // away.
    mLoading = true;
    (*mLocalPresetLoading)(1);
    SetError(kNoError);

    if (!InitParamIdsFromTarget(target))
        return LoadFailed();
    const std::string path = GetPresetPathFromIdx(index);
    xml_tools::Document document;
    std::string text;
    const XmlNode* root = OpenPreset(path, document, text);
    std::int32_t count = 0;
    if (root == nullptr || !IsPresetValid(root, count))
        return LoadFailed();

    // Every value is read and checked before the first write, so a file that fails leaves the
    // parameters as they were.
    struct Pending
    {
        std::int32_t mParamId = -1;
        // Selects the field that holds the value: mBytes when true, mValue when false.
        bool mData = false;
        std::vector<std::uint8_t> mBytes;
        float mValue = 0.0f;
    };
    std::vector<Pending> pending;
    std::int32_t read = 0;
    for (const XmlNode* param = root->first_node("param"); param != nullptr; param = param->next_sibling("param"))
    {
        if (read >= count)
        {
            CORVELL_LOG_ERROR(kLogCategory, " Error while reading preset ", path);
            SetError(kCannotRead);
            return LoadFailed();
        }
        const XmlAttribute* idAttribute = OwnAttribute(param, "id");
        const XmlAttribute* valueAttribute = OwnAttribute(param, "value");
        const std::int32_t position = read++;
        if (valueAttribute == nullptr)
        {
            CORVELL_LOG_ERROR(kLogCategory, " Error while reading preset ", path);
            SetError(kCannotRead);
            return LoadFailed();
        }
        // The id is a position in mWorking, not a parameter id. A node without one falls back on
        // its own place among the "param" nodes, so the third such node stands for position 2.
        const std::int32_t slot = idAttribute != nullptr ? std::atoi(AttributeText(idAttribute).c_str()) : position;
        // A position beyond the present list is skipped without an error, so a file saved with
        // more parameters still loads for the ones that remain.
        if (slot < 0 || static_cast<std::size_t>(slot) >= mWorking.size())
            continue;
        const std::int32_t paramId = mWorking[static_cast<std::size_t>(slot)].mParamId;
        const IParameterController* controller = FindController(paramId);
        if (controller == nullptr)
            continue;
        const std::string value = AttributeText(valueAttribute);
        Pending write;
        write.mParamId = paramId;
        if (const IDataParameterController* data = DataFace(*controller))
        {
            write.mData = true;
            if (data->IsAudioSamplePath())
            {
                // Sample paths are stored as text without the samples folder, as ValueText writes
                // them, so the present folder is used to rebuild the path instead of decoding
                // base64.
                const std::string pathText = PresetFileValues::StoredPathToText(mOptions.mPathPrefix, value);
                write.mBytes.assign(pathText.begin(), pathText.end());
            }
            else if (!PresetFileValues::DecodeBase64(value, controller->GetMaxTextLength(), write.mBytes))
            {
                // A value that does not decode is left out rather than written as garbage.
                CORVELL_LOG_ERROR(kLogCategory, " Error while reading preset (bad data for param index ", position,
                                  " - name ", controller->GetName(), ")");
                continue;
            }
        }
        else
        {
            const double number = std::atof(value.c_str());
            // atof accepts "nan" and "inf". The test has to come before the clamp, since a NaN
            // compares false with both limits and would pass through it unchanged.
            if (!std::isfinite(number))
            {
                CORVELL_LOG_ERROR(kLogCategory, " Error while reading preset (bad value for param index ", position,
                                  " - name ", controller->GetName(), ")");
                continue;
            }
            // Controllers take values in the range 0 to 1, so a stored 1.7 is written as 1.0 and
            // -0.2 as 0.0.
            write.mValue = std::clamp(static_cast<float>(number), 0.0f, 1.0f);
        }
        pending.push_back(std::move(write));
    }

    // There is no early return between beginning and ending the transaction, so the two calls stay
    // paired; keep it that way when adding checks. The description reads like "Load Deep", with
    // mHistoryDescription in place of "Load" when it is set.
    IUndoSystem* undo = mPresetManager != nullptr ? mPresetManager->GetUndoSystem() : nullptr;
    if (undo != nullptr)
        undo->BeginTransaction(
            (mOptions.mHistoryDescription.empty() ? std::string("Load") : mOptions.mHistoryDescription) + " "
                + GetPresetNameFromIdx(index),
            mOptions.mReverseUndo);
    for (const Pending& write : pending)
        if (IParameterController* controller = FindController(write.mParamId))
        {
            if (write.mData)
                controller->SetValueData(write.mBytes.data(), write.mBytes.size(), true);
            else
                controller->SetValue(write.mValue, true);
        }
    for (std::size_t k = static_cast<std::size_t>(std::min<std::int32_t>(read, static_cast<std::int32_t>(mWorking.size())));
         k < mWorking.size(); ++k)
        if (IParameterController* controller = FindController(mWorking[k].mParamId))
            if (DataFace(*controller) == nullptr)
                controller->SetValue(controller->GetDefaultValue(), true);
    mWorking.clear();

    // Current before the name goes out, so that its handlers know which preset of that name it is.
    mCurrentTarget = target;
    // The relative commands LoadPrevious and LoadNext start from this index. It changes only here,
    // after the values are written, so a failed load keeps the old position.
    mCurrentPresetIndex = index;
    // Runs after the value writes, because it takes the snapshot that later edits are compared
    // with, and before the end of the transaction, so the write to the name parameter falls inside
    // it.
    SetPresetName(target, GetPresetNameFromIdx(index));
    if (undo != nullptr)
        undo->EndTransaction(false);
    (*mLocalPresetLoading)(0);
    // Cleared after the signal, so a slot that asks for another preset while hearing the 0 is
    // still refused.
    mLoading = false;
    if (mPresetManager != nullptr)
        mPresetManager->SetLocalPresetLoading(false);
    return true;
}

// Produces the text stored in a "value" attribute: a path relative to the samples folder, base64
// for other data, or a formatted number. LoadPreset has to mirror each of the three forms.
std::string LocalPresetManager::ValueText(const IParameterController& controller) const
{
    if (const IDataParameterController* data = DataFace(controller))
    {
        if (data->IsAudioSamplePath())
        {
            const std::string text = data->GetValueData();
            // With the prefix "/samples/", "/samples/kick.wav" is stored as "kick.wav". A path
            // outside that folder, or any path when no prefix is set, is stored as an empty value.
            if (mOptions.mPathPrefix.empty() || !text.starts_with(mOptions.mPathPrefix))
                return {};
            return text.substr(mOptions.mPathPrefix.size());
        }
        return PresetFileValues::EncodeBase64(data->GetValueBytes());
    }
    return FormatFloat(static_cast<double>(controller.GetValue()));
}

// Writes the present values of a target to the user bank under the given name; factory files are
// never the destination. An existing file is replaced unless failIfExists is set, in which case it
// is refused with kAlreadyExisting. The name is checked before a path is built from it.
bool LocalPresetManager::SavePreset(const std::string& name, std::int32_t target, bool failIfExists)
{
    SetError(kNoError);
    if (name.empty())
    {
        SetError(kInvalidName);
        return false;
    }
    // The name becomes a file name inside the user bank: it must not name another folder.
    if (!IsSafeFileName(name))
    {
        CORVELL_LOG_ERROR(kLogCategory, " Invalid preset name ", name);
        SetError(kInvalidName);
        return false;
    }
    if (!InitParamIdsFromTarget(target))
    {
        // Replaces the kBadTarget set by InitParamIdsFromTarget, so a bad target shows up as a
        // file that could not be created.
        SetError(kCannotCreate);
        return false;
    }
    if (mUserFolder.empty() || !EnsureFolder(mUserFolder))
    {
        CORVELL_LOG_ERROR(kLogCategory, " Failed to save preset ", ToGenericPath(mUserFolder));
        SetError(kCannotCreate);
        return false;
    }
    const fs::path file = mUserFolder / Utf8ToPath(name + "." + mOptions.mExtension);
    std::error_code error;
    if (failIfExists && fs::exists(file, error))
    {
        SetError(kAlreadyExisting);
        return false;
    }

    xml_tools::Document document;
    xml_tools::Element* root = PresetFileValues::CreateRoot(document);
    if (root == nullptr)
    {
        CORVELL_LOG_ERROR(kLogCategory, " Error on creating XML document.");
        SetError(kCannotCreate);
        return false;
    }
    xml_tools::Element* protection = xml_tools::AppendChild(document, "protection", root);
    xml_tools::AppendAttribute(document, *protection, "flag", kUser);
    // The number must match the "param" nodes written below, or IsPresetValid will refuse the
    // file. It can be counted in advance because entries without a controller have already been
    // removed from mWorking.
    const auto shown = std::count_if(mWorking.begin(), mWorking.end(), [](const WorkingEntry& e) { return e.mShown; });
    xml_tools::Element* size = xml_tools::AppendChild(document, "size", root);
    xml_tools::AppendAttribute(document, *size, "nb-params", std::to_string(shown));
    for (std::size_t i = 0; i < mWorking.size(); ++i)
    {
        if (!mWorking[i].mShown)
            continue;
        const IParameterController* controller = FindController(mWorking[i].mParamId);
        if (controller == nullptr)
            continue;
        xml_tools::Element* param = xml_tools::AppendChild(document, "param", root);
        // The readable name and mapped value are extras for people who open the file; loading uses
        // just "id" and "value".
        if (mOptions.mVerboseSave)
        {
            xml_tools::AppendAttribute(document, *param, "param-name", controller->GetName());
            if (DataFace(*controller) == nullptr)
                xml_tools::AppendAttribute(
                    document, *param, "mapped-value",
                    controller->GetItemList().empty()
                        ? FormatFloat(static_cast<double>(controller->GetMapping().Map(controller->GetValue())))
                        : PresetFileValues::CurrentValueName(*controller));
        }
        xml_tools::AppendAttribute(document, *param, "id", std::to_string(i));
        xml_tools::AppendAttribute(document, *param, "value", ValueText(*controller));
    }
    if (!xml_tools::SaveDocument(ToGenericPath(file), &document))
    {
        CORVELL_LOG_ERROR(kLogCategory, " Failed to save preset ", ToGenericPath(file));
        SetError(kCannotCreate);
        return false;
    }
    mWorking.clear();
    // Listed again so that the new file gets an index, then named, which also takes the snapshot
    // of the values just saved.
    RefreshPresetLists();
    SetPresetName(target, name);
    return true;
}

bool LocalPresetManager::DeletePreset(std::int32_t index)
{
    SetError(kNoError);
    const std::string path = GetPresetPathFromIdx(index);
    xml_tools::Document document;
    std::string text;
    const XmlNode* root = OpenPreset(path, document, text);
    if (root == nullptr)
        return false;
    // The factory bank lies in the read-only resources: its files are never removed.
    if (IsFactory(root) || index < GetNbFactoryPresets())
    {
        SetError(kFactoryProtected);
        return false;
    }
    std::error_code error;
    if (!fs::remove(Utf8ToPath(path), error))
        return false;
    RefreshPresetLists();
    return true;
}

// Sets or, with an empty name, clears the name of a target, and passes it to the name parameter
// and the handlers. A number outside the targets is ignored.
void LocalPresetManager::SetPresetName(std::int32_t target, const std::string& name)
{
    if (target < 0 || static_cast<std::size_t>(target) >= mTargets.size())
        return;
    mPresetNames[static_cast<std::size_t>(target)] = name;
    // The snapshot is taken when the name is set, so the values must already be in place. An empty
    // name gets an empty snapshot, which leaves ForgetNamesLeftBy nothing to compare.
    mNamedValues[static_cast<std::size_t>(target)] = name.empty() ? decltype(mNamedValues)::value_type() : TargetValues(target);
    if (IParameterController* controller = FindController(mPresetNameParamIds[static_cast<std::size_t>(target)]))
    {
        std::string text = name;
        const std::int32_t size = controller->GetMaxTextLength();
        // Cuts to the parameter's byte size through the UTF-8 helper and then pads with zeros, so
        // the whole buffer is overwritten and no tail of a longer old name remains. With a size of
        // 8, "Bass" becomes four letters and four zero bytes. Without a size the text is written
        // at its own length.
        if (size > 0)
            Utf8KeepBytes(text, static_cast<std::size_t>(size));
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        if (size > 0)
            bytes.resize(static_cast<std::size_t>(size), 0);
        controller->SetValueData(bytes.data(), bytes.size(), false);
    }
    // The write above does not come back through UpdateViewFromModel, and a target may have no
    // name parameter at all: the handlers hear the name from here.
    TellHandlers(target);
}

void LocalPresetManager::TellHandlers(std::int32_t target)
{
    // A handler may go while it is told.
    const std::vector<GuiHandler*> handlers = mHandlers;
    for (GuiHandler* handler : handlers)
        if (std::find(mHandlers.begin(), mHandlers.end(), handler) != mHandlers.end())
            handler->OnPresetNameChanged(target, mPresetNames[static_cast<std::size_t>(target)]);
}

// Collects the current numeric values of a target as pairs of id and value. Data parameters are
// left out, so changing a sample or other data does not by itself drop the preset name. The target
// number is not checked here; SetPresetName does that before calling.
std::vector<std::pair<std::int32_t, float>> LocalPresetManager::TargetValues(std::int32_t target) const
{
    std::vector<std::pair<std::int32_t, float>> values;
    const auto add = [&](std::int32_t paramId) {
        if (const IParameterController* controller = FindController(paramId))
            if (DataFace(*controller) == nullptr)
                values.emplace_back(paramId, controller->GetValue());
    };
    for (const TargetEntry& entry : mTargets[static_cast<std::size_t>(target)])
    {
        if (entry.mView == nullptr)
            add(entry.mParamId);
        else if (!entry.mIsComponent || entry.mComponent != nullptr)
            for (const auto& parameter : entry.mView->GetBoundParameters())
                add(parameter.mParamId);
    }
    return values;
}

// Drops the name of each target whose snapshot holds this parameter with a different value.
// Clearing the name also empties the snapshot, so turning the parameter back to its old value does
// not bring the name back.
void LocalPresetManager::ForgetNamesLeftBy(std::int32_t paramId)
{
    // A load or a save writes the values itself and names them after.
    if (mLoading)
        return;
    constexpr float kSameValue = 1e-6f;
    for (std::size_t target = 0; target < mNamedValues.size(); ++target)
    {
        const auto& named = mNamedValues[target];
        const auto it = std::find_if(named.begin(), named.end(), [&](const auto& entry) { return entry.first == paramId; });
        if (it == named.end())
            continue;
        const IParameterController* controller = FindController(paramId);
        // The tolerance absorbs rounding in the float value: a parameter named at 0.5 keeps the
        // name at 0.5000005 and loses it at 0.51.
        if (controller != nullptr && std::abs(controller->GetValue() - it->second) > kSameValue)
            SetPresetName(static_cast<std::int32_t>(target), {});
    }
}

void LocalPresetManager::UpdateViewFromModel(std::int32_t paramId)
{
    // Targets without a name parameter hold -1 in mPresetNameParamIds, so letting -1 through would
    // match them all in the loop below and blank their names.
    if (paramId == -1)
        return;
    // Comes before the test for handlers, since names have to be dropped even when nobody is
    // listening.
    ForgetNamesLeftBy(paramId);
    if (mHandlers.empty())
        return;
    for (std::size_t target = 0; target < mPresetNameParamIds.size(); ++target)
    {
        // Several targets may share one name parameter, so the loop goes on after a match and
        // tells the handlers for each of them.
        if (mPresetNameParamIds[target] != paramId)
            continue;
        const IParameterController* controller = FindController(paramId);
        const IDataParameterController* data = controller != nullptr ? DataFace(*controller) : nullptr;
        // The parameter was changed from elsewhere, so its text is taken over as the name. The
        // value snapshot is left as it is.
        mPresetNames[target] = data != nullptr ? data->GetValueData() : std::string();
        TellHandlers(static_cast<std::int32_t>(target));
    }
}

} // namespace Corvell::JuceCorvellLib
