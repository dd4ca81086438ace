/*
 * Builds selector actions from XML, changes their parameters as a host would, and checks which
 * components end up visible. A test sizes the parameters with Prepare, builds the view, then feeds
 * HostChange and compares the text from Visible, often together with the action's own getter. The
 * item counts set before the build fix how many states a parameter has, so the State calls must
 * divide by the same number. Steps within a test share one view and build on what earlier steps
 * left behind. The last test checks the messages of builds that must fail.
 */
#include "tests/jucecorvelllib/actions/BuildErrorCases.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/actions/EnvelopePanelManager.h"
#include "jucecorvelllib/src/actions/EnvelopeTabbedGroup.h"
#include "jucecorvelllib/src/actions/MsegPanelManager.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::EnvelopePanelManager;
using Corvell::JuceCorvellLib::EnvelopeTabbedGroup;
using Corvell::JuceCorvellLib::MsegPanelManager;

// The XML strings below spell these ids as plain numbers in their param attributes, so a change
// here has to be made there too.
constexpr std::int32_t kSelector = 1, kEnv1 = 2, kEnv2 = 3, kSwitch = 4;

// p0 to p3 serve as panels or pages. s0 and s1 serve as presets or as a surplus page and are not
// in the default list of Visible, so a test that cares about them has to name them. The components
// overlap, which does not matter because the tests read visibility flags, not what is painted.
const std::string kPanels = R"(
    <smartcomponent title="p0" x="0" y="0" w="50" h="50"/>
    <smartcomponent title="p1" x="0" y="0" w="50" h="50"/>
    <smartcomponent title="p2" x="0" y="0" w="50" h="50"/>
    <smartcomponent title="p3" x="0" y="0" w="50" h="50"/>
    <smartcomponent title="s0" x="0" y="0" w="50" h="50"/>
    <smartcomponent title="s1" x="0" y="0" w="50" h="50"/>)";

// The selector comes first, then one parameter per envelope. The managers expect the envelope
// count plus one, so these three fit a count of 2.
const std::string kThreeParams =
    R"(<multiple_params param="1"/><multiple_params param="2"/><multiple_params param="3"/>)";

/** The names of the visible components among `names`, e.g. "p1 s1". */
std::string Visible(ActionsView& view, std::initializer_list<const char*> names = { "p0", "p1", "p2", "p3" })
{
    // The text follows the order of `names`, not the order in which things were shown, so expected
    // strings must list the names in that order. With nothing visible it is empty.
    std::string shown;
    for (const char* name : names)
        if (view.Find<SmartComponent>(name).isVisible())
            shown += (shown.empty() ? "" : " ") + std::string(name);
    return shown;
}

/** A selector of `selectorStates` states and two envelopes of `envelopeStates` states, all at 0. */
void Prepare(ActionsView& view, std::size_t selectorStates = 3, std::size_t envelopeStates = 3)
{
    // The number of items is the number of states. A test that passes 5 here has to write State(k,
    // 5) later, or the value would land in another state.
    view.mModel.mParameters[kSelector].mItems.assign(selectorStates, "s");
    view.mModel.mParameters[kEnv1].mItems.assign(envelopeStates, "e");
    view.mModel.mParameters[kEnv2].mItems.assign(envelopeStates, "e");
    view.mModel.mParameters[kSwitch].mName = "synced";
}

void Build(ActionsView& view, const std::string& actions)
{
    // ASSERT_FALSE leaves just this helper, which must return void for it. After a failed build
    // the calling test still runs on.
    const ViewBuildResult built = view.Build(kPanels, actions);
    ASSERT_FALSE(built.Failed()) << built.mError;
}

