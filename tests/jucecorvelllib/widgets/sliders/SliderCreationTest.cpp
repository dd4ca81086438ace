// The creator of a composition: its steps in order, the refresh that ends it, and what a
// failure at any step leaves behind (nothing); every composed operation reached through the
// base classes the rest of the editor holds a slider by.

#include "tests/jucecorvelllib/widgets/sliders/ComposerSpies.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamTooltipManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::DeclarativeUI::IViewControlled;
using JCL::DeclarativeUI::ParamInfoRecord;
using JCL::DeclarativeUI::ParamTooltipManager;
using JCL::DeclarativeUI::SmartComponent;
using namespace KeystrandTest;
using namespace KeystrandTest::ComposerSpies;

/** A tooltip manager that also logs each registration as "tips:register". */
class CountingTooltips : public ParamTooltipManager
{
public:
    // The log entry is written before the base class runs, which fixes where registration falls
    // between constructors and readers. Calling the base keeps the real bookkeeping, on which
    // IsRegistered and GetListenedComponents depend.
    void Register(SmartComponent& component, IViewControlled& view) override
    {
        gLog.push_back("tips:register");
        ++mRegistrations;
        ParamTooltipManager::Register(component, view);
    }

    // Runs on across the rows of a test, so the tests compare the difference to a count taken
    // before the row.
    int mRegistrations = 0;
};

// Gives Spied::Create the plain function form that CreateWith takes by address.
std::unique_ptr<ISlider> CreateSpied(const JCL::XmlNode& node, const std::string& title,
                                     JCL::MidiConfigManager* midi, JCL::DeclarativeUI::SShared& shared)
{
    return Spied::Create(node, title, midi, shared);
}

/** The entries of the log from the first one equal to `from` on, `from` left out. */
std::vector<std::string> LogAfter(const std::string& from)
{
    // For a log of "1:construct", "2:construct", "1:destroy", "view:destroy" and a from of
    // "2:construct" the result is the last two entries. An entry absent from the log gives an
    // empty result; an empty from gives the whole log.
    std::vector<std::string> after;
    bool seen = from.empty();
    for (const std::string& entry : gLog)
    {
        // Testing seen before updating it is what leaves the matching entry itself out.
        if (seen)
            after.push_back(entry);
        seen = seen || entry == from;
    }
    return after;
}

// Hooks the counting tooltip manager into the bench's builder before a test creates a slider, and
// starts with an empty log and no failure armed.
class SliderCreationTest : public testing::Test
{
protected:
    SliderCreationTest()
    {
        mBench.mBuilder.GetShared().mParamTooltipManager = &mTips;
        gLog.clear();
        gFailAt.clear();
    }
    // gFailAt outlives the fixture, so a step left armed here would make a slider in a later test
    // throw.
    ~SliderCreationTest() override { gFailAt.clear(); }

    SliderBench mBench;
    CountingTooltips mTips;
};

TEST_F(SliderCreationTest, BuildsBindsReadsAndEndsWithTheRefreshOfTheMainParameter)
{
    // Parameters 3 and 7 are both bound, but the closing refresh runs for the main one, 3, alone.
    const auto slider = mBench.CreateWith(&CreateSpied, R"(<spyview param="3">
        <multiple_params param="7" title="other"/></spyview>)");
    // Registration sits between the last constructor and the first reader. An error in a reader or
    // in the refresh therefore strikes a slider that is already registered, which the failure
    // tests below build on.
    const std::vector<std::string> steps {
        "view:construct", "1:construct", "2:construct", "3:construct", "tips:register", "view:read", "1:read",
        "2:read", "3:read", "view:update(3)", "1:changed(3)", "2:changed(3)", "3:changed(3)"};
    EXPECT_EQ(gLog, steps);
    EXPECT_TRUE(mTips.IsRegistered(*slider));
    EXPECT_EQ(slider->GetAttributesTable().GetName(), "spyview");
}

