/*
 * Builds expression actions from small XML views, pushes values into their argument slots or into
 * model parameters, and checks what the Result signal sends. The path under test runs from an
 * input through the stored variables and the evaluation to Result, then on to a destination slot
 * or a linked expression. Recorders are attached after the build, so the result sent while the
 * view is built is not among the recorded ones. The last test leaves views aside and exercises the
 * variable store directly, since its return value tells whether an input changed.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/actions/Expression.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Expression;
using Corvell::JuceCorvellLib::ExpressionVariables;
using Strings = std::vector<std::string>;

// Two plain components for the views: c1 serves as a signal source and as a destination that lacks
// a slot, c2 as the destination of a working connection.
const std::string kComponents = R"X(
    <smartcomponent title="c1" x="0" y="0" w="10" h="10"/>
    <smartcomponent title="c2" x="0" y="0" w="10" h="10"/>)X";

/** A built view with a continuous parameter 3 and a three-item parameter 4. */
struct ExpressionView
{
    // The three items make parameter 4 discrete, so its mapped value is an item index, while
    // parameter 3 has no items and stays continuous.
    ExpressionView()
    {
        mView.mModel.mParameters[3].mName = "Level";
        mView.mModel.mParameters[4].mName = "Mode";
        mView.mModel.mParameters[4].mItems = {"a", "b", "c"};
        mView.mModel.mParameters[4].mValueText = "b";
    }

    // Wraps the given actions in a complete document and builds it from a file in the view's
    // folder. A failed build comes back in the result instead of as an exception, so callers must
    // check Failed() before they use Get().
    ViewBuildResult Build(const std::string& actions)
    {
        // The two constants are there for the tests: k adds 1 in a numeric expression, and SKIN is
        // replaced by dark in string mode.
        const auto path = mView.mFolder / "expression.xml";
        WriteFile(path, R"X(<rootnode><constants><double name="k" value="1"/><string name="SKIN" value="dark"/></constants>)X"
                            "<components>" + kComponents + "</components><actions>" + actions + "</actions></rootnode>");
        return TryBuildUI(mView.mBuilder, path.string());
    }
    Expression& Get(const std::string& name) { return mView.Find<Expression>(name); }

    // Sig has to name the signature the slot was registered with, so an int slot is called with
    // void(int) and not with void(double). An exception thrown further down, for instance by a
    // listener of Result, passes through to the caller, which one test relies on.
    template <typename Sig, typename... Args>
    void Call(const std::string& expression, const std::string& slot, Args... args)
    {
        // The assertion leaves just this helper when the slot is missing; the calling test goes on
        // with a failure recorded.
        auto call = GetSlotOf<Sig>(Get(expression), slot);
        ASSERT_TRUE(call) << slot;
        call(args...);
    }

    ActionsView mView;
};

using Step = std::function<void(ExpressionView&)>;

// The lambda keeps the raw pointers and uses them when the step runs, so callers must pass strings
// that live that long, as literals do.
Step Double(const char* expression, const char* slot, double value)
{
    return [=](ExpressionView& v) { v.Call<void(double)>(expression, slot, value); };
}
Step Int(const char* expression, const char* slot, int value)
{
    return [=](ExpressionView& v) { v.Call<void(int)>(expression, slot, value); };
}
// The text becomes a std::string at the call because the slot takes a const std::string& and the
// argument type is deduced from what is passed.
Step Text(const char* expression, const char* slot, const char* value)
{
    return [=](ExpressionView& v) { v.Call<void(const std::string&)>(expression, slot, std::string(value)); };
}
// Changes the parameter from the model's side, so the expression is reached without any of its own
// slots being called.
Step Host(std::int32_t id, float value)
{
    return [=](ExpressionView& v) { v.mView.mModel.HostChange(id, value); };
}
// JUCE reports a visibility change when the flag really flips, so repeating the same value raises
// no signal from c1.
Step Visible(bool visible)
{
    return [=](ExpressionView& v) { v.mView.Find<SmartComponent>("c1").setVisible(visible); };
}

