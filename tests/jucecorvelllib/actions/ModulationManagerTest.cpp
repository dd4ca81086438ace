/*
 * Builds a small GUI page from XML around one ModulationManager and checks how that object steers
 * the widgets named in its declaration. The helpers at the top produce the component XML, the
 * manager element and a parameter model. A fixture then builds the page, replaces the menu runner
 * and records signals. Tests drive it by changing host parameters, calling mouse and timer
 * handlers directly or invoking named slots, and afterwards read back widget bindings, model
 * values, colours and emitted signals. Source and destination indices count from 0 inside the
 * manager, while the two selection parameters keep 0 for "none", so index k is item k + 1.
 */
#include "tests/jucecorvelllib/actions/BuildErrorCases.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MenuLines.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/actions/ModulationManager.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/buttons/ModulableButton.h"
#include "jucecorvelllib/src/widgets/sliders/features/ModulationManagerDest.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace
{

using namespace KeystrandTest;
namespace JCL = Corvell::JuceCorvellLib;
using JCL::ModulationManager;

// A matrix of 3 sources and 4 destinations: block B holds (s, d) at B + d x 3 + s.
constexpr int kSources = 3;
// With 3 sources and 4 destinations a block spans 12 consecutive ids, which is why the blocks
// below can sit 100 apart without overlapping.
constexpr int kDests = 4;
// A discrete parameter with one item more than there are sources, stored normalised: source item 2
// is 2 / 3.
constexpr int kCurrentSrc = 1;
// Same scheme over the destinations: item 3, which is destination 2, is stored as 3 / 4 = 0.75.
constexpr int kCurrentDest = 2;
// Amounts run from 100 to 111, and 0.5 is the neutral value that means "not modulating".
constexpr int kAmount = 100;
constexpr int kActivated = 200;
// One value per destination rather than per pair, so this block uses just 300 to 303.
constexpr int kDestParam = 300;
constexpr int kSidechain = 400;
constexpr int kScAmount = 500;

int Id(int block, int s, int d)
{
    // Sources vary fastest: Id(kAmount, 1, 2) = 100 + 2 * 3 + 1 = 107. The three ids of one
    // destination are therefore adjacent, while one source's ids are 3 apart.
    return block + d * kSources + s;
}

std::string Box(int x)
{
    // The fixed width of 20 also serves as the "untouched" width when tests send SetWidth to some
    // components and not to others.
    return " x=\"" + std::to_string(x) + "\" y=\"0\" w=\"20\" h=\"20\"";
}

/** Sources: select buttons s0..s2 and amount knobs a0..a2; destinations: modulation knobs
    t0..t3 and select buttons ds0..ds3; extras for the refusals. */
std::string Components()
{
    // The knobs are all declared on the first id of their block. An id that still reads 100 in a
    // test thus shows that the manager has not rebound that knob.
    std::string xml;
    for (int s = 0; s < kSources; ++s)
    {
        const std::string n = std::to_string(s);
        // Bound to parameter 1, the current source. The manager gives each button its own on-value
        // later, so the XML is the same for all three.
        xml += "<buttoncontrolled title=\"s" + n + "\" param=\"1\"" + Box(20 * s) + "/>";
        xml += "<softknob title=\"a" + n + "\" param=\"" + std::to_string(kAmount) + "\"" + Box(20 * s) + "/>";
        xml += "<softknob title=\"sc" + n + "\" param=\"" + std::to_string(kSidechain) + "\"" + Box(20 * s) + "/>";
        xml += "<softknob title=\"sca" + n + "\" param=\"" + std::to_string(kScAmount) + "\"" + Box(20 * s) + "/>";
    }
    for (int d = 0; d < kDests; ++d)
    {
        const std::string n = std::to_string(d);
        // Slot 0 is the destination's own value and the amount and activation ids are extra slots
        // found by title. The manager moves these slots to other ids as sources are selected, so
        // tests look up the amount slot instead of assuming its position.
        xml += "<softknob type=\"modulation\" title=\"t" + n + "\" param=\"" + std::to_string(kDestParam) + "\""
               + Box(20 * d) + "><multiple_params param=\"" + std::to_string(kAmount)
               + "\" title=\"mod-amount\"/><multiple_params param=\"" + std::to_string(kActivated)
               + "\" title=\"mod-activated\"/></softknob>";
        xml += "<buttoncontrolled title=\"ds" + n + "\" param=\"2\"" + Box(20 * d) + "/>";
    }
    // A second title for destination 0, without a mod-activated entry: the amount is enough for a
    // knob to be accepted as a title.
    xml += "<softknob type=\"modulation\" title=\"t0b\" param=\"300\"" + Box(0)
           + "><multiple_params param=\"100\" title=\"mod-amount\"/></softknob>";
    // Has a parameter but no mod-amount slot, so it is refused as a destination title, and it is
    // refused as a source because it is not a buttoncontrolled.
    xml += "<softknob title=\"plain\" param=\"9\"" + Box(0) + "/>";
    // A destination that switches its own modulation mode.
    xml += "<modbutton title=\"mb\"" + Box(0) + "><multiple_params param=\"9\"/><multiple_params param=\"600\"/></modbutton>";
    // Controls no parameter, which makes it the refusal case for destination titles, amount knobs
    // and sidechain knobs.
    xml += "<test-button title=\"btn\"" + Box(0) + "/>";
    // The right kind of button on the wrong parameter: 9 is neither the current source (1) nor the
    // current destination (2).
    xml += "<buttoncontrolled title=\"wrong\" param=\"9\"" + Box(0) + "/>";
    // Plain buttons that no default source or destination uses, free to join groups through misc
    // children.
    for (int m = 0; m < 3; ++m)
        xml += "<test-button title=\"m" + std::to_string(m) + "\"" + Box(20 * m) + "/>";
    return xml;
}

// The titles assign the roles here, so the order of the entries does not matter: first-amount
// precedes current-mod-src although its id is higher.
const char* const kAllParams = R"(<multiple_params param="100" title="first-amount"/>
    <multiple_params param="1" title="current-mod-src"/><multiple_params param="2" title="current-mod-dest"/>
    <multiple_params param="200" title="first-activated"/><multiple_params param="300" title="first-dest"/>
    <multiple_params param="400" title="first-sidechain"/><multiple_params param="500" title="first-sidechain-amount"/>)";

// The smallest list the manager accepts. Without current-mod-dest there is no item count to
// compare the number of destinations with, so error cases can declare a single destination.
const char* const kTwoParams
    = R"(<multiple_params param="100" title="first-amount"/><multiple_params param="1" title="current-mod-src"/>)";

std::string DefaultDests()
{
    // The default destinations differ on purpose: 0 has two titles and two groups, 2 has no group,
    // and 3 is the one marked only-one-src. Group 2 is shared by destinations 0 and 3.
    return R"(<dest title="t0;t0b" select="ds0" group="1,2"/><dest title="t1" select="ds1" group="5"/>
              <dest title="t2" select="ds2"/><dest title="t3" select="ds3" group="2" only-one-src="1"/>)";
}

std::string DefaultSources()
{
    // Sources 0 and 2 share group 7, and source 1 alone has sidechain widgets, so a test can tell
    // group members and sidechain users from the rest.
    return R"(<src title="s0" amount="a0" group="7"/><src title="s1" amount="a1" sidechain="sc1" sc-amount="sca1"/>
              <src title="s2" amount="a2" group="7"/>)";
}

