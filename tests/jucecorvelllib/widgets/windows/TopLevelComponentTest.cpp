// Popups and windows without a display: the "toplevel" and "window" attributes read from XML
// snippets, the placement (centred, against a reference, after a resize of the parent), the
// click-catching panel and its darkening, Escape, "OpenFinished", the window's title bar and
// close button, and the web page placeholder.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"
#include "jucecorvelllib/src/widgets/windows/AWindow.h"
#include "jucecorvelllib/src/widgets/windows/WebBrowser.h"
#include "platform/win/WinServices.h"

#include <boost/any.hpp>
#include <boost/signals2.hpp>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ATopLevelComponent;
using Corvell::JuceCorvellLib::AWindow;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::WebBrowser;
using testing::HasSubstr;

/** A 400 x 320 view built from the components of a snippet. */
class TopLevelFixture : public testing::Test
{
protected:
    // The positions expected in the tests follow from this size, for example (400 - 100) / 2 = 150
    // for a centred popup 100 wide.
    TopLevelFixture() { mRoot.setSize(400, 320); }

    // Builds into the shared root each time and overwrites the same file. Components of earlier
    // calls stay, so a test that calls this in a loop gives every component a new title.
    ViewBuildResult Build(const std::string& components)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components>" + components + "</components></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    template <typename T>
    T& Find(const std::string& title)
    {
        return FindBuilt<T>(mBuilder, title);
    }

    // Without modifiers this is the bare key. The text character is 0, so only the key code and
    // the modifiers tell keys apart.
    static juce::KeyPress Key(int code, juce::ModifierKeys mods = {})
    {
        return juce::KeyPress(code, mods, 0);
    }

    // The order matters: JUCE is started before any component exists and stopped after the last is
    // gone, and the root outlives the builder that points to it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("toplevel");
    ViewComp mRoot {"View"};
    TestBuilder mBuilder {&mRoot, 0, nullptr};
};

using TopLevelBuildTest = TopLevelFixture;

TEST_F(TopLevelBuildTest, FlagsAndDarkeningColourComeFromTheAttributes)
{
    struct Case
    {
        const char* attributes;
        std::uint8_t flags;
        std::uint32_t colour;
    };
    // The flags add up from 1 for closing on a click, 2 for closing on Escape, 8 for darkening and
    // 16 for centring, which is on unless the XML turns it off: 27 = 16 + 8 + 2 + 1. The darkening
    // colour is read only when darkening itself is on; otherwise the half-transparent black stays.
    const Case cases[] = {
        { "", 16, 0x80000000u },
        { R"(close-on-click="1" close-on-escape="true")", 19, 0x80000000u },
        { R"(center-on-opening="0")", 0, 0x80000000u },
        { R"(darkening-parent="1")", 24, 0x80000000u },
        { R"(darkening-color="FF112233")", 16, 0x80000000u },
        { R"(darkening-parent="0" darkening-color="FF112233")", 16, 0x80000000u },
        { R"(darkening-parent="1" darkening-color="FF112233")", 24, 0xFF112233u },
        { R"(close-on-click="1" close-on-escape="1" darkening-parent="1")", 27, 0x80000000u },
        { R"(rf-x="5" rf-y="7")", 16, 0x80000000u },
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const std::string title = "T" + std::to_string(++n);
        const auto built = Build("<toplevel title=\"" + title + "\" x=\"0\" y=\"0\" w=\"100\" h=\"50\" " + c.attributes + "/>");
        ASSERT_FALSE(built.Failed()) << c.attributes << ": " << built.mError;
        auto& popup = Find<ATopLevelComponent>(title);
        EXPECT_EQ(popup.GetTopLevelFlags(), c.flags) << c.attributes;
        EXPECT_EQ(popup.GetDarkeningColour(), c.colour) << c.attributes;
        EXPECT_EQ(popup.GetXmlReferencePosition().mReference, nullptr) << "rf- attributes need rf-container-ref";
        EXPECT_EQ(popup.GetTransparentPanel().getName().toStdString(), title + "_TransparentPanel");
        // The panel is a sibling of the popup, not its child, so it can cover the whole parent
        // while the popup lies above it.
        EXPECT_EQ(popup.GetTransparentPanel().getParentComponent(), popup.getParentComponent());
        EXPECT_FALSE(popup.GetTransparentPanel().isVisible());
        EXPECT_FALSE(popup.isVisible()) << "hidden until opened";
    }
}

