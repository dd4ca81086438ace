// The controller's own reserved parameters turned into commands: MIDI learn and channels, the
// MIDI controller choice, preset and filter browsing, part buttons, the device's screen buttons,
// save, undo and redo, and the MPE, multicore and latency switches. A hardware keyboard drives
// most of them through MIDI controllers the host maps onto parameters.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/ScreenReaderAnnouncer.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/Midi/ControllerDefinition.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/AccessibilityStateFile.h"
#include "wrapperlib/src/VST3/CommandBrowser.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/VST3/DiscreteIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Corvell::WrapperLib
{
namespace
{
// An encoder at rest sends 64 of 127.
constexpr float kEncoderRest = 64.0f / 127.0f;
// The runs of ids some steps take from one reserved id on.
constexpr uint32_t kPartTabCount = 3;
// Bounds both the id test in MayBeCommandId and the one in RunDeviceCommand, so the button index
// handed to SetLedStateEvent stays within 0 to 7.
constexpr uint32_t kScreenButtonCount = 8;

/** Whether any command step past the keyboard notes may take `id`: one of slot 0's entries,
    or inside the part tabs' or the screen buttons' run. */
bool MayBeCommandId(const ReservedParamTable& table, uint32_t id) noexcept
{
    // Compares the offset with the count instead of id with *first + count, a sum that could wrap
    // for a run near the top of the uint32_t range. A reserved id the table lacks makes the run
    // empty.
    const auto inRun = [id](std::optional<uint32_t> first, uint32_t count) {
        return first && id >= *first && id - *first < count;
    };
    // While mCommandIdFilter is on, an id refused here never reaches a Run* step. A new command
    // run that starts at a reserved id therefore has to be added here too, unless slot 0 holds
    // each of its ids.
    return table.HoldsId(id, 0) || inRun(table.GetReservedId(kReservedControllerTabSelect1, 0), kPartTabCount)
           || inRun(table.GetVstId(kReservedVstHardwareDisplayControl1, 0), kScreenButtonCount);
}

/** The flags of the device definition the MIDI output manager has selected; none without one. */
uint32_t DeviceFlags(const OutputMidiManager* output)
{
    // The selected device is asked for on each call and not cached, so the flags follow a change
    // of controller at once.
    return output != nullptr ? output->FindController(output->GetCurrentControllerName()).mFlags : 0u;
}

// The fallback of AnnounceToScreenReader. It is built on the first call and then shared by the
// controllers that have no announcer of their own set.
JuceCorvellLib::IScreenReaderAnnouncer& SystemAnnouncer()
{
    static JuceCorvellLib::JuceScreenReaderAnnouncer announcer;
    return announcer;
}
} // namespace

//==============================================================================
// Entry

void BaseController::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    // Tested ahead of the thread check, so a mere change of parameter info is not posted to the
    // message thread either.
    if (changeSource == ChangeSource::kInfoChange)
        return;
    // Off the message thread the id, source and value are posted together and nothing runs here.
    // Without a listener the change is dropped, since running it on the calling thread would break
    // the rule below.
    if (!IsMessageThread())
    {
        // The browser, the manager and the undo system live on the message thread.
        if (mMessageListener != nullptr)
            mMessageListener->Post(BaseControllerMessageListener::kControllerCommand, static_cast<int32_t>(id),
                                   static_cast<int32_t>(changeSource), value);
        return;
    }
    try
    {
        DispatchControllerCommand(id, value, changeSource);
    }
    catch (const std::exception& error)
    {
        // Whoever changed the parameter (the host, an action, the editor) is told nothing: the
        // command is dropped.
        CLog::LogError("controllers", "Command of parameter ", id, " dropped: ", error.what());
    }
}

// The mask 0x821 has bits 0, 5 and 11 set, one for each source that may act. Source 5 shifts it to
// 0x41, whose lowest bit is 1, so the event is kept; source 3 gives 0x104, lowest bit 0, and the
// event is ignored. The test against 11 has to come first, because shifting a 32-bit value by 32
// or more is undefined.
bool BaseController::ShouldIgnoreControllerEvent(uint32_t changeSource)
{
    CommandBrowser(GetPresetManager());
    // Host edits (0), host-set values (5) and the editor's first controller (11).
    return changeSource > 11 || ((0x821u >> changeSource) & 1u) == 0;
}