TEST(ExpressionTest, ResultsFollowTheInputsAndOnlyChangesSendThem)
{
    struct Case
    {
        // Shown as the scoped trace, so a failing step can be matched to its case.
        const char* mWhat;
        std::string mActions;
        // Pairs an input with the exact list of signals it must cause, in order. An empty list
        // means that nothing may be sent. Steps share one view, so the values of earlier steps
        // remain in force.
        std::vector<std::pair<Step, Strings>> mSteps;
    };
    // A bool expression used as input for another one. Its own result would be 0 or 1, yet the
    // reader of exprVal(Src) gets the raw number cut to an integer: 2.7 gives 2, and 2 + 1 sends
    // 3; 2.9 also gives 2, so nothing is sent.
    const std::string source = R"X(<expression title="Src" evaluate="${a}" type="bool"><a type="double"/></expression>)X";
    // Some results traced: 0.5 * 10 + k with k = 1 is 6; 1e12 does not fit an int and ends at
    // 2147483647; index 2 of parameter 4 gives 2 * 100 = 200, and the 0.25 of parameter 3 adds
    // less than one, which the int type cuts off. In the last case vis starts at 0, so hiding c1
    // changes nothing, and showing it gives 1 * 10 + 1 = 11. The 1 is the default of flag, which
    // would have followed the visibility had it been connected.
    const Case cases[] = {
        {"bool sends 1 above 0 and 0 otherwise",
         R"X(<expression title="E" evaluate="${x}" type="bool"><x type="double"/></expression>)X",
         {{Double("E", "SetDouble_x", 0.5), {"Result(1)"}},
          {Double("E", "SetDouble_x", 0.5), {}},
          {Double("E", "SetDouble_x", 0.0), {"Result(0)"}},
          {Double("E", "SetDouble_x", -3.0), {"Result(0)"}}}},
        {"int truncates toward zero",
         R"X(<expression title="E" evaluate="${x} * 1" type="int"><x type="double"/></expression>)X",
         {{Double("E", "SetDouble_x", -2.9), {"Result(-2)"}}, {Double("E", "SetDouble_x", 2.9), {"Result(2)"}},
          {Int("E", "SetInt_x", 2), {"Result(2)"}}, {Int("E", "SetInt_x", 2), {}},
          {Double("E", "SetDouble_x", 1e12), {"Result(2147483647)"}}}},
        {"a parameter change always evaluates",
         R"X(<expression title="E" evaluate="${v} * 10 + k" type="double" v="normVal(3)"/>)X",
         {{Host(3, 0.5f), {"Result(6.000000)"}}, {Host(3, 0.5f), {"Result(6.000000)"}}}},
        {"a factor before the token is ignored; mapped discrete values are indices",
         R"X(<expression title="E" evaluate="${m} * 100 + ${n}" type="int" m="mappedVal(4)" n="3 * normVal(3)"/>)X",
         {{Host(4, 0.7f), {"Result(200)"}}, {Host(3, 0.25f), {"Result(200)"}}}},
        {"string mode puts texts in, numbers with %f and ints in decimal; an unknown key stays",
         R"X(<expression title="E" evaluate="gain ${g} / ${n} / SKIN ${none}" type="string" p="mappedVal(4)">
              <g type="double"/><n default="x"/></expression>)X",
         {{Double("E", "SetDouble_g", 0.5), {"Result(gain 0.500000 / x / dark ${none})"}},
          {Text("E", "SetString_n", "y"), {"Result(gain 0.500000 / y / dark ${none})"}},
          {Text("E", "SetString_n", "y"), {}},
          {Int("E", "SetInt_g", -12), {"Result(gain -12 / y / dark ${none})"}}}},
        {"a bool expression passes on its raw value truncated",
         source + R"X(<expression title="E" evaluate="${s} + 1" type="int" s="exprVal(Src)"/>)X",
         {{Double("Src", "SetDouble_a", 2.7), {"Result(3)"}}, {Double("Src", "SetDouble_a", 2.9), {}},
          {Double("Src", "SetDouble_a", -1.5), {"Result(0)"}}}},
        {"an argument follows the signal of an action",
         R"X(<expression title="Src" evaluate="${a} * 2" type="double"><a type="double"/></expression>
            <expression title="E" evaluate="${b}" type="int"><b type="double" src="Src" signal="Result"/></expression>)X",
         {{Double("Src", "SetDouble_a", 1.6), {"Result(3)"}}, {Double("Src", "SetDouble_a", 1.6), {}}}},
        {"an argument follows the signal of a component; a bool one is not connected",
         R"X(<expression title="E" evaluate="${vis} * 10 + ${flag}" type="int">
              <vis type="int" src="c1" signal="VisibilityChanged"/>
              <flag type="bool" default="1" src="c1" signal="VisibilityChanged"/></expression>)X",
         {{Visible(false), {}}, {Visible(true), {"Result(11)"}}, {Visible(true), {}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        ExpressionView view;
        const ViewBuildResult built = view.Build(c.mActions);
        // Ends the whole test and not just this case, because the loop runs in the test body.
        ASSERT_FALSE(built.Failed()) << built.mError;
        // Attached after the build, so the first step does not also see the result sent while
        // building.
        SignalRecorder results(view.Get("E"), {"Result"});
        for (std::size_t i = 0; i < c.mSteps.size(); ++i)
        {
            c.mSteps[i].first(view);
            // Take() empties the recorder, so a step is compared with its own signals alone.
            EXPECT_EQ(results.Take(), c.mSteps[i].second) << "step " << i;
        }
    }
}