std::string Manager(const std::string& attributes, const std::string& children, const char* params = kAllParams)
{
    return "<modulationmanager title=\"mm\" " + attributes + ">" + params + children + "</modulationmanager>";
}

void PrepareModel(TestParameterModel& model)
{
    // The item counts must be one more than the number of sources and of destinations, here 4 and
    // 5, or the build fails. They have to be in place before the view is built.
    model.mParameters[kCurrentSrc].mItems = {"None", "LFO 1", "LFO 2", "Env 1"};
    model.mParameters[kCurrentDest].mItems = {"None", "Cutoff", "Reso", "Pitch", "Pan"};
    model.mParameters[600].mItems = {"Off", "On"};
    // Starts each of the 12 pairs unassigned (amount 0.5) but switched on (1.0), so a test creates
    // a routing just by moving an amount away from 0.5.
    for (int k = 0; k < kSources * kDests; ++k)
    {
        model.mParameters[kAmount + k].mValue = 0.5f;
        model.mParameters[kActivated + k].mValue = 1.0f;
        model.mParameters[kSidechain + k].mItems = {"Off", "LFO 1", "LFO 2", "Env 1"};
    }
}

juce::MouseEvent Press(juce::Component& component, int mods)
{
    // The event is put together by hand so that the button modifiers can be chosen. The position
    // (1, 1) lies inside the 20 x 20 components.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> at {1.0f, 1.0f};
    return juce::MouseEvent(source, at, juce::ModifierKeys(mods), juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), at, juce::Time(), 1, false);
}

struct Fixture
{
    explicit Fixture(const std::string& attributes = "hover-on-src=\"1\" allow-rm-popup=\"1\"",
                     const std::string& extraChildren = "", const std::string& dests = DefaultDests(),
                     const std::string& sources = DefaultSources())
    {
        // Comes before the build because the manager reads the item counts and stored values while
        // it is constructed.
        PrepareModel(view.mModel);
        // The runner is set through a static call and captures this fixture, so the destructor has
        // to take it out again. Otherwise a later menu would call into a destroyed object.
        JCL::DeclarativeUI::MenuRunner::SetRunner(
            [this](juce::PopupMenu menu, const juce::PopupMenu::Options& options, std::function<void(int)> done) {
                // The target is dereferenced without a test, so a menu opened by the manager must
                // carry a target component in its options.
                mMenuTargets.push_back(options.getTargetComponent()->getName().toStdString());
                mLastMenu = DescribeMenu(menu);
                // Answered later, as the toolkit's asynchronous menu does.
                // The answer is shared, not read through the fixture, which may be gone by then.
                mPending = [done, answer = mAnswer] { done(*answer); };
            });
        const ViewBuildResult built = view.Build(Components(), Manager(attributes, dests + sources + extraChildren));
        // A constructor cannot use the fatal ASSERT macros, so a failed build is turned into an
        // exception that ends the test with the builder's own message.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        // Attached after the build, so signals sent while the page opens are not recorded. Tests
        // that act before the part they measure call Take() first to empty the list.
        signals = std::make_unique<SignalRecorder>(
            Mm(), std::vector<std::string> {"FocusedSrc", "HoveredDest", "SrcAssignedToCurrentDst",
                                            "AtLeastOneSrcAssignedToCurrentDst"});
    }
    ~Fixture() { JCL::DeclarativeUI::MenuRunner::SetRunner(nullptr); }

    ModulationManager& Mm() { return view.Find<ModulationManager>("mm"); }
    // The lookup result is dereferenced unchecked, so the name must exist in the component XML. V
    // and T below also throw std::bad_cast if the component is of another kind.
    SmartComponent& C(const std::string& name) { return *view.mBuilder.FindComponent(name); }
    IViewControlled& V(const std::string& name) { return dynamic_cast<IViewControlled&>(C(name)); }
    JCL::WithModulationDisplay& T(int d) { return dynamic_cast<JCL::WithModulationDisplay&>(C("t" + std::to_string(d))); }

    /** One step of a sequence: "src k" / "dest k" (the parameter, 0 = none), "enter x",
        "exit x", "timer k". */
    void Run(const std::string& step)
    {
        // Calling the handlers directly keeps the sequences independent of real time: "enter" only
        // starts the wait, and the following "timer" step stands for its end. A hover without a
        // timer step leaves the bindings as they were.
        std::istringstream in(step);
        std::string verb, what;
        in >> verb >> what;
        // The numbers of "src" and "dest" are items, not indices: "src 2" sends 2 / 3, which
        // selects source 1, and "src 0" selects none. The timer number depends on what was
        // hovered: 0 for source buttons, 1 for titles and destination buttons, 2 for amount knobs.
        if (verb == "src")
            view.mModel.HostChange(kCurrentSrc, std::stof(what) / kSources);
        else if (verb == "dest")
            view.mModel.HostChange(kCurrentDest, std::stof(what) / kDests);
        else if (verb == "enter")
            Mm().onSmartComponentMouseEnter(&C(what), MouseAt(C(what)));
        else if (verb == "exit")
            Mm().onSmartComponentMouseExit(&C(what), MouseAt(C(what)));
        else if (verb == "timer")
            Mm().timerCallback(std::stoi(what));
        else
            throw std::runtime_error("bad step " + step);
    }

    /** The amount id each title widget t0..t3 is bound to. */
    std::vector<int> TitleAmounts()
    {
        // Asks each knob for its amount slot first, since slot 0 holds the destination's own
        // value. The second title t0b is not included.
        std::vector<int> ids;
        for (int d = 0; d < kDests; ++d)
            ids.push_back(V("t" + std::to_string(d)).GetParamIdFromIdx(static_cast<std::size_t>(T(d).GetAmountParamIndex())));
        return ids;
    }
    std::string Shown()
    {
        // One digit per destination, t0 first: "0100" means that only t1 displays a modulation. A
        // knob can stay bound to an amount id and still show nothing, so this is checked apart
        // from TitleAmounts.
        std::string shown;
        for (int d = 0; d < kDests; ++d)
            shown += T(d).IsModulationShown() ? '1' : '0';
        return shown;
    }
    std::vector<int> SourceAmounts()
    {
        // Amount knobs have a single parameter, so slot 0 is the one the manager moves when
        // another destination is shown.
        std::vector<int> ids;
        for (int s = 0; s < kSources; ++s)
            ids.push_back(V("a" + std::to_string(s)).GetParamIdFromIdx(std::size_t {0}));
        return ids;
    }
    float Value(int id) { return view.mModel.mParameters[id].mValue; }
    void RightClick(const std::string& name) { Mm().onSmartComponentClicked(&C(name), Press(C(name), juce::ModifierKeys::rightButtonModifier)); }
    void AnswerMenu(int answer)
    {
        *mAnswer = answer;
        // The callback is moved out and the member cleared before the call, so an answer runs at
        // most once and a menu opened from inside it could store its own callback. With no menu
        // pending the call just stores the answer.
        auto pending = std::move(mPending);
        mPending = nullptr;
        if (pending)
            pending();
    }
    /** Emits the knob's own change signal, as an edit of it does. */
    void EditAmount(const std::string& knob, int id, float value)
    {
        // The model is written first so that a listener reading it finds the same value as the
        // signal carries. The id is passed explicitly and need not be the one the knob is bound
        // to, which lets tests report a change for another destination.
        view.mModel.mParameters[id].mValue = value;
        (*V(knob).GetParameterValueChangedWithParamIdSignal())(id, value);
    }

