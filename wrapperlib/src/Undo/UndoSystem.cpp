/*
 * Keeps a linear history of transactions and moves through it one change at a time. mCurrentState
 * counts the applied transactions, so the entries below that index can be undone and those from it
 * onward redone. A new change passes a blocking test, then either joins the last applied
 * transaction or cuts off the redo part and starts a new one. Moving sets a target state and runs
 * changes until it is reached; a change that reports false is resumed later through the poster,
 * with mApplying held in between. Listeners are told after recording, moving, failing and
 * clearing.
 */
#include "wrapperlib/src/Undo/UndoSystem.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Undo/LambdaUndoableChange.h"
#include "wrapperlib/src/Undo/PresetUndoableChange.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>

namespace Corvell::WrapperLib
{

namespace
{
// Far enough in the past that no window is open at start, and still safe to subtract from.
constexpr int64_t kNever = std::numeric_limits<int64_t>::min() / 4;

int64_t SteadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool PostToMessageThread(std::function<void()> task)
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return false;
    return juce::MessageManager::callAsync(std::move(task));
}
} // namespace

UndoSystem::UndoSystem() : UndoSystem(&SteadyNowNs, &PostToMessageThread)
{
}

UndoSystem::UndoSystem(Clock clock, Poster poster)
    : mClock(clock ? std::move(clock) : Clock(&SteadyNowNs)),
      mPoster(poster ? std::move(poster) : Poster(&PostToMessageThread)),
      mLastChangeTime(kNever),
      mLastApplyTime(kNever),
      mPendingNameTime(kNever),
      mAliveToken(std::make_shared<UndoSystem*>(this))
{
    // A fresh history records nothing for its first seconds, like a cleared one.
    mClearTime = Now();
}

UndoSystem::~UndoSystem()
{
    // Queued resumptions find the token expired and do nothing.
    mAliveToken.reset();
}

int64_t UndoSystem::Now() const
{
    return mClock();
}

bool UndoSystem::WithinMergeWindow(int64_t now, int64_t since) const noexcept
{
    // Since kNever is a quarter of the lowest int64 value, now - kNever stays in range and gives a
    // huge distance, which reads as outside the window.
    return static_cast<float>(now - since) < kMergeWindowNs;
}

bool UndoSystem::WithinClearQuiet(int64_t now) const noexcept
{
    return static_cast<float>(now - mClearTime) < kClearQuietNs;
}

bool UndoSystem::IsRecordingBlocked(int64_t now) const noexcept
{
    // Changes during a move and for one merge window after it are refused, so a value written back
    // by an undo is not recorded as a new edit.
    return mApplying || WithinMergeWindow(now, mLastApplyTime) || !mEnabled || WithinClearQuiet(now);
}

// Joining is refused while redo steps exist, because only the new-transaction branch of AddChange
// discards them. Within a gesture the first change joins only if it is quick or in an explicit
// transaction; it clears mGestureStarted, and the later ones can join however long the gesture
// lasts.
bool UndoSystem::ShouldMerge(bool quick) const noexcept
{
    return CanUndo() && !CanRedo() && !mForceNewTransaction
           && (mInExplicitTransaction || quick || (!mOpenEdits.empty() && !mGestureStarted));
}

//==============================================================================
// Recording

bool UndoSystem::AddLambdaChange(StepFunction redo, StepFunction undo, const std::string& label)
{
    try
    {
        return AddChange(std::make_unique<LambdaUndoableChange>(std::move(redo), std::move(undo), label));
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("internal", "AddLambdaChange failed: ", e.what());
        return false;
    }
}