// Here the result of the build itself matters: the destination must already have received it when
// Build returns.
TEST(ExpressionTest, TheFirstResultIsSentOnceTheViewIsBuilt)
{
    ExpressionView view;
    // Set before the build so that the first evaluation reads 0.25, and 0.25 > 0 yields 1 for
    // SetEnabled.
    view.mView.mModel.mParameters[3].mValue = 0.25f;
    ASSERT_FALSE(view.Build(R"X(<expression title="E" evaluate="${v} > 0" type="bool" v="normVal(3)" dest="c2"
                                 slot="SetEnabled"/>)X")
                     .Failed());
    EXPECT_TRUE(view.mView.Find<SmartComponent>("c2").isEnabled());
    // Now 0 > 0 is false, so a 0 travels the same connection and disables c2.
    view.mView.mModel.HostChange(3, 0.0f);
    EXPECT_FALSE(view.mView.Find<SmartComponent>("c2").isEnabled());
}

// Covers two kinds of cycle. A and B settle: A takes the smaller of b + 1 and 5, so the pair
// climbs 1, 2, 3, 4, 5, and the next 5 changes no stored value, which ends the exchange. Up and
// Down both add 1 and never agree, so they have to be stopped from outside, with a log line.
TEST(ExpressionTest, LinkedExpressionsSettleOrStopInACycle)
{
    // Created before the build because the linked expressions already run against each other while
    // the view is being built.
    LogCapture log({"gui error"});
    ExpressionView view;
    const ViewBuildResult built = view.Build(R"X(
        <expression title="A" evaluate="(${b} + 1) m 5" type="int" b="exprVal(B)"><b default="0"/></expression>
        <expression title="B" evaluate="${a}" type="int" a="exprVal(A)"><a default="0"/></expression>
        <expression title="Up" evaluate="${d} + 1" type="int" d="exprVal(Down)"><d default="0"/></expression>
        <expression title="Down" evaluate="${u} + 1" type="int" u="exprVal(Up)"><u default="0"/></expression>)X");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(view.Get("A").GetVariables().GetNumericValues().at("${b}"), 5.0) << "a cycle that settles ends settled";
    EXPECT_EQ(view.Get("B").GetVariables().GetNumericValues().at("${a}"), 5.0);
    EXPECT_GE(log.Count("Evaluation stopped: linked expressions keep changing each other"), 1u) << log.AllLines();

    SignalRecorder up(view.Get("Up"), {"Result"});
    // Starts a new round by hand: a result of Up feeds Down, whose result comes back as a new
    // input of Up.
    view.Get("Up").Evaluate();
    const std::size_t sent = up.Take().size();
    EXPECT_GT(sent, 1u) << "the values go on changing for a while";
    // An upper bound on the results of one start. Without a limit the two expressions would keep
    // calling each other ever deeper.
    EXPECT_LE(sent, 64u);
}

