/*
 * Runs parameter changes through a real undo history against a fake controller and preset manager,
 * with a clock the test moves by hand. A test stores a value and records the old and new pair
 * through Edit, then undoes or redoes and looks at the controller's values, its edit log and the
 * preset's modified count. Since no real time passes, AdvanceMs alone decides whether two edits
 * fall into one step. Failure cases also read the captured log.
 */
#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/Undo/UndoTestFakes.h"
#include "wrapperlib/src/Undo/ParameterUndoableChange.h"

#include <gtest/gtest.h>

using namespace UndoTest;

namespace
{
constexpr uint32_t kCutoff = MakeVstParamId(0, 3);
constexpr uint32_t kMode = MakeVstParamId(0, 4);
constexpr uint32_t kDrive = MakeInternalParamId(0, 1);
constexpr uint32_t kTone = MakeInternalParamId(0, 2);

struct ParameterChangeFixture : ::testing::Test
{
    // The four parameters cover the kinds of value text: a unit with a range, a list of items, and
    // plain numbers.
    ParameterChangeFixture()
    {
        // A fresh history refuses changes at first, so without this jump Edit would record
        // nothing.
        clock.AdvanceMs(3500);
        controller.presetManager = &presets;
        controller.AddParam(kCutoff, "Cutoff", 0.25f, "Hz", nullptr, 0.0f, 100.0f);
        controller.AddParam(kMode, "Mode", 0.0f, "", &offOn);
        controller.AddParam(kDrive, "Drive", 0.2f);
        controller.AddParam(kTone, "Tone", 0.1f);
    }

    /** What the controller does for a recorded edit: store, then record old -> new. */
    bool Edit(uint32_t id, float value)
    {
        // The old value has to be read before the store below overwrites it, or undo would restore
        // the new value.
        const ParamValue old = controller.GetParamInterface(id).GetValue();
        controller.params[id]->SetValueAndNotify(ParamValue(value), ChangeSource::kHostSetNormalized, true);
        // The result tells whether the history took the change; the controller keeps the new value
        // either way.
        return undo.AddChange(std::make_unique<ParameterUndoableChange>(controller, &controller, id, old, ParamValue(value)));
    }

    // Members are built in this order: presetLog before the presets that take it, clock and queue
    // before the undo system that is made from them.
    std::vector<std::string> presetLog;
    FakePresetManager presets { presetLog };
    std::vector<std::string> offOn { "Off", "On" };
    FakeController controller;
    ManualClock clock;
    TaskQueue queue;
    UndoSystem undo { clock.AsClock(), queue.AsPoster() };
};
} // namespace

TEST_F(ParameterChangeFixture, LabelShowsNameAndBothValueTexts)
{
    const uint8_t bytes[4] = { 1, 2, 3, 4 };
    // Cutoff runs from 0 to 100, so 0.25 reads 25.0 Hz. Mode has two items, so the value rounds to
    // index 0 or 1: 0.49 is still Off and 0.5 is already On. Byte values have no short text, hence
    // the plain "modified".
    const struct
    {
        uint32_t id;
        ParamValue oldValue;
        ParamValue newValue;
        const char* label;
    } cases[] = {
        { kCutoff, ParamValue(0.25f), ParamValue(0.5f), "Cutoff : 25.0 Hz > 50.0 Hz" },
        { kDrive, ParamValue(0.5f), ParamValue(0.75f), "Drive : 0.500 > 0.750" },
        { kMode, ParamValue(0.0f), ParamValue(1.0f), "Mode : Off > On" },
        { kMode, ParamValue(0.49f), ParamValue(0.5f), "Mode : Off > On" },
        // Values whose step no int holds name the end items.
        { kMode, ParamValue(-3.0e9f), ParamValue(3.0e9f), "Mode : Off > On" },
        { kTone, ParamValue(bytes, 4), ParamValue(bytes, 2), "Tone modified" },
        { 12345, ParamValue(0.1f), ParamValue(0.2f), "Param 12345" }, // no such parameter
    };
    for (const auto& c : cases)
    {
        const ParameterUndoableChange change(controller, &controller, c.id, c.oldValue, c.newValue);
        EXPECT_EQ(change.GetLabel(), c.label);
    }
}