TEST_F(TopLevelBuildTest, BadValuesFailTheBuildWithTheirTexts)
{
    struct Case
    {
        const char* components;
        const char* error;
    };
    // Covers a colour name that does not exist, in both component types, a reference to a missing
    // component and a required attribute left out. The first row needs darkening switched on,
    // since the colour is not read otherwise.
    const Case cases[] = {
        { R"(<toplevel title="T" darkening-parent="1" darkening-color="nocolour" x="0" y="0" w="10" h="10"/>)",
          "nocolour is not a valid color constant name." },
        { R"(<toplevel title="T" rf-container-ref="Missing" x="0" y="0" w="10" h="10"/>)",
          "The parent reference component Missing has not been found." },
        { R"(<window title="W" x="0" y="0" w="100" h="80"/>)", "W: Attribute (window-title) required not defined" },
        { R"(<window title="W" window-title="x" title-bg-color="nocolour" x="0" y="0" w="100" h="80"/>)",
          "nocolour is not a valid color constant name." },
    };
    for (const Case& c : cases)
    {
        mRoot.DeleteAllChildren();
        // Each row gets its own root and builder, so whatever a failed build leaves behind cannot
        // disturb the next row, which reuses the titles "T" and "W".
        ViewComp root {"View"};
        root.setSize(400, 320);
        TestBuilder builder {&root, 0, nullptr};
        const auto path = mFolder / "bad.xml";
        WriteFile(path, std::string("<rootnode><components>") + c.components + "</components></rootnode>");
        const auto built = TryBuildUI(builder, path.string());
        ASSERT_TRUE(built.Failed()) << c.components;
        // Looks for a part of the message only, so text around it may change.
        EXPECT_THAT(built.mError, HasSubstr(c.error)) << c.components;
    }
}

TEST_F(TopLevelBuildTest, TheAttributeTablesReadAndWriteTheRows)
{
    ASSERT_FALSE(Build(R"(<toplevel title="T" close-on-escape="1" x="0" y="0" w="100" h="50"/>)"
                       R"(<window title="W" window-title="Settings" title-text-x="12" x="0" y="0" w="200" h="130"/>)")
                     .Failed());
    auto& popup = Find<ATopLevelComponent>("T");
    // These go straight through the attribute table, the way a caller without XML would, and
    // convert through AttributeValue.
    const auto get = [](SmartComponent& c, const std::string& name) { return c.GetAttribute(name).getter(c); };
    const auto set = [](SmartComponent& c, const std::string& name, const AttributeValue& v) {
        c.GetAttribute(name).setter(c, v);
    };
    EXPECT_EQ(popup.GetAttributesTable().GetName(), "toplevel");
    EXPECT_TRUE(get(popup, "close-on-escape").ToBool());
    EXPECT_FALSE(get(popup, "close-on-click").ToBool());
    EXPECT_TRUE(get(popup, "center-on-opening").ToBool());
    set(popup, "darkening-parent", true);
    set(popup, "center-on-opening", false);
    set(popup, "darkening-color", juce::Colour(0xFF123456));
    // Escape (2) came from the XML and stays, centring (16) was just cleared and darkening (8) was
    // added.
    EXPECT_EQ(popup.GetTopLevelFlags(), 2 | 8);
    EXPECT_EQ(popup.GetDarkeningColour(), 0xFF123456u);
    EXPECT_EQ(get(popup, "darkening-color").ToColour(), juce::Colour(0xFF123456));

    auto& window = Find<AWindow>("W");
    EXPECT_EQ(window.GetAttributesTable().GetName(), "window");
    EXPECT_EQ(get(window, "window-title").ToString(), "Settings");
    // The XML gives no title-height, so this is the default.
    EXPECT_EQ(get(window, "title-height").ToInt(), 26);
    EXPECT_DOUBLE_EQ(get(window, "title-text-x").ToDouble(), 12.0);
    EXPECT_TRUE(get(window, "close-on-click").ToBool() == false) << "the top-level rows too";
    set(window, "show-close-button", false);
    // The setter acts on the button at once; no rebuild or new layout is needed.
    EXPECT_FALSE(window.GetCloseButton().isVisible());
}