    // Declared before the recorder and therefore destroyed after it, so the manager is still there
    // when the recorder goes.
    ActionsView view;
    std::unique_ptr<SignalRecorder> signals;
    std::vector<std::string> mMenuTargets;
    std::vector<std::string> mLastMenu;
    // Empty until a menu opens, and empty again once it has been answered.
    std::function<void()> mPending;
    // Shared with the pending callback, which may outlive the fixture. 0 stands for a menu closed
    // without a choice.
    std::shared_ptr<int> mAnswer = std::make_shared<int>(0);
};

TEST(ModulationManagerTest, TheBuilderMakesItAsAnActionOverTheDeclaredMatrix)
{
    Fixture f;
    auto* action = f.view.mBuilder.FindAction("mm");
    ASSERT_NE(dynamic_cast<ModulationManager*>(action), nullptr);
    // The counts come from the src and dest children. mDestTitles has five entries because it
    // counts title components, and destination 0 has two of them.
    EXPECT_EQ(f.Mm().mNbSrc, 3u);
    EXPECT_EQ(f.Mm().mNbDest, 4u);
    // "t0;t0b" are both titles of destination 0; each title knob is told its destination.
    EXPECT_EQ(f.Mm().mDestTitles.size(), 5u);
    EXPECT_EQ(dynamic_cast<JCL::WithModulationDisplay&>(f.C("t0b")).GetDestinationIndex(), 0);
    EXPECT_EQ(f.T(3).GetDestinationIndex(), 3);
    // Each title's own value slot follows the per-destination block.
    for (int d = 0; d < kDests; ++d)
        EXPECT_EQ(f.V("t" + std::to_string(d)).GetParamIdFromIdx(std::size_t {0}), kDestParam + d) << d;
    // Select buttons stand for source k+1 and destination k+1 of their discrete parameters.
    EXPECT_FLOAT_EQ(dynamic_cast<JCL::ButtonControlled&>(f.C("s2")).mOnValue, 1.0f);
    // The on-value is the item divided by the last item: s2 is item 3 of 0..3, giving 3 / 3 = 1,
    // and ds1 is item 2 of 0..4, giving 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(dynamic_cast<JCL::ButtonControlled&>(f.C("ds1")).mOnValue, 0.5f);
}

TEST(ModulationManagerTest, ThePageOpensOnTheStoredSourceAndDestination)
{
    struct Case
    {
        float mSource;
        float mDest;
        std::string mSourceButtons;
        std::string mDestButtons;
        std::vector<int> mTitles;
    };
    // In the first case 2 / 3 is item 2, so source 1 is current and title d is bound to 100 + 3d +
    // 1. In the second, 0.75 is item 3, so button ds2 is on. With no source current the titles
    // keep their declared id 100.
    const std::vector<Case> cases {
        {2.0f / 3.0f, 0.0f, "010", "0000", {101, 104, 107, 110}},
        {0.0f, 0.75f, "000", "0010", {100, 100, 100, 100}},
    };
    for (const Case& test : cases)
    {
        // The fixture builds in its constructor, too early for this test: the selection has to be
        // stored before the build to count as the opening state.
        ActionsView view;
        PrepareModel(view.mModel);
        view.mModel.mParameters[kCurrentSrc].mValue = test.mSource;
        view.mModel.mParameters[kCurrentDest].mValue = test.mDest;
        ASSERT_FALSE(view.Build(Components(), Manager("", DefaultDests() + DefaultSources())).Failed());
        const auto states = [&view](const char* prefix, int count) {
            std::string on;
            for (int k = 0; k < count; ++k)
                on += view.Find<JCL::ButtonControlled>(prefix + std::to_string(k)).GetToggleState() ? '1' : '0';
            return on;
        };
        EXPECT_EQ(states("s", kSources), test.mSourceButtons) << test.mSource;
        EXPECT_EQ(states("ds", kDests), test.mDestButtons) << test.mDest;
        auto& manager = view.Find<ModulationManager>("mm");
        // The getter answers with an index, so item 2 reads back as 1 and "none" as -1.
        EXPECT_EQ(manager.GetCurrentSrc(), test.mSource > 0 ? 1 : -1);
        std::vector<int> titles;
        for (int d = 0; d < kDests; ++d)
        {
            const std::string name = "t" + std::to_string(d);
            const auto amountSlot = view.Find<JCL::WithModulationDisplay>(name).GetAmountParamIndex();
            titles.push_back(view.Find<IViewControlled>(name).GetParamIdFromIdx(static_cast<std::size_t>(amountSlot)));
        }
        EXPECT_EQ(titles, test.mTitles);
    }
}

TEST(ModulationManagerTest, SelectionAndHoverSequencesRebindEveryWidget)
{
    struct Case
    {
        std::vector<std::string> mSteps;
        std::vector<int> mTitles;
        std::string mShown;
        std::vector<int> mSources;
    };
    // The amount knobs follow the shown destination, not the source, so they keep the declared id
    // as long as no destination is selected or hovered.
    const std::vector<int> untouched {kAmount, kAmount, kAmount};
    const std::vector<Case> cases {
        {{}, {100, 100, 100, 100}, "0000", untouched},
        {{"src 2"}, {Id(kAmount, 1, 0), Id(kAmount, 1, 1), Id(kAmount, 1, 2), Id(kAmount, 1, 3)}, "1111", untouched},
        // A destination clears the source: the titles stay where they were but show nothing.
        {{"src 3", "dest 2"}, {102, 105, 108, 111}, "0000", {Id(kAmount, 0, 1), Id(kAmount, 1, 1), Id(kAmount, 2, 1)}},
        // A source clears the destination; the source side keeps its last binding.
        {{"dest 3", "src 1"}, {100, 103, 106, 109}, "1111", {106, 107, 108}},
        // Hovering a source button focuses that source, leaving it returns to the current one.
        {{"src 1", "enter s2", "timer 0"}, {102, 105, 108, 111}, "1111", untouched},
        {{"src 1", "enter s2", "timer 0", "exit s2", "timer 0"}, {100, 103, 106, 109}, "1111", untouched},
        {{"SetCurrentSrcHovered 1"}, {101, 104, 107, 110}, "1111", untouched},
        // An amount knob hovered while a destination is current shows only that destination's titles.
        {{"dest 2", "enter a2", "timer 2"}, {100, Id(kAmount, 2, 1), 100, 100}, "0100", {103, 104, 105}},
        // A hovered title shows its destination on the source side when none is current.
        {{"enter t2", "timer 1"}, {100, 100, 100, 100}, "0000", {106, 107, 108}},
        {{"enter ds3", "timer 1"}, {100, 100, 100, 100}, "0000", {109, 110, 111}},
        // With a current destination, a hovered title changes nothing.
        {{"dest 1", "enter t2", "timer 1"}, {100, 100, 100, 100}, "0000", {100, 101, 102}},
    };
    for (const Case& test : cases)
    {
        // Bindings persist when a selection is cleared, so each sequence needs a page of its own
        // to start from the declared ids.
        Fixture f;
        for (const std::string& step : test.mSteps)
        {
            if (step.starts_with("SetCurrentSrcHovered"))
            {
                // This slot takes an index, unlike the "src" step: 1 focuses source 1 and gives
                // titles 101, 104, 107 and 110. The name plus one space is 21 characters, where
                // the number starts. The slot too has to wait for the source timer before the
                // titles move.
                GetSlotOf<void(int)>(f.Mm(), "SetCurrentSrcHovered")(std::stoi(step.substr(21)));
                f.Run("timer 0");
            }
            else
                f.Run(step);
        }
        // Joined into the failure message, since the table's cases differ mainly in their steps.
        std::string steps;
        for (const std::string& step : test.mSteps)
            steps += step + "; ";
        EXPECT_EQ(f.TitleAmounts(), test.mTitles) << steps;
        EXPECT_EQ(f.Shown(), test.mShown) << steps;
        EXPECT_EQ(f.SourceAmounts(), test.mSources) << steps;
    }
}