// No argument is called nothing, so that token is left in the text and the evaluation cannot
// succeed. A failure must stay inside the expression: the build goes through and the slot call
// does not throw.
TEST(ExpressionTest, AFailedEvaluationIsLoggedAndSendsNothing)
{
    LogCapture log({"gui error"});
    ExpressionView view;
    ASSERT_FALSE(
        view.Build(R"X(<expression title="E" evaluate="${x} + ${nothing}" type="double"><x type="double"/></expression>)X")
            .Failed());
    SignalRecorder results(view.Get("E"), {"Result"});
    view.Call<void(double)>("E", "SetDouble_x", 1.0);
    EXPECT_TRUE(results.Take().empty());
    // Two lines are due, one from the evaluation during the build and one from the SetDouble_x
    // call.
    EXPECT_EQ(log.Count("[Expression]EFailed to evaluate expression ${x} + ${nothing}"), 2u) << log.AllLines();
}

// An exception from a Result listener must not leave the nesting count raised. If it did, enough
// throws would use up the limit and later evaluations would be refused.
TEST(ExpressionTest, AResultSlotThatThrowsLeavesLaterEvaluationsWorking)
{
    ExpressionView view;
    ASSERT_FALSE(view.Build(R"X(<expression title="E" evaluate="${x} * 2" type="int"><x/></expression>)X").Failed());
    RegistryEntry entry;
    ASSERT_TRUE(view.Get("E").GetSignal("Result", entry));
    // The registry hands out a pointer to the signal inside an any, and the cast needs the exact
    // type: void(int), because the expression has type int. The scoped connection also disconnects
    // if the test leaves early.
    boost::signals2::scoped_connection thrower =
        boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([](int) {
            throw std::runtime_error("slot failed");
        });
    // More throws than the nesting limit of linked expressions.
    for (int value = 1; value <= 100; ++value)
        EXPECT_THROW(view.Call<void(int)>("E", "SetInt_x", value), std::runtime_error);
    // The stored value is 100 by now, so setting 7 is a change and must send 7 * 2 = 14.
    thrower.disconnect();
    SignalRecorder results(view.Get("E"), {"Result"});
    view.Call<void(int)>("E", "SetInt_x", 7);
    EXPECT_EQ(results.Take(), Strings {"Result(14)"});
}

// An argument may come from a plain attribute such as c="4" or from a child element such as y, and
// both kinds get slots. The type of the expression decides which ones: numeric expressions offer
// int and double setters, string expressions a text setter.
TEST(ExpressionTest, SlotsOfTheArguments)
{
    ExpressionView view;
    ASSERT_FALSE(view.Build(R"X(<expression title="N" evaluate="${x}" type="int" c="4"><y/></expression>
                              <expression title="S" evaluate="${x}" type="string" x="text"/>)X")
                     .Failed());
    Expression& numeric = view.Get("N");
    for (const char* slot : {"SetInt_c", "SetDouble_c", "SetInt_y", "SetDouble_y"})
        EXPECT_TRUE(numeric.HasSlot(slot)) << slot;
    EXPECT_FALSE(numeric.HasSlot("SetString_y"));
    EXPECT_TRUE(view.Get("S").HasSlot("SetString_x"));
    // The attribute's text was turned into a number, stored under the token form with ${ } around
    // the name.
    EXPECT_EQ(numeric.GetVariables().GetNumericValues().at("${c}"), 4.0);
}

