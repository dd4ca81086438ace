/*
 * Checks how a widget bound to plug-in parameters reads, edits and rebinds them. TestSlider joins
 * a component with an IViewControlled binding and keeps its own record of refreshes and id
 * changes, while TestParameterModel plays the host and logs what reaches it as text in mEvents.
 * BindingTest fills one model with known ids; a test then builds its widget on that model, acts,
 * and compares the event text and the widget's records with the expected ones. Discrete indices,
 * texts, MIDI capabilities and error messages run from tables of cases. The model has to outlive
 * the widgets, which are given a plain pointer to it.
 */
#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiAssignable.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// A bound slider: a drag edits through the binding with a gesture; a refresh shows the
// controller's value.
class TestSlider : public SmartComponent, public IViewControlled
{
public:
    TestSlider(TestParameterModel* model, std::vector<std::int32_t> ids, const char* name = "Slider")
        : SmartComponent(name), IViewControlled(model, ids, this)
    {
    }
    // The call sits in the most derived destructor, so it runs while this class's members and
    // overrides still exist. By the time a base destructor runs, virtual calls no longer reach
    // TestSlider.
    ~TestSlider() override { EndSlotLifetime(); }

    // The binding is asked first, and the component base only if the binding does not know the
    // name. This override hides the two-argument CreateSignal of the binding, so the
    // using-declaration below is needed for calls such as slider.CreateSignal(slider, name).
    bool CreateSignal(const std::string& name) override
    {
        return IViewControlled::CreateSignal(*this, name) || SmartComponent::CreateSignal(name);
    }
    using IViewControlled::CreateSignal;

    // Id -1 means the widget's own parameter rather than a given one. That works for a list such
    // as { 7 }, but for { -1, 12, 7 } the lookup throws until an index has been selected.
    void Drag(std::initializer_list<float> values)
    {
        GetParameterController(-1).BeginGesture();
        for (const float value : values)
            SetParamValueById(-1, value, true);
        GetParameterController(-1).EndGesture();
    }

    // The id is recorded before the check, so refreshes for unbound ids are counted too. The check
    // keeps the controller lookup away from -1 and from ids that are not in the list, for which
    // GetParamIdxFromId gives -1.
    void UpdateViewFromModel(std::int32_t paramId) override
    {
        mRefreshed.push_back(paramId);
        if (paramId != -1 && GetParamIdxFromId(paramId) != -1)
            mShown = GetParameterController(paramId).GetValue();
    }
    void OnParamIdChanged(std::int32_t index, std::int32_t paramId) override
    {
        mRebound.push_back(std::to_string(index) + ":" + std::to_string(paramId));
    }

    // Starts outside the 0 to 1 range of the values used here, so a view that was never refreshed
    // cannot be mistaken for one that shows 0.
    float mShown = -1.0f;
    std::vector<std::int32_t> mRefreshed;
    // Holds "index:paramId" texts in the order of the calls, so one comparison checks both the
    // order and the pairs.
    std::vector<std::string> mRebound;
};

class BindingTest : public testing::Test
{
protected:
    // Each plain parameter gets a default of its id divided by 100, so a logged value tells which
    // parameter it came from: 4 resets to 0.040000 and 12 would reset to 0.120000.
    BindingTest()
    {
        for (const std::int32_t id : { 4, 7, 9, 12 })
        {
            model.mParameters[id].mName = "p" + std::to_string(id);
            model.mParameters[id].mDefault = static_cast<float>(id) / 100.0f;
        }
        // Five items give four steps between 0 and 1, so index 2 lies at 0.5. Parameter 21 has one
        // item and therefore no step at all, which is the edge case for the index mapping.
        model.mParameters[20].mName = "mode";
        model.mParameters[20].mItems = { "a", "b", "c", "d", "e" };
        model.mParameters[21].mName = "single";
        model.mParameters[21].mItems = { "only" };
        model.mParameters[30].mName = "label";
        model.mParameters[30].mMaxTextLength = 8;
    }

    // As a fixture member it is destroyed after the test body has ended, and so after the widgets
    // that are local to that body.
    TestParameterModel model;
};

