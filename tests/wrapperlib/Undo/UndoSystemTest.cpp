/*
 * Exercises the undo history itself: when changes merge into one step, when recording is refused,
 * and how undo, redo and jumps run the steps. The fixture supplies a clock that moves on request
 * and a task queue that runs on request, so time windows and deferred retries are exact.
 * LoggingChange writes "undo x" or "redo x" into a shared log, which shows the order of execution.
 * Later tests cover steps that fail, throw or need several attempts, then clearing, listeners and
 * the transaction guard.
 */
#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/Undo/UndoTestFakes.h"
#include "wrapperlib/src/Undo/ParameterUndoableChange.h"
#include "wrapperlib/src/Undo/PresetUndoableChange.h"
#include "wrapperlib/src/Undo/UndoTransactionGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace UndoTest;

namespace
{
// Counts notifications; a test may set onChange to act, or throw, from inside the call.
class CountingListener : public Corvell::JuceCorvellLib::IUndoSystem::Listener
{
public:
    void UndoStateChanged() override
    {
        ++calls;
        if (onChange)
            onChange();
    }
    int calls = 0;
    std::function<void()> onChange;
};

/** A history whose clock and message queue the test drives; recording is open at start. */
struct UndoFixture : ::testing::Test
{
    UndoFixture()
    {
        clock.AdvanceMs(3500); // past the quiet time of a fresh history
        // The history holds a bare pointer to the listener, which lives in the same fixture.
        undo.AddListener(&listener);
    }

    // False means the history refused the change; nothing was recorded then.
    bool Add(const std::string& label) { return undo.AddChange(std::make_unique<LoggingChange>(log, label)); }
    /** `label` after `ms` milliseconds. */
    bool AddAfter(double ms, const std::string& label)
    {
        // The time passes before the change is added, so ms is the gap to whatever happened last.
        clock.AdvanceMs(ms);
        return Add(label);
    }

    // Clock and queue are declared before the history, which takes its time and posting functions
    // from them, and so they also outlive it.
    ManualClock clock;
    TaskQueue queue;
    UndoSystem undo { clock.AsClock(), queue.AsPoster() };
    std::vector<std::string> log;
    CountingListener listener;
};
} // namespace

TEST_F(UndoFixture, ChangesMergeOnlyWithinTheWindow)
{
    // The window is shorter than 120 ms: a gap of 119 merges, a gap of exactly 120 starts a second
    // step.
    const struct
    {
        double gapMs;
        int64_t transactions;
    } cases[] = { { 0, 1 }, { 50, 1 }, { 119, 1 }, { 120, 2 }, { 200, 2 }, { 5000, 2 } };
    for (const auto& c : cases)
    {
        undo.Clear();
        // Clear starts a quiet time in which nothing is recorded; after 3000 ms it is over and "a"
        // is accepted.
        clock.AdvanceMs(3000);
        ASSERT_TRUE(Add("a"));
        ASSERT_TRUE(AddAfter(c.gapMs, "b"));
        EXPECT_EQ(undo.GetTransactionCount(), c.transactions) << c.gapMs;
        EXPECT_EQ(undo.GetCurrentState(), c.transactions);
    }
}

TEST_F(UndoFixture, EditGestureMergesWhateverTheGap)
{
    Add("before");
    clock.AdvanceMs(500);
    // From here to EndParamEdit the gap no longer counts, so even the 2000 ms pause before "drag
    // 3" stays in one step.
    undo.BeginParamEdit(7);
    AddAfter(10, "drag 1"); // the first change of a gesture opens its own step
    AddAfter(700, "drag 2");
    AddAfter(2000, "drag 3");
    undo.EndParamEdit(7);
    ASSERT_EQ(undo.GetTransactionCount(), 2);
    EXPECT_EQ(undo.GetTransactionName(2), "drag 1 | drag 2 | drag 3");

    // The end of the gesture opens a fresh window.
    AddAfter(50, "after");
    // Counted from the end of the gesture, 50 ms is inside the window, so "after" joins the drag
    // step. The next gap of 200 ms is outside.
    EXPECT_EQ(undo.GetTransactionCount(), 2);
    AddAfter(200, "later");
    EXPECT_EQ(undo.GetTransactionCount(), 3);
}