// Runs one change through a fixed chain in which the first step that knows the id ends the
// command. A step claims its id even when the source or value makes it do nothing, so later steps
// do not see it. Order matters: the learn gate precedes every other command, and the shift swap
// precedes RunBrowsingCommand, which has to receive the swapped id.
void BaseController::DispatchControllerCommand(uint32_t id, const ParamValue& value, uint32_t source)
{
    if (source == ChangeSource::kInfoChange)
        return;
    // One set for the whole command and the Run* steps each take theirs once: every lookup
    // would otherwise ask again which set this thread reads. No step changes the sets
    // before its last lookup.
    const ReservedParamTable& table = GetLookupReservedTable();
    // A value that is no float, or is NaN or infinite, counts as 0, which most commands read as a
    // release. The value is finite from here on but not limited to 0 to 1, hence the clamps
    // further down.
    const float v = value.IsFloat() && std::isfinite(value.GetFloat()) ? value.GetFloat() : 0.0f;
    const bool pressed = v >= 0.5f;
    auto is = [id](std::optional<uint32_t> reserved) { return reserved && *reserved == id; };
    auto vst = [&table](uint32_t index) { return table.GetVstId(index, 0); };
    auto internal = [&table](uint32_t index) { return table.GetInternalId(index, 0); };
    auto shared = [&table](uint32_t index) { return table.GetReservedId(index, 0); };
    // The offset of id in a run of `count` ids starting at a reserved one.
    auto inRun = [id](std::optional<uint32_t> first, uint32_t count) -> std::optional<uint32_t> {
        // The result is an offset from the start of the run, so callers test the optional and not
        // the number: the first id of a run gives 0 and still belongs to it.
        if (first && id >= *first && id - *first < count)
            return id - *first;
        return std::nullopt;
    };

    // MIDI learn: while it is on only the controller choice still acts.
    if (is(internal(kReservedInternalMidiAssign)))
        mLearnActive.exchange(pressed);
    else if (IsMidiLearnActive() && !is(internal(kReservedInternalMidiController)))
        return;

    // Played notes leave here, before the command look-ups and the shift swap.
    if (inRun(shared(kReservedKeyboardNote1), 128))
    {
        ShowOnHostKeyboard(id, value);
        return;
    }
    // Nearly every value a restore moves is no command: one test spares it every step's look-ups.
    if (mCommandIdFilter && !MayBeCommandId(table, id))
    {
        // An id that no step claims ends in the same call at the bottom of this function, so the
        // filter saves look-ups without changing the outcome.
        ShowOnHostKeyboard(id, value);
        return;
    }

    // Devices with one encoder for both: shift picks filters, else presets.
    if (mOutputMidiManager != nullptr && (DeviceFlags(mOutputMidiManager.get()) & kFlagFixBrowsingParams) != 0)
    {
        // All four ids are fetched before any comparison because a swap needs the id of its
        // partner. If the table has no partner, the id stays as it is.
        const std::optional<uint32_t> browsePreset = vst(kReservedVstBrowsePreset);
        const std::optional<uint32_t> validatePreset = vst(kReservedVstValidatePreset);
        const std::optional<uint32_t> browseFilter = vst(kReservedVstBrowseFilter);
        const std::optional<uint32_t> validateFilter = vst(kReservedVstValidateFilter);
        // The browser is looked up only once the id is known to be one of the four.
        if (is(browsePreset) || is(validatePreset) || is(browseFilter) || is(validateFilter))
            if (JuceCorvellLib::PresetBrowserController* browser = CommandBrowser(GetPresetManager()))
            {
                const bool shift = browser->GetHardwareBrowseFlag();
                // Swaps in both directions: with shift held a preset id becomes its filter id,
                // without shift a filter id becomes its preset id, and an id that already fits is
                // left alone. The lambdas above captured id by value and keep comparing the old
                // one. That does no harm, because RunBrowsingCommand takes each of the four ids
                // and the command ends there.
                if (shift && is(browsePreset) && browseFilter)
                    id = *browseFilter;
                else if (shift && is(validatePreset) && validateFilter)
                    id = *validateFilter;
                else if (!shift && is(browseFilter) && browsePreset)
                    id = *browsePreset;
                else if (!shift && is(validateFilter) && validatePreset)
                    id = *validatePreset;
            }
    }

    // The chain short-circuits, so the steps are tried in this order and at most one of them
    // claims the id.
    if (RunChannelAndEditorCommand(id, v, source) || RunBrowsingCommand(id, v, source)
        || RunPartCommand(id, v, source) || RunDeviceCommand(id, v, source))
        return;

    // Switches that no device drives.
    if (UpdateMpeSettings(id, v))
    {
        // Asks the host to query the MIDI controller assignments again. UpdateMpeSettings returns
        // true only when MPE was really switched on or off, so repeating the same value causes no
        // restart.
        RestartHostComponent(Steinberg::Vst::kMidiCCAssignmentChanged);
        return;
    }
    if (is(shared(kReservedUrlAudioStreamerPlay)))
    {
        PlayAudioPreview(v > 0.5f);
        return;
    }
    if (is(shared(kReservedMultiCore)))
    {
        // Stored with release order, so a thread that loads the flag with acquire order also sees
        // what was written before it.
        mMultiCore.store(v > 0.5f, std::memory_order_release);
        return;
    }
    if (is(shared(kReservedLatencyUpdated)))
    {
        // Tells the host once per rise. The first value above 0.5 restarts it and sets
        // mLatencyReported, a second 1.0 does nothing, and a value back at 0 arms it again. The
        // parameter's present value is read as well because v may be older when it came through a
        // posted message.
        if (!mLatencyReported && GetParamNormalizedValue(id) > 0.5f)
            RestartHostComponent(Steinberg::Vst::kLatencyChanged);
        mLatencyReported = v > 0.5f;
        return;
    }
    if (is(shared(kReservedStartPage)))
    {
        if (CommandBrowser(GetPresetManager()) != nullptr)
            CLog::LogDebug("controllers", "StartPage: the browser has no start pages here");
        return;
    }
    if (is(internal(kReservedInternalReceiveSoftConnect)))
    {
        // Only a value set by the host is routed. Other sources still end here, so they do not
        // fall through to the keyboard display.
        if (source == ChangeSource::kHostSetNormalized)
            RouteHardwareControl(id, v);
        return;
    }
    // Reached by ids that no step claimed, and also by MPE parameters for which UpdateMpeSettings
    // returned false. The value is passed on as it arrived, not as the cleaned v.
    ShowOnHostKeyboard(id, value);
}

