#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

MidiConfigManager::MidiConfigManager() noexcept = default;
MidiConfigManager::~MidiConfigManager() = default;

bool MidiConfigManager::IsValidPair(int32_t controller, int32_t channel) noexcept
{
    return controller >= 0 && controller < static_cast<int32_t>(kMidiControllers)
        && channel >= 0 && channel < static_cast<int32_t>(kMidiChannels);
}

MidiAssignment MidiConfigManager::GetAssignmentForCC(int32_t controller, int32_t channel, bool fallback) const noexcept
{
    if (! IsValidPair(controller, channel))
        return {};
    const MidiAssignment& current = mAssignments[static_cast<size_t>(channel)][static_cast<size_t>(controller)];
    if (current.mFound || ! fallback)
        return current;
    return mDefaultAssignments[static_cast<size_t>(channel)][static_cast<size_t>(controller)];
}

bool MidiConfigManager::ApplyTakeover(int32_t mode, float cachedValue, float& value) noexcept
{
    if (mode != kTakeoverPickUp || cachedValue < 0.0f)
        return true;
    return std::fabs(value - cachedValue) <= kPickUpTolerance;
}

bool MidiConfigManager::SetMIDICCAssigned(int32_t paramId, int32_t controller, int32_t channel, bool defaultConfig)
{
    AssignmentTable& table = Table(defaultConfig);
    if (controller == -1)
    {
        bool removed = false;
        for (auto& row : table)
            for (auto& entry : row)
                if (entry.mFound && entry.mParamId == paramId)
                {
                    entry = {};
                    removed = true;
                }
        return removed;
    }
    if (! IsValidPair(controller, channel))
        return false;
    MidiAssignment assignment;
    assignment.mParamId = paramId;
    assignment.mFound = true;
    table[static_cast<size_t>(channel)][static_cast<size_t>(controller)] = assignment;
    for (auto& t : mTakeoverTables)
        t[static_cast<size_t>(channel)][static_cast<size_t>(controller)] = {};
    return true;
}

void MidiConfigManager::SetRangeForCC(int32_t controller, int32_t channel, float minimum, float maximum, bool defaultConfig)
{
    if (! IsValidPair(controller, channel))
        return;
    auto& entry = Table(defaultConfig)[static_cast<size_t>(channel)][static_cast<size_t>(controller)];
    entry.mMinimum = minimum;
    entry.mMaximum = maximum;
}

void MidiConfigManager::SetRelativeForCC(bool relative, int32_t controller, int32_t channel, bool defaultConfig)
{
    if (IsValidPair(controller, channel))
        Table(defaultConfig)[static_cast<size_t>(channel)][static_cast<size_t>(controller)].mRelative = relative;
}

void MidiConfigManager::SetTakeoverModeForCC(int32_t mode, int32_t controller, int32_t channel, bool defaultConfig)
{
    if (IsValidPair(controller, channel))
        Table(defaultConfig)[static_cast<size_t>(channel)][static_cast<size_t>(controller)].mTakeoverMode = mode;
}

void MidiConfigManager::ResetTakeover() noexcept
{
    for (auto& table : mTakeoverTables)
        for (auto& row : table)
            row.fill({});
}

} // namespace Corvell::JuceCorvellLib
