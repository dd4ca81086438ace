/*
 * Tests a control that bends parameter 1 away from its rest at 0.5 while pressed and returns it on
 * release. A drag is measured from the landing point, and its distance is turned into a value
 * around the centre. The cursor follows a small state of its own: a press or an automated value
 * shows it, a release or a return to the centre schedules its hiding, and the timer callback hides
 * it. Tests call that callback directly, so none of them waits for real time.
 */
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/Ribbon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Ribbon;
using Strings = std::vector<std::string>;

/** Ribbons over parameter 1, their cursor a red square of 24 pixels. */
class RibbonTest : public OlderSliderFixture
{
protected:
    // The image file has to exist before Make runs, because creating a ribbon with a path that
    // cannot be found throws.
    RibbonTest()
    {
        mModel.mParameters[1].mName = "Bend";
        mModel.mParameters[1].mValue = 0.5f;
        WriteImage("images/cursor.png", SolidFrame(juce::Colours::red, 24, 24));
    }

    // The parsed document is kept by the fixture, so the node stays valid while the test uses the
    // ribbon. Events are cleared last, so the tests see none from the creation.
    std::unique_ptr<Ribbon> Make(int width, const std::string& image = "images/cursor.png")
    {
        mDocuments.push_back(ParseXml(R"(<ribbon param="1" image=")" + image + R"("/>)"));
        auto ribbon = Ribbon::Create(*mDocuments.back()->mRoot, "r", mShared);
        ribbon->setBounds(0, 0, width, 24);
        mModel.mEvents.clear();
        return ribbon;
    }
    static void Press(Ribbon& ribbon, int x) { ribbon.mouseDown(Mouse(ribbon, static_cast<float>(x), 12.0f)); }
    static void Drag(Ribbon& ribbon, int x) { ribbon.mouseDrag(Mouse(ribbon, static_cast<float>(x), 12.0f)); }
    static void Release(Ribbon& ribbon, int x) { ribbon.mouseUp(Mouse(ribbon, static_cast<float>(x), 12.0f)); }
    float Value() { return mModel.mParameters[1].mValue; }
    /** Whether the pixel is not black. */
    static bool Lit(const juce::Image& image, int x, int y)
    {
        const juce::Colour c = image.getPixelAt(x, y);
        return c.getRed() + c.getGreen() + c.getBlue() > 0;
    }
    // Calls PaintComponent directly on an image of the ribbon's own size, so pixel coordinates
    // equal component coordinates.
    static juce::Image Paint(Ribbon& ribbon)
    {
        juce::Image image(juce::Image::ARGB, ribbon.getWidth(), ribbon.getHeight(), true);
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        ribbon.PaintComponent(g);
        return image;
    }
};

TEST_F(RibbonTest, CreationNeedsAnImageThatExists)
{
    const auto make = [this](const std::string& xml) {
        mDocuments.push_back(ParseXml(xml));
        Ribbon::Create(*mDocuments.back()->mRoot, "r", mShared);
    };
    EXPECT_EQ(ThrownText([&] { make(R"(<ribbon param="1"/>)"); }), "Attribute (image) required not defined");
    EXPECT_EQ(ThrownText([&] { make(R"(<ribbon param="1" image="images/none.png"/>)"); }),
              "Can't find image images/none.png for ribbon r");
    // An empty path is a ribbon without a cursor.
    const auto bare = Make(201, "");
    // Visibility is state, apart from whether there is an image. With the 24 pixel image the
    // cursor would cover x = 140 to 163 here, so the probe at 150 would find it.
    mModel.HostChange(1, 0.8f);
    EXPECT_TRUE(bare->IsCursorVisible());
    EXPECT_FALSE(Lit(Paint(*bare), 150, 12)) << "nothing to draw";
}

TEST_F(RibbonTest, TheAttributeTableHoldsTheCursorImage)
{
    WriteImage("images/other.png", SolidFrame(juce::Colours::blue, 24, 24));
    const auto ribbon = Make(201);
    const auto& table = ribbon->GetAttributesTable();
    EXPECT_EQ(table.GetName(), "ribbon");
    // Replaces the image of a ribbon that already exists. The probe at x = 150 lies inside the
    // cursor at value 0.8, so it must show the new colour.
    table.GetEntry("image").setter(*ribbon, std::string("images/other.png"));
    mModel.HostChange(1, 0.8f);
    EXPECT_EQ(Paint(*ribbon).getPixelAt(150, 12), juce::Colours::blue);
}