//==============================================================================
// Rows 1 to 8: channels, the controller choice and the editor's own switches

bool BaseController::RunChannelAndEditorCommand(uint32_t id, float v, uint32_t source)
{
    // Fetched again although the caller holds the same table, because the helper lambdas of each
    // step are built on it. Each id recognised below returns true even if its source is refused,
    // which keeps it from the later steps.
    const ReservedParamTable& table = GetLookupReservedTable();
    auto is = [id](std::optional<uint32_t> reserved) { return reserved && *reserved == id; };
    if (is(table.GetInternalId(kReservedInternalMidiChannel, 0)))
    {
        // The channel the parameter shows: the same index rule as its value names.
        const BaseParameter* parameter = FindParamInSlot(id, GetSlotLookup(0));
        // A missing parameter or a negative count becomes 0 before the cast to size_t, which would
        // otherwise turn -1 into a huge number of channels.
        const int64_t count = parameter != nullptr ? std::max<int64_t>(parameter->GetNbValues(), 0) : 0;
        mMidiChannelFilter = static_cast<int32_t>(DiscreteIndex(static_cast<size_t>(count), v));
        return true;
    }
    // Parts count from 1 here while mPartMidiChannels counts from 0, so the channel of part 2
    // lands at index 1.
    for (uint32_t part = 1; part <= 2; ++part)
        if (is(table.GetReservedId(part == 1 ? kReservedSlot1MidiChannel : kReservedSlot2MidiChannel, 0)))
        {
            const BaseParameter* parameter = FindParamInSlot(id, GetSlotLookup(0));
            const int64_t count = parameter != nullptr ? std::max<int64_t>(parameter->GetNbValues(), 0) : 0;
            mPartMidiChannels[part - 1] = static_cast<int32_t>(DiscreteIndex(static_cast<size_t>(count), v));
            return true;
        }
    if (is(table.GetInternalId(kReservedInternalMidiController, 0)))
    {
        SelectMidiControllerFromParam(id, v, source);
        return true;
    }
    if (is(table.GetInternalId(kReservedInternalEnableAccessibility, 0)))
    {
        // A change from the shell only moves the parameter. From any other source the state is
        // also written to the file and applied, both by WriteAccessibilityState.
        if (source != ChangeSource::kShell)
            WriteAccessibilityState(v > 0.5f);
        return true;
    }
    // The editor's own switches: only its menus (the shell's source) change them, never the host.
    if (is(table.GetReservedId(kReservedGuiSize, 0)))
    {
        if (source == ChangeSource::kShell)
            SelectGuiSizeFromParam(id, v);
        return true;
    }
    if (is(table.GetReservedId(kReservedAntiAliasing, 0)))
    {
        if (source == ChangeSource::kShell)
        {
            // Gives the optional a value for the first time or replaces it; until then
            // ApplyViewRenderingSwitches leaves the view's own multisampling alone. The argument
            // true also renews the pixel format, which a new frame limit does not need.
            mViewMultisampling = v >= 0.5f;
            ApplyViewRenderingSwitches(true);
        }
        return true;
    }
    if (is(table.GetReservedId(kReservedFrameLimiter, 0)))
    {
        if (source == ChangeSource::kShell)
        {
            const std::vector<std::string>& names = GetParamDescriptor(id).GetItemList().mItems;
            // The index of the chosen item is itself the limit handed to SetFrameRate, so the
            // order of the item list carries meaning. Index 0 is raised to 1, which keeps a rate
            // of zero from the view.
            mViewFrameLimit = std::max(static_cast<int>(DiscreteIndex(names.size(), v)), 1);
            ApplyViewRenderingSwitches(false);
        }
        return true;
    }
    return false;
}

// Resolutions are chosen by name, so the item names of this parameter have to match the names the
// view's resolutions know. Renaming an item on one side alone breaks the choice.
void BaseController::SelectGuiSizeFromParam(uint32_t id, float v)
{
    const std::vector<std::string>& names = GetParamDescriptor(id).GetItemList().mItems;
    // Without items there is no valid index, and names[...] below would read past the end of the
    // list.
    if (names.empty())
        return;
    const std::string& name = names[DiscreteIndex(names.size(), v)];
    JucedUIBuilder* builder = GetJucedUIBuilder();
    if (builder == nullptr)
    {
        // The parameter keeps the choice; the next view's resolution choice reads it.
        CLog::LogDebug("controllers", "GUI Size ", name, ": no editor view");
        return;
    }
    // The root takes the resolution's size; an open editor's window follows it.
    builder->GetViewResolutions().GetResolutions().SetResolution(name);
}

// Applies both stored switches whichever of them changed, and skips one that has not been chosen
// yet. The order is fixed: the root needs the new multisampling value before ApplyPixelFormat
// attaches the context again. Without a root view the members simply keep their values.
void BaseController::ApplyViewRenderingSwitches(bool reformat)
{
    JucedViewComp* root = GetRootViewComponent();
    if (root == nullptr)
    {
        CLog::LogDebug("controllers", "Rendering switches kept for the next editor view");
        return;
    }
    if (mViewMultisampling)
        root->SetMultisampling(*mViewMultisampling);
    if (mViewFrameLimit)
        root->SetFrameRate(*mViewFrameLimit);
    // Detaches an attached context and attaches it again with the new multisampling.
    if (reformat)
        root->ApplyPixelFormat();
}

