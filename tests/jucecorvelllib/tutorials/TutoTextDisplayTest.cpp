/*
 * Checks how a tutorial text display turns a list of styled texts into a stacked column of child
 * blocks. The fixture writes one test image into a temporary resources folder, then Build parses
 * the markup that sets the styles. A layout test then fills `texts`, calls Layout and inspects the
 * owned children it produced, or paints the display and counts pixels. Assigning `texts` comes
 * before Layout, and blocks obtained earlier may be gone afterwards. The image manager is a
 * process-wide singleton, so the fixture destroys it before and after a test.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelCount.h"
#include "tests/support/ScopedResourcesFolder.h"

#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/tutorials/TutoTextDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

/** A display 200 wide with a red title (upper case), a green body and a blue tips style,
    over a resources folder holding "bitmap/tutorials/wide.png" (100 x 25, opaque yellow). */
class TutoTextDisplayTest : public ::testing::Test
{
protected:
    TutoTextDisplayTest() : mResources(mRoot)
    {
        // The output stream creates the file but not its parent folders, so these must exist
        // first.
        fs::create_directories(mRoot / "bitmap" / "tutorials");
        juce::Image wide(juce::Image::ARGB, 100, 25, true);
        wide.clear(wide.getBounds(), juce::Colours::yellow);
        juce::FileOutputStream out(juce::File((mRoot / "bitmap" / "tutorials" / "wide.png").string()));
        juce::PNGImageFormat().writeImageToStream(wide, out);
        // The stream stays open until the constructor returns, so the bytes are pushed out here
        // rather than left to its destructor.
        out.flush();
        // Drops an instance that an earlier test may have left, with whatever it held from another
        // resources folder.
        CorvellImageManager::DestroyInstance();
    }
    // Runs before the members are destroyed, so JUCE and the resources folder are still in place
    // while the manager goes.
    ~TutoTextDisplayTest() override { CorvellImageManager::DestroyInstance(); }

    // The returned display belongs to mView, so the reference is good for the length of the test.
    // The markup gives a height of 1, so a larger height seen later comes from Layout.
    TutoTextDisplay& Build()
    {
        const auto built = mView.Build(
            R"(<tuto_text_display title="Text" x="0" y="0" w="200" h="1">)"
            R"(<title font="DejaVu Sans" fontsize="20" text-color="#FFFF0000" text-y="6" uppercase="1"/>)"
            R"(<body font="DejaVu Sans" fontsize="14" text-color="#FF00FF00" text-y="2"/>)"
            R"(<tips font="DejaVu Sans" fontsize="10" text-color="#FF0000FF" text-y="0"/>)"
            R"(</tuto_text_display>)",
            "");
        // A fatal ASSERT needs a function returning void, so a failed build is only recorded here
        // and the lookup still runs.
        EXPECT_FALSE(built.Failed()) << built.mError;
        return mView.Find<TutoTextDisplay>("Text");
    }

    static Strings BlockNames(const TutoTextDisplay& display)
    {
        Strings names;
        for (std::size_t i = 0; i < display.GetOwnedChildCount(); ++i)
            names.push_back(display.GetOwnedChild(static_cast<int>(i))->getName().toStdString());
        return names;
    }

    // Declaration order matters: JUCE starts first and stops last, mRoot must be set before
    // mResources is built from it, and mView with its components is destroyed first.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mRoot = MakeTempFolder("tuto-text");
    ScopedResourcesFolder mResources;
    ActionsView mView;
};

TEST_F(TutoTextDisplayTest, StyleChildrenAreReadWithoutTextX)
{
    TutoTextDisplay& display = Build();
    EXPECT_EQ(display.GetStyle(kTutoStyleTitle).textColour, juce::Colour(0xFFFF0000));
    EXPECT_TRUE(display.GetStyle(kTutoStyleTitle).uppercase);
    EXPECT_FLOAT_EQ(display.GetStyle(kTutoStyleBody).fontSize, 14.0f);
    EXPECT_FLOAT_EQ(display.GetStyle(kTutoStyleBody).textY, 2.0f);
    // The markup has no header child, so 26 is the display's own default for that style.
    EXPECT_FLOAT_EQ(display.GetStyle(kTutoStyleHeader).fontSize, 26.0f);

    // A style child with one fault, and a fragment that the build error must contain.
    struct Case
    {
        const char* name;
        const char* child;
        const char* error;
    };
    const Case cases[] = {
        { "no font", R"(<body fontsize="1" text-color="red" text-y="1"/>)", "Attribute (font) required not defined" },
        { "no size", R"(<image font="DejaVu Sans" text-color="red" text-y="1"/>)", "Attribute (fontsize) required not defined" },
        { "no colour", R"(<tips font="DejaVu Sans" fontsize="1" text-y="1"/>)", "Attribute (text-color) required not defined" },
        { "no y", R"(<maintitle font="DejaVu Sans" fontsize="1" text-color="red"/>)", "Attribute (text-y) required not defined" },
        { "bad colour", R"(<body font="DejaVu Sans" fontsize="1" text-color="nocolour" text-y="1"/>)", "nocolour" },
    };
    for (const Case& c : cases)
    {
        // A fresh view per case keeps a failed build from affecting the next one.
        ActionsView view;
        const auto built = view.Build(R"(<tuto_text_display title="T" x="0" y="0" w="10" h="10">)" + std::string(c.child)
                                          + "</tuto_text_display>",
                                      "");
        ASSERT_TRUE(built.Failed()) << c.name;
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << c.name << ": " << built.mError;
    }
    // "text-x" is no attribute of the display's styles.
    ActionsView view;
    EXPECT_FALSE(view.Build(R"(<tuto_text_display title="T" x="0" y="0" w="10" h="10">)"
                            R"(<body font="DejaVu Sans" fontsize="1" text-color="red" text-y="1"/></tuto_text_display>)",
                            "")
                     .Failed());
}

