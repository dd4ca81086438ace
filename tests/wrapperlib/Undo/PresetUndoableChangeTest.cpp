/*
 * Tests the change that undoes a preset load by writing the wanted state to a temporary preset
 * file and loading it back. The fake preset manager logs each action in a shared list, so the
 * tests compare whole sequences: write, raise the loading flag, load, clear the temporary files,
 * lower the flag, and mark as modified where needed. Results and the browser can be made to fail
 * to check the cleanup. The last tests put such changes into a real history, alone and beside
 * parameter and lambda changes.
 */
#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/Undo/UndoTestFakes.h"
#include "wrapperlib/src/Undo/LambdaUndoableChange.h"
#include "wrapperlib/src/Undo/ParameterUndoableChange.h"
#include "wrapperlib/src/Undo/PresetUndoableChange.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace UndoTest;

namespace
{
// The log comes before the manager that writes into it. Tests that run a change twice clear the
// log in between to see one sequence at a time.
struct PresetChangeFixture : ::testing::Test
{
    // The two flags say whether the preset counted as modified in the state before and in the
    // state after; undo uses the first, redo the second.
    PresetUndoableChange Make(bool modifiedBefore = false, bool modifiedAfter = false)
    {
        return PresetUndoableChange(presets, modifiedBefore, MakeState("Before"), MakeState("After"), 0, "",
                                    modifiedAfter);
    }

    std::vector<std::string> log;
    FakePresetManager presets { log };
};
} // namespace

TEST_F(PresetChangeFixture, LabelNamesThePresetOrThePart)
{
    // Part 0 means the whole preset, and parts from 1 up name child part - 1: part 2 of Keys and
    // Bass is Bass. Part 3 has no child here, so its name stays empty. A given label replaces the
    // built one entirely.
    const struct
    {
        int32_t part;
        std::string given;
        const char* label;
    } cases[] = {
        { 0, "", "Preset Load : Warm Pad" },
        { 2, "", "Preset Load (Part 2) : Bass" },
        { 1, "", "Preset Load (Part 1) : Keys" },
        { 3, "", "Preset Load (Part 3) : " },
        { 0, "Convert to Multi", "Convert to Multi" },
    };
    const auto after = MakeState("Warm Pad", { "Keys", "Bass" });
    for (const auto& c : cases)
    {
        const PresetUndoableChange change(presets, false, MakeState("Old"), after, c.part, c.given, false);
        EXPECT_EQ(change.GetLabel(), c.label);
        EXPECT_EQ(change.GetPartIndex(), c.part);
    }
}

// A moved preset's new name reaches the step's own label, and the temporary file an undo or
// redo writes; a label its recorder gave stays.
TEST_F(PresetChangeFixture, ARenameOfThePresetNamesTheStepAgainAndAGivenLabelStays)
{
    // The temporary file takes the name of the preset, not of the part: renaming the child Bass
    // changes the label but still loads "Warm Pad". "Old" exists just in the state before, so its
    // new name shows in neither the label nor the redo.
    const struct
    {
        const char* renamed;
        const char* newName;
        int32_t part;
        std::string given;
        const char* label;
        const char* redoLoads;
    } cases[] = {
        { "Warm Pad", "Soft Pad", 0, "", "Preset Load : Soft Pad", "load tmp/Soft Pad 003" },
        { "Bass", "Deep Bass", 2, "", "Preset Load (Part 2) : Deep Bass", "load tmp/Warm Pad 003" },
        { "Old", "New", 0, "", "Preset Load : Warm Pad", "load tmp/Warm Pad 003" },
        { "Warm Pad", "Soft Pad", 0, "Convert to Multi", "Convert to Multi", "load tmp/Soft Pad 003" },
        { "Nothing", "Something", 0, "", "Preset Load : Warm Pad", "load tmp/Warm Pad 003" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.renamed);
        PresetUndoableChange change(presets, false, MakeState("Old"), MakeState("Warm Pad", { "Keys", "Bass" }),
                                    c.part, c.given, false);
        // The callback edits a preset in place and returns whether it changed anything.
        const bool renamed = change.RenamePreset([&](Corvell::JuceCorvellLib::PresetData& preset) {
            bool found = false;
            const auto follow = [&](Corvell::JuceCorvellLib::PresetDataId& id) {
                if (id.mName != c.renamed)
                    return;
                id.mName = c.newName;
                found = true;
            };
            // A name can sit in the preset itself or in any of its children, so both are visited.
            follow(preset.mId);
            for (Corvell::JuceCorvellLib::PresetDataId& child : preset.mChildren)
                follow(child);
            return found;
        });
        // "Old" also counts as renamed though the label stays the same, because the state before
        // is visited as well.
        EXPECT_EQ(renamed, std::string(c.renamed) != "Nothing");
        EXPECT_EQ(change.GetLabel(), c.label);
        // Leaves the log with the entries of this redo alone.
        log.clear();
        EXPECT_TRUE(change.Redo());
        EXPECT_NE(std::find(log.begin(), log.end(), c.redoLoads), log.end()) << ::testing::PrintToString(log);
    }
}