TEST_F(RibbonTest, ADragMovesTheValueFromWhereTheFingerLanded)
{
    struct Case
    {
        const char* label;
        int width, press, drag;
        float value;
    };
    // The value is 0.5 + (drag - press) / (2 x (width - 1)): 50 pixels of 200 give 0.625. The drag
    // point is kept within 0 to 200. A landing near an edge is moved to it, so 4 counts as 0, and
    // 197 as 201, which gives 0.5 - 1 / 400 = 0.4975. From 201 to 0 the result would be -0.0025
    // and is clamped to 0.
    const Case cases[] = {
        {"half a width right", 201, 100, 150, 0.625f},
        {"to the left end", 201, 100, 0, 0.25f},
        {"not moved", 201, 100, 100, 0.5f},
        {"beyond the right end, kept at it", 201, 100, 500, 0.75f},
        {"landing in the left 2 % counts as 0", 201, 4, 100, 0.75f},
        {"landing in the right 2 % counts as the width", 201, 197, 200, 0.4975f},
        {"from the right end to the left end", 201, 199, 0, 0.0f},
        // One pixel has no travel: the value stays at rest rather than divide by W - 1.
        {"one pixel wide", 1, 0, 0, 0.5f},
        {"one pixel wide, dragged away", 1, 0, 30, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const auto ribbon = Make(c.width);
        Press(*ribbon, c.press);
        Drag(*ribbon, c.drag);
        EXPECT_FLOAT_EQ(Value(), c.value);
        // The press opens the gesture without writing, and the drag writes once, even when the
        // finger has not moved. Without a release there is no end yet.
        ASSERT_EQ(mModel.mEvents.size(), 2u);
        EXPECT_EQ(mModel.mEvents[0], "begin 1");
        EXPECT_EQ(mModel.mEvents[1], "perform 1 " + std::to_string(c.value));
        EXPECT_GE(ribbon->GetCursorLeft(), -24) << "a finite cursor position";
    }
}

TEST_F(RibbonTest, AReleaseSnapsBackAndTheCursorGoesASecondLater)
{
    const auto ribbon = Make(201);
    Press(*ribbon, 100);
    EXPECT_TRUE(ribbon->IsCursorVisible());
    // A timer that fires during a press must not take the cursor away from under the finger.
    ribbon->timerCallback();
    EXPECT_TRUE(ribbon->IsCursorVisible()) << "kept while pressed";
    Drag(*ribbon, 150);
    Release(*ribbon, 150);
    EXPECT_EQ(Value(), 0.5f);
    // The return to 0.5 is a quiet write and comes before the end, so it still belongs to the
    // gesture.
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 1", "perform 1 0.625000", "quiet 1 0.500000", "end 1"}));
    EXPECT_TRUE(ribbon->IsCursorVisible());
    EXPECT_TRUE(ribbon->IsHideScheduled());
    // Half of the 24 pixel image is taken off to centre it on the landing point. The drag to 150
    // does not move it.
    EXPECT_EQ(ribbon->GetCursorLeft(), 100 - 12) << "shown where it landed until it goes";
    ribbon->timerCallback();
    EXPECT_FALSE(ribbon->IsCursorVisible());
    EXPECT_EQ(ribbon->GetPressX(), -1);
    EXPECT_FALSE(ribbon->IsHideScheduled());
}

TEST_F(RibbonTest, AutomationShowsTheCursorAtTheValue)
{
    const auto ribbon = Make(201);
    EXPECT_FALSE(ribbon->IsCursorVisible());
    mModel.HostChange(1, 0.8f);
    EXPECT_TRUE(ribbon->IsCursorVisible());
    EXPECT_FALSE(ribbon->IsHideScheduled());
    // trunc(200 x 0.8 - 24 x 0.8)
    EXPECT_EQ(ribbon->GetCursorLeft(), 140);
    const juce::Image image = Paint(*ribbon);
    EXPECT_EQ(image.getPixelAt(141, 12), juce::Colours::red);
    EXPECT_EQ(image.getPixelAt(163, 12), juce::Colours::red);
    EXPECT_FALSE(Lit(image, 139, 12));
    EXPECT_FALSE(Lit(image, 165, 12));

    ribbon->timerCallback();
    EXPECT_TRUE(ribbon->IsCursorVisible()) << "away from the centre it stays";
    // Going back to the centre starts the hiding, while at 0.8 the callback above left the cursor
    // in place.
    mModel.HostChange(1, 0.5f);
    EXPECT_TRUE(ribbon->IsHideScheduled());
    ribbon->timerCallback();
    EXPECT_FALSE(ribbon->IsCursorVisible());
    // Steps of 10 pixels cannot miss a cursor that is 24 pixels wide.
    for (int x = 0; x < 201; x += 10)
        EXPECT_FALSE(Lit(Paint(*ribbon), x, 12)) << x;
}

TEST_F(RibbonTest, WithoutAParameterItTakesTheMouseAndRestsInTheCentre)
{
    // A builder without the instrument's parameters hands out no controllers.
    struct NoParameters : Corvell::JuceCorvellLib::DeclarativeUI::IParameterControllerGenerator
    {
        std::unique_ptr<IParameterController> CreateParameterController(std::int32_t, SmartComponent*,
                                                                         IViewControlled*) override
        {
            return nullptr;
        }
    } none;
    Ribbon ribbon("r", &none, 1);
    ribbon.setBounds(0, 0, 201, 24);
    // Press, drag, release and timer each run with no controller bound, so each has to cope with
    // its absence. The release also has to happen before the callback, since a pressed ribbon
    // keeps its cursor.
    EXPECT_NO_THROW({
        Press(ribbon, 100);
        Drag(ribbon, 150);
        Release(ribbon, 150);
        ribbon.timerCallback();
    });
    EXPECT_FALSE(ribbon.IsCursorVisible()) << "at rest, the cursor goes";
}

} // namespace