// An id of -1 still takes up an entry, only without a controller, so positions in the entries
// match positions in the id list. Selection skips that entry and lands on index 1. Being selected
// does not make it current: the current index stays -1.
TEST_F(BindingTest, BindsEveryIdAndSelectsTheFirstBoundOne)
{
    TestSlider slider(&model, { -1, 12, 7 });
    const auto& entries = slider.GetBoundParameters();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].mController, nullptr);
    EXPECT_FALSE(entries[0].mSelected);
    EXPECT_TRUE(entries[1].mSelected);
    EXPECT_FALSE(entries[2].mSelected);
    EXPECT_TRUE(slider.HasController());
    EXPECT_EQ(slider.GetCurrentIndex(), -1);
}

// With no current index the lookup goes by id, and 7 finds 7. Once index 1 is current, the id
// passed in no longer decides: asking for 7 or for -1 both give the controller of 12.
TEST_F(BindingTest, LookupsFollowTheCurrentParameterOnceOneIsSelected)
{
    TestSlider slider(&model, { -1, 12, 7 });
    EXPECT_EQ(slider.GetParameterController(7).GetParamId(), 7);
    EXPECT_EQ(ThrownText([&] { slider.GetParameterController(-1); }),
              "An IViewControlled does not have its IParameterController param_id -1");
    slider.SelectParamIdx(1);
    EXPECT_EQ(slider.GetParameterController(7).GetParamId(), 12);
    EXPECT_EQ(slider.GetParameterController(-1).GetParamId(), 12);
}

// The second slider on parameter 9 shows that a host change is passed on by id and does not
// refresh other views of the same model.
TEST_F(BindingTest, FollowsHostChangesOfItsParameter)
{
    TestSlider slider(&model, { 7 });
    TestSlider other(&model, { 9 });
    model.HostChange(7, 0.75f);
    EXPECT_FLOAT_EQ(slider.mShown, 0.75f);
    EXPECT_EQ(slider.mRefreshed, (std::vector<std::int32_t> { 7 }));
    EXPECT_TRUE(other.mRefreshed.empty());
}

// Two widgets share parameter 7, so the sender and a mere listener can be compared. If the host's
// echo also came back to the sender, its list would hold four refreshes instead of two.
TEST_F(BindingTest, SendsItsOwnEditsInsideAGestureWithoutEcho)
{
    TestSlider slider(&model, { 7 });
    TestSlider twin(&model, { 7 }, "Twin");
    slider.Drag({ 0.25f, 0.5f });
    EXPECT_EQ(model.mEvents, (std::vector<std::string> { "begin 7", "perform 7 0.250000", "perform 7 0.500000", "end 7" }));
    // One refresh per edit, from the edit itself; the host's echo reaches only the other view.
    EXPECT_EQ(slider.mRefreshed, (std::vector<std::int32_t> { 7, 7 }));
    EXPECT_EQ(twin.mRefreshed, (std::vector<std::int32_t> { 7, 7 }));
    EXPECT_FLOAT_EQ(twin.mShown, 0.5f);
}

// One index to set and the single event expected for it. The event text carries the normalized
// value, not the index.
struct DiscreteCase
{
    std::int32_t paramId;
    std::int32_t index;
    const char* sent;
};

class DiscreteIndexTest : public BindingTest, public testing::WithParamInterface<DiscreteCase>
{
};

// The last argument of the call switches notification off, which the model logs as "quiet" instead
// of "perform". No gesture events are expected around it.
TEST_P(DiscreteIndexTest, MapsAnIndexOntoTheItems)
{
    TestSlider slider(&model, { GetParam().paramId });
    slider.SetParamDiscreteIndex(GetParam().paramId, GetParam().index, false);
    EXPECT_EQ(model.mEvents, (std::vector<std::string> { GetParam().sent }));
}

