// Part edits from a hardware keyboard controller: octave and transpose, a part's MIDI channel
// and the split edges of a two-part preset. Message thread; the writes are the device's and
// neither enter the undo history nor mark the preset modified.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/VST3/DiscreteIndex.h"

#include <algorithm>
#include <string>

namespace Corvell::WrapperLib
{
// Moves one parameter of a part by a signed number of steps and reports the result through the
// output manager. The three methods share a shape: mark the mapping manager's combo as used, look
// up the reserved parameter, write it inside a HardwareEditScope, then refresh what the hardware
// shows. A missing parameter ends the call before any write. Transpose leaves the step to
// ApplyRelativeParamChange, while MIDI channel and split key work out the new list index
// themselves.
void BaseController::SetPartTranspose(int32_t part, int32_t delta, bool transpose)
{
    if (mParamMappingMgr != nullptr)
        mParamMappingMgr->SetPartTabComboUsed(true);
    const bool first = part == 1;
    const uint32_t index = transpose ? (first ? kReservedSlot1Transpose : kReservedSlot2Transpose)
                                     : (first ? kReservedSlot1TransposeOctave : kReservedSlot2TransposeOctave);
    const std::optional<uint32_t> id = GetReservedParamId(index, 0);
    if (!id)
        return;
    const std::vector<std::string>& names = GetParamDescriptor(*id).GetItemList().mItems;
    if (names.empty())
    {
        // Nothing could name the new value: the part keeps its value.
        CLog::LogError("controllers", "SetPartTranspose: ", GetParamDescriptor(*id).mName, " has no value names");
        return;
    }
    {
        HardwareEditScope hardware(*this);
        ApplyRelativeParamChange(*id, { delta, 0.0f });
    }
    // Read back rather than computed from delta: the relative change decides where the value ends
    // up, so the name shown and spoken is the one the part really has.
    const std::string& name = names[DiscreteIndex(names.size(), GetParamNormalizedValue(*id))];
    const int32_t partNumber = first ? 1 : 2;
    if (mOutputHWManager != nullptr)
        mOutputHWManager->ShowPartSummary(partNumber, name, transpose, delta);
    AnnounceToScreenReader(std::string(transpose ? "Transpose" : "Octave") + " Part " + std::to_string(partNumber) + " "
                           + name);
}

void BaseController::ChangePartMidiChannel(uint32_t part, int32_t delta)
{
    // Checked first because the lookup below would take anything but 1 for part 2.
    if (part != 1 && part != 2)
        return;
    if (mParamMappingMgr != nullptr)
        mParamMappingMgr->SetPartTabComboUsed(true);
    const std::optional<uint32_t> id =
        GetReservedParamId(part == 1 ? kReservedSlot1MidiChannel : kReservedSlot2MidiChannel, 0);
    if (!id)
        return;
    const std::vector<std::string>& names = GetParamDescriptor(*id).GetItemList().mItems;
    const auto count = static_cast<int64_t>(names.size());
    const auto current = static_cast<int64_t>(DiscreteIndex(names.size(), GetParamNormalizedValue(*id)));
    // Steps past either end stop there: with 16 names, index 14 and delta 5 give 15. The inner max
    // keeps the upper bound at 0 for an empty list, since std::clamp needs low <= high; 64 bits
    // hold the sum for any delta.
    const int64_t selected = std::clamp<int64_t>(current + delta, 0, std::max<int64_t>(count - 1, 0));
    {
        HardwareEditScope hardware(*this);
        // The index is scaled by count - 1, so index 5 among 16 names is written as 5/15 = 0.333.
        // A list of one name or none has no range to divide by and gives 0.
        SetParamValue(ChangeSource::kShell, *id,
                      ParamValue(count > 1 ? static_cast<float>(selected) / static_cast<float>(count - 1) : 0.0f));
    }
    if (mOutputHWManager != nullptr)
        mOutputHWManager->ShowPartMidiChannel(static_cast<int32_t>(part),
                                              selected < count ? names[static_cast<size_t>(selected)]
                                                               : std::to_string(selected));
}

void BaseController::ChangeSplitKey(int32_t delta)
{
    if (mOutputHWManager == nullptr)
        return;
    if (mParamMappingMgr != nullptr)
        mParamMappingMgr->SetPartTabComboUsed(true);
    static constexpr uint32_t kEdges[4] = { kReservedSlot1LowNote, kReservedSlot1HighNote, kReservedSlot2LowNote,
                                            kReservedSlot2HighNote };
    // The number indexes kEdges, so the table's order must match the manager's numbering: 2 picks
    // the low note of slot 2. A number outside 0 to 3 changes nothing.
    const int32_t edge = mOutputHWManager->GetSelectedSplitEdge();
    if (edge < 0 || edge > 3)
        return;
    const std::optional<uint32_t> id = GetReservedParamId(kEdges[edge], 0);
    if (!id)
        return;
    const auto count = static_cast<int64_t>(GetParamDescriptor(*id).GetItemList().mItems.size());
    const auto current = static_cast<int64_t>(DiscreteIndex(static_cast<size_t>(count), GetParamNormalizedValue(*id)));
    const int64_t selected = std::clamp<int64_t>(current + delta, 0, std::max<int64_t>(count - 1, 0));
    {
        HardwareEditScope hardware(*this);
        SetParamValue(ChangeSource::kShell, *id,
                      ParamValue(count > 1 ? static_cast<float>(selected) / static_cast<float>(count - 1) : 0.0f));
    }
    mOutputHWManager->RefreshPartsInfo();
}

} // namespace Corvell::WrapperLib