TEST(TopLevelParentTest, AParentThatIsNoSmartComponentIsRefused)
{
    // Declared before the popup, so the popup is destroyed first and leaves a parent that still
    // exists.
    juce::Component plain;
    ATopLevelComponent popup("T");
    plain.addChildComponent(popup);
    try
    {
        // Adding the popup to a plain component is accepted; the parent's type is checked only in
        // this step. The try block is there to look at the message, which a bare check for a throw
        // would not do.
        popup.UpdateAfterChildrenLoading();
        FAIL() << "no error";
    }
    catch (const std::exception& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("The parent component of toplevel T should be a smartcomponent"));
    }
}

// ---------------------------------------------------------------------------------------------
// Placement, panel, keys

using TopLevelPlacementTest = TopLevelFixture;

TEST_F(TopLevelPlacementTest, ACentredPopupCoversItsParentAndStaysCentredOnResize)
{
    ASSERT_FALSE(Build(R"(<toplevel title="T" darkening-parent="1" x="0" y="0" w="100" h="50"/>)").Failed());
    auto& popup = Find<ATopLevelComponent>("T");
    auto& panel = popup.GetTransparentPanel();
    juce::Component& parent = *popup.getParentComponent();
    popup.OpenComponent();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(popup.isAlwaysOnTop());
    // Centred in 400 x 320: (400 - 100) / 2 = 150 and (320 - 50) / 2 = 135. The x and y from the
    // XML are not used.
    EXPECT_EQ(popup.getBounds(), juce::Rectangle<int>(150, 135, 100, 50));
    EXPECT_EQ(panel.getBounds(), parent.getLocalBounds());
    // JUCE draws children in index order, so the last is in front. The popup has to be last and
    // the panel right before it, or the panel would cover the popup and catch its clicks.
    EXPECT_EQ(parent.getIndexOfChildComponent(&popup), parent.getNumChildComponents() - 1) << "in front";
    EXPECT_EQ(parent.getIndexOfChildComponent(&panel), parent.getNumChildComponents() - 2) << "just behind it";

    // The parent re-sizes its children too; the halves truncate.
    parent.setSize(801, 601);
    // 801 / 2 and 601 / 2 truncate to 400 and 300. The popup's own size is read here because the
    // parent may have scaled it.
    EXPECT_EQ(popup.getPosition(), juce::Point<int>(400 - popup.getWidth() / 2, 300 - popup.getHeight() / 2));
    EXPECT_EQ(panel.getBounds(), parent.getLocalBounds());

    popup.CloseComponent();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(panel.isVisible());
    // Being on top ends with closing, so a hidden popup does not keep a special place among its
    // siblings.
    EXPECT_FALSE(popup.isAlwaysOnTop());
}

TEST_F(TopLevelPlacementTest, APopupAgainstAReferenceKeepsItsFractionsOfTheParent)
{
    ASSERT_FALSE(Build(R"(<smartcomponent title="Anchor" x="110" y="20" w="80" h="20"/>)"
                       R"(<toplevel title="T" rf-container-ref="Anchor" rf-alignment="BOC" x="0" y="0" w="100" h="50"/>)")
                     .Failed());
    auto& popup = Find<ATopLevelComponent>("T");
    EXPECT_EQ(popup.GetXmlReferencePosition().mReference, &Find<SmartComponent>("Anchor"));
    popup.OpenComponent();
    // The anchor covers x from 110 to 190 and y from 20 to 40. Its centre at 150 minus half the
    // popup's 100 gives 100, and its lower edge gives 40.
    EXPECT_EQ(popup.getPosition(), juce::Point<int>(100, 40)) << "below the anchor, centred on it";
    popup.getParentComponent()->setSize(800, 640);
    // The position is kept as parts of the parent: 100 / 400 = 0.25 and 40 / 320 = 0.125, which
    // give 200 and 80 in 800 x 640.
    EXPECT_EQ(popup.getPosition(), juce::Point<int>(200, 80));
}