// Carries a new controller choice to everything that depends on it: first the configuration and
// its saved state, then the browser's device name, the parameter holding the name as text, the
// assignment set and the port names. The device's capabilities come last because only the browser
// and its preset manager use them.
void BaseController::SelectMidiControllerFromParam(uint32_t id, float v, uint32_t source)
{
    const std::vector<std::string>& names = GetParamDescriptor(id).GetItemList().mItems;
    // A copy and not a reference, so the name stays valid whatever the calls below do to the
    // parameters. An empty item list yields an empty name, which is passed on like any other.
    const std::string name = names.empty() ? std::string() : names[DiscreteIndex(names.size(), v)];
    SelectControllerConfig(name);
    // Once initialised, each choice is saved, even a repeated one. Before that, only a name that
    // differs from the manager's current one is saved.
    if (mOutputMidiManager != nullptr && (IsInitialized() || name != mOutputMidiManager->GetCurrentControllerName()))
        mOutputMidiManager->SaveControllerState(name);
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    JuceCorvellLib::PresetBrowserController* browser = CommandBrowser(presets);
    if (browser != nullptr)
        browser->SetHardwareControllerName(name);
    if (const auto nameId = GetReservedInternalParamId(kReservedInternalMidiControllerName, 0))
    {
        // The default value serves as a template: it tells whether the parameter holds data and
        // how many bytes. A parameter of another type is left untouched.
        const ParamValue& shape = GetParamDescriptor(*nameId).mDefaultValue;
        if (shape.IsData())
        {
            // A fixed-size text: padded with zeros or cut to the parameter's size.
            std::vector<char> bytes(static_cast<size_t>(shape.GetSize()), '\0');
            // Copies the shorter of both lengths. In a 32-byte parameter a 10-character name
            // leaves 22 zeros, while a 40-character name is cut to 32 bytes and then has no
            // closing zero, so readers have to go by the size.
            std::memcpy(bytes.data(), name.data(), std::min(bytes.size(), name.size()));
            SetParamValue(source, *nameId, ParamValue(bytes.data(), bytes.size()));
        }
    }
    // A host edit of the choice on an editable factory assignment set takes the new device's set.
    const JuceCorvellLib::MidiAssignmentConfig& assignments = GetConfig(false);
    if (source == ChangeSource::kHost && assignments.factory && !assignments.readOnly)
        SelectConfigForController(name);
    if (source != ChangeSource::kHost && mOutputMidiManager != nullptr)
        SendControllerPortNames(*mOutputMidiManager);
    // All that follows configures the browser. The browser was obtained from presets, which is why
    // presets is used further down without a test of its own.
    if (browser == nullptr)
        return;
    // Looked up by the chosen name and not through DeviceFlags, which goes by the manager's
    // current controller. The flags thus belong to this choice even if the manager still names
    // another device.
    const uint32_t flags = mOutputMidiManager != nullptr ? mOutputMidiManager->FindController(name).mFlags : 0u;
    const auto has = [flags](uint32_t flag) { return (flags & flag) != 0; };
    // These values are matched by position and are all bools, so a swapped pair would still
    // compile. Note that SetBrowseOptions below takes the category lock first and the filtering
    // mode second, the reverse of the order here.
    browser->SetHardwareCapabilities({ has(kFlagCanSelectFilteringMode), has(kFlagLockInCategory),
                                       has(kFlagAddBackButtonInCategory), has(kFlagSelectFirstPresetOnCategoryChange),
                                       has(kFlagSendThirdLine), has(kFlagDontDisplayLikeAnimation) });
    // A device locked in its category steps through the presets at a leaf; one that filters by
    // the browser's lists takes a subtype at a leaf as its types filter.
    browser->SetBrowseOptions(has(kFlagLockInCategory), has(kFlagCanSelectFilteringMode),
                              has(kFlagAddBackButtonInCategory), has(kFlagSelectFirstPresetOnCategoryChange));
    browser->GetFilterLists().types.SetIncludeAllTypeSubtype(has(kFlagIncludeAllTypeSubtype));
    // The value is inverted: filtering mode on is passed as 0.0, off as 1.0.
    if (has(kFlagCanSelectFilteringMode))
        presets->SetHardwareFilterMode(browser->GetHardwareFilteringMode() ? 0.0f : 1.0f);
}

//==============================================================================
// Rows 9 to 18, 25 to 28: browsing

