/*
 * Clicks circular buttons bound to the discrete parameters of the shared fixture and compares the
 * model's event log with the expected gesture. A click moves from the current value by the step,
 * passes over skipped values and, depending on wrap, goes round or stays at the end. Values are
 * normalised: index i of n is written as i / (n - 1). Further tests cover the pressed look, the
 * inspector's Alt-click, the value signal, MIDI learn and the limits on skipped values.
 */
#include "tests/jucecorvelllib/widgets/buttons/ControlledButtonsTestSupport.h"

#include "jucecorvelllib/src/widgets/buttons/CircularButton.h"

#include <set>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::CircularButton;

class CircularButtonTest : public ControlledButtonsFixture
{
protected:
    // May be called repeatedly in one test: BuildOne gives every button a new title and empties
    // the event log after the build, so what a test finds there comes from its own clicks.
    CircularButton& BuildButton(const std::string& attributes)
    {
        return BuildOne<CircularButton>("circularbutton", attributes);
    }
};

// With four values, 1/3 is index 1 and one step writes 2/3. A step of 9 from index 0 lands on 9
// mod 4 = 1, so 0.333333. The largest step from index 3 gives 2147483650, which no longer fits an
// int; mod 4 it is 2, so 0.666667. With a single value i / (n - 1) would divide by zero, so 0 is
// expected.
TEST_F(CircularButtonTest, AClickStepsTheParameterInOneGesture)
{
    struct Case
    {
        const char* what;
        const char* attributes;
        float value;
        const char* written;
    };
    const Case cases[] = {
        {"one step with wrap", R"(param="4" wrap="1")", 1.0f / 3.0f, "0.666667"},
        {"past the end wraps to the first", R"(param="4" wrap="1")", 1.0f, "0.000000"},
        {"without wrap the last stays", R"(param="4" wrap="0")", 1.0f, "1.000000"},
        {"backwards past the start wraps to the last", R"(param="4" step="-1")", 0.0f, "1.000000"},
        {"backwards without wrap stays on the first", R"(param="4" step="-1" wrap="0")", 0.0f, "0.000000"},
        {"skipped values are jumped over", R"(param="6" values-skipped="1,2")", 0.0f, "0.750000"},
        {"empty parts of the list are dropped", R"(param="6" values-skipped=",1,,2,")", 0.0f, "0.750000"},
        {"blocked at the end on a skipped value", R"(param="7" wrap="0" values-skipped="2")", 0.5f, "1.000000"},
        {"a step larger than the count wraps", R"(param="4" step="9")", 0.0f, "0.333333"},
        {"the largest step wraps without overflow", R"(param="4" step="2147483647")", 1.0f, "0.666667"},
        {"a one-value parameter writes 0", R"(param="5")", 0.0f, "0.000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CircularButton& button = BuildButton(c.attributes);
        const int param = button.GetParamIdFromIdx(0);
        // Written straight into the model without a notification, so the click has to start from
        // the value found there.
        mModel.mParameters[param].mValue = c.value;
        Click(button);
        const std::string id = std::to_string(param);
        // The whole log is compared, which also rules out a second gesture or an extra write.
        EXPECT_EQ(mModel.mEvents, (Strings {"begin " + id, "perform " + id + " " + c.written, "end " + id}));
        EXPECT_FALSE(button.GetToggleState()) << "released, it looks up again";
    }
}

// The toggle state serves only as the pressed look here: it goes on with the press, off with the
// release, and does not mirror the parameter's value.
TEST_F(CircularButtonTest, ItLooksPressedWhileHeldAndIgnoresModelChanges)
{
    CircularButton& button = BuildButton(R"(param="4")");
    button.mouseDown(MouseAt(button, 2.0f, 2.0f));
    EXPECT_TRUE(button.GetToggleState());
    EXPECT_TRUE(mModel.mEvents.empty()) << "it steps on release";
    button.mouseUp(MouseAt(button, 2.0f, 2.0f));
    EXPECT_FALSE(button.GetToggleState());
    EXPECT_EQ(mModel.mEvents.size(), 3u);
    // Emptied so that the last check sees nothing but the effect of the host's change.
    mModel.mEvents.clear();
    mModel.HostChange(4, 1.0f);
    EXPECT_FALSE(button.GetToggleState());
    EXPECT_TRUE(mModel.mEvents.empty());
}

// An Alt-click is left to the inspector just while the button is attached to the global listener.
// AltClick holds Alt on the release alone, so the release is where the button has to decide. The
// pressed look must end even when no step is made.
TEST_F(CircularButtonTest, AltClicksBelongToTheInspectorWhileItWatches)
{
    struct Case
    {
        const char* what;
        bool inspecting;
        bool alt;
        bool steps;
    };
    const Case cases[] = {
        {"an Alt-click while the inspector watches", true, true, false},
        {"a plain click while the inspector watches", true, false, true},
        {"an Alt-click once the inspector is gone", false, true, true},
    };
    // Lives outside the loop because the builder is given its address; each pass takes it out
    // again at its end.
    Inspector inspector;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CircularButton& button = BuildButton(R"(param="4")");
        mBuilder.SetGlobalComponentListener(&inspector);
        // This row attaches the listener first and then removes it, so it tests a button that was
        // watched before, not one that never was.
        if (!c.inspecting)
            mBuilder.SetGlobalComponentListener(nullptr);
        ASSERT_EQ(button.IsAttachedToGlobalListener(), c.inspecting);
        if (c.alt)
            AltClick(button);
        else
            Click(button);
        EXPECT_EQ(mModel.mEvents.empty(), !c.steps);
        EXPECT_FALSE(button.GetToggleState()) << "released, it looks up again";
        mBuilder.SetGlobalComponentListener(nullptr);
    }
}

