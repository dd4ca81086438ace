/*
 * Checks how a button's on, hover and disabled states show in its signals, texts, colours, painted
 * pixels and hit area. The fixture writes solid images into a temporary resources folder, and most
 * tests take a loaded button from Make, change its state through the setters or direct mouse
 * calls, then compare signals, getters or snapshot pixels. No window is opened: hovering is
 * simulated by a flag or a direct mouseEnter. Tests that need a look set before loading build the
 * button by hand in the same order: attributes, size or colours, then UpdateAfterChildrenLoading.
 * The image manager is a shared singleton, so the fixture destroys it before and after each test.
 */
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::CorvellImageManager;
using Corvell::JuceCorvellLib::ToggleAttributes;
using Corvell::JuceCorvellLib::DeclarativeUI::ISmartComponentListener;
using Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Strings = std::vector<std::string>;

// Opaque, with each channel at 0 or 255, so two of these colours differ by 255 in at least one
// channel, far beyond the tolerance of Near.
const juce::Colour kRed(0xFFFF0000);
const juce::Colour kGreen(0xFF00FF00);
const juce::Colour kBlue(0xFF0000FF);
const juce::Colour kYellow(0xFFFFFF00);

/** Counts the toggle notifications a button sends its listeners. */
class ToggleCounter : public ISmartComponentListener
{
public:
    void onSmartComponentStateChanged(SmartComponent*) override { ++mCount; }
    int mCount = 0;
};

// Fetches a signal by name. The registry entry holds a pointer to the signal in a boost::any, and
// the cast throws when Sig is not exactly the stored signature, so a wrong type ends the test
// instead of connecting to the wrong thing.
template <typename Sig>
boost::signals2::signal<Sig>& SignalOf(Button& button, const std::string& name)
{
    RegistryEntry entry;
    EXPECT_TRUE(button.GetSignal(name, entry)) << name;
    return *boost::any_cast<boost::signals2::signal<Sig>*>(entry.value);
}

/** Records the six toggle signals of `button` into `heard`, as "name value". */
void RecordToggleSignals(Button& button, Strings& heard)
{
    // Each signal gets one handler, so the order in `heard` is the order in which the button
    // emits, not the order of these connections. The tests compare whole lists and so pin that
    // order down too.
    for (const char* name : {"ToggleStateChanged", "ToggleStateChangedInverted", "ToggleStatus", "ToggleStatusInverted"})
        SignalOf<void(int)>(button, name).connect(
            [&heard, name = std::string(name)](int v) { heard.push_back(name + " " + std::to_string(v)); });
    for (const char* name : {"ToggleOn", "ToggleOff"})
        SignalOf<void()>(button, name).connect([&heard, name = std::string(name)] { heard.push_back(name); });
}

// Compares each channel, alpha included, because blending in 8-bit channels rounds: a difference
// of 2 passes, one of 3 fails. The channels are widened to int before the subtraction, so a
// negative difference does not wrap.
bool Near(juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance
           && std::abs(a.getBlue() - b.getBlue()) <= tolerance && std::abs(a.getAlpha() - b.getAlpha()) <= tolerance;
}

/** A resources folder with solid 20 x 10 state images: on red, off green, hover-off yellow,
    disable blue. */
class ButtonStatesTest : public testing::Test
{
protected:
    ButtonStatesTest() : mRoot(MakeTempFolder("button-states")), mResources(mRoot)
    {
        // The tests use the same relative image names in different folders. Starting with a new
        // manager keeps an image loaded by an earlier test from being served here.
        CorvellImageManager::DestroyInstance();
        WritePngFile(mRoot / "images/on.png", SolidFrame(kRed, 20, 10));
        WritePngFile(mRoot / "images/off.png", SolidFrame(kGreen, 20, 10));
        WritePngFile(mRoot / "images/hover-off.png", SolidFrame(kYellow, 20, 10));
        WritePngFile(mRoot / "images/disable.png", SolidFrame(kBlue, 20, 10));
    }
    // The destructor body runs before the members are destroyed, so the manager and its images go
    // while JUCE is still initialised.
    ~ButtonStatesTest() override { CorvellImageManager::DestroyInstance(); }