// The value is the index divided by the item count less one: index 2 of 5 items gives 2 / 4 = 0.5,
// and index 4 gives 1. Indices outside the list are clamped, so 7 counts as 4 and -3 as 0. A
// parameter with one item (21) or with no items (7) gives 0, as there is no step to divide by.
INSTANTIATE_TEST_SUITE_P(Items, DiscreteIndexTest, testing::Values(
    DiscreteCase { 20, 2, "quiet 20 0.500000" },
    DiscreteCase { 20, 4, "quiet 20 1.000000" },
    DiscreteCase { 21, 2, "quiet 21 0.000000" },
    DiscreteCase { 20, 7, "quiet 20 1.000000" },
    DiscreteCase { 20, -3, "quiet 20 0.000000" },
    DiscreteCase { 7, 2, "quiet 7 0.000000" }));

// A text to send, the length the parameter allows, and the event with the payload bytes in
// hexadecimal.
struct TextCase
{
    std::string text;
    std::int32_t maxLength;
    const char* sent;
};

class ParamTextTest : public BindingTest, public testing::WithParamInterface<TextCase>
{
};

// The payload has as many bytes as the parameter allows, whatever the length of the text. Ten
// letters are cut to eight, 61 to 68. "ab" with length 8 becomes 6162 followed by six zero bytes.
// A length of zero or below sends an empty payload, not an error.
TEST_P(ParamTextTest, SendsExactlyTheParameterLength)
{
    model.mParameters[30].mMaxTextLength = GetParam().maxLength;
    TestSlider slider(&model, { 30 });
    slider.SetParamText(30, GetParam().text, true);
    EXPECT_EQ(model.mEvents, (std::vector<std::string> { GetParam().sent }));
}

INSTANTIATE_TEST_SUITE_P(Texts, ParamTextTest, testing::Values(
    TextCase { "abcdefghij", 8, "data 30 6162636465666768" },
    TextCase { "ab", 8, "data 30 6162000000000000" },
    TextCase { "ab", 0, "data 30 " },
    TextCase { "ab", -4, "data 30 " }));

TEST_F(BindingTest, SelectedEditsReachOnlySelectedParameters)
{
    TestSlider slider(&model, { 4, 7, 9 });
    // Index 0 is already selected from construction, so selecting index 2 as well gives the set {
    // 4, 9 } and leaves out 7 in the middle. The reset two lines down ignores the selection and
    // also reaches 7.
    slider.SetParamSelected(2, 1);
    slider.SetSelectedParamsValue(0.25f, false);
    slider.ResetAllParamsToDefault(false);
    // The value operation leaves gestures to its caller; a reset is one action on each parameter.
    EXPECT_EQ(model.mEvents,
              (std::vector<std::string> { "quiet 4 0.250000", "quiet 9 0.250000", "begin 4", "quiet 4 0.040000", "end 4",
                                          "begin 7", "quiet 7 0.070000", "end 7", "begin 9", "quiet 9 0.090000",
                                          "end 9" }));
    // The names and texts follow the selection again. The texts show 4 % and 9 % rather than 25 %,
    // because the reset came after the edit and put back 0.04 and 0.09.
    EXPECT_EQ(slider.GetSelectedParamNames(), (std::vector<std::string> { "p4", "p9" }));
    EXPECT_EQ(slider.GetSelectedParamValueTexts(), (std::vector<std::string> { "4 %", "9 %" }));
}

TEST_F(BindingTest, RebindingOneEntry)
{
    TestSlider slider(&model, { 4, 7, 9 });
    // The list has indices 0 to 2. An index past the end neither grows it nor throws.
    slider.SetParamIdForIndex(3, 12);
    EXPECT_EQ(slider.GetBoundParameters().size(), 3u);
    // Unbinding drops the controller but keeps the entry, so later indices do not shift. The entry
    // can then be bound again, here to 12.
    slider.SetParamIdForIndex(1, -1);
    EXPECT_EQ(slider.GetBoundParameters()[1].mController, nullptr);
    slider.SetParamIdForIndex(1, 12);
    // The entry goes straight from one bound id to another, so its controller is moved and the
    // model logs "rebind 9 4". Unbinding index 1 and filling it again logged nothing. Id 4 is now
    // bound at index 0 and at index 2, as duplicates are allowed.
    slider.SetParamIdForIndex(2, 4);
    EXPECT_EQ(model.mEvents, (std::vector<std::string> { "rebind 9 4" }));
    EXPECT_EQ(slider.GetParameterControllerAt(1).GetParamId(), 12);
    EXPECT_EQ(slider.GetParameterControllerAt(2).GetParamId(), 4);
    // The rebound controller now hears its new parameter.
    model.HostChange(12, 0.5f);
    EXPECT_FLOAT_EQ(slider.mShown, 0.5f);
}