bool BaseController::RunBrowsingCommand(uint32_t id, float v, uint32_t source)
{
    const ReservedParamTable& table = GetLookupReservedTable();
    auto is = [id](std::optional<uint32_t> reserved) { return reserved && *reserved == id; };
    auto vst = [&table](uint32_t index) { return table.GetVstId(index, 0); };
    const bool pressed = v >= 0.5f;

    // The commands that obey ShouldIgnoreControllerEvent. A new browsing command has to be listed
    // here as well as given a branch below, otherwise the function returns false before reaching
    // that branch.
    static constexpr uint32_t kIgnorable[] = { kReservedVstSelectPresetTimeout, kReservedVstBrowsePreset, kReservedVstValidatePreset,
                                               kReservedVstBrowseFilter, kReservedVstValidateFilter, kReservedVstSelectMultiFilter,
                                               kReservedVstSelectMarvoxMk2Filter, kReservedVstPreviousPreset, kReservedVstNextPreset,
                                               kReservedVstHWControllerShift, kReservedVstActiveFilterPreset,
                                               kReservedVstActiveFilterCategory, kReservedVstBrowseBack };
    bool ignorable = false;
    for (const uint32_t index : kIgnorable)
        ignorable = ignorable || is(vst(index));
    // Kept out of the list because its source rule is stricter: it acts only on a press set by the
    // host, not on host edits or the editor's controller.
    const bool clearFilters = is(vst(kReservedVstClearFilters));
    if (!ignorable && !clearFilters)
        return false;
    if (clearFilters)
    {
        if (source != ChangeSource::kHostSetNormalized || !pressed)
            return true;
        if (JuceCorvellLib::PresetBrowserController* browser = CommandBrowser(GetPresetManager()))
            browser->ClearAllFilters(false);
        return true;
    }
    // An ignored event still returns true, so no later step tries the same id.
    if (ShouldIgnoreControllerEvent(source))
        return true;

    if (is(vst(kReservedVstSelectPresetTimeout)))
    {
        JuceCorvellLib::PresetBrowserController* browser = CommandBrowser(GetPresetManager());
        // The exact float comparison is sound because the reset below writes this very constant.
        // It also stops the notification that reset causes from browsing again.
        if (browser == nullptr || v == kEncoderRest || v == 0.0f)
            return true;
        // Turns the distance from rest into a single step. A value of 66/127 gives 66 - 64 = 2,
        // clamped to 1; 62/127 gives -2, clamped to -1. However fast the encoder turns, one event
        // moves one preset.
        const int32_t offset = std::clamp(static_cast<int32_t>(std::lround(v * 127.0f)) - 64, -1, 1);
        browser->BrowseAndLoadPreset(offset);
        HardwareEditScope hardware(*this);
        // Puts the parameter back to rest, so that another turn with the same value is a change
        // again and gets reported.
        SetParamValue(ChangeSource::kShell, id, ParamValue(kEncoderRest));
        return true;
    }
    if (is(vst(kReservedVstBrowsePreset)) || is(vst(kReservedVstValidatePreset)))
    {
        RoutePresetBrowsing(id, v, is(vst(kReservedVstBrowsePreset)));
        return true;
    }
    if (is(vst(kReservedVstBrowseFilter)))
    {
        // The inner block ends the hardware edit scope as soon as the steps are known, so whatever
        // BrowseFilterFromMidi changes happens outside it.
        EncoderSteps step;
        {
            HardwareEditScope hardware(*this);
            step = ControllerValueToSteps(id, v);
        }
        BrowseFilterFromMidi(step);
        return true;
    }
    if (is(vst(kReservedVstValidateFilter)))
    {
        ValidateFilterFromMidi(ToggleValueForController(id, v) >= 0.5f);
        return true;
    }

    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    JuceCorvellLib::PresetBrowserController* browser = CommandBrowser(presets);
    // Without a browser the remaining commands are taken but do nothing, even those that would
    // only set mActiveFilterPreset or mActiveFilterCategory.
    if (browser == nullptr)
        return true;
    const uint32_t flags = DeviceFlags(mOutputMidiManager.get());
    if (is(vst(kReservedVstSelectMultiFilter)))
    {
        // A press the browser does not take puts the button back up.
        if (!browser->SelectMultiFilter(pressed) && pressed)
        {
            HardwareEditScope hardware(*this);
            SetParamValue(ChangeSource::kShell, id, ParamValue(0.0f));
        }
    }
    else if (is(vst(kReservedVstSelectMarvoxMk2Filter)))
    {
        // Recovers the 7-bit controller value. A value n sent as n/127 becomes slightly more than
        // n when multiplied by 128, so truncating gives n even after float rounding: 3/127 gives
        // 3.02 and then 3, which is odd and names snapshot 3 / 2 + 1 = 2. Full scale gives 128 and
        // is clamped to 127.
        const auto n = std::clamp(static_cast<int32_t>(std::trunc(v * 128.0f)), 0, 127);
        // Even values are the button's release.
        if (n % 2 == 1)
            CLog::LogDebug("controllers", "Filter snapshot ", n / 2 + 1, ": no snapshots in this browser");
    }
    else if (is(vst(kReservedVstPreviousPreset)) || is(vst(kReservedVstNextPreset)))
    {
        // The release of the button; any other value counts as a press and moves one preset.
        if (v == 0.0f)
            return true;
        const int32_t step = is(vst(kReservedVstPreviousPreset)) ? -1 : 1;
        // In its filtering mode the device's button goes back up without a host edit, so its
        // next press is a change again.
        if ((flags & kFlagCanSelectFilteringMode) != 0 && browser->GetHardwareFilteringMode())
            if (BaseParameter* parameter = FindParamInSlot(id, GetSlotLookup(0)))
                parameter->SetValueAndNotify(ParamValue(0.0f), ChangeSource::kShell, true);
        if ((flags & kFlagCanSelectFilteringMode) != 0)
            browser->BrowsePresets({ step, 0.0f });
        else if (step < 0)
            browser->SelectPrevious(false);
        else
            browser->SelectNext(false);
        // Comes after the browser has moved, so the device is sent the text of the new selection.
        ShowBrowsingTextOnDevice();
    }
    else if (is(vst(kReservedVstHWControllerShift)))
    {
        CLog::Log("midi", kLogWarning, "[MidiController] SHIFT ", v);
        // This is the flag DispatchControllerCommand reads to swap preset and filter ids. It is
        // set before the early return, so the next encoder event already follows it.
        browser->SetHardwareBrowseFlag(v != 0.0f);
        if (v != 0.0f)
            return true;
        // Releasing shift leaves the filters the device browsed: the editor goes back to explore.
        if (JuceCorvellLib::IPresetBrowserView* view = browser->GetBrowserView())
        {
            // Pages change only if the browse panel is open, so releasing shift does not open a
            // closed one. The preset display is refreshed either way.
            if (view->IsBrowsePanelShowing())
            {
                view->OpenLibraryPage();
                view->OpenExplorePage();
            }
            view->RefreshPresetDisplay();
        }
        // Outside the test for a view, so the device's display is updated even when no editor is
        // open.
        if (mOutputHWManager != nullptr)
            mOutputHWManager->OnPresetBrowserChanged();
    }
    else if (is(vst(kReservedVstActiveFilterPreset)))
    {
        mActiveFilterPreset = pressed;
        // The flag follows both press and release, but the device is refreshed on the press alone,
        // and only when no playlist is active and the current preset has an instrument key other
        // than 0.
        if (pressed && mOutputHWManager != nullptr && !browser->IsPlaylistActive()
            && browser->GetCurrentPreset().mInstrumentKey != 0)
            mOutputHWManager->OnPresetBrowserChanged();
    }
    else if (is(vst(kReservedVstActiveFilterCategory)))
    {
        mActiveFilterCategory = pressed;
    }
    else if (is(vst(kReservedVstBrowseBack)))
    {
        if (pressed)
            browser->BrowseBack(false);
    }
    return true;
}