    /** A loaded button of the record, visible, 20 x 10 unless the images size it. */
    static std::unique_ptr<Button> Make(const ToggleAttributes& toggle, bool latching = true)
    {
        // The attributes come first because they may give the button a size through its images;
        // the default of 20 x 10 applies only if the width is still 0.
        auto button = std::make_unique<Button>("b", latching);
        button->SetToggleAttributes(toggle);
        if (button->getWidth() <= 0)
            button->setSize(20, 10);
        button->UpdateAfterChildrenLoading();
        button->setVisible(true);
        return button;
    }

    // The hover-on image is the on image, whereas hover-off has one of its own. Without the
    // disable image, a disabled button has to fall back to the image of its on or off state.
    static ToggleAttributes Images(bool withDisable)
    {
        ToggleAttributes toggle;
        toggle.mImageOn = toggle.mImageHoverOn = "images/on.png";
        toggle.mImageOff = "images/off.png";
        toggle.mImageHoverOff = "images/hover-off.png";
        if (withDisable)
            toggle.mImageDisable = "images/disable.png";
        return toggle;
    }

    // Paints the button anew into an image at scale 1, so x and y are the button's own coordinates
    // and a state change shows at the next call without a window or a repaint.
    static juce::Colour PixelOf(Button& button, int x, int y)
    {
        return button.createComponentSnapshot(button.getLocalBounds(), false, 1.0f).getPixelAt(x, y);
    }

    // The order of these members matters: JUCE is initialised first and shut down last, and mRoot
    // must hold the folder before mResources is built from it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mRoot;
    ScopedResourcesFolder mResources;
};

TEST_F(ButtonStatesTest, OnlyAChangeAnnouncesItselfWhileTheStatusIsEmittedAlways)
{
    const auto button = Make({});
    ToggleCounter listener;
    button->AddListener(&listener);
    Strings heard;
    // Connected after Make, so whatever the button emits while loading is not in the list.
    RecordToggleSignals(*button, heard);

    button->SetToggleState(true);
    // The change is announced first, then ToggleOn, and the status pair comes last. The inverted
    // signals carry 0 for on and 1 for off.
    EXPECT_EQ(heard, (Strings {"ToggleStateChanged 1", "ToggleStateChangedInverted 0", "ToggleOn", "ToggleStatus 1",
                               "ToggleStatusInverted 0"}));
    EXPECT_EQ(listener.mCount, 1);

    heard.clear();
    button->SetToggleState(true);
    EXPECT_EQ(heard, (Strings {"ToggleStatus 1", "ToggleStatusInverted 0"})) << "the same state changes nothing";
    EXPECT_EQ(listener.mCount, 1);

    heard.clear();
    button->SetToggleState(false);
    EXPECT_EQ(heard, (Strings {"ToggleStateChanged 0", "ToggleStateChangedInverted 1", "ToggleOff", "ToggleStatus 0",
                               "ToggleStatusInverted 1"}));
    EXPECT_EQ(listener.mCount, 2);

    heard.clear();
    Corvell::JuceCorvellLib::DeclarativeUI::SShared shared;
    // The state does not change here, so only the status pair is emitted; it lets receivers that
    // were connected during loading pick up the current state.
    button->InitAfterAllGUILoaded(shared);
    EXPECT_EQ(heard, (Strings {"ToggleStatus 0", "ToggleStatusInverted 1"})) << "the loaded GUI hears the state";
    // The listener is declared after the button and therefore destroyed before it; without this
    // call the button would keep a pointer to a dead object.
    button->RemoveListener(&listener);
}

// One mouse event and the toggle state expected right after it.
struct MouseStep
{
    // True for a press, false for a release.
    bool down;
    bool right;
    // Whether the event lies within the button; the test turns this into x = 5 or x = 60.
    bool inside;
    bool stateAfter;
};

// A button set-up with a sequence of events. The steps of a case run on one button, so each starts
// from the state the step before left.
struct MouseCase
{
    const char* what;
    bool latching;
    bool triggerOnMouseDown;
    bool rightClickOnly;
    bool leftClickOnly;
    std::vector<MouseStep> steps;
};