TEST_F(BindingTest, ReplacingTheListKeepsTheFormerFirstCurrent)
{
    TestSlider slider(&model, { 7 });
    // The old controller for 7 is let go, which the model logs as a rebind to -1. Parameter 7 was
    // first in the old list and sits at index 1 of the new one, so that index becomes both current
    // and selected.
    slider.ReplaceParamIds({ 4, 7, 9 });
    EXPECT_EQ(model.mEvents, (std::vector<std::string> { "rebind 7 -1" }));
    EXPECT_EQ(slider.GetCurrentIndex(), 1);
    EXPECT_TRUE(slider.GetBoundParameters()[1].mSelected);
    EXPECT_FALSE(slider.GetBoundParameters()[0].mSelected);
    // The former first parameter, now 4, is missing from the new list, so index 0 becomes current
    // instead.
    slider.ReplaceParamIds({ 12 });
    EXPECT_EQ(slider.GetCurrentIndex(), 0);
    EXPECT_EQ(slider.GetParameterController(-1).GetParamId(), 12);
}

// The ids are refreshed in ascending order, -1 is left out, and a duplicate is refreshed once per
// entry: { 9, -1, 4, 9 } gives 4, 9, 9.
TEST_F(BindingTest, RefreshAllGoesThroughSortedIds)
{
    TestSlider slider(&model, { 9, -1, 4, 9 });
    slider.UpdateViewFromModelAll();
    EXPECT_EQ(slider.mRefreshed, (std::vector<std::int32_t> { 4, 9, 9 }));
    // These reports come from the refresh, as a virtual call made while a base class is being
    // constructed cannot reach this override. Unlike the refreshes they keep list order, with
    // index 1 missing because it is unbound.
    EXPECT_EQ(slider.mRebound, (std::vector<std::string> { "0:9", "2:4", "3:9" }));
}

TEST_F(BindingTest, ValueTooltipLine)
{
    TestSlider slider(&model, { 7 });
    model.mParameters[7].mValue = 0.5f;
    slider.mTooltipColour = 0xFF102030;
    // Three records are put in beforehand to show that the call replaces the contents of the list:
    // one bound parameter leaves one record.
    std::vector<ParamInfoRecord> list(3);
    slider.GetParamInfo(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].mParamId, 7);
    EXPECT_EQ(list[0].mTitle, "p7");
    EXPECT_EQ(list[0].mText, "50 %");
    EXPECT_EQ(list[0].mColour, 0xFF102030u);
    EXPECT_EQ(list[0].mValue, "0.500000");
    // A tooltip name set on the widget takes the place of the parameter's own name as the title.
    // The description line also carries a fixed colour instead of the widget's mTooltipColour.
    slider.mTooltipName = "Cutoff";
    model.mParameters[7].mDescription = "Brightness";
    slider.GetParamDescriptionInfo(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].mTitle, "Cutoff");
    EXPECT_EQ(list[0].mText, "Brightness");
    EXPECT_EQ(list[0].mColour, 0x00FFFFFFu);
    EXPECT_EQ(slider.GetParamValueString(7), "0.500000");
}

// Looking a signal up by name is what creates it. The two value signals have been asked for here,
// while the one with the parameter id has not, so its getter still gives null.
TEST_F(BindingTest, SignalsAreCreatedOnDemandAndEmittedByTheWidget)
{
    TestSlider slider(&model, { 7 });
    RegistryEntry entry;
    EXPECT_TRUE(slider.GetSignal("ParameterValueChanged", entry));
    EXPECT_TRUE(slider.GetSignal("DiscreteParameterValueChanged", entry));
    EXPECT_FALSE(slider.GetSignal("NoSuchSignal", entry));
    ASSERT_NE(slider.GetParameterValueChangedSignal(), nullptr);
    EXPECT_EQ(slider.GetParameterValueChangedWithParamIdSignal(), nullptr);
    double heard = 0;
    slider.GetParameterValueChangedSignal()->connect([&](double value) { heard = value; });
    (*slider.GetParameterValueChangedSignal())(0.5);
    EXPECT_EQ(heard, 0.5);
    // Asking again keeps the signal its registry points at.
    auto* before = slider.GetParameterValueChangedSignal();
    EXPECT_TRUE(slider.CreateSignal(slider, "ParameterValueChanged"));
    EXPECT_EQ(slider.GetParameterValueChangedSignal(), before);
}