TEST(ModulationManagerTest, SelectingOneSideClearsTheOtherParameter)
{
    Fixture f;
    // Only one of the two parameters may be non-zero. "src 2" followed by "dest 3" leaves the
    // source parameter at 0 and the destination index at 2, and selecting a source again does the
    // reverse.
    f.Run("src 2");
    f.Run("dest 3");
    EXPECT_FLOAT_EQ(f.Value(kCurrentSrc), 0.0f);
    EXPECT_EQ(f.Mm().GetCurrentSrc(), -1);
    EXPECT_EQ(f.Mm().GetCurrentDest(), 2);
    f.Run("src 1");
    EXPECT_FLOAT_EQ(f.Value(kCurrentDest), 0.0f);
    EXPECT_EQ(f.Mm().GetCurrentDest(), -1);
    EXPECT_EQ(f.Mm().GetCurrentSrc(), 0);

    // Unselecting writes 0 to the parameter as well as dropping the manager's current source, so
    // the host sees the change.
    GetSlotOf<void()>(f.Mm(), "UnselectModSrc")();
    EXPECT_FLOAT_EQ(f.Value(kCurrentSrc), 0.0f);
    EXPECT_EQ(f.Mm().GetCurrentSrc(), -1);
}

TEST(ModulationManagerTest, HoverWaitsFiftyMillisecondsAndABurstCostsOneRefresh)
{
    Fixture f;
    f.Run("src 1");
    // Drops what selecting source 0 emitted, so that the lists below hold hover signals alone.
    f.signals->Take();
    // Three hover events arrive before the timer runs, and the last one wins: s1 stays hovered
    // although s2 was entered first.
    f.Run("enter s2");
    f.Run("exit s2");
    f.Run("enter s1");
    EXPECT_TRUE(f.Mm().isTimerRunning(ModulationManager::kSourceTimer));
    EXPECT_EQ(f.Mm().getTimerInterval(ModulationManager::kSourceTimer), 50);
    EXPECT_EQ(f.TitleAmounts(), (std::vector<int> {100, 103, 106, 109})) << "nothing is rebound before the timer";
    EXPECT_TRUE(f.signals->Take().empty());
    f.Run("timer 0");
    EXPECT_FALSE(f.Mm().isTimerRunning(ModulationManager::kSourceTimer));
    EXPECT_EQ(f.TitleAmounts(), (std::vector<int> {101, 104, 107, 110}));
    // One signal for the three events. It carries the item, not the index, so source 1 is reported
    // as 2.
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> {"FocusedSrc(2)"}));
    GetSlotOf<void()>(f.Mm(), "NotifyFocusedSrc")();
    f.Run("exit s1");
    // The timer has not run since s1 was left, yet the current source is already reported. Leaving
    // changes the focus at once, and just the rebinding of the widgets waits.
    GetSlotOf<void()>(f.Mm(), "NotifyFocusedSrc")();
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> {"FocusedSrc(2)", "FocusedSrc(1)"}))
        << "the hovered source, then the current one";

    // Destination hover: shown 50 ms later, and gone 50 ms after leaving.
    Fixture g;
    g.signals->Take();
    g.Run("enter t1");
    EXPECT_EQ(g.Mm().getTimerInterval(ModulationManager::kDestTimer), 50);
    g.Run("timer 1");
    // Destination 1 is reported as 2, because 0 is needed for "none". Only the first signal is
    // compared, so signals that follow it do not matter here.
    EXPECT_EQ(g.signals->Take().front(), "HoveredDest(2)");
    g.Run("exit t1");
    EXPECT_TRUE(g.Mm().isTimerRunning(ModulationManager::kDestTimer));
    g.Run("timer 1");
    EXPECT_EQ(g.signals->Take().front(), "HoveredDest(0)");
}

TEST(ModulationManagerTest, ItListensOnlyToTheComponentsItsOptionsNeed)
{
    // The expected string is the names found listening, in the order of the loop below, each
    // followed by a space.
    struct Case
    {
        const char* mAttributes;
        const char* mParams;
        std::string mListened;
    };
    // Among s0, a0, t0, t3 (only-one-src) and ds0.
    const std::vector<Case> cases {
        {R"(hover-on-src="1")", kAllParams, "s0 a0 t0 t3 ds0 "},
        {"", kAllParams, "a0 t3 ds0 "},
        // Without a current-destination parameter the select components are not listened to.
        {"", kTwoParams, "a0 t3 "},
        // Untitled lists are taken in the declared order: the third is the current destination.
        {"", R"(<multiple_params param="100"/><multiple_params param="1"/><multiple_params param="2"/>)", "a0 t3 ds0 "},
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        PrepareModel(view.mModel);
        const ViewBuildResult built = view.Build(Components(), Manager(test.mAttributes, DefaultDests() + DefaultSources(), test.mParams));
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& manager = view.Find<ModulationManager>("mm");
        std::string listened;
        // Looks into each component's own listener set. s0 and t0 are there only for hovering, t3
        // needs clicks because of only-one-src, and ds0 is there when a current-destination
        // parameter exists.
        for (const char* name : {"s0", "a0", "t0", "t3", "ds0"})
            if (view.mBuilder.FindComponent(name)->GetListeners().count(&manager) != 0)
                listened += std::string(name) + " ";
        EXPECT_EQ(listened, test.mListened) << test.mAttributes;
    }
}

TEST(ModulationManagerTest, ColoursFollowWhetherTheSourceModulatesTheShownDestination)
{
    const juce::Colour assigned {0xFFE88723};
    const juce::Colour other {0xFF202020};
    Fixture f(R"(src-color-assigned="FFE88723" src-color-default="FF202020")");
    // Id 107, source 1 on destination 2. It is written straight to the model without a signal, so
    // the colour can only come from the manager reading the stored amount when "dest 3" selects
    // that destination.
    f.view.mModel.mParameters[Id(kAmount, 1, 2)].mValue = 0.7f;
    f.Run("dest 3");
    const auto colour = [&f](int s) {
        return dynamic_cast<JCL::Button&>(f.C("s" + std::to_string(s))).GetInactiveBackgroundColour();
    };
    EXPECT_EQ(colour(0), other);
    EXPECT_EQ(colour(1), assigned);
    // An edit of an amount knob recolours its source at once, and back at neutral.
    f.EditAmount("a0", Id(kAmount, 0, 2), 0.25f);
    EXPECT_EQ(colour(0), assigned);
    f.EditAmount("a0", Id(kAmount, 0, 2), 0.5f);
    EXPECT_EQ(colour(0), other);
    // With no destination shown there is nothing to be assigned to, so source 1 falls back to the
    // default colour although its amount is still 0.7.
    f.Run("dest 0");
    EXPECT_EQ(colour(1), other);
}