TEST_F(UndoFixture, NothingIsRecordedRightAfterAnUndoStep)
{
    Add("a");
    AddAfter(500, "b");
    // The position is now 1 of 2: "b" is undone but kept for redo.
    ASSERT_TRUE(undo.Undo());
    EXPECT_TRUE(undo.CanRedo());

    // An undo can make parameters report new values shortly afterwards. Recording those would cut
    // off the redo steps, so a refused change must leave them alone.
    EXPECT_FALSE(AddAfter(80, "too soon"));
    EXPECT_EQ(undo.GetTransactionCount(), 2);
    EXPECT_TRUE(undo.CanRedo());

    EXPECT_TRUE(AddAfter(70, "fresh")); // 150 ms after the undo
    // The count is still 2 because "fresh" took the place of "b", the step that could have been
    // redone.
    EXPECT_EQ(undo.GetTransactionCount(), 2);
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.GetTransactionName(2), "fresh");
}

TEST_F(UndoFixture, NothingIsRecordedSoonAfterClear)
{
    Add("a");
    undo.Clear();
    EXPECT_EQ(undo.GetTransactionCount(), 0);
    EXPECT_FALSE(AddAfter(2000, "too soon"));
    // The history is empty, yet the answer is no: during the quiet time a change would not be
    // recorded at all.
    EXPECT_FALSE(undo.WouldStartNewTransaction());
    // 2000 + 1100 = 3100 ms after Clear. The refused attempt did not start the wait again.
    EXPECT_TRUE(AddAfter(1100, "ok"));
    EXPECT_EQ(undo.GetTransactionCount(), 1);
}

TEST(UndoSystemStart, AFreshHistoryWaitsLikeAClearedOne)
{
    ManualClock clock;
    TaskQueue queue;
    UndoSystem undo(clock.AsClock(), queue.AsPoster());
    std::vector<std::string> log;
    // 1000 ms is too early. The second attempt comes at 3100 ms and is taken, counted from
    // construction and not from the refused attempt.
    clock.AdvanceMs(1000);
    EXPECT_FALSE(undo.AddChange(std::make_unique<LoggingChange>(log, "a")));
    clock.AdvanceMs(2100);
    EXPECT_TRUE(undo.AddChange(std::make_unique<LoggingChange>(log, "a")));
}

TEST_F(UndoFixture, DisabledRecordingDropsChanges)
{
    undo.SetEnabled(false);
    EXPECT_FALSE(Add("a"));
    // Enabling again takes effect at once, with no quiet time as after Clear.
    undo.SetEnabled(true);
    EXPECT_TRUE(Add("a"));
}

TEST_F(UndoFixture, PendingNameOpensANamedStepOnlyWithinTheWindow)
{
    Add("first");
    clock.AdvanceMs(10);
    // A pending name forces a new step and is used up by it, so it cannot name a second one.
    undo.SetNextTransactionName("Sequencer Regen");
    EXPECT_TRUE(undo.HasPendingTransactionName());
    AddAfter(50, "second"); // 60 ms after "first": would merge without the name
    ASSERT_EQ(undo.GetTransactionCount(), 2);
    EXPECT_EQ(undo.GetTransactionName(2), "Sequencer Regen");
    EXPECT_FALSE(undo.HasPendingTransactionName());

    clock.AdvanceMs(500);
    undo.SetNextTransactionName("Ignored");
    // 200 ms without a change lets the name expire, so "third" shows its own label.
    clock.AdvanceMs(200);
    EXPECT_FALSE(undo.HasPendingTransactionName());
    Add("third");
    ASSERT_EQ(undo.GetTransactionCount(), 3);
    EXPECT_EQ(undo.GetTransactionName(3), "third");
}

