/*
 * Fires a widget's parameter slots through real signal connections and checks which values and
 * gestures reach the controllers. Generator creates a RecordingController for each bound id, and
 * all of them write to the one ParameterLog that the generator owns. FireSlots connects a slot
 * text to a signal of a SignalTestBoard, emits it and disconnects it, and the table tests then
 * compare the log. The later tests cover rebinding, failures inside a slot and the clamping of the
 * current index. Generators are declared before their widgets, so the log outlives the controllers
 * that refer to it.
 */
#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SignalTestBoard.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"

#include <cmath>
#include <map>

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// Records what each parameter receives; parameter ids stand for themselves, defaults are id / 100.
struct ParameterLog
{
    // Values are logged as "10=1.500000", with " quiet" added when notification is off, and
    // assignments as "10 assign 01".
    std::vector<std::string> mCalls;
    /** The edits with the gestures around them, as the host would see them. */
    std::vector<std::string> mGestures;
};

class RecordingController : public IParameterController
{
public:
    RecordingController(std::int32_t id, ParameterLog& log) : mId(id), mLog(log) {}
    float GetValue() const override { return 0.0f; }
    std::int32_t GetNbDiscreteValues() const override { return 0; }
    std::int32_t GetDiscreteIndex() const override { return 0; }
    // Differs for each id, so a logged reset shows whose default was used: 0.10 for parameter 10,
    // 0.30 for parameter 30.
    float GetDefaultValue() const override { return static_cast<float>(mId) / 100.0f; }
    const std::string& GetName() const override { return mName; }
    void SetValue(float value, bool notify) override
    {
        // std::isinf is tested first because the C library may print infinity as either "inf" or
        // "infinity", and the expected text must not depend on that.
        mLog.mCalls.push_back(std::to_string(mId) + "=" + (std::isinf(value) ? "inf" : std::to_string(value))
                              + (notify ? "" : " quiet"));
        // Logged for quiet edits as well, so the gesture tests see an edit whether or not it
        // notifies.
        mLog.mGestures.push_back("perform " + std::to_string(mId));
    }
    void BeginGesture() override { mLog.mGestures.push_back("begin " + std::to_string(mId)); }
    void EndGesture() override { mLog.mGestures.push_back("end " + std::to_string(mId)); }
    bool SelectForMidiAssignment(bool rightButton, bool allowLearnSwitch) override
    {
        // The two flags are written as digits, the right button first: "01" is a left click that
        // allows the learn switch, "11" a right click that does.
        mLog.mCalls.push_back(std::to_string(mId) + " assign " + std::to_string(rightButton) + std::to_string(allowLearnSwitch));
        return true;
    }

    std::int32_t mId;
    // A reference to the generator's log, not a copy, so entries from several controllers end up
    // in one sequence.
    ParameterLog& mLog;
    std::string mName = "p";
};

class Generator : public IParameterControllerGenerator
{
public:
    // Ownership of the controller passes to the caller; the log stays here, where a test can read
    // it after the widget has acted.
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t id, SmartComponent*, IViewControlled*) override
    {
        return std::make_unique<RecordingController>(id, mLog);
    }
    ParameterLog mLog;
};

// A bound widget: its slot hook asks its binding, as widgets built from XML do.
class BoundWidget : public SmartComponent, public IViewControlled
{
public:
    // Starts with no entries; a test binds ids later through Init, or leaves the list empty on
    // purpose. The vector type is spelled out because the binding also has a constructor that
    // takes a single id.
    explicit BoundWidget(Generator& generator) : IViewControlled(&generator, std::vector<std::int32_t> {}, this) {}
    ~BoundWidget() override { EndSlotLifetime(); }

    // The binding gets the first try at a name and the component base the second. The
    // using-declaration keeps the two-argument form visible, which this override would otherwise
    // hide.
    bool CreateSlot(const std::string& name) override
    {
        return IViewControlled::CreateSlot(*this, name) || SmartComponent::CreateSlot(name);
    }
    using IViewControlled::CreateSlot;

    void UpdateViewFromModel(std::int32_t paramId) override { mRefreshed.push_back(paramId); }
    void OnParamIdChanged(std::int32_t index, std::int32_t paramId) override
    {
        mRebound.push_back(std::to_string(index) + ":" + std::to_string(paramId));
    }

    std::vector<std::int32_t> mRefreshed;
    std::vector<std::string> mRebound;
};

struct SlotStep
{
    SignalType signal;
    std::string slotText;
};

struct SlotsCase
{
    const char* what;
    std::vector<SlotStep> steps;
    std::vector<std::string> calls;
};

/** Connects each step's slot to a signal of its own, fires it once and disconnects it. */
void FireSlots(BoundWidget& widget, const std::vector<SlotStep>& steps)
{
    SignalTestBoard source;
    for (const SlotStep& step : steps)
    {
        SignalConnector connector(&source, &widget);
        // A failed ASSERT leaves only this function. The calling test goes on and compares a log
        // that lacks the remaining steps.
        ASSERT_TRUE(connector.Connect(std::string(GetSignalTypeName(step.signal)), step.slotText)) << step.slotText;
        source.Emit(step.signal);
        // The board is shared by all steps, and several cases use e_void_void twice. Without the
        // disconnect, the second emit would run the first slot again.
        connector.Disconnect(std::string(GetSignalTypeName(step.signal)), step.slotText);
    }
}