TEST_F(ButtonStatesTest, MouseRulesDecideWhenTheStateChanges)
{
    constexpr bool L = false, R = true, in = true, out = false;
    // Each button starts off. In the third row the two presses give on and then off, and each
    // release leaves the state alone. A monostable button goes off at the release even outside its
    // bounds, so it cannot stay stuck on. With both click restrictions set, each refuses the mouse
    // button that the other accepts, so nothing gets through.
    const MouseCase cases[] = {
        {"latching: the release inside toggles", true, false, false, false,
         {{true, L, in, false}, {false, L, in, true}, {true, L, in, true}, {false, L, in, false}}},
        {"latching: a release outside is no click", true, false, false, false,
         {{true, L, in, false}, {false, L, out, false}}},
        {"latching on mouse-down: the press toggles", true, true, false, false,
         {{true, L, in, true}, {false, L, in, true}, {true, L, in, false}, {false, L, in, false}}},
        {"monostable: on while pressed, off at any release", false, true, false, false,
         {{true, L, in, true}, {false, L, out, false}, {true, L, in, true}, {false, L, in, false}}},
        {"monostable without mouse-down trigger never goes on", false, false, false, false,
         {{true, L, in, false}, {false, L, in, false}}},
        {"right-click only ignores the left button", true, false, true, false,
         {{true, L, in, false}, {false, L, in, false}, {true, R, in, false}, {false, R, in, true}}},
        {"left-click only ignores the right button", true, false, false, true,
         {{true, R, in, false}, {false, R, in, false}, {true, L, in, false}, {false, L, in, true}}},
        {"both click restrictions: nothing toggles", true, false, true, true,
         {{true, L, in, false}, {false, L, in, false}, {true, R, in, false}, {false, R, in, false}}},
    };
    for (const MouseCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto button = Make({}, c.latching);
        button->SetTriggerOnMouseDown(c.triggerOnMouseDown);
        button->SetRightClickOnly(c.rightClickOnly);
        button->SetLeftClickOnly(c.leftClickOnly);
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const MouseStep& step = c.steps[i];
            const auto mods = step.right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
            // The button is 20 wide, so x = 60 is well outside it. The event is handed straight to
            // the handlers, which have to judge the position themselves.
            const auto event = Mouse(*button, step.inside ? 5.0f : 60.0f, 5.0f, mods);
            if (step.down)
                button->mouseDown(event);
            else
                button->mouseUp(event);
            EXPECT_EQ(button->GetToggleState(), step.stateAfter) << "after step " << i;
        }
    }
}

TEST_F(ButtonStatesTest, ADisabledButtonIgnoresTheMouseButNotItsState)
{
    const auto button = Make({});
    // The press and release that follow would toggle an enabled latching button. Disabling blocks
    // only the mouse; SetToggleState from code still works.
    button->setEnabled(false);
    button->mouseDown(Mouse(*button, 5, 5));
    button->mouseUp(Mouse(*button, 5, 5));
    EXPECT_FALSE(button->GetToggleState());
    button->SetToggleState(true);
    EXPECT_TRUE(button->GetToggleState());
}

TEST_F(ButtonStatesTest, TextsFollowTheStateAndTheHover)
{
    const auto button = Make({});
    button->SetText("Play");
    button->SetActiveText("Stop");
    button->SetHoverText("Go?");
    // Going on replaces the shown text with the active one and has to keep "Play" for the way
    // back.
    button->SetToggleState(true);
    EXPECT_EQ(button->GetText(), "Stop");
    button->SetToggleState(false);
    EXPECT_EQ(button->GetText(), "Play") << "the text shown before going on comes back";

    button->mouseEnter(Mouse(*button, 5, 5));
    // The hover text belongs to the hover drawable; the main text is not overwritten, so nothing
    // needs restoring at mouseExit.
    EXPECT_EQ(button->GetHoverDrawable().GetText(), "Go?");
    button->mouseExit(Mouse(*button, 5, 5));
    EXPECT_EQ(button->GetText(), "Play");
}

