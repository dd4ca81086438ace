/*
 * Runs an A/B comparison inside a built view and checks what it writes to the model, what it
 * signals and what it leaves in the undo history. The comparison keeps two states of the
 * parameters and data blocks, the heard one and a stored one. A test changes the heard state
 * through the host calls, then switches or duplicates, and reads the result from the model or from
 * the comparison. The fixture clears the history and the event log after the build, so later
 * checks see only what the test itself caused.
 */
#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"

#include "jucecorvelllib/src/actions/ABComparison.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

// The data block lies inside the compared range, which ends at 4, and the view parameter lies
// outside it, so a switch does not treat it as a compared value.
constexpr std::int32_t kData = 3, kABView = 10;
// Longer than the blocks an earlier form of the comparison held.
constexpr std::size_t kDataSize = 6000;

// Ids up to 4 are compared, and -1 leaves no internal ids. The model has no parameter 4, so the
// walk also has to pass over an id that does not exist.
const std::string kNode = R"(<abcomparison title="ab">
    <multiple_params title="LastVSTParam" param="4"/>
    <multiple_params title="LastInternalParam" param="-1"/>
    <multiple_params title="ABView" param="10"/></abcomparison>)";

std::vector<std::uint8_t> Block(std::uint8_t fill)
{
    std::vector<std::uint8_t> bytes(kDataSize, fill);
    // The last byte differs from the rest: Block('a') is 5999 times 'a' and then 'b'. A copy that
    // is cut short or padded therefore does not compare equal.
    bytes.back() = static_cast<std::uint8_t>(fill + 1);
    return bytes;
}

TestParameter Param(const char* name, float value, float defaultValue = 0.0f)
{
    TestParameter parameter;
    parameter.mName = name;
    parameter.mValue = value;
    parameter.mDefault = defaultValue;
    return parameter;
}

/** Values 0 and 1, 2 excluded, 3 a data block, 5 past the last compared index. */
struct Fixture
{
    // The parameters have to be in the model before the build, because the comparison takes its
    // first values for both states from there.
    Fixture()
    {
        auto& model = view.mModel;
        model.mParameters[0] = Param("a", 0.5f, 0.1f);
        model.mParameters[1] = Param("b", 0.6f, 0.2f);
        model.mParameters[2] = Param("excluded", 0.7f);
        model.mParameters[kData].mName = "data";
        model.mParameters[kData].mMaxTextLength = static_cast<std::int32_t>(kDataSize);
        model.mData[kData] = Block('a');
        model.mParameters[5] = Param("outside", 0.8f);
        model.mParameters[kABView] = Param("abview", 0.0f);
        model.mExcluded.insert(2);
        const ViewBuildResult built = view.Build("", kNode);
        // A fatal gtest assertion cannot be used in a constructor; the exception makes the test
        // fail with the build's own message.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        signals = std::make_unique<SignalRecorder>(AB(), std::vector<std::string> { "StartSwitchingStates" });
        History().Clear();
        model.mEvents.clear();
    }

    ABComparison& AB() { return view.Find<ABComparison>("ab"); }
    ValueActionsUndo& History() { return view.mModel.mPresets.mUndo; }
    float Value(std::int32_t id) { return view.mModel.mParameters[id].mValue; }
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (const auto& entry : History().mEntries)
            labels.push_back(entry.mLabel);
        return labels;
    }

    // Declared before the recorder, so it is destroyed after it, and the component the recorder
    // listens to outlives it.
    ValueActionsView view;
    std::unique_ptr<SignalRecorder> signals;
};

TEST(ABComparisonTest, ComparesTheStoredParametersInRangeOnly)
{
    Fixture f;
    // Id 2 is excluded, 3 is kept as data rather than as a value, and 5 is past the end, which
    // leaves 0 and 1.
    EXPECT_EQ(f.AB().GetCurrentValues(), (std::map<std::int32_t, float> { { 0, 0.5f }, { 1, 0.6f } }));
    EXPECT_EQ(f.AB().GetOtherValues(), f.AB().GetCurrentValues());
    ASSERT_EQ(f.AB().GetCurrentData().size(), 1u);
    EXPECT_EQ(f.AB().GetCurrentData().at(kData), Block('a'));
    EXPECT_EQ(f.AB().GetOtherData().at(kData), Block('a'));
}

TEST(ABComparisonTest, SwitchWithEqualStatesWritesNoValueButSignals)
{
    Fixture f;
    ASSERT_TRUE(RunSlot(f.AB(), "SwitchStates"));
    // The signal brackets the switch: 1 before the work, 0 when it is done.
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "StartSwitchingStates(1)", "StartSwitchingStates(0)" }));
    // Values equal in both states are not written again; a data block is allowed to be.
    for (const std::string& event : f.view.mModel.mEvents)
        EXPECT_TRUE(event.starts_with("data 3 ")) << event;
    EXPECT_EQ(f.Labels(), (std::vector<std::string> { "Switch A / B" }));
}

