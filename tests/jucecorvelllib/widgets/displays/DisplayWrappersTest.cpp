/*
 * Builds the shadower, glower and paramtext elements from XML over a stand-alone parameter model
 * and checks their build errors, scaled values, visibility and painted pixels. In the fixture
 * tests Build replaces the whole view and Find then looks a component up by title, so a reference
 * from Find should not be kept past the next Build. The wrappers turn their pixel sizes into
 * shares of their height at load and back into pixels at the current height, which is why several
 * tests resize after building. Painting tests render into an image of the component's own size and
 * probe single pixels around the child.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/displays/Glower.h"
#include "jucecorvelllib/src/widgets/displays/ParamTextDisplay.h"
#include "jucecorvelllib/src/widgets/displays/Shadower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

/** A view of 200 x 200 built from component snippets, over a model whose parameter 3 is
    continuous and 4 holds 16 data bytes. */
class DisplayWrappersTest : public testing::Test
{
protected:
    DisplayWrappersTest()
    {
        // The root takes the same size as the components area that Build writes around each
        // snippet.
        mRoot.setSize(200, 200);
        mModel.mParameters[3].mName = "Cutoff";
        mModel.mParameters[3].mValue = 0.25f;
        // Sixteen zero bytes read as an empty text until a test writes characters into them.
        mModel.mParameters[4].mName = "Name";
        mModel.mParameters[4].mMaxTextLength = 16;
        mModel.mExtras[4].mData = std::vector<std::uint8_t>(16, 0);
    }

    /** A fresh view each time. */
    ViewBuildResult Build(const std::string& components)
    {
        // The old builder goes first and the old children leave the root next. Otherwise the new
        // view would be built beside the remains of the previous one, under the same titles.
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<ModelBuilder<BasicUIBuilder>>(&mRoot, mModel);
        // Each build overwrites the same file in the fixture's own temporary folder.
        const auto path = mFolder / "view.xml";
        WriteFile(path, R"(<rootnode><components x="0" y="0" w="200" h="200">)" + components + "</components></rootnode>");
        return TryBuildUI(*mBuilder, path.string());
    }

    // Looks up by title and type in the view built last.
    template <typename T>
    T& Find(const std::string& title)
    {
        // A dynamic_cast of a null pointer is null, so an unknown title and a component of another
        // type both end in the exception below.
        auto* found = dynamic_cast<T*>(mBuilder->FindComponent(title));
        if (found == nullptr)
            throw std::runtime_error("not built: " + title);
        return *found;
    }

    // Members are destroyed in reverse order. The JUCE initialiser comes first so that it outlives
    // the components, and mBuilder comes last so that it goes before the root and the model it was
    // given.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("displaywrappers");
    FeatureParameterModel mModel;
    ViewComp mRoot { "View" };
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
};

// One child of 20 x 20. The wrappers accept exactly one, so tests add it once or follow it with
// another to provoke the error.
const std::string kChild = R"(<smartcomponent title="c" x="10" y="10" w="20" h="20"/>)";

TEST_F(DisplayWrappersTest, TheTagsBuildTheirWrappersOrSayWhatIsWrong)
{
    for (const char* tag : { "shadower", "glower", "paramtext" })
        EXPECT_NE(FindComponentTag(tag), nullptr) << tag;
    // No child and two children give the same message. The shadower builds without any attribute
    // of its own, while the glower needs both its thickness and its colour.
    const std::vector<BuildOutcome> cases {
        { R"(<shadower title="S" x="0" y="0" w="40" h="40">)" + kChild + "</shadower>", "" },
        { R"(<shadower title="S" x="0" y="0" w="40" h="40"/>)", "Shadower component S must have only one child." },
        { R"(<shadower title="S" x="0" y="0" w="40" h="40">)" + kChild
              + R"(<smartcomponent title="d" x="0" y="0" w="5" h="5"/></shadower>)",
          "Shadower component S must have only one child." },
        { R"(<glower title="G" x="0" y="0" w="40" h="40" glow-thickness="4" glow-color="FFFF0000">)" + kChild
              + "</glower>",
          "" },
        { R"(<glower title="G" x="0" y="0" w="40" h="40" glow-thickness="4">)" + kChild + "</glower>",
          "Attribute (glow-color) required not defined" },
        { R"(<glower title="G" x="0" y="0" w="40" h="40" glow-color="FFFF0000">)" + kChild + "</glower>",
          "Attribute (glow-thickness) required not defined" },
        { R"(<glower title="G" x="0" y="0" w="40" h="40" glow-thickness="4" glow-color="FFFF0000"/>)",
          "Glower component G must have only one child." },
    };
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml); });
}