TEST_F(ButtonStatesTest, StateColoursReachTheMainAndHoverDrawables)
{
    // Colours for the on and hover states only. The off look is not part of these attributes: it
    // comes from the generic setters below.
    ToggleAttributes toggle;
    toggle.mActiveTextColour = kRed;
    toggle.mHoverTextColour = kYellow;
    toggle.mActiveBorderColour = kBlue;
    toggle.mActiveBackgroundColour = kGreen;
    toggle.mHoverActiveColour = kYellow;
    auto button = std::make_unique<Button>("b", true);
    button->SetToggleAttributes(toggle);
    // The generic attributes the builder reads afterwards: the off look.
    button->SetTextColour(juce::Colours::white);
    button->SetBorderColour(juce::Colours::black);
    button->ADrawable::SetBackgroundColour(juce::Colours::grey);
    button->GetHoverDrawable().SetBackgroundColour(juce::Colour(0x44FFFFFF));
    // Must follow both groups of colours: what is set by now is the off look that
    // SetToggleState(false) has to bring back.
    button->UpdateAfterChildrenLoading();

    button->SetToggleState(true);
    EXPECT_EQ(button->GetTextPart().GetColour(), kRed);
    EXPECT_EQ(button->GetBorderPart().GetColour(), kBlue);
    EXPECT_EQ(button->GetBackground().GetColour(), kGreen);
    EXPECT_EQ(button->GetHoverColour(), kYellow) << "the hover-active colour";
    // The hover drawable has two candidates for its text colour: while on, the active colour (red)
    // wins over the hover text colour (yellow), which returns when the button goes off.
    EXPECT_EQ(button->GetHoverDrawable().GetTextPart().GetColour(), kRed) << "the active text colour while on";

    button->SetToggleState(false);
    EXPECT_EQ(button->GetTextPart().GetColour(), juce::Colours::white);
    EXPECT_EQ(button->GetBorderPart().GetColour(), juce::Colours::black);
    EXPECT_EQ(button->GetBackground().GetColour(), juce::Colours::grey);
    EXPECT_EQ(button->GetHoverColour(), juce::Colour(0x44FFFFFF)) << "the hover colour loaded with the button";
    EXPECT_EQ(button->GetHoverDrawable().GetTextPart().GetColour(), kYellow);
}

TEST_F(ButtonStatesTest, AMonostableButtonThatIsOnPaintsItsMainDrawable)
{
    for (const bool latching : {true, false})
    {
        SCOPED_TRACE(latching ? "latching" : "monostable");
        const auto button = Make({}, latching);
        // Stands in for the mouse being over the button, which would otherwise select the hover
        // drawable.
        button->mSimulatedHover = true;
        button->SetToggleState(true);
        // Compares addresses to learn which drawable is current. The cast is needed because the
        // ADrawable part of a Button may lie at another address than the Button itself.
        const bool main = &button->GetCurrentDrawable() == static_cast<const Corvell::JuceCorvellLib::ADrawable*>(button.get());
        // A latching button that is on still shows its hover look, while a monostable one keeps
        // its main look, since it is on just while pressed.
        EXPECT_EQ(main, !latching);
    }
}

TEST_F(ButtonStatesTest, TabGroupsAndListenersDriveItThroughTheButtonBase)
{
    const auto button = Make({});
    Strings heard;
    RecordToggleSignals(*button, heard);
    // Calling through the base reference shows that SetToggleState is dispatched to the button: a
    // version that only stored the flag would emit no signals.
    Corvell::JuceCorvellLib::ButtonBase& base = *button;
    base.SetToggleState(true);
    EXPECT_TRUE(base.GetToggleState());
    EXPECT_EQ(heard.front(), "ToggleStateChanged 1") << "the button's own rules run";
}

TEST_F(ButtonStatesTest, ScreenReadersSeeAButtonThatPressesLikeAClick)
{
    const auto button = Make({});
    const auto handler = button->createAccessibilityHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::button);
    // invoke returns false if the handler has no press action. The action has to do a full click,
    // press and release, because this button toggles at the release.
    ASSERT_TRUE(handler->getActions().invoke(juce::AccessibilityActionType::press));
    EXPECT_TRUE(button->GetToggleState());
}

