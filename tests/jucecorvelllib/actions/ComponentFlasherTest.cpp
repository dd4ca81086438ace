/*
 * Steps a colour flasher through its fades by calling its timer callback by hand and reads the
 * colours back from the components. Most tests use a view with a black and a blue component and a
 * flasher built from the attributes they pass in. Starting a flash shows its first step at once,
 * each callback moves it one step on, and one callback after the fade stops the timer. Two rules
 * run through the tests: a component gets its own colour back at the end, and a colour set from
 * outside in the meantime is left alone.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/actions/ComponentFlasher.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ComponentFlasher;
using Corvell::JuceCorvellLib::ComponentFlasherAttributes;

// Black keeps the sums simple: flashed to white, each channel is 255 times the share of the flash
// colour.
const std::string kBoxes = R"(<smartcomponent title="box" x="0" y="0" w="20" h="20" bg-color="FF000000"/>
    <smartcomponent title="other" x="30" y="0" w="20" h="20" bg-color="FF0000FF"/>)";

// Reads the attribute's current value, so during a flash this gives the mixed colour and not the
// component's own.
juce::Colour Colour(SmartComponent& component)
{
    return component.GetAttribute("bg-color").getter(component).ToColour();
}

/** A flasher "flash" over the two boxes' "bg-color", built from `attributes`. */
class FlashView
{
public:
    // In the default items box names no colour and takes the flasher's, while other brings its own
    // red.
    explicit FlashView(const std::string& attributes, const std::string& items = R"(<smartcomponent title="box"
        flash-type="bg-color"/><smartcomponent title="other" flash-type="bg-color" flash-color="FFFF0000"/>)")
    {
        mBuilt = mView.Build(kBoxes, "<component-flasher title=\"flash\" " + attributes + ">" + items + "</component-flasher>");
    }

    ComponentFlasher& Flasher() { return mView.Find<ComponentFlasher>("flash"); }
    SmartComponent& Box() { return mView.Find<SmartComponent>("box"); }
    SmartComponent& Other() { return mView.Find<SmartComponent>("other"); }

    ActionsView mView;
    // To be checked before the accessors are used, since they look the components up in the built
    // view.
    ViewBuildResult mBuilt;
};

TEST(ComponentFlasherTest, AFlashFadesInHoldsAndFadesBackTickByTick)
{
    struct Case
    {
        const char* mAttributes;
        // Milliseconds between two callbacks, which is 1000 divided by the refresh rate.
        int mPeriod;
        std::vector<std::pair<int, int>> mRedAtTick; // black box flashed to white: red = 255 x share
        int mLastTick;                               // the tick that stops the timer
    };
    // By default a fade-out takes 20 steps of 50 ms: tick 10 shows half, tick 19 shows 255 / 20,
    // about 13. In the second case 100 ms of fade-in are 2 steps and 200 ms of hold are 4, so
    // white lasts from tick 2 to 6 and the fade ends at 26. The alpha 80 is 128 of 255 and limits
    // the share. A fade-out shorter than one period still gets one step, a rate of 0 or -4 acts as
    // 1 per second, and a negative hold as none.
    const std::vector<Case> cases {
        { "", 50, { { 0, 255 }, { 10, 127 }, { 19, 13 }, { 20, 0 } }, 21 },
        { R"(fade-in="100" hold="200")", 50, { { 0, 0 }, { 1, 127 }, { 2, 255 }, { 6, 255 }, { 7, 242 }, { 26, 0 } }, 27 },
        { R"(flash-color="80FFFFFF")", 50, { { 0, 128 }, { 10, 64 }, { 20, 0 } }, 21 },
        { R"(fade-out="10")", 50, { { 0, 255 }, { 1, 0 } }, 2 },
        { R"(refresh-rate="10" fade-out="500")", 100, { { 0, 255 }, { 1, 204 }, { 5, 0 } }, 6 },
        { R"(refresh-rate="0")", 1000, { { 0, 255 }, { 1, 0 } }, 2 },
        { R"(refresh-rate="-4" hold="-50")", 1000, { { 0, 255 }, { 1, 0 } }, 2 },
    };
    for (const Case& test : cases)
    {
        FlashView view(test.mAttributes);
        ASSERT_FALSE(view.mBuilt.Failed()) << view.mBuilt.mError;
        auto& flasher = view.Flasher();
        EXPECT_EQ(flasher.GetTimerPeriod(), test.mPeriod) << test.mAttributes;
        flasher.FlashComponents();
        EXPECT_TRUE(flasher.isTimerRunning());
        int tick = 0;
        // tick carries on from one pair to the next, so the pairs of a case have to be in rising
        // order.
        for (const auto& [at, red] : test.mRedAtTick)
        {
            for (; tick < at; ++tick)
                flasher.timerCallback();
            EXPECT_NEAR(Colour(view.Box()).getRed(), red, 1) << test.mAttributes << " tick " << tick;
            EXPECT_EQ(Colour(view.Box()).getAlpha(), 255);
        }
        // Runs up to the callback before the last, which shows that the timer stops at mLastTick
        // and not earlier.
        for (; tick < test.mLastTick - 1; ++tick)
            flasher.timerCallback();
        EXPECT_TRUE(flasher.isTimerRunning()) << test.mAttributes;
        flasher.timerCallback();
        EXPECT_FALSE(flasher.isTimerRunning()) << test.mAttributes;
        // Compared exactly, unlike the steps above: the end must restore the component's own
        // colour, not a mix close to it.
        EXPECT_EQ(Colour(view.Box()), juce::Colour(0xFF000000)) << test.mAttributes;
        EXPECT_EQ(Colour(view.Other()), juce::Colour(0xFF0000FF)) << test.mAttributes;
        EXPECT_FALSE(flasher.IsActive(&view.Box()));
    }
}