TEST(ExpressionTest, ErrorsOfTheNodeFailTheBuild)
{
    // The expected texts are fragments, so a longer message still matches. The cases go from the
    // node's own attributes through parameters and linked expressions to signals and slots that
    // cannot be connected.
    const struct
    {
        const char* mActions;
        const char* mError;
    } cases[] = {
        {R"X(<expression title="E" evaluate="1" type="float"/>)X", "[Expression] Invalid type float"},
        {R"X(<expression title="E" type="int"/>)X", "evaluate"},
        {R"X(<expression title="E" evaluate="${p}" type="int" p="normVal(-1)"/>)X",
         "[Expression] Unknown parameter in attributenormVal(-1)"},
        {R"X(<expression title="E" evaluate="${p}" type="int" p="normVal(Nowhere)"/>)X",
         "Param not found: Nowhere"},
        {R"X(<expression title="E" evaluate="${x}" type="int" x="1"><x/></expression>)X",
         "Argument x is already defined. Remove it from the standard value attributes"},
        {R"X(<expression title="E" evaluate="${x}" type="int" x="exprVal(Gone)"/>)X", "[Expression] Expression Gone not found"},
        {R"X(<expression title="E" evaluate="${x}" type="int"><x src="Gone" signal="Result"/></expression>)X",
         "[Expression] no component nor action found under the name Gone"},
        {R"X(<expression title="E" evaluate="${x}" type="int"><x src="c1" signal="NoSuchSignal"/></expression>)X",
         "[Expression] Cannot connect signal NoSuchSignal from source c1"},
        {R"X(<expression title="E" evaluate="1" type="int" dest="c1" slot="NoSuchSlot"/>)X",
         "Cannot connect expression (E) to slot NoSuchSlot for component (c1)"},
    };
    for (const auto& c : cases)
    {
        ExpressionView view;
        const ViewBuildResult built = view.Build(c.mActions);
        EXPECT_TRUE(built.Failed()) << c.mActions;
        EXPECT_THAT(built.mError, testing::HasSubstr(c.mError)) << c.mActions;
    }
}

// The return value says whether the stored value differs from before, with a new key counted as 0
// or as empty text. So the first 0 for a new key returns false, although the key exists
// afterwards.
TEST(ExpressionTest, SettersReportWhetherTheStoredValueChanged)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* mWhat;
        bool mStringMode;
        // Where two calls are chained with &&, the first must report a change for the second to
        // run, so one bool covers both.
        std::function<bool(ExpressionVariables&)> mSet;
        bool mChanged;
        // Checked after mSet on the same object. The size of 308 for 1e300 is 301 digits, the
        // point and six decimals.
        std::function<bool(const ExpressionVariables&)> mStored;
    } cases[] = {
        {"a new key set to 0 is no change", false, [](auto& v) { return v.SetInt("k", 0); }, false,
         [](const auto& v) { return v.GetNumericValues().at("k") == 0.0; }},
        {"an int then the same double", false, [](auto& v) { return v.SetInt("k", 3) && !v.SetDouble("k", 3.0); }, true,
         [](const auto& v) { return v.GetNumericValues().at("k") == 3.0; }},
        {"NaN stores nothing", false, [nan](auto& v) { return v.SetDouble("k", 2.0) && v.SetDouble("k", nan); }, false,
         [](const auto& v) { return v.GetNumericValues().at("k") == 2.0; }},
        {"string mode ints are decimal text", true, [](auto& v) { return v.SetInt("k", -12); }, true,
         [](const auto& v) { return v.GetStringValues().at("k") == "-12" && v.GetNumericValues().empty(); }},
        {"string mode doubles are %f text", true, [](auto& v) { return v.SetInt("k", -12) && v.SetDouble("k", -12); },
         true, [](const auto& v) { return v.GetStringValues().at("k") == "-12.000000"; }},
        {"a huge double fits", true, [](auto& v) { return v.SetDouble("k", 1e300); }, true,
         [](const auto& v) { return v.GetStringValues().at("k").size() == 308; }},
        {"an empty text for a new key is no change", true, [](auto& v) { return v.SetString("k", ""); }, false,
         [](const auto& v) { return v.GetStringValues().count("k") == 1; }},
        {"numeric mode still stores texts", false, [](auto& v) { return v.SetString("k", "t"); }, true,
         [](const auto& v) { return v.GetStringValues().at("k") == "t" && v.GetNumericValues().empty(); }},
    };
    for (const auto& c : cases)
    {
        ExpressionVariables variables(c.mStringMode);
        EXPECT_EQ(c.mSet(variables), c.mChanged) << c.mWhat;
        EXPECT_TRUE(c.mStored(variables)) << c.mWhat;
    }
}

} // namespace
