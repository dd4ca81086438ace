/*
 * Builds small views from XML and checks what a node's decoration does to its component: drop
 * shadows, extra drawables, its own look-and-feel, clipping of children and hover colours. The
 * painting tests paint the root over black and compare single pixels with colours worked out from
 * the XML coordinates, or whole pictures with each other. Effects and hover are switched through
 * slots found by name, after which the view is painted again. Builds that must fail are checked by
 * their error text.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

const juce::Colour kBlue(0xff0000ff);
const juce::Colour kGreen(0xff00ff00);
const juce::Colour kBlack(0xff000000);

std::string View(const std::string& components)
{
    return "<rootnode><components>" + components + "</components></rootnode>";
}

class SmartComponentDecorationTest : public testing::Test
{
protected:
    // Throws instead of returning null, so callers get a valid reference and a missing title ends
    // the test with its name.
    SmartComponent& Built(const std::string& title)
    {
        SmartComponent* component = mView.mBuilder->FindComponent(title);
        if (component == nullptr)
            throw std::runtime_error("not built: " + title);
        return *component;
    }

    // Declared before the view, hence created first and destroyed last: JUCE must be running as
    // long as components exist.
    juce::ScopedJuceInitialiser_GUI mJuce;
    ViewFixture mView;
};

// A card with a white drop shadow, a green stripe among its drawables and its own look-and-feel,
// which its child's own look-and-feel starts from.
constexpr const char* kCard = R"(
  <smartcomponent title="card" x="50" y="50" w="100" h="40" bg-color="ff0000ff"
                  fx1="drop-shadow" fx1-drop-shadow-radius="4" fx1-drop-shadow-offset="0,6"
                  fx1-drop-shadow-color="ffffffff" fx1-use-cache="0">
    <lookandfeel><constants name="combo-roundedcorner" value="3"/></lookandfeel>
    <graphics><drawable title="stripe" x="10" y="10" w="20" h="10" bg-color="ff00ff00"/></graphics>
    <smartcomponent title="inner" x="60" y="0" w="10" h="10">
      <lookandfeel><string name="popupmenu-tick-icon" value="*"/></lookandfeel>
    </smartcomponent>
  </smartcomponent>)";

TEST_F(SmartComponentDecorationTest, ShadowAndDrawablesOfTheNodeArePainted)
{
    const ViewBuildResult built = mView.Build(View(kCard));
    ASSERT_FALSE(built.Failed()) << built.mError;
    SmartComponent& card = Built("card");
    ASSERT_NE(card.GetEffects(), nullptr);
    // The size has to be asserted before the first element is read below.
    ASSERT_EQ(card.GetExtraDrawables().size(), 1u);
    EXPECT_EQ(card.GetExtraDrawables()[0]->GetName(), "stripe");

    juce::Image image = PaintOverBlack(*mView.mRoot);
    // The card covers x 50 to 150 and y 50 to 90, and the stripe, placed relative to it, x 60 to
    // 80 and y 60 to 70. Row 93 is below the card, so light there can come only from the shadow,
    // moved down by 6.
    EXPECT_TRUE(Near(image.getPixelAt(100, 70), kBlue)) << ColourText(image.getPixelAt(100, 70));
    EXPECT_TRUE(Near(image.getPixelAt(70, 65), kGreen)) << "the stripe " << ColourText(image.getPixelAt(70, 65));
    EXPECT_GT(image.getPixelAt(100, 93).getBrightness(), 0.1f) << "shadow under the card " << ColourText(image.getPixelAt(100, 93));

    // The effect's slot exists once the node declared the effect.
    const auto activate = GetSlotOf<void(int)>(card, "ActivateComponentFX_1");
    ASSERT_TRUE(activate);
    activate(0);
    image = PaintOverBlack(*mView.mRoot);
    EXPECT_TRUE(Near(image.getPixelAt(100, 93), kBlack)) << ColourText(image.getPixelAt(100, 93));
    // Only fx1 is declared on the node, so there is no slot for a second effect.
    EXPECT_FALSE(GetSlotOf<void(int)>(card, "ActivateComponentFX_2"));
}

TEST_F(SmartComponentDecorationTest, ACachedShadowStaysInPlaceWhenAnotherEffectIsSwitched)
{
    // A small white shadow, drawn through its cached image, and a wide black one, which shows
    // nothing over black but widens the area the component paints.
    const auto card = [](bool wideOn) {
        return View(std::string(R"(<smartcomponent title="card" x="50" y="50" w="100" h="40" bg-color="ff0000ff"
                      fx1="drop-shadow" fx1-drop-shadow-radius="4" fx1-drop-shadow-offset="0,6"
                      fx1-drop-shadow-color="ffffffff"
                      fx2="drop-shadow" fx2-drop-shadow-radius="15" fx2-drop-shadow-color="ff000000" fx2-on=")")
                    + (wideOn ? "1" : "0") + R"("/>)");
    };
    for (const bool wideOn : {true, false})
    {
        SCOPED_TRACE(wideOn ? "switched off" : "switched on");
        ViewFixture switched;
        ASSERT_FALSE(switched.Build(card(wideOn)).Failed());
        // This first painting lets the shadow be cached for the old paint area; without it the
        // switch below would have no cached image to misplace.
        PaintOverBlack(*switched.mRoot);
        GetSlotOf<void(int)>(*switched.mBuilder->FindComponent("card"), "ActivateComponentFX_2")(wideOn ? 0 : 1);
        const juce::Image image = PaintOverBlack(*switched.mRoot);
        // The reference is built in the end state and never switched, so it shows where the shadow
        // belongs without any history.
        ViewFixture reference;
        ASSERT_FALSE(reference.Build(card(!wideOn)).Failed());
        const juce::Image expected = PaintOverBlack(*reference.mRoot);
        int differing = 0;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                differing += image.getPixelAt(x, y) != expected.getPixelAt(x, y) ? 1 : 0;
        // Compared exactly, not with a tolerance: a shadow shifted by one pixel must show.
        EXPECT_EQ(differing, 0);
        // Two pictures that both lack the shadow would also be equal.
        EXPECT_GT(image.getPixelAt(100, 93).getBrightness(), 0.1f) << "the shadow below the card";
    }
}

TEST_F(SmartComponentDecorationTest, LookAndFeelChildStartsFromTheNearestOneAbove)
{
    const ViewBuildResult built = mView.Build(View(kCard));
    ASSERT_FALSE(built.Failed()) << built.mError;
    SmartComponent& card = Built("card");
    BaseLookAndFeel* own = card.GetOwnLookAndFeel();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetName(), "card");
    // JUCE's getLookAndFeel returns the component's own look-and-feel or else the nearest
    // parent's, so this proves that the card's own one is in use.
    EXPECT_EQ(&card.getLookAndFeel(), own);
    EXPECT_FLOAT_EQ(own->GetConstant("combo-roundedcorner"), 3.0f);

    SmartComponent& inner = Built("inner");
    BaseLookAndFeel* innerOwn = inner.GetOwnLookAndFeel();
    ASSERT_NE(innerOwn, nullptr);
    EXPECT_EQ(&inner.getLookAndFeel(), innerOwn);
    // The inner node sets only the tick icon, so the 3 has to come from the card's look-and-feel.
    EXPECT_FLOAT_EQ(innerOwn->GetConstant("combo-roundedcorner"), 3.0f) << "copied from the card's";
    EXPECT_EQ(innerOwn->GetStringConstant("popupmenu-tick-icon"), "*");
}

TEST_F(SmartComponentDecorationTest, DecorationErrorsStopTheBuild)
{
    struct Case
    {
        const char* children;
        const char* message;
    };
    const Case cases[] = {
        {R"(<graphics><drawable x="0"/></graphics>)", "Attribute (title) required not defined"},
        {R"(<graphics><circle title="dot"/></graphics>)", "Unknown drawable type : circle for drawable dot"},
        {R"(<lookandfeel><constants name="nothing" value="1"/></lookandfeel>)",
         "Attribute nothing not initialized on lookandfeel CTOR"},
    };
    for (const Case& c : cases)
    {
        ViewFixture view;
        const ViewBuildResult built =
            view.Build(View(std::string(R"(<smartcomponent title="card" x="0" y="0" w="10" h="10">)") + c.children
                            + "</smartcomponent>"));
        ASSERT_TRUE(built.Failed()) << c.children;
        // Searched as a part of the error, so text added around the message does not matter.
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << built.mError;
    }
    // The bad value here is an attribute of the component itself, so the table's pattern of child
    // nodes does not fit it.
    ViewFixture view;
    const ViewBuildResult built =
        view.Build(View(R"(<smartcomponent title="card" x="0" y="0" w="10" h="10" fx1="glow"/>)"));
    EXPECT_NE(built.mError.find("[ComponentFXStack] Unknown fx type : glow"), std::string::npos) << built.mError;
}

TEST_F(SmartComponentDecorationTest, ClipChildrenCutsTheChildrenToTheOutline)
{
    const ViewBuildResult built = mView.Build(View(R"(
      <smartcomponent title="round" x="0" y="0" w="40" h="40" rounded-corners-size="20" clip-children="1">
        <smartcomponent title="fill" x="0" y="0" w="40" h="40" bg-color="ff0000ff"/>
      </smartcomponent>
      <smartcomponent title="square" x="100" y="0" w="40" h="40" rounded-corners-size="20">
        <smartcomponent title="fill2" x="0" y="0" w="40" h="40" bg-color="ff0000ff"/>
      </smartcomponent>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    const juce::Image image = PaintOverBlack(*mView.mRoot);
    // A radius of 20 on a 40 by 40 square leaves a circle around (20, 20). Pixel (1, 1) is about
    // 26 away from that centre, so it is cut off; (101, 1) is the same spot in the component that
    // has no clip-children.
    EXPECT_TRUE(Near(image.getPixelAt(1, 1), kBlack)) << "clipped corner " << ColourText(image.getPixelAt(1, 1));
    EXPECT_TRUE(Near(image.getPixelAt(20, 20), kBlue)) << ColourText(image.getPixelAt(20, 20));
    EXPECT_TRUE(Near(image.getPixelAt(101, 1), kBlue)) << "no clip-children " << ColourText(image.getPixelAt(101, 1));
}

TEST_F(SmartComponentDecorationTest, HoverAttributesRepaintOnMouseActivityAndSimulatedHover)
{
    const ViewBuildResult built = mView.Build(View(R"(
      <smartcomponent title="hot" x="0" y="0" w="40" h="40" bg-color="ff0000ff" hover-bg-color="ff00ff00"/>
      <smartcomponent title="cold" x="50" y="0" w="40" h="40" bg-color="ff0000ff"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    SmartComponent& hot = Built("hot");
    EXPECT_TRUE(hot.IsRepaintingOnMouseActivity());
    EXPECT_FALSE(Built("cold").IsRepaintingOnMouseActivity());

    EXPECT_TRUE(Near(PaintOverBlack(*mView.mRoot).getPixelAt(20, 20), kBlue));
    // The slot takes the place of a real mouse, so hover can be tested without moving one.
    GetSlotOf<void(int)>(hot, "SimulateMouseHover")(1);
    EXPECT_TRUE(Near(PaintOverBlack(*mView.mRoot).getPixelAt(20, 20), kGreen));
}

} // namespace
