#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include <algorithm>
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

void MidiConfigManager::AddAssignmentListener(IListener* listener)
{
    if (listener != nullptr && std::find(mAssignmentListeners.begin(), mAssignmentListeners.end(), listener) == mAssignmentListeners.end())
        mAssignmentListeners.push_back(listener);
}

void MidiConfigManager::RemoveAssignmentListener(IListener* listener)
{
    mAssignmentListeners.erase(std::remove(mAssignmentListeners.begin(), mAssignmentListeners.end(), listener),
                               mAssignmentListeners.end());
}

std::vector<std::pair<int32_t, int32_t>> MidiConfigManager::FindAssignmentsOfParam(int32_t paramId) const
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (size_t channel = 0; channel < kMidiChannels; ++channel)
        for (size_t controller = 0; controller < kMidiControllers; ++controller)
        {
            const MidiAssignment& entry = mAssignments[channel][controller];
            if (entry.mFound && entry.mParamId == paramId)
                pairs.emplace_back(static_cast<int32_t>(controller), static_cast<int32_t>(channel));
        }
    return pairs;
}

int32_t MidiConfigManager::GetParamIdOfPair(int32_t controller, int32_t channel, bool defaultConfig) const noexcept
{
    if (! IsValidPair(controller, channel))
        return -1;
    const AssignmentTable& table = defaultConfig ? mDefaultAssignments : mAssignments;
    const MidiAssignment& entry = table[static_cast<size_t>(channel)][static_cast<size_t>(controller)];
    return entry.mFound ? entry.mParamId : -1;
}

namespace
{
constexpr int32_t kRpnChannelStride = 16384;
}

void MidiConfigManager::SetRpnAssignment(bool nrpn, int32_t number, int32_t channel, int32_t paramId)
{
    auto& table = nrpn ? mNrpnAssignments : mRpnAssignments;
    const int32_t key = number + channel * kRpnChannelStride;
    if (paramId < 0)
        table.erase(key);
    else
        table[key] = paramId;
}

std::optional<int32_t> MidiConfigManager::FindRpnAssignment(bool nrpn, int32_t number, int32_t channel) const
{
    const auto& table = nrpn ? mNrpnAssignments : mRpnAssignments;
    const auto found = table.find(number + channel * kRpnChannelStride);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

} // namespace Corvell::JuceCorvellLib