TEST_F(DisplayWrappersTest, TheShadowScalesWithTheHeightAndKeepsItsValuesInRange)
{
    // Expected values after the resize, in pixels. The alpha is on the 0 to 255 scale, so the
    // default of 102 is 0.4 of full.
    struct Case
    {
        std::string mAttributes;
        int mHeight;   // at load
        int mResized;  // then
        int mRadius;
        juce::Point<int> mOffset;
        juce::uint8 mAlpha;
    };
    // In the second row a radius of 8 at height 40 is 0.2 of the height, which gives 16 at height
    // 80; the offsets 4 and -6 become 8 and -12 in the same way. The other rows keep their height
    // and test the limits: the radius is at least 1, alpha is held to 0..1, and sizes stop at 1024
    // in either direction.
    const std::vector<Case> cases {
        { "", 40, 40, 4, { 2, 2 }, 102 },
        { R"(radius="8" off-x="4" off-y="-6")", 40, 80, 16, { 8, -12 }, 102 },
        { R"(radius="0")", 40, 40, 1, { 2, 2 }, 102 },
        { R"(alpha="1.5")", 40, 40, 4, { 2, 2 }, 255 },
        { R"(alpha="-0.5")", 40, 40, 4, { 2, 2 }, 0 },
        // A mistyped size would have the framework allocate an image as large.
        { R"(radius="1000000 * 1000000" off-x="-1000000 * 1000000")", 40, 40, 1024, { -1024, 2 }, 102 },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAttributes + " h=" + std::to_string(test.mHeight));
        const ViewBuildResult built = Build(R"(<shadower title="S" x="0" y="0" w="40" h=")" + std::to_string(test.mHeight)
                                            + "\" " + test.mAttributes + ">" + kChild + "</shadower>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& shadower = Find<Shadower>("S");
        // Checked before the resize, on the stored values themselves, since an infinity here would
        // spoil each later scaling.
        for (const float value : { shadower.mRadius, shadower.mOffsetX, shadower.mOffsetY })
            EXPECT_TRUE(std::isfinite(value)) << value;
        shadower.setSize(40, test.mResized);
        const juce::DropShadow shadow = shadower.GetDropShadow();
        EXPECT_EQ(shadow.radius, test.mRadius);
        EXPECT_EQ(shadow.offset, test.mOffset);
        EXPECT_EQ(shadow.colour.getAlpha(), test.mAlpha);
        // The alpha was compared above, so it is set to full here to compare the colour alone.
        EXPECT_EQ(shadow.colour.withAlpha(1.0f), juce::Colours::black);
    }
}