// Arms one step per row and checks the thrown text, the number of registrations, the destructors
// that ran, and that tooltip manager and model have let go of the slider.
TEST_F(SliderCreationTest, AFailureAtAnyStepFreesTheSliderAndLeavesNothingRegistered)
{
    struct Row
    {
        const char* failAt;
        // Whether the failing step comes after registration: false for the constructors, true for
        // readers and refresh.
        bool registered;
        std::vector<std::string> afterwards;
    };
    // The mirror image of the construction order, expected once the whole object exists and is
    // then destroyed.
    const std::vector<std::string> all {"3:destroy", "2:destroy", "1:destroy", "view:destroy"};
    const Row rows[] = {
        // The view's own constructor: its body never ends, nothing of it is destroyed twice.
        {"view:construct", false, {}},
        // A mix-in constructor: the mix-ins built before it, in reverse, then the view.
        {"2:construct", false, {"1:destroy", "view:destroy"}},
        {"view:read", true, all},
        {"2:read", true, all},
        // The refresh after the readers.
        {"3:changed(3)", true, all},
    };
    for (const Row& row : rows)
    {
        gLog.clear();
        gFailAt = row.failAt;
        // Taken before the attempt, since mRegistrations is not reset between rows.
        const int registrations = mTips.mRegistrations;
        EXPECT_EQ(ThrownText([&] { mBench.CreateWith(&CreateSpied, R"(<spyview param="3"/>)"); }),
                  std::string(row.failAt) + " failed")
            << row.failAt;
        EXPECT_EQ(mTips.mRegistrations - registrations, row.registered ? 1 : 0) << row.failAt;
        EXPECT_EQ(LogAfter(row.failAt), row.afterwards) << row.failAt;
        // Rows that got as far as registering must have been unregistered again by the
        // destruction, otherwise the manager would still list a freed component.
        EXPECT_TRUE(mTips.GetListenedComponents().empty()) << row.failAt;
        EXPECT_TRUE(mBench.mModel.mControllers.empty()) << row.failAt << ": a controller outlived its slider";
    }
}

// The readers' own errors, raised once the slider is bound and registered.
TEST_F(SliderCreationTest, BadFeatureXmlThrowsItsTextAndLeavesNothingBehind)
{
    // Real feature sliders are built here, on a bench and tooltip manager of the test's own
    // instead of the fixture's.
    FeatureBench bench;
    CountingTooltips tips;
    bench.mBuilder.GetShared().mParamTooltipManager = &tips;
    // Four bytes where the highlighted region needs eight (min and max), which provokes the size
    // error of the highlight row.
    bench.mModel.mExtras[6].mData = std::vector<std::uint8_t>(4, 0);

    struct Row
    {
        const char* xml;
        // Compared as a whole, so punctuation, a trailing space and the place of the slider's name
        // "s" all count.
        const char* text;
    };
    const Row rows[] = {
        {R"(<softknob type="modulation" param="1"/>)",
         "(s) : WithModulationDisplay requires a multiple-param with title \"mod-amount\" "},
        {R"(<softbar type="magneticmodfader" param="1" fader-size="10"><zone to="0.2" val="0"/>
            <multiple_params param="4" title="mod-amount"/></softbar>)",
         "(s) WithMagnetism: Attribute (from) required not defined"},
        {R"(<softknob type="switch" param="1" switch-on-min="1" switch-on-max="0">
            <multiple_params param="3" title="Switch"/></softknob>)",
         "Can't have both switch-on-min & switch-on-max in Switch Slider s"},
        {R"(<slider type="highlight" param="1"><multiple_params param="6" title="highlighted-region"/></slider>)",
         "WithHighlightedRegion: highlighted-region parameter must be a data of size 8. (min value & max value)s"},
        {R"(<softknob type="magneticfader" param="1"><zone from="0" to="0.2" val="0"/></softknob>)",
         "Fader s needs a fader-image or a fader-size"},
    };
    for (const Row& row : rows)
    {
        const int registrations = tips.mRegistrations;
        EXPECT_EQ(ThrownText([&] { bench.Create(row.xml); }), row.text) << row.xml;
        EXPECT_EQ(tips.mRegistrations - registrations, 1) << row.xml;
        EXPECT_TRUE(tips.GetListenedComponents().empty()) << row.xml;
        EXPECT_TRUE(bench.mModel.mControllers.empty()) << row.xml;
    }
}