TEST_F(ParameterChangeFixture, UndoAndRedoWriteThroughTheEditPath)
{
    ASSERT_TRUE(Edit(kDrive, 0.5f));
    ASSERT_TRUE(undo.Undo());
    EXPECT_FLOAT_EQ(controller.Value(kDrive), 0.2f);
    // Edit wrote to the parameter directly and left no entry in the edit log, so the three
    // expected entries come from the undo alone. They carry the shell as source, not the host
    // source that Edit used.
    const std::string key = FakeController::Key(ChangeSource::kShell, kDrive);
    EXPECT_EQ(controller.edits, (std::vector<std::string> { "begin " + key, "set " + key, "end " + key }));
    EXPECT_EQ(presets.modifiedCount, 1);

    ASSERT_TRUE(undo.Redo());
    EXPECT_FLOAT_EQ(controller.Value(kDrive), 0.5f);
    EXPECT_EQ(presets.modifiedCount, 2);
}

TEST_F(ParameterChangeFixture, WithoutPresetManagerNothingIsMarked)
{
    // The manager is optional: undo must still write the value when there is nobody to tell about
    // it.
    controller.presetManager = nullptr;
    Edit(kDrive, 0.5f);
    EXPECT_TRUE(undo.Undo());
    EXPECT_FLOAT_EQ(controller.Value(kDrive), 0.2f);
    EXPECT_EQ(presets.modifiedCount, 0);
}

TEST_F(ParameterChangeFixture, EditsOfOneParameterMergeAcrossOthers)
{
    Edit(kDrive, 0.3f);
    clock.AdvanceMs(40);
    Edit(kTone, 0.9f);
    clock.AdvanceMs(40);
    Edit(kDrive, 0.6f);
    ASSERT_EQ(undo.GetTransactionCount(), 1);
    ASSERT_EQ(undo.GetTransaction(0)->mChanges.size(), 2u);
    // The second Drive edit is folded into the first, 0.2 > 0.3 and 0.3 > 0.6 giving 0.2 > 0.6,
    // although Tone was recorded in between. Drive keeps its place at the front.
    EXPECT_EQ(undo.GetTransactionName(1), "Drive : 0.200 > 0.600 | Tone : 0.100 > 0.900");

    ASSERT_TRUE(undo.Undo());
    EXPECT_FLOAT_EQ(controller.Value(kDrive), 0.2f);
    EXPECT_FLOAT_EQ(controller.Value(kTone), 0.1f);
}

TEST_F(ParameterChangeFixture, ChangeBackToTheStartLeavesNoStep)
{
    Edit(kDrive, 0.5f);
    clock.AdvanceMs(30);
    // The merged change would run from 0.2 to 0.2, which undoes nothing, so the change and its now
    // empty step both go.
    Edit(kDrive, 0.2f);
    EXPECT_EQ(undo.GetTransactionCount(), 0);
    EXPECT_EQ(undo.GetCurrentState(), 0);
}

TEST_F(ParameterChangeFixture, EmptyStepWaitsForTheEndOfTheGesture)
{
    undo.BeginParamEdit(kDrive);
    Edit(kDrive, 0.5f);
    // 300 ms would separate two edits outside a gesture; the open gesture still joins them.
    clock.AdvanceMs(300);
    Edit(kDrive, 0.2f);
    EXPECT_EQ(undo.GetTransactionCount(), 1);
    // The step must survive while the gesture is open, because a later move of the same drag may
    // still need it.
    EXPECT_EQ(undo.GetTransactionName(1), "<Empty Transaction>");
    undo.EndParamEdit(kDrive);
    EXPECT_EQ(undo.GetTransactionCount(), 0);
}

TEST_F(ParameterChangeFixture, VanishedParameterFailsTheStepAndClosesTheEdit)
{
    KeystrandTest::LogCapture log({ "internal notice" });
    Edit(kDrive, 0.5f);
    controller.params.erase(kDrive);
    EXPECT_FALSE(undo.Undo());
    EXPECT_FALSE(undo.IsApplying());
    // A failed undo leaves the position at 1, so the step still counts as applied.
    EXPECT_EQ(undo.GetCurrentState(), 1);
    // The edit was begun before the lookup failed, and the end must follow or the edit would stay
    // open.
    EXPECT_EQ(controller.edits.back(), "end " + FakeController::Key(ChangeSource::kShell, kDrive));
    // The id in the message is 2147483648 + 1, the internal parameter flag plus index 1.
    EXPECT_TRUE(log.HasLine("internal", "error", "ParamInterface 2147483649 not found")) << log.AllLines();
}

TEST_F(ParameterChangeFixture, RefusedWriteIsReportedAsFailure)
{
    KeystrandTest::LogCapture log({ "internal notice" });
    Edit(kCutoff, 0.75f);
    controller.refuseWrites = true;
    EXPECT_FALSE(undo.Undo());
    // A preset is marked as modified only after the write went through.
    EXPECT_EQ(presets.modifiedCount, 0);
    EXPECT_EQ(log.Count("refused the undo value"), 1u) << log.AllLines();
}