bool UndoSystem::AddChange(std::unique_ptr<UndoableChange> change)
{
    if (change == nullptr)
        return false;
    try
    {
        const int64_t now = Now();
        if (IsRecordingBlocked(now))
            return false;

        // Measured before the time is overwritten. Each recorded change restarts the window, so
        // three changes, each a little less than one window after the last, can share a step
        // although the first and third are farther apart.
        const bool quick = WithinMergeWindow(now, mLastChangeTime);
        mLastChangeTime = now;

        // A name set shortly before the change opens a step of its own; an older one is dropped
        // unused by the reset below.
        if (mPendingNameSet && WithinMergeWindow(now, mPendingNameTime))
        {
            mForceNewTransaction = true;
            mTransactionName = mPendingName;
        }
        mPendingNameSet = false;

        if (ShouldMerge(quick))
        {
            UndoTransaction& last = *mTransactions[static_cast<size_t>(mCurrentState - 1)];
            last.Add(std::move(change));
            mMayHoldEmptyTransaction = mMayHoldEmptyTransaction || last.mChanges.empty();
        }
        else
        {
            // A new step discards the redo history.
            mTransactions.resize(static_cast<size_t>(mCurrentState));
            auto transaction = std::make_unique<UndoTransaction>(mTransactionName, true);
            if (mInExplicitTransaction)
                transaction->mReverseUndoOrder = mExplicitReverseOrder;
            transaction->Add(std::move(change));
            mTransactions.push_back(std::move(transaction));
            mCurrentState = static_cast<int32_t>(mTransactions.size());
            mForceNewTransaction = false;
            mTransactionName.clear();
        }

        mGestureStarted = false;
        CloseTransaction();
        NotifyListeners();
        return true;
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("internal", "Recording an undoable change failed: ", e.what());
    }
    catch (...)
    {
        CORVELL_LOG_ERROR("internal", "Recording an undoable change failed");
    }
    return false;
}

// An early return leaves the mark set, so a later call, at the end of the gesture or the move,
// does the removal.
void UndoSystem::CloseTransaction()
{
    // Removing entries while an application walks them would break its indices.
    if (!mOpenEdits.empty() || mApplying || !mMayHoldEmptyTransaction)
        return;
    mMayHoldEmptyTransaction = false;

    const auto isEmpty = [](const std::unique_ptr<UndoTransaction>& t) { return t->mChanges.empty(); };
    const auto appliedEnd = mTransactions.begin() + mCurrentState;
    // Counted before erasing, while the indices still hold: with A, an empty entry and B in the
    // list and state 2, one empty entry is applied, so the state becomes 1 and B remains the next
    // redo.
    mCurrentState -= static_cast<int32_t>(std::count_if(mTransactions.begin(), appliedEnd, isEmpty));
    if (std::erase_if(mTransactions, isEmpty) > 0)
        NotifyListeners();
}

void UndoSystem::RenamePresetStates(const std::function<bool(JuceCorvellLib::PresetData&)>& rename)
{
    bool renamed = false;
    // RenamePreset stands left of the || so that it runs for each preset change, even after one
    // was renamed.
    for (const std::unique_ptr<UndoTransaction>& transaction : mTransactions)
        for (const std::unique_ptr<UndoableChange>& change : transaction->mChanges)
            if (auto* load = dynamic_cast<PresetUndoableChange*>(change.get()))
                renamed = load->RenamePreset(rename) || renamed;
    if (renamed)
        NotifyListeners();
}

void UndoSystem::BeginParamEdit(uint32_t id)
{
    if (mOpenEdits.empty())
        mGestureStarted = true;
    mOpenEdits.insert(id);
}

void UndoSystem::EndParamEdit(uint32_t id)
{
    mOpenEdits.erase(id);
    // The window restarts only if the gesture recorded something; a click without a change must
    // not let the next edit join an older step.
    if (!mGestureStarted)
        mLastChangeTime = Now();
    CloseTransaction();
}

//==============================================================================
// Transactions and names

void UndoSystem::BeginTransaction(const std::string& name, bool reverseUndoOrder)
{
    // The forced start affects just the first change; AddChange clears it, and
    // mInExplicitTransaction then keeps the rest together until EndTransaction. A pending name is
    // dropped because this name takes its place.
    mInExplicitTransaction = true;
    mForceNewTransaction = true;
    mExplicitReverseOrder = reverseUndoOrder;
    mTransactionName = name;
    mPendingNameSet = false;
}

