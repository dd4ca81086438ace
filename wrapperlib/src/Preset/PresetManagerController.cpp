/*
 * Passes the preset manager's questions and commands on to the controller, its mapping manager and
 * a set of reserved parameters, and gives a neutral answer or does nothing when there is no
 * controller. Settings such as the mapping tab, the hardware filter and the preview's play state
 * are not kept here: they are written to a reserved parameter whose id is looked up at the time of
 * the call, and a failed lookup writes nothing. Calls that change the current part or preset run
 * the base class first and then bring the slot GUI, the mappings or the mode parameter into line.
 * Macro repair likewise has an order: the mapping manager's fit, then the ranges stored in the
 * edited record.
 */
#include "wrapperlib/src/Preset/PresetManager.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Preset/PresetCleanups.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include "wrapperlib/src/CorvellProcessor/StreamingAudioReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace Corvell::WrapperLib
{

namespace
{
/** Macros whose ranges HasMacroChanges fits. */
constexpr int32_t kFittedMacroCount = 4;
/** The container instrument whose parts carry macros of their own. */
constexpr uint32_t kPartMacrosInstrumentKey = 60;

/** Brings the stored range bounds of every mapped entry under `prefix` into [0, 1]; a bound
    that is not a number takes its own end of the range. True when one changed. */
bool BoundStoredMacroRanges(JuceCorvellLib::PresetData& preset, const std::string& prefix)
{
    bool changed = false;
    for (uint32_t macro = 1; macro <= JuceCorvellLib::kMacroCount; ++macro)
        for (uint32_t entry = 1; entry <= JuceCorvellLib::kMacroDestinationCount; ++entry)
        {
            // The names follow the record's own scheme: with prefix "_Slot1_", macro 2 and entry 3
            // the entry counts as mapped when "_Slot1_Macro2_Mapped3" is among the string
            // parameters, and its bounds are the float parameters "_Slot1_Macro2_MinValue3" and
            // "_Slot1_Macro2_MaxValue3".
            const std::string name = prefix + "Macro" + std::to_string(macro);
            const std::string index = std::to_string(entry);
            if (preset.mStringParameters.count(name + "_Mapped" + index) == 0)
                continue;
            for (const auto& [field, fallback] : { std::pair{ "_MinValue", 0.0f }, std::pair{ "_MaxValue", 1.0f } })
            {
                // Looked up with find and not operator[], so a bound the record does not store is
                // skipped and not added as a zero.
                const auto found = preset.mParameters.find(name + field + index);
                if (found == preset.mParameters.end())
                    continue;
                const float value = found->second;
                // The NaN test has to come before the clamp, which would hand a NaN back
                // unchanged. So -0.2 becomes 0 and 1.5 becomes 1, while a NaN becomes 0 as a
                // minimum and 1 as a maximum. Each bound is treated alone: a range stored from 0.8
                // down to 0.2 keeps its direction.
                const float bounded = std::isnan(value) ? fallback : std::clamp(value, 0.0f, 1.0f);
                // A NaN compares unequal to everything, so it does not leave here and gets its
                // replacement below.
                if (bounded == value)
                    continue;
                CLog::Log("preset", kLogNotice, "Macro range ", found->first, " ", value, " set to ", bounded);
                found->second = bounded;
                changed = true;
            }
        }
    return changed;
}
} // namespace

bool PresetManager::IsControllerLoadingPreset() { return mController != nullptr && mController->IsPresetLoading(); }

// A state being applied and a preset load reported by the controller both count as busy; the first
// is asked even without a controller.
bool PresetManager::IsControllerBusy() { return IsApplyingState() || IsControllerLoadingPreset(); }

void PresetManager::SetMapControllerTab(float value)
{
    if (mController == nullptr)
        return;
    // The tab's value lives in this parameter of slot 0, which GetMapControllerTab reads back; the
    // class holds no copy that could drift from it.
    if (const auto id = mController->GetReservedParamId(kReservedMapControllerTab, 0))
        mController->SetParamValue(ChangeSource::kShell, *id, ParamValue(value));
}

float PresetManager::GetMapControllerTab()
{
    if (mController == nullptr)
        return 0.0f;
    const auto id = mController->GetReservedParamId(kReservedMapControllerTab, 0);
    return id ? mController->GetParamNormalizedValue(*id) : 0.0f;
}

void PresetManager::SetCurrentPart(std::int32_t part)
{
    // The base stores the part before the early return below, so the current part is right even
    // when there is no mapping manager to tell.
    IPresetManager::SetCurrentPart(part);
    if (part != 0 && mController != nullptr)
        mController->BuildSlotGui(static_cast<uint32_t>(part));
    // Having a controller does not guarantee a mapping manager, so the result is tested as well;
    // the other macro methods follow the same pattern.
    ParamMappingMgr* mappings = mController != nullptr ? mController->GetParamMappingMgr() : nullptr;
    if (mappings == nullptr)
        return;
    // The slot moves before the assign mode is switched off, so the mode ends with part 0 already
    // current.
    mappings->SetCurrentSlot(part);
    if (part == 0 && mappings->IsMapAssignModeOn())
        mappings->SetMapAssignMode(false);
}

bool PresetManager::GenerateDefaultMacros(std::int32_t part, const PresetLoadRequest& request)
{
    (void) request;
    ParamMappingMgr* mappings = mController != nullptr ? mController->GetParamMappingMgr() : nullptr;
    return mappings != nullptr && mappings->GenerateDefaultMacros(part);
}

bool PresetManager::ReloadSlotMapping(std::int32_t part, const PresetLoadRequest& request)
{
    (void) request;
    ParamMappingMgr* mappings = mController != nullptr ? mController->GetParamMappingMgr() : nullptr;
    return mappings != nullptr && mappings->ReloadSlot(part);
}

bool PresetManager::HasMacroChanges()
{
    ParamMappingMgr* mappings = mController != nullptr ? mController->GetParamMappingMgr() : nullptr;
    if (mappings == nullptr)
        return false;
    // For this container the fit covers slots 0, 1 and 2, which makes 4 x 3 = 12 calls; any other
    // instrument gets 4, for slot 0. Macros count from 0 here but from 1 in the stored names that
    // BoundStoredMacroRanges builds.
    const bool partMacros = GetEditedPreset().mId.mInstrumentKey == kPartMacrosInstrumentKey;
    bool changed = false;
    for (int32_t macro = 0; macro < kFittedMacroCount; ++macro)
    {
        // Every call runs: each one fits its own macro.
        if (partMacros)
            for (const int32_t slot : { 1, 2 })
                changed = mappings->FixMacroValues(slot, macro) || changed;
        changed = mappings->FixMacroValues(0, macro) || changed;
    }
    return changed;
}

bool PresetManager::ApplyPresetData(const JuceCorvellLib::PresetData& preset)
{
    if (mController == nullptr)
        return false;
    // The controller is given a local copy, so the caller's record stays as it was whatever the
    // call does with its argument.
    JuceCorvellLib::PresetData record = preset;
    return mController->setStateFromPresetData(record, false);
}

bool PresetManager::RepairMacroValues()
{
    // Despite its name this call already changes macros; it runs before the stored ranges are
    // bounded.
    bool changed = HasMacroChanges();
    JuceCorvellLib::PresetData& edited = GetEditedPreset();
    // The call stands on the left of ||, so a change found earlier cannot skip it by short
    // circuit. An empty prefix addresses the main slot's macros, and the record is edited in place
    // through the reference.
    changed = BoundStoredMacroRanges(edited, {}) || changed;
    if (edited.mId.mInstrumentKey == kPartMacrosInstrumentKey)
        for (const char* part : { "_Slot1_", "_Slot2_" })
            changed = BoundStoredMacroRanges(edited, part) || changed;
    return changed;
}

// Takes the optional straight from a lookup, so callers can pass a failed one on without testing
// it.
void PresetManager::WriteReserved(std::optional<uint32_t> id, float value)
{
    if (mController != nullptr && id)
        mController->SetParamValue(ChangeSource::kShell, *id, ParamValue(value));
}

void PresetManager::SetBrowserParameter(float value) { SetHardwareFilterMode(value); }

bool PresetManager::IsPatchery() const { return mController != nullptr && mController->IsPatchery(); }

void PresetManager::SetHardwareFilterMode(float value)
{
    // WriteReserved tests the controller too, but only after its arguments are evaluated, and the
    // id lookup here already uses the pointer.
    if (mController != nullptr)
        WriteReserved(mController->GetReservedInternalParamId(kReservedInternalHardwareFilterMode, 0), value);
}

void PresetManager::SetHardwareFilterDisplay(float index)
{
    if (mController == nullptr)
        return;
    const auto id = mController->GetReservedInternalParamId(kReservedInternalHardwareFilterDisplay, 0);
    if (!id)
        return;
    // Turns the index into a normalized value by dividing by the last position. With 5 names the
    // last is 4: an index of 2.7 is truncated to 2 and gives 0.5, 9 gives 1 and -3 gives 0. A list
    // of one name or none takes 0, which also avoids a division by zero.
    const int64_t last = mController->GetParamInterface(*id).GetNbValues() - 1;
    // The index comes from the hardware: one outside the list selects its nearest end.
    const float value = last <= 0 ? 0.0f : std::clamp(std::trunc(index) / static_cast<float>(last), 0.0f, 1.0f);
    // Infinite indexes have been clamped to an end by now, so what this test catches is a NaN,
    // which passes through trunc and clamp; it selects the first entry.
    WriteReserved(id, std::isfinite(value) ? value : 0.0f);
}

void PresetManager::StopAudioPreview()
{
    // The preview is stopped by writing 0 to the streamer's play parameter of slot 0; the reader
    // itself is not called here.
    if (mController != nullptr)
        WriteReserved(mController->GetReservedParamId(kReservedUrlAudioStreamerPlay, 0), 0.0f);
}

void PresetManager::UpdateMultiStateParameter(std::int32_t part)
{
    // The part is cast to an unsigned slot below, so a negative one must be refused first.
    if (mController == nullptr || part < 0 || part >= static_cast<std::int32_t>(BaseController::kNbSlots))
        return;
    const JuceCorvellLib::PresetData& edited = GetEditedPreset();
    // Part 0 reads the mode of the preset itself and part n that of child n - 1. With two
    // children, part 2 reads mChildren[1], while part 3 has no child and falls back to the
    // preset's own mode.
    const JuceCorvellLib::PresetDataId* id = &edited.mId;
    if (part > 0 && static_cast<size_t>(part) <= edited.mChildren.size())
        id = &edited.mChildren[static_cast<size_t>(part) - 1];
    const bool multi = id->mMode == JuceCorvellLib::eMode_Multi;
    WriteReserved(mController->GetReservedParamId(kReservedPresetMode, static_cast<uint32_t>(part)), multi ? 1.0f : 0.0f);
}

void PresetManager::SetCurrentPreset(const JuceCorvellLib::PresetData& preset, std::int32_t part)
{
    // Has to run first: the mode is judged from the edited preset as the base leaves it, not from
    // the argument.
    IPresetManager::SetCurrentPreset(preset, part);
    const JuceCorvellLib::PresetDataId& edited = GetEditedPreset().mId;
    // A single preset in a container instrument plays in the container's first part.
    const bool singleInContainer = JuceCorvellLib::IsContainerInstrumentKey(edited.mInstrumentKey)
                                   && edited.mMode != JuceCorvellLib::eMode_Multi;
    // A single preset set on part 0 of a container therefore updates "PresetMode" of slot 1 and
    // leaves that of slot 0 alone; a multi preset set on part 0 updates slot 0.
    UpdateMultiStateParameter(part == 0 && singleInContainer ? 1 : part);
}

// The controller is itself the getter, so a missing controller simply converts to a null pointer.
JuceCorvellLib::IUndoSystemGetter* PresetManager::GetUndoSystemGetter() { return mController; }

JuceCorvellLib::IUndoSystem* PresetManager::GetUndoSystem()
{
    return mController != nullptr ? mController->GetUndoSystem() : nullptr;
}

JuceCorvellLib::DeclarativeUI::UIBuilder* PresetManager::GetMainUIBuilder()
{
    return mController != nullptr ? mController->GetJucedUIBuilder() : nullptr;
}

std::unique_ptr<JuceCorvellLib::DeclarativeUI::UIBuilder> PresetManager::CreateUIBuilder(std::int32_t slot,
                                                                                       juce::Component* component)
{
    // The cast gives null for a null component as well as for one of another class, so the test
    // below covers both. The builder is asked for by the component's name, which must be set
    // before this call.
    auto* root = dynamic_cast<JuceCorvellLib::DeclarativeUI::SmartComponent*>(component);
    if (mController == nullptr || root == nullptr || slot < 0 || slot > 2)
        return nullptr;
    return mController->CreateUIBuilder(slot, root->getName().toStdString(), root);
}

// Opens the step that either CommitPresetChangeUndo records or EndPresetChangeUndo drops.
void PresetManager::BeginUndoablePresetChange(std::int32_t part)
{
    if (mController != nullptr)
        mController->BeginPresetUndo(part);
}

// Mind the names: committing maps to the controller's EndPresetUndo, whereas EndPresetChangeUndo
// maps to DiscardPresetUndo. Swapping the two would lose the user's undo step.
void PresetManager::CommitPresetChangeUndo()
{
    if (mController != nullptr)
        mController->EndPresetUndo();
}

void PresetManager::RenameInUndoHistory(const PresetRename& rename)
{
    if (mController != nullptr)
        mController->RenamePresetInUndoHistory(rename);
}

void PresetManager::EndPresetChangeUndo()
{
    if (mController != nullptr)
        mController->DiscardPresetUndo();
}

bool PresetManager::IsEngineLoading() { return mController != nullptr && mController->IsEngineLoading(); }

bool PresetManager::CanBrowserAcceptPreset()
{
    // With no browser there is nothing to refuse a preset, so the answer is true, unlike the false
    // most queries here give when their target is missing.
    JuceCorvellLib::PresetBrowserController* browser = FindPresetBrowserController();
    return browser == nullptr || browser->CanAcceptPreset();
}

void PresetManager::RefreshPresetBrowser()
{
    // This return also keeps an instance without a controller away from the browser getter, which
    // throws when there is no browser.
    if (mController == nullptr)
        return;
    // Lists refreshed while the instance's background work runs would miss what it writes.
    mController->FinishPendingBackgroundTask();
    // Throws the browser's own error when there is none, as every browser user does.
    JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowserController();
    // The database population is the controller's background task: a refresh during it
    // would list half a database, and the population refreshes the lists when it ends.
    if (!browser.IsPopulating())
        browser.RefreshPresetList();
}

bool PresetManager::IsMidiAssignmentActive() { return mController != nullptr && mController->IsMidiLearnActive(); }

void PresetManager::SelectMidiControllerByName(const std::string& name)
{
    if (mController != nullptr)
        mController->SelectMidiControllerByDeviceName(name);
}

void PresetManager::SetAudioPreviewUrl(const std::string& url)
{
    if (mController != nullptr)
        if (StreamingAudioReader* reader = mController->GetAudioPreviewReader())
            SetPreviewReaderUrl(*reader, url);
}

void PresetManager::SetPreviewReaderUrl(StreamingAudioReader& reader, const std::string& url)
{
    // Setting the address a reader already has must not disturb it: without this return a playing
    // preview would be started again.
    if (reader.GetUrl() == url)
        return;
    // The address is set before the restart so that the reopened stream uses it. A start that was
    // requested but has not begun counts as playing; an idle reader just keeps the address for
    // later.
    reader.SetUrl(url);
    if (reader.IsPlaying() || reader.IsStartRequested())
        reader.SetPlaying(true);
}

namespace
{
/** Store products of the catalogue, by group; the pack page shows no image for most. */
constexpr std::array<int64_t, 2> kGroupAProducts = { 172, 431 };
constexpr std::array<int64_t, 1> kGroupBProducts = { 601 };
constexpr std::array<int64_t, 1> kGroupCProducts = { 570 };
constexpr std::array<int64_t, 1> kGroupDProducts = { 511 };
constexpr std::array<int64_t, 1> kGroupEProducts = { 155 };

/** The store sends its product identifiers as decimal text: anything else is no product. */
template <std::size_t N>
bool IsStoreProductIn(const std::string& storeProductId, const std::array<int64_t, N>& products)
{
    int64_t id = 0;
    const char* end = storeProductId.data() + storeProductId.size();
    // from_chars neither throws nor skips blanks, and it stops at the first character that does
    // not fit. So "431" is accepted, " 431" fails with an error, "431x" stops before the end, and
    // a number too large for 64 bits is reported as out of range; the last three are no product.
    const auto [last, error] = std::from_chars(storeProductId.data(), end, id);
    if (storeProductId.empty() || error != std::errc() || last != end)
        return false;
    return std::find(products.begin(), products.end(), id) != products.end();
}
} // namespace

bool PresetManager::IsInstrumentGroupA(const std::string& storeProductId)
{
    return IsStoreProductIn(storeProductId, kGroupAProducts);
}
bool PresetManager::IsInstrumentGroupB(const std::string& storeProductId)
{
    return IsStoreProductIn(storeProductId, kGroupBProducts);
}
bool PresetManager::IsInstrumentGroupC(const std::string& storeProductId)
{
    return IsStoreProductIn(storeProductId, kGroupCProducts);
}
bool PresetManager::IsInstrumentGroupD(const std::string& storeProductId)
{
    return IsStoreProductIn(storeProductId, kGroupDProducts);
}
bool PresetManager::IsInstrumentGroupE(const std::string& storeProductId)
{
    return IsStoreProductIn(storeProductId, kGroupEProducts);
}

void PresetManager::SetSoundDesignMode(bool on)
{
    // Set before the marker is written, so the running instance changes mode whether or not the
    // file can be.
    mSoundDesignMode = on;
    // Best effort: a folder that cannot be written leaves the mode for this instance only.
    WriteSoundDesignMarker(GetModeMarkerFolder(), on);
}

void PresetManager::AddStatisticsEvent(const std::string& category, const std::string& eventName,
                                       const std::optional<std::string>& content, bool flag)
{
    // Making room before adding keeps the list within its limit: at 256 events the oldest goes,
    // leaving 255, and the new one makes 256 again.
    if (mUsageEvents.size() >= kMaxUsageEvents)
        mUsageEvents.pop_front();
    mUsageEvents.push_back({ category, eventName, content, flag });
}

bool PresetManager::DeliverStorePacks(const std::vector<JuceCorvellLib::PurchasablePackInfo>& packs)
{
    return mController != nullptr && mController->DeliverStorePacks(packs);
}

void PresetManager::SetPreferenceValue(const std::string& name, float value, bool saveNow, std::int32_t index)
{
    // A negative index is refused before the cast, which would turn -1 into 4294967295.
    if (mController != nullptr && index >= 0)
        mController->SetSlotPreferenceValue(name, value, saveNow, static_cast<uint32_t>(index));
}

void PresetManager::SeedPreferenceValue(const std::string& name, float value, std::int32_t index)
{
    if (mController != nullptr && index >= 0)
        mController->SeedSlotPreferenceValue(name, value, static_cast<uint32_t>(index));
}

std::string PresetManager::GetParamNameFromDisplayName(const std::string& displayName)
{
    // Reserved parameters are shown under no name: an empty one names nothing.
    if (mController == nullptr || displayName.empty())
        return {};
    // Names are searched in the descriptors of the instrument now in slot 0, so the same display
    // name can give another result after an instrument change.
    const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(mController->GetSlotInstrumentKey(0));
    if (descriptors == nullptr)
        return {};
    // The VST parameters come first, so when both lists show the same display name theirs wins;
    // within a list the first match does. The comparison is exact, including case.
    for (const auto* list : { &descriptors->mVstParamDescriptors, &descriptors->mInternalParamDescriptors })
        for (const ParameterDescriptor& descriptor : *list)
            if (descriptor.mDisplayName == displayName)
                return descriptor.mName;
    return {};
}

} // namespace Corvell::WrapperLib
