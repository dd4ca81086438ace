#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace Corvell::WrapperLib
{

/** The per-slot state of a preset transition: which slots wait for a change or switch
    between an outgoing and a live engine, the fades of the outgoing engines, and the marks
    with which the mixer and the controller hand the transition over to each other.

    The controller owns one and advances it between blocks; the plug-ins mixer reads and
    updates it inside its block on the audio thread, so it is plain data without locks.
    @code
    SlotTransitionRecord transition;
    transition.mMode = SlotTransitionRecord::kSwitchAtFirstNote;
    transition.mSlots[0].mState = SlotTransitionRecord::kChangeWaits;
    mixer.Process(hostData, transition);
    @endcode
*/
struct SlotTransitionRecord
{
    static constexpr int kNumSlots = 3;
    static constexpr float kDefaultFadeRate1 = 1.0f / 220.5f;
    static constexpr float kDefaultFadeRate2 = 1.0f / 88200.0f;

    enum Mode : int32_t
    {
        kNoTransition = 0,
        kSwitchAtFirstNote = 1,
        kPlayBoth = 2
    };

    enum SlotState : int32_t
    {
        kStable = 0,
        kChangeWaits = 1,
        kSwitching = 2
    };

    enum FadeState : int32_t
    {
        kNoFade = 0,
        kFadeAtRate1 = 1,
        kFadeAtRate2 = 2
    };

    struct Slot
    {
        int32_t mState = kStable;
        int32_t mFadeState = kNoFade;
        /** Gain of the fade at the start of the next block. */
        float mFadeGain = 1.0f;
        bool mReady = false;
        bool mLoading = false;
    };

    int32_t mMode = kNoTransition;
    std::array<Slot, kNumSlots> mSlots {};
    /** Per-sample decrements of the fade gain. */
    float mFadeRate1 = kDefaultFadeRate1;
    float mFadeRate2 = kDefaultFadeRate2;
    bool mThreadingAllowed = false;
    /** Set by the mixer when a first note arrived in mode 2: changing slots start switching. */
    bool mPromote = false;
    /** 1 while the fade of a transition still has to be started. */
    int32_t mPendingStart = 0;
    /** The plug-in manager's wait-for-async-load setting, copied by the controller. */
    bool mWaitForAsyncLoad = false;
    /** Notes that the outgoing engine of slot 0 still holds. */
    std::bitset<128> mHeldNotes;
    int32_t mHeldNoteCount = 0;

    /** The fade rate of a fade state, 0 when it names none. */
    float FadeRate(int32_t fadeState) const noexcept
    {
        return fadeState == kFadeAtRate1 ? mFadeRate1 : fadeState == kFadeAtRate2 ? mFadeRate2 : 0.0f;
    }

    /** Starts the fast fade of a slot: a slot without a fade starts at full gain, a slow fade
        speeds up, a running fast fade goes on. */
    void StartFade(int slot) noexcept
    {
        if (slot < 0 || slot >= kNumSlots)
            return;
        Slot& s = mSlots[static_cast<size_t>(slot)];
        if (s.mFadeState == kNoFade)
        {
            s.mFadeGain = 1.0f;
            s.mFadeState = kFadeAtRate1;
        }
        else if (s.mFadeState == kFadeAtRate2)
        {
            s.mFadeState = kFadeAtRate1;
        }
    }

    /** Starts the slow fade of a slot that has no fade running yet. */
    void StartSlowFade(int slot) noexcept
    {
        if (slot < 0 || slot >= kNumSlots)
            return;
        Slot& s = mSlots[static_cast<size_t>(slot)];
        if (s.mFadeState == kNoFade)
        {
            s.mFadeGain = 1.0f;
            s.mFadeState = kFadeAtRate2;
        }
    }

    /** Removes a note from the held set of slot 0's outgoing engine. */
    void ReleaseHeldNote(uint8_t note) noexcept
    {
        if (note < 128 && mHeldNotes.test(note))
        {
            mHeldNotes.reset(note);
            if (mHeldNoteCount > 0)
                --mHeldNoteCount;
        }
    }
};

} // namespace Corvell::WrapperLib
