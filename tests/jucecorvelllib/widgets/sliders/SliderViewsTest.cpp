/*
 * Checks the height that slider views record as their reference, and what the builder makes of
 * slider elements in a full layout. The first test drives each view by hand through the bench: set
 * bounds, call UpdateAfterChildrenLoading, resize, read the scale. The second leaves those steps
 * to the builder and reads the outcome from the components it finds by title.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderViewTestSupport.h"

#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/widgets/sliders/views/CurveSlopeSlider.h"
#include "jucecorvelllib/src/widgets/sliders/views/ImageTextSlider.h"
#include "jucecorvelllib/src/widgets/sliders/views/TextSlider.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

TEST(SliderViewReferenceHeightTest, EveryViewRecordsItsHeightAndReadsZeroAsOne)
{
    SliderBench bench;
    struct Row
    {
        const char* xml;
    };
    const Row rows[] = {
        {R"(<textslider param="1"/>)"},
        {R"(<imagetextslider param="1" image="NO_IMAGE"/>)"},
        {R"(<curveslopeslider param="1"/>)"},
    };
    for (const Row& row : rows)
        for (int height : {0, 24})
        {
            // CreateWith leaves the slider 200 high, so the bounds must be set again before
            // UpdateAfterChildrenLoading, which records the current height.
            const auto view = bench.CreateWith(&LibrarySlider, row.xml);
            view->setBounds(0, 0, 40, height);
            view->UpdateAfterChildrenLoading();
            EXPECT_EQ(view->GetReferenceHeight(), height) << row.xml;
            // The later resize must leave the recorded height alone and change only the scale: 48
            // / 24 gives 2, while a recorded 0 gives 1 instead of a division by zero.
            view->setBounds(0, 0, 40, 48);
            EXPECT_FLOAT_EQ(view->GetReferenceScale(), height == 0 ? 1.0f : 2.0f) << row.xml;
        }
}

TEST(SliderViewBuildTest, TheBuilderMakesTheThreeViewsAndLoadsTheirChildren)
{
    ViewFixture view;
    {
        // Id 12 is the one the three elements name in param, and its descriptor is set before
        // Build runs.
        Corvell::JuceCorvellLib::BasicParameterDescriptor descriptor;
        descriptor.mName = "Views12";
        BasicParametersDescriptors::GetInstance()->SetDescriptor(12, descriptor);
    }
    const auto built = view.Build(R"(<rootnode><components x="0" y="0" w="400" h="300">
        <textslider title="t" param="12" precision-displayed="1" text-prefix="v " x="0" y="0" w="80" h="20"/>
        <imagetextslider title="d" param="12" image="NO_IMAGE" nb-digits="4" x="0" y="30" w="60" h="24"/>
        <curveslopeslider title="c" param="12" rising="0" x="0" y="60" w="40" h="30"/>
        </components></rootnode>)");
    ASSERT_TRUE(built.mError.empty()) << built.mError;
    // The cast gives null both for a title that is not found and for a component of another type,
    // so the asserts below cover both.
    auto* text = dynamic_cast<JCL::TextSlider*>(view.mBuilder->FindComponent("t"));
    auto* digits = dynamic_cast<JCL::ImageTextSlider*>(view.mBuilder->FindComponent("d"));
    auto* curve = dynamic_cast<JCL::CurveSlopeSlider*>(view.mBuilder->FindComponent("c"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(digits, nullptr);
    ASSERT_NE(curve, nullptr);
    EXPECT_NE(text->GetTextEditor(), nullptr) << "the editor comes with the children";
    EXPECT_FALSE(text->GetTextEditor()->isVisible());
    // The prefix "v " is followed by the value 0 with one decimal, from precision-displayed="1".
    EXPECT_EQ(text->GetText(), "v 0.0") << "as a host view would show it";
    EXPECT_EQ(text->GetReferenceHeight(), 20);
    EXPECT_EQ(digits->mNbDigits, 4u);
    EXPECT_EQ(digits->GetReferenceHeight(), 24);
    EXPECT_FALSE(curve->mRising);
    EXPECT_EQ(curve->GetReferenceHeight(), 30);
    EXPECT_EQ(curve->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::UpDownResizeCursor));
}

} // namespace