// Calls the operations through base references and expects the composed behaviour. If a base
// function were hidden instead of overridden, the call would bypass the mix-ins and the log would
// come out short.
TEST_F(SliderCreationTest, EveryComposedOperationIsReachedThroughTheBaseClasses)
{
    mBench.mModel.mParameters[3] = {"Main", 0.5f};
    mBench.mModel.mParameters[7] = {"Other", 0.1f};
    Spied slider("s", ISliderAttribute {}, &mBench.mModel, {3, 7});
    slider.setBounds(0, 0, 40, 40);

    struct Row
    {
        const char* name;
        std::function<std::string()> call;
        std::vector<std::string> log;
        std::string answer;
    };
    ISlider& asSlider = slider;
    IViewControlled& asView = slider;
    SmartComponent& asComponent = slider;
    juce::Component& asJuce = slider;
    JCL::DeclarativeUI::AttributesHolder& asHolder = slider;
    // Spy 2 stands for the mix-ins here: seen as a bare SliderFeature, it must still lead back to
    // the complete slider, which the last row checks by address.
    SliderFeature& asFeature = static_cast<Spy<2>&>(slider);
    const auto mouse = MouseAt(slider);
    // The sensitivity and step rows compare floats exactly; 0.25 + 0.5 = 0.75 has no rounding
    // error in binary.
    const Row rows[] = {
        {"ISlider& OnMouseEvent",
         [&] {
             int ref = 3;
             return std::to_string(asSlider.OnMouseEvent(ISlider::kMousePress, mouse, ref));
         },
         {"1:mouse(3)", "2:mouse(3)", "3:mouse(3)", "view:mouse(3)"}, "0"},
        {"ISlider& OnMouseWheel",
         [&] {
             int ref = 3;
             return std::to_string(asSlider.OnMouseWheel(mouse, juce::MouseWheelDetails {}, ref));
         },
         {"1:wheel", "2:wheel", "3:wheel"}, "0"},
        {"ISlider& GetDragSensitivity", [&] { return std::to_string(asSlider.GetDragSensitivity(mouse, 3) == 1000.0f); },
         {"1:sensitivity", "2:sensitivity", "3:sensitivity"}, "1"},
        {"ISlider& ValueAfterDragStep",
         [&] { return std::to_string(asSlider.ValueAfterDragStep(0.25f, 0.5f, 3).value == 0.75f); },
         {"1:step", "2:step", "3:step"}, "1"},
        {"SmartComponent& PaintComponent",
         [&] {
             juce::Image image(juce::Image::ARGB, 4, 4, true);
             juce::Graphics g(image);
             asComponent.PaintComponent(g);
             return std::string();
         },
         {"view:paint", "1:paint", "2:paint", "3:paint"}, ""},
        {"SmartComponent& GetPopupPosition",
         [&] {
             // The rows share one slider, so this script stays in force afterwards; no later row
             // asks for the position.
             slider.Spy<3>::mScript.anchor = {4, 5};
             const auto point = asComponent.GetPopupPosition();
             return std::to_string(point.first) + "," + std::to_string(point.second);
         },
         {}, "4,5"},
        {"juce::Component& hitTest", [&] { return std::to_string(asJuce.hitTest(1, 1)); },
         {"view:hit", "1:hit", "2:hit", "3:hit"}, "1"},
        {"IViewControlled& UpdateViewFromModel",
         [&] {
             asView.UpdateViewFromModel(7);
             return std::string();
         },
         {"view:update(7)", "1:changed(7)", "2:changed(7)", "3:changed(7)"}, ""},
        {"IViewControlled& GetParamInfo marks the active row",
         [&] {
             // The list is 3, 7, 7, 7; just the first 7 may be flagged, hence "7=1 7=0 7=0".
             slider.mActiveParamId = 7;
             std::vector<ParamInfoRecord> list;
             asView.GetParamInfo(list);
             std::string flags;
             for (const ParamInfoRecord& record : list)
                 flags += std::to_string(record.mParamId) + "=" + std::to_string(record.mFlag) + " ";
             return flags;
         },
         {"1:list", "2:list", "3:list"}, "3=0 7=1 7=0 7=0 "},
        {"AttributesHolder& GetAttributesTable",
         [&] {
             const auto& table = asHolder.GetAttributesTable();
             return table.GetName() + " " + table.GetEntry("type").getter(slider).ToString();
         },
         {}, "spyview spy"},
        {"SliderFeature& GetSlider", [&] { return std::to_string(&asFeature.GetSlider() == &asSlider); }, {}, "1"},
    };
    for (const Row& row : rows)
    {
        gLog.clear();
        EXPECT_EQ(row.call(), row.answer) << row.name;
        EXPECT_EQ(gLog, row.log) << row.name;
    }
}

// The same through a composition the factory made: the switch puts a row of its own
// parameter in place of the main one, and that row is the one marked while the switch
// parameter is the active one.
TEST_F(SliderCreationTest, GetParamInfoOfAFactorySliderMarksTheActiveFeatureRow)
{
    const auto slider = mBench.CreateWith(&JCL::Sliders::CreateSlider, R"(<softknob type="switch" param="1"
        tooltip-on="on"><multiple_params param="3" title="Switch"/></softknob>)");
    IViewControlled& view = *slider;
    slider->mActiveParamId = 3;
    std::vector<ParamInfoRecord> list;
    view.GetParamInfo(list);
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
    for (const ParamInfoRecord& record : list)
        rows.emplace_back(record.mParamId, record.mFlag);
    // A single pair {3, 1} says two things: no row for main parameter 1 is left, and the row that
    // replaced it carries the flag.
    EXPECT_EQ(rows, (std::vector<std::pair<std::int32_t, std::int32_t>> {{3, 1}}));
}

} // namespace