TEST_F(TopLevelPlacementTest, CloseGivesTheXmlPositionBack)
{
    ASSERT_FALSE(Build(R"(<smartcomponent title="Other" x="0" y="0" w="20" h="20"/>)"
                       R"(<toplevel title="T" x="0" y="0" w="100" h="50"/>)")
                     .Failed());
    auto& popup = Find<ATopLevelComponent>("T");
    // Stands for an owner that places the popup itself before opening it. The fractions refer to
    // the parent: 0.5 * 400 = 200 and 0.25 * 320 = 80.
    popup.mReferencePosition.mReference = &Find<SmartComponent>("Other");
    popup.mReferencePosition.mX = 0.5f;
    popup.mReferencePosition.mY = 0.25f;
    popup.OpenComponent();
    EXPECT_EQ(popup.getPosition(), juce::Point<int>(200, 80)) << "the owner's position";
    popup.CloseComponent();
    // Closing drops the owner's reference, so an owner that wants its own place has to set it
    // again before every opening. This popup has no reference in the XML, so it falls back to
    // centring.
    EXPECT_EQ(popup.mReferencePosition.mReference, nullptr);
    popup.OpenComponent();
    EXPECT_EQ(popup.getPosition(), juce::Point<int>(150, 135)) << "centred again";
}