// Offers the encoder turn or button press to the device's own handling before the plug-in's
// browser. A sysex browser is asked first; without one, the state machine is asked if
// IsMXE3Connected holds. If neither takes the event, a turn goes to BrowsePresetFromMidi and a
// press to ValidatePreset.
void BaseController::RoutePresetBrowsing(uint32_t id, float v, bool browse)
{
    EncoderSteps step;
    bool pressed = false;
    if (browse)
    {
        HardwareEditScope hardware(*this);
        step = ControllerValueToSteps(id, v);
        // Only a turn with neither whole steps nor a fraction counts as no movement. A fraction
        // alone goes on, so slow turns are not lost here.
        if (step.mSteps == 0 && step.mFraction == 0.0f)
            return;
    }
    else
    {
        pressed = ToggleValueForController(id, v) >= 0.5f;
    }
    // Without an output manager nothing is browsed at all, not even through BrowsePresetFromMidi.
    if (mOutputHWManager == nullptr)
        return;
    OutputHWManager& hardware = *mOutputHWManager;
    bool taken = false;
    // The two handlers exclude each other: an event the sysex browser refuses goes straight to the
    // fallback below and is not offered to the state machine.
    if (hardware.HasSysexBrowser())
    {
        HWControllerEvent event = HWControllerEvent::OfKind(browse ? HWControllerEvent::kBrowsePreset
                                                                   : HWControllerEvent::kValidatePreset);
        event.mIndex = step.mSteps;
        event.mValue = step.mFraction;
        event.mFlag = pressed ? 1 : 0;
        taken = hardware.DispatchToSysexBrowser(event);
    }
    else if (!hardware.IsMXE3Connected())
    {
        taken = false;
    }
    else
    {
        taken = browse ? hardware.OfferBrowseToStateMachine(step.mSteps, step.mFraction)
                       : hardware.OfferValidateToStateMachine(pressed);
    }
    if (taken)
        return;
    if (browse)
        BrowsePresetFromMidi(step);
    else
        hardware.ValidatePreset(pressed);
}

//==============================================================================
// Rows 19 to 24: octave, transpose and the part buttons

bool BaseController::RunPartCommand(uint32_t id, float v, uint32_t source)
{
    const ReservedParamTable& table = GetLookupReservedTable();
    auto is = [id](std::optional<uint32_t> reserved) { return reserved && *reserved == id; };
    struct Shift
    {
        std::optional<uint32_t> mId;
        int32_t mDelta;
        bool mTranspose;
    };
    // Each entry pairs an id with a direction and tells octave from transpose. An id the table
    // lacks stays empty and matches nothing.
    const Shift shifts[] = { { table.GetVstId(kReservedVstOctMinus, 0), -1, false },
                             { table.GetVstId(kReservedVstOctPlus, 0), 1, false },
                             { table.GetReservedId(kReservedTransposePlus, 0), 1, true },
                             { table.GetReservedId(kReservedTransposeMinus, 0), -1, true } };
    for (const Shift& shift : shifts)
        if (is(shift.mId))
        {
            // Acts on the press only. The release, with value 0, is claimed but must not shift a
            // second time.
            if (source != ChangeSource::kHostSetNormalized || !(v > 0.0f))
                return true;
            ShiftHeldParts(shift.mDelta, shift.mTranspose);
            return true;
        }

    const std::optional<uint32_t> firstTab = table.GetReservedId(kReservedControllerTabSelect1, 0);
    if (firstTab && id >= *firstTab && id - *firstTab < kPartTabCount)
    {
        if (source != ChangeSource::kHostSetNormalized)
            return true;
        // Indexed by the offset from the first tab id, so the order has to follow the ids: offset
        // 0 is "Live", offset 2 is "Part 2". If kPartTabCount grows without a new text, the extra
        // entry is a null pointer.
        static constexpr const char* kTabs[kPartTabCount] = { "Live", "Part 1", "Part 2" };
        if (v > 0.0f)
            AnnounceToScreenReader(std::string("Select ") + kTabs[id - *firstTab]);
        return true;
    }
    if (is(table.GetReservedId(kReservedMapControllerTab, 0)))
    {
        if (source == ChangeSource::kHostSetNormalized)
            OnPartButton(v > 0.5f);
        return true;
    }
    return false;
}