TEST_F(PresetChangeFixture, UndoReloadsTheStateBeforeThroughATemporaryFile)
{
    PresetUndoableChange change = Make(true, false);
    EXPECT_TRUE(change.Undo());
    // The flag stays up until the temporary files are gone, and "modified" comes after it drops.
    // It appears here because the state before was modified; the redo below returns to an
    // unmodified state and has no such entry.
    const std::vector<std::string> expected { "write Before", "flag on",  "load tmp/Before 003",
                                              "clear tmp, flag on", "flag off", "modified" };
    EXPECT_EQ(log, expected);

    log.clear();
    EXPECT_TRUE(change.Redo());
    EXPECT_EQ(log, (std::vector<std::string> { "write After", "flag on", "load tmp/After 003", "clear tmp, flag on",
                                               "flag off" }));
}

TEST_F(PresetChangeFixture, MissingBrowserThrowsAndStillCleansUp)
{
    // Without a browser the write still succeeds, so the exception comes when the flag is already
    // up.
    presets.hasBrowser = false;
    PresetUndoableChange change = Make(true);
    try
    {
        change.Undo();
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "The preset Browser Controller hasn't been created yet");
    }
    EXPECT_FALSE(presets.loadFlag);
    // The sequence is the normal one without the load, and without "modified" although the change
    // asked for it.
    EXPECT_EQ(log, (std::vector<std::string> { "write Before", "flag on", "clear tmp, flag on", "flag off" }));
}