TEST_F(TutoTextDisplayTest, LayoutStacksOneBlockPerTextAndSizesTheDisplay)
{
    TutoTextDisplay& display = Build();
    display.texts = { { kTutoStyleTitle, "Welcome" }, { kTutoStyleBody, "First line of the step" },
                      { kTutoStyleBody, "Second" }, { kTutoStyleTips, "A tip" } };
    display.Layout();
    // The number in a block's name is the index of its entry in `texts`, counted across styles
    // rather than per style.
    EXPECT_EQ(BlockNames(display), (Strings { "TutoTextDisplay_title_0", "TutoTextDisplay_body_1",
                                              "TutoTextDisplay_body_2", "TutoTextDisplay_tips_3" }));
    int y = 0;
    for (std::size_t i = 0; i < display.GetOwnedChildCount(); ++i)
    {
        const DeclarativeUI::SmartComponent& block = *display.GetOwnedChild(static_cast<int>(i));
        // A block starts where the previous one ended; one pixel of slack allows for rounding.
        EXPECT_NEAR(block.getY(), y, 1) << block.getName();
        EXPECT_EQ(block.getX(), 0);
        EXPECT_EQ(block.getWidth(), 200);
        EXPECT_TRUE(block.isVisible());
        EXPECT_EQ(block.getParentComponent(), &display);
        y = block.getBottom();
    }
    EXPECT_NEAR(display.getHeight(), y, 1);

    const DeclarativeUI::SmartComponent& title = *display.GetOwnedChild(0);
    EXPECT_EQ(title.GetTextPart().GetDisplayText(), "WELCOME");
    EXPECT_EQ(title.GetTextPart().GetColour(), juce::Colour(0xFFFF0000));
    EXPECT_FLOAT_EQ(title.GetTextPart().GetFontSize(), 20.0f);
    // The mask isolates the horizontal flag, so vertical flags may be set as well.
    EXPECT_EQ(title.GetTextPart().GetJustification() & juce::Justification::horizontallyJustified,
              juce::Justification::horizontallyJustified);
    // A text block is its text's height plus text-y above and below: the tips have none.
    const DeclarativeUI::SmartComponent& tips = *display.GetOwnedChild(3);
    EXPECT_EQ(tips.GetTextPart().GetDisplayText(), "A tip");
    // The title's text-y of 6 adds 12 pixels in total. Taking them off leaves the height of its
    // text at size 20, which must still exceed the tips' text at size 10.
    EXPECT_LT(tips.getHeight(), title.getHeight() - 12);

    // A long text wraps at the display's width: the block grows.
    const int oneLine = display.GetOwnedChild(2)->getHeight();
    // Sixty letters in 200 pixels would leave about 3 pixels for a letter, so even a single word
    // has to break across lines.
    display.texts = { { kTutoStyleBody, std::string(60, 'w') + " " + std::string(60, 'w') } };
    display.Layout();
    ASSERT_EQ(display.GetOwnedChildCount(), 1u);
    EXPECT_GT(display.GetOwnedChild(0)->getHeight(), oneLine + 10);

    // A narrower display lays its blocks out again.
    display.texts = { { kTutoStyleBody, "Some words that wrap when the display is narrow" } };
    display.Layout();
    const int wide = display.getHeight();
    // Only the width changes and Layout is not called here: the resize itself must trigger the new
    // layout.
    display.setSize(60, display.getHeight());
    EXPECT_EQ(display.GetOwnedChild(0)->getWidth(), 60);
    EXPECT_GT(display.getHeight(), wide);
}

TEST_F(TutoTextDisplayTest, ScaleEnlargesTextAndPaddingButNotTheImageRule)
{
    TutoTextDisplay& display = Build();
    display.texts = { { kTutoStyleTitle, "Scaled" } };
    display.Layout();
    const int plain = display.getHeight();
    FakeRenderState scaled;
    scaled.mScaleFactor = 2.0f;
    display.SetRenderState(&scaled);
    display.Layout();
    EXPECT_FLOAT_EQ(display.GetOwnedChild(0)->GetTextPart().GetFontSize(), 40.0f);
    // Plain height is text plus 12, so the doubled one is twice the text plus 24. Unscaled padding
    // would fall 12 short, well outside the tolerance of 2.
    EXPECT_NEAR(display.getHeight(), 2 * plain, 2);
    // An image block follows the display's width alone.
    display.texts = { { kTutoStyleImage, "wide.png" } };
    display.Layout();
    // 25 * 200 / 100 = 50; applying the scale factor too would give 100.
    EXPECT_EQ(display.getHeight(), 50);
    // `scaled` is a local that dies before the display does, so the pointer is cleared first.
    display.SetRenderState(nullptr);
}