TEST(ModulationManagerTest, ADestinationButtonKnowsWhetherASourceModulatesIt)
{
    // The modulable button is the second title of destination 2, beside knob t2, and shares its
    // amounts. No select buttons or groups are declared, as neither is needed for this.
    const std::string dests = R"(<dest title="t0"/><dest title="t1"/><dest title="t2;mb"/><dest title="t3"/>)";
    const auto button = [](Fixture& f) -> JCL::ModulableButton& { return dynamic_cast<JCL::ModulableButton&>(f.C("mb")); };
    {
        Fixture f("", "", dests);
        EXPECT_FALSE(button(f).HasModulation());
        // Id 107 moves off 0.5 on destination 2, the button's own. The next edit uses id 103,
        // which belongs to destination 1, and must neither set nor clear the button's state.
        f.EditAmount("a1", Id(kAmount, 1, 2), 0.8f);
        EXPECT_TRUE(button(f).HasModulation()) << "a source got assigned";
        f.EditAmount("a0", Id(kAmount, 0, 1), 0.8f);
        EXPECT_TRUE(button(f).HasModulation()) << "another destination's amount changes nothing";
        f.EditAmount("a1", Id(kAmount, 1, 2), 0.5f);
        EXPECT_FALSE(button(f).HasModulation()) << "back at neutral";
    }
    // The stored routing counts from the opening on.
    ActionsView view;
    PrepareModel(view.mModel);
    // Stored before the build on id 108, and below neutral: 0.3 counts as a routing just as 0.8
    // does, since what matters is being different from 0.5.
    view.mModel.mParameters[Id(kAmount, 2, 2)].mValue = 0.3f;
    ASSERT_FALSE(view.Build(Components(), Manager("", dests + DefaultSources())).Failed());
    EXPECT_TRUE(dynamic_cast<JCL::ModulableButton&>(*view.mBuilder.FindComponent("mb")).HasModulation());
}

TEST(ModulationManagerTest, AssignedSourceSignalsCountSidechains)
{
    // The per-source signals are switched on by this attribute. Each carries the assigned flag
    // first and the source index second.
    Fixture f(R"(signal-assigned-to-dst="1")");
    // Source 1 uses source 2 (item 3) as sidechain on destination 1 with a non-zero amount.
    f.view.mModel.mParameters[Id(kSidechain, 1, 1)].mValue = 3.0f / 4.0f;
    f.view.mModel.mParameters[Id(kScAmount, 1, 1)].mValue = 0.3f;
    // A direct routing of source 0 on the same destination. Source 1 has a neutral amount, so it
    // is reported as unassigned although it is the one that uses the sidechain.
    f.view.mModel.mParameters[Id(kAmount, 0, 1)].mValue = 0.6f;
    f.signals->Take();
    f.Run("dest 2");
    EXPECT_EQ(f.signals->Take(),
              (std::vector<std::string> {"HoveredDest(0)", "AtLeastOneSrcAssignedToCurrentDst(1)",
                                         "SrcAssignedToCurrentDst(1,0)", "SrcAssignedToCurrentDst(0,1)",
                                         "SrcAssignedToCurrentDst(1,2)"}));
    // The sidechain knob of source 1 follows the shown destination and reports through it.
    EXPECT_EQ(f.V("sc1").GetParamIdFromIdx(std::size_t {0}), Id(kSidechain, 1, 1));
    // Item 0 is "Off", so source 2 loses its only link to destination 1. Source 0 still modulates
    // it through its amount of 0.6, which keeps the "at least one" signal at 1.
    f.view.mModel.mParameters[Id(kSidechain, 1, 1)].mValue = 0.0f;
    (*f.V("sc1").GetParameterValueChangedWithParamIdSignal())(Id(kSidechain, 1, 1), 0.0f);
    EXPECT_EQ(f.signals->Take(),
              (std::vector<std::string> {"AtLeastOneSrcAssignedToCurrentDst(1)", "SrcAssignedToCurrentDst(1,0)",
                                         "SrcAssignedToCurrentDst(0,1)", "SrcAssignedToCurrentDst(0,2)"}));
    // Without a destination each source is reported as unassigned, and no "at least one" signal is
    // expected.
    f.Run("dest 0");
    EXPECT_EQ(f.signals->Take(),
              (std::vector<std::string> {"HoveredDest(0)", "SrcAssignedToCurrentDst(0,0)", "SrcAssignedToCurrentDst(0,1)",
                                         "SrcAssignedToCurrentDst(0,2)"}));
}

TEST(ModulationManagerTest, LocksAndGroupRestrictionsDecideWhereASourceIsShown)
{
    // mLocked is a source index with -1 for no lock, while mCurrent is the item sent to the
    // parameter. Locked 0 with current 1 therefore means that the locked source is the selected
    // one.
    struct Case
    {
        const char* mSources;
        int mLocked;
        int mCurrent;
        const char* mShown;
    };
    // Destination groups: d0 {1, 2}, d1 {5}, d2 none, d3 {2}.
    const std::vector<Case> cases {
        {R"(<src title="s0" amount="a0"/><src title="s1" amount="a1" only-assign-to-groups="2,5"/><src title="s2"/>)", -1, 2,
         "1101"},
        {R"(<src title="s0" amount="a0"/><src title="s1" amount="a1" only-assign-to-groups="5"/><src title="s2"/>)", -1, 2,
         "0100"},
        // A locked source is shown only where it already modulates (amount(0, 2) is set below).
        {R"(<src title="s0" amount="a0"/><src title="s1" amount="a1"/><src title="s2"/>)", 0, 1, "0010"},
        {R"(<src title="s0" amount="a0"/><src title="s1" amount="a1"/><src title="s2"/>)", 0, 2, "1111"},
    };
    for (const Case& test : cases)
    {
        Fixture f("", "", DefaultDests(), test.mSources);
        f.view.mModel.mParameters[Id(kAmount, 0, 2)].mValue = 0.8f;
        f.Run("src " + std::to_string(test.mCurrent));
        // The lock comes after the selection, so the display has to be refreshed by the lock
        // itself and not just by the next selection.
        if (test.mLocked >= 0)
            GetSlotOf<void(int, int)>(f.Mm(), "LockSrc")(test.mLocked, 1);
        EXPECT_EQ(f.Shown(), test.mShown) << test.mSources << " locked " << test.mLocked;
    }
    // A lock outside the sources is ignored.
    Fixture f;
    // Only indices 0 to 2 exist here. The lock must neither be stored nor reach outside the
    // sources.
    GetSlotOf<void(int, int)>(f.Mm(), "LockSrc")(7, 1);
    EXPECT_FALSE(f.Mm().IsLocked(7));
}