// A height that rounds to nothing at load (a small component at a small resolution) must not
// make the scaled values infinite: they stay in pixels.
TEST(DisplayWrappersZeroHeight, NoHeightAtLoadKeepsTheValuesFiniteAndInPixels)
{
    // The variable has the same name as the namespace. A name in front of :: is looked up among
    // namespaces and types only, so juce::DropShadow and the like still work below it.
    juce::ScopedJuceInitialiser_GUI juce;
    SmartComponent child("c");
    child.setBounds(0, 0, 10, 10);

    Shadower shadower("S");
    shadower.mRadius = 6.0f;
    shadower.mOffsetX = 3.0f;
    shadower.mOffsetY = -3.0f;
    shadower.addAndMakeVisible(child);
    // The height has to be 0 before UpdateAfterChildrenLoading, which divides the values by it.
    shadower.setSize(40, 0);
    shadower.UpdateAfterChildrenLoading();
    for (const float value : { shadower.mRadius, shadower.mOffsetX, shadower.mOffsetY })
        EXPECT_TRUE(std::isfinite(value)) << value;
    // At a height of 50 the radius is still 6 and the offsets 3 and -3: the values were never
    // turned into shares, so they are used as pixels at any height.
    shadower.setSize(40, 50);
    const juce::DropShadow shadow = shadower.GetDropShadow();
    EXPECT_EQ(shadow.radius, 6);
    EXPECT_EQ(shadow.offset, juce::Point<int>(3, -3));
    // Taken out by hand so that the same child, which lives on the stack, can be wrapped by the
    // glower next.
    shadower.removeChildComponent(&child);

    Glower glower("G");
    glower.mGlowThickness = 6.0f;
    glower.mGlowColour = 0xFFFF0000u;
    glower.addAndMakeVisible(child);
    glower.setSize(40, 0);
    glower.UpdateAfterChildrenLoading();
    EXPECT_FLOAT_EQ(glower.mGlowThickness, 6.0f);
    // The thickness stays 6 pixels here too. The child covers 0 to 10, so the pixel at x = 12 is
    // about 2 outside it and well inside the glow.
    glower.setSize(40, 40);
    glower.setVisible(true);
    juce::Image page(juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g(page);
        glower.paintEntireComponent(g, false);
    }
    EXPECT_GT(page.getPixelAt(12, 5).getAlpha(), 0) << "a glow of pixels beside the child";
    glower.removeChildComponent(&child);
}

TEST_F(DisplayWrappersTest, TheShadowGoesWithAHiddenChildAndInOneToggleState)
{
    struct Case
    {
        const char* mMode; // the attribute, empty: the default
        bool mWhileOff;
        bool mWhileOn;
    };
    // Mode 1, the default, shows the shadow while the button is off, mode 2 while it is on, and
    // mode 0 ignores the button's state.
    const std::vector<Case> cases {
        { "", true, false },
        { R"(toggle-mode="1")", true, false },
        { R"(toggle-mode="2")", false, true },
        { R"(toggle-mode="0")", true, true },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mMode);
        const ViewBuildResult built = Build(std::string(R"(<shadower title="S" x="0" y="0" w="40" h="40" )") + test.mMode
                                            + R"(><button title="B" x="10" y="10" w="20" h="20"/></shadower>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& shadower = Find<Shadower>("S");
        auto& button = Find<Button>("B");
        EXPECT_EQ(shadower.IsShadowVisible(), test.mWhileOff);
        button.SetToggleState(true);
        EXPECT_EQ(shadower.IsShadowVisible(), test.mWhileOn);
        button.SetToggleState(false);
        EXPECT_EQ(shadower.IsShadowVisible(), test.mWhileOff);
        // Visibility wins over the toggle state in each mode, and showing the child again restores
        // what the mode says.
        button.setVisible(false);
        EXPECT_FALSE(shadower.IsShadowVisible()) << "a hidden child casts no shadow";
        button.setVisible(true);
        EXPECT_EQ(shadower.IsShadowVisible(), test.mWhileOff);
    }
}