TEST_F(TutoTextDisplayTest, AnImageBlockKeepsTheImageProportions)
{
    TutoTextDisplay& display = Build();
    display.texts = { { kTutoStyleImage, "wide.png" } };
    display.Layout();
    ASSERT_EQ(BlockNames(display), Strings { "TutoTextDisplay_image_0" });
    const DeclarativeUI::SmartComponent& image = *display.GetOwnedChild(0);
    // An entry holds just the file name; the display puts the tutorials folder in front.
    EXPECT_EQ(image.GetBackgroundImagePath(), "bitmap/tutorials/wide.png");
    EXPECT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 200, 50));
    EXPECT_EQ(display.getHeight(), 50);

    ScopedFullPainting full;
    const juce::Image painted = PaintOverBlack(display);
    // Both points lie outside the image's original 100 x 25 area, and (199, 49) is the last pixel
    // of the block, so yellow there shows the image was stretched to fill it.
    EXPECT_TRUE(Near(painted.getPixelAt(100, 25), juce::Colours::yellow)) << ColourText(painted.getPixelAt(100, 25));
    EXPECT_TRUE(Near(painted.getPixelAt(199, 49), juce::Colours::yellow));
}

TEST_F(TutoTextDisplayTest, AMissingImageIsLeftOutAndLogged)
{
    // Must exist before Layout runs, since that is when the missing image is reported.
    LogCapture log({ "gui error" });
    TutoTextDisplay& display = Build();
    display.texts = { { kTutoStyleBody, "Before" }, { kTutoStyleImage, "missing.png" }, { kTutoStyleImage, "wide.png" } };
    display.Layout();
    // The skipped entry still uses up its index: the remaining image is number 2, not 1.
    EXPECT_EQ(BlockNames(display), (Strings { "TutoTextDisplay_body_0", "TutoTextDisplay_image_2" }));
    EXPECT_EQ(log.Count("Image not found : bitmap/tutorials/missing.png"), 1u) << log.AllLines();
    const DeclarativeUI::SmartComponent& image = *display.GetOwnedChild(1);
    // The missing image leaves no gap in the column.
    EXPECT_EQ(image.getY(), display.GetOwnedChild(0)->getBottom());
    EXPECT_EQ(display.getHeight(), image.getBottom());

    // Only missing images: no block, no height.
    display.texts = { { kTutoStyleImage, "missing.png" } };
    display.Layout();
    EXPECT_EQ(display.GetOwnedChildCount(), 0u);
    EXPECT_EQ(display.getHeight(), 0);
}

// An empty list differs from a list whose images are all missing: the former leaves blocks and
// height untouched, the latter removes the blocks and sets the height to 0.
TEST_F(TutoTextDisplayTest, AStepWithoutTextsLeavesTheBlocksInPlace)
{
    TutoTextDisplay& display = Build();
    display.texts = { { kTutoStyleBody, "Kept" } };
    display.Layout();
    const DeclarativeUI::SmartComponent* kept = display.GetOwnedChild(0);
    const int height = display.getHeight();
    display.texts.clear();
    display.Layout();
    // Comparing addresses shows that the same block is still there, not an equal one built anew.
    EXPECT_EQ(display.GetOwnedChild(0), kept);
    EXPECT_EQ(display.getHeight(), height);
}

TEST_F(TutoTextDisplayTest, PaintsEachBlockInItsStyleColour)
{
    ScopedFullPainting full;
    TutoTextDisplay& display = Build();
    display.texts = { { kTutoStyleTitle, "Title" }, { kTutoStyleBody, "Body text" } };
    display.Layout();
    const juce::Image image = PaintOverBlack(display);
    const auto count = [&image](juce::Rectangle<int> area, auto matches) { return CountPixels(image, area, matches); };
    // Smoothed glyph edges over black come out darker than the full colour, so only strongly
    // coloured pixels count, and the limit on the other channel keeps red and green apart.
    const auto red = [](juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 80; };
    const auto green = [](juce::Colour c) { return c.getGreen() > 150 && c.getRed() < 80; };
    // Block bounds are relative to the display, as are the painted image's coordinates, so they
    // serve directly as count areas.
    const juce::Rectangle<int> title = display.GetOwnedChild(0)->getBounds();
    const juce::Rectangle<int> body = display.GetOwnedChild(1)->getBounds();
    EXPECT_GT(count(title, red), 10);
    EXPECT_EQ(count(title, green), 0);
    EXPECT_GT(count(body, green), 10);
    EXPECT_EQ(count(body, red), 0);
    // The title's text-y keeps its first rows clear.
    EXPECT_EQ(count(title.withHeight(5), red), 0);
}

} // namespace