TEST_F(UndoFixture, ExplicitTransactionFormsOneNamedStepUndoneInOrder)
{
    undo.BeginTransaction("Batch", false);
    // The open transaction already has a name, so this one is not used for it.
    undo.SetNextTransactionName("Ignored inside");
    Add("a");
    AddAfter(500, "b");
    AddAfter(900, "c");
    // Ending with merge leaves the window open: "joins" comes 50 ms later and becomes part of the
    // batch. The gaps of 500 and 900 ms inside the transaction did not matter.
    undo.EndTransaction(true);
    AddAfter(50, "joins");
    ASSERT_EQ(undo.GetTransactionCount(), 1);
    EXPECT_EQ(undo.GetTransactionName(1), "Batch");

    ASSERT_TRUE(undo.Undo());
    // The transaction was begun with reverse false, so undo runs in the order of recording, as
    // redo does.
    EXPECT_EQ(log, (std::vector<std::string> { "undo a", "undo b", "undo c", "undo joins" }));
    log.clear();
    clock.AdvanceMs(200);
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(log, (std::vector<std::string> { "redo a", "redo b", "redo c", "redo joins" }));
}

TEST_F(UndoFixture, EndTransactionWithoutMergeSeparatesTheNextChange)
{
    undo.BeginTransaction("Batch", true);
    Add("a");
    // Ending without merge closes the window at once, so "b" opens a new step although it comes
    // only 50 ms later.
    undo.EndTransaction(false);
    AddAfter(50, "b");
    EXPECT_EQ(undo.GetTransactionCount(), 2);

    // Opens the newest step again as a transaction, so "c" joins "b" after 900 ms. It has to be
    // ended like any other.
    undo.ExtendLastTransaction();
    AddAfter(900, "c");
    EXPECT_TRUE(undo.IsInTransaction());
    undo.EndTransaction(false);
    EXPECT_EQ(undo.GetTransactionCount(), 2);
    // The step had no name of its own, so its name is joined from the labels.
    EXPECT_EQ(undo.GetTransactionName(2), "b | c");
}

TEST_F(UndoFixture, ReverseOrderUndoesFromTheLastChange)
{
    Add("a");
    AddAfter(10, "b");
    ASSERT_TRUE(undo.Undo());
    // Steps formed by merging undo backwards, so a change that builds on an earlier one is taken
    // back first.
    EXPECT_EQ(log, (std::vector<std::string> { "undo b", "undo a" }));
}

TEST_F(UndoFixture, SetReverseUndoOrderChangesTheNewestStep)
{
    Add("a");
    AddAfter(10, "b");
    undo.SetReverseUndoOrder(false);
    // GetTransaction counts from 0, while states and GetTransactionName count from 1, with 0 for
    // the initial state.
    EXPECT_FALSE(undo.GetTransaction(0)->mReverseUndoOrder);

    // Blocked right after an undo step.
    clock.AdvanceMs(200);
    undo.Undo();
    undo.Redo();
    undo.SetReverseUndoOrder(true);
    // The call is ignored in the short time after an undo or redo, just as new changes are. 200 ms
    // later it works.
    EXPECT_FALSE(undo.GetTransaction(0)->mReverseUndoOrder);
    clock.AdvanceMs(200);
    undo.SetReverseUndoOrder(true);
    EXPECT_TRUE(undo.GetTransaction(0)->mReverseUndoOrder);
}

TEST_F(UndoFixture, TransactionNames)
{
    EXPECT_EQ(undo.GetTransactionName(0), "Initial State");
    Add("Cutoff : 1 > 2");
    AddAfter(10, "Gain : 3 > 4");
    EXPECT_EQ(undo.GetTransactionName(1), "Cutoff : 1 > 2 | Gain : 3 > 4");
    // An index past the end or below zero gives an empty name instead of failing.
    EXPECT_EQ(undo.GetTransactionName(2), "");
    EXPECT_EQ(undo.GetTransactionName(-1), "");
}

TEST_F(UndoFixture, WouldStartNewTransactionFollowsTheMergeRule)
{
    EXPECT_TRUE(undo.WouldStartNewTransaction());
    Add("a");
    clock.AdvanceMs(50);
    EXPECT_FALSE(undo.WouldStartNewTransaction());
    // 50 + 100 = 150 ms since "a", so the window has closed.
    clock.AdvanceMs(100);
    EXPECT_TRUE(undo.WouldStartNewTransaction());
    // Starts the window again from now without recording anything.
    undo.TouchMergeWindow();
    EXPECT_FALSE(undo.WouldStartNewTransaction());
}