class ViewControlledSlotsTest : public testing::TestWithParam<SlotsCase>
{
};

TEST_P(ViewControlledSlotsTest, SlotsDriveTheBoundParameters)
{
    const SlotsCase& c = GetParam();
    Generator generator;
    BoundWidget widget(generator);
    widget.Init({ 10, 20, 30 });
    FireSlots(widget, c.steps);
    EXPECT_EQ(generator.mLog.mCalls, c.calls) << c.what;
}

// A plain slot name takes the signal's own argument, here 1.5 for a double, while
// "SetParamValue(0.5)" brings its value in the text. Parameter_NotifyIdx(2, 1) adds index 2 to the
// selection and keeps index 0, whereas SwitchParam(1) leaves index 1 alone selected. ResetParam
// sends the current parameter's default to every selected one, so 30 receives 0.10 and not its own
// 0.30. 1e40 is above the largest float, about 3.4e38, and arrives as infinity.
INSTANTIATE_TEST_SUITE_P(Slots, ViewControlledSlotsTest, testing::Values(
    SlotsCase { "only the first bound parameter is selected at first",
                { { e_void_double, "SetParamValue" } }, { "10=1.500000" } },
    SlotsCase { "notify all, then a value",
                { { e_void_void, "Parameter_NotifyAll" }, { e_void_void, "SetParamValue(0.5)" } },
                { "10=0.500000", "20=0.500000", "30=0.500000" } },
    SlotsCase { "notify first after all",
                { { e_void_void, "Parameter_NotifyAll" }, { e_void_void, "Parameter_NotifyFirst" },
                  { e_void_void, "SetParamValue(0.5)" } },
                { "10=0.500000" } },
    SlotsCase { "values beyond float range arrive as infinity",
                { { e_void_void, "SetParamValue(1e40)" } }, { "10=inf" } },
    SlotsCase { "reset takes the current parameter's default whatever the text",
                { { e_void_void, "Parameter_NotifyIdx(2, 1)" }, { e_void_string, "ResetParam" } },
                { "10=0.100000", "30=0.100000" } },
    SlotsCase { "switching selects one and makes it current",
                { { e_void_void, "SwitchParam(1)" }, { e_void_void, "ResetParam('x')" } }, { "20=0.200000" } },
    SlotsCase { "assignment selection reaches every controller",
                { { e_void_void, "SelectControllerForAssignment" }, { e_void_void, "UnselectControllerForAssignment" } },
                { "10 assign 01", "20 assign 01", "30 assign 01", "10 assign 11", "20 assign 11", "30 assign 11" } }));

struct GestureCase
{
    const char* what;
    std::vector<SlotStep> steps;
    std::vector<std::string> gestures;
};

class ViewControlledGestureTest : public testing::TestWithParam<GestureCase>
{
};

// A slot fired from a button is one user action: every parameter it edits gets one gesture of
// its own, closed before the next opens.
TEST_P(ViewControlledGestureTest, ButtonSlotsEditEachParameterInOneGesture)
{
    const GestureCase& c = GetParam();
    Generator generator;
    BoundWidget widget(generator);
    widget.Init({ 10, 20, 30 });
    FireSlots(widget, c.steps);
    EXPECT_EQ(generator.mLog.mGestures, c.gestures) << c.what;
}

// With three parameters selected, the log has to read begin, perform, end for 10 before 20 begins;
// one gesture around all edits or nested gestures would give another order. Changing the selection
// sends no value and opens no gesture, hence the empty list.
INSTANTIATE_TEST_SUITE_P(Slots, ViewControlledGestureTest, testing::Values(
    GestureCase { "a value on the first parameter", { { e_void_double, "SetParamValue" } },
                  { "begin 10", "perform 10", "end 10" } },
    GestureCase { "a value on every parameter",
                  { { e_void_void, "Parameter_NotifyAll" }, { e_void_void, "SetParamValue(0.5)" } },
                  { "begin 10", "perform 10", "end 10", "begin 20", "perform 20", "end 20", "begin 30", "perform 30",
                    "end 30" } },
    GestureCase { "a reset of the selected parameters",
                  { { e_void_void, "Parameter_NotifyIdx(2, 1)" }, { e_void_string, "ResetParam" } },
                  { "begin 10", "perform 10", "end 10", "begin 30", "perform 30", "end 30" } },
    GestureCase { "switching and selecting edit nothing",
                  { { e_void_void, "SwitchParam(1)" }, { e_void_void, "Parameter_NotifyAll" } }, {} }));