TEST_F(TopLevelPlacementTest, WithoutParentOpeningDoesNothing)
{
    // Never added to a parent, so opening has nothing to be placed in and must return without an
    // effect.
    ATopLevelComponent lone("Lone");
    lone.OpenComponent();
    EXPECT_FALSE(lone.isVisible());

    auto parent = std::make_unique<SmartComponent>("Parent");
    ATopLevelComponent popup("T");
    parent->addChildComponent(popup);
    // This is the step in which the popup takes note of its parent; adding it as a child comes
    // first.
    popup.UpdateAfterChildrenLoading();
    EXPECT_EQ(popup.GetTopLevelParent(), parent.get());
    // The popup lives on the stack and survives its parent here. It must not keep the old pointer,
    // because OpenComponent below would use it.
    parent.reset();
    EXPECT_EQ(popup.GetTopLevelParent(), nullptr) << "a deleted parent is forgotten";
    popup.OpenComponent();
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(TopLevelPlacementTest, ThePanelDarkensOnlyWhenAsked)
{
    struct Case
    {
        const char* attributes;
        juce::Colour centre; // a pixel of the parent outside the popup, over a white parent
    };
    // White under black of alpha 0x80 leaves 255 - 128 = 127, or 0x7F, in every channel. The
    // second row names a colour without asking for darkening, and the parent stays white.
    const Case cases[] = {
        { "", juce::Colours::white },
        { R"(darkening-color="FF0000FF")", juce::Colours::white },
        { R"(darkening-parent="1")", juce::Colour(0xFF7F7F7F) },
        { R"(darkening-parent="1" darkening-color="FF0000FF")", juce::Colour(0xFF0000FF) },
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const std::string title = "T" + std::to_string(++n);
        ViewComp root {"View"};
        root.setSize(400, 320);
        TestBuilder builder {&root, 0, nullptr};
        const auto path = mFolder / "dark.xml";
        // The parent is painted white so that the panel's effect can be measured, and the popup is
        // green to be told apart from both.
        WriteFile(path, "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"320\" bg-color=\"FFFFFFFF\"><toplevel title=\"" + title
                            + "\" x=\"0\" y=\"0\" w=\"100\" h=\"50\" bg-color=\"FF00FF00\" " + c.attributes
                            + "/></components></rootnode>");
        const auto built = TryBuildUI(builder, path.string());
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& popup = FindBuilt<ATopLevelComponent>(builder, title);
        juce::Component& parent = *popup.getParentComponent();
        popup.OpenComponent();
        const juce::Image image = PaintOverBlack(parent);
        // Two opposite corners, both outside the centred popup, show that the panel covers the
        // whole parent. The small tolerance allows for rounding when colours are blended.
        for (const juce::Point<int> p : { juce::Point<int>(1, 1), juce::Point<int>(parent.getWidth() - 2, parent.getHeight() - 2) })
        {
            const juce::Colour pixel = image.getPixelAt(p.x, p.y);
            EXPECT_NEAR(pixel.getRed(), c.centre.getRed(), 2) << c.attributes << " " << ColourText(pixel);
            EXPECT_NEAR(pixel.getGreen(), c.centre.getGreen(), 2) << c.attributes << " " << ColourText(pixel);
            EXPECT_NEAR(pixel.getBlue(), c.centre.getBlue(), 2) << c.attributes << " " << ColourText(pixel);
        }
        // The middle of the popup, 50 and 25 being half its width and height, has to keep its pure
        // colour without any darkening.
        EXPECT_EQ(image.getPixelAt(popup.getX() + 50, popup.getY() + 25), juce::Colour(0xFF00FF00))
            << "the popup is drawn over the panel";
    }
}

TEST_F(TopLevelPlacementTest, EscapeAndPanelClicksCloseOnlyWhenConfigured)
{
    struct Case
    {
        const char* attributes;
        juce::KeyPress key; // or no key: a click on the panel
        bool openAfter;
    };
    // Only the bare Escape key closes, and only with the option set; with Shift or Ctrl held it
    // does not. Rows with an empty key test a click on the panel instead.
    const Case cases[] = {
        { "", Key(juce::KeyPress::escapeKey), true },
        { R"(close-on-escape="1")", Key(juce::KeyPress::escapeKey), false },
        { R"(close-on-escape="1")", Key(juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier), true },
        { R"(close-on-escape="1")", Key(juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier), true },
        { R"(close-on-escape="1")", Key('a'), true },
        { "", {}, true },
        { R"(close-on-click="1")", {}, false },
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const std::string title = "T" + std::to_string(++n);
        ASSERT_FALSE(Build("<toplevel title=\"" + title + "\" x=\"0\" y=\"0\" w=\"100\" h=\"50\" " + c.attributes + "/>").Failed());
        auto& popup = Find<ATopLevelComponent>(title);
        popup.OpenComponent();
        // A new capture for every pass, so the message expected below is counted from zero.
        LogCapture log({ "gui info" });
        // A default key press is not valid and selects the click branch. In the key branch the key
        // counts as used even when the popup stays open.
        if (c.key.isValid())
            EXPECT_TRUE(popup.keyPressed(c.key)) << "every key is used: " << c.attributes;
        else
        {
            auto& panel = popup.GetTransparentPanel();
            // The popup reacts to the press and not to the release. The release is still sent
            // afterwards, to a panel that may be hidden by then, and must not change the result.
            panel.mouseDown(MouseAt(panel, 5.0f, 5.0f));
            EXPECT_EQ(log.Count("Click on transparent panel " + title + "_TransparentPanel"), 1u) << log.AllLines();
            EXPECT_EQ(popup.isVisible(), c.openAfter) << "closed at the press: " << c.attributes;
            panel.mouseUp(MouseAt(panel, 5.0f, 5.0f));
        }
        EXPECT_EQ(popup.isVisible(), c.openAfter) << c.attributes << " " << c.key.getTextDescription();
        // Some rows leave the popup open; closing it here keeps it from lying on top of the next
        // one in the same parent.
        popup.CloseComponent();
    }
}

TEST_F(TopLevelPlacementTest, OpenFinishedIsEmittedAtEveryOpening)
{
    ASSERT_FALSE(Build(R"(<toplevel title="T" x="0" y="0" w="100" h="50"/>)").Failed());
    auto& popup = Find<ATopLevelComponent>("T");
    RegistryEntry entry;
    ASSERT_TRUE(popup.GetSignal("OpenFinished", entry));
    int opened = 0;
    // The check inside the callback shows that the signal comes after the popup has become
    // visible, not before.
    auto connection = boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([&] {
        EXPECT_TRUE(popup.isVisible());
        ++opened;
    });
    popup.OpenComponent();
    EXPECT_EQ(opened, 1);
    popup.CloseComponent();
    popup.OpenComponent();
    EXPECT_EQ(opened, 2);
    popup.CloseComponent();
    // Runs the layout on a closed popup. It shares the placing with opening, but must not count as
    // one.
    popup.UpdateChildrenBounds();
    EXPECT_EQ(opened, 2) << "a closed popup is only re-placed";
}

// ---------------------------------------------------------------------------------------------
// Windows

using WindowTest = TopLevelFixture;

TEST_F(WindowTest, TheCloseButtonSitsInTheTitleBarAndClosesTheWindow)
{
    struct Case
    {
        const char* attributes;
        juce::Rectangle<int> button;
    };
    // The button is centred in the bar's height and keeps the same distance from the right edge:
    // (26 - 40) / 2 = -7 lets it stick out by 7 pixels on both sides, (60 - 50) / 2 = 5 and (26 -
    // 20) / 2 = 3 keep it inside.
    const Case cases[] = {
        { "", { 200 - 40 + 7, -7, 40, 40 } },
        { R"(title-height="60")", { 200 - 50 - 5, 5, 50, 50 } },
        { R"(close-button-size="20")", { 200 - 20 - 3, 3, 20, 20 } },
        // The lowest title height: no overflow on the way to the button, which stays at the
        // layout's limits.
        { R"(title-height="-2147483648")", { 1 << 20, -(1 << 20), 40, 40 } },
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const std::string title = "W" + std::to_string(++n);
        ASSERT_FALSE(Build("<window title=\"" + title + "\" window-title=\"Settings\" x=\"0\" y=\"0\" w=\"200\" h=\"130\" "
                           + c.attributes + "/>")
                         .Failed());
        auto& window = Find<AWindow>(title);
        Button& close = window.GetCloseButton();
        EXPECT_EQ(close.getName().toStdString(), title + "_Close");
        EXPECT_EQ(close.getBounds(), c.button) << c.attributes;
        EXPECT_EQ(window.FindChildComponent(title + "_Close", false), &close) << "an owned child";
        window.OpenComponent();
        // Calls the window's listener directly with the button as the source, so the test does not
        // depend on mouse events reaching it.
        window.onSmartComponentClicked(&close, MouseAt(close));
        EXPECT_FALSE(window.isVisible()) << c.attributes;
    }
}

TEST_F(WindowTest, TheSlotShowsOrHidesTheCloseButton)
{
    ASSERT_FALSE(Build(R"(<window title="W" window-title="Settings" show-close-button="0" x="0" y="0" w="200" h="130"/>)").Failed());
    auto& window = Find<AWindow>("W");
    EXPECT_FALSE(window.GetCloseButton().isVisible());
    RegistryEntry entry;
    ASSERT_TRUE(window.GetSlot("CloseOrOpenCloseButton", entry));
    // The cast needs exactly this function type; any other signature throws.
    const auto slot = boost::any_cast<std::function<void(int)>>(entry.value);
    // Zero shows the button and -1 hides it. It starts hidden through the XML, so the first call
    // has to make a real change.
    slot(0);
    EXPECT_TRUE(window.GetCloseButton().isVisible());
    slot(-1);
    EXPECT_FALSE(window.GetCloseButton().isVisible());
}

TEST_F(WindowTest, ATitlePlaceThatIsNoNumberOrPastTheWidthStillDrawsTheBar)
{
    int n = 0;
    // The attribute is evaluated as an expression: 0/0 and -0/0 are not numbers, and the long
    // value lies far beyond the range of an int. In each case a conversion to pixels has to be
    // guarded before the text is placed.
    for (const char* x : {"0/0", "9999999999999999999999999999999", "-0/0"})
    {
        SCOPED_TRACE(x);
        const std::string title = "X" + std::to_string(++n);
        ASSERT_FALSE(Build("<window title=\"" + title + "\" window-title=\"Settings\" title-text-x=\"" + x
                           + "\" title-bg-color=\"FF0000FF\" show-close-button=\"0\" x=\"0\" y=\"0\" w=\"200\" h=\"130\"/>")
                         .Failed());
        const juce::Image image = PaintOverBlack(Find<AWindow>(title));
        // A pixel near the corner, away from text and button, shows that painting the bar did not
        // depend on a usable text position.
        EXPECT_EQ(image.getPixelAt(2, 2), juce::Colour(0xFF0000FF));
    }
}

TEST_F(WindowTest, TheTitleBarFollowsTheHeight)
{
    ASSERT_FALSE(Build(R"(<window title="W" window-title="Settings" title-height="26" title-bg-color="FF0000FF" )"
                       R"(title-separator-color="FFFF0000" title-text-color="FFFFFF00" show-close-button="0" )"
                       R"(bg-color="FF00FF00" x="0" y="0" w="200" h="130"/>)")
                     .Failed());
    auto& window = Find<AWindow>("W");
    // The bar's height is kept as a share of the window's height, 26 / 130 = 0.2, so at 260 it
    // becomes 52.
    EXPECT_FLOAT_EQ(window.GetTitleRatio(), 26.0f / 130.0f);
    window.setSize(400, 260);
    EXPECT_EQ(window.GetTitleBarHeight(), 52);
    const juce::Image image = PaintOverBlack(window);
    EXPECT_EQ(image.getPixelAt(2, 2), juce::Colour(0xFF0000FF)) << "the bar";
    // The bar fills rows 0 to 51, so the separator is the first row below it.
    EXPECT_EQ(image.getPixelAt(200, 52), juce::Colour(0xFFFF0000)) << "the separator under it";
    EXPECT_EQ(image.getPixelAt(8, 52), juce::Colour(0xFF00FF00)) << "the separator keeps 16 pixels from the sides";
    EXPECT_EQ(image.getPixelAt(200, 150), juce::Colour(0xFF00FF00)) << "the window's background";
    int titlePixels = 0;
    // Counts yellowish pixels inside the bar. The blue bar has neither red nor green, and the red
    // separator lies below the counted rows. Thresholds replace an exact colour because the edges
    // of the letters are blended.
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 400; ++x)
            if (image.getPixelAt(x, y).getRed() > 128 && image.getPixelAt(x, y).getGreen() > 128)
                ++titlePixels;
    EXPECT_GT(titlePixels, 20) << "the yellow title text";
}

