// Moving a preloaded engine into a live slot while the host keeps calling process.
// The requesting thread writes the requested key and then swap state 1 and waits; the audio
// thread takes the request up at its next block (it only ever tries a lock once and never
// waits), parks the outgoing engine, and the mixer fades it while the new one takes over;
// a 10 ms message-thread timer hands parked engines of finished swaps back to the cache.

#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsMixer.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"

#include <algorithm>
#include <thread>

namespace Corvell::WrapperLib
{

namespace
{

constexpr int kSwapTimerIntervalMs = 10;
constexpr auto kSwapWaitLimit = std::chrono::milliseconds(500);
constexpr auto kFadeWaitLimit = std::chrono::milliseconds(100);
constexpr auto kSlotSwapWaitLimit = std::chrono::milliseconds(100);

} // namespace

//==============================================================================
// Requesting side

void BaseController::SetSwapWaitHooks(SwapWaitHooks hooks)
{
    mSwapWaitHooks = std::move(hooks);
}

void BaseController::SetSlotEnginePreloaded(uint32_t slot, bool staging, bool preloaded) noexcept
{
    if (slot < kNbSlots)
        (staging ? mStagingSlots : mSlots)[slot].mEnginePreloaded = preloaded;
}

bool BaseController::IsSlotEnginePreloaded(uint32_t slot, bool staging) const noexcept
{
    return slot < kNbSlots && (staging ? mStagingSlots : mSlots)[slot].mEnginePreloaded;
}

int32_t BaseController::GetSlotSwapState(uint32_t slot) const noexcept
{
    return slot < kNbSlots ? mSlots[slot].mSwapState.load(std::memory_order_acquire) : kSwapIdle;
}

void BaseController::SwapSlotEngineNow(uint32_t slot, int32_t key)
{
    SlotRecord& record = mSlots[slot];
    if (mPlugInsManager != nullptr && slot < mPlugInsManager->GetSlotCount())
    {
        // process may start any moment: the exchange happens under the slot's locks.
        mPlugInsManager->LockSlot(slot);
        mPlugInsManager->LockOutgoingSlot(slot);
        SwapSlots(mPlugInsManager->GetSlots()[slot], mPlugInsManager->GetOutgoingSlots()[slot]);
        SwapSlots(mPlugInsManager->GetIncomingSlots()[slot], mPlugInsManager->GetSlots()[slot]);
        mPlugInsManager->UnlockOutgoingSlot(slot);
        mPlugInsManager->UnlockSlot(slot);
        record.mSwapState.store(kSwapDone, std::memory_order_release);
    }
    record.mPreviousKey = record.mCurrentKey;
    record.mCurrentKey = key;
    NoteSlotRequest();
}

void BaseController::WaitWhileSwapRequested(uint32_t firstSlot, uint32_t lastSlot)
{
    const auto now = [this] {
        return mSwapWaitHooks.mNow ? mSwapWaitHooks.mNow() : std::chrono::steady_clock::now();
    };
    const auto requested = [&] {
        for (uint32_t i = firstSlot; i <= lastSlot; ++i)
            if (mSlots[i].mSwapState.load(std::memory_order_acquire) == kSwapRequested)
                return true;
        return false;
    };
    const auto deadline = now() + kSwapWaitLimit;
    while (requested() && now() < deadline)
    {
        if (mSwapWaitHooks.mPause)
            mSwapWaitHooks.mPause();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The request stays: the timer finishes it once the audio thread has taken it up.
    if (requested())
        CLog::LogError("internal", "Timeout before end of engine swap");
}

void BaseController::WaitEndOfEngineSwap(int32_t key0, int32_t key1, int32_t key2, bool staging)
{
    const std::array<int32_t, kNbSlots> keys { key0, key1, key2 };
    if (!HasProcessingStarted())
    {
        for (uint32_t i = 0; i < kNbSlots; ++i)
            if (IsSlotEnginePreloaded(i, staging))
            {
                SetSlotEnginePreloaded(i, staging, false);
                SwapSlotEngineNow(i, keys[i]);
            }
        FinishEngineSwaps();
        return;
    }

    bool any = false;
    for (uint32_t i = 0; i < kNbSlots; ++i)
    {
        if (!IsSlotEnginePreloaded(i, staging))
            continue;
        SetSlotEnginePreloaded(i, staging, false);
        SlotSwapRequestedHook(i);
        mSlots[i].mRequestedKey.store(keys[i], std::memory_order_release);
        mSlots[i].mSwapState.store(kSwapRequested, std::memory_order_release);
        any = true;
    }
    NoteSlotRequest();
    if (!any)
        return;
    if (mMessageListener != nullptr)
        mMessageListener->startTimer(BaseControllerMessageListener::kSwapTimer, kSwapTimerIntervalMs);
    WaitWhileSwapRequested(0, kNbSlots - 1);
    FinishEngineSwaps();
}

void BaseController::WaitEndOfSlotEngineSwap(uint32_t slot, int32_t key, bool staging)
{
    if (slot >= kNbSlots || !IsSlotEnginePreloaded(slot, staging))
        return;
    SetSlotEnginePreloaded(slot, staging, false);
    if (!HasProcessingStarted())
    {
        SwapSlotEngineNow(slot, key);
        FinishEngineSwaps();
        return;
    }
    SlotSwapRequestedHook(slot);
    mSlots[slot].mRequestedKey.store(key, std::memory_order_release);
    mSlots[slot].mSwapState.store(kSwapRequested, std::memory_order_release);
    NoteSlotRequest();
    if (mMessageListener != nullptr)
        mMessageListener->startTimer(BaseControllerMessageListener::kSwapTimer, kSwapTimerIntervalMs);
    WaitWhileSwapRequested(slot, slot);
    FinishEngineSwaps();
}

void BaseController::FinishEngineSwaps()
{
    if (mPlugInsManager == nullptr)
        return;
    bool running = false;
    const uint32_t count = std::min<uint32_t>(mPlugInsManager->GetSlotCount(), kNbSlots);
    for (uint32_t i = 0; i < count; ++i)
    {
        SlotRecord& record = mSlots[i];
        const int32_t state = record.mSwapState.load(std::memory_order_acquire);
        if (state == kSwapRequested || state == kSwapRunning)
        {
            running = true;
            continue;
        }
        // Claimed first: the timer and a waiting requester may both get here.
        int32_t done = kSwapDone;
        if (state != kSwapDone
            || !record.mSwapState.compare_exchange_strong(done, kSwapReleasing, std::memory_order_acq_rel))
            continue;
        mPlugInsManager->LockOutgoingSlot(i);
        PlugInSlot released = std::move(mPlugInsManager->GetOutgoingSlots()[i]);
        mPlugInsManager->UnlockOutgoingSlot(i);
        // The cache may destroy the engine: that happens outside the lock.
        if (released.HasHandler())
            mPlugInsManager->ReturnHandlerToCache(std::move(released));
        // A request made meanwhile stays.
        int32_t releasing = kSwapReleasing;
        record.mSwapState.compare_exchange_strong(releasing, kSwapIdle, std::memory_order_acq_rel);
    }
    if (!running && mMessageListener != nullptr)
        mMessageListener->stopTimer(BaseControllerMessageListener::kSwapTimer);
}

void BaseController::LockSlotForSwap(uint32_t slot)
{
    if (slot >= kNbSlots || IsRestoringState() || !HasEngineSwapSupport())
        return;
    mSlotSwapPending[slot].store(true, std::memory_order_release);
    const auto now = [this] {
        return mSwapWaitHooks.mNow ? mSwapWaitHooks.mNow() : std::chrono::steady_clock::now();
    };
    const auto swapping = [this, slot] {
        const int32_t state = mSlots[slot].mSwapState.load(std::memory_order_acquire);
        return state == kSwapRequested || state == kSwapRunning;
    };
    // Bounded: a host that stopped calling process never finishes the swap.
    const auto deadline = now() + kSlotSwapWaitLimit;
    while (swapping() && now() < deadline)
    {
        if (mSwapWaitHooks.mPause)
            mSwapWaitHooks.mPause();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void BaseController::ReleasePendingEngines()
{
    if (mPlugInsManager == nullptr)
        return;
    const uint32_t count = std::min<uint32_t>(mPlugInsManager->GetSlotCount(), kNbSlots);
    for (uint32_t i = 0; i < count; ++i)
    {
        // A requested swap still needs its pending engine: the audio thread takes it up later.
        if (mSlots[i].mSwapState.load(std::memory_order_acquire) == kSwapRequested)
            continue;
        mSlots[i].mEnginePreloaded = false;
        mStagingSlots[i].mEnginePreloaded = false;
        mPlugInsManager->ReleaseSlot(i);
    }
}

void BaseController::SwitchSlotProcessor(uint32_t slot)
{
    if (slot >= kNbSlots)
        return;
    SlotRecord& record = mSlots[slot];
    if (record.mEnginePreloaded)
    {
        record.mEnginePreloaded = false;
        record.mProcessorSwapPending = true;
    }
    CompleteSlotSwap(slot, false);
}

void BaseController::FadeOutSlot(uint32_t slot)
{
    if (slot >= kNbSlots || IsRestoringState() || !HasProcessingStarted())
        return;
    SlotRecord& record = mSlots[slot];
    int32_t idle = kFadeIdle;
    record.mFadeRequest.compare_exchange_strong(idle, kFadeRequested, std::memory_order_acq_rel);
    NoteSlotRequest();
    const auto now = [this] {
        return mSwapWaitHooks.mNow ? mSwapWaitHooks.mNow() : std::chrono::steady_clock::now();
    };
    const auto deadline = now() + kFadeWaitLimit;
    while (now() < deadline)
    {
        const int32_t state = record.mFadeRequest.load(std::memory_order_acquire);
        if (state != kFadeRequested && state != kFading)
            return;
        if (mSwapWaitHooks.mPause)
            mSwapWaitHooks.mPause();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void BaseController::SetProcessorSlotsLocked(bool lock, uint32_t slot)
{
    if (!lock && slot == 0)
    {
        const auto id = GetReservedParamId(kReservedMultiCore, 0);
        // Read by the audio thread at its next block.
        mMultiCore.store(id.has_value() && GetParamNormalizedValue(*id) > 0.5f, std::memory_order_release);
    }
    if (mPlugInsMixer == nullptr || mPlugInsManager == nullptr)
        return;
    const uint32_t count = std::min<uint32_t>(mPlugInsManager->GetSlotCount(), kNbSlots);
    const uint32_t last = slot == 0 ? count : std::min(slot + 1, count);
    for (uint32_t i = slot; i < last; ++i)
    {
        if (lock)
            mPlugInsManager->LockSlot(i);
        else
            mPlugInsManager->UnlockSlot(i);
    }
}

//==============================================================================
// Audio thread: loops over three slots, atomic exchanges and entry swaps only.

void BaseController::HandleSwapRequests(uint32_t transitionKind) noexcept
{
    if (mPlugInsManager == nullptr)
        return;
    const uint32_t count = std::min<uint32_t>(mPlugInsManager->GetSlotCount(), kNbSlots);
    auto& live = mPlugInsManager->GetSlots();
    auto& parked = mPlugInsManager->GetOutgoingSlots();
    auto& pending = mPlugInsManager->GetIncomingSlots();
    mTransition.mThreadingAllowed = mMultiCore.load(std::memory_order_acquire);

    bool anyRunning = false;
    for (uint32_t i = 0; i < count; ++i)
        anyRunning = anyRunning || mTransition.mSlots[i].mState != SlotTransitionRecord::kStable;
    // A plain fade of a live engine is only applied outside a transition.
    if (!anyRunning)
        mTransition.mMode = SlotTransitionRecord::kNoTransition;

    bool started = false;
    for (uint32_t i = 0; i < count; ++i)
    {
        SlotRecord& record = mSlots[i];
        if (record.mSwapState.load(std::memory_order_acquire) != kSwapRequested)
            continue;
        auto& marks = mTransition.mSlots[i];
        if (marks.mState != SlotTransitionRecord::kStable)
        {
            // The previous transition still sounds: cut it short, take the request up later.
            mTransition.StartFade(static_cast<int>(i));
            continue;
        }
        // A slot the UI side holds is skipped; the request waits for a later block.
        if (!mPlugInsManager->TryLockSlotForAudio(i))
            continue;

        const int32_t requestedKey = record.mRequestedKey.load(std::memory_order_acquire);
        const bool silent = record.mFadeRequest.load(std::memory_order_acquire) == kFaded;
        bool isParked = false;
        if (transitionKind != 0 && !silent && mPlugInsManager->TryLockOutgoingSlotForAudio(i))
        {
            // The parked entry is emptied by the timer; a full one is not overwritten.
            if (!parked[i].HasHandler())
            {
                SwapSlots(live[i], parked[i]);
                isParked = true;
            }
            mPlugInsManager->UnlockOutgoingSlotForAudio(i);
        }
        // Without a parked entry the replaced engine goes back to the pending entry.
        SwapSlots(pending[i], live[i]);
        record.mPreviousKey = record.mCurrentKey;
        record.mCurrentKey = requestedKey;
        record.mFadeRequest.store(kFadeIdle, std::memory_order_release);
        marks.mFadeState = SlotTransitionRecord::kNoFade;
        marks.mFadeGain = 1.0f;
        if (isParked)
        {
            marks.mState = SlotTransitionRecord::kChangeWaits;
            record.mSwapState.store(kSwapRunning, std::memory_order_release);
            started = true;
            SlotParkedHook(i);
        }
        else
        {
            record.mSwapState.store(kSwapDone, std::memory_order_release);
        }
        mPlugInsManager->UnlockSlotForAudio(i);
    }
    if (!started)
        return;

    int32_t mode = static_cast<int32_t>(transitionKind);
    if (transitionKind == static_cast<uint32_t>(TransitionKind::kAuto))
    {
        int before = 0, after = 0;
        for (const SlotRecord& record : mSlots)
        {
            before += record.mPreviousKey != 0 ? 1 : 0;
            after += record.mCurrentKey != 0 ? 1 : 0;
        }
        mode = before <= 2 && after <= 2 ? SlotTransitionRecord::kPlayBoth : SlotTransitionRecord::kSwitchAtFirstNote;
    }
    mTransition.mMode = mode;
    mTransition.mPendingStart = 0;
    if (mode == SlotTransitionRecord::kPlayBoth && mProcessDataManager != nullptr)
    {
        mTransition.mHeldNotes.reset();
        for (uint32_t note = 0; note < 128; ++note)
            if (mProcessDataManager->IsNoteHeld(0, note))
                mTransition.mHeldNotes.set(note);
        mTransition.mHeldNoteCount = static_cast<int32_t>(mTransition.mHeldNotes.count());
    }
}

void BaseController::StartRequestedFades() noexcept
{
    for (uint32_t i = 0; i < kNbSlots; ++i)
    {
        SlotRecord& record = mSlots[i];
        auto& marks = mTransition.mSlots[i];
        const bool inTransition = marks.mState != SlotTransitionRecord::kStable;
        int32_t requested = kFadeRequested;
        if (record.mFadeRequest.load(std::memory_order_acquire) == kFadeRequested)
            record.mFadeRequest.compare_exchange_strong(requested, inTransition ? kFadeIdle : kFading,
                                                        std::memory_order_acq_rel);
        if (inTransition)
            continue;
        const int32_t state = record.mFadeRequest.load(std::memory_order_acquire);
        if (state == kFading && marks.mFadeState == SlotTransitionRecord::kNoFade)
            mTransition.StartFade(static_cast<int>(i));
        else if (state == kFadeIdle)
        {
            marks.mFadeState = SlotTransitionRecord::kNoFade;
            marks.mFadeGain = 1.0f;
        }
    }
}

bool BaseController::SlotRequestsIdle() const noexcept
{
    for (const SlotRecord& record : mSlots)
    {
        const int32_t fade = record.mFadeRequest.load(std::memory_order_acquire);
        if (record.mSwapState.load(std::memory_order_acquire) == kSwapRequested
            || (fade != kFadeIdle && fade != kFaded))
            return false;
    }
    return true;
}

void BaseController::AdvanceFades(uint32_t numSamples) noexcept
{
    for (uint32_t i = 0; i < kNbSlots; ++i)
    {
        SlotRecord& record = mSlots[i];
        auto& marks = mTransition.mSlots[i];
        if (marks.mFadeState == SlotTransitionRecord::kNoFade)
            continue;
        const float rate = mTransition.FadeRate(marks.mFadeState);
        marks.mFadeGain = std::max(marks.mFadeGain - static_cast<float>(numSamples) * rate, 0.0f);
        if (marks.mFadeGain > 0.0f)
            continue;
        if (marks.mState == SlotTransitionRecord::kStable)
        {
            // A plain fade-out: the slot stays silent until its next swap or deactivation.
            int32_t fading = kFading;
            record.mFadeRequest.compare_exchange_strong(fading, kFaded, std::memory_order_acq_rel);
            continue;
        }
        // The outgoing engine reached silence: the transition of this slot is over.
        marks.mState = SlotTransitionRecord::kStable;
        marks.mFadeState = SlotTransitionRecord::kNoFade;
        marks.mFadeGain = 1.0f;
        int32_t running = kSwapRunning;
        record.mSwapState.compare_exchange_strong(running, kSwapDone, std::memory_order_acq_rel);
    }
}

void BaseController::SettleSwapsOnDeactivation()
{
    // No block will take a request up any more: waiting swaps happen here, running ones are over.
    for (uint32_t i = 0; i < kNbSlots; ++i)
    {
        SlotRecord& record = mSlots[i];
        record.mFadeRequest.store(kFadeIdle, std::memory_order_release);
        const int32_t state = record.mSwapState.load(std::memory_order_acquire);
        if (state == kSwapRequested)
            SwapSlotEngineNow(i, record.mRequestedKey.load(std::memory_order_acquire));
        else if (state == kSwapRunning)
            record.mSwapState.store(kSwapDone, std::memory_order_release);
    }
    NoteSlotRequest();
}

} // namespace Corvell::WrapperLib