// A widget that leaves name lookups to the component base.
class PlainWidget : public SmartComponent, public IViewControlled
{
public:
    // Has no CreateSignal or CreateSlot override, unlike TestSlider, so a name of the binding can
    // be found only by way of the component's hook.
    PlainWidget(TestParameterModel* model, std::int32_t id) : SmartComponent("Plain"), IViewControlled(model, id, this) {}
    ~PlainWidget() override { EndSlotLifetime(); }
    void UpdateViewFromModel(std::int32_t) override {}
};

TEST_F(BindingTest, TheComponentFindsTheBindingsNamesThroughItsHook)
{
    PlainWidget widget(&model, 7);
    // The cast converts to the listener base inside the widget, the same type the hook is stored
    // as, so that two pointers to the same subobject are compared.
    EXPECT_EQ(widget.GetBindingHook(), static_cast<IRegisterSignalSlotListener*>(&widget));
    RegistryEntry entry;
    EXPECT_TRUE(widget.GetSlot("SetParamValue", entry));
    EXPECT_TRUE(widget.GetSignal("ParameterValueChangedWithParamId", entry));
    EXPECT_NE(widget.GetParameterValueChangedWithParamIdSignal(), nullptr);
    EXPECT_FALSE(widget.GetSlot("NoSuchSlot", entry));
}

TEST_F(BindingTest, MidiRecordsAttachToTheWidget)
{
    model.mParameters[9].mMidiAssignable = false;
    TestSlider slider(&model, { 7, -1, 9 });
    // The first argument is the binding whose records are set up, the last the widget they are
    // attached to. A null widget is refused, as the error cases further down show.
    MidiAssignable::Init(slider, nullptr, &slider);
    EXPECT_TRUE(slider.GetMidiAssignable(7).mAssignable);
    EXPECT_FALSE(slider.GetMidiAssignable(9).mAssignable);
    // Id 55 is not bound. The lookup then falls back to the record of the first entry instead of
    // throwing; it throws only when there are no entries at all.
    EXPECT_EQ(&slider.GetMidiAssignable(55), &slider.GetBoundParameters()[0].mMidiAssignable);
    EXPECT_EQ(slider.GetParameterController(7).GetMidiAssignable(), &slider.GetMidiAssignable(7));
    // Entries never move, so the controllers' records stay valid as the list grows.
    slider.Init({ 4, 12, 4, 12, 4, 12, 4, 12, 4, 12, 4, 12, 4, 12, 4, 12, 4, 12, 4, 12, 4, 12 });
    EXPECT_EQ(slider.GetParameterController(7).GetMidiAssignable(), &slider.GetBoundParameters()[0].mMidiAssignable);
}

// The four answers a controller gives, and whether the record has a widget attached.
struct CapabilityCase
{
    const char* name;
    bool midi, secondary, mappable, third;
    bool withWidget;
};

class MidiCapabilityTest : public testing::TestWithParam<CapabilityCase>
{
};