// Two clicks from 0 must report 1/3 and then 2/3, together with the parameter's id. The floats are
// compared exactly.
TEST_F(CircularButtonTest, EachClickTellsTheParameterAndTheValueWritten)
{
    CircularButton& button = BuildButton(R"(param="4")");
    // The signal is created by its name before a listener is connected to it.
    ASSERT_TRUE(static_cast<SmartComponent&>(button).CreateSignal("ParameterValueChangedWithParamId"));
    std::vector<std::pair<int, float>> fired;
    button.GetParameterValueChangedWithParamIdSignal()->connect([&](int id, float value) { fired.emplace_back(id, value); });
    Click(button);
    Click(button);
    const std::vector<std::pair<int, float>> expected {{4, 1.0f / 3.0f}, {4, 2.0f / 3.0f}};
    EXPECT_EQ(fired, expected);
}

// A press that MIDI learn takes must leave the log empty, without even a begin.
TEST_F(CircularButtonTest, APressTakenByMidiLearnDoesNotStep)
{
    CircularButton& button = BuildButton(R"(param="4")");
    // Has to be a reference; flags set on a copy would not reach the button.
    auto& record = button.GetBoundParameters().front().mMidiAssignable;
    record.mAssignable = true;
    record.mLearnActive = true;
    Click(button);
    EXPECT_TRUE(mModel.mEvents.empty());
}

// Creation needs at least one value left to step to. Parameter 3 is continuous and has no items,
// so zero skipped values already equal its count and give the same message as skipping all three
// of parameter 7.
TEST_F(CircularButtonTest, TooManySkippedValuesOrNoValuesFailTheCreation)
{
    const std::string tooMany =
        "[CircularButton] You should not skip as many values as the number of discrete values of the parameter controlled";
    struct Case
    {
        const char* attributes;
        std::string message;
    };
    const Case cases[] = {
        {R"(param="7" values-skipped="0,1,2")", tooMany},
        {R"(param="3")", tooMany},
        {R"(param="7" values-skipped="1,x")", "Attribute (values-skipped) must be an integer: x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // Uses Build and not BuildButton, because BuildButton throws on a failed build and the
        // error is wanted here.
        const auto built = Build(std::string(R"(<circularbutton title="c" x="0" y="0" w="40" h="20" )") + c.attributes + "/>");
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << built.mError;
    }
    EXPECT_FALSE(Build(R"(<circularbutton title="c" param="7" values-skipped="0,1" x="0" y="0" w="40" h="20"/>)").Failed())
        << "two of three values may be skipped";
}

// The steps build on each other, so their order matters. A flag of 1 adds the value and another
// number removes it; removing one that is not in the set changes nothing. With {0, 1} skipped,
// adding 2 is refused, since the click would have nowhere to go.
TEST_F(CircularButtonTest, TheSlotKeepsOneValueReachable)
{
    CircularButton& button = BuildButton(R"(param="7")");
    ASSERT_TRUE(static_cast<SmartComponent&>(button).CreateSlot("SetValueSkipped"));
    struct Step
    {
        int value;
        int skipped;
        std::set<int> after;
    };
    const Step steps[] = {
        {2, 1, {2}},
        {2, 0, {}},
        {2, 0, {}},
        {0, 1, {0}},
        {1, 1, {0, 1}},
        {2, 1, {0, 1}},  // the last free value stays reachable
        {1, 7, {0}},     // any other number removes
    };
    for (const Step& s : steps)
    {
        button.SetValueSkipped(s.value, s.skipped);
        EXPECT_EQ(button.GetSkippedValues(), s.after) << s.value << "," << s.skipped;
    }
    // The steps above end with {0}, so this makes {0, 1}. From index 0 the click passes 1 and
    // reaches 2, written as 2 / 2 = 1.
    button.SetValueSkipped(1, 1);
    mModel.mParameters[7].mValue = 0.0f;
    Click(button);
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 7", "perform 7 1.000000", "end 7"})) << "the walk ends on the free value";
}

} // namespace
