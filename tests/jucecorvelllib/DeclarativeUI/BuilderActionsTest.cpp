/*
 * Checks the converters and the change notifier that a view file can declare among its actions. A
 * converter holds a list of entries, and an incoming index selects the one it sends on through a
 * typed signal. The index can come from another signal, from a constant or from a parameter's
 * value. Tests build a small view from text, look up the action by title, then either attach a
 * Recorder to its output or read the calls that the test builder logged. Parameter descriptors are
 * a shared singleton, so the fixture fills them before each test and clears them afterwards.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/DiscreteConstantConverter.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteParamConverter.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamChangedNotifier.h"
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

// Receives every output signature of the converters as text lines.
class Recorder : public Slots
{
public:
    // Registers one slot per signature under the name the tests pass to ConnectOutput. Each slot
    // turns its arguments into one line, joined by commas, so outputs of different types can be
    // compared as text.
    Recorder()
    {
        RegisterSlot<void(int)>("Int", std::function<void(int)>([this](int v) { Add(std::to_string(v)); }));
        RegisterSlot<void(int, int)>("IntInt", std::function<void(int, int)>([this](int a, int b) {
            Add(std::to_string(a) + "," + std::to_string(b));
        }));
        RegisterSlot<void(int, int, int)>("IntIntInt", std::function<void(int, int, int)>([this](int a, int b, int c) {
            Add(std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c));
        }));
        RegisterSlot<void(const std::string&)>("String", std::function<void(const std::string&)>([this](const std::string& s) { Add(s); }));
        RegisterSlot<void(const std::string&, int)>("StringInt", std::function<void(const std::string&, int)>(
            [this](const std::string& s, int v) { Add(s + "," + std::to_string(v)); }));
        // Formatted by juce::String, which gives "2" and "0.25" where std::to_string would add
        // zeros up to six decimals.
        RegisterSlot<void(double)>("Double", std::function<void(double)>([this](double v) { Add(juce::String(v).toStdString()); }));
        RegisterSlot<void(double, double)>("DoubleDouble", std::function<void(double, double)>([this](double a, double b) {
            Add(juce::String(a).toStdString() + "," + juce::String(b).toStdString());
        }));
    }
    // The slots capture this object. Ending their lifetime in the destructor body happens while
    // mLines still exists, since members are destroyed after it.
    ~Recorder() override { EndSlotLifetime(); }
    void Add(const std::string& line) { mLines.push_back(line); }
    // Hands over the lines and leaves the list empty, so each check sees only what arrived since
    // the previous one.
    std::vector<std::string> Take() { return std::exchange(mLines, {}); }

    std::vector<std::string> mLines;
};

// Wraps the actions in a view with two widgets: the tests use "knob" as a source of signals and
// "label" as a destination for slots.
std::string View(const std::string& actions)
{
    return "<rootnode><components><test-widget title=\"knob\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"
           "<test-widget title=\"label\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></components><actions>"
        + actions + "</actions></rootnode>";
}

class BuilderActionsTest : public testing::Test
{
protected:
    // Parameter 4 has three value names, which makes it discrete with indices 0 to 2. Parameter 5
    // has none and serves as the one that a parameter converter must refuse. The first Clear drops
    // whatever was left in the singleton.
    void SetUp() override
    {
        auto* descriptors = BasicParametersDescriptors::GetInstance();
        descriptors->Clear();
        BasicParameterDescriptor mode;
        mode.mName = "Mode";
        mode.mValueNames = { "Low", "Mid", "High" };
        descriptors->SetDescriptor(4, mode);
        BasicParameterDescriptor level;
        level.mName = "Level";
        descriptors->SetDescriptor(5, level);
    }
    // The descriptors outlive the test, so they are emptied for whatever runs next.
    void TearDown() override { BasicParametersDescriptors::GetInstance()->Clear(); }

    // Throws when the title is unknown or the action is of another type, which fails the test with
    // the title in the message. The reference is valid only as long as the view.
    template <typename T>
    T& Action(ViewFixture& view, const std::string& title)
    {
        auto* action = dynamic_cast<T*>(view.mBuilder->FindAction(title));
        if (action == nullptr)
            throw std::runtime_error("no action " + title);
        return *action;
    }

    // Gives the error text without its location part, so the expected texts don't depend on where
    // the error was raised.
    std::string BuildError(const std::string& actions)
    {
        ViewFixture view;
        return WithoutLocation(view.Build(View(actions)).mError);
    }
};

// One converter type with its entries, the Recorder slot that matches its signature, and the lines
// expected when all entries are sent.
struct TypeCase
{
    const char* mType;
    const char* mChildren;
    const char* mSlot;
    std::vector<std::string> mExpected;
};

TEST_F(BuilderActionsTest, EveryTypeEmitsItsEntryOnItsSignal)
{
    // Some values are normalised on the way. A colour without alpha becomes opaque, so FF0000 is
    // sent as FFFF0000. A double may be an expression, so "1+1" gives 2. Gradient positions get
    // six decimals and their colours get alpha. Colours and gradients are both sent as strings.
    const std::vector<TypeCase> cases {
        { "string", R"(<child string="a"/><child string="b"/>)", "String", { "a", "b" } },
        { "color", R"(<child color="FF0000"/><child color="80112233"/>)", "String", { "FFFF0000", "80112233" } },
        { "int", R"(<child int="10"/><child int="20"/>)", "Int", { "10", "20" } },
        { "double", R"(<child double="0.25"/><child double="1+1"/>)", "Double", { "0.25", "2" } },
        { "string_int", R"(<child string="x" int="1"/><child string="y" int="2"/>)", "StringInt", { "x,1", "y,2" } },
        { "int_int", R"(<child int1="1" int2="2"/><child int1="3" int2="4"/>)", "IntInt", { "1,2", "3,4" } },
        { "int_int_int", R"(<child int1="1" int2="2" int3="3"/><child int1="4" int2="5" int3="6"/>)", "IntIntInt",
          { "1,2,3", "4,5,6" } },
        { "double_double", R"(<child double1="0.5" double2="1.5"/><child double1="2" double2="3"/>)", "DoubleDouble",
          { "0.5,1.5", "2,3" } },
        { "gradient", R"(<child gradient="0,FF0000;1,0000FF"/><child gradient="0,000000;0.5,FFFFFF;1,000000"/>)", "String",
          { "0.000000,FFFF0000;1.000000,FF0000FF", "0.000000,FF000000;0.500000,FFFFFFFF;1.000000,FF000000" } },
    };
    for (const TypeCase& c : cases)
    {
        // A new view for each type, so no entry or connection is carried over to the next case.
        ViewFixture view;
        const auto built = view.Build(View(std::string("<discrete_signal_converter title=\"c\" type=\"") + c.mType + "\">"
                                           + c.mChildren + "</discrete_signal_converter>"));
        ASSERT_FALSE(built.Failed()) << c.mType << ": " << built.mError;
        auto& converter = Action<DiscreteSignalConverter>(view, "c");
        Recorder recorder;
        // The connection is made after the build, so the recorder sees only what the test triggers
        // itself.
        ASSERT_TRUE(converter.ConnectOutput(recorder, c.mSlot)) << c.mType;
        // Without an index the converter sends all its entries in order.
        converter.ConvertVoid();
        EXPECT_EQ(recorder.Take(), c.mExpected) << c.mType;
        // Out of range on both sides emits nothing.
        converter.Convert(2);
        converter.Convert(-1);
        EXPECT_TRUE(recorder.Take().empty()) << c.mType;
    }
}

TEST_F(BuilderActionsTest, IgnoredEntriesDisablingAndChangedValues)
{
    ViewFixture view;
    const auto built = view.Build(View(R"(<discrete_signal_converter title="c" type="int">
        <child int="10"/><child ignore="true"/><child int="30"/></discrete_signal_converter>)"));
    // The ignored entry keeps its place in the list but sends nothing, so converting all three
    // gives two lines.
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& converter = Action<DiscreteSignalConverter>(view, "c");
    Recorder recorder;
    ASSERT_TRUE(converter.ConnectOutput(recorder, "Int"));
    converter.ConvertVoid();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "10", "30" }));

    RegistryEntry slot;
    ASSERT_TRUE(converter.GetSlot("SetDisabled", slot));
    // The slot is stored in a boost::any, so the cast has to name the exact function type or it
    // throws. The argument 1 disables the converter, and the 0 further down enables it again.
    boost::any_cast<std::function<void(int)>>(slot.value)(1);
    converter.ConvertVoid();
    EXPECT_TRUE(recorder.Take().empty());
    boost::any_cast<std::function<void(int)>>(slot.value)(0);
    ASSERT_TRUE(converter.GetSlot("ChangeChildValue", slot));
    auto change = boost::any_cast<std::function<void(int, int)>>(slot.value);
    // The new value comes first and the index second: entry 0 changes from 10 to 42.
    change(42, 0);
    change(7, 3); // outside the entries: nothing is written
    // Shows both that the converter is enabled again and that the new value replaced the old one.
    converter.Convert(0);
    EXPECT_EQ(recorder.Take(), std::vector<std::string> { "42" });
}

TEST_F(BuilderActionsTest, AStringConverterWithoutEntriesEmitsTheIndexEvenWhenDisabled)
{
    ViewFixture view;
    // With no entries there is no list to check against, so the index itself is sent as text.
    // Neither the disabling below nor a negative index stops it.
    ASSERT_FALSE(view.Build(View(R"(<discrete_signal_converter title="c" type="string"/>)")).Failed());
    auto& converter = Action<DiscreteSignalConverter>(view, "c");
    Recorder recorder;
    ASSERT_TRUE(converter.ConnectOutput(recorder, "String"));
    RegistryEntry slot;
    ASSERT_TRUE(converter.GetSlot("SetDisabled", slot));
    boost::any_cast<std::function<void(int)>>(slot.value)(1);
    converter.Convert(7);
    converter.Convert(-3);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "7", "-3" }));
}

TEST_F(BuilderActionsTest, ASignalWithArgumentsConvertsOneIndexAndOneWithoutConvertsThemAll)
{
    ViewFixture view;
    // "idx" turns any index into 1 for "one".
    const auto built = view.Build(View(R"X(
        <discrete_signal_converter title="idx" type="int"><child int="1"/></discrete_signal_converter>
        <discrete_signal_converter title="one" type="double" signal="IntChanged" src="idx" slot="SetValue" dest="label">
          <child double="0.1"/><child double="0.2"/><child double="0.3"/></discrete_signal_converter>
        <discrete_signal_converter title="all" type="double" signal="Clicked" src="knob" slot="SetValue" dest="label">
          <child double="5"/><child double="6"/></discrete_signal_converter>)X"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Drops calls logged during the build, so the next check sees only the effect of the
    // conversion.
    view.mBuilder->mCalls.clear();
    // Index 0 makes "idx" send its value 1, and "one" takes that as its own index and sends its
    // second entry, 0.2.
    Action<DiscreteSignalConverter>(view, "idx").Convert(0);
    EXPECT_EQ(view.mBuilder->mCalls, std::vector<std::string> { "label.SetValue(0.2)" });
    view.mBuilder->mCalls.clear();
    // A click carries no argument, so "all" sends both entries. "one" stays silent because it
    // listens to "idx" and not to the knob.
    view.mBuilder->Widget("knob").mClicked();
    EXPECT_EQ(view.mBuilder->mCalls, (std::vector<std::string> { "label.SetValue(5)", "label.SetValue(6)" }));
}

// A constant index with either the calls expected during the build or the error that ends it.
struct ConstantCase
{
    const char* mConstant;
    std::vector<std::string> mExpected;
    const char* mError;
};

TEST_F(BuilderActionsTest, AConstantConverterEmitsItsEntryOnceWhenConnected)
{
    // The constant counts from 0, so 2 selects the third entry. A constant of 3, equal to the
    // number of entries, is accepted and sends nothing, while 4 is refused. The message's "max 3"
    // is that same limit.
    const std::vector<ConstantCase> cases {
        { "2", { "label.SetValue(3)" }, "" },
        { "0", { "label.SetValue(1)" }, "" },
        { "3", {}, "" },
        { "4", {}, "c: attribute constant too big: 4 (max 3)" },
        { "-1", {}, "c: attribute constant must be positive." },
    };
    for (const ConstantCase& c : cases)
    {
        ViewFixture view;
        const auto built = view.Build(View(std::string("<discrete_constant_converter title=\"c\" type=\"double\" constant=\"")
                                           + c.mConstant + "\" slot=\"SetValue\" dest=\"label\">"
                                           "<child double=\"1\"/><child double=\"2\"/><child double=\"3\"/></discrete_constant_converter>"));
        // An empty expected text means that the view has to build.
        EXPECT_EQ(WithoutLocation(built.mError), c.mError) << c.mConstant;
        if (!built.Failed())
        {
            // The calls are not cleared first, because the one that counts is made during the
            // build.
            EXPECT_EQ(view.mBuilder->mCalls, c.mExpected) << c.mConstant;
        }
    }
}

TEST_F(BuilderActionsTest, AParamConverterFollowsItsParameterAndSetsIt)
{
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    // Sets the value before any converter exists, so the view is built with the parameter at its
    // last item.
    descriptors->SetParamValue(4, 1.0f, false);
    ViewFixture view;
    const auto built = view.Build(View(R"(<discrete_param_converter title="p" param="Mode" type="string"/>
        <discrete_param_converter title="quiet" param="Mode" type="int" signal_on_param_changed="false"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& converter = Action<DiscreteParamConverter>(view, "p");
    Recorder recorder;
    ASSERT_TRUE(converter.ConnectOutput(recorder, "String"));
    auto& quiet = Action<DiscreteParamConverter>(view, "quiet");
    Recorder quietRecorder;
    ASSERT_TRUE(quiet.ConnectOutput(quietRecorder, "Int"));

    // Host changes: the value's index (trunc(3 v), at most 2) picks the item name.
    const std::vector<std::pair<float, std::string>> changes { { 0.0f, "Low" }, { 0.5f, "Mid" }, { 1.0f, "High" }, { 0.34f, "Mid" } };
    for (const auto& [value, expected] : changes)
    {
        descriptors->SetParamValue(4, value, true);
        EXPECT_EQ(recorder.Take(), std::vector<std::string> { expected }) << value;
    }
    // The four changes above did not reach this converter, because its signal_on_param_changed is
    // false. It sends only when asked: the value is still 0.34, so it gives index 1, and having no
    // entries of its own it sends that index.
    EXPECT_TRUE(quietRecorder.Take().empty());
    quiet.ConvertAndSignalParam();
    EXPECT_EQ(quietRecorder.Take(), std::vector<std::string> { "1" });

    // Setting by index writes index / (n - 1) and emits the new entry; out of range does nothing.
    RegistryEntry slot;
    // The index is part of the slot's name, so a signal without arguments can select a value.
    // Index 2 of three items writes 2 / (3 - 1) = 1.0.
    ASSERT_TRUE(converter.GetSlot("SetParamValue_2", slot));
    boost::any_cast<std::function<void()>>(slot.value)();
    EXPECT_FLOAT_EQ(descriptors->GetDescriptor(4).mValue, 1.0f);
    EXPECT_EQ(recorder.Take(), std::vector<std::string> { "High" });
    // Both indices lie just outside 0 to 2. The value is checked right away, and the single "Low"
    // taken further down shows that these two calls sent nothing either.
    converter.SetParamValue(3);
    converter.SetParamValue(-1);
    EXPECT_FLOAT_EQ(descriptors->GetDescriptor(4).mValue, 1.0f);
    converter.SetParamValue(0);
    EXPECT_FLOAT_EQ(descriptors->GetDescriptor(4).mValue, 0.0f);
    EXPECT_EQ(recorder.Take(), std::vector<std::string> { "Low" });
    // Slots exist only for valid indices, so three names stop at SetParamValue_2.
    EXPECT_FALSE(converter.GetSlot("SetParamValue_3", slot));
}

TEST_F(BuilderActionsTest, AParamConverterEmitsTheCurrentEntryWhenTheViewIsBuilt)
{
    // The value has to be set before the build, as the entry is sent while the view is being
    // built. 0.5 with three values gives index 1, the second entry.
    BasicParametersDescriptors::GetInstance()->SetParamValue(4, 0.5f, false);
    ViewFixture view;
    const auto built = view.Build(View(R"(<discrete_param_converter title="p" param="Mode" type="double" slot="SetValue" dest="label">
        <child double="1"/><child double="2"/><child double="3"/></discrete_param_converter>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(view.mBuilder->mCalls, std::vector<std::string> { "label.SetValue(2)" });
}

// A set of actions that must not build, with the complete error text.
struct ErrorCase
{
    const char* mName;
    const char* mActions;
    const char* mError;
};

TEST_F(BuilderActionsTest, EveryRefusalEndsTheBuildWithItsText)
{
    // Each case breaks one rule. "Ping" is a slot that the label has, but its signature doesn't
    // take a string, and the text is the same as for an unknown slot. "Level" is refused for
    // having no item list. One entry for the three values of "Mode" is refused too, so the entries
    // of a parameter converter must match its values in number. A gradient must start at 0, so a
    // first stop at 0.2 fails, and a single colour is not enough.
    const std::vector<ErrorCase> cases {
        { "no type", R"(<discrete_signal_converter title="c"/>)", "Attribute (type) required not defined" },
        { "unknown type", R"(<discrete_signal_converter title="c" type="float"/>)",
          "[discrete_signal_converter] Unknown type float" },
        { "unknown param type", R"(<discrete_param_converter title="c" param="Mode" type="float"/>)",
          "[discrete_param_converter] Unknown type float" },
        { "ignored with value", R"(<discrete_signal_converter title="c" type="int"><child ignore="true" int="1"/></discrete_signal_converter>)",
          "[discrete_signal_converter] ignored child can't have a value.c" },
        { "child without value", R"(<discrete_signal_converter title="c" type="int_int"><child int1="1"/></discrete_signal_converter>)",
          "Attribute (int2) required not defined" },
        { "no constant", R"(<discrete_constant_converter title="c" type="int"/>)", "Attribute (constant) required not defined" },
        { "unknown signal", R"(<discrete_signal_converter title="c" type="int" signal="Nope" src="knob"/>)",
          "this signal is not registered: Nope" },
        { "slot refused", R"(<discrete_signal_converter title="c" type="int" slot="Nope" dest="label"/>)",
          "Cannot connect discrete converter (c) to slot Nope for component (label)" },
        { "slot of another signature", R"(<discrete_signal_converter title="c" type="string" slot="Ping" dest="label"/>)",
          "Cannot connect discrete converter (c) to slot Ping for component (label)" },
        { "no parameter", R"(<discrete_param_converter title="c" param="-1" type="int"/>)",
          "An IViewControlled does not have its IParameterController param_id -1" },
        { "unknown parameter name", R"(<discrete_param_converter title="c" param="Missing" type="int"/>)",
          "Param not found: Missing" },
        { "not discrete", R"(<discrete_param_converter title="c" param="Level" type="int"/>)",
          "IViewControlled - The parameter Level(attached to None) should be discrete but isn't, maybe you forgot to assign an item list for this parameter." },
        { "entries do not match", R"(<discrete_param_converter title="c" param="Mode" type="int"><child int="1"/></discrete_param_converter>)",
          "IViewControlled - The parameter Mode(attached to None) have 3 discrete values but this not match to the component nb values (1)" },
        { "bad gradient", R"(<discrete_signal_converter title="c" type="gradient"><child gradient="0.2,FF0000;1,0000FF"/></discrete_signal_converter>)",
          "gradient-color attribute malformed. You must define at least 2 positions & colors. First position must be 0.0 and last one must be 1.0." },
        { "one-colour gradient", R"(<discrete_signal_converter title="c" type="gradient"><child gradient="FF0000"/></discrete_signal_converter>)",
          "c: gradient FF0000 needs at least two stops, the first at 0 and the last at 1." },
        { "bad colour", R"(<discrete_signal_converter title="c" type="color"><child color="nocolour"/></discrete_signal_converter>)",
          "nocolour is not a valid color constant name." },
    };
    for (const ErrorCase& c : cases)
    {
        // The whole text is compared, so a view that builds by mistake fails here with an empty
        // error.
        EXPECT_EQ(BuildError(c.mActions), c.mError) << c.mName;
    }
}

TEST_F(BuilderActionsTest, ASourceSignalWithTwoArgumentsCannotReachConvert)
{
    // A source whose signal carries (double, double) has no way into "Convert"(int).
    ViewFixture view;
    // The signal is found by name this time, so the error is about the connection and names both
    // ends instead of calling the signal unregistered.
    const auto built = view.Build(View(R"(<discrete_signal_converter title="src" type="double_double">
          <child double1="1" double2="2"/></discrete_signal_converter>
        <discrete_signal_converter title="c" type="int" signal="DoubleDoubleChanged" src="src"/>)"));
    EXPECT_EQ(WithoutLocation(built.mError), "Cannot connect signal DoubleDoubleChanged from component (src) to discrete converter (c)");
}

TEST_F(BuilderActionsTest, AViewFileOfConvertersBuildsAndChainsThem)
{
    // Declared before the builder that receives its address, so it is destroyed after it.
    SmartComponent root("root");
    BasicUIBuilder builder(&root);
    const auto built = TryBuildUI(builder, std::string(KEYSTRAND_TEST_FIXTURES) + "/gui_xml/discrete_converters.xml");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* names = dynamic_cast<DiscreteSignalConverter*>(builder.FindAction("names"));
    auto* colours = dynamic_cast<DiscreteSignalConverter*>(builder.FindAction("colours"));
    auto* picker = dynamic_cast<DiscreteSignalConverter*>(builder.FindAction("picker"));
    auto* bands = dynamic_cast<DiscreteSignalConverter*>(builder.FindAction("bands"));
    // Stops the test before a null pointer is used, whether an action is absent or of another
    // type.
    ASSERT_TRUE(names != nullptr && colours != nullptr && picker != nullptr && bands != nullptr);
    // The gradient is stored in its normalised form when the view is built, with six decimals and
    // alpha added.
    EXPECT_EQ(bands->GetEntries().at(0).mSecondText, "0.000000,FF000000;0.500000,FFFFFFFF;1.000000,FF000000");
    Recorder recorder;
    // Both converters write to the same recorder, so one list shows the order in which their
    // results arrived.
    ASSERT_TRUE(names->ConnectOutput(recorder, "String"));
    ASSERT_TRUE(colours->ConnectOutput(recorder, "String"));
    // Sends the third name directly. The two colours come through "picker", whose output is the
    // index for "colours".
    names->Convert(2);
    picker->Convert(0); // picker emits 1: the second colour
    picker->Convert(1); // and 0: the first
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> { "high", "80102030", "FFFF0000" }));
    EXPECT_EQ(dynamic_cast<ParamChangedNotifier*>(builder.FindAction("changes"))->GetIntervalMs(), 250);
}

TEST_F(BuilderActionsTest, TheNotifierSignalsTheFirstChangeOfABurstAtOnce)
{
    ViewFixture view;
    // "n" sets its interval to 40 and follows "Mode". "d" sets none and gets the default of 1500.
    // Only "n" is connected to the label.
    const auto built = view.Build(View(R"(<param_changed_notifier title="n" param="Mode" timer-interval="40"/>
        <param_changed_notifier title="d" param="Level"/>
        <connect signal="oneParamChanged" src="n" slot="Ping" dest="label"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& notifier = Action<ParamChangedNotifier>(view, "n");
    EXPECT_EQ(notifier.GetIntervalMs(), 40);
    EXPECT_EQ(Action<ParamChangedNotifier>(view, "d").GetIntervalMs(), 1500);
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    view.mBuilder->mCalls.clear();
    // The first change is signalled at once and makes the notifier pending. The second falls into
    // the same burst and adds no call.
    descriptors->SetParamValue(4, 0.5f, true);
    descriptors->SetParamValue(4, 0.9f, true);
    descriptors->SetParamValue(5, 0.9f, true); // not one of its parameters
    EXPECT_EQ(view.mBuilder->mCalls, std::vector<std::string> { "label.Ping" });
    EXPECT_TRUE(notifier.IsPending());
    // One quiet interval later the next change is signalled again.
    notifier.timerCallback();
    EXPECT_FALSE(notifier.IsPending());
    // With nothing pending any more, this change counts as the first of a new burst and is
    // signalled at once.
    descriptors->SetParamValue(4, 0.1f, true);
    EXPECT_EQ(view.mBuilder->mCalls, (std::vector<std::string> { "label.Ping", "label.Ping" }));
}

} // namespace