// mAssignable needs both the controller's consent and a widget, while the other three flags copy
// the controller's answer alone. So "allWithoutWidget" expects the first to be false and the rest
// true.
TEST_P(MidiCapabilityTest, RecordTakesTheControllersAnswers)
{
    const CapabilityCase& c = GetParam();
    TestParameterModel model;
    TestParameter& p = model.mParameters[5];
    p.mName = "p5";
    p.mMidiAssignable = c.midi;
    p.mSecondaryAssignable = c.secondary;
    p.mMappable = c.mappable;
    p.mThirdAssignable = c.third;
    TestSlider slider(&model, { 5 });
    MidiAssignable& record = slider.GetMidiAssignable(5);
    // Stale state from an earlier binding must not survive a refresh.
    record.mLearnTarget = record.mMappingTarget = true;
    record.component = c.withWidget ? &slider : nullptr;
    record.UpdateAssignment(&slider.GetParameterController(5));
    EXPECT_EQ(record.mAssignable, c.midi && c.withWidget);
    EXPECT_EQ(record.mSecondaryAssignable, c.secondary);
    EXPECT_EQ(record.mMappable, c.mappable);
    EXPECT_EQ(record.mThirdAssignable, c.third);
    EXPECT_FALSE(record.mLearnTarget);
    EXPECT_FALSE(record.mMappingTarget);

    // A null controller is allowed and clears all four capabilities, so a record cannot keep the
    // answers of a parameter that is gone.
    record.UpdateAssignment(nullptr);
    EXPECT_FALSE(record.mAssignable || record.mSecondaryAssignable || record.mMappable || record.mThirdAssignable);
}

// The lambda makes the case name part of the test name. GoogleTest accepts only letters, digits
// and underscores there and needs the names to be unique.
INSTANTIATE_TEST_SUITE_P(Capabilities, MidiCapabilityTest, testing::Values(
    CapabilityCase { "none", false, false, false, false, true },
    CapabilityCase { "midiOnly", true, false, false, false, true },
    CapabilityCase { "secondaryWithoutMidi", false, true, false, false, true },
    CapabilityCase { "mappableOnly", false, false, true, false, true },
    CapabilityCase { "thirdOnly", false, false, false, true, true },
    CapabilityCase { "all", true, true, true, true, true },
    CapabilityCase { "allWithoutWidget", true, true, true, true, false }),
    [](const testing::TestParamInfo<CapabilityCase>& info) { return std::string(info.param.name); });

TEST(MidiCapabilityDefaults, PlainControllerAnswersNo)
{
    // Overrides nothing about MIDI, so the four answers checked below come from the interface's
    // own defaults.
    struct Plain : IParameterController
    {
        float GetValue() const override { return 0.0f; }
        std::int32_t GetNbDiscreteValues() const override { return 0; }
        std::int32_t GetDiscreteIndex() const override { return 0; }
        float GetDefaultValue() const override { return 0.0f; }
        // The return type is a reference, so it needs a string that outlives the call; a literal
        // would bind it to a temporary.
        const std::string& GetName() const override { return EmptyText(); }
        void SetValue(float, bool) override {}
    } plain;
    EXPECT_FALSE(plain.IsMidiAssignable());
    EXPECT_FALSE(plain.IsSecondaryAssignable());
    EXPECT_FALSE(plain.IsMappable());
    EXPECT_FALSE(plain.IsThirdAssignable());

    // The controller of a view built without a plug-in keeps those answers.
    BasicParameterController basic(-1, nullptr);
    EXPECT_FALSE(basic.IsMidiAssignable() || basic.IsSecondaryAssignable() || basic.IsMappable()
                 || basic.IsThirdAssignable());
}

struct ErrorCase
{
    const char* what;
    // Builds its widget inside the call, so an exception from the constructor is caught in the
    // same way as one from a later method.
    std::function<void(TestParameterModel&)> action;
    const char* message;
};

class BindingErrorTest : public BindingTest, public testing::WithParamInterface<ErrorCase>
{
};

TEST_P(BindingErrorTest, Throws)
{
    EXPECT_EQ(ThrownText([&] { GetParam().action(model); }), GetParam().message) << GetParam().what;
}