void UndoSystem::EndTransaction(bool allowMerge)
{
    mInExplicitTransaction = false;
    // With allowMerge a quick change can still join the finished transaction; without it the next
    // change opens a new one.
    mForceNewTransaction = !allowMerge;
    mTransactionName.clear();
}

void UndoSystem::SetNextTransactionName(const std::string& name)
{
    if (mInExplicitTransaction)
        return;
    mPendingName = name;
    mPendingNameTime = Now();
    mPendingNameSet = true;
}

void UndoSystem::ExtendLastTransaction()
{
    // No new start is forced here, so with no redo steps waiting the next changes can join the
    // last applied transaction until EndTransaction is called.
    mInExplicitTransaction = true;
}

void UndoSystem::TouchMergeWindow()
{
    mLastChangeTime = Now();
}

bool UndoSystem::HasPendingTransactionName() const
{
    return mPendingNameSet && WithinMergeWindow(Now(), mPendingNameTime);
}

bool UndoSystem::WouldStartNewTransaction() const
{
    const int64_t now = Now();
    if (IsRecordingBlocked(now))
        return false;
    return !ShouldMerge(WithinMergeWindow(now, mLastChangeTime));
}

void UndoSystem::SetReverseUndoOrder(bool reverse)
{
    const int64_t now = Now();
    if (mApplying || WithinMergeWindow(now, mLastApplyTime) || !mEnabled || WithinClearQuiet(now))
        return;
    if (mForceNewTransaction)
        mExplicitReverseOrder = reverse;
    else if (!mTransactions.empty())
        mTransactions.back()->mReverseUndoOrder = reverse;
}

std::string UndoSystem::GetTransactionName(int32_t state) const
{
    if (state == 0)
        return "Initial State";
    // State n is what transaction n - 1 left behind, hence state 1 shows index 0. Widening first
    // keeps the lowest int32 value from overflowing in the subtraction.
    const UndoTransaction* transaction = GetTransaction(static_cast<int64_t>(state) - 1);
    if (transaction == nullptr)
        return {};
    if (!transaction->mName.empty())
        return transaction->mName;
    if (!transaction->mChanges.empty())
        return transaction->JoinedLabels();
    return "<Empty Transaction>";
}

const UndoTransaction* UndoSystem::GetTransaction(int64_t index) const noexcept
{
    if (index < 0 || index >= GetTransactionCount())
        return nullptr;
    return mTransactions[static_cast<size_t>(index)].get();
}

//==============================================================================
// Moving through the history

bool UndoSystem::Undo()
{
    return CanUndo() && GoToState(mCurrentState - 1);
}

bool UndoSystem::Redo()
{
    return CanRedo() && GoToState(mCurrentState + 1);
}

bool UndoSystem::GoToState(int32_t state)
{
    if (state < 0 || state > GetTransactionCount() || mApplying)
        return false;
    mTargetState = state;
    mApplying = true;
    // A step still waiting to be resumed also returns true: only an outright failure gives false.
    return ApplyToTarget() != StepResult::kFailed;
}

void UndoSystem::Clear()
{
    // The running change is owned by the history; clearing now would destroy it in the middle of
    // its own call.
    if (mRunningChange)
    {
        CORVELL_LOG_ERROR("internal", "Undo history not cleared: a change is being applied");
        return;
    }
    mApplying = true;
    ++mGeneration; // a queued resumption has nothing left to resume
    mResumePending = false;
    mTransactions.clear();
    mCurrentState = 0;
    mTargetState = 0;
    // A kept address could match a later change allocated in the same place, which would then
    // inherit these failed attempts.
    mFailingChange = nullptr;
    mFailedAttempts = 0;
    mMayHoldEmptyTransaction = false;
    mClearTime = Now();
    mApplying = false;
    NotifyListeners();
}