TEST_F(ButtonStatesTest, WithoutStateImagesDisablingTintsTheForegroundFill)
{
    const auto plain = Make({});
    plain->setEnabled(false);
    // With no image to carry the disabled look, the foreground fill takes the disabled colour, and
    // enabling has to put the loaded colour back.
    EXPECT_EQ(plain->GetForeground().GetColour(), plain->mDisabledColour);
    plain->setEnabled(true);
    EXPECT_EQ(plain->GetForeground().GetColour(), juce::Colour(0)) << "the foreground loaded with the button";

    // Even without a disable image the presence of state images is enough to keep the foreground
    // untinted.
    const auto withImages = Make(Images(false));
    withImages->setEnabled(false);
    EXPECT_FALSE(withImages->GetForeground().HasOwnColour()) << "the state image carries the disabled look";
}

// A state of the button and the colour expected at the centre of its snapshot.
struct PaintCase
{
    const char* what;
    bool on;
    bool hovered;
    bool enabled;
    // Adds the disable image, which then replaces the on or off image while the button is
    // disabled.
    bool withDisableImage;
    juce::Colour expected;
};

TEST_F(ButtonStatesTest, EachStatePaintsItsImage)
{
    // The disabled look: the image, then the disabled colour (0xD4555555) over its opaque pixels.
    const auto tinted = [](juce::Colour image) { return image.overlaidWith(juce::Colour(0xD4555555)); };
    // The tint has alpha 212 of 255, so about 17 percent of the image stays visible: green (0,
    // 255, 0) becomes roughly (71, 114, 71). A disable image is tinted as well, so its row expects
    // a darkened blue rather than pure blue.
    const PaintCase cases[] = {
        {"off", false, false, true, false, kGreen},
        {"on", true, false, true, false, kRed},
        {"off and hovered: the hover-off image", false, true, true, false, kYellow},
        {"on and hovered: the hover-on image", true, true, true, false, kRed},
        {"disabled off: the off image tinted", false, false, false, false, tinted(kGreen)},
        {"disabled on: the on image tinted", true, false, false, false, tinted(kRed)},
        {"disabled with its own image", true, false, false, true, tinted(kBlue)},
    };
    for (const PaintCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto button = Make(Images(c.withDisableImage));
        button->SetToggleState(c.on);
        button->mSimulatedHover = c.hovered;
        button->setEnabled(c.enabled);
        // The snapshot is 20 x 10, so (10, 5) is its middle, away from edges where scaling could
        // mix in other pixels.
        EXPECT_TRUE(Near(PixelOf(*button, 10, 5), c.expected))
            << PixelOf(*button, 10, 5).toDisplayString(true) << " instead of " << c.expected.toDisplayString(true);
    }
}

TEST_F(ButtonStatesTest, TheHoverColourLiesOverTheImageOfAHoveredButton)
{
    const auto button = Make(Images(false));
    button->SetHoverBackgroundColour(juce::Colour(0x80FFFFFF));
    button->mSimulatedHover = true;
    // Once over the image, once more as the hover drawable's background beneath the text.
    const juce::Colour hover(0x80FFFFFF);
    // Each layer is white at about half strength, so the blue channel of the yellow image rises
    // from 0 to about 128 and then to about 192. A single layer would miss the expected colour by
    // far more than the tolerance.
    const juce::Colour expected = kYellow.overlaidWith(hover).overlaidWith(hover);
    EXPECT_TRUE(Near(PixelOf(*button, 10, 5), expected)) << PixelOf(*button, 10, 5).toDisplayString(true);
    button->mSimulatedHover = false;
    // Without the hover both layers vanish and the off image shows unblended, so an exact
    // comparison is possible.
    EXPECT_EQ(PixelOf(*button, 10, 5), kGreen);
}

