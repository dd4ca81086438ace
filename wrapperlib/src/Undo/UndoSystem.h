#pragma once

#include "wrapperlib/src/Undo/IUndoSystem.h"
#include "wrapperlib/src/Undo/UndoTransaction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class PresetData;
}

namespace Corvell::WrapperLib
{

/** The controller's undo history.

    Changes that follow each other within 120 ms merge into one transaction, as do all
    changes of an explicit transaction or of an edit gesture. Nothing is recorded while an
    undo or redo applies, within 120 ms after one step, or within 3 s after Clear. Undo and
    redo skip over what a preset load overrides, and a step whose change answers false is
    resumed later from the message thread (a step that keeps failing is dropped).
    @code
    UndoSystem undo;
    undo.AddChange(std::make_unique<ParameterUndoableChange>(params, controller, id, oldValue, newValue));
    undo.Undo();
    @endcode

    Time comes from an injectable monotonic clock in nanoseconds; resumptions go through an
    injectable poster (by default the JUCE message queue). Message thread only; no lock.
*/
class UndoSystem : public JuceCorvellLib::IUndoSystem
{
public:
    /** Monotonic time in nanoseconds. */
    using Clock = std::function<int64_t()>;
    /** Runs the task later on the message thread; false when it cannot be queued. */
    using Poster = std::function<bool(std::function<void()>)>;

    /** Differences are compared in single precision, as nanoseconds. */
    static constexpr float kMergeWindowNs = 1.2e8f;
    static constexpr float kClearQuietNs = 3.0e9f;
    /** Runs of one change that answer false (each resumed later) before it is dropped. */
    static constexpr int kMaxStepAttempts = 100;
    /** Runs of one change that throw (each reported to the caller) before it is dropped. */
    static constexpr int kMaxThrowingAttempts = 3;

    /** The steady clock and the JUCE message queue. */
    UndoSystem();
    UndoSystem(Clock clock, Poster poster);
    ~UndoSystem() override;

    // IUndoSystem
    bool AddLambdaChange(StepFunction redo, StepFunction undo, const std::string& label) override;
    bool IsEnabled() const override { return mEnabled; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    int32_t GetCurrentState() const override { return mCurrentState; }
    int64_t GetTransactionCount() const override { return static_cast<int64_t>(mTransactions.size()); }
    std::string GetTransactionName(int32_t state) const override;
    bool Undo() override;
    bool CanUndo() const override { return mCurrentState > 0; }
    bool Redo() override;
    bool CanRedo() const override { return mCurrentState < GetTransactionCount(); }
    bool IsApplying() const override { return mApplying; }
    void Clear() override;
    bool GoToState(int32_t state) override;
    void BeginTransaction(const std::string& name, bool reverseUndoOrder) override;
    void EndTransaction(bool allowMerge) override;
    void SetNextTransactionName(const std::string& name) override;
    void ExtendLastTransaction() override;
    void TouchMergeWindow() override;
    bool IsInTransaction() const override { return mInExplicitTransaction; }
    bool HasPendingTransactionName() const override;
    bool WouldStartNewTransaction() const override;
    void SetReverseUndoOrder(bool reverse) override;

    /** Records a change (the history owns it from now on); false when it was dropped. */
    bool AddChange(std::unique_ptr<UndoableChange> change);
    /** Removes transactions left without changes, unless an edit gesture is open. */
    void CloseTransaction();
    /** The first and last edits of a gesture (a knob drag) on a parameter. */
    void BeginParamEdit(uint32_t id);
    void EndParamEdit(uint32_t id);

    /** Hands both states of every preset load to `rename` (true when it changed one); the
        listeners are told when one changed, since a step's label may have changed with it. */
    void RenamePresetStates(const std::function<bool(JuceCorvellLib::PresetData&)>& rename);

    /** Transaction `index` (0-based), or null. */
    const UndoTransaction* GetTransaction(int64_t index) const noexcept;
    int32_t GetTargetState() const noexcept { return mTargetState; }
    /** Whether a resumption of an interrupted step is queued. */
    bool HasPendingResume() const noexcept { return mResumePending; }

private:
    enum class StepResult
    {
        kReached, ///< the target state is reached
        kPending, ///< a change answered false; a resumption is queued
        kFailed   ///< a change threw, or no resumption could be queued
    };

    int64_t Now() const;
    bool WithinMergeWindow(int64_t now, int64_t since) const noexcept;
    bool WithinClearQuiet(int64_t now) const noexcept;
    /** The gates shared by AddChange and WouldStartNewTransaction. */
    bool IsRecordingBlocked(int64_t now) const noexcept;
    bool ShouldMerge(bool quick) const noexcept;

    StepResult ApplyToTarget();
    bool ApplyUndoDirection(StepResult& result);
    bool ApplyRedoDirection(StepResult& result);
    void SkipTransactionsBeforeUndo();
    void SkipTransactionsBeforeRedo();
    /** Runs one change; false when it is not complete (it may have been dropped instead). */
    bool RunChange(UndoTransaction& transaction, size_t index, bool undo, StepResult& result);
    void DropChange(UndoTransaction& transaction, size_t index, bool undo);
    void ScheduleResume();
    void Resume(uint64_t generation);
    void FinishApplying();

    Clock mClock;
    Poster mPoster;
    int32_t mCurrentState = 0;
    int32_t mTargetState = 0;
    std::vector<std::unique_ptr<UndoTransaction>> mTransactions;
    bool mApplying = false;
    bool mInExplicitTransaction = false;
    bool mExplicitReverseOrder = true;
    bool mForceNewTransaction = false;
    bool mEnabled = true;
    std::string mTransactionName;
    std::set<uint32_t> mOpenEdits;
    bool mGestureStarted = false;
    int64_t mLastChangeTime = 0;
    int64_t mLastApplyTime = 0;
    std::string mPendingName;
    bool mPendingNameSet = false;
    int64_t mPendingNameTime = 0;
    int64_t mClearTime = 0;

    // Resumption and failure bookkeeping.
    bool mRunningChange = false;
    bool mResumePending = false;
    bool mMayHoldEmptyTransaction = false; ///< spares CloseTransaction a scan of the whole history
    uint64_t mGeneration = 0;
    const UndoableChange* mFailingChange = nullptr;
    int mFailedAttempts = 0;
    std::shared_ptr<UndoSystem*> mAliveToken;
};

} // namespace Corvell::WrapperLib
