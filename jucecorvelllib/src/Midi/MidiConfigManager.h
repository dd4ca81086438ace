#pragma once

/** The MIDI assignment model: per (channel, controller) the parameter it drives, its range,
    takeover mode and relative switch, the learn state, and the two takeover tables.

    Only what the audio path needs so far; configurations, files and listeners come with the
    MIDI learn subsystem. The controller derives from it and may override every operation.
    @code
    manager.SetMIDICCAssigned(42, 7, 0);          // message thread
    manager.SetRangeForCC(7, 0, 0.2f, 0.8f);
    auto a = manager.GetAssignmentForCC(7, 0);    // audio thread
    @endcode
    Assignments are written on the message thread and read on the audio thread without a
    lock; a reader may see an entry half-updated for one block while the user edits it. */

#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"

#include <atomic>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager : public IMidiAssignmentManager
{
public:
    /** A value closer than this to the parameter lets a pick-up takeover catch it. */
    static constexpr float kPickUpTolerance = 1.5f / 127.0f;

    MidiConfigManager() noexcept;
    ~MidiConfigManager() override;

    MidiAssignment GetAssignmentForCC(int32_t controller, int32_t channel, bool fallback = false) const noexcept override;
    bool IsMidiLearnActive() const noexcept override { return mLearnActive.load(std::memory_order_acquire); }
    /** Jump, scale and relative modes always take the value; pick-up takes it once the
        incoming value comes within kPickUpTolerance of the parameter's. */
    bool ApplyTakeover(int32_t mode, float cachedValue, float& value) noexcept override;

    virtual void SetMidiLearnActive(bool active) noexcept { mLearnActive.store(active, std::memory_order_release); }

    /** Assigns (controller, channel) to a parameter with the range 0..1; controller -1 removes
        every assignment of the parameter (false when it had none). False for a controller or
        channel out of range. */
    virtual bool SetMIDICCAssigned(int32_t paramId, int32_t controller, int32_t channel, bool defaultConfig = false);
    virtual void SetRangeForCC(int32_t controller, int32_t channel, float minimum, float maximum, bool defaultConfig = false);
    virtual void SetRelativeForCC(bool relative, int32_t controller, int32_t channel, bool defaultConfig = false);
    virtual void SetTakeoverModeForCC(int32_t mode, int32_t controller, int32_t channel, bool defaultConfig = false);

    MidiTakeoverTable& GetTakeoverTable(uint32_t table) noexcept { return mTakeoverTables[table & 1u]; }
    /** Forgets the takeover memory of every (channel, controller). */
    void ResetTakeover() noexcept;

protected:
    using AssignmentTable = std::array<std::array<MidiAssignment, kMidiControllers>, kMidiChannels>;

    static bool IsValidPair(int32_t controller, int32_t channel) noexcept;
    AssignmentTable& Table(bool defaultConfig) noexcept { return defaultConfig ? mDefaultAssignments : mAssignments; }

    AssignmentTable mAssignments {};
    AssignmentTable mDefaultAssignments {};
    std::array<MidiTakeoverTable, 2> mTakeoverTables {};
    std::atomic<bool> mLearnActive { false };
};

} // namespace Corvell::JuceCorvellLib
