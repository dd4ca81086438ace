/*
 * Builds descriptors for parameters that a description file need not declare, inserts them into
 * the instrument's table through a parsing helper, and checks afterwards what the file did
 * declare. Each row starts from a common untransmitted descriptor whose flags are adjusted by a
 * set/clear pair; it then gets its default, items or processor target, and is moved into the table
 * last. The row order matters, because parameters are addressed by their position in the table.
 * Rows for the engine need the main processor descriptor, so the processors must be known before
 * either Add method runs. The final check works on the registered table and may still change flags
 * there.
 */
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ReservedParameters.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoadingUtils.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ItemList.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterTree.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

using namespace ContentLoading;

namespace
{

namespace Flags = ParamFlags;


constexpr std::string_view kDescriptionCategory = "description";

/** What a reserved row changes in a fresh descriptor's flags. */
struct FlagChange
{
    // Applied after `clear`, so a bit named in both masks ends up set.
    uint32_t set = 0;
    uint32_t clear = 0;
};

// The argument must lie in 0 to 31, since a wider shift is undefined. Bit(3) gives 8, and Bit(0) |
// Bit(1) gives 3.
constexpr uint32_t Bit(int bit) noexcept
{
    return 1u << bit;
}

// Flags named in neither mask keep the value a default-constructed descriptor gives them, so a row
// states only its differences. The target starts as not transmitted; a row meant for the engine
// must go through SendToMainProcessor afterwards.
ParameterDescriptor MakeReserved(std::string_view name, FlagChange flags)
{
    ParameterDescriptor descriptor;
    descriptor.mName = std::string(name);
    descriptor.mProcessorTarget = Flags::kTargetNotTransmitted;
    descriptor.mFlags = (descriptor.mFlags & ~flags.clear) | flags.set;
    return descriptor;
}

/** Sends the parameter to the main processor under its own name. */
void SendToMainProcessor(ParameterDescriptor& descriptor, const ProcessorDescriptor& main)
{
    // The engine-side name is copied from mName at this moment, so the descriptor must already
    // have its final name.
    descriptor.mProcessorTarget = Flags::kTargetProcessor;
    descriptor.mProcessorInstance = main.mProcessorId;
    descriptor.mProcessorParamName = descriptor.mName;
}

// Gives every item its own index as engine value, so "Off", "On" become 0 and 1. The order of the
// texts therefore decides the values, and inserting a text in the middle shifts all later ones.
void SetItems(ParameterDescriptor& descriptor, InstrumentParamDesc& table, const std::vector<std::string>& items)
{
    ItemList& list = descriptor.AttachNewItemList(table);
    list.mItems = items;
    list.mProcessorValues.resize(items.size());
    for (size_t index = 0; index < items.size(); ++index)
        list.mProcessorValues[index] = static_cast<int32_t>(index);
    descriptor.mDiscrete = true;
}

std::vector<std::string> Items(std::initializer_list<std::string_view> names)
{
    // The braces select the iterator-range constructor, which converts each view to a string
    // explicitly. A view does not convert to std::string implicitly.
    return { names.begin(), names.end() };
}

/** first, then prefix + "1" .. prefix + count. */
std::vector<std::string> NumberedItems(std::string_view first, std::string_view prefix, int count)
{
    std::vector<std::string> items;
    // One more than `count`, for the leading text. That text takes index 0, so the item at index n
    // carries number n: NumberedItems("All", "", 16) yields 17 items, with "5" at index 5.
    items.reserve(static_cast<size_t>(count) + 1);
    items.emplace_back(first);
    for (int number = 1; number <= count; ++number)
        items.push_back(std::string(prefix) + std::to_string(number));
    return items;
}

void SetData(ParameterDescriptor& descriptor, size_t size)
{
    descriptor.mDefaultValue.SetData(nullptr, size);
}

// An entry with an empty instance name counts as no processor and raises an exception, so callers
// can use the returned reference without testing it.
const ProcessorDescriptor& FindMainProcessor(const std::string& instance)
{
    const ProcessorDescriptor& main = ProcessorDescriptors::GetInstance()->Find(instance);
    if (main.mProcessorInstanceName.empty())
        CORVELL_THROW("No main processor !");
    return main;
}

/** The description file's name without folders and extension. */
std::string DescriptionBaseName(const std::string& path)
{
    // Folders are cut off before the dot is searched, so a dot in a folder name cannot be taken
    // for the extension. "a.b/Brevik.xml" gives "Brevik", and "My.Synth.xml" keeps "My.Synth"
    // because only the last dot counts.
    const size_t separator = path.find_last_of("/\\");
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

/** The 128 parameters from the one named prefix + "1" on must be prefix + "1" .. prefix + "128". */
bool IsCompleteNoteSeries(const InstrumentParamDesc& table, const std::string& prefix, bool& declared)
{
    // A series whose first member is absent passes, with `declared` false, as the series is
    // optional. Only the first name is looked up; the others are expected directly behind it.
    const auto [index, found] = table.FindByName(prefix + "1");
    declared = found;
    if (!found)
        return true;
    // The index found carries a marker bit for internal parameters. It selects the list to walk
    // and has to be masked off before the rest can serve as a position in that list.
    const bool internal = (static_cast<uint32_t>(index) & kInternalParamIdBit) != 0;
    const auto& list = internal ? table.mInternalParamDescriptors : table.mVstParamDescriptors;
    const size_t first = static_cast<uint32_t>(index) & ~kInternalParamIdBit;
    for (int note = 0; note < kNbKeyboardNotes; ++note)
    {
        // With the first name at position 40, the 128th must stand at 167. A gap, a different
        // order or the end of the list fails the series; the bounds test comes first so that the
        // name is never read past the end.
        const size_t position = first + static_cast<size_t>(note);
        if (position >= list.size() || list[position].mName != prefix + std::to_string(note + 1))
            return false;
    }
    return true;
}

} // namespace

//==============================================================================
void ContentLoader::AddVstReservedParameters(ParametersParsingHelper& helper, bool withMidiCCHelpers)
{
    InstrumentParamDesc& table = HelperDescriptorSet(helper);

    for (int channel = 0; channel < static_cast<int>(kNbProgramChangeParams); ++channel)
    {
        // A new descriptor for each channel keeps settings of one program change from leaking into
        // the next.
        ParameterDescriptor descriptor;
        InsertParameter(helper, CreateProgramChangeDescriptor(descriptor, helper, channel));
    }

    // The two preset rows are renamed rather than left out, so the number of rows and the
    // positions of all later ones are the same for every instrument.
    const bool renamesPresetSteps = DescriptionBaseName(mFileName) == kRenamingInstrumentFile;
    for (size_t row = 0; row < kBrowserControls.size(); ++row)
    {
        const BrowserControlRow& control = kBrowserControls[row];
        std::string_view name = control.mName;
        std::string_view displayName = control.mDisplayName.empty() ? control.mName : control.mDisplayName;
        bool midiAssignable = control.mMidiAssignable;
        if (renamesPresetSteps && (row == kPreviousPresetRow || row == kNextPresetRow))
        {
            name = row == kPreviousPresetRow ? kPreviousPresetPlaceholder : kNextPresetPlaceholder;
            displayName = name;
            midiAssignable = false;
        }
        ParameterDescriptor descriptor =
            MakeReserved(name, { Flags::kIgnoreOnLoad, Flags::kSavedInState | Flags::kSavedInPreset });
        descriptor.mDisplayName = std::string(displayName);
        descriptor.mHostFlags = Flags::kHostReadOnly;
        descriptor.mDefaultValue = ParamValue(control.mInitialValue);
        // Assignability is only ever taken away here. An assignable row keeps whatever the fresh
        // descriptor has in that flag.
        if (!midiAssignable)
            descriptor.mFlags &= ~Flags::kMidiAssignable;
        InsertParameter(helper, std::move(descriptor));
    }

    // Looked up only now because the MPE rows are the first to reach the engine. If it throws, the
    // 16 program changes and 29 browser rows have already been inserted.
    const ProcessorDescriptor& main = FindMainProcessor(mMainProcessorInstance);

    // MPE controls reach the engine; their MIDI messages are bound per channel.
    const FlagChange mpeFlags { Flags::kIgnoreOnLoad, Flags::kSavedInState | Flags::kSavedInPreset | Flags::kMidiAssignable };
    // The MIDI binding refers to the row by name, so it follows the insertion. `minimum` is -1 for
    // pitch bend, which moves both ways from its centre, and 0 for the one-directional controls.
    const auto addMpe = [&](const std::string& name, float minimum, int32_t channel, int32_t message) {
        ParameterDescriptor descriptor = MakeReserved(name, mpeFlags);
        descriptor.mHostFlags = Flags::kHostMidiCCHelper;
        SendToMainProcessor(descriptor, main);
        descriptor.mMapping.SetRange(minimum, 1.0f);
        InsertParameter(helper, std::move(descriptor));
        table.AssignChannelMidiCC(name, channel, message);
    };
    // Channels count from 0 in these names and bindings, whereas the MIDI CC helper names below
    // count from 1. The three loops plus the global row add 3 * 16 + 1 = 49 parameters, grouped by
    // kind and not by channel.
    for (int32_t channel = 0; channel < kMidiChannels; ++channel)
        addMpe("MPE_PitchBend_" + std::to_string(channel), -1.0f, channel, kMidiMessagePitchBend);
    for (int32_t channel = 0; channel < kMidiChannels; ++channel)
        addMpe("MPE_Aftertouch_" + std::to_string(channel), 0.0f, channel, kMidiMessageChannelPressure);
    for (int32_t channel = 0; channel < kMidiChannels; ++channel)
        addMpe("MPE_Brightness_" + std::to_string(channel), 0.0f, channel, kMidiControllerBrightness);
    addMpe("MPE_GlobalBrightness", 0.0f, kAnyMidiChannel, kMidiControllerBrightness);
    // These two names are only bound here, for any channel; this method inserts no rows for them.
    table.AssignChannelMidiCC("VST3_PitchBend", kAnyMidiChannel, kMidiMessagePitchBend);
    table.AssignChannelMidiCC("VST3_AfterTouch", kAnyMidiChannel, kMidiMessageChannelPressure);

    if (!withMidiCCHelpers)
        return;
    // Has to be taken before the loop appends the helpers, so that it is the position of the first
    // one. Channel c and controller k then sit at first + (c - 1) * 130 + k; controller 74 of
    // channel 3 is at first + 334. Swapping the two loops would break this layout.
    table.mFirstMIDIHelper = static_cast<uint32_t>(table.mVstParamDescriptors.size());
    for (int32_t channel = 1; channel <= kMidiChannels; ++channel)
    {
        // Runs past controller 127 to include channel pressure (128) and pitch bend (129), which
        // makes 16 * 130 = 2080 helpers in all.
        for (int32_t controller = 0; controller < kMidiMessagesPerChannel; ++controller)
        {
            ParameterDescriptor descriptor = MakeReserved(
                "MIDI CC helper " + std::to_string(controller) + " [" + std::to_string(channel) + "]",
                { 0, Flags::kSavedInState | Flags::kSavedInPreset | Flags::kMidiAssignable });
            descriptor.mDefaultValue = ParamValue(-1.0f);
            descriptor.mResetValue = -1.0f;
            descriptor.mHostFlags = Flags::kHostMidiCCHelper;
            InsertParameter(helper, std::move(descriptor));
        }
    }
}

// Adds 22 rows, or 62 with the mapping slots, less those of the first five that the file declares
// itself. Local lambdas build the rows and two more insert them. The main processor is fetched
// before anything is inserted, so a missing one throws with the table unchanged.
void ContentLoader::AddInternalReservedParameters(ParametersParsingHelper& helper)
{
    InstrumentParamDesc& table = HelperDescriptorSet(helper);
    const ProcessorDescriptor& main = FindMainProcessor(mMainProcessorInstance);

    // Every internal row passes through here, so none of them can be MIDI assignable, whatever its
    // own flags say.
    const auto insert = [&](ParameterDescriptor&& descriptor) {
        descriptor.mFlags &= ~Flags::kMidiAssignable;
        InsertParameter(helper, std::move(descriptor));
    };
    // The first rows may be declared by the file itself, which then keeps its own.
    const auto insertOverridable = [&](ParameterDescriptor&& descriptor) {
        // The lookup is by name alone. On a match the file's descriptor stays as it is, including
        // its flags and items, and the reserved one is dropped with a warning.
        if (table.FindByName(descriptor.mName).second)
        {
            CLog::Log(kDescriptionCategory, kLogWarning, "Internal parameter ", descriptor.mName,
                      " is automatically added on the ContentLoader - please remove it from the param xml file");
            return;
        }
        insert(std::move(descriptor));
    };
    const auto floatRow = [](std::string_view name, FlagChange flags, float initial) {
        ParameterDescriptor descriptor = MakeReserved(name, flags);
        descriptor.mDefaultValue = ParamValue(initial);
        return descriptor;
    };
    // Builds on floatRow, then attaches the items to the instrument's table, which is why this
    // lambda captures it and the other two builders capture nothing.
    const auto itemsRow = [&](std::string_view name, FlagChange flags, const std::vector<std::string>& items,
                              float initial) {
        ParameterDescriptor descriptor = floatRow(name, flags, initial);
        SetItems(descriptor, table, items);
        return descriptor;
    };
    const auto dataRow = [](std::string_view name, FlagChange flags, size_t size) {
        ParameterDescriptor descriptor = MakeReserved(name, flags);
        SetData(descriptor, size);
        return descriptor;
    };
    const std::vector<std::string> offOn = Items({ "Off", "On" });
    // Both masks clear bits 0 and 1 and set bit 3; they differ only in bit 4, which the second one
    // also sets.
    const FlagChange unsavedNotModifying { Bit(3), Bit(0) | Bit(1) };
    const FlagChange unsavedIgnored { Bit(3) | Bit(4), Bit(0) | Bit(1) };

    insertOverridable(floatRow("CPU", unsavedNotModifying, 0.0f));
    {
        // With "All" at index 0, the item index equals the channel number from 1 to 16. Unlike the
        // rows around it, this one sets bits 0 and 2.
        ParameterDescriptor channel =
            itemsRow("MIDI Channel", { Bit(0) | Bit(2) | Bit(3), Bit(1) }, NumberedItems("All", "", 16), 0.0f);
        channel.mTextDesc = "Defines the instrument input MIDI channel";
        insertOverridable(std::move(channel));
    }
    {
        ParameterDescriptor assign = itemsRow("MIDI Assign", unsavedIgnored, offOn, 0.0f);
        assign.mTextDesc = "Enables the MIDI learn mode";
        insertOverridable(std::move(assign));
    }
    insertOverridable(dataRow("ParamIdMidiAssignmentChanged", unsavedIgnored, 24));
    insertOverridable(floatRow("CurrentParamIdSelectedForMidiCCAssignment", unsavedIgnored, -1.0f));

    // Adds 2 * 20 = 40 rows, first "__Mapped__0" to "__Mapped__19", then the "__HW_Mapped__"
    // series. They stand in the middle, so every internal row below lies 40 places later when they
    // are present.
    if (mPatcheryParams)
    {
        for (const std::string_view prefix : { "__Mapped__", "__HW_Mapped__" })
        {
            for (int slot = 0; slot < kNbMappingSlots; ++slot)
            {
                ParameterDescriptor mapped = MakeReserved(std::string(prefix) + std::to_string(slot),
                                                          { Bit(0) | Bit(1), 0 });
                mapped.mMappingRoles |= Flags::kMappingRoleMappingParam;
                // The default is passed as the four bytes of an int32_t holding -1, not as a float
                // like most other rows, so the type of `none` matters.
                const int32_t none = -1;
                mapped.mDefaultValue = ParamValue(&none, sizeof(none));
                insert(std::move(mapped));
            }
        }
    }

    {
        // Works on a copy, so the "None" entry that keeps the list from being empty does not end
        // up in mControllerNames.
        std::vector<std::string> controllers = mControllerNames;
        if (controllers.empty())
            controllers.emplace_back("None");
        ParameterDescriptor controller = itemsRow("MIDI Controller", { Bit(4), Bit(0) | Bit(1) }, controllers, 0.5f);
        controller.mHostFlags = Flags::kHostReadOnly;
        controller.mTextDesc = "Sets the MIDI Controller type for the MIDI mapping";
        insert(std::move(controller));
    }
    {
        ParameterDescriptor controllerName = dataRow("MidiControllerName", { Bit(0) | Bit(3), Bit(1) }, 32);
        controllerName.mHostFlags = Flags::kHostReadOnly;
        insert(std::move(controllerName));
    }
    insert(dataRow("Hardware Display", unsavedNotModifying, 1024));
    insert(floatRow("Preview Mode", unsavedNotModifying, 0.0f));
    // As unsavedNotModifying, but with bit 2 cleared too.
    const FlagChange notInPrefs { Bit(3), Bit(0) | Bit(1) | Bit(2) };
    insert(itemsRow("Hardware MarvoxMk2 Filter Display", notInPrefs, NumberedItems("Off", "Btn", 9), 0.0f));
    insert(itemsRow("Hardware MarvoxMk2 Filter Mode", notInPrefs, Items({ "Category", "Preset" }), 0.0f));
    {
        ParameterDescriptor takeOver =
            itemsRow("MIDITakeOverMode", { Bit(2) | Bit(3), Bit(0) | Bit(1) }, Items({ "None", "Hook", "Scale" }), 1.0f);
        takeOver.mDisplayName = "Fader Pick-Up Mode";
        insert(std::move(takeOver));
    }
    {
        // The target must be set before the insert, because the descriptor is moved away there.
        ParameterDescriptor guiVisible = itemsRow("GUI Visible", unsavedNotModifying, offOn, 0.0f);
        SendToMainProcessor(guiVisible, main);
        insert(std::move(guiVisible));
    }
    {
        std::vector<std::string> hosts(kHostTypeNames.begin(), kHostTypeNames.end());
        ParameterDescriptor hostType = itemsRow("PluginHostType", unsavedNotModifying, hosts, 0.0f);
        // Only the engine-side name is set; the target stays not transmitted, unlike the rows that
        // use SendToMainProcessor.
        hostType.mProcessorParamName = hostType.mName;
        insert(std::move(hostType));
    }
    for (const auto& [name, count] : { std::pair<std::string_view, int> { "PolyLimiter", 512 },
                                       std::pair<std::string_view, int> { "PolyBudget", 1000 } })
    {
        // Item n stands for the number n and "None" for 0, so the lists hold 513 and 1001 items.
        ParameterDescriptor poly = itemsRow(name, unsavedNotModifying, NumberedItems("None", "", count), 0.0f);
        SendToMainProcessor(poly, main);
        insert(std::move(poly));
    }
    {
        ParameterDescriptor maxCpu = floatRow("PolyMaxAllowedCPU", unsavedNotModifying, 0.0f);
        SendToMainProcessor(maxCpu, main);
        insert(std::move(maxCpu));
    }
    // Here bit 1 is set and bit 3 cleared, the reverse of unsavedNotModifying.
    insert(itemsRow("HardwareMappingChanged", { Bit(1), Bit(0) | Bit(2) | Bit(3) }, offOn, 0.0f));
    const FlagChange hardwareSwitch { Bit(3) | Bit(4), Bit(0) | Bit(1) | Bit(2) };
    {
        ParameterDescriptor accessibility = itemsRow("EnableAccessibility", hardwareSwitch, offOn, 0.0f);
        accessibility.mProcessorParamName = accessibility.mName;
        insert(std::move(accessibility));
    }
    for (const auto& [name, displayName] :
         { std::pair<std::string_view, std::string_view> { "HardwareReceiveSoftConnect", "Hardware Receive Soft Connect" },
           std::pair<std::string_view, std::string_view> { "HardwareSendSoftConnect", "Hardware Send Soft Connect" } })
    {
        ParameterDescriptor softConnect = itemsRow(name, hardwareSwitch, offOn, 1.0f);
        softConnect.mDisplayName = std::string(displayName);
        softConnect.mHostFlags = Flags::kHostReadOnly;
        insert(std::move(softConnect));
    }
    insert(floatRow("WarnSafetyClip", unsavedNotModifying, 0.0f));
}

// Runs on the table registered under mInstrumentKey, so the parameters must be there already. The
// first failed requirement is logged and ends the check with false; flags changed up to then stay
// changed.
bool ContentLoader::CheckMandatoryParameters()
{
    InstrumentParamDesc& table = InstrumentParamDescArray::GetInstance()->Find(mInstrumentKey);
    const auto descriptorOf = [&](std::string_view name) -> ParameterDescriptor* {
        const auto [index, found] = table.FindByName(name);
        return found ? &table.GetDescriptor(static_cast<uint32_t>(index)) : nullptr;
    };
    // Same flag change as for the browser rows. Applying it twice has no further effect.
    const auto makeUnsavedIgnored = [](ParameterDescriptor& descriptor) {
        descriptor.mFlags &= ~(Flags::kSavedInState | Flags::kSavedInPreset);
        descriptor.mFlags |= Flags::kIgnoreOnLoad;
    };

    // Optional: an instrument without this parameter passes.
    if (ParameterDescriptor* presetLoading = descriptorOf("PresetLoading"))
        makeUnsavedIgnored(*presetLoading);

    bool declared = false;
    // Fails only when "KeyboardNote1" exists but the rest does not follow; "KeyboardNote1" on its
    // own is an error, no such parameter at all is not.
    if (!IsCompleteNoteSeries(table, "KeyboardNote", declared))
    {
        CLog::Log(kDescriptionCategory, kLogError,
                  "[XML] One parameter KeyboardNote is defined - 128 need to be defined to handle the keyboard gui "
                  "automatically");
        return false;
    }
    if (!IsCompleteNoteSeries(table, "NoteColor", declared))
    {
        CLog::Log(kDescriptionCategory, kLogError,
                  "[XML] One parameter NoteColor is defined - 128 need to be defined to handle the note colours "
                  "automatically");
        return false;
    }

    // Stands after the series checks, which therefore apply to every instrument, and before the
    // two parameters that are required only with processors read and outside the test host.
    if (!mReadProcessors || IsWrapperTestHost())
        return true;

    for (const std::string_view name : { "VST3_CtrlAllSoundsOff", "VST3_CtrlAllNotesOff" })
    {
        ParameterDescriptor* descriptor = descriptorOf(name);
        if (descriptor == nullptr)
        {
            CLog::Log(kDescriptionCategory, kLogError, "[XML] Cannot find mandatory parameter ", name);
            return false;
        }
        makeUnsavedIgnored(*descriptor);
    }
    return true;
}

} // namespace Corvell::WrapperLib