TEST(ViewControlledGestureResetTest, AResetOfAllParametersGivesEachBoundOneItsOwnGesture)
{
    Generator generator;
    BoundWidget widget(generator);
    // The unbound entry in the middle has to be skipped without ending the loop, so that 30 is
    // still reset.
    widget.Init({ 10, -1, 30 });
    widget.ResetAllParamsToDefault(false);
    EXPECT_EQ(generator.mLog.mGestures,
              (std::vector<std::string> { "begin 10", "perform 10", "end 10", "begin 30", "perform 30", "end 30" }));
    // Each parameter gets its own default here, 0.10 and 0.30, unlike the ResetParam slot, which
    // uses the current parameter's default for the whole selection.
    EXPECT_EQ(generator.mLog.mCalls, (std::vector<std::string> { "10=0.100000 quiet", "30=0.300000 quiet" }));
}

TEST(ViewControlledGestureResetTest, ADiscreteIndexLeavesTheGestureToItsCaller)
{
    // A drag that moves through the items keeps its own one gesture.
    Generator generator;
    BoundWidget widget(generator);
    widget.Init({ 10 });
    {
        // Opens the gesture when constructed and closes it when destroyed. The inner block makes
        // that happen before the log is compared; without it the final "end 10" would be missing.
        ParamGesture gesture(widget.GetParameterController(10));
        widget.SetParamDiscreteIndex(10, 1, true);
        widget.SetParamDiscreteIndex(10, 2, true);
    }
    EXPECT_EQ(generator.mLog.mGestures,
              (std::vector<std::string> { "begin 10", "perform 10", "perform 10", "end 10" }));
}

TEST(ViewControlledRebindTest, RebindingRefreshesAndTracksControllers)
{
    Generator generator;
    BoundWidget widget(generator);
    widget.Init({ -1, -1 });
    EXPECT_FALSE(widget.HasController());
    SignalTestBoard source;
    // The connector is a temporary, yet the connection lasts beyond it: the emit on the next line
    // still reaches the slot.
    ASSERT_TRUE(SignalConnector(&source, &widget).Connect("e_void_void", "SetParamIdForIndex(1, -1)"));
    source.Emit(e_void_void);
    EXPECT_FALSE(widget.HasController());
    // Binding -1 over -1 creates no controller, but the view is refreshed all the same.
    EXPECT_EQ(widget.mRefreshed, (std::vector<std::int32_t> { -1 }));
    ASSERT_TRUE(SignalConnector(&source, &widget).Connect("e_void_int_int", "SetParamIdForIndex"));
    source.Emit(e_void_int_int);  // index 7 is outside the list: only the refresh happens
    ASSERT_TRUE(SignalConnector(&source, &widget).Connect("e_void_string_int_int", "SetParamIdForIndex(0, $3)"));
    // $3 picks the third argument of the signal, which the board sends as 9, while the index 0 is
    // fixed in the slot text. The string and the first integer are not used.
    source.Emit(e_void_string_int_int);
    EXPECT_TRUE(widget.HasController());
    // The view is told of the index outside the list as well, as "7:8", so an OnParamIdChanged
    // override cannot rely on the index being in range.
    EXPECT_EQ(widget.mRebound, (std::vector<std::string> { "1:-1", "7:8", "0:9" }));
    EXPECT_EQ(widget.mRefreshed, (std::vector<std::int32_t> { -1, 8, 9 }));
    EXPECT_EQ(widget.GetParameterController(9).GetDefaultValue(), 0.09f);
}

TEST(ViewControlledRebindTest, ResetWithoutControllerIsLoggedInsteadOfThrownIntoTheEmitter)
{
    // The emitter is a toolkit event (a button's click): what the slot cannot do is logged.
    LogCapture log({"gui error"});
    Generator generator;
    // Init is not called, so there are no entries and the slot's lookup of id -1 throws while the
    // signal is being emitted.
    BoundWidget widget(generator);
    widget.setName("knob");
    SignalTestBoard source;
    ASSERT_TRUE(SignalConnector(&source, &widget).Connect("e_void_string", "ResetParam"));
    EXPECT_NO_THROW(source.Emit(e_void_string));
    // The slot, the component and the reason must all appear in one entry, logged exactly once.
    EXPECT_EQ(log.Count("Slot ResetParam of component knob failed: An IViewControlled does not have its "
                        "IParameterController param_id -1"),
              1u)
        << log.AllLines();
}

TEST(ViewControlledRebindTest, SelectionClampsTheCurrentIndex)
{
    Generator generator;
    BoundWidget widget(generator);
    widget.Init({ 10, 20, 30 });
    // The list has three entries, so 5 is clamped to index 2, and the view is refreshed with that
    // entry's id, 30. In the same way -3 becomes 0.
    widget.SelectParamIdx(5);
    EXPECT_EQ(widget.GetCurrentIndex(), 2);
    EXPECT_EQ(widget.mRefreshed.back(), 30);
    widget.SelectParamIdx(-3);
    EXPECT_EQ(widget.GetCurrentIndex(), 0);
    // Index 0 is current at this point. Taking it out of the selection and selecting index 2 makes
    // index 2 current.
    widget.SetParamSelected(0, 0);
    widget.SetParamSelected(2, 1);
    EXPECT_EQ(widget.GetCurrentIndex(), 2);
    // With a current index set, the id passed in is ignored, so 10 and 30 both give the controller
    // at index 2.
    EXPECT_EQ(&widget.GetParameterController(10), &widget.GetParameterController(30));
}

} // namespace
