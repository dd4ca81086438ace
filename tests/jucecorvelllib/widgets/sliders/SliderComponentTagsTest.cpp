/*
 * Checks how XML tags lead to the older slider classes. The first test looks up each tag's row and
 * its rule on building child nodes, the second builds a whole view and inspects the components
 * found by title, and the third checks that a bad attribute turns into a build error.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/widgets/sliders/DoubleSlider.h"
#include "jucecorvelllib/src/widgets/sliders/HoverableSlider.h"
#include "jucecorvelllib/src/widgets/sliders/Joystick.h"
#include "jucecorvelllib/src/widgets/sliders/Slider.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

TEST(SliderComponentTagsTest, EveryTagHasItsCreatorAndItsChildRule)
{
    struct Case
    {
        const char* tag;
        bool buildChildren;
    };
    // With false the nodes inside the tag do not become components of their own. The joystick and
    // the ribbon are the two here that act as containers.
    for (const Case& c : {Case {"knob", false}, Case {"fader", false}, Case {"double_knob", false},
                          Case {"double_fader", false}, Case {"hoverable_knob", false}, Case {"joystick", true},
                          Case {"opengl_knob", false}, Case {"ribbon", true}, Case {"joystick-path", false}})
    {
        const ComponentTag* row = FindComponentTag(c.tag);
        // Stops before the row is dereferenced, and names the tag that has no entry.
        ASSERT_NE(row, nullptr) << c.tag;
        EXPECT_EQ(row->mBuildChildren, c.buildChildren) << c.tag;
    }
}

TEST(SliderComponentTagsTest, TheBuilderMakesTheOlderSlidersFromTheirTags)
{
    // Comes before the view so that JUCE is still running when the view and its components are
    // destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        R"(<rootnode><components x="0" y="0" w="300" h="200">
             <knob title="k" param="1" x="0" y="0" w="40" h="40"><label title="inner"/></knob>
             <fader title="f" param="1" style="kHorizontalBar" alpha-hit-test="0" x="50" y="0" w="80" h="10"/>
             <double_fader title="d" style="kVerticalBar" alpha-hit-test="0" x="0" y="50" w="10" h="80">
               <multiple_params param="1"/><multiple_params param="2"/></double_fader>
             <joystick title="j" x="100" y="50" w="50" h="50">
               <multiple_params param="1"/><multiple_params param="2"/><label title="cross" x="0" y="0" w="5" h="5"/>
             </joystick>
           </components></rootnode>)");
    // Ends the test with the builder's message, since the lookups below make sense only on a view
    // that was built.
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* knob = dynamic_cast<Slider*>(view.mBuilder->FindComponent("k"));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->getNumChildComponents(), 0) << "the knob's children are not built";
    auto* fader = dynamic_cast<Slider*>(view.mBuilder->FindComponent("f"));
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->GetStyle(), Slider::kHorizontalBar);
    auto* twin = dynamic_cast<DoubleSlider*>(view.mBuilder->FindComponent("d"));
    ASSERT_NE(twin, nullptr);
    // The parameters come from the multiple_params nodes, so the slider still reads those itself
    // although its tag does not build children.
    EXPECT_EQ(twin->GetBoundParameters().size(), 2u);
    auto* joystick = dynamic_cast<Joystick*>(view.mBuilder->FindComponent("j"));
    ASSERT_NE(joystick, nullptr);
    // The joystick holds both kinds of node: multiple_params for its axes and a label that must
    // become a component which can be found by title.
    EXPECT_NE(view.mBuilder->FindComponent("cross"), nullptr) << "the joystick's children are built";
}

TEST(SliderComponentTagsTest, AMalformedSliderFailsTheBuildWithItsText)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        R"(<rootnode><components><knob title="k" param="1" circular="maybe" x="0" y="0" w="40" h="40"/></components></rootnode>)");
    // The failure is reported in the result rather than thrown. A search is used instead of
    // equality, so the message may carry further text around the attribute and node names.
    EXPECT_NE(built.mError.find("Invalid argument for attribute circular in node knob"), std::string::npos)
        << built.mError;
}

} // namespace