TEST_F(UndoFixture, BoundaryMovesDoNothing)
{
    EXPECT_FALSE(undo.Undo());
    Add("a");
    AddAfter(500, "b");
    // Moves that go nowhere must not notify, so the count is compared before and after.
    const int callsBefore = listener.calls;
    EXPECT_FALSE(undo.Redo());
    // With two steps the valid states run from 0 to 2.
    EXPECT_FALSE(undo.GoToState(3));
    EXPECT_FALSE(undo.GoToState(-1));
    EXPECT_EQ(listener.calls, callsBefore);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(undo.GetCurrentState(), 2);
}

TEST_F(UndoFixture, GoToStateRunsEveryStepOnTheWay)
{
    // The gaps of 500 ms keep the three changes in three separate steps.
    for (const char* label : { "1", "2", "3" })
        AddAfter(500, label);
    ASSERT_TRUE(undo.GoToState(0));
    EXPECT_EQ(log, (std::vector<std::string> { "undo 3", "undo 2", "undo 1" }));
    log.clear();
    // Stops short of the newest state: step 3 stays undone and can still be redone.
    ASSERT_TRUE(undo.GoToState(2));
    EXPECT_EQ(log, (std::vector<std::string> { "redo 1", "redo 2" }));
    EXPECT_EQ(undo.GetCurrentState(), 2);
    EXPECT_FALSE(undo.IsApplying());
}

TEST_F(UndoFixture, PresetLoadIsJumpedOverWithoutReplayingWhatItOverrides)
{
    FakePresetManager presets(log);
    AddAfter(500, "1");
    AddAfter(500, "2");
    clock.AdvanceMs(500);
    // The preset load sits in the middle of step 3, so the jumps have to split that step: one
    // change comes before the load and one after it.
    undo.BeginTransaction("Load", true);
    Add("3a");
    undo.AddChange(std::make_unique<PresetUndoableChange>(presets, false, MakeState("Before"), MakeState("After"), 0,
                                                          "", false));
    Add("3b");
    undo.EndTransaction(false);
    AddAfter(500, "4");
    AddAfter(500, "5");
    ASSERT_EQ(undo.GetTransactionCount(), 5);

    ASSERT_TRUE(undo.GoToState(0));
    // Going back, the load of "Before" makes undoing 5, 4 and 3b pointless, so they are skipped.
    // What was recorded before the load is undone one by one.
    const std::vector<std::string> undone { "write Before", "flag on", "load tmp/Before 003", "clear tmp, flag on",
                                            "flag off", "undo 3a", "undo 2", "undo 1" };
    EXPECT_EQ(log, undone);
    EXPECT_EQ(undo.GetCurrentState(), 0);

    log.clear();
    ASSERT_TRUE(undo.GoToState(5));
    // Going forward, the load of "After" covers 1, 2 and 3a, and only what follows the load is
    // redone.
    const std::vector<std::string> redone { "write After", "flag on", "load tmp/After 003", "clear tmp, flag on",
                                            "flag off", "redo 3b", "redo 4", "redo 5" };
    EXPECT_EQ(log, redone);
    EXPECT_EQ(undo.GetCurrentState(), 5);
}

TEST_F(UndoFixture, StepThatIsNotCompleteIsResumedFromTheMessageQueue)
{
    int attempts = 0;
    // The undo callback reports "not complete" twice and succeeds on the third call.
    undo.AddLambdaChange([] { return true; }, [&] { return ++attempts >= 3; }, "slow");
    const int callsBefore = listener.calls;

    // True means the undo was started, not that it is finished: the position stays at 1 and a
    // resumption is waiting in the queue.
    EXPECT_TRUE(undo.Undo());
    EXPECT_TRUE(undo.IsApplying());
    EXPECT_TRUE(undo.HasPendingResume());
    EXPECT_EQ(undo.GetCurrentState(), 1);
    // 1000 ms is far beyond the usual block after a step, so the refusal comes from the step still
    // being applied.
    EXPECT_FALSE(AddAfter(1000, "while applying"));
    EXPECT_FALSE(undo.Redo());

    queue.RunAll();
    // The first attempt ran inside Undo, the other two from the queue.
    EXPECT_EQ(attempts, 3);
    EXPECT_FALSE(undo.IsApplying());
    EXPECT_EQ(undo.GetCurrentState(), 0);
    // Listeners hear once, when the whole move is done, and not for each attempt.
    EXPECT_EQ(listener.calls, callsBefore + 1);
}