TEST(ComponentFlasherTest, TimingComesFromThePredefinedStyleButNotTheColour)
{
    ActionsView view;
    // The first text closes the components section, adds the style section and opens components
    // again, so the tags stay balanced in the document that Build puts together.
    const ViewBuildResult built = view.Build(kBoxes + R"(</components><predefined-styles><predefined-style title="quick"
        fade-out="100" refresh-rate="10" flash-color="FFFF0000"/></predefined-styles><components>)",
        R"(<component-flasher title="flash" predefined-style="quick" refresh-rate="20"><smartcomponent title="box"
        flash-type="bg-color"/></component-flasher>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& flasher = view.Find<ComponentFlasher>("flash");
    EXPECT_EQ(flasher.GetTimerPeriod(), 50) << "the node's own rate wins";
    // The fade-out of 100 ms comes from the style and the period of 50 ms from the node, which
    // gives 100 / 50 = 2 steps.
    EXPECT_EQ(flasher.mFadeOutSteps, 2);
    flasher.FlashComponents();
    EXPECT_EQ(Colour(view.Find<SmartComponent>("box")), juce::Colour(0xFFFFFFFF)) << "the style's colour is not read";
}

TEST(ComponentFlasherTest, AnItemsOwnColourAndTheSlots)
{
    FlashView view("");
    ASSERT_FALSE(view.mBuilt.Failed()) << view.mBuilt.mError;
    auto& flasher = view.Flasher();
    GetSlotOf<void(int)>(flasher, "FlashComponentsInt")(3);
    EXPECT_EQ(Colour(view.Other()), juce::Colour(0xFFFF0000));
    for (int i = 0; i < 10; ++i)
        flasher.timerCallback();
    // Ten of 20 steps: half of the flash's red is left and half of the own blue is back.
    EXPECT_NEAR(Colour(view.Other()).getRed(), 127, 1);
    EXPECT_NEAR(Colour(view.Other()).getBlue(), 127, 1);

    // A second flash first restores the own colours, so they are read back unchanged.
    GetSlotOf<void()>(flasher, "FlashComponents")();
    EXPECT_EQ(Colour(view.Box()), juce::Colour(0xFFFFFFFF));
    GetSlotOf<void()>(flasher, "FinishFlash")();
    EXPECT_FALSE(flasher.isTimerRunning());
    // Had the second flash taken the half-faded colours for the own ones, box would end up grey
    // here.
    EXPECT_EQ(Colour(view.Box()), juce::Colour(0xFF000000));
    EXPECT_EQ(Colour(view.Other()), juce::Colour(0xFF0000FF));
}

TEST(ComponentFlasherTest, AColourSetByAnotherPartyStopsThatComponentsFlash)
{
    FlashView view("");
    ASSERT_FALSE(view.mBuilt.Failed()) << view.mBuilt.mError;
    auto& flasher = view.Flasher();
    flasher.FlashComponents();
    flasher.timerCallback();
    // Written past the flasher in mid-flash. On the next callback the flasher gives up box and
    // leaves the new colour in place.
    view.Box().GetAttribute("bg-color").setter(view.Box(), juce::Colour(0xFF00FF00));
    flasher.timerCallback();
    EXPECT_FALSE(flasher.IsActive(&view.Box()));
    EXPECT_TRUE(flasher.IsActive(&view.Other()));
    // The fade of other runs to its end and stops the timer; box has to be green even after that.
    while (flasher.isTimerRunning())
        flasher.timerCallback();
    EXPECT_EQ(Colour(view.Box()), juce::Colour(0xFF00FF00));
    EXPECT_EQ(Colour(view.Other()), juce::Colour(0xFF0000FF));
}