TEST(ModulationManagerTest, ClickingAnOnlyOneSrcTitleClearsTheOtherSources)
{
    Fixture f;
    for (int s = 0; s < kSources; ++s)
        f.view.mModel.mParameters[Id(kAmount, s, 3)].mValue = 0.9f;
    f.view.mModel.mParameters[Id(kAmount, 0, 1)].mValue = 0.9f;
    // Makes source 2 current, the one whose amount must survive the click on t3. The other two
    // amounts on destination 3, ids 109 and 110, go back to neutral.
    f.Run("src 3");
    f.Mm().onSmartComponentClicked(&f.C("t3"), MouseAt(f.C("t3")));
    EXPECT_FLOAT_EQ(f.Value(Id(kAmount, 0, 3)), 0.5f);
    EXPECT_FLOAT_EQ(f.Value(Id(kAmount, 1, 3)), 0.5f);
    EXPECT_FLOAT_EQ(f.Value(Id(kAmount, 2, 3)), 0.9f) << "the current source keeps its amount";
    f.Mm().onSmartComponentClicked(&f.C("t1"), MouseAt(f.C("t1")));
    EXPECT_FLOAT_EQ(f.Value(Id(kAmount, 0, 1)), 0.9f) << "t1 is not only-one-src";
}

TEST(ModulationManagerTest, TheDestinationMenuListsTheAssignedSources)
{
    struct Case
    {
        std::vector<int> mModulating;
        std::vector<std::string> mMenu;
    };
    // Entry numbers run on without gaps: one "Remove" per modulating source, then the mute
    // entries, so "Mute All" is 2 with one source and 3 with two. "Remove All" appears only in the
    // case with two sources. Names come from the source parameter's items, where item 0 is "None",
    // so source 1 is "LFO 2".
    const std::vector<Case> cases {
        {{}, {"1 No modulation assigned disabled"}},
        {{1}, {"# Modulators", "1 Remove LFO 2", "-", "2 Mute All", "3 Unmute All"}},
        {{0, 2}, {"# Modulators", "1 Remove LFO 1", "2 Remove Env 1", "-", "3 Mute All", "4 Unmute All", "5 Remove All"}},
    };
    for (const Case& test : cases)
    {
        Fixture f;
        for (const int s : test.mModulating)
            f.view.mModel.mParameters[Id(kAmount, s, 1)].mValue = 0.75f;
        f.RightClick("ds1");
        EXPECT_EQ(f.mMenuTargets, (std::vector<std::string> {"ds1"}));
        EXPECT_EQ(f.mLastMenu, test.mMenu);
    }
    // A left click, or a manager without allow-rm-popup, opens nothing.
    Fixture f;
    // Clicked before the second fixture is built, because the menu runner is not kept per fixture.
    f.Mm().onSmartComponentClicked(&f.C("ds1"), Press(f.C("ds1"), juce::ModifierKeys::leftButtonModifier));
    Fixture g("");
    g.RightClick("ds1");
    EXPECT_TRUE(f.mMenuTargets.empty());
    EXPECT_TRUE(g.mMenuTargets.empty());
}

TEST(ModulationManagerTest, MenuChoicesWriteTheMatrixWhenTheyArrive)
{
    // amount, activated, sidechain, sidechain amount of sources 0 and 2 on destination 1
    using Values = std::vector<float>;
    struct Case
    {
        int mAnswer;
        Values mStart;
        Values mSource0;
        Values mSource2;
    };
    const Values muted {0.75f, 0.0f, 0.5f, 0.9f};
    const Values unmuted {0.75f, 1.0f, 0.5f, 0.9f};
    // Removing resets the whole pair, not just the amount: activation returns to 1 and the
    // sidechain to "Off", so a later assignment does not start muted or with an old sidechain.
    const Values removed {0.5f, 1.0f, 0.0f, 0.5f};
    // With sources 0 and 2 assigned, answers 1 and 2 remove one each, 3 mutes both, 4 unmutes both
    // and 5 removes both. Muting writes only the activation value, so the amount 0.75 survives it.
    // Answer 0 writes nothing.
    const std::vector<Case> cases {
        {0, muted, muted, muted},
        {1, muted, removed, muted},
        {2, muted, muted, removed},
        {3, unmuted, muted, muted},
        {4, muted, unmuted, unmuted},
        {5, muted, removed, removed},
    };
    const auto values = [](Fixture& f, int s) {
        return Values {f.Value(Id(kAmount, s, 1)), f.Value(Id(kActivated, s, 1)), f.Value(Id(kSidechain, s, 1)),
                       f.Value(Id(kScAmount, s, 1))};
    };
    for (const Case& test : cases)
    {
        Fixture f;
        // Source 1 is left neutral so that menu entry 2 belongs to source 2. This shows that an
        // answer is mapped through the list of assigned sources and not used as a source index.
        for (const int s : {0, 2})
        {
            auto& p = f.view.mModel.mParameters;
            p[Id(kAmount, s, 1)].mValue = test.mStart[0];
            p[Id(kActivated, s, 1)].mValue = test.mStart[1];
            p[Id(kSidechain, s, 1)].mValue = test.mStart[2];
            p[Id(kScAmount, s, 1)].mValue = test.mStart[3];
        }
        f.RightClick("ds1");
        // Nothing is written while the menu is open.
        EXPECT_EQ(values(f, 0), test.mStart);
        f.AnswerMenu(test.mAnswer);
        EXPECT_EQ(values(f, 0), test.mSource0) << test.mAnswer;
        EXPECT_EQ(values(f, 2), test.mSource2) << test.mAnswer;
    }
}

TEST(ModulationManagerTest, AMenuAnswerAfterTheViewIsGoneIsDropped)
{
    auto f = std::make_unique<Fixture>();
    f->view.mModel.mParameters[Id(kAmount, 0, 1)].mValue = 0.75f;
    f->RightClick("ds1");
    // Taken out of the fixture so that the callback survives it, as one held by an open menu
    // would.
    auto pending = std::move(f->mPending);
    *f->mAnswer = 1;
    // Destroys the page and the manager with the menu still unanswered. The callback below then
    // gets answer 1, "Remove LFO 1", and must notice that its manager is gone. The test has no
    // value left to compare, so it passes by finishing.
    f.reset();
    ASSERT_TRUE(pending);
    pending();
}

TEST(ModulationManagerTest, SlotChildrenForwardToEveryMemberOfTheirGroups)
{
    Fixture f("", R"(<misc title="m0" group="9"/><misc title="m1" group="7"/>
        <slot title="WidthToSeven" transfer-to-group="7, 4 + 5" slot="SetWidth" type="int"/>
        <slot title="Label" transfer-to-group="2" slot="SetText" type="string"/>
        <slot title="Off" transfer-to-group="9" slot="SetDisabledVoid" type="void"/>)");
    // The list "7, 4 + 5" names groups 7 and 9, since a sum is evaluated before it is used. That
    // is how m0, a member of group 9 alone, receives the width too.
    GetSlotOf<void(int)>(f.Mm(), "WidthToSeven")(7);
    // Group 7: source buttons s0 and s2, then misc m1; group 9: misc m0.
    for (const char* name : {"s0", "s2", "m1", "m0"})
        EXPECT_EQ(f.C(name).getWidth(), 7) << name;
    for (const char* name : {"s1", "t0", "m2"})
        EXPECT_EQ(f.C(name).getWidth(), 20) << name;
    // A slot of type void takes no argument. It reaches group 9 only, so m1 in group 7 stays
    // enabled.
    GetSlotOf<void()>(f.Mm(), "Off")();
    EXPECT_FALSE(f.C("m0").isEnabled());
    EXPECT_TRUE(f.C("m1").isEnabled());
    // One dispatcher per slot child, counting "Label", which the test never calls.
    EXPECT_EQ(f.Mm().GetDispatcherCount(), 3u);
}