TEST_F(UndoFixture, StepThatKeepsFailingIsDropped)
{
    KeystrandTest::LogCapture capture({ "internal notice" });
    int stuckAttempts = 0;
    Add("fine");
    // No time passes after "fine", so both changes share one step. Undo runs backwards and reaches
    // "stuck" first.
    undo.AddLambdaChange([] { return true; }, [&] {
        ++stuckAttempts;
        return false;
    }, "stuck");

    EXPECT_TRUE(undo.Undo());
    queue.RunAll();
    // The limit keeps a change that never completes from retrying forever.
    EXPECT_EQ(stuckAttempts, UndoSystem::kMaxStepAttempts);
    EXPECT_TRUE(queue.tasks.empty());
    EXPECT_FALSE(undo.IsApplying());
    EXPECT_EQ(undo.GetCurrentState(), 0);
    // Once "stuck" is dropped, the rest of the step still runs and the undo completes.
    EXPECT_EQ(log, (std::vector<std::string> { "undo fine" }));
    ASSERT_EQ(undo.GetTransaction(0)->mChanges.size(), 1u);
    EXPECT_TRUE(capture.HasLine("internal", "error", "Undoable change \"stuck\" dropped after 100 failed attempts"))
        << capture.AllLines();

    // The history still works: redo runs the change that is left.
    clock.AdvanceMs(200);
    EXPECT_TRUE(undo.Redo());
    EXPECT_EQ(log.back(), "redo fine");
}

TEST_F(UndoFixture, DroppedLastChangeRemovesItsTransaction)
{
    Add("first");
    clock.AdvanceMs(500);
    undo.AddLambdaChange([] { return true; }, [] { return false; }, "stuck");
    ASSERT_EQ(undo.GetTransactionCount(), 2);
    EXPECT_TRUE(undo.Undo());
    queue.RunAll();
    // The dropped change was the only one in its step, so the step goes with it. The position
    // falls to 1, the end of the history, which leaves nothing to redo.
    EXPECT_EQ(undo.GetTransactionCount(), 1);
    EXPECT_EQ(undo.GetCurrentState(), 1);
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoFixture, ThrowingStepIsReportedThenDropped)
{
    KeystrandTest::LogCapture capture({ "internal notice" });
    Add("fine");
    clock.AdvanceMs(500);
    undo.AddLambdaChange([] { return true; }, []() -> bool { throw std::runtime_error("engine gone"); }, "broken");

    // A throwing change is not retried from the queue: each Undo makes one attempt, returns false
    // and stays at state 2. The loop stops one short of the limit.
    for (int attempt = 1; attempt < UndoSystem::kMaxThrowingAttempts; ++attempt)
    {
        EXPECT_FALSE(undo.Undo()) << attempt;
        EXPECT_FALSE(undo.IsApplying());
        EXPECT_EQ(undo.GetCurrentState(), 2);
    }
    EXPECT_TRUE(capture.HasLine("internal", "error", "Undo of \"broken\" failed: engine gone")) << capture.AllLines();

    EXPECT_TRUE(undo.Undo()); // the last attempt drops the change and goes on
    EXPECT_EQ(undo.GetCurrentState(), 1);
    EXPECT_EQ(undo.GetTransactionCount(), 1);
}

TEST_F(UndoFixture, EmptyLambdaFailsWithoutEscaping)
{
    KeystrandTest::LogCapture capture({ "internal notice" });
    // Calling an empty callback counts as a failed undo: it is logged and does not reach the
    // caller as an exception.
    undo.AddLambdaChange(nullptr, nullptr, "empty");
    EXPECT_FALSE(undo.Undo());
    EXPECT_FALSE(undo.IsApplying());
    EXPECT_EQ(capture.Count("Undo of \"empty\" failed"), 1u) << capture.AllLines();
}

TEST_F(UndoFixture, ResumptionWithoutAMessageQueueGivesUp)
{
    // The queue now refuses tasks. An unfinished step could never be resumed, so the history must
    // give up at once or it would stay in the applying state and block recording.
    queue.accept = false;
    undo.AddLambdaChange([] { return true; }, [] { return false; }, "slow");
    EXPECT_FALSE(undo.Undo());
    EXPECT_FALSE(undo.IsApplying());
    EXPECT_EQ(undo.GetCurrentState(), 1);
}

