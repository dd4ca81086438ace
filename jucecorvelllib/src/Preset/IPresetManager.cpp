/*
 * Holds the preset being edited and carries it through loading, conversion, saving, import, export
 * and temporary files. mEditedState is the shared centre: SetCurrentPreset installs loaded data
 * into it, edits mark it modified, and PostMessage then tells the browser and the listeners. Part
 * 0 stands for the whole preset and part n for entry n - 1 of mChildren, whose own children sit at
 * the same index of mSlotChildren. Saving writes the file first and updates the browser's database
 * only on success. The parameter wrapper must be set before parameters are read or applied,
 * whereas most methods work without a browser controller.
 */
#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/ModifiedMark.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/Preset/PresetPartNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"
#include "jucecorvelllib/src/Utils/MessageDispatch.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace Corvell::JuceCorvellLib
{

const std::string kModifiedMark = "*";

namespace
{
namespace fs = std::filesystem;

constexpr std::string_view kCategory = "preset";
constexpr std::string_view kSoundDesignMarker = "sounddesignmode.txt";
constexpr std::string_view kValidatorMarker = "validatormode.txt";
constexpr std::string_view kReservedBankName = "factory";

/** A tag that no other manager of the process, nor of another process, uses. */
std::string MakeInstanceTag(const void* manager)
{
    // The process id separates running processes and the counter separates managers within one, so
    // a reused address cannot repeat a tag. The counter is atomic because managers may be built on
    // different threads. The third manager of process 812 gets "instance-812-3-" followed by the
    // low 16 bits of its address in decimal.
    static std::atomic<std::uint32_t> counter{0};
    return "instance-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-"
         + std::to_string(reinterpret_cast<std::uintptr_t>(manager) & 0xffffu);
}

std::string ReadResourcesFolder()
{
    try
    {
        return Resources::GetInstance()->GetResourcesFolder();
    }
    catch (const std::exception&)
    {
        // Managers built before the resources folder is known (tools, tests) keep none.
        return {};
    }
}

/** The text before a trailing "_" + digits, else the whole name. */
std::string UniqueNameBase(const std::string& name)
{
    // "Pad_12" gives "Pad", while "Pad_" and "Pad_1b" come back whole. Numbering thus starts again
    // from the bare name instead of growing into "Pad_12_1".
    const auto underscore = name.rfind('_');
    if (underscore == std::string::npos || underscore + 1 == name.size())
        return name;
    const bool digitsOnly = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(underscore) + 1, name.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    return digitsOnly ? name.substr(0, underscore) : name;
}

std::string ToLower(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool HasValidPathNames(const PresetDataId& id)
{
    return IsValidPresetPathName(id.mPackName) && IsValidPresetPathName(id.mName);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Messages

void IPresetManagerMessageListener::handleMessage(const juce::Message& message)
{
    // A juce::Message of another class gives a null pointer here and is dropped without a log
    // entry.
    const auto* ours = dynamic_cast<const Message*>(&message);
    if (ours == nullptr)
        return;
    // Runs from the message loop: nothing may leave it.
    try
    {
        mManager.DeliverMessage(ours->mKind);
    }
    catch (const std::exception& error)
    {
        CORVELL_LOG_ERROR(kCategory, "preset message ", ours->mKind, " failed: ", error.what());
    }
    catch (...)
    {
        CORVELL_LOG_ERROR(kCategory, "preset message ", ours->mKind, " failed");
    }
}

// ---------------------------------------------------------------------------------------------
// Construction

IPresetManager::IPresetManager(std::unique_ptr<PresetLoader> loader)
    : mPresetLoader(std::move(loader)), mInstanceTag(MakeInstanceTag(this))
{
}

// A refused root leaves mPresetFolder empty, so the next call looks again and callers must cope
// with an empty result. Once a root is accepted it is not looked up again.
const std::string& IPresetManager::GetPresetFolder()
{
    // Found when first needed: managers of tools and tests never look for it. A relative
    // folder would land in the host's working folder, so only an absolute root is taken.
    if (mPresetFolder.empty())
    {
        const std::string root = GetPresetsRootFolder();
        if (!root.empty() && fs::path(root).is_absolute())
            mPresetFolder = root;
    }
    return mPresetFolder;
}

// An empty answer is not kept as final: a manager built before the resources folder was known
// picks it up on a later call.
const std::string& IPresetManager::GetResourcesFolder()
{
    if (mResourcesFolder.empty())
        mResourcesFolder = ReadResourcesFolder();
    return mResourcesFolder;
}

IPresetManager::~IPresetManager()
{
    // A loader thread still preparing a preset would use the wrapper and the edited state.
    if (mPresetLoader != nullptr)
        mPresetLoader->Stop();
    // The order is spelled out instead of being left to member destruction. The wrapper and the
    // edited state go only after the loader has stopped, and the temporary folders are removed
    // last, when loader and browser are gone.
    mPresetParamWrapper.reset();
    mEditedState = SPresetState();
    mPresetLoader.reset();
    mPresetBrowserController.reset();
    ClearTemporaryPresetFolder();
}

// ---------------------------------------------------------------------------------------------
// Listeners

void IPresetManager::AddListener(IListener* listener)
{
    // Null is refused here because ForEachListener dereferences every stored pointer without
    // testing it.
    if (listener != nullptr)
        mListeners.insert(listener);
}

void IPresetManager::RemoveListener(IListener* listener)
{
    mListeners.erase(listener);
}

bool IPresetManager::HasListener(IListener* listener) const
{
    return mListeners.count(listener) != 0;
}

// A listener added during the round is not in the copy and hears only the next one. Membership is
// tested right before each call, so a listener that removes itself in its destructor is not called
// after it is gone.
template <class Call>
void IPresetManager::ForEachListener(Call&& call)
{
    // A listener may remove itself (or another) while being told, so the loop walks a copy
    // and skips whoever left meanwhile.
    const std::vector<IListener*> snapshot(mListeners.begin(), mListeners.end());
    for (IListener* listener : snapshot)
        if (HasListener(listener))
            call(*listener);
}

void IPresetManager::NotifyPresetListChanged()
{
    ForEachListener([](IListener& listener) { listener.OnPresetListChanged(); });
}

void IPresetManager::NotifyPresetLoaded()
{
    // The browser marks the loaded preset's row before the views refresh.
    if (mPresetBrowserController != nullptr)
        mPresetBrowserController->NotifyPresetLoaded(false);
    ForEachListener([](IListener& listener) { listener.OnPresetLoaded(); });
}

void IPresetManager::NotifyPresetModified()
{
    // The element is read at delivery; a listener that records a change meanwhile does not
    // alter what the others are told.
    const PresetDataId element = mModifiedElement;
    const std::int32_t part = mModifiedPart;
    const std::int32_t child = mModifiedChild;
    ForEachListener([&](IListener& listener) { listener.OnPresetModified(element, part, child); });
}

// Both ways through PostMessage, immediate and queued, end here. A kind that is not listed does
// nothing.
void IPresetManager::DeliverMessage(std::int32_t kind)
{
    switch (kind)
    {
    case kMessagePresetModified: NotifyPresetModified(); break;
    case kMessagePresetLoaded: NotifyPresetLoaded(); break;
    case kMessagePresetListChanged: NotifyPresetListChanged(); break;
    default: break;
    }
}

// On the message thread the listeners run before this call returns. Callers therefore have to
// finish the edited state and the mModified fields first, or listeners would read a half-made
// change.
void IPresetManager::PostMessage(std::int32_t kind)
{
    // A host thread holding the message manager's lock delivers at once: a posted message
    // would arrive after the load that sent it has ended.
    if (ActsAsMessageThread())
    {
        // Going through handleMessage instead of DeliverMessage keeps its catch blocks around the
        // listeners, so a throwing listener does not break off the caller's load or save.
        const IPresetManagerMessageListener::Message message(kind);
        mMessageListener.handleMessage(message);
        return;
    }
    // A message still queued when the manager goes reaches no one (the listener is held weakly).
    mMessageListener.postMessage(new IPresetManagerMessageListener::Message(kind));
}

// ---------------------------------------------------------------------------------------------
// Owned parts

PresetBrowserController& IPresetManager::GetPresetBrowserController()
{
    // Throws for callers that cannot go on without a controller. Methods of this class that can do
    // without one test the pointer themselves.
    if (mPresetBrowserController == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return *mPresetBrowserController;
}

void IPresetManager::OnPresetDatabaseReady()
{
    if (mPresetBrowserController != nullptr)
        mPresetBrowserController->RefilterIfShowingAll();
    // Menus built from the database (the preset popup's entries) are read again.
    PostMessage(kMessagePresetListChanged);
}

bool IPresetManager::DeliverStorePacks(const std::vector<PurchasablePackInfo>& packs)
{
    // The cast gives null both when there is no controller and when the controller is of another
    // type, so false covers these cases as well as a list the store did not accept.
    auto* store = dynamic_cast<TonebazaarController*>(mPresetBrowserController.get());
    return store != nullptr && store->ReceivePackList(packs);
}

// The previous controller is destroyed by the assignment, which ends every reference obtained from
// GetPresetBrowserController before.
void IPresetManager::SetPresetBrowserController(std::unique_ptr<PresetBrowserController> controller)
{
    mPresetBrowserController = std::move(controller);
}

IPresetParamWrapper& IPresetManager::GetPresetParamWrapper()
{
    CheckPresetParamWrapper();
    return *mPresetParamWrapper;
}

void IPresetManager::SetPresetParamWrapper(std::unique_ptr<IPresetParamWrapper> wrapper)
{
    mPresetParamWrapper = std::move(wrapper);
}

// The base constructor sets no wrapper; BasicPresetManager supplies one in its own constructor.
// Methods that depend on it call this first, so a missing wrapper becomes an exception and not a
// null dereference.
void IPresetManager::CheckPresetParamWrapper() const
{
    if (mPresetParamWrapper == nullptr)
        CORVELL_THROW("You need to define a mPresetParamWrapper to use this function ");
}

// ---------------------------------------------------------------------------------------------
// Edited state

void IPresetManager::SetEditedPresetData(const PresetData& preset, uint32_t containerKey)
{
    // The whole record is copied first because SetCurrentPresetId then rewrites the id and
    // possibly the children of that copy. The modified mark stays as it was and no message is
    // posted.
    mEditedState.mPreset = preset;
    if (IsContainerInstrumentKey(containerKey))
        SetCurrentPresetId(preset.mId, containerKey);
}

// Places an id in the edited preset and, given a container key, wraps it. A plain id with key K
// under container key C becomes a single preset with key C whose children are the original id,
// still with key K, and an empty second entry.
void IPresetManager::SetCurrentPresetId(const PresetDataId& id, std::uint32_t containerKey)
{
    PresetData& edited = mEditedState.mPreset;
    const bool wasContainer = IsContainerInstrumentKey(id.mInstrumentKey);
    edited.mId = id;
    if (!IsContainerInstrumentKey(containerKey))
        return;
    edited.mId.mInstrumentKey = containerKey;
    if (wasContainer)
    {
        // A container preset that is already multi has a child list of its own, so only its key is
        // replaced and the children stay.
        if (edited.mId.mMode == eMode_Multi)
            return;
    }
    else
    {
        edited.mId.mMode = eMode_Single;
    }
    edited.mChildren.resize(2);
    edited.mChildren[0] = id;
    edited.mChildren[1] = PresetDataId();
}

// Changes only the name of one entry. Part 0 with child 1 renames mChildren[1], while part 2 with
// child 1 renames mSlotChildren[1][1]. Negative or out-of-range indexes return before anything is
// changed or marked.
void IPresetManager::RenamePresetChild(const PresetDataId& id, std::int32_t part, std::int32_t child)
{
    PresetData& edited = mEditedState.mPreset;
    if (part < 0 || child < 0)
        return;
    const auto partIndex = static_cast<std::size_t>(part);
    const auto childIndex = static_cast<std::size_t>(child);
    if (part >= 1)
    {
        if (partIndex > edited.mSlotChildren.size() || childIndex >= edited.mSlotChildren[partIndex - 1].size())
            return;
        edited.mSlotChildren[partIndex - 1][childIndex].mName = id.mName;
    }
    else
    {
        if (childIndex >= edited.mChildren.size())
            return;
        edited.mChildren[childIndex].mName = id.mName;
    }
    // The mark is set before the test for listeners, since the preset counts as modified whether
    // or not anyone is told.
    mEditedState.mModified.SetModified(true);
    if (mListeners.empty())
        return;
    if (part >= 1)
    {
        // The part's record changed, not the renamed entry alone.
        if (partIndex > edited.mChildren.size())
            return;
        mModifiedElement = edited.mChildren[partIndex - 1];
    }
    else
    {
        mModifiedElement = edited.mChildren[childIndex];
    }
    mModifiedPart = part;
    mModifiedChild = child;
    PostMessage(kMessagePresetModified);
}

// Gives the id that the conversion methods work on: with a container key and mCurrentPart 2 that
// is mChildren[1]. Part 0, a part past the end or a plain instrument gives the preset's own id.
// The reference may point into mChildren and ends when that list is reallocated.
PresetDataId& IPresetManager::GetCurrentPartId()
{
    PresetData& edited = mEditedState.mPreset;
    if (IsContainerInstrumentKey(edited.mId.mInstrumentKey) && mCurrentPart >= 1
        && static_cast<std::size_t>(mCurrentPart) <= edited.mChildren.size())
        return edited.mChildren[static_cast<std::size_t>(mCurrentPart) - 1];
    return edited.mId;
}

// Chooses by the same test as GetCurrentPartId, one level deeper: with part 2 of a container it
// returns mSlotChildren[1], otherwise mChildren. The call may grow mSlotChildren, so references
// taken into that list earlier can be invalid afterwards.
std::vector<PresetDataId>& IPresetManager::GetCurrentPartChildren()
{
    PresetData& edited = mEditedState.mPreset;
    if (IsContainerInstrumentKey(edited.mId.mInstrumentKey) && mCurrentPart >= 1
        && static_cast<std::size_t>(mCurrentPart) <= edited.mChildren.size())
    {
        const auto index = static_cast<std::size_t>(mCurrentPart) - 1;
        if (edited.mSlotChildren.size() <= index)
            edited.mSlotChildren.resize(edited.mChildren.size());
        return edited.mSlotChildren[index];
    }
    return edited.mChildren;
}

std::string IPresetManager::GetModifiedMarker() const
{
    return mEditedState.mModified.IsModified() ? kModifiedMark : std::string();
}

void IPresetManager::ReplaceCurrentPresetChildren(const PresetData& preset)
{
    // Both lists are replaced together because entry i of mSlotChildren belongs to entry i of
    // mChildren.
    mEditedState.mPreset.mChildren = preset.mChildren;
    mEditedState.mPreset.mSlotChildren = preset.mSlotChildren;
}

void IPresetManager::SetCurrentPresetFavorite(bool favorite)
{
    mEditedState.mPreset.mId.mIsFavorite = favorite;
}

void IPresetManager::ClearCurrentPresetText()
{
    // Clears the comment held in memory only; the modified mark is not set and no message is
    // posted.
    mEditedState.mPreset.mId.mComment.clear();
}

// ---------------------------------------------------------------------------------------------
// Installing and recording changes

void IPresetManager::SetCurrentPreset(const PresetData& preset, std::int32_t part)
{
    // A negative part would turn into a huge slot number in the unsigned cast further down, so it
    // is refused before any state changes.
    if (part < 0)
    {
        CORVELL_LOG_ERROR(kCategory, "refused part ", part, " for ", preset.mId.GetDescriptionText());
        return;
    }
    mLoadedPart = part;
    PresetData& edited = mEditedState.mPreset;
    // A whole preset, or a single one for any part, replaces the edited record and clears the
    // modified mark. Any other load merges one slot into the existing record and leaves the mark
    // alone.
    if (part == 0 || preset.mId.mMode == eMode_Single)
    {
        edited = preset;
        mEditedState.mModified.SetModified(false);
        // Gives each child its own list of grandchildren, empty if the file had none, so that both
        // lists have the same length.
        if (part == 0)
            edited.mSlotChildren.resize(edited.mChildren.size());
    }
    else
    {
        const auto slot = static_cast<std::uint32_t>(part);
        const std::size_t index = slot - 1;
        // Without children there are no slots to merge into, so the edited preset is converted
        // first. The second list is then sized to match the children this produced.
        if (edited.mChildren.empty())
        {
            edited.ConvertPresetToPatcherySlot(slot, preset.mId.mMode);
            edited.mSlotChildren.resize(edited.mChildren.size());
        }
        // The old slot is removed before the new entries are copied in. For part 2 the slot number
        // is 2 and the list index 1; if the incoming preset has no entry at that index, nothing is
        // copied.
        edited.RemoveSlot(slot);
        if (index < preset.mChildren.size())
        {
            // Removing a slot may leave the list shorter than the index needs, so it is grown
            // before the assignment.
            if (edited.mChildren.size() <= index)
                edited.mChildren.resize(index + 1);
            edited.mChildren[index] = preset.mChildren[index];
        }
        if (index < preset.mSlotChildren.size())
        {
            if (edited.mSlotChildren.size() <= index)
                edited.mSlotChildren.resize(index + 1);
            edited.mSlotChildren[index] = preset.mSlotChildren[index];
        }
        // The edited id repeats key and variation of the first two slots in fields of its own.
        // They are refreshed from the child just installed, otherwise they would still describe
        // the instrument that was there before.
        if (slot <= 2 && index < edited.mChildren.size())
        {
            const PresetDataId& child = edited.mChildren[index];
            std::uint32_t& key = slot == 1 ? edited.mId.mInstrumentKeyPart1 : edited.mId.mInstrumentKeyPart2;
            std::int32_t& variation = slot == 1 ? edited.mId.mVariationIndexPart1 : edited.mId.mVariationIndexPart2;
            key = child.mInstrumentKey;
            variation = child.mVariationIndex;
            // A slot left with key 0 holds no instrument, and the edited preset is then set to
            // multi.
            if (key == 0)
                edited.mId.mMode = eMode_Multi;
        }
        // Parameters are merged by name: incoming values overwrite those with the same name and
        // all others stay, which keeps the values of the other slots.
        for (const auto& [name, value] : preset.mParameters)
            edited.mParameters[name] = value;
        for (const auto& [name, value] : preset.mStringParameters)
            edited.mStringParameters[name] = value;
    }
    // The wrapper is optional here, unlike in the methods that call CheckPresetParamWrapper:
    // without one the preset is installed with the versions it brought along.
    if (mPresetParamWrapper != nullptr)
        mPresetParamWrapper->StampInstrumentVersions(edited);
    PostMessage(kMessagePresetLoaded);
}

// Marks the preset modified and records which element changed, for the listeners. The mark is set
// first, so it also holds with no listeners or with a negative part, where nothing is posted.
void IPresetManager::SetPresetModified(std::uint32_t paramId, std::int32_t part, std::int32_t child)
{
    (void) paramId;
    mEditedState.mModified.SetModified(true);
    if (mListeners.empty() || part < 0)
        return;
    const PresetData& edited = mEditedState.mPreset;
    if (part == 0)
    {
        // In a multi preset the changed child is reported, for example mChildren[1] for child 1.
        // In a single preset, or with a child out of range, the preset's own id is reported with
        // child -1.
        if (edited.mId.mMode == eMode_Multi && child >= 0 && static_cast<std::size_t>(child) < edited.mChildren.size())
        {
            mModifiedElement = edited.mChildren[static_cast<std::size_t>(child)];
            mModifiedChild = child;
        }
        else
        {
            mModifiedElement = edited.mId;
            mModifiedChild = -1;
        }
    }
    else
    {
        // Part n is entry n - 1. With part 2 and child 0 the element is mSlotChildren[1][0] if
        // that part is multi, otherwise the part's own id with child -1. A part that does not
        // exist leaves the recorded element untouched.
        const auto index = static_cast<std::size_t>(part) - 1;
        if (index >= edited.mChildren.size())
            return;
        const PresetDataId& partId = edited.mChildren[index];
        if (partId.mMode == eMode_Multi && child >= 0 && index < edited.mSlotChildren.size()
            && static_cast<std::size_t>(child) < edited.mSlotChildren[index].size())
        {
            mModifiedElement = edited.mSlotChildren[index][static_cast<std::size_t>(child)];
            mModifiedChild = child;
        }
        else
        {
            mModifiedElement = partId;
            mModifiedChild = -1;
        }
    }
    mModifiedPart = part;
    PostMessage(kMessagePresetModified);
}

// Reports the preset's own id whatever part and child are given; both numbers are passed on
// without a range check, unlike in SetPresetModified.
void IPresetManager::MarkEditedPresetModified(std::int32_t part, std::int32_t child)
{
    mEditedState.mModified.SetModified(true);
    if (mListeners.empty())
        return;
    mModifiedElement = mEditedState.mPreset.mId;
    mModifiedPart = part;
    mModifiedChild = child;
    PostMessage(kMessagePresetModified);
}

bool IPresetManager::LoadPresetAndFinish(PresetData& preset, const PresetLoadRequest& request)
{
    CheckPresetParamWrapper();
    if (mPresetLoader == nullptr)
        return false;
    // The edited state changes only after the loader has succeeded, so false leaves the previous
    // preset installed. The browser hears of the preset after SetCurrentPreset, when the new state
    // can already be read.
    if (!mPresetLoader->LoadPreset(preset, request.mPart, *mPresetParamWrapper, IsApplyingState(), request.mAsync))
        return false;
    SetCurrentPreset(preset, request.mPart);
    if (mPresetBrowserController != nullptr)
        mPresetBrowserController->OnPresetLoaded(preset);
    return true;
}

// True means that a loader took the request, not that the preset was loaded: no result comes back
// from the call to the loader.
bool IPresetManager::RequestPresetLoad(const PresetLoadRequest& request)
{
    if (mPresetLoader == nullptr)
    {
        CORVELL_LOG_WARNING(kCategory, "no preset loader for ", request.mPath);
        return false;
    }
    mPresetLoader->LoadSynchronously(request);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Children of the current part

bool IPresetManager::ApplyWithLoadingState(std::int32_t source, std::int32_t target)
{
    // The part is clamped to 0 for the loading state, which takes an unsigned number, and captured
    // by value so that the same part is released even if mCurrentPart changes during the copy.
    const auto part = static_cast<std::uint32_t>(std::max(mCurrentPart, 0));
    SetPresetLoadingState(true, part);
    // The loading state ends however the copy ends.
    const ScopeExit endLoading([this, part] { SetPresetLoadingState(false, part); });
    CheckPresetParamWrapper();
    mPresetParamWrapper->SelectPresetParametersForEdit();
    return mPresetParamWrapper->CopyChildParameters(source, target, mCurrentPart);
}

// Loads one child of the current part from a preset file. The source child in the file is shifted
// to the target position, and only that child's parameters are applied. False is returned when the
// target is negative, the file cannot be read or the values cannot be applied.
bool IPresetManager::LoadPresetData(const PresetDataId& id, std::int32_t source, std::int32_t target)
{
    if (target < 0)
        return false;
    IUndoSystem* undo = GetUndoSystem();
    // A transaction is opened only if none is running, and only the call that opened it closes it.
    // Target 2 is shown to the user as "Single 3 Load : " with the preset's name.
    const bool transaction = undo != nullptr && !undo->IsInTransaction();
    if (transaction)
        undo->BeginTransaction("Single " + std::to_string(target + 1) + " Load : " + id.mName, false);
    const ScopeExit endTransaction([undo, transaction] {
        if (transaction)
            undo->EndTransaction(false);
    });

    const auto part = static_cast<std::uint32_t>(std::max(mCurrentPart, 0));
    SetPresetLoadingState(true, part);
    // Guards run in reverse order of declaration, so the loading state ends before the undo
    // transaction is closed, on early returns and exceptions too.
    const ScopeExit endLoading([this, part] { SetPresetLoadingState(false, part); });
    CheckPresetParamWrapper();
    mPresetParamWrapper->SelectPresetParametersForEdit();

    const std::string path =
        mPresetBrowserController != nullptr ? mPresetBrowserController->GetPresetFilePath(id, false) : std::string();
    PresetData fresh;
    // Without a readable file nothing is applied: an empty record would reset the child.
    if (path.empty() || !PresetData::ReadPresetFile(path, fresh, 0))
    {
        CORVELL_LOG_ERROR(kCategory, "could not read preset ", id.GetDescriptionText());
        return false;
    }
    // The file's values are renamed twice before use: first from the source child to the target
    // child, then into the slot of the current part. A negative source counts as child 0.
    fresh.ConvertPresetChildXToChildY(source < 0 ? 0 : source, target);
    fresh.ConvertPresetToPatcherySlot(part, 2);

    // Asking for the target child's ids alone limits the apply step to that child, so other values
    // in the file do not reach its neighbours.
    const ParamIds ids = mPresetParamWrapper->GetChildParamIds(target, mCurrentPart);
    const bool applied = mPresetParamWrapper->ApplyParameters(ids, fresh, mCurrentPart, 0);
    // The child's id is recorded only after its values were applied, so the list does not name a
    // preset that is not sounding. A target beyond the list applies values but records nothing.
    if (applied)
    {
        std::vector<PresetDataId>& children = GetCurrentPartChildren();
        if (static_cast<std::size_t>(target) < children.size())
            children[static_cast<std::size_t>(target)] = id;
    }
    return applied;
}

// ---------------------------------------------------------------------------------------------
// Single and multi

bool IPresetManager::ConvertToMulti()
{
    PresetData& edited = mEditedState.mPreset;
    CORVELL_LOG_NOTICE(kCategory, "Convert Single On Slot 1 To Multi ", edited.mId.GetDescriptionText());
    edited.mId.mMode = eMode_Multi;
    edited.mId.mConvertedToMulti = true;
    const std::uint32_t key = edited.mId.mInstrumentKey;
    // The parts are flagged as converted only for keys 1 and 60 and only when both part keys are
    // non-zero, which means that both slots are filled.
    if ((key == 1 || key == 60) && edited.mId.mInstrumentKeyPart1 != 0 && edited.mId.mInstrumentKeyPart2 != 0
        && !edited.mId.mConvertedPartsToMulti)
        edited.mId.mConvertedPartsToMulti = true;
    mEditedState.mModified.SetModified(true);
    PostMessage(kMessagePresetLoaded);
    return true;
}

bool IPresetManager::ConvertToSingle(std::int32_t partToRemove)
{
    PresetData& edited = mEditedState.mPreset;
    CORVELL_LOG_NOTICE(kCategory, "Turn Multi to Single By removing slot ", partToRemove);
    edited.mId.mMode = eMode_Single;
    // With exactly two children the preset takes the name of the one that remains: removing part 2
    // keeps the name of child 0, any other number that of child 1. With another number of children
    // the name stays.
    if (edited.mChildren.size() == 2)
        edited.mId.mName = edited.mChildren[partToRemove == 2 ? 0 : 1].mName;
    PostMessage(kMessagePresetLoaded);
    return true;
}

// Turns the current part into a multi whose children all start as the same preset. With
// copyFirstChild the values of child 0 are copied to the others as well. A part that is already
// multi is left alone, before any undo step is opened.
void IPresetManager::ConvertCurrentEditedPresetFromSingleToMulti(bool copyFirstChild)
{
    PresetDataId& target = GetCurrentPartId();
    std::vector<PresetDataId>& children = GetCurrentPartChildren();
    CORVELL_LOG_ERROR(kCategory, "Convert Single To Multi ", target.GetDescriptionText());
    if (target.mMode == eMode_Multi)
        return;

    IUndoSystem* undo = GetUndoSystem();
    const bool transaction = undo != nullptr && !undo->IsInTransaction();
    // Inside a running transaction the conversion joins it and opens nothing. Otherwise the preset
    // change is begun outside the transaction's start, and the guard below ends the two.
    if (transaction)
    {
        BeginUndoablePresetChange(0);
        undo->BeginTransaction("Convert to Multi", false);
    }
    // The guard runs after the last statement, so the parameter copies and the loaded message
    // still fall inside the undo step.
    const ScopeExit endTransaction([this, undo, transaction] {
        if (!transaction)
            return;
        EndPresetChangeUndo();
        undo->EndTransaction(true);
    });

    // The copies are taken before the part's mode changes to multi, so each child keeps the old
    // mode. With four slots the list holds the same id four times.
    children.assign(GetContainerSlotCount(target.mInstrumentKey), target);
    // `children` may be a grandchildren list: resizing that list would move it.
    PresetData& edited = mEditedState.mPreset;
    // Refilling mChildren can change its length, and mSlotChildren has to follow. If the list just
    // filled is itself one of the slot lists, it is saved in `kept` and put back after the clear,
    // which would otherwise empty it.
    if (edited.mChildren.size() != edited.mSlotChildren.size())
    {
        std::vector<PresetDataId> kept;
        const bool childrenIsSlotList = &children != &edited.mChildren;
        if (childrenIsSlotList)
            kept = children;
        edited.mSlotChildren.clear();
        edited.mSlotChildren.resize(edited.mChildren.size());
        if (childrenIsSlotList && mCurrentPart >= 1
            && static_cast<std::size_t>(mCurrentPart) <= edited.mSlotChildren.size())
            edited.mSlotChildren[static_cast<std::size_t>(mCurrentPart) - 1] = kept;
    }
    // The part is looked up again from here on, since references taken before the lists were
    // rebuilt may no longer be valid. That holds above all for `children`.
    PresetDataId& converted = GetCurrentPartId();
    converted.mMode = eMode_Multi;
    if (copyFirstChild)
    {
        CheckPresetParamWrapper();
        mPresetParamWrapper->SelectPresetParametersForEdit();
        const auto count = static_cast<std::int32_t>(GetCurrentPartChildren().size());
        // Child 0 is the source, so the loop starts at 1: with four children it copies 0 to 1, 0
        // to 2 and 0 to 3, each within its own loading state.
        for (std::int32_t child = 1; child < count; ++child)
            ApplyWithLoadingState(0, child);
    }
    UpdateMultiStateParameter(mCurrentPart);
    PostMessage(kMessagePresetLoaded);
}

// Only the mode of the current part changes before the state parameter is updated; the child list
// is kept and no parameter is copied here.
void IPresetManager::ConvertCurrentEditedPresetFromMultiToSingle()
{
    PresetDataId& target = GetCurrentPartId();
    CORVELL_LOG_ERROR(kCategory, "Convert Multi To Single ", target.GetDescriptionText());
    target.mMode = eMode_Single;
    UpdateMultiStateParameter(mCurrentPart);
    PostMessage(kMessagePresetLoaded);
}

// ---------------------------------------------------------------------------------------------
// Live presets

PresetData IPresetManager::GetPartPresetData(std::int32_t part, std::int32_t option)
{
    (void) option;
    // The save selection is made on the wrapper right before the build and stays set there
    // afterwards. A missing wrapper throws.
    CheckPresetParamWrapper();
    mPresetParamWrapper->SelectPresetParametersForSave();
    return mPresetParamWrapper->BuildPresetData(part);
}

std::string IPresetManager::GetParamDisplayName(std::uint32_t paramId, std::int32_t value)
{
    (void) value;
    // Without a wrapper the answer is an empty name and not an exception, so labels can be asked
    // for at any time; GetParamName does the same.
    return mPresetParamWrapper != nullptr ? mPresetParamWrapper->GetParamDisplayName(paramId) : std::string();
}

std::string IPresetManager::GetParamName(std::uint32_t paramId, std::int32_t value)
{
    (void) value;
    return mPresetParamWrapper != nullptr ? mPresetParamWrapper->GetParamName(paramId) : std::string();
}

// Makes no selection of its own, unlike GetMidiAssignableParamIds, which selects first and then
// makes the same call.
IPresetManager::ParamIds IPresetManager::GetPartParamIds(std::int32_t part)
{
    CheckPresetParamWrapper();
    return mPresetParamWrapper->GetParamIds(part, 0);
}

IPresetManager::ParamIds IPresetManager::GetMidiAssignableParamIds(std::int32_t part, std::int32_t option)
{
    (void) option;
    CheckPresetParamWrapper();
    mPresetParamWrapper->SelectMidiAssignableParameters();
    return mPresetParamWrapper->GetParamIds(part, 0);
}

// ---------------------------------------------------------------------------------------------
// Saving

bool IPresetManager::SavePreset(const PresetData& info, std::int32_t part, bool loadAfterSave)
{
    CheckPresetParamWrapper();
    mPresetParamWrapper->SelectPresetParametersForSave();
    PresetData saved = mPresetParamWrapper->BuildPresetData(part);
    saved.mId = info.mId;
    if (mPresetBrowserController != nullptr)
        mPresetBrowserController->OnBeforeSave(saved);
    // The artist field is kept only in sound-design mode and emptied for every other save.
    if (!IsSoundDesignMode())
        saved.mId.mArtist.clear();
    saved.mChildren = info.mChildren;
    saved.mSlotChildren = info.mSlotChildren;
    if (!SavePresetFileAndUpdatePresetList(saved, part, false, loadAfterSave ? 1 : 0))
        return false;
    if (loadAfterSave)
    {
        const PresetDataId& edited = mEditedState.mPreset.mId;
        // Saving over the preset being edited, with the same name, bank and instrument key,
        // installs the result without an undo step. A save under another identity switches
        // presets, so that change is made undoable.
        if (saved.mId.mName == edited.mName && saved.mId.mPackName == edited.mPackName
            && saved.mId.mInstrumentKey == edited.mInstrumentKey)
        {
            SetCurrentPreset(saved, part);
        }
        else
        {
            BeginUndoablePresetChange(0);
            SetCurrentPreset(saved, part);
            CommitPresetChangeUndo();
        }
    }
    return true;
}

// Builds the full path a preset would be saved under, or gives an empty string if a name is not a
// plain path component, the root is not absolute, the instrument has no folder or the result
// leaves the presets folder. Callers must test for empty before writing.
std::string IPresetManager::GetPresetSavePath(const PresetDataId& id)
{
    const std::string instrumentFolder = GetInstrumentFolderName(id.mInstrumentKey);
    const fs::path root(GetPresetFolder());
    if (!HasValidPathNames(id) || !root.is_absolute() || instrumentFolder.empty())
        return {};
    const std::string path = BuildPresetFilePath(id, (root / instrumentFolder).string(), id.mIsFactory);
    if (path.empty() || !IsPathUnderRoot(path, root))
        return {};
    return path;
}

bool IPresetManager::SavePresetFileAndUpdatePresetList(const PresetData& preset, std::int32_t part, bool keepVersions,
                                                       std::int32_t refreshMode)
{
    // All changes below are made on a copy, so the caller's record keeps its slots, versions and
    // factory flag.
    PresetData copy = preset;
    copy.mId.mIsFactory = IsSoundDesignMode();
    // The part is first turned into a preset of its own. Variation and part keys are derived from
    // the slots, so they are computed after this conversion, not before it.
    copy.ConvertPatcherySlotToPluginSingle(static_cast<std::uint32_t>(std::max(part, 0)), false);
    copy.ComputeInstrumentVariation();
    copy.RefreshPartKeys();
    // Imports can ask to keep the versions written in their files; otherwise the copy is stamped
    // with those the wrapper reports.
    if (!keepVersions)
    {
        CheckPresetParamWrapper();
        mPresetParamWrapper->StampInstrumentVersions(copy);
    }

    bool saved = false;
    std::string databasePath;
    // A playlist preset goes back to the file its entry names, so the bank and name checks of the
    // other branches do not apply. The path may lie under either the general presets root or this
    // manager's own preset folder.
    if (copy.mId.mPlaylistPreset != 0)
    {
        copy.mId.mPlaylistPresetMappingInitialized = true;
        IPlaylistController* playlists =
            mPresetBrowserController != nullptr ? mPresetBrowserController->GetPlaylistController() : nullptr;
        databasePath = playlists != nullptr ? playlists->GetCurrentEntryFilePath() : std::string();
        // The entry's path comes from a playlist file: it must stay among the presets.
        const std::string presetsRoot = GetPresetsRootFolder();
        if (!databasePath.empty() && !IsPathUnderRoot(Utf8ToPath(databasePath), Utf8ToPath(presetsRoot))
            && !IsPathUnderRoot(Utf8ToPath(databasePath), Utf8ToPath(GetPresetFolder())))
            CORVELL_LOG_ERROR(kCategory, "playlist preset path outside the presets folder ", databasePath);
        else
            saved = copy.SaveToFileFromFullPath(databasePath);
    }
    else if (!HasValidPathNames(copy.mId))
    {
        // Bank and name become a folder and a file: each must be one plain path component.
        CORVELL_LOG_ERROR(kCategory, "invalid bank or preset name for a file ", copy.mId.GetDescriptionText());
    }
    else
    {
        databasePath = GetPresetSavePath(copy.mId);
        if (databasePath.empty())
            CORVELL_LOG_ERROR(kCategory, "preset path outside the presets folder ", copy.mId.GetDescriptionText());
        else
            saved = copy.SaveToFile((fs::path(GetPresetFolder()) / GetInstrumentFolderName(copy.mId.mInstrumentKey)).string());
    }

    if (!saved)
    {
        CORVELL_LOG_ERROR(kCategory, "could not save to file ", copy.mId.GetDescriptionText());
        return false;
    }
    if (mPresetBrowserController != nullptr)
    {
        // The database is updated only now that the file exists, so a failed write leaves no entry
        // behind.
        mPresetBrowserController->UpdatePresetInDatabase(copy.mId, databasePath, 0, true);
        // During an import the two list refreshes are left out for each preset, and
        // AddPresetsToDataBase refreshes the smart-filled lists once at the end.
        if (!mImportInProgress)
        {
            mPresetBrowserController->UpdateSmartFilledControllers(true);
            mPresetBrowserController->UpdatePresetList(true, refreshMode != 0);
        }
    }
    // The flag covers a single save, which is why the import loop sets it again before each
    // preset.
    mImportInProgress = false;
    return true;
}

// Gives the image named by mBankImageName the name of the bank, so "Strings" leads to
// "Strings.png" in the same folder. An image that already has this name is kept and the old one
// stays where it is. Failures are logged and do not stop the import.
void IPresetManager::RenameBankImage(const std::string& bank)
{
    try
    {
        const fs::path folder = Utf8ToPath(Resources::GetSharedFolder() + "/images/zy8_images/packs");
        const fs::path newImage = folder / Utf8ToPath(bank + ".png");
        const fs::path oldImage = folder / Utf8ToPath(mBankImageName);
        if (!IsValidPresetPathName(bank) || !IsPathUnderRoot(newImage, folder))
        {
            CORVELL_LOG_ERROR(kCategory, "could not rename bank png file to ", bank, ".png invalid bank name");
            return;
        }
        std::error_code error;
        if (fs::exists(newImage, error))
        {
            CLog::Log(kCategory, kLogWarning, "new pack image already existing ", newImage.string());
            return;
        }
        if (!fs::exists(oldImage, error))
        {
            CLog::Log(kCategory, kLogWarning, "could not find old pack image ", oldImage.string());
            return;
        }
        // The overload with an error code does not throw, which allows the fallback below. The
        // copy there does throw on failure, so the old image is removed only after a complete
        // copy.
        fs::rename(oldImage, newImage, error);
        if (error)
        {
            // Across volumes: copy, then remove the old one.
            fs::copy_file(oldImage, newImage, fs::copy_options::overwrite_existing);
            fs::remove(oldImage);
        }
    }
    catch (const std::exception& error)
    {
        CORVELL_LOG_ERROR(kCategory, "could not rename bank png file to ", bank, ".png ", error.what());
    }
}

// Imports the presets into one bank, named after the first of them, and returns the ids that were
// really written. A preset that fails is logged and skipped, so the result can be shorter than the
// input.
std::vector<PresetDataId> IPresetManager::AddPresetsToDataBase(std::vector<PresetData> presets, bool keepVersions)
{
    std::vector<PresetDataId> savedIds;
    if (presets.empty())
        return savedIds;
    // Names from outside become one valid path component each before anything is asked or written.
    for (PresetData& preset : presets)
    {
        preset.mId.mPackName = MakeValidPresetPathName(preset.mId.mPackName, "Imported");
        preset.mId.mName = MakeValidPresetPathName(preset.mId.mName, "Preset");
    }

    std::string bank = presets.front().mId.mPackName;
    if (mPresetBrowserController != nullptr)
    {
        // One preset already present in its bank is enough to rename the bank for the whole
        // import, which keeps the imported presets together. The test runs before the loop below
        // overwrites each preset's own bank name.
        const bool clash = std::any_of(presets.begin(), presets.end(), [this](const PresetData& preset) {
            return mPresetBrowserController->PresetExistsInBank(preset.mId, false);
        });
        if (clash)
            MakeUniqueBankName(kProductInstrumentKey, bank);
    }
    RenameBankImage(bank);

    // One notice to the other instances for the whole import.
    std::optional<PresetBrowserController::NoticeBatch> notices;
    // The batch exists only if there is a controller. As a local object it lives until the
    // function returns, so it also covers the refresh after the loop.
    if (mPresetBrowserController != nullptr)
        notices.emplace(*mPresetBrowserController);
    for (PresetData& preset : presets)
    {
        preset.mId.mPackName = bank;
        // After the move to the common bank, two imported presets can share a name. This test runs
        // after each earlier save, so the later one is given a number.
        if (mPresetBrowserController != nullptr && mPresetBrowserController->PresetExistsInBank(preset.mId, true))
            MakeUniquePresetName(preset.mId.mName);
        preset.mId.mIsFactory = false;
        const PresetSaveCheck check = CheckPresetInfoForSave(preset);
        bool saved = false;
        // Only refusals titled "Action canceled" stop a preset, namely those for invalid names.
        // Others, such as a missing author, are let through. The title is compared as text, so it
        // must match CheckPresetInfoForSave exactly.
        if (!check.mOk && check.mTitle == "Action canceled")
        {
            CORVELL_LOG_ERROR(kCategory, "Import : ", check.mMessage, " ", preset.mId.GetDescriptionText());
        }
        else
        {
            mImportInProgress = true;
            // The exception is caught for each preset, so one that cannot be saved does not end
            // the import of the rest.
            try
            {
                saved = SavePresetFileAndUpdatePresetList(preset, 0, keepVersions, 0);
            }
            catch (const std::exception& error)
            {
                CORVELL_LOG_ERROR(kCategory, "Import : ", error.what());
            }
        }
        if (saved)
            savedIds.push_back(preset.mId);
        else
            CORVELL_LOG_ERROR(kCategory, "Import : could not save to file ", preset.mId.GetDescriptionText());
    }
    mImportInProgress = false;
    // Makes up for the refreshes that were held back while mImportInProgress was set.
    if (mPresetBrowserController != nullptr)
        mPresetBrowserController->UpdateSmartFilledControllers(true);
    return savedIds;
}

void IPresetManager::ExportPresets(ExportResult& result, const std::string& destination, std::vector<PresetData> presets)
{
    CheckPresetParamWrapper();
    mPresetParamWrapper->SelectPresetParametersForSave();
    const PresetDataId& edited = mEditedState.mPreset.mId;
    // If the preset being edited is in the list, its first match is replaced with the live
    // parameters, so the export contains unsaved edits. The list was passed by value and the
    // caller's copy does not change.
    for (PresetData& preset : presets)
        if (preset.mId.mPackName == edited.mPackName && preset.mId.mName == edited.mName)
        {
            preset = mPresetParamWrapper->BuildPresetData(0);
            break;
        }
    Export(result, Utf8ToPath(destination), presets, [this](PresetData& preset, std::vector<FileToExport>& files) {
        CollectPresetSampleFiles(preset, files, false);
    });
}

void IPresetManager::MakeUniquePresetName(std::string& name)
{
    // A free name is returned unchanged because the test comes before the first renaming. If
    // "Pad_3" is taken, "Pad_1" is tried next, then "Pad_2", and so on until one is free. Without
    // a controller nothing is renamed.
    const std::string base = UniqueNameBase(name);
    for (std::uint64_t k = 1; mPresetBrowserController != nullptr && mPresetBrowserController->PresetNameExists(name);
         ++k)
        name = base + "_" + std::to_string(k);
}

void IPresetManager::MakeUniqueBankName(std::uint32_t instrumentKey, std::string& bank)
{
    const std::string base = UniqueNameBase(bank);
    // The limit includes the suffix, so the base is cut to make room for it: with 24 characters,
    // "_1" leaves 22 for the base and "_10" leaves 21. For key 66 the limit is 20. The cut applies
    // only to names that had to be changed.
    const std::size_t limit = instrumentKey == 66 ? 20 : 24;
    for (std::uint64_t k = 1; mPresetBrowserController != nullptr && mPresetBrowserController->BankExists(bank); ++k)
    {
        const std::string suffix = "_" + std::to_string(k);
        const std::size_t keep = limit > suffix.size() ? limit - suffix.size() : 0;
        bank = base.substr(0, keep) + suffix;
    }
}

bool IPresetManager::PresetFileExists(const PresetDataId& id)
{
    // The browser's base path comes first and the presets root is used only without one. If
    // neither is known, the preset counts as not existing.
    const std::string root = mPresetBrowserController != nullptr && !mPresetBrowserController->GetBasePath().empty()
                               ? GetFolderPath(mPresetBrowserController->GetBasePath())
                               : GetPresetsRootFolder();
    if (root.empty())
        return false;
    const std::string path =
        BuildPresetFilePath(id, (fs::path(root) / GetInstrumentFolderName(id.mInstrumentKey)).string(), id.mIsFactory);
    // The overload with an error code keeps a file system error from throwing; a path that cannot
    // be examined is reported as missing.
    std::error_code error;
    return !path.empty() && fs::exists(Utf8ToPath(path), error);
}

// Compares the version stored in a preset with the one the wrapper knows. With "2.2" known, a
// preset of version 2.2 passes and one of 2.3 is refused. Instrument key 0 skips the check, and no
// known version means that there is nothing to compare.
bool IPresetManager::IsPresetVersionSupported(const PresetData& preset, std::uint32_t instrumentKey)
{
    if (instrumentKey == 0)
        return true;
    CheckPresetParamWrapper();
    if (instrumentKey == 60)
    {
        // For key 60 the versions of the children count instead of the preset's own, and empty
        // slots with key 0 are passed over.
        for (const PresetDataId& child : preset.mChildren)
        {
            if (child.mInstrumentKey == 0)
                continue;
            const std::string version = mPresetParamWrapper->GetInstrumentVersion(child.mInstrumentKey);
            if (version.empty())
                return true;
            if (IsVersionGreater(child.mInstrumentVersion, version))
                return false;
        }
        return true;
    }
    const std::string version = mPresetParamWrapper->GetInstrumentVersion(preset.mId.mInstrumentKey);
    return version.empty() || !IsVersionGreater(preset.mId.mInstrumentVersion, version);
}

// Reports the first problem found, with a title and message for the user. Empty fields are tested
// before the name rules, so a missing name is reported as missing and not as invalid.
PresetSaveCheck IPresetManager::CheckPresetInfoForSave(const PresetData& info)
{
    const PresetDataId& id = info.mId;
    const auto refuse = [](std::string title, std::string message) {
        return PresetSaveCheck{false, std::move(title), std::move(message)};
    };
    if (id.mName.empty())
        return refuse("Missing information", "Preset's name is mandatory");
    if (id.mSoundDesigner.empty())
        return refuse("Missing information", "Author's name is mandatory");
    if (id.mPackName.empty())
        return refuse("Missing information", "Bank's name is mandatory");
    if (id.mType.empty())
        return refuse("Missing information", "Type's name is mandatory");
    // The comparison ignores case, so "Factory" and "FACTORY" are refused as well. Sound-design
    // mode may use the name.
    if (!IsSoundDesignMode() && ToLower(id.mPackName) == kReservedBankName)
        return refuse("Reserved bank name", id.mPackName + " is a reserved bank name");
    if (const std::int32_t code = CheckNameValidity(id.mPackName); code != NameOk)
        return refuse("Action canceled", GetNameErrorMessage("bank", code));
    if (const std::int32_t code = CheckNameValidity(id.mName); code != NameOk)
        return refuse("Action canceled", GetNameErrorMessage("preset", code));
    // Separators and control characters would make more than one path component.
    if (!IsValidPresetPathName(id.mPackName))
        return refuse("Action canceled", GetNameErrorMessage("bank", -1));
    if (!IsValidPresetPathName(id.mName))
        return refuse("Action canceled", GetNameErrorMessage("preset", -1));
    return {};
}

// ---------------------------------------------------------------------------------------------
// Temporary preset files

fs::path IPresetManager::GetTemporaryPresetFolder() const
{
    // The user's private temporary folder: never the bundle, nor a folder other users can read.
    std::string root;
    // An empty path tells the caller that there is no usable folder. The instance tag makes the
    // folder this manager's own, which later allows it to be deleted as a whole.
    if (!GetKnownFolderPath(KnownFolder::Temporary, root) || root.empty() || !fs::path(root).is_absolute())
        return {};
    return Utf8ToPath(root) / mInstanceTag;
}

bool IPresetManager::WriteTemporaryFile(std::string& outPath, PresetData& preset)
{
    const fs::path folder = GetTemporaryPresetFolder();
    if (folder.empty())
    {
        CORVELL_LOG_ERROR(kCategory, "no folder for temporary presets");
        return false;
    }
    // The names are made into valid components and not refused, because a temporary file must also
    // work for a preset that has no proper name yet. The result is the instance folder, then bank,
    // then name, with no extension added here.
    const std::string bank = MakeValidPresetPathName(preset.mId.mPackName, "Bank");
    const std::string name = MakeValidPresetPathName(preset.mId.mName, "Preset");
    const fs::path path = folder / Utf8ToPath(bank) / Utf8ToPath(name);
    if (!IsPathUnderRoot(path, folder))
        return false;
    outPath = ToGenericPath(path);
    // The folder is recorded before the write, so ClearTemporaryPresetFolder also removes what a
    // failed write may have left.
    mTemporaryFolders.insert(folder);
    return PresetData::WritePresetFile(outPath, preset);
}

bool IPresetManager::WriteTemporaryPresetFile(std::string& outPath)
{
    PresetData preset = GetPartPresetData(0, 0);
    return WriteTemporaryFile(outPath, preset);
}

bool IPresetManager::WriteTemporaryPartPresetFile(std::string& outPath, std::int32_t part)
{
    PresetData preset = GetPartPresetData(part, 0);
    // Turns the part into a preset of its own before writing, so the file can be loaded
    // independently of the slot it came from. Part 0 or a negative part is passed on as 0.
    preset.ConvertPatcherySlotToPluginSingle(static_cast<std::uint32_t>(std::max(part, 0)), false);
    return WriteTemporaryFile(outPath, preset);
}

bool IPresetManager::WriteTemporaryPresetDataFile(std::string& outPath, const PresetData& preset)
{
    // WriteTemporaryFile takes a non-const reference, so a copy protects the caller's preset.
    PresetData copy = preset;
    return WriteTemporaryFile(outPath, copy);
}

bool IPresetManager::WriteTemporaryPartFromFile(std::string& outPath, std::int32_t part, const std::string& presetPath,
                                                std::int32_t slotOption)
{
    PresetData preset;
    if (!PresetData::ReadPresetFile(presetPath, preset, 0))
        return false;
    preset.ConvertPatcherySlotToPluginSingle(static_cast<std::uint32_t>(std::max(part, 0)), slotOption != 0);
    return WriteTemporaryFile(outPath, preset);
}

bool IPresetManager::ClearTemporaryPresetFolder()
{
    // Only the folders this instance wrote: another instance may be using the shared temporary folder.
    bool removedAny = false;
    for (const fs::path& folder : mTemporaryFolders)
    {
        std::error_code error;
        // symlink_status looks at the entry itself and does not follow a link, so a dangling link
        // still counts as existing.
        const bool existed = fs::exists(fs::symlink_status(folder, error));
        // The removal stands to the left of the || on purpose: with removedAny first,
        // short-circuiting would skip every folder after the first one removed.
        removedAny = (existed && RemoveTree(folder, folder.parent_path(), error)) || removedAny;
    }
    mTemporaryFolders.clear();
    return removedAny;
}

// ---------------------------------------------------------------------------------------------
// Mode markers

fs::path IPresetManager::GetModeMarkerFolder()
{
    // The switches belong to the user: the maker's folder of the user's configuration, never a
    // folder other users can write to.
    std::string makerFolder;
    if (!GetKnownFolderPath(KnownFolder::MakerConfig, makerFolder) || makerFolder.empty())
        return {};
    return Utf8ToPath(makerFolder);
}

ModeMarkers IPresetManager::ReadModeMarkerFiles()
{
    return ReadModeMarkerFiles(GetModeMarkerFolder());
}

// Writes a single character, '1' or '0', replacing the old content. Switching off writes '0' and
// keeps the file, which ReadModeMarkerFiles treats differently from having no file.
bool IPresetManager::WriteSoundDesignMarker(const fs::path& makerFolder, bool on)
{
    if (makerFolder.empty())
        return false;
    // The configuration folder need not exist before the first switch.
    std::error_code error;
    // The error code is not examined because the attempt to open the file right after it shows
    // whether the folder can be used.
    fs::create_directories(makerFolder, error);
    std::ofstream file(makerFolder / std::string(kSoundDesignMarker), std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file << (on ? '1' : '0');
    return static_cast<bool>(file);
}

ModeMarkers IPresetManager::ReadModeMarkerFiles(const fs::path& makerFolder)
{
    ModeMarkers markers;
    if (makerFolder.empty())
        return markers;
    std::error_code error;
    const fs::path soundDesign = makerFolder / std::string(kSoundDesignMarker);
    markers.mHasSoundDesignFile = fs::is_regular_file(soundDesign, error);
    if (markers.mHasSoundDesignFile)
    {
        std::ifstream file(soundDesign, std::ios::binary);
        char first = 0;
        // An empty file counts as on.
        markers.mSoundDesignMode = !(file.get(first) && first == '0');
    }
    // The validator marker counts only when there is no sound-design file at all. A sound-design
    // file containing '0' therefore still rules out validator mode.
    markers.mValidatorMode =
        !markers.mHasSoundDesignFile && fs::is_regular_file(makerFolder / std::string(kValidatorMarker), error);
    return markers;
}

// ---------------------------------------------------------------------------------------------
// Neutral answers

std::unique_ptr<DeclarativeUI::UIBuilder> IPresetManager::CreateUIBuilder(std::int32_t slot, juce::Component* component)
{
    (void) slot;
    (void) component;
    return nullptr;
}

// Factory presets can be written only in sound-design mode, the same mode in which saving sets the
// factory flag.
bool IPresetManager::IsPresetWritable(const PresetDataId& id)
{
    return IsSoundDesignMode() || !id.mIsFactory;
}

// The base class has no macros to create and reports success, so a load that calls this goes on.
// ReloadSlotMapping and ApplyStateFromPresetData answer the same way.
bool IPresetManager::GenerateDefaultMacros(std::int32_t part, const PresetLoadRequest& request)
{
    (void) part;
    (void) request;
    return true;
}

bool IPresetManager::ReloadSlotMapping(std::int32_t part, const PresetLoadRequest& request)
{
    (void) part;
    (void) request;
    return true;
}

bool IPresetManager::ApplyStateFromPresetData(const SPresetState& state, std::int32_t value)
{
    (void) state;
    (void) value;
    return true;
}

// The base class reads nothing and leaves the list of presets as it was.
void IPresetManager::ImportSysEx(const std::string& sysExFile, std::vector<PresetData>& presets, const std::string& bank)
{
    (void) sysExFile;
    (void) presets;
    (void) bank;
}

// False means that the property is not known, and `value` is left untouched, so callers keep
// whatever default they put there. The float variant behaves the same.
bool IPresetManager::GetSlotProperty(const std::string& key, std::string& value, std::int32_t slot)
{
    (void) key;
    (void) value;
    (void) slot;
    return false;
}

bool IPresetManager::GetSlotFloatProperty(const std::string& key, float& value, std::int32_t slot)
{
    (void) key;
    (void) value;
    (void) slot;
    return false;
}

void IPresetManager::SetSlotPropertyMove(const std::string& key, std::string value, bool notify, std::int32_t slot)
{
    (void) key;
    (void) value;
    (void) notify;
    (void) slot;
}

void IPresetManager::SetSlotProperty(const std::string& key, const std::string& value, bool notify, std::int32_t slot)
{
    (void) key;
    (void) value;
    (void) notify;
    (void) slot;
}

void IPresetManager::SetSlotFloatProperty(const std::string& key, float value, bool notify, std::int32_t slot)
{
    (void) key;
    (void) value;
    (void) notify;
    (void) slot;
}

// Adds no files here, so ExportPresets passes on presets without samples unless a derived class
// overrides this.
void IPresetManager::CollectPresetSampleFiles(PresetData& preset, std::vector<FileToExport>& files, bool flag)
{
    (void) preset;
    (void) files;
    (void) flag;
}

void IPresetManager::ResolveImportedSampleFiles(PresetData& preset, std::vector<FileToImport>& importedFiles,
                                                bool flag)
{
    (void) preset;
    (void) importedFiles;
    (void) flag;
}

} // namespace Corvell::JuceCorvellLib