TEST(ModulationManagerTest, SignalChildrenCombineTheirMembersLatestValues)
{
    Fixture f("", R"(<misc title="m0" group="8"/><misc title="m1" group="8"/><misc title="m2" group="8"/>
        <signal title="AllOn" from-group="8" signal="ToggleStatus" type="int" combine="And"/>
        <signal title="AnyOn" from-group="8" signal="ToggleStatus" type="int" combine="Or"/>)");
    // The declared titles become signals of the manager itself, so the recorder finds them by name
    // like built-in ones.
    SignalRecorder combined(f.Mm(), {"AllOn", "AnyOn"});
    auto& m0 = dynamic_cast<JCL::Button&>(f.C("m0"));
    auto& m1 = dynamic_cast<JCL::Button&>(f.C("m1"));
    auto& m2 = dynamic_cast<JCL::Button&>(f.C("m2"));
    m0.SetToggleState(true);
    m1.SetToggleState(true);
    // The first button turns "Or" from 0 to 1. The second leaves both results as they were, since
    // "And" still waits for m2, so a signal is sent only when its combined value changes.
    EXPECT_EQ(combined.Take(), (std::vector<std::string> {"AnyOn(1)"}));
    m2.SetToggleState(true);
    EXPECT_EQ(combined.Take(), (std::vector<std::string> {"AllOn(1)"}));
    m1.SetToggleState(false);
    // One member off is enough for "And" to fall back to 0, while "Or" stays at 1 through m0 and
    // m2 and says nothing.
    EXPECT_EQ(combined.Take(), (std::vector<std::string> {"AllOn(0)"}));
}

TEST(ModulationManagerTest, AConnectionOfTheGuiXmlReceivesACombinedSignal)
{
    ActionsView view;
    PrepareModel(view.mModel);
    // The connect element follows the manager in the action XML, as the signal it names exists
    // only once the manager has been built from its children.
    const ViewBuildResult built = view.Build(
        Components(), Manager("", DefaultDests() + DefaultSources()
                                      + R"(<misc title="m0" group="8"/><misc title="m1" group="8"/>
            <signal title="AnyOn" from-group="8" signal="ToggleStatus" type="int" combine="Or"/>)")
                          + R"(<connect signal="AnyOn" src="mm" slot="SetWidth" dest="m2"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    dynamic_cast<JCL::Button&>(*view.mBuilder.FindComponent("m1")).SetToggleState(true);
    // The combined value 1 is passed on as the width argument, so m2 shrinks from 20 to 1. It
    // belongs to no group here and can only have been reached through the connection.
    EXPECT_EQ(view.mBuilder.FindComponent("m2")->getWidth(), 1);
}

TEST(ModulationManagerTest, DestinationsMayComeFromThePredefinedStyle)
{
    ActionsView view;
    PrepareModel(view.mModel);
    // The text closes the components element, inserts the style next to it and opens an empty one
    // again to keep the XML balanced. The style lists t2, t3, t0, t1, so t2 becomes destination 0
    // and t1 destination 3: numbering follows the declaration, not the names.
    const ViewBuildResult built = view.Build(
        Components() + R"(</components><predefined-styles><predefined-style title="page"><dest title="t2"/>
        <dest title="t3"/><dest title="t0"/><dest title="t1"/></predefined-style></predefined-styles><components>)",
        Manager("predefined-style=\"page\"", DefaultSources()));
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(view.Find<JCL::WithModulationDisplay>("t2").GetDestinationIndex(), 0);
    EXPECT_EQ(view.Find<JCL::WithModulationDisplay>("t1").GetDestinationIndex(), 3);
}

