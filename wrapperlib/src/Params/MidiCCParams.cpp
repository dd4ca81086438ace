/*
 * Names the MIDI controller helpers, looks up controller assignments by instrument key and enters
 * the default ones into a table. AssignDefaultMidiCCs resolves parameter names, so it must run
 * after the descriptors are added, since unknown names are ignored.
 */
#include "wrapperlib/src/Params/MidiCCParams.h"

#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

namespace Corvell::WrapperLib
{

std::string MakeMidiCCHelperName(int32_t channel, int32_t controller)
{
    // Only the channel is shifted to count from 1: channel 0, controller 7 gives "MIDI CC helper 7
    // [1]".
    return "MIDI CC helper " + std::to_string(controller) + " [" + std::to_string(channel + 1) + "]";
}

uint32_t GetFirstMIDICCHelperIndexOrNone(int32_t instrumentKey) noexcept
{
    const InstrumentParamDesc* table = InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
    if (table == nullptr)
        return InstrumentParamDesc::kNoMidiHelper;
    return table->GetFirstMIDICCHelperVstIndex();
}

int32_t FindFixedMidiCCAssignment(int32_t instrumentKey, int32_t controller, int32_t& outIndex) noexcept
{
    const InstrumentParamDesc* table = InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
    if (table == nullptr)
        return kMidiMappingNotFound;
    const std::optional<int32_t> index = table->FindFixedMidiCC(controller);
    if (!index)
        return kMidiMappingNotFound;
    // Written only on success; otherwise the caller's value stays. Bit 31 marks an internal
    // parameter.
    outIndex = *index;
    return kMidiMappingFound;
}

int32_t FindMidiCCAssignment(int32_t instrumentKey, int32_t channel, int32_t controller, int32_t& outIndex) noexcept
{
    const InstrumentParamDesc* table = InstrumentParamDescArray::GetInstance()->FindOrNull(instrumentKey);
    if (table == nullptr)
        return kMidiMappingNotFound;
    // Matches the exact pair and does not fall back to the fixed assignments.
    const std::optional<int32_t> index = table->FindChannelMidiCC(channel, controller);
    if (!index)
        return kMidiMappingNotFound;
    outIndex = *index;
    return kMidiMappingFound;
}

void AssignDefaultMidiCCs(InstrumentParamDesc& table)
{
    for (const auto& assignment : kFixedMidiCCAssignments)
        table.AssignMidiCC(std::string(assignment.parameterName), assignment.controller);
    for (const auto& assignment : kChannelMidiCCAssignments)
    {
        if (!assignment.perChannel)
        {
            table.AssignChannelMidiCC(std::string(assignment.parameterName), assignment.channel, assignment.controller);
            continue;
        }
        // One parameter per channel, its name ending in the zero-based channel number: channel 0
        // binds the name plus "0".
        for (int32_t channel = 0; channel < kMidiChannels; ++channel)
            table.AssignChannelMidiCC(std::string(assignment.parameterName) + std::to_string(channel), channel,
                                      assignment.controller);
    }
}

} // namespace Corvell::WrapperLib