UndoSystem::StepResult UndoSystem::ApplyToTarget()
{
    // Whatever happens below, the history never stays "applying" unless a resumption is queued.
    struct ApplyingGuard
    {
        UndoSystem& self;
        bool keep = false;
        ~ApplyingGuard()
        {
            if (keep)
                return;
            self.mApplying = false;
            self.mTargetState = self.mCurrentState;
        }
    } guard { *this };

    StepResult result = StepResult::kReached;
    try
    {
        const bool reached = mCurrentState > mTargetState ? ApplyUndoDirection(result) : ApplyRedoDirection(result);
        if (reached)
        {
            FinishApplying();
            return StepResult::kReached;
        }
        if (result == StepResult::kPending)
        {
            ScheduleResume();
            // Only a queued resumption keeps mApplying set; if nothing was queued, no later call
            // would finish the move, so the step counts as failed.
            guard.keep = mResumePending;
            if (!mResumePending)
                result = StepResult::kFailed;
        }
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("internal", "Undo history application failed: ", e.what());
        result = StepResult::kFailed;
    }
    catch (...)
    {
        CORVELL_LOG_ERROR("internal", "Undo history application failed");
        result = StepResult::kFailed;
    }

    if (result == StepResult::kFailed)
    {
        mApplying = false;
        mTargetState = mCurrentState;
        NotifyListeners();
    }
    return result;
}

bool UndoSystem::ApplyUndoDirection(StepResult& result)
{
    SkipTransactionsBeforeUndo();
    while (mCurrentState > mTargetState)
    {
        UndoTransaction& transaction = *mTransactions[static_cast<size_t>(mCurrentState - 1)];
        while (transaction.mPosition > 0)
        {
            const size_t index = transaction.NextUndoIndex();
            if (!RunChange(transaction, index, true, result))
            {
                mLastApplyTime = Now();
                return false;
            }
        }
        mLastApplyTime = Now();
        --mCurrentState;
    }
    return true;
}

bool UndoSystem::ApplyRedoDirection(StepResult& result)
{
    SkipTransactionsBeforeRedo();
    while (mCurrentState < mTargetState)
    {
        UndoTransaction& transaction = *mTransactions[static_cast<size_t>(mCurrentState)];
        while (static_cast<size_t>(transaction.mPosition) < transaction.mChanges.size())
        {
            if (!RunChange(transaction, static_cast<size_t>(transaction.mPosition), false, result))
            {
                mLastApplyTime = Now();
                return false;
            }
        }
        mLastApplyTime = Now();
        ++mCurrentState;
    }
    return true;
}

void UndoSystem::SkipTransactionsBeforeUndo()
{
    // A preset change restores everything the later transactions touched: those are marked
    // undone without running them, and undoing resumes at the preset change.
    int32_t presetIndex = mCurrentState;
    // The search goes upward from the target and stops at the oldest preset change. With target 1,
    // state 5 and a preset change at index 2, indices 4 and 3 are marked undone and the state
    // becomes 3; indices 2 and 1 are then really undone.
    for (int32_t i = mTargetState; i < mCurrentState; ++i)
    {
        UndoTransaction& transaction = *mTransactions[static_cast<size_t>(i)];
        // Read before FindPresetChange, so that the smaller value wins if that call moves the
        // position.
        const int32_t position = transaction.mPosition;
        if (transaction.FindPresetChange())
        {
            // On a resumption the changes already undone are not run again.
            transaction.mPosition = std::min(transaction.mPosition, position);
            presetIndex = i;
            break;
        }
    }
    while (presetIndex < mCurrentState - 1)
    {
        mTransactions[static_cast<size_t>(mCurrentState - 1)]->mPosition = 0;
        --mCurrentState;
    }
}

