#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/graphics/CopyIcon.h"
#include "jucecorvelllib/src/graphics/Led.h"
#include "jucecorvelllib/src/graphics/OpenGLSlider.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;

TEST(GraphicsTagsBuildTest, TheBuilderMakesTheOpenGLComponentsFromTheirTags)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        R"(<rootnode><components x="0" y="0" w="200" h="150">
             <opengl_knob title="k" param="1" disc_color="red" bipolar="1" x="0" y="0" w="40" h="40"><label title="inner"/></opengl_knob>
             <copyicon title="c" index="2" x="50" y="0" w="20" h="20"/>
             <led title="l" x="80" y="0" w="10" h="10"/>
           </components></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    const auto* knob = dynamic_cast<OpenGLSlider*>(view.mBuilder->FindComponent("k"));
    ASSERT_NE(knob, nullptr);
    EXPECT_TRUE(knob->IsBipolar());
    EXPECT_EQ(knob->GetDiscColour(), juce::Colours::red);
    EXPECT_EQ(knob->getNumChildComponents(), 0) << "the knob's children are not built";
    EXPECT_EQ(knob->GetRenderValues().width, 40);
    const auto* icon = dynamic_cast<CopyIcon*>(view.mBuilder->FindComponent("c"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->mIndex, 2);
    EXPECT_NE(dynamic_cast<Led*>(view.mBuilder->FindComponent("l")), nullptr);
}

TEST(GraphicsTagsBuildTest, AMalformedKnobFailsTheBuildWithItsTitle)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        R"(<rootnode><components><opengl_knob title="k" param="1" disc_color="nope" x="0" y="0" w="40" h="40"/></components></rootnode>)");
    EXPECT_NE(built.mError.find("k: "), std::string::npos) << built.mError;
}

} // namespace