/** The darkness a render of `component` has at (x, y), over a white page. */
float DarknessAt(juce::Component& component, int x, int y)
{
    // The page has the component's size, so (x, y) are component coordinates. The inner scope ends
    // the Graphics object before the page is read.
    juce::Image page(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    {
        juce::Graphics g(page);
        g.fillAll(juce::Colours::white);
        component.paintEntireComponent(g, false);
    }
    // On a white page 0 means nothing was drawn, and 1 is full black.
    return 1.0f - page.getPixelAt(x, y).getBrightness();
}

TEST_F(DisplayWrappersTest, TheShadowIsDrawnBesideTheChildAndClippedUnderItWhenAsked)
{
    for (const bool clip : { false, true })
    {
        SCOPED_TRACE(clip ? "clip-shadow" : "plain");
        const ViewBuildResult built = Build(std::string(R"(<shadower title="S" x="0" y="0" w="60" h="60" alpha="1" radius="2" off-x="4" off-y="4" )")
                                            + (clip ? R"(clip-shadow="1")" : "")
                                            + R"(><button title="B" x="20" y="20" w="20" h="20"/></shadower>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& shadower = Find<Shadower>("S");
        // The child covers 20 to 40 and its shadow, moved by 4, covers 24 to 44 plus the blur. So
        // (42, 42) is in the shadow but outside the child, and (30, 30) is under both.
        EXPECT_GT(DarknessAt(shadower, 42, 42), 0.3f) << "below and right of the child";
        EXPECT_LT(DarknessAt(shadower, 5, 5), 0.01f) << "far from it";
        // The child draws nothing of its own: what shows through it is the shadow or the page.
        if (clip)
            EXPECT_LT(DarknessAt(shadower, 30, 30), 0.01f) << "no shadow under the child";
        else
            EXPECT_GT(DarknessAt(shadower, 30, 30), 0.3f);
        // No toggle-mode is given, so the default applies and the shadow goes while the button is
        // on.
        Find<Button>("B").SetToggleState(true);
        EXPECT_LT(DarknessAt(shadower, 42, 42), 0.01f) << "none while the button is on";
    }
}

TEST_F(DisplayWrappersTest, TheGlowFollowsTheChildsOutlineAndScalesWithTheHeight)
{
    const ViewBuildResult built = Build(
        R"(<glower title="G" x="0" y="0" w="60" h="60" glow-thickness="6" glow-color="FFFF0000">
             <smartcomponent title="c" x="20" y="20" w="20" h="20"/></glower>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& glower = Find<Glower>("G");
    // After loading, the field holds a share of the height: 6 / 60 = 0.1.
    EXPECT_FLOAT_EQ(glower.mGlowThickness, 0.1f);
    // The outline is the child's, in the glower's coordinates.
    EXPECT_EQ(glower.GetGlowOutline().getBounds(), juce::Rectangle<float>(20, 20, 20, 20));
    juce::Image page(juce::Image::ARGB, 60, 60, true);
    {
        juce::Graphics g(page);
        glower.paintEntireComponent(g, false);
    }
    EXPECT_GT(page.getPixelAt(20, 30).getRed(), 0) << "on the outline";
    // The outline starts at x = 20, so 17 is 3 pixels out and within the thickness of 6, while (2,
    // 2) is 18 away on both axes.
    EXPECT_GT(page.getPixelAt(17, 30).getAlpha(), 0) << "in the glow outside it";
    EXPECT_EQ(page.getPixelAt(2, 2).getAlpha(), 0) << "beyond the glow";
}

TEST_F(DisplayWrappersTest, AParamTextShowsItsParametersTextAndFollowsIt)
{
    const std::string abc = "abc";
    // Written before the build, so the display finds the text when it is created. The 13 bytes
    // left at zero end it after "abc".
    std::copy(abc.begin(), abc.end(), mModel.mExtras[4].mData->begin());
    const ViewBuildResult built = Build(R"(<paramtext title="value" param="3" x="0" y="0" w="80" h="20"/>
                                           <paramtext title="name" param="4" x="0" y="20" w="80" h="20"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(Find<ParamTextDisplay>("value").GetText(), "25 %");
    EXPECT_EQ(Find<ParamTextDisplay>("name").GetText(), "abc") << "the bytes up to the first zero";
    // The stored value changes before the notice goes out, so a display that reads the model when
    // notified finds 0.5 already there.
    mModel.mParameters[3].mValue = 0.5f;
    mModel.HostChange(3, 0.5f);
    EXPECT_EQ(Find<ParamTextDisplay>("value").GetText(), "50 %");
}

} // namespace