// An empty id list is accepted by the constructor and refused by Init, which is why the "empty
// list" case makes both calls while "no entries" can go on to GetMidiAssignable. The messages are
// compared whole, with the component and parameter names filled in.
INSTANTIATE_TEST_SUITE_P(Errors, BindingErrorTest, testing::Values(
    ErrorCase { "no generator", [](TestParameterModel&) { TestSlider slider(nullptr, { 7 }, "Knob"); },
                "Init failed, ParameterController Generator is null for component Knob" },
    ErrorCase { "empty list", [](TestParameterModel& m) { TestSlider slider(&m, {}, "Knob"); slider.Init({}); },
                "Init failed, no param id defined for componentKnob" },
    ErrorCase { "index past the end", [](TestParameterModel& m) { TestSlider(&m, { 7 }).GetParameterControllerAt(1); },
                "IViewControlled: out of range ParameterController index 1" },
    ErrorCase { "unbound entry", [](TestParameterModel& m) { TestSlider(&m, { -1, 7 }).GetParameterControllerAt(0); },
                "IViewControlled: does not have a IParameterController at index 0" },
    ErrorCase { "no entries", [](TestParameterModel& m) { TestSlider(&m, {}, "Knob").GetMidiAssignable(7); },
                "Calling GetMidiAssignable on IViewControlled \"Knob\" with no parameters." },
    ErrorCase { "not discrete", [](TestParameterModel& m) { TestSlider(&m, { 7 }, "Knob").CheckParamIsDiscrete(7); },
                "IViewControlled - The parameter p7(attached to Knob) should be discrete but isn't, maybe you forgot "
                "to assign an item list for this parameter." },
    ErrorCase { "wrong count", [](TestParameterModel& m) { TestSlider(&m, { 20 }, "Knob").CheckDiscreteValueCount(20, 3); },
                "IViewControlled - The parameter mode(attached to Knob) have 5 discrete values but this not match to "
                "the component nb values (3)" },
    ErrorCase { "MIDI records without widget",
                [](TestParameterModel& m) { TestSlider slider(&m, { 7 }); MidiAssignable::Init(slider, nullptr, nullptr); },
                "Cannot have a parent null" }));

TEST_F(BindingTest, DiscreteCheckPassesWithTheRightCount)
{
    TestSlider slider(&model, { 20 });
    EXPECT_NO_THROW(slider.CheckDiscreteValueCount(20, 5));
}

// A list widget with two declared names, "Env" and "Lfo".
class EnvLfoWidget : public SmartComponent, public IViewControlledWithParamList
{
public:
    EnvLfoWidget(TestParameterModel* model, const ParamListDeclaration& declaration)
        : SmartComponent("Mod"), IViewControlledWithParamList(model, this, declaration)
    {
    }
    ~EnvLfoWidget() override { EndSlotLifetime(); }
    void UpdateViewFromModel(std::int32_t) override {}
};

TEST_F(BindingTest, DeclaredNamesTakeTheirIdsByTitle)
{
    // The declaration holds the declared names, then the titles in use, then one id per title.
    // "Lfo" is the second declared name, so id 9 lands at index 1, and "Env" has no title and
    // stays at -1. Both names still get an entry.
    EnvLfoWidget widget(&model, ParamListDeclaration { { "Env", "Lfo" }, { "Lfo" }, { 9 } });
    EXPECT_EQ(widget.mParamIds, (std::vector<std::int32_t> { -1, 9 }));
    EXPECT_EQ(widget.GetBoundParameters().size(), 2u);
    EXPECT_EQ(ThrownText([&] { widget.CheckRequiredParam("Env", 0); }), "Env: Missing required parameter 0.");
    EXPECT_NO_THROW(widget.CheckRequiredParam(1));
    widget.SetParamIdForIndex(0, 4);
    // OnParamIdChanged stores the id in mParamIds, which has to stay in step with the bound
    // entries: { -1, 9 } becomes { 4, 9 }.
    widget.OnParamIdChanged(0, 4);
    EXPECT_EQ(widget.mParamIds, (std::vector<std::int32_t> { 4, 9 }));
    EXPECT_EQ(ThrownText([&] { EnvLfoWidget(&model, ParamListDeclaration { { "Env", "Lfo" }, { "Pitch" }, { 9 } }); }),
              "Mod : unsupported parameter Pitch");
    // A count of 3 does not agree with two names, and the mismatch is refused before any id is
    // matched to a title.
    EXPECT_EQ(ThrownText([&] { widget.BuildParamIndices(nullptr, 3, { "Env", "Lfo" }, {}, {}); }),
              "IViewControlledWithParamList : param count and param name incompatible");
}

} // namespace