TEST_F(PresetChangeFixture, FailedWriteOrLoadIsAnError)
{
    struct Case
    {
        bool writeResult;
        bool loadResult;
        const char* message;
    };
    // The first case stops at the write, the second gets as far as the load. Each must throw its
    // own message.
    for (const Case& c : { Case { false, true, "Could not write the temporary preset" },
                           Case { true, false, "Could not load the temporary preset tmp/Before" } })
    {
        log.clear();
        presets.writeResult = c.writeResult;
        presets.browser.loadResult = c.loadResult;
        PresetUndoableChange change = Make(true);
        try
        {
            change.Undo();
            FAIL() << "no exception";
        }
        catch (const Corvell::CException& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_FALSE(presets.loadFlag);
        EXPECT_EQ(presets.modifiedCount, 0);
        // After a failed write the flag was never raised, so the clearing is the last entry. After
        // a failed load "flag off" follows it, so the clearing is the last but one. Calling rfind
        // with position 0 tests for a prefix.
        EXPECT_EQ(log[log.size() - (c.writeResult ? 2 : 1)].rfind("clear tmp", 0), 0u);
    }
}

TEST_F(PresetChangeFixture, FailingPresetStepKeepsTheHistoryWhereItWas)
{
    KeystrandTest::LogCapture capture({ "internal notice" });
    ManualClock clock;
    TaskQueue queue;
    UndoSystem undo(clock.AsClock(), queue.AsPoster());
    // Moves past the time in which a fresh history refuses changes; otherwise there would be no
    // step to undo.
    clock.AdvanceMs(3500);
    undo.AddChange(std::make_unique<PresetUndoableChange>(presets, false, MakeState("Before"), MakeState("After"), 0, "", false));
    presets.hasBrowser = false;
    EXPECT_FALSE(undo.Undo());
    // The exception is caught by the history and logged. The position stays at 1, so the same step
    // can be tried again.
    EXPECT_EQ(undo.GetCurrentState(), 1);
    EXPECT_FALSE(undo.IsApplying());
    EXPECT_TRUE(capture.HasLine("internal", "error", "The preset Browser Controller hasn't been created yet"))
        << capture.AllLines();

    // With the browser back, the retry succeeds: one failure neither drops the change nor blocks
    // the next undo.
    presets.hasBrowser = true;
    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(undo.GetCurrentState(), 0);
}

TEST(MixedHistory, UndoAndRedoAcrossEveryKindOfChange)
{
    std::vector<std::string> log;
    FakePresetManager presets(log);
    FakeController controller;
    controller.presetManager = &presets;
    constexpr uint32_t kGain = MakeInternalParamId(0, 5);
    controller.AddParam(kGain, "Gain", 0.1f);
    ManualClock clock;
    TaskQueue queue;
    UndoSystem undo(clock.AsClock(), queue.AsPoster());
    clock.AdvanceMs(3500);

    // Stores the value and records the change, taking the old value first, as the controller
    // would.
    const auto edit = [&](float value) {
        const ParamValue old = controller.GetParamInterface(kGain).GetValue();
        controller.params[kGain]->SetValueAndNotify(ParamValue(value), ChangeSource::kHostSetNormalized, true);
        undo.AddChange(std::make_unique<ParameterUndoableChange>(controller, &controller, kGain, old, ParamValue(value)));
    };
    bool lambdaApplied = true;
    // Each change is 500 ms after the last, too far apart to merge, so four changes make four
    // steps.
    edit(0.4f);
    clock.AdvanceMs(500);
    // The first callback is the redo, the second the undo. Each sets the flag and returns true for
    // success: the undo assigns false and negates it.
    undo.AddLambdaChange([&] { return lambdaApplied = true; }, [&] { return !(lambdaApplied = false); }, "Tag");
    clock.AdvanceMs(500);
    undo.AddChange(std::make_unique<PresetUndoableChange>(presets, false, MakeState("Init"), MakeState("Lead"), 0, "",
                                                          false));
    clock.AdvanceMs(500);
    edit(0.8f);
    ASSERT_EQ(undo.GetTransactionCount(), 4);
    EXPECT_EQ(undo.GetTransactionName(3), "Preset Load : Lead");

    // Step by step back: every change runs.
    ASSERT_TRUE(undo.Undo());
    // Undoing 0.4 > 0.8 gives 0.4; the last undo further down takes 0.1 > 0.4 back to 0.1.
    EXPECT_FLOAT_EQ(controller.Value(kGain), 0.4f);
    ASSERT_TRUE(undo.Undo());
    EXPECT_NE(std::find(log.begin(), log.end(), "load tmp/Init 003"), log.end());
    ASSERT_TRUE(undo.Undo());
    EXPECT_FALSE(lambdaApplied);
    ASSERT_TRUE(undo.Undo());
    EXPECT_FLOAT_EQ(controller.Value(kGain), 0.1f);
    // At the initial state there is no step left to undo.
    EXPECT_FALSE(undo.Undo());

    // One jump forward: the preset load re-creates what came before it.
    log.clear();
    // The preset load is step 3, so the jump starts there and steps 1 and 2 do not run. Step 4
    // then sets Gain to 0.8.
    ASSERT_TRUE(undo.GoToState(4));
    EXPECT_NE(std::find(log.begin(), log.end(), "load tmp/Lead 003"), log.end());
    EXPECT_FALSE(lambdaApplied); // skipped: the preset load stands for it
    EXPECT_FLOAT_EQ(controller.Value(kGain), 0.8f);
    EXPECT_EQ(undo.GetCurrentState(), 4);
}
