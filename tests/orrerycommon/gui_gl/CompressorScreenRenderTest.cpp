/*
 * Renders a small compressor screen through OpenGL and checks single pixels against positions
 * worked out by hand. Make binds the parameters, creates and shows the screen; a test then renders
 * a frame and reads it with Pixel or CurveRow. Host changes and slot calls between frames show
 * what reaches the next frame and when the geometry is marked for rebuilding. The last test
 * renders on a second thread while the first one keeps changing parameters, colour and size.
 */
#include "tests/jucecorvelllib/graphics_gl/GlxPbuffer.h"
#include "tests/jucecorvelllib/graphics_gl/WindowTestSupport.h"

#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "basictools/math/mapping/PotardMappingKinds.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "orrerycommon/src/gui/CompressorScreen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using OrreryCommon::CompressorScreen;

const juce::Colour kCurve {0xff20e040};

/** A 64 x 64 compressor screen rendered through the view's OpenGL tree, on black. Threshold
    on 1, ratio on 2 (1 to 9), make-up on 3. Margins: 8.32 left and right, 6.4 top and bottom. */
class CompressorRenderTest : public ViewFrameTest
{
protected:
    // The mapping turns the normalised ratio r into 1 + 8 * r, so 0 means no compression and 0.375
    // a ratio of 4.
    void SetUp() override
    {
        ViewFrameTest::SetUp();
        mModel.mParameters[1].mName = "Threshold";
        mModel.mParameters[2].mName = "Ratio";
        mModel.mParameters[3].mName = "MakeUp";
        mModel.mExtras[2].mMapping = Corvell::MappingTools::PotardMappingHolder(1.0f, 9.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    }

    CompressorScreen& Make(float threshold, float ratio, const std::string& attributes = "")
    {
        mModel.mParameters[1].mValue = threshold;
        mModel.mParameters[2].mValue = ratio;
        // The documents are kept in a list, so the element a screen was created from lives at
        // least as long as the screen. The order of the children gives the roles: threshold twice,
        // ratio twice, then make-up.
        mDocuments.push_back(ParseXml("<compressorscreen " + attributes
                                      + R"(><multiple_params param="1"/><multiple_params param="1"/>)"
                                        R"(<multiple_params param="2"/><multiple_params param="2"/>)"
                                        R"(<multiple_params param="3"/></compressorscreen>)"));
        mShared.mParameterControllerGenerator = &mModel;
        mScreen = CompressorScreen::Create(*mDocuments.back()->mRoot, "Compressor", mShared);
        mScreen->GetForeground().SetColour(kCurve);
        Show(*mScreen);
        mScreen->UpdateAfterChildrenLoading();
        mScreen->UpdateChildrenBounds();
        return *mScreen;
    }

    /** The middle of the rows of column x in the curve colour, from the top; -1 for none. */
    double CurveRow(int x) const
    {
        // Takes exact matches of the curve colour, so blended pixels and the fill do not count.
        // Averaging the first and last row gives the middle of the line, and -1 is too far from
        // the rows expected here to pass by accident.
        std::vector<int> rows;
        for (int y = 0; y < kSize; ++y)
            if (Pixel(x, y) == kCurve)
                rows.push_back(y);
        return rows.empty() ? -1.0 : (rows.front() + rows.back()) / 2.0;
    }
    static bool IsBlack(juce::Colour c) { return c.getRed() == 0 && c.getGreen() == 0 && c.getBlue() == 0; }

    // Members are destroyed in reverse order: the screen goes first, then the documents, the
    // shared data and the model, and JUCE itself last. Keep mScreen at the end and mJuce at the
    // front.
    juce::ScopedJuceInitialiser_GUI mJuce;
    FeatureParameterModel mModel;
    DeclarativeUI::SShared mShared;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
    std::unique_ptr<CompressorScreen> mScreen;
};

TEST_F(CompressorRenderTest, WithoutCompressionTheCurveIsTheDiagonalOverAFadingFill)
{
    Make(1.0f, 0.0f);
    RenderFrame();
    // Column 24: input 24 / 47.36, so 6.4 + 0.507 * 51.2 pixels up.
    EXPECT_NEAR(CurveRow(24), 63.0 - (6.4 + 24.0 / 47.36 * 51.2), 1.5);
    // At column 40 the curve is near row 13 and the bottom margin starts at row 57.6, so rows 40
    // and 55 are both in the fill.
    const juce::Colour high = Pixel(40, 40);
    const juce::Colour low = Pixel(40, 55);
    EXPECT_FALSE(IsBlack(high)) << "the fill under the curve";
    EXPECT_GT(high.getGreen(), high.getRed());
    EXPECT_GT(high.getGreen(), low.getGreen()) << "the fill fades towards the bottom margin";
    EXPECT_TRUE(IsBlack(Pixel(24, 10))) << "nothing above the curve";
    EXPECT_TRUE(IsBlack(Pixel(24, 62))) << "nothing in the bottom margin";
    EXPECT_TRUE(IsBlack(Pixel(56, 40))) << "the curve ends at the inner width";
}

TEST_F(CompressorRenderTest, AboveTheThresholdTheCurveFlattensByTheRatio)
{
    Make(0.5f, 0.375f); // ratio 4
    RenderFrame();
    // Column 46: input 0.971, output 0.5 + 0.471 / 4.
    const double expected = 63.0 - (6.4 + (0.5 + (46.0 / 47.36 - 0.5) / 4.0) * 51.2);
    // 0.5 + 0.471 / 4 = 0.618 of the inner height puts the curve near row 25; the plain diagonal
    // would be near row 7.
    EXPECT_NEAR(CurveRow(46), expected, 1.5);
    EXPECT_NEAR(CurveRow(12), 63.0 - (6.4 + 12.0 / 47.36 * 51.2), 1.5) << "below the threshold: the diagonal";
}

TEST_F(CompressorRenderTest, MakeUpLiftsTheCurveAndOnlyAChangedFlagRebuildsIt)
{
    CompressorScreen& screen = Make(0.0f, 0.375f); // threshold 0, ratio 4
    RenderFrame();
    EXPECT_NEAR(CurveRow(0), 63.0 - 6.4, 1.5);
    EXPECT_FALSE(screen.IsGeometryDirty());
    // Make-up acts as an on/off flag: 0.4 and 0.45 both read as off, so the geometry stays valid,
    // while 0.6 turns it on. The curve's start then rises from row 56.6 to row 37.4.
    mModel.HostChange(3, 0.4f);
    mModel.HostChange(3, 0.45f);
    EXPECT_FALSE(screen.IsGeometryDirty()) << "the flag stays off";
    mModel.HostChange(3, 0.6f);
    EXPECT_TRUE(screen.IsGeometryDirty());
    RenderFrame();
    EXPECT_FALSE(screen.IsGeometryDirty());
    EXPECT_NEAR(CurveRow(0), 63.0 - (6.4 + 0.375 * 51.2), 1.5) << "lifted by 0.375 of the inner height";
}

TEST_F(CompressorRenderTest, TheFillTakesTheAlphaColourAndNoneWithoutAnAmount)
{
    CompressorScreen& screen = Make(1.0f, 0.0f, R"(alpha-color="FFFF2020" pretty-alpha-amount="1")");
    RenderFrame();
    const juce::Colour fill = Pixel(40, 40);
    EXPECT_GT(fill.getRed(), fill.getGreen()) << "the alpha colour, not the curve's";

    DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(screen.GetSlot("SetAlphaColor", entry));
    boost::any_cast<std::function<void(const std::string&)>>(entry.value)("FF2020FF");
    RenderFrame();
    const juce::Colour blue = Pixel(40, 40);
    EXPECT_GT(blue.getBlue(), blue.getRed()) << "the slot's colour reaches the next frame";

    // Destroys the old screen before Make creates the next one; the assignment in Make alone would
    // let both exist for a while. The screen reference is dangling from here on.
    mScreen.reset();
    Make(1.0f, 0.0f, R"(pretty-alpha-amount="0")");
    RenderFrame();
    EXPECT_TRUE(IsBlack(Pixel(40, 40))) << "no fill";
    EXPECT_NEAR(CurveRow(24), 63.0 - (6.4 + 24.0 / 47.36 * 51.2), 1.5) << "the curve is still drawn";
}

/** Parameter changes and resizes on the message thread while frames render on a thread of
    their own, with a context of its own: what the render reads is handed over under the lock. */
TEST_F(CompressorRenderTest, ChangesWhileFramesRenderOnAnotherThread)
{
    CompressorScreen& screen = Make(0.5f, 0.375f);
    std::atomic<bool> done {false};
    std::atomic<int> frames {0};
    std::string why;
    std::thread renderer([&] {
        // An OpenGL context is current per thread, so it is created on the thread that draws. On
        // failure the thread ends early, and the reason in why is read after the join.
        const auto context = GlxPbuffer::Create(kSize, kSize, why);
        if (context == nullptr)
            return;
        juce::gl::loadFunctions();
        juce::gl::glViewport(0, 0, kSize, kSize);
        // Goes on to at least 10 frames even if the 300 changes are over before the first one is
        // drawn.
        while (!done || frames < 10)
        {
            juce::gl::glClear(juce::gl::GL_COLOR_BUFFER_BIT | juce::gl::GL_STENCIL_BUFFER_BIT);
            screen.RenderOpenGL();
            ++frames;
        }
        juce::gl::glFinish();
    });
    for (int i = 0; i < 300; ++i)
    {
        // Make-up flips at each pass and the width cycles from 64 down to 61, so the geometry
        // keeps changing under the renderer.
        mModel.HostChange(1, static_cast<float>(i % 10) / 10.0f);
        mModel.HostChange(3, (i % 2) != 0 ? 1.0f : 0.0f);
        screen.SetAlphaColor((i % 3) == 0 ? "FFFF0000" : "FF00FF00");
        screen.setBounds(0, 0, kSize - (i % 4), kSize);
        screen.UpdateChildrenBounds();
    }
    done = true;
    // Has to come before the fatal assertion: returning from the test with the thread still
    // joinable would terminate the program.
    renderer.join();
    ASSERT_TRUE(why.empty()) << why;
    EXPECT_GE(frames.load(), 10);
}

} // namespace