TEST(ComponentFlasherTest, OneComponentFlashesAloneAndADeletedOneIsForgotten)
{
    FlashView view("");
    ASSERT_FALSE(view.mBuilt.Failed()) << view.mBuilt.mError;
    auto& flasher = view.Flasher();
    // Its own colour is read again for a single flash.
    view.Box().GetAttribute("bg-color").setter(view.Box(), juce::Colour(0xFF202020));
    flasher.FlashComponent(&view.Box());
    EXPECT_EQ(Colour(view.Box()), juce::Colour(0xFFFFFFFF));
    EXPECT_EQ(Colour(view.Other()), juce::Colour(0xFF0000FF));
    flasher.FinishFlash();
    // This is the colour set after the build, not the black from the XML.
    EXPECT_EQ(Colour(view.Box()), juce::Colour(0xFF202020));

    // A single flash during a flash of all ends the others' flash instead of starting it again.
    flasher.FlashComponents();
    for (int tick = 0; tick < 10; ++tick)
        flasher.timerCallback();
    flasher.FlashComponent(&view.Box());
    EXPECT_EQ(Colour(view.Other()), juce::Colour(0xFF0000FF));
    for (int tick = 0; tick < 5; ++tick)
        flasher.timerCallback();
    EXPECT_EQ(Colour(view.Other()), juce::Colour(0xFF0000FF));
    // Five of 20 steps in, box is still three quarters white, so its own flash went on while the
    // other one ended.
    EXPECT_NE(Colour(view.Box()), juce::Colour(0xFF202020));
    flasher.FinishFlash();

    // Only the first of the three calls adds an entry. A null component and an attribute that
    // holds no colour are passed over, so the two entries of the view become 3.
    auto extra = std::make_unique<SmartComponent>("extra");
    flasher.AddComponent(extra.get(), "bg-color", ComponentFlasher::kFlasherColour);
    flasher.AddComponent(nullptr, "bg-color", ComponentFlasher::kFlasherColour);
    flasher.AddComponent(extra.get(), "w", ComponentFlasher::kFlasherColour);
    EXPECT_EQ(flasher.GetEntryCount(), 3u);
    // The entry goes away with its component; otherwise the flash below would use a deleted
    // object.
    extra.reset();
    EXPECT_EQ(flasher.GetEntryCount(), 2u);
    flasher.FlashComponents();
    flasher.timerCallback();
}

TEST(ComponentFlasherTest, ItemFaultsBecomeTheirErrorTexts)
{
    struct Case
    {
        const char* mItem;
        const char* mError;
    };
    // An unknown attribute and one that holds no colour, such as w, are told apart by their texts.
    const std::vector<Case> cases {
        { R"(<smartcomponent flash-type="bg-color"/>)", "Attribute (title) required not defined" },
        { R"(<smartcomponent title="box"/>)", "Attribute (flash-type) required not defined" },
        { R"(<smartcomponent title="nobox" flash-type="bg-color"/>)", "[ComponentFlasher] Unknown component nobox" },
        { R"(<smartcomponent title="box" flash-type="nope"/>)",
          "[ComponentFlasher] Unknown flash-type in component-flasher flash: nope" },
        { R"(<smartcomponent title="box" flash-type="w"/>)",
          "[ComponentFlasher] Attribute w for SmartComponent box is not a color or is read only" },
    };
    for (const Case& test : cases)
    {
        FlashView view("", test.mItem);
        EXPECT_TRUE(view.mBuilt.Failed()) << test.mItem;
        EXPECT_EQ(WithoutLocation(view.mBuilt.mError), test.mError) << test.mItem;
    }
    // A child node with another name is skipped unread; in a smartcomponent node the same
    // flash-type w would fail.
    FlashView ignored("", R"(<other title="box" flash-type="w"/>)");
    EXPECT_FALSE(ignored.mBuilt.Failed()) << ignored.mBuilt.mError;
}

TEST(ComponentFlasherTest, StepCountsThatCouldNeverEndAreBounded)
{
    // No XML is involved, so the limits have to hold in the flasher itself: -3 steps become 1, and
    // a rate of 0 gives a period of 1000 ms.
    ComponentFlasherAttributes attributes;
    attributes.mFadeOutSteps = -3;
    attributes.mRefreshRate = 0;
    ComponentFlasher flasher("flash", attributes);
    EXPECT_EQ(flasher.mFadeOutSteps, 1);
    EXPECT_EQ(flasher.GetTimerPeriod(), 1000);
    SmartComponent box("box");
    box.GetAttribute("bg-color").setter(box, juce::Colour(0xFF000000));
    flasher.AddComponent(&box, "bg-color", 0xFFFF0000u);
    flasher.FlashComponents();
    // The first callback finishes the only fade step, the second stops the timer.
    flasher.timerCallback();
    flasher.timerCallback();
    EXPECT_FALSE(flasher.isTimerRunning());
}

TEST(ComponentFlasherTest, TheRenderedComponentShowsTheFlash)
{
    FlashView view(R"(flash-color="FFFFFFFF")");
    ASSERT_FALSE(view.mBuilt.Failed()) << view.mBuilt.mError;
    auto& box = view.Box();
    // Paints the component anew on each call and takes the pixel at its centre, so the test sees
    // what is drawn and not just the attribute's value.
    auto pixel = [&box] { return box.createComponentSnapshot(box.getLocalBounds(), true, 1.0f).getPixelAt(10, 10); };
    EXPECT_EQ(pixel(), juce::Colour(0xFF000000));
    view.Flasher().FlashComponents();
    EXPECT_EQ(pixel(), juce::Colour(0xFFFFFFFF));
    for (int i = 0; i < 10; ++i)
        view.Flasher().timerCallback();
    EXPECT_NEAR(pixel().getGreen(), 127, 2);
    view.Flasher().FinishFlash();
    EXPECT_EQ(pixel(), juce::Colour(0xFF000000));
}

} // namespace