/** The state index k of a parameter of n states, as the host would write it. */
float State(std::int32_t k, std::int32_t n)
{
    // Aims at the middle of the k-th of n equal slices, so float rounding cannot tip the value
    // into a neighbouring state. State(1, 3) is 1.5 / 3 = 0.5 and State(0, 5) is 0.5 / 5 = 0.1, so
    // state 0 is not written as 0.
    return (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
}

// One host change and what must hold right after it: the state written to the parameter, the
// visible components, and the selected envelope counted from 0, with -1 for none.
struct Step
{
    std::int32_t mParamId;
    std::int32_t mState;
    const char* mVisible;
    std::int32_t mSelected;
};

// Envelope values written while another envelope is selected must not move the panels, yet must
// take effect once that envelope is selected.
TEST(EnvelopePanelManagerTest, TheSelectedEnvelopesOwnParameterChoosesThePanel)
{
    ActionsView view;
    Prepare(view);
    // p3 is left out of the panel list, so it stays visible in every expectation below and shows
    // that the manager touches its own panels alone.
    Build(view, "<envelopepanelmanager title=\"m\" nb-env=\"2\">" + kThreeParams
                    + R"(<panel name="p0"/><panel name="p1"/><panel name="p2"/></envelopepanelmanager>)");
    auto& manager = view.Find<EnvelopePanelManager>("m");
    // Loaded with the selector at 0: the selector's own state opens panel 0, no envelope is followed.
    EXPECT_EQ(Visible(view), "p0 p3");
    EXPECT_EQ(manager.GetSelectedEnvelope(), -1);

    // The order matters. The first step leaves envelope 1 at state 2 with no visible effect, and
    // the second step selects it, which brings up p2. The selected index is the selector state
    // minus one: state 2 gives 1. The last two steps repeat the idea, with envelope 1 changed
    // while envelope 2 is selected.
    const Step steps[] = {
        { kEnv1, 2, "p0 p3", -1 }, // no envelope selected yet
        { kSelector, 1, "p2 p3", 0 }, // envelope 1 shows its panel 2 at once
        { kEnv2, 1, "p2 p3", 0 }, // not the selected envelope
        { kEnv1, 1, "p1 p3", 0 },
        { kSelector, 2, "p1 p3", 1 }, // envelope 2 is at state 1 as well
        { kEnv2, 0, "p0 p3", 1 },
        { kEnv1, 2, "p0 p3", 1 },
        { kSelector, 1, "p2 p3", 0 },
    };
    for (const Step& step : steps)
    {
        // The divisor 3 matches the default state counts of Prepare, for the selector and the
        // envelopes alike.
        view.mModel.HostChange(step.mParamId, State(step.mState, 3));
        EXPECT_EQ(Visible(view), step.mVisible) << step.mParamId << " -> " << step.mState;
        EXPECT_EQ(manager.GetSelectedEnvelope(), step.mSelected) << step.mParamId << " -> " << step.mState;
    }
}

TEST(EnvelopePanelManagerTest, ASelectorStateAboveTheEnvelopeCountKeepsThePanels)
{
    // Both managers keep the same rule here, but they read the count from differently named
    // attributes and take a different number of panels, three against two.
    for (const char* tag : { "envelopepanelmanager", "msegpanelmanager" })
    {
        ActionsView view;
        // With five selector states and two envelopes, state 0 stands for none, states 1 and 2
        // pick an envelope, and states 3 and 4 lie above the count.
        Prepare(view, 5);
        const std::string count = std::string(tag) == "msegpanelmanager" ? "nb-envs" : "nb-env";
        const std::string panels = std::string(tag) == "msegpanelmanager"
                                       ? R"(<panel name="p0"/><panel name="p1"/>)"
                                       : R"(<panel name="p0"/><panel name="p1"/><panel name="p2"/>)";
        Build(view, "<" + std::string(tag) + " title=\"m\" " + count + "=\"2\">" + kThreeParams + panels + "</" + tag + ">");
        // Moves envelope 1 off its lowest state before it is selected, so that selecting it takes
        // either manager away from panel 0.
        view.mModel.HostChange(kEnv1, 1.0f);
        view.mModel.HostChange(kSelector, State(1, 5));
        const std::string before = Visible(view);
        // Without this the rest would prove little: if p0 were already open, the final drop of
        // envelope 1 to 0 would look unchanged even if the manager still followed it.
        ASSERT_EQ(before.find("p0"), std::string::npos) << tag;

        // Opened right before the change that must warn, so lines from the build and the earlier
        // changes cannot satisfy the check.
        LogCapture log { "gui warning" };
        view.mModel.HostChange(kSelector, State(4, 5)); // names a fourth envelope of two
        EXPECT_EQ(Visible(view), before) << tag;
        EXPECT_TRUE(log.HasLine("gui", "warning", "above the envelope count 2")) << tag << log.AllLines();
        // A manager still following envelope 1 would reopen p0 here.
        view.mModel.HostChange(kEnv1, 0.0f); // no envelope is followed any more
        EXPECT_EQ(Visible(view), before) << tag;
    }
}

// Two panels are one short of what envelopepanelmanager needs to switch, and that is no build
// error: the build passes and the manager stays idle.
TEST(EnvelopePanelManagerTest, WithoutThreePanelsNothingIsEverOpenedOrClosed)
{
    ActionsView view;
    Prepare(view);
    Build(view, "<envelopepanelmanager title=\"m\" nb-env=\"2\">" + kThreeParams
                    + R"(<panel name="p0"/><panel name="p1"/></envelopepanelmanager>)");
    // Hidden by hand so that a wrong move shows in either direction: opening p1 would add it to
    // the text, closing p0 would remove it.
    view.Find<SmartComponent>("p1").setVisible(false);
    for (const auto& [id, state] : { std::pair { kSelector, 1 }, std::pair { kEnv1, 1 }, std::pair { kEnv1, 0 } })
    {
        view.mModel.HostChange(id, State(state, 3));
        EXPECT_EQ(Visible(view), "p0 p2 p3");
    }
}

TEST(MsegPanelManagerTest, TheSelectedEnvelopesSwitchOpensPanelOneWithItsPresets)
{
    ActionsView view;
    // The envelopes get no items here. This manager treats their values as a switch, so the steps
    // write plain floats instead of states.
    Prepare(view, 3, 0);
    // Set before the build so that envelope 1 is already on at load. Panel 0 must open all the
    // same, because the selector at 0 does not pick that envelope.
    view.mModel.mParameters[kEnv1].mValue = 1.0f;
    // s0 is the preset of panel 0, and panel 1 has none, so opening panel 1 hides s0. s1 is not
    // listed and stays visible throughout. The `other` element names a component that does not
    // exist, yet the build passes, so such children are not looked up.
    Build(view, "<msegpanelmanager title=\"m\" nb-envs=\"2\">" + kThreeParams
                    + R"(<panel name="p0"/><panel name="p1"/><presets name="s0"/><other name="nowhere"/></msegpanelmanager>)");
    auto& manager = view.Find<MsegPanelManager>("m");
    const auto shown = [&view] { return Visible(view, { "p0", "p1", "s0", "s1" }); };
    // The selector's normalised value 0 decides at load: panel 0 with its presets.
    EXPECT_EQ(shown(), "p0 s0 s1");

    // The first step finds envelope 1 on through the value set before the build. The second
    // switches envelope 2 on unseen, which the fourth step then reveals.
    const struct
    {
        std::int32_t mParamId;
        float mValue;
        const char* mVisible;
    } steps[] = {
        { kSelector, State(1, 3), "p1 s1" }, // envelope 1 is on
        { kEnv2, 1.0f, "p1 s1" },
        { kEnv1, 0.0f, "p0 s0 s1" },
        { kSelector, State(2, 3), "p1 s1" }, // envelope 2 is on
        { kEnv2, 0.01f, "p1 s1" }, // any value above 0 is on
        { kEnv2, 0.0f, "p0 s0 s1" },
    };
    for (const auto& step : steps)
    {
        view.mModel.HostChange(step.mParamId, step.mValue);
        EXPECT_EQ(shown(), step.mVisible) << step.mParamId << " -> " << step.mValue;
    }
    EXPECT_EQ(manager.GetShownPanel(), 0);
}

// The first view shows that the count falls to 0 when the style is unknown, the second that a
// style supplies it. The second then checks that a single panel is left alone.
TEST(MsegPanelManagerTest, OnePanelNeverSwitchesAndTheCountMayComeFromTheStyle)
{
    ActionsView view;
    Prepare(view, 3, 0);
    const ViewBuildResult built = view.Build(
        kPanels, R"(<msegpanelmanager title="m" predefined-style="ms">)" + kThreeParams
                     + R"(<panel name="p1"/></msegpanelmanager>)");
    ASSERT_TRUE(built.Failed()); // no style: 0 envelopes, so three parameters are wrong

    ActionsView styled;
    Prepare(styled, 3, 0);
    // The style stands next to the components and actions under the root node, so this case writes
    // a whole document to a file and loads it with the view's own builder.
    const std::string file = "<predefined-styles><predefined-style title=\"ms\" nb-envs=\"2\"/></predefined-styles>";
    const auto path = styled.mFolder / "styled.xml";
    WriteFile(path, "<rootnode>" + file + "<components>" + kPanels + "</components><actions>"
                        + R"(<msegpanelmanager title="m" predefined-style="ms">)" + kThreeParams
                        + R"(<panel name="p1"/></msegpanelmanager></actions></rootnode>)");
    const ViewBuildResult fromStyle = TryBuildUI(styled.mBuilder, path.string());
    ASSERT_FALSE(fromStyle.Failed()) << fromStyle.mError;
    // p1 starts hidden, so the two changes below, which select envelope 1 and switch it on, would
    // show at once if the lone panel were opened.
    styled.Find<SmartComponent>("p1").setVisible(false);
    styled.mModel.HostChange(kSelector, State(1, 3));
    styled.mModel.HostChange(kEnv1, 1.0f);
    EXPECT_EQ(Visible(styled), "p0 p2 p3");
}

/** An "env_tabbed_group" over pages p0 ... and, with `fifth`, a fifth page s0 to be ignored. */
std::string Tabbed(const std::string& params, std::size_t pages, bool fifth)
{
    std::string xml = "<env_tabbed_group title=\"t\">" + params;
    for (std::size_t k = 0; k < pages; ++k)
        xml += "<envelope component=\"p" + std::to_string(k) + "\"/>";
    // The extra page is s0 whatever `pages` is, so it is a fifth page just when `pages` is 4.
    return xml + (fifth ? "<envelope component=\"s0\"/>" : "") + "</env_tabbed_group>";
}

// The selector, then the synced switch. A group with synced-param off takes the selector alone.
const std::string kTabbedParams = R"(<multiple_params param="1"/><multiple_params param="4"/>)";

// Selector state 2 opens page 2 with the switch off and page 3 with it on. The switch counts as on
// from 0.5 upwards.
TEST(EnvelopeTabbedGroupTest, TheSyncedSwitchPutsPageThreeInPlaceOfPageTwo)
{
    ActionsView view;
    Prepare(view, 5);
    Build(view, Tabbed(kTabbedParams, 4, true));
    auto& group = view.Find<EnvelopeTabbedGroup>("t");
    EXPECT_EQ(Visible(view), "p0");

    // Turning the switch to 0.4 swaps the visible page to p2 while GetCurrentPage stays at 3,
    // since the number moves with the selector. States 3 and 4 have no page and keep the last one,
    // and the switch still acts on it: 0.5 brings p3 back. The last step selects state 2 with the
    // switch off, and the number becomes 2.
    const struct
    {
        std::int32_t mParamId;
        float mValue;
        const char* mVisible;
        std::int32_t mPage;
    } steps[] = {
        { kSwitch, 1.0f, "p0", 0 }, // on page 0 the switch changes nothing
        { kSelector, State(1, 5), "p1", 1 },
        { kSelector, State(2, 5), "p3", 3 },
        { kSwitch, 0.4f, "p2", 3 }, // below one half is off
        { kSelector, State(3, 5), "p2", 3 }, // no page of its own
        { kSelector, State(4, 5), "p2", 3 },
        { kSwitch, 0.5f, "p3", 3 },
        { kSelector, State(0, 5), "p0", 0 },
        { kSwitch, 0.0f, "p0", 0 },
        { kSelector, State(2, 5), "p2", 2 },
    };
    for (const auto& step : steps)
    {
        view.mModel.HostChange(step.mParamId, step.mValue);
        EXPECT_EQ(Visible(view), step.mVisible) << step.mParamId << " -> " << step.mValue;
        EXPECT_EQ(group.GetCurrentPage(), step.mPage) << step.mParamId << " -> " << step.mValue;
    }
    // Had s0 been taken as a page, the group would have hidden it along with the other pages not
    // selected.
    EXPECT_TRUE(view.Find<SmartComponent>("s0").isVisible());
}

TEST(EnvelopeTabbedGroupTest, WithoutTheSyncedParameterThreePagesFollowTheSelector)
{
    ActionsView view;
    Prepare(view, 4);
    // Set before the build, so the group has to open page 2 at load without any host change.
    view.mModel.mParameters[kSelector].mValue = State(2, 4);
    // The third envelope below names LAST, which is resolved to p2 through this constant, so it
    // must exist before the build.
    view.mBuilder.GetShared().mTextConstants["LAST"] = "p2";
    Build(view, R"(<env_tabbed_group title="t" synced-param="false"><multiple_params param="1"/>
                   <envelope component="p0"/><envelope component="p1"/><envelope component="LAST"/>
                   </env_tabbed_group>)");
    EXPECT_EQ(Visible(view), "p2 p3"); // p3 is no page
    // State 3 has no page, and without the switch the three pages are all closed. In the group
    // with the switch the same state keeps the page that was open.
    view.mModel.HostChange(kSelector, State(3, 4));
    EXPECT_EQ(Visible(view), "p3");
    view.mModel.HostChange(kSelector, State(1, 4));
    EXPECT_EQ(Visible(view), "p1 p3");
}

TEST(EnvelopeTabbedGroupTest, MissingPagesAreSkipped)
{
    ActionsView view;
    Prepare(view, 3);
    // On from the start, so state 2 asks for page 3, which a group of three pages lacks.
    view.mModel.mParameters[kSwitch].mValue = 1.0f;
    Build(view, Tabbed(kTabbedParams, 3, false));
    view.mModel.HostChange(kSelector, State(2, 3)); // synced, but there is no page 3
    EXPECT_EQ(Visible(view), "p3");
    // The page number moves to 3 although nothing stands there. p0 to p2 are closed, and p3 is
    // visible because it does not belong to the group.
    EXPECT_EQ(view.Find<EnvelopeTabbedGroup>("t").GetCurrentPage(), 3);
}

// The fifth name is not looked up at all. An unknown name among the first four pages aborts the
// build, as the last test shows.
TEST(EnvelopeTabbedGroupTest, APageBeyondTheFourthIsIgnoredEvenWhenItNamesNothing)
{
    ActionsView view;
    Prepare(view, 5);
    Build(view, R"(<env_tabbed_group title="t">)" + kTabbedParams + R"(
                   <envelope component="p0"/><envelope component="p1"/><envelope component="p2"/>
                   <envelope component="p3"/><envelope component="nowhere"/></env_tabbed_group>)");
    view.mModel.HostChange(kSelector, State(1, 5));
    EXPECT_EQ(Visible(view), "p1");
}

TEST(EnvelopePanelsTest, ConfigurationErrorsAbortTheBuild)
{
    const std::string panels3 = R"(<panel name="p0"/><panel name="p1"/><panel name="p2"/>)";
    const std::string one = R"(<multiple_params param="1"/>)";
    const std::string env = "<envelopepanelmanager title=\"x\" nb-env=\"2\">";
    const std::string mseg = "<msegpanelmanager title=\"x\" nb-envs=\"2\">";
    const std::string tabs = "<env_tabbed_group title=\"x\"";
    // Pairs of action XML and expected error text. Both managers report a wrong parameter count
    // under the same prefix. A synced-param of 0 turns the switch off, as false does, so one
    // parameter is expected there, while a value that is no boolean is an error.
    const std::string cases[][2] = {
        { env + one + panels3 + "</envelopepanelmanager>",
          "[Envelope Panel Manager] Wrong number of parameters, expected : 3, actual : 1" },
        { "<envelopepanelmanager title=\"x\">" + one + "<panel name=\"p0\"/><panel name=\"nope\"/></envelopepanelmanager>",
          "[Env Panel Manager] Component nope does not exist." },
        { env + kThreeParams + panels3 + "<panel name=\"p3\"/></envelopepanelmanager>",
          "[Envelope Panel Manager] Trying to have more than 3 panels." },
        { mseg + one + "</msegpanelmanager>",
          "[Envelope Panel Manager] Wrong number of parameters, expected : 3, actual : 1" },
        { mseg + kThreeParams + "<presets name=\"nope\"/></msegpanelmanager>",
          "[Mseg Panel Manager] Component nope does not exist." },
        { mseg + kThreeParams + "<panel name=\"p0\"/><panel name=\"p1\"/><panel name=\"p2\"/></msegpanelmanager>",
          "[Mseg Panel Manager] x : Trying to have more than 2 panels." },
        { mseg + kThreeParams + "<presets name=\"p0\"/><presets name=\"p1\"/><presets name=\"p2\"/></msegpanelmanager>",
          "[Mseg Panel Manager] x : Trying to have more than 2 presets." },
        { tabs + ">" + one + "</env_tabbed_group>",
          "[Envelope tabbed group] Wrong number of parameters, expected : 2, actual : 1" },
        { tabs + " synced-param=\"0\">" + kTabbedParams + "</env_tabbed_group>",
          "[Envelope tabbed group] Wrong number of parameters, expected : 1, actual : 2" },
        { tabs + " synced-param=\"maybe\">" + kTabbedParams + "</env_tabbed_group>", "synced-param" },
        { tabs + ">" + kTabbedParams + "<envelope component=\"nope\"/></env_tabbed_group>",
          "[EnvTabbedGroup] Component nope does not exist." },
    };
    // c_str() points into the strings held by `actions`, so that vector is filled completely
    // before the first pointer is taken. A later push_back could move the strings and leave the
    // pointers dangling.
    std::vector<std::string> actions;
    std::vector<BuildErrorCase> errors;
    for (const auto& c : cases)
        actions.push_back(c[0]);
    for (std::size_t k = 0; k < actions.size(); ++k)
        errors.push_back({ actions[k].c_str(), cases[k][1].c_str() });
    // The lambda is needed because Prepare's default arguments are lost when it is passed as a
    // function.
    ExpectBuildErrors(kPanels, errors, "x", [](ActionsView& view) { Prepare(view); });
}

} // namespace