void UndoSystem::SkipTransactionsBeforeRedo()
{
    // The last preset change on the way re-creates the state: the transactions before it are
    // marked redone without running them.
    for (int32_t i = mTargetState - 1; i >= mCurrentState; --i)
    {
        // Going down from the target finds the newest preset change. With state 1, target 5 and
        // one at index 3, indices 1 and 2 are marked redone and the run starts inside index 3.
        UndoTransaction& transaction = *mTransactions[static_cast<size_t>(i)];
        if (const auto presetChange = transaction.FindLastPresetChange())
        {
            // Changes placed before the preset load in the same transaction are skipped too; the
            // larger value keeps a resumed move from going back.
            transaction.mPosition = std::max(transaction.mPosition, static_cast<int32_t>(*presetChange));
            while (mCurrentState < i)
            {
                UndoTransaction& skipped = *mTransactions[static_cast<size_t>(mCurrentState)];
                skipped.mPosition = static_cast<int32_t>(skipped.mChanges.size());
                ++mCurrentState;
            }
            return;
        }
    }
}

bool UndoSystem::RunChange(UndoTransaction& transaction, size_t index, bool undo, StepResult& result)
{
    UndoableChange& change = *transaction.mChanges[index];
    bool done = false;
    bool threw = false;
    mRunningChange = true;
    try
    {
        done = undo ? change.Undo() : change.Redo();
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("internal", undo ? "Undo of \"" : "Redo of \"", change.GetLabel(), "\" failed: ", e.what());
        threw = true;
    }
    catch (...)
    {
        CORVELL_LOG_ERROR("internal", undo ? "Undo of \"" : "Redo of \"", change.GetLabel(), "\" failed");
        threw = true;
    }
    mRunningChange = false;

    if (done)
    {
        mFailingChange = nullptr;
        mFailedAttempts = 0;
        transaction.mPosition += undo ? -1 : 1;
        return true;
    }

    // Attempts are counted for the same change in a row; a failure of another one starts again at
    // 1.
    if (mFailingChange == &change)
        ++mFailedAttempts;
    else
    {
        mFailingChange = &change;
        mFailedAttempts = 1;
    }
    if (mFailedAttempts >= (threw ? kMaxThrowingAttempts : kMaxStepAttempts))
    {
        // Returning true lets the caller's loop go on with the remaining changes, so one broken
        // change cannot block the history.
        DropChange(transaction, index, undo);
        return true;
    }
    result = threw ? StepResult::kFailed : StepResult::kPending;
    return false;
}

void UndoSystem::DropChange(UndoTransaction& transaction, size_t index, bool undo)
{
    CORVELL_LOG_ERROR("internal", "Undoable change \"", transaction.mChanges[index]->GetLabel(), "\" dropped after ",
                      mFailedAttempts, " failed attempts");
    transaction.mChanges.erase(transaction.mChanges.begin() + static_cast<std::ptrdiff_t>(index));
    // An applied change left the transaction: one fewer is applied. A change not yet applied
    // leaves the position where it is.
    if (undo)
        --transaction.mPosition;
    mFailingChange = nullptr;
    mFailedAttempts = 0;
    mMayHoldEmptyTransaction = true;
}

void UndoSystem::ScheduleResume()
{
    // The queued task holds no ownership: once the destructor has reset the token, lock gives null
    // and the task ends.
    std::weak_ptr<UndoSystem*> token = mAliveToken;
    const uint64_t generation = mGeneration;
    bool queued = false;
    try
    {
        queued = mPoster([token, generation] {
            if (const auto alive = token.lock())
                (*alive)->Resume(generation);
        });
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("internal", "Queueing the undo resumption failed: ", e.what());
    }
    if (!queued)
        CORVELL_LOG_ERROR("internal", "Undo step left incomplete: no message thread to resume it");
    mResumePending = queued;
}

void UndoSystem::Resume(uint64_t generation)
{
    // A task queued before Clear carries an older generation, for example 4 against 5, and must
    // not touch a move begun since.
    if (generation != mGeneration || !mApplying || !mResumePending)
        return;
    mResumePending = false;
    ApplyToTarget();
}

void UndoSystem::FinishApplying()
{
    // CloseTransaction returns early while mApplying is set, so the flag has to fall first or
    // empty transactions would stay.
    mApplying = false;
    CloseTransaction();
    NotifyListeners();
}

} // namespace Corvell::WrapperLib