TEST(ModulationManagerTest, ConstructionErrorsNameTheFault)
{
    const std::string srcs = DefaultSources();
    const std::string dests = DefaultDests();
    const char* const twoParams = kTwoParams;
    // Each entry pairs with the text at the same position in the list below, so a new case must be
    // added to both at the same place. An entry should contain one fault only, as the build
    // reports the first one it meets.
    const std::vector<std::string> actions {
        Manager("", dests + srcs, R"(<multiple_params param="100" title="first-amount"/>)"),
        Manager("", dests + srcs, R"(<multiple_params param="100" title="first-amount"/><multiple_params param="200" title="first-activated"/>)"),
        Manager("", dests + R"(<src title="s0"/><src title="s1"/>)"),
        Manager("", R"(<dest title="t0"/><dest title="t1"/><dest title="t2"/>)" + srcs),
        Manager("", R"(<dest title="nope"/>)" + srcs, twoParams),
        Manager("", R"(<dest title="t0;t0"/>)" + srcs, twoParams),
        Manager("", R"(<dest title="btn"/>)" + srcs, twoParams),
        Manager("", R"(<dest title="plain"/>)" + srcs, twoParams),
        Manager("", R"(<dest title="t0" group="1,2,3,4"/>)" + srcs, twoParams),
        Manager("", R"(<dest title="t0" select="nope"/>)" + srcs, twoParams),
        Manager("", R"(<dest title="t0" select="t0"/>)" + srcs, twoParams),
        Manager("", R"(<dest title="t0" select="ds0"/><dest title="t1" select="ds0"/>)" + srcs, twoParams),
        Manager("", dests + R"(<src title="nope"/>)", twoParams),
        Manager("", dests + R"(<src title="plain"/>)", twoParams),
        Manager("", dests + R"(<src amount="nope"/>)", twoParams),
        Manager("", dests + R"(<src amount="btn"/>)", twoParams),
        Manager("", dests + R"(<src sc-amount="nope"/>)", twoParams),
        Manager("", dests + R"(<src sidechain="btn"/>)", twoParams),
        Manager("", dests + R"(<src activated="nope"/>)", twoParams),
        Manager("", dests + R"(<src title="wrong"/><src/><src/>)"),
        Manager("", R"(<dest title="t0" select="wrong"/><dest title="t1"/><dest title="t2"/><dest title="t3"/>)" + srcs),
        Manager("", dests + srcs + R"(<misc title="nope" group="1"/>)"),
        Manager("", dests + srcs + R"(<slot title="x" transfer-to-group="7" slot="SetWidth" type="float"/>)"),
        Manager("", dests + srcs + R"(<slot title="x" slot="SetWidth" type="int"/>)"),
        Manager("", dests + srcs + R"(<slot title="x" transfer-to-group="7+" slot="SetWidth" type="int"/>)"),
        Manager("", dests + srcs + R"(<signal title="x" from-group="7" signal="ToggleStatus" type="string" combine="Or"/>)"),
        Manager("", dests + srcs + R"(<signal title="x" from-group="7" signal="ToggleStatus" type="int" combine="Xor"/>)"),
        Manager("", dests + srcs + R"(<signal title="x" signal="ToggleStatus" type="int" combine="Or"/>)"),
        Manager("", dests + srcs + R"(<signal title="x" from-group="42" signal="ToggleStatus" type="int" combine="Or"/>)"),
        Manager("", dests + srcs + R"(<slot title="x" transfer-to-group="7" slot="NoSuchSlot" type="int"/>)"),
        Manager(R"(src-color-default="00FFFFFF")", dests + srcs),
    };
    const std::vector<const char*> texts {
        "mm: ModulationManager requires at least 2 parameters: first mod amount and current mod src",
        "mm: Missing required parameter 1.",
        "mm: modulationmanager has 2 sources, but the param for current mod source has 4 discrete values. It should "
        "have 3 values. (counting the value 0 for no src)",
        "mm: modulationmanager has 3 destinations, but the param for current mod dest has 5 discrete values. It should "
        "have 4 values. (counting the value 0 for no dest)",
        "mm: Component nope not found.",
        "mm: title Component t0 already used in another select or in another title",
        "mm: Component btn doesn't control a parameter.",
        "mm: Component plain doesn't have a parameter for modulation amount.",
        "mm: dests are currently limited to 3 groups maximum.",
        "mm: select Component nope not found.",
        "mm: Component t0 already used in another select or in a title",
        "mm: Component ds0 already used in another select or in a title",
        "mm: src: Component nope not found.",
        "mm: src: Component plain not a buttoncontrolled.",
        "mm: Amount Component nope not found.",
        "mm: Amount Component btn doesn't control a parameter.",
        "mm: sc-amount Component nope not found.",
        "mm: sidechain Component btn doesn't control a parameter.",
        "mm: activated Component nope not found.",
        "mm: src 0: component wrong should be a buttoncontrolled connected to the current-mod-src param.",
        "mm: dest 0: 'select' component wrong should be a buttoncontrolled connected to the current-mod-dest param.",
        "mm: misc Component nope not found.",
        "mm: slot \"type\" must be \"string\", \"int\" or \"void\".",
        "mm: Attribute (transfer-to-group) required not defined",
        "7+",
        "mm: signal \"type\" only supports \"int\".",
        "mm: signal \"combine\" method must be \"Or\" or \"And\".",
        "mm: Attribute (from-group) required not defined",
        "SignalDispatcher mm_internal_dispatcher: slot Or requires",
        "SignalDispatcher mm_internal_dispatcher: failed to connect to children slots.",
        "Cannot use transparentwhite colour for attribute src-color-default on component mmas it is the default value",
    };
    // Fatal on purpose: the loop indexes texts by the position in actions and would read past its
    // end if the lists differed in length.
    ASSERT_EQ(actions.size(), texts.size());
    std::vector<BuildErrorCase> cases;
    // c_str() points into the strings of actions, which stay alive and unchanged until the check
    // below has run.
    for (std::size_t k = 0; k < actions.size(); ++k)
        cases.push_back({actions[k].c_str(), texts[k]});
    ExpectBuildErrors(Components(), cases, "mm", [](ActionsView& view) { PrepareModel(view.mModel); });

    // Dests from both the element and its style would be numbered ambiguously.
    const std::vector<BuildErrorCase> styled {
        {"<modulationmanager title=\"mm\" predefined-style=\"page\"><multiple_params param=\"100\" title=\"first-amount\"/>"
         "<multiple_params param=\"1\" title=\"current-mod-src\"/><dest title=\"t0\"/></modulationmanager>",
         "mm: can't have dest nodes in the predefined-style if there are dests in the modulationmanager node. (the "
         "order would be ambiguous)"},
    };
    // The style itself is valid and so is the element. Only having destinations in both is
    // refused.
    ExpectBuildErrors(Components() + R"(</components><predefined-styles><predefined-style title="page">
        <dest title="t1"/></predefined-style></predefined-styles><components>)",
                  styled, "mm", [](ActionsView& view) { PrepareModel(view.mModel); });
}

TEST(ModulationManagerTest, OutOfMatrixIndicesLogAndGiveNoParameter)
{
    Fixture f;
    struct Case
    {
        int mSource;
        int mDest;
        int mId;
        const char* mLog;
    };
    // The last valid pair (2, 3) gives 100 + 9 + 2 = 111. For (-1, 9) both indices are out of
    // range, yet just the source message is expected, because the source is tested first.
    const std::vector<Case> cases {
        {0, 0, 100, nullptr},
        {2, 3, 111, nullptr},
        {3, 0, -1, "ModulationManager: out of range src index."},
        {-1, 9, -1, "ModulationManager: out of range src index."},
        {0, 4, -1, "ModulationManager: out of range dest index."},
    };
    for (const Case& test : cases)
    {
        // A new capture per case, so the count of 1 refers to this call alone.
        LogCapture log({"param error"});
        EXPECT_EQ(f.Mm().AmountId(test.mSource, test.mDest), test.mId);
        if (test.mLog != nullptr)
        {
            EXPECT_EQ(log.Count(test.mLog), 1u) << test.mSource << "," << test.mDest;
        }
    }
    EXPECT_EQ(f.Mm().MatrixParamId(-1, 0, 0), -1);

    // Ids outside the amount block are ignored by the slot: no source gets recoloured.
    Fixture coloured(R"(src-color-assigned="FFE88723" src-color-default="FF202020")");
    // The ids are 99, just below the block, 112, just past it, and 136, well beyond. Without a
    // range check, 112 - 100 = 12 would be taken for source 0 of a fifth destination.
    for (const int id : {kAmount - 1, kAmount + kSources * kDests, kAmount + 3 * kSources * kDests})
    {
        GetSlotOf<void(int, float)>(coloured.Mm(), "SrcAmountChanged")(id, 0.9f);
        for (int s = 0; s < kSources; ++s)
            EXPECT_EQ(dynamic_cast<JCL::Button&>(coloured.C("s" + std::to_string(s))).GetInactiveBackgroundColour(),
                      juce::Colour(0xFF202020))
                << id;
    }
    // Id 111 is offset 11, and 11 % 3 = 2, so source 2 is coloured. The slot goes by the value it
    // is given: the model still holds 0.5 for this id.
    GetSlotOf<void(int, float)>(coloured.Mm(), "SrcAmountChanged")(kAmount + kSources * kDests - 1, 0.9f);
    EXPECT_EQ(dynamic_cast<JCL::Button&>(coloured.C("s2")).GetInactiveBackgroundColour(), juce::Colour(0xFFE88723))
        << "the last id of the block is inside it";
}

TEST(ModulationManagerTest, ADestroyedTitleIsForgotten)
{
    Fixture f(R"(src-color-assigned="FFE88723" src-color-default="FF202020")");
    // Would colour source 0 and rebind the amount knobs once destination 1 is selected, if its
    // title were still known. This makes the missing effects below meaningful.
    f.view.mModel.mParameters[Id(kAmount, 0, 1)].mValue = 0.9f;
    // Calls the notification directly while t1 still exists. It was the sole title of destination
    // 1, so the manager is left with none for it.
    f.Mm().onSmartComponentDeleted(&f.C("t1"));
    f.signals->Take();
    f.Run("dest 2");
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> {"HoveredDest(0)"}));
    EXPECT_EQ(f.SourceAmounts(), (std::vector<int> {kAmount, kAmount, kAmount})) << "nothing else changes";
    // Amount changes on that destination are compared with 0.5.
    f.EditAmount("a0", Id(kAmount, 0, 1), 0.5f);
    EXPECT_EQ(dynamic_cast<JCL::Button&>(f.C("s0")).GetInactiveBackgroundColour(), juce::Colour(0xFF202020));
}

} // namespace