// Each part is tested on its own: holding both buttons shifts both parts, holding none shifts
// nothing.
void BaseController::ShiftHeldParts(int32_t delta, bool transpose)
{
    const OutputHWManager* hardware = mOutputHWManager.get();
    // The keyboard's shortcut mode stands for a held part button.
    auto shortcut = [hardware](int32_t part) {
        return hardware != nullptr && hardware->IsMX3Connected() && hardware->mPartShortcutsActive
               && hardware->mShortcutPart == part;
    };
    // Tab buttons and SetPartTranspose number the parts from 1, the shortcut mode from 0, so
    // shortcut(0) goes with part 1.
    if ((mParamMappingMgr != nullptr && mParamMappingMgr->IsTabButtonHeld(1)) || shortcut(0))
        SetPartTranspose(1, delta, transpose);
    if ((mParamMappingMgr != nullptr && mParamMappingMgr->IsTabButtonHeld(2)) || shortcut(1))
        SetPartTranspose(2, delta, transpose);
}

// Tells a short press from a long one. The press clears mPartLongPressFired and starts the timer.
// If the timer runs out first, OnPartButtonLongPress acts and sets the flag, and the release then
// finds it set. Otherwise the release does the work of a short press.
void BaseController::OnPartButton(bool pressed)
{
    if (pressed)
    {
        mPartLongPressFired = false;
        if (mMessageListener != nullptr)
            mMessageListener->startTimer(BaseControllerMessageListener::kPartButtonLongPressTimer, BaseControllerMessageListener::kLongPressMs);
        return;
    }
    // Stopped before anything else on release, so a short press cannot turn into a long one
    // afterwards.
    if (mMessageListener != nullptr)
        mMessageListener->stopTimer(BaseControllerMessageListener::kPartButtonLongPressTimer);
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    const JuceCorvellLib::PresetDataId preset =
        presets != nullptr ? presets->GetCurrentPresetState().mPreset.mId : JuceCorvellLib::PresetDataId();
    const bool twoPart = preset.IsTwoPartPreset();
    if (mPartLongPressFired)
    {
        // The long press already acted; its release only shows the parts it set up.
        mPartLongPressFired = false;
        if (twoPart && mOutputHWManager != nullptr)
        {
            mOutputHWManager->RefreshBrowser();
            mOutputHWManager->RefreshPartsInfo();
        }
        return;
    }
    // With this device connected and a preset that is not two-part, a short press only shows a
    // hint and does not cycle. The second line reads "No Part" when both part keys are 0, and
    // "Single part" otherwise.
    if (mOutputHWManager != nullptr && mOutputHWManager->IsMXE3Connected() && !twoPart)
    {
        const bool noPart = preset.mInstrumentKeyPart1 == 0 && preset.mInstrumentKeyPart2 == 0;
        mOutputHWManager->ShowTwoLineMessage("Long press to edit", noPart ? "No Part" : "Single part");
        return;
    }
    CycleControlledPart();
}

// Reached while the button is still held. The timer is stopped first because it would otherwise
// keep firing at the same interval.
void BaseController::OnPartButtonLongPress()
{
    if (mMessageListener != nullptr)
        mMessageListener->stopTimer(BaseControllerMessageListener::kPartButtonLongPressTimer);
    // Allows one action per press; only the next press or the release clears the flag.
    if (mPartLongPressFired)
        return;
    mPartLongPressFired = true;
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    const bool twoPart = presets != nullptr && presets->GetCurrentPresetState().mPreset.mId.IsTwoPartPreset();
    // A two-part preset on this device starts setting the split point. In all other cases a long
    // press cycles the controlled part, as a short press can.
    if (mOutputHWManager != nullptr && mOutputHWManager->IsMXE3Connected() && twoPart)
        mOutputHWManager->StartSplitPointSetting();
    else
        CycleControlledPart();
}

void BaseController::OnValidateLongPress()
{
    ToggleBrowsedPresetFavourite(true);
}

//==============================================================================
// Rows 29 to 35: the device's own buttons