// ---------------------------------------------------------------------------------------------
// Web page placeholder

using WebBrowserTest = TopLevelFixture;

TEST_F(WebBrowserTest, ItShowsLoadingAndLogsTheMissingRuntime)
{
    // The maker's shared folder beside the products' data folders, not inside this product's.
    const std::string candidate = std::string(std::getenv("XDG_DATA_HOME")) + "/Corvell/Shared/x64/webview2";
    // The expected path is derived from XDG_DATA_HOME, which has to be set when this runs.
    // Checking it first makes the later comparisons meaningful.
    ASSERT_EQ(WebBrowser::GetWebViewCandidateFolder(), candidate);
    {
        // The block ends this capture before the folder is created, so the two halves of the test
        // count their messages apart.
        LogCapture log({ "gui error" });
        ASSERT_FALSE(Build(R"(<webbrowser title="B" x="0" y="0" w="120" h="60"/>)").Failed());
        EXPECT_EQ(log.Count("[WebBrowser] unable to find webview2 folder in ProgramData folder: " + candidate), 1u)
            << log.AllLines();
    }
    auto& browser = Find<WebBrowser>("B");
    // Without the folder the path stays empty, yet the component is built and shows its text.
    EXPECT_EQ(browser.GetWebViewFolder(), "");
    EXPECT_EQ(browser.GetText(), "Loading...");
    RegistryEntry entry;
    // Both signals can be looked up even though no page can be loaded, so views that connect to
    // them still build.
    EXPECT_TRUE(browser.GetSignal("newurl", entry));
    EXPECT_TRUE(browser.GetSignal("newurlfinished", entry));
    const juce::Image image = PaintOverBlack(browser);
    EXPECT_EQ(image.getPixelAt(1, 1), juce::Colours::white);
    int textPixels = 0;
    // Dark pixels on the white ground can only be the text. Half brightness is the limit, because
    // the edges of the letters are blended.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if (image.getPixelAt(x, y).getBrightness() < 0.5f)
                ++textPixels;
    EXPECT_GT(textPixels, 10) << "the text";

    // Created only now; the first half depends on the folder being absent.
    std::filesystem::create_directories(candidate);
    LogCapture log({ "gui error" });
    const auto document = ParseXml("<webbrowser/>");
    // The folder is looked up when a component is created, so a second one is needed to find it.
    // It is made straight from a snippet, without a view or builder.
    auto found = WebBrowser::Create(*document->mRoot, "C");
    EXPECT_EQ(found->GetWebViewFolder(), candidate);
    EXPECT_EQ(log.Count("webview2"), 0u) << log.AllLines();
}

} // namespace