TEST_F(ButtonStatesTest, AVectorImageIsTintedOnACopyOfTheSharedDrawable)
{
    // Left half black (drawn in the text colour), right half already in the text colour.
    WriteFile(mRoot / "images/icon.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
              R"(<rect x="0" y="0" width="10" height="10" fill="#000000"/>)"
              R"(<rect x="10" y="0" width="10" height="10" fill="#FF0000"/></svg>)");
    ToggleAttributes toggle;
    toggle.mImageOff = "images/icon.svg";
    auto button = std::make_unique<Button>("b", true);
    button->SetToggleAttributes(toggle);
    button->setSize(20, 10);
    // Black parts of the image are drawn in this colour, so it also decides what the left half
    // should look like.
    button->SetTextColour(kRed);
    button->UpdateAfterChildrenLoading();
    button->setVisible(true);

    // The same path and manager the button uses, so this is the drawable that other users of the
    // image would get.
    const juce::Drawable* shared = CorvellImageManager::GetInstance()->GetDrawable("images/icon.svg");
    ASSERT_NE(shared, nullptr);
    // Draws the shared drawable without the button, to show whether painting the button has
    // altered it.
    const auto renderShared = [shared] {
        juce::Image image(juce::Image::ARGB, 20, 10, true);
        juce::Graphics g(image);
        shared->drawWithin(g, {0.0f, 0.0f, 20.0f, 10.0f}, juce::RectanglePlacement::centred, 1.0f);
        return image;
    };
    // Painting twice matters: if the first paint recoloured the shared drawable, the black would
    // be gone from it and later paints would start from a changed image.
    for (int paint = 0; paint < 2; ++paint)
    {
        SCOPED_TRACE("paint " + std::to_string(paint + 1));
        const juce::Image painted = button->createComponentSnapshot(button->getLocalBounds(), false, 1.0f);
        EXPECT_EQ(painted.getPixelAt(5, 5), kRed) << "black is drawn in the text colour";
        EXPECT_EQ(painted.getPixelAt(15, 5), kRed);
        const juce::Image original = renderShared();
        EXPECT_EQ(original.getPixelAt(5, 5), juce::Colour(0xFF000000)) << "the shared drawable keeps its black";
        EXPECT_EQ(original.getPixelAt(15, 5), kRed) << "a part in the text colour stays in it";
    }

    button->setEnabled(false);
    EXPECT_NE(PixelOf(*button, 5, 5), kRed) << "disabled without img-disable: no vector image";
}

// One set-up of the button and whether a point on it counts as a hit. The point is (x, 10) in
// button coordinates.
struct HitCase
{
    const char* what;
    bool withImage;
    juce::Colour background;
    // False makes each point of the button a hit, whatever the image or background.
    bool alphaHitTest;
    int x;
    bool hit;
};

TEST_F(ButtonStatesTest, TheHitTestFollowsTheAlphaOfTheStateImage)
{
    // 20 x 10 image on a 40 x 20 button: alpha 63 on its left half, 64 on its right half.
    juce::Image image(juce::Image::ARGB, 20, 10, true);
    {
        juce::Graphics g(image);
        g.setColour(juce::Colour::fromRGBA(255, 255, 255, 63));
        g.fillRect(0, 0, 10, 10);
        g.setColour(juce::Colour::fromRGBA(255, 255, 255, 64));
        g.fillRect(10, 0, 10, 10);
    }
    WritePngFile(mRoot / "images/alpha.png", image);
    // The image is stretched to twice its size, so x = 10 falls on image column 5 (alpha 63) and x
    // = 30 on column 15 (alpha 64). In the first row the background is opaque and the point still
    // misses: with a state image the background is not consulted. Only without an image does the
    // background's alpha decide.
    const HitCase cases[] = {
        {"alpha 63 is below the threshold", true, juce::Colours::white, true, 10, false},
        {"alpha 64 is a hit", true, juce::Colours::white, true, 30, true},
        {"no alpha test: every point", true, juce::Colours::white, false, 10, true},
        {"no image, transparent background", false, juce::Colours::transparentBlack, true, 10, false},
        {"no image, opaque background", false, juce::Colours::white, true, 10, true},
        {"no image, no alpha test", false, juce::Colours::transparentBlack, false, 10, true},
    };
    for (const HitCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ToggleAttributes toggle;
        if (c.withImage)
            toggle.mImageOn = toggle.mImageOff = "images/alpha.png";
        auto button = std::make_unique<Button>("b", true);
        button->SetToggleAttributes(toggle);
        button->setSize(40, 20);
        button->ADrawable::SetBackgroundColour(c.background);
        // The member has the opposite sense of the table's column: true turns the alpha test off.
        button->mSkipAlphaHitTest = !c.alphaHitTest;
        EXPECT_EQ(button->hitTest(c.x, 10), c.hit);
    }
}

} // namespace
