#pragma once

/** The MIDI learn model as the audio path sees it: which parameter a controller of a channel
    drives, with what range and takeover rule, and whether learning is active.
    @code
    auto assignment = manager.GetAssignmentForCC(7, 0);
    if (assignment.mFound && assignment.mParamId != -1) ...
    @endcode
    Reading operations are called on the audio thread: they neither lock nor allocate. */

#include <array>
#include <cstdint>

namespace Corvell::JuceCorvellLib
{

inline constexpr uint32_t kMidiChannels = 16;
/** 128 controllers plus the aftertouch and pitch-bend pseudo controllers. */
inline constexpr uint32_t kMidiControllers = 130;

/** The takeover memory of one (channel, controller); {-1, -1, 0} means none yet. */
struct MidiTakeoverEntry
{
    float mLastParamValue = -1.0f;
    float mLastControllerValue = -1.0f;
    uint32_t mState = 0;
};

using MidiTakeoverTable = std::array<std::array<MidiTakeoverEntry, kMidiControllers>, kMidiChannels>;

/** Takeover modes of an assignment. */
enum MidiTakeoverMode : int32_t
{
    kTakeoverJump = 0,
    kTakeoverPickUp = 1,
    kTakeoverScale = 2,
    kTakeoverRelative = 3
};

struct MidiAssignment
{
    int32_t mParamId = -1;
    bool mFound = false;
    float mMinimum = 0.0f;
    float mMaximum = 1.0f;
    int32_t mTakeoverMode = kTakeoverJump;
    bool mRelative = false;
    bool mSendOnlyOnChange = false;
};

class IMidiAssignmentManager
{
public:
    virtual ~IMidiAssignmentManager() = default;

    /** Audio thread. The assignment of (controller, channel); with `fallback`, the default
        configuration's when the current one has none. */
    virtual MidiAssignment GetAssignmentForCC(int32_t controller, int32_t channel, bool fallback = false) const noexcept = 0;

    /** Audio thread. Whether MIDI learn is active. */
    virtual bool IsMidiLearnActive() const noexcept = 0;

    /** Whether the parameter takes the incoming value now; `value` holds the incoming scaled
        value and receives the new one. `cachedValue` is the parameter's current value. */
    virtual bool ApplyTakeover(int32_t mode, float cachedValue, float& value) noexcept = 0;
};

} // namespace Corvell::JuceCorvellLib