TEST_F(UndoFixture, ClearCancelsAPendingResumption)
{
    undo.AddLambdaChange([] { return true; }, [] { return false; }, "slow");
    EXPECT_TRUE(undo.Undo());
    undo.Clear();
    EXPECT_FALSE(undo.IsApplying());
    EXPECT_EQ(undo.GetTransactionCount(), 0);
    // The queued task cannot be taken back, so it still runs, but it finds its resumption
    // cancelled and changes nothing.
    EXPECT_EQ(queue.RunAll(), 1);
    EXPECT_FALSE(undo.IsApplying());
}

TEST(UndoSystemLifetime, QueuedResumptionOutlivesTheHistory)
{
    ManualClock clock;
    TaskQueue queue;
    auto undo = std::make_unique<UndoSystem>(clock.AsClock(), queue.AsPoster());
    clock.AdvanceMs(3500);
    undo->AddLambdaChange([] { return true; }, [] { return false; }, "slow");
    EXPECT_TRUE(undo->Undo());
    // The history is destroyed while its task is still queued. The task must notice this and not
    // touch the history when it runs.
    undo.reset();
    EXPECT_EQ(queue.RunAll(), 1);
}

TEST_F(UndoFixture, ClearInsideAChangeIsRefused)
{
    undo.AddLambdaChange([] { return true; }, [this] {
        // Clearing here would destroy the change whose callback is running. The call is ignored
        // and the undo finishes normally.
        undo.Clear();
        return true;
    }, "clears");
    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(undo.GetTransactionCount(), 1);
    EXPECT_EQ(undo.GetCurrentState(), 0);
}

TEST_F(UndoFixture, ListenersAreToldAndMayLeaveDuringTheCall)
{
    CountingListener leaving, throwing, last;
    // Removing itself changes the listener list while the history is walking through it; the
    // listeners after it must still be told.
    leaving.onChange = [&] { undo.RemoveListener(&leaving); };
    throwing.onChange = [] { throw std::runtime_error("listener"); };
    undo.AddListener(&leaving);
    undo.AddListener(&throwing);
    undo.AddListener(&last);
    {
        KeystrandTest::LogCapture capture({ "internal notice" });
        Add("a");
        // "b" merges into the step of "a", and listeners are told all the same.
        Add("b");
    }
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(throwing.calls, 2);
    // An exception from the listener before it does not stop the call from reaching this one.
    EXPECT_EQ(last.calls, 2);
    // These listeners are locals and the history outlives them, so they have to be removed before
    // the function returns.
    undo.RemoveListener(&throwing);
    undo.RemoveListener(&last);
}

TEST_F(UndoFixture, TransactionGuardEndsOnlyWhatItBegan)
{
    {
        UndoTransactionGuard outer(&undo, "Outer", true, false);
        EXPECT_TRUE(outer.IsActive());
        {
            // A transaction is already open, so the inner guard begins none and its destructor
            // must not end the outer one.
            UndoTransactionGuard inner(&undo, "Inner", true, true);
            EXPECT_FALSE(inner.IsActive());
            Add("a");
        }
        EXPECT_TRUE(undo.IsInTransaction());
        // Joins "Outer" after 1000 ms, which shows that the transaction is still open.
        AddAfter(1000, "b");
    }
    EXPECT_FALSE(undo.IsInTransaction());
    AddAfter(10, "c"); // the guard ended without merge
    ASSERT_EQ(undo.GetTransactionCount(), 2);
    EXPECT_EQ(undo.GetTransactionName(1), "Outer");

    // A null history is allowed; the guard then does nothing.
    UndoTransactionGuard none(nullptr, "x", true, true);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(UndoFixture, TransactionGuardEndsOnException)
{
    try
    {
        UndoTransactionGuard guard(&undo, "Failing", true, false);
        // Leaving the block by exception runs the guard's destructor, which ends the transaction.
        // Otherwise all later changes would fall into it.
        throw std::runtime_error("failure inside");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_FALSE(undo.IsInTransaction());
}