bool BaseController::RunDeviceCommand(uint32_t id, float v, uint32_t source)
{
    const ReservedParamTable& table = GetLookupReservedTable();
    auto is = [id](std::optional<uint32_t> reserved) { return reserved && *reserved == id; };
    const bool fromHost = source == ChangeSource::kHostSetNormalized;
    const std::optional<uint32_t> firstScreenButton = table.GetVstId(kReservedVstHardwareDisplayControl1, 0);
    if (firstScreenButton && id >= *firstScreenButton && id - *firstScreenButton < kScreenButtonCount)
    {
        // Press and release are both forwarded, with the offset in the run as the button's index.
        if (fromHost && mOutputHWManager != nullptr)
            mOutputHWManager->SetLedStateEvent(static_cast<int32_t>(id - *firstScreenButton), v > 0.5f);
        return true;
    }
    if (is(table.GetVstId(kReservedVstHardwareSaveControl, 0)))
    {
        JuceCorvellLib::IPresetManager* presets = GetPresetManager();
        JuceCorvellLib::PresetBrowserController* browser = CommandBrowser(presets);
        // False also when the preset cannot be saved, so the LED does not light for a press that
        // saves nothing. It implies a browser too, which is why the save below needs no null test.
        const bool pressed = browser != nullptr && browser->CanSaveCurrentPreset() && v > 0.5f;
        if (mOutputHWManager != nullptr)
            mOutputHWManager->UpdateSaveLEDState(pressed);
        if (fromHost && pressed)
            browser->SaveCurrentPreset(false);
        return true;
    }
    const bool undo = is(table.GetVstId(kReservedVstHardwareUndoControl, 0));
    if (undo || is(table.GetVstId(kReservedVstHardwareRedoControl, 0)))
    {
        // The first argument is 1 for undo and 0 for redo. The LED follows changes from any
        // source, while the undo system moves only for values set by the host.
        if (mOutputHWManager != nullptr)
            mOutputHWManager->UpdateUndoRedoLEDState(undo ? 1 : 0, v > 0.5f);
        // The step is taken on the button's release.
        if (fromHost && !(v > 0.5f))
        {
            if (undo && mUndoSystem.CanUndo())
                mUndoSystem.Undo();
            else if (!undo && mUndoSystem.CanRedo())
                mUndoSystem.Redo();
        }
        return true;
    }
    if (is(table.GetVstId(kReservedVstHardwareBackControl, 0)))
    {
        // Press and release are both sent, as 1 and 0.
        if (fromHost && mOutputHWManager != nullptr)
            mOutputHWManager->SendBrowserEvent(v > 0.5f ? 1 : 0);
        return true;
    }
    if (is(table.GetVstId(kReservedVstSendValuesToMIDIController, 0)))
    {
        if (fromHost && v >= 0.5f && mOutputMidiManager != nullptr)
            mOutputMidiManager->SendCurrentValues();
        return true;
    }
    if (is(table.GetInternalId(kReservedInternalMidiTakeOverMode, 0)))
    {
        // The item's index is the takeover mode itself. An index above 2 is claimed but leaves the
        // mode as it was.
        const size_t index = DiscreteIndex(GetParamDescriptor(id).GetItemList().mItems.size(), v);
        if (index <= 2)
            SetDefaultTakeoverMode(static_cast<int32_t>(index));
        return true;
    }
    return false;
}

//==============================================================================
// MPE, accessibility, screen reader

bool BaseController::UpdateMpeSettings(uint32_t id, float v)
{
    // Stores the MPE settings and returns true only when MPE is switched on or off, the one change
    // the caller reports to the host. False can mean either an id of no concern here or a setting
    // stored without a restart.
    const ReservedParamTable& table = GetLookupReservedTable();
    auto is = [&table, id](uint32_t index) {
        const auto reserved = table.GetReservedId(index, 0);
        return reserved && *reserved == id;
    };
    if (is(kReservedMpeEnabled))
    {
        const bool enabled = v >= 0.5f;
        // Repeating the present state is no change, so the host is not asked to restart for it.
        if (enabled == mMpe.mEnabled)
            return false;
        mMpe.mEnabled = enabled;
        return true;
    }
    // Channels count from 0, so 15 is MIDI channel 16 and 0 is channel 1, the two MPE master
    // channels. The slide controller is v * 120 truncated: 0.62 gives 74, and 1.0 is clamped to
    // 119, the last number before the channel mode messages. Note channels run from 1 to 15: 0.5
    // gives 7 + 1 = 8, and 1.0 gives 15, which leaves one of the 16 channels for the master.
    if (is(kReservedMpeGlobalChannel))
        mMpe.mGlobalChannel = v > 0.5f ? 15 : 0;
    else if (is(kReservedMpeSlideCC))
        mMpe.mSlideController = std::clamp(static_cast<int32_t>(std::trunc(v * 120.0f)), 0, 119);
    else if (is(kReservedMpeNoteChannelsNb))
        mMpe.mNoteChannels = std::clamp(static_cast<int32_t>(std::trunc(v * 15.0f)), 0, 14) + 1;
    return false;
}

// The first bool tells whether a state could be read, the second the state itself, so callers can
// tell "off" from "not known". A missing or empty file gives false for both. Only a first line of
// exactly "1" means on.
std::pair<bool, bool> BaseController::ReadAccessibilityState() const
{
    std::ifstream in(mAccessibilityStatePath);
    std::string line;
    if (!in.is_open() || !std::getline(in, line))
        return { false, false };
    return { true, line == "1" };
}

// A failed write is only logged. The state is applied regardless, so the user's choice holds for
// this session even if the file could not be written.
void BaseController::WriteAccessibilityState(bool enabled)
{
    if (!AccessibilityStateFile(mAccessibilityStatePath).Write(enabled))
        CLog::LogError("controllers", "Cannot write the accessibility state to ", mAccessibilityStatePath);
    SetAccessibilityEnabled(enabled);
}

void BaseController::AnnounceToScreenReader(const std::string& text)
{
    // Silent while accessibility is off, so callers need not check it themselves.
    if (text.empty() || !IsAccessibilityEnabled())
        return;
    (mAnnouncer != nullptr ? *mAnnouncer : SystemAnnouncer()).Announce(text);
}

// Keeps the bare pointer without owning it: the announcer has to outlive its use here or be
// replaced first. Passing null goes back to the shared system announcer.
void BaseController::SetScreenReaderAnnouncer(JuceCorvellLib::IScreenReaderAnnouncer* announcer) noexcept
{
    mAnnouncer = announcer;
}

} // namespace Corvell::WrapperLib