TEST(ABComparisonTest, ASwitchIsOneHistoryEntryThatUndoesAndFlipsTheView)
{
    Fixture f;
    // Only the heard state changes here. The stored one keeps 0.5 and Block('a') from the build,
    // and those are what the switch brings back.
    f.view.mModel.HostChange(0, 0.9f);
    f.view.mModel.HostData(kData, Block('b'));
    f.History().Clear();

    f.AB().SwitchStates();
    EXPECT_FLOAT_EQ(f.Value(0), 0.5f);
    EXPECT_FLOAT_EQ(f.Value(1), 0.6f);
    // The whole block comes back, past any fixed buffer length.
    EXPECT_EQ(f.view.mModel.mData[kData], Block('a'));
    EXPECT_EQ(f.Labels(), (std::vector<std::string> { "Switch A / B" }));
    EXPECT_TRUE(f.History().IsEnabled());
    // The view parameter reads 0 after the switch, 1 after the undo and 0 again after the redo.
    EXPECT_FLOAT_EQ(f.Value(kABView), 0.0f);

    ASSERT_TRUE(f.History().Undo());
    EXPECT_FLOAT_EQ(f.Value(0), 0.9f);
    EXPECT_EQ(f.view.mModel.mData[kData], Block('b'));
    EXPECT_FLOAT_EQ(f.Value(kABView), 1.0f);
    ASSERT_TRUE(f.History().Redo());
    EXPECT_FLOAT_EQ(f.Value(0), 0.5f);
    EXPECT_FLOAT_EQ(f.Value(kABView), 0.0f);
    // Undo and redo replay the entry without recording a new one.
    EXPECT_EQ(f.Labels(), (std::vector<std::string> { "Switch A / B" }));

    // The excluded parameter and the one past the range are never written.
    for (const std::string& event : f.view.mModel.mEvents)
    {
        // The space after the id keeps "quiet 2 " from also matching an id such as 20.
        EXPECT_FALSE(event.starts_with("quiet 2 ") || event.starts_with("perform 2 ")) << event;
        EXPECT_FALSE(event.starts_with("quiet 5 ") || event.starts_with("perform 5 ")) << event;
    }
}

TEST(ABComparisonTest, TheSwitchedStateFollowsLaterChanges)
{
    Fixture f;
    // Heard is now 0.3 and stored 0.6. Each switch swaps the two, so the change made here returns
    // on the second switch and is not lost.
    f.view.mModel.HostChange(1, 0.3f);
    f.AB().SwitchStates();
    EXPECT_FLOAT_EQ(f.Value(1), 0.6f);
    f.AB().SwitchStates();
    EXPECT_FLOAT_EQ(f.Value(1), 0.3f);
    f.AB().SwitchStates();
    EXPECT_FLOAT_EQ(f.Value(1), 0.6f);
}

TEST(ABComparisonTest, DuplicateMakesBothStatesEqualAndUndoesToTheOldOther)
{
    Fixture f;
    f.view.mModel.HostChange(0, 0.9f);
    f.AB().SwitchStates(); // heard 0.5, stored 0.9
    f.History().Clear();

    ASSERT_TRUE(RunSlot(f.AB(), "DuplicateState"));
    EXPECT_EQ(f.Labels(), (std::vector<std::string> { "Duplicate A / B" }));
    EXPECT_FLOAT_EQ(f.AB().GetOtherValues().at(0), 0.5f);
    // Cleared so that the loop sees only the next switch, which finds equal values and so writes
    // none.
    f.view.mModel.mEvents.clear();
    f.AB().SwitchStates();
    for (const std::string& event : f.view.mModel.mEvents)
        EXPECT_TRUE(event.starts_with("data 3 ")) << event;
    ASSERT_TRUE(f.History().Undo()); // the switch
    ASSERT_TRUE(f.History().Undo()); // the duplicate
    // Undoing the duplicate brings back the stored 0.9 that it had overwritten with 0.5.
    EXPECT_FLOAT_EQ(f.AB().GetOtherValues().at(0), 0.9f);
}

TEST(ABComparisonTest, WorksWithoutHistory)
{
    Fixture f;
    f.view.mModel.mPresets.mHasUndo = false;
    f.view.mModel.HostChange(0, 0.9f);
    f.AB().SwitchStates();
    EXPECT_FLOAT_EQ(f.Value(0), 0.5f);
    // Now both states hold 0.5, so the switch that follows leaves the value where it is.
    f.AB().DuplicateState();
    f.AB().SwitchStates();
    EXPECT_FLOAT_EQ(f.Value(0), 0.5f);
    EXPECT_TRUE(f.History().mEntries.empty());
}

TEST(ABComparisonTest, AnUndoAfterTheViewClosedDoesNothing)
{
    auto f = std::make_unique<Fixture>();
    f->AB().SwitchStates();
    // The copy outlives the view and the comparison its entry was made for, so undoing the entry
    // must not reach into either.
    ValueActionsUndo history = f->History();
    f.reset();
    EXPECT_TRUE(history.Undo());
}

TEST(ABComparisonTest, RefusesANodeWithoutItsThreeParameters)
{
    for (const char* missing : { "LastVSTParam", "LastInternalParam", "ABView" })
    {
        std::string node = R"(<abcomparison title="ab">)";
        // Each round leaves out one title. The other two name parameter 1, which exists, so the
        // build can only fail over the missing role.
        for (const char* title : { "LastVSTParam", "LastInternalParam", "ABView" })
            if (std::string(title) != missing)
                node += std::string(R"(<multiple_params param="1" title=")") + title + "\"/>";
        ValueActionsView view;
        view.mModel.mParameters[1] = Param("b", 0.0f);
        const ViewBuildResult built = view.Build("", node + "</abcomparison>");
        ASSERT_TRUE(built.Failed()) << missing;
        EXPECT_NE(built.mError.find("[AB Comparison] last VST, last Internal, AB View, and preset loading params must be defined."),
                  std::string::npos)
            << built.mError;
    }
}

} // namespace
