/*
 * Tests the clickable list of tutorials and its play with the tutorial action and the step
 * navigation box. Build() makes the box and the list from layout text; Attach() creates the action
 * over a catalogue, registers it, lets the list find it and calls Show(), which hands the
 * catalogue's categories to the list and lays it out. The list turns each category into a group of
 * a header and buttons. For tests that launch tutorials BuildWindow() adds the remaining window
 * parts and the overlay, and Click() drives the buttons.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelCount.h"

#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"
#include "jucecorvelllib/src/tutorials/TutoListComponent.h"
#include "jucecorvelllib/src/tutorials/TutoTextDisplay.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Strings = std::vector<std::string>;

// Style children: the main title green, headers blue, bodies red; distinct spacings.
const std::string kStyles =
    R"(<maintitle font="DejaVu Sans" fontsize="20" text-color="#FF00FF00" text-y="10" text-x="4" uppercase="1"/>)"
    R"(<header font="DejaVu Sans" fontsize="16" text-color="#FF0000FF" text-y="6" text-x="2"/>)"
    R"(<body font="DejaVu Sans" fontsize="14" text-color="#FFFF0000" text-y="3" text-x="8"/>)";

// The step navigation box of the tutorial window's layout file.
const std::string kTextBox =
    R"(<smartcomponent title="tuto_TextBox" x="0" y="250" w="400" h="50">)"
    R"(<smartcomponent title="tuto_TextBox_Steps" x="0" y="0" w="40" h="20"/>)"
    R"(<smartcomponent title="Row" x="40" y="0" w="360" h="50">)"
    R"(<test-button title="tuto_TextBox_Prev" text="Back" x="0" y="0" w="60" h="20"/>)"
    R"(<test-button title="tuto_TextBox_Next" text="Onwards" x="100" y="0" w="60" h="20"/>)"
    R"(<test-button title="tuto_TextBox_Close" text="X" x="200" y="0" w="60" h="20"/></smartcomponent>)"
    R"(</smartcomponent>)";

// Each step waits for "next" and has a single body text, "Step 1", "Step 2" and so on, so a test
// can tell from the displayed text which step is showing.
Tutorial Named(const std::string& name, const std::string& category, int steps = 1)
{
    Tutorial tutorial;
    tutorial.name = name;
    tutorial.category = category;
    for (int i = 0; i < steps; ++i)
    {
        TutoStep step;
        step.screen.title = "S" + std::to_string(i + 1);
        step.screen.cond = kTutoCondNext;
        step.screen.texts = { { kTutoStyleBody, "Step " + std::to_string(i + 1) } };
        tutorial.steps.push_back(step);
    }
    return tutorial;
}

/** The list "Tuto_List" (200 wide) beside the navigation box, and the action "Tutorial" over
    a catalogue handed in, as the tutorial action hands its categories to the list. */
class TutoListTest : public ::testing::Test
{
protected:
    // The list is built 1 high because Layout() gives it its real height. The build looks for the
    // action already and, finding none, leaves the list unattached; Attach() repeats that search
    // by hand once the action exists. `extra` adds further components beside the list.
    TutoListComponent& Build(const std::string& extra = {})
    {
        const auto built = mView.Build(kTextBox + R"(<tuto-list title="Tuto_List" x="0" y="0" w="200" h="1" )"
                                                  R"(bg-color="#FF102030">)"
                                           + kStyles + "</tuto-list>" + extra,
                                       "");
        // EXPECT and not ASSERT, as the function has to return a reference.
        EXPECT_FALSE(built.Failed()) << built.mError;
        return List();
    }

    TutoListComponent& List() { return mView.Find<TutoListComponent>("Tuto_List"); }

    /** The action over `catalogue`, found by the list; the list then shows the catalogue. */
    TutorialAction& Attach(const std::vector<Tutorial>& catalogue, bool hasCategories, const std::string& host = {})
    {
        // The order counts: the action must be registered before InitAfterAllGUILoaded() looks it
        // up by name, and the host's name must be set before Show(), since the grouping of the
        // routing tutorials depends on it.
        DeclarativeUI::SShared& shared = mView.mBuilder.GetShared();
        mAction = std::make_unique<TutorialAction>("Tutorial", "Explore The Instrument", nullptr,
                                                   std::vector<std::int32_t> {}, catalogue, shared, &mView.mModel,
                                                   mFolder.string(), hasCategories);
        shared.RegisterAction("Tutorial", mAction.get());
        mAction->mHostTutoName = host;
        List().InitAfterAllGUILoaded(shared);
        Show();
        return *mAction;
    }

    // SetCategory() replaces one group's contents; the single Layout() afterwards places
    // everything. Tests that change the action's mTutorials call this again, because the list does
    // not watch the catalogue.
    void Show()
    {
        for (const TutorialCategory& category : mAction->GetTutorialsByCategory())
            List().SetCategory(category.category, category.names);
        List().Layout();
    }

    /** Per group: the header's name, then the buttons' names. */
    std::vector<Strings> Shown()
    {
        // Uses the components' names, which keep the full tutorial name such as "01_Intro", while
        // the visible text is shortened to "Intro". Headers are listed even when they are not
        // shown.
        std::vector<Strings> groups;
        for (const TutoListComponent::Group& group : List().GetGroups())
        {
            Strings names { group.header->getName().toStdString() };
            for (const auto& button : group.buttons)
                names.push_back(button->getName().toStdString());
            groups.push_back(names);
        }
        return groups;
    }

    /** The tutorial window around the list: the action's overlay, window, title and step
        texts, and the action started over them. */
    TutorialAction& BuildWindow()
    {
        // These parts come from the layout under the titles that the tests and the action look up.
        // The text display starts 1 high inside its own viewport.
        Build(R"(<smartcomponent title="Tutorial_Main" x="0" y="0" w="400" h="300"/>)"
              R"(<smartcomponent title="Tutorial_Title" x="0" y="0" w="400" h="20"/>)"
              R"(<zoomablecomponent title="Tuto Text Viewport" x="200" y="0" w="200" h="200" )"
              R"(attached_comp="Tutorial_TextDisplay"><tuto_text_display title="Tutorial_TextDisplay" x="0" y="0" )"
              R"(w="200" h="1"/></zoomablecomponent>)");
        // The overlay is made in code, not in the layout, so it must be registered under its name
        // by hand before the action starts and looks for its parts. It is added without being
        // shown.
        mFocus = std::make_unique<TutoFocusComponent>("Tutorial_Focus");
        mFocus->SetViewport(&mView.Find<ZoomableComponent>("Tuto Text Viewport"));
        mView.mRoot.addChildComponent(*mFocus);
        mView.mBuilder.GetShared().RegisterComponent("Tutorial_Focus", mFocus.get());
        // Starts with an empty catalogue; tests fill mTutorials themselves and then call Show().
        // onAllGUILoaded() comes last, when every window part exists.
        TutorialAction& action = Attach({}, false);
        action.onAllGUILoaded();
        return action;
    }

    // Calls the handlers directly at the component's centre. No hit testing takes place, so the
    // overlay cannot swallow the click.
    static void Click(DeclarativeUI::SmartComponent& component)
    {
        const auto centre = component.getLocalBounds().getCentre().toFloat();
        component.mouseDown(MouseAt(component, centre.x, centre.y));
        component.mouseUp(MouseAt(component, centre.x, centre.y));
    }

    // Members are destroyed from the bottom up: the overlay and the action go while the view with
    // its root, viewport and shared data still exists, and the toolkit goes last.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("tuto-list");
    ActionsView mView;
    std::unique_ptr<TutorialAction> mAction;
    std::unique_ptr<TutoFocusComponent> mFocus;
};

// Font, size, colour and both offsets are required in a style child, while uppercase may be left
// out, as the header and body styles do. A style with no child at all falls back to defaults.
TEST_F(TutoListTest, StyleChildrenAreReadAndTheirRequiredAttributesReported)
{
    TutoListComponent& list = Build();
    EXPECT_EQ(list.GetStyle(kTutoStyleMainTitle).textColour, juce::Colour(0xFF00FF00));
    EXPECT_FLOAT_EQ(list.GetStyle(kTutoStyleMainTitle).fontSize, 20.0f);
    EXPECT_FLOAT_EQ(list.GetStyle(kTutoStyleMainTitle).textX, 4.0f);
    EXPECT_TRUE(list.GetStyle(kTutoStyleMainTitle).uppercase);
    EXPECT_FALSE(list.GetStyle(kTutoStyleBody).uppercase);
    EXPECT_FLOAT_EQ(list.GetStyle(kTutoStyleBody).textY, 3.0f);
    // A style without its child keeps the defaults.
    const TutoTextStyleDefinition& tips = list.GetStyle(kTutoStyleTips);
    EXPECT_FLOAT_EQ(tips.fontSize, 26.0f);
    EXPECT_EQ(tips.textColour, juce::Colour(0xFFFFFFFF));
    EXPECT_FLOAT_EQ(tips.textY, 8.0f);
    EXPECT_FLOAT_EQ(tips.textX, 0.0f);
    EXPECT_FALSE(tips.uppercase);

    struct Case
    {
        const char* name;
        std::string child;
        const char* error;
    };
    const std::string font = R"(font="DejaVu Sans" )";
    // Each case leaves out exactly one required attribute, so the error must name that one. The
    // tags vary to show that the rule is not tied to one style.
    const Case cases[] = {
        { "no font", R"(<body fontsize="1" text-color="red" text-y="1" text-x="1"/>)", "Attribute (font) required not defined" },
        { "no size", "<body " + font + R"(text-color="red" text-y="1" text-x="1"/>)", "Attribute (fontsize) required not defined" },
        { "no colour", "<tips " + font + R"(fontsize="1" text-y="1" text-x="1"/>)", "Attribute (text-color) required not defined" },
        { "no y", "<header " + font + R"(fontsize="1" text-color="red" text-x="1"/>)", "Attribute (text-y) required not defined" },
        { "no x", "<title " + font + R"(fontsize="1" text-color="red" text-y="1"/>)", "Attribute (text-x) required not defined" },
    };
    for (const Case& c : cases)
    {
        ActionsView view;
        const auto built = view.Build(R"(<tuto-list title="L" x="0" y="0" w="10" h="10">)" + c.child + "</tuto-list>", "");
        ASSERT_TRUE(built.Failed()) << c.name;
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << c.name << ": " << built.mError;
    }
    // A face the system and the bundle lack costs the style its look, not the list.
    ActionsView unknownFont;
    ASSERT_FALSE(unknownFont
                     .Build(R"(<tuto-list title="L" x="0" y="0" w="10" h="10">)"
                            R"(<body font="NoSuchFace.ttf" fontsize="1" text-color="red" text-y="1" text-x="1"/></tuto-list>)",
                            "")
                     .Failed());
    // The generic sans-serif name takes the place of the unknown face, and the build still
    // succeeds.
    EXPECT_EQ(unknownFont.Find<TutoListComponent>("L").GetStyle(kTutoStyleBody).font.getTypefaceName(), "<Sans-Serif>");

    // The attributes may come from the child's predefined style, with constants put in.
    ActionsView styled;
    const auto built = styled.Build(R"(<tuto-list title="L" x="0" y="0" w="10" h="10">)"
                                    R"(<body predefined-style="tuto" fontsize="2 * 9"/></tuto-list>)",
                                    "");
    ASSERT_TRUE(built.Failed()); // no such style yet: the style's attributes are missing
    const auto path = styled.mFolder / "styled.xml";
    // "fontsize" is given in both places: the child's own expression wins over the style's 5 and
    // is worked out as 2 * 9 = 18. The colour, offsets and uppercase flag are taken from the
    // style.
    WriteFile(path, R"(<rootnode><predefined-styles><predefined-style title="tuto" font="DejaVu Sans" )"
                    R"(fontsize="5" text-color="#FF112233" text-y="2" text-x="7" uppercase="1"/></predefined-styles>)"
                    R"(<components><tuto-list title="L" x="0" y="0" w="10" h="10">)"
                    R"(<body predefined-style="tuto" fontsize="2 * 9"/></tuto-list></components></rootnode>)");
    // A fresh view, because the previous one has already been through a failed build.
    ActionsView fromStyle;
    ASSERT_FALSE(TryBuildUI(fromStyle.mBuilder, path.string()).Failed());
    const TutoTextStyleDefinition& body = fromStyle.Find<TutoListComponent>("L").GetStyle(kTutoStyleBody);
    EXPECT_FLOAT_EQ(body.fontSize, 18.0f);
    EXPECT_EQ(body.textColour, juce::Colour(0xFF112233));
    EXPECT_FLOAT_EQ(body.textX, 7.0f);
    EXPECT_TRUE(body.uppercase);
}

TEST_F(TutoListTest, WithoutTheTutorialActionTheListWarnsAndStaysEmpty)
{
    // The capture starts before Build(), as the list looks for the action, and warns, during the
    // build.
    LogCapture log({ "gui warning" });
    TutoListComponent& list = Build();
    EXPECT_EQ(log.Count("Tutorial not found"), 1u) << log.AllLines();
    EXPECT_EQ(list.GetAction(), nullptr);
    EXPECT_EQ(list.nextButton, nullptr);
    // Without an action neither call may do anything: no group, no title and no child component
    // results.
    list.SetCategory("Main Panel", { "01_Intro" });
    list.Layout();
    EXPECT_TRUE(list.GetGroups().empty());
    EXPECT_EQ(list.GetTitleLabel(), nullptr);
    EXPECT_EQ(list.getNumChildComponents(), 0);
}

TEST_F(TutoListTest, BindsTheNavigationBoxAndReportsAMissingPart)
{
    TutoListComponent& list = Build();
    // An empty catalogue is enough here, since the navigation box is bound when the list is
    // initialised, whatever there is to show.
    Attach({}, false);
    EXPECT_EQ(list.textBox, &mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox"));
    EXPECT_EQ(list.stepsLabel, &mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox_Steps"));
    EXPECT_EQ(list.nextButton, &mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox_Next"));
    EXPECT_EQ(list.prevButton, &mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox_Prev"));
    EXPECT_EQ(list.closeButton, &mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox_Close"));
    // The button's own text is remembered at binding, because the last step replaces it with
    // "Close" and earlier steps need it back.
    EXPECT_EQ(list.nextText, "Onwards");

    struct Case
    {
        const char* missing;
        const char* error;
    };
    const Case cases[] = {
        { "tuto_TextBox_Steps", "tuto_TextBox_Steps in gui-tuto.xml not found ." },
        { "tuto_TextBox_Close", "mTuto_TextBox_Close in gui-tuto.xml not found ." },
        { "tuto_TextBox_Next", "mTuto_TextBox_Next in gui-tuto.xml not found ." },
        { "tuto_TextBox_Prev", "mTuto_TextBox_Prev in gui-tuto.xml not found ." },
        { "tuto_TextBox", "Mandatory component tuto_TextBox not found." },
    };
    for (const Case& c : cases)
    {
        std::string box = kTextBox;
        // The closing quote is part of the search text, so "tuto_TextBox" finds the box itself and
        // not the first title that merely starts the same way. Renaming the component keeps the
        // rest of the layout valid, so the build passes and the error arises in the later binding.
        const std::string title = std::string("title=\"") + c.missing + "\"";
        box.replace(box.find(title), title.size(), "title=\"Other\"");
        ActionsView view;
        ASSERT_FALSE(view.Build(box + R"(<tuto-list title="Tuto_List" x="0" y="0" w="10" h="10"/>)", "").Failed());
        // Declared after the view, so the action is destroyed before the shared data and model
        // that it was given.
        TutorialAction action("Tutorial", "T", nullptr, {}, {}, view.mBuilder.GetShared(), &view.mModel,
                              mFolder.string(), false);
        view.mBuilder.GetShared().RegisterAction("Tutorial", &action);
        // Caught by hand so that the message can be checked as well as the throw; reaching the
        // line after the call is itself a failure.
        try
        {
            view.Find<TutoListComponent>("Tuto_List").InitAfterAllGUILoaded(view.mBuilder.GetShared());
            ADD_FAILURE() << c.missing << " missing went unreported";
        }
        catch (const std::exception& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

TEST_F(TutoListTest, ShowsOneGroupPerCategoryAndHeadersOnlyWithCategories)
{
    TutoListComponent& list = Build();
    // "Tour" comes after the tutorial of another category and still joins the first group: groups
    // appear in the order in which their category is first met, and buttons in catalogue order.
    const std::vector<Tutorial> catalogue { Named("01_Intro", "Main Panel"), Named("02_Sound Design", "Main Panel"),
                                            Named("03_Effects", "Effects"), Named("Tour", "Main Panel") };
    Attach(catalogue, true);
    EXPECT_EQ(Shown(), (std::vector<Strings> { { "Main Panel", "01_Intro", "02_Sound Design", "Tour" },
                                               { "Effects", "03_Effects" } }));
    const TutoListComponent::Group& main = list.GetGroups()[0];
    EXPECT_TRUE(main.header->isVisible());
    EXPECT_EQ(main.header->getParentComponent(), &list);
    EXPECT_EQ(main.header->GetText(), "Main Panel");
    // The buttons show the display names and take the list's fill colour in both states.
    Strings texts;
    for (const auto& button : main.buttons)
    {
        texts.push_back(button->GetText());
        EXPECT_EQ(button->GetInactiveBackgroundColour(), juce::Colour(0xFF102030));
        EXPECT_EQ(button->GetActiveBackgroundColour(), juce::Colour(0xFF102030));
        EXPECT_EQ(button->getParentComponent(), &list);
        EXPECT_TRUE(button->isVisible());
    }
    // A leading number and underscore are dropped for display, and a name without them, such as
    // "Tour", is shown as it is.
    EXPECT_EQ(texts, (Strings { "Intro", "Sound Design", "Tour" }));

    // A catalogue without any category element: one group of the default category, no header.
    ActionsView plainView;
    ASSERT_FALSE(plainView.Build(kTextBox + R"(<tuto-list title="Tuto_List" x="0" y="0" w="200" h="1">)" + kStyles
                                     + "</tuto-list>",
                                 "")
                     .Failed());
    // The final `false` tells the action that the catalogue had no category elements. The
    // tutorials still carry "Main Panel", so it is this flag and not the names that decides about
    // headers.
    TutorialAction plain("Tutorial", "T", nullptr, {}, { Named("01_Intro", "Main Panel"), Named("02_More", "Main Panel") },
                         plainView.mBuilder.GetShared(), &plainView.mModel, mFolder.string(), false);
    plainView.mBuilder.GetShared().RegisterAction("Tutorial", &plain);
    auto& plainList = plainView.Find<TutoListComponent>("Tuto_List");
    plainList.InitAfterAllGUILoaded(plainView.mBuilder.GetShared());
    for (const TutorialCategory& category : plain.GetTutorialsByCategory())
        plainList.SetCategory(category.category, category.names);
    plainList.Layout();
    ASSERT_EQ(plainList.GetGroups().size(), 1u);
    // The header object exists even so, but it is neither visible nor a child of the list. Code
    // that walks the groups can rely on the pointer.
    EXPECT_FALSE(plainList.GetGroups()[0].header->isVisible());
    EXPECT_EQ(plainList.GetGroups()[0].header->getParentComponent(), nullptr);
    EXPECT_EQ(plainList.GetGroups()[0].buttons.size(), 2u);
}

TEST_F(TutoListTest, SettingACategoryAgainReplacesItsButtons)
{
    TutoListComponent& list = Build();
    Attach({ Named("01_Intro", "Main Panel"), Named("02_More", "Main Panel") }, true);
    // Title, header and two buttons make 4 children. Setting the same names again must not double
    // them, and one name in place of two must bring the count to 3.
    const int children = list.getNumChildComponents();
    list.SetCategory("Main Panel", { "01_Intro", "02_More" });
    EXPECT_EQ(Shown(), (std::vector<Strings> { { "Main Panel", "01_Intro", "02_More" } }));
    list.SetCategory("Main Panel", { "03_Other" });
    EXPECT_EQ(Shown(), (std::vector<Strings> { { "Main Panel", "03_Other" } }));
    list.Layout();
    EXPECT_EQ(list.getNumChildComponents(), children - 1);
}

// This category shows a single tutorial: the one named like the current host, else "Unknown Host",
// else none. In the last case the whole group disappears, header included. Other categories are
// not filtered.
TEST_F(TutoListTest, RoutingHelpShowsOnlyTheCurrentHostsTutorial)
{
    struct Case
    {
        const char* name;
        std::string host;
        Strings tutorials;
        std::vector<Strings> shown;
    };
    // The order of names differs between cases, so the fallback must be found by name and not by
    // its position.
    const Case cases[] = {
        { "the host's own", "Ableton Live", { "Steinberg Cubase", "Ableton Live", "Unknown Host" },
          { { "Main Panel", "01_Intro" }, { "Routing Help", "Ableton Live" } } },
        { "unknown host", "Reaper", { "Steinberg Cubase", "Ableton Live", "Unknown Host" },
          { { "Main Panel", "01_Intro" }, { "Routing Help", "Unknown Host" } } },
        { "no host reported yet", "", { "Unknown Host", "Ableton Live" },
          { { "Main Panel", "01_Intro" }, { "Routing Help", "Unknown Host" } } },
        { "neither", "Reaper", { "Steinberg Cubase", "Ableton Live" }, { { "Main Panel", "01_Intro" } } },
    };
    for (const Case& c : cases)
    {
        ActionsView view;
        ASSERT_FALSE(view.Build(kTextBox + R"(<tuto-list title="Tuto_List" x="0" y="0" w="200" h="1">)" + kStyles
                                    + "</tuto-list>",
                                "")
                         .Failed());
        std::vector<Tutorial> catalogue { Named("01_Intro", "Main Panel") };
        for (const std::string& name : c.tutorials)
            catalogue.push_back(Named(name, "Routing Help"));
        TutorialAction action("Tutorial", "T", nullptr, {}, catalogue, view.mBuilder.GetShared(), &view.mModel,
                              mFolder.string(), true);
        // Set before the categories are requested, as the choice depends on it.
        action.mHostTutoName = c.host;
        view.mBuilder.GetShared().RegisterAction("Tutorial", &action);
        auto& list = view.Find<TutoListComponent>("Tuto_List");
        list.InitAfterAllGUILoaded(view.mBuilder.GetShared());
        for (const TutorialCategory& category : action.GetTutorialsByCategory())
            list.SetCategory(category.category, category.names);
        list.Layout();
        std::vector<Strings> shown;
        for (const TutoListComponent::Group& group : list.GetGroups())
        {
            Strings names { group.header->getName().toStdString() };
            for (const auto& button : group.buttons)
                names.push_back(button->getName().toStdString());
            shown.push_back(names);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        // A vanished category leaves no component behind.
        EXPECT_EQ(list.getNumChildComponents(), 1 + static_cast<int>(shown.size()) + static_cast<int>(shown.size()))
            << c.name;
    }
}

// Recomputes the stacking from the heights actually obtained, as these depend on the font, and
// compares each position with it. Then the same list is checked at twice the scale and with
// nothing left to show.
TEST_F(TutoListTest, LayoutStacksTitleHeadersAndButtonsAndSizesTheList)
{
    TutoListComponent& list = Build();
    Attach({ Named("01_Intro", "Main Panel"), Named("02_More", "Main Panel"), Named("03_Fx", "Effects") }, true);
    const DeclarativeUI::SmartComponent* title = list.GetTitleLabel();
    ASSERT_NE(title, nullptr);
    // Uppercase affects just the displayed text; the label's own text stays as the action supplied
    // it.
    EXPECT_EQ(title->GetText(), "Explore The Instrument");
    EXPECT_EQ(title->GetTextPart().GetDisplayText(), "EXPLORE THE INSTRUMENT");
    EXPECT_EQ(title->getPosition(), juce::Point<int>(4, 0));
    EXPECT_EQ(title->getWidth(), 200);
    EXPECT_GT(title->getHeight(), 10);

    // Each element follows the one before it: after the title its text-y, after a header or a
    // button the body's text-y, after a group twice the header's text-y.
    const auto& groups = list.GetGroups();
    // Positions are added up as floats and stored as whole pixels, so each may be off by up to
    // one.
    const auto near = [](int actual, float expected) { return std::abs(actual - expected) <= 1.0f; };
    float y = static_cast<float>(title->getBottom()) + 10.0f;
    for (const TutoListComponent::Group& group : groups)
    {
        EXPECT_TRUE(near(group.header->getY(), y)) << group.header->getY() << " " << y;
        EXPECT_EQ(group.header->getX(), 2);
        EXPECT_GT(group.header->getHeight(), 8);
        y = static_cast<float>(group.header->getBottom()) + 3.0f;
        for (const auto& button : group.buttons)
        {
            EXPECT_TRUE(near(button->getY(), y)) << button->getName() << " " << button->getY() << " " << y;
            EXPECT_EQ(button->getX(), 8);
            EXPECT_EQ(button->getWidth(), 200);
            EXPECT_GT(button->getHeight(), 8);
            y = static_cast<float>(button->getBottom()) + 3.0f;
        }
        // The last button has already added 3 for the body's text-y; twice the header's 6 comes on
        // top, so 15 pixels separate a group from what follows. The list's height includes that
        // final gap.
        y += 12.0f;
    }
    EXPECT_TRUE(near(list.getHeight(), y)) << list.getHeight() << " " << y;

    // The buttons draw in the body's font and colours: plain, and dimmed while pressed.
    const Button& button = *groups[0].buttons[0];
    EXPECT_EQ(button.GetInactiveTextColour(), juce::Colour(0xFFFF0000));
    // 204 of 255 is an opacity of 80 percent; the pressed and the hovered state share it.
    EXPECT_EQ(button.GetActiveTextColour(), juce::Colour(0xFFFF0000).withAlpha(static_cast<juce::uint8>(204)));
    EXPECT_EQ(button.GetHoverTextColour(), juce::Colour(0xFFFF0000).withAlpha(static_cast<juce::uint8>(204)));
    EXPECT_FLOAT_EQ(button.GetTextPart().GetFontSize(), 14.0f);

    // Twice the GUI scale: heights and x positions double, the text-y spacings do not.
    FakeRenderState scaled;
    // The render state is a local of this test, so it is taken off the list again before the test
    // ends.
    scaled.mScaleFactor = 2.0f;
    const int titleHeight = title->getHeight();
    list.SetRenderState(&scaled);
    // No Layout() call follows: changing the size is enough to have the children placed anew at
    // the new scale.
    list.setSize(400, list.getHeight());
    // Fetched again instead of reusing the earlier pointer, so that the checks do not depend on
    // the label object surviving the change.
    title = list.GetTitleLabel();
    EXPECT_EQ(title->getX(), 8);
    EXPECT_NEAR(title->getHeight(), 2 * titleHeight, 2);
    EXPECT_FLOAT_EQ(title->GetTextPart().GetFontSize(), 40.0f);
    // The title is twice as high but the gap below it is still 10, not 20, whereas the x offsets
    // went from 4 to 8 and from 8 to 16.
    EXPECT_TRUE(near(groups[0].header->getY(), static_cast<float>(title->getBottom()) + 10.0f));
    EXPECT_EQ(groups[0].buttons[0]->getX(), 16);
    EXPECT_FLOAT_EQ(groups[0].buttons[0]->GetTextPart().GetFontSize(), 28.0f);

    // An empty catalogue still leaves the title, and the list at least 1 high.
    list.SetRenderState(nullptr);
    mAction->mTutorials.clear();
    // With an empty catalogue and no names the category's buttons go, and the layout must still
    // end with a valid height.
    list.SetCategory("Main Panel", {});
    list.Layout();
    EXPECT_GE(list.getHeight(), 1);
}

TEST_F(TutoListTest, ClicksLaunchTutorialsAndDriveTheSteps)
{
    TutorialAction& action = BuildWindow();
    // The catalogue is written straight into the action, so Show() has to follow to create the
    // buttons to click.
    action.mTutorials = { Named("01_Intro", "Main Panel", 2), Named("02_More", "Main Panel", 1) };
    Show();

    auto& steps = mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox_Steps");
    auto& next = mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox_Next");
    auto& display = mView.Find<TutoTextDisplay>("Tutorial_TextDisplay");
    Click(*List().GetGroups()[0].buttons[0]);
    // The id is the tutorial's index in the catalogue, and -1 stands for no tutorial running.
    EXPECT_EQ(action.mCurrentTutoId, 0);
    EXPECT_EQ(mView.Find<DeclarativeUI::SmartComponent>("Tutorial_Title").GetText(), "Intro");
    EXPECT_EQ(steps.GetText(), "1/2");
    EXPECT_EQ(next.GetText(), "Onwards");
    EXPECT_EQ(display.texts, (std::vector<std::pair<TutoTextStyle, std::string>> { { kTutoStyleBody, "Step 1" } }));
    Click(next);
    EXPECT_EQ(steps.GetText(), "2/2");
    // On the last step the "next" button reads "Close". Going back must bring its remembered text
    // and the counter of the first step back.
    EXPECT_EQ(next.GetText(), "Close");
    Click(mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox_Prev"));
    EXPECT_EQ(steps.GetText(), "1/2");
    Click(mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox_Close"));
    EXPECT_EQ(action.mCurrentTutoId, -1);
    EXPECT_FALSE(mView.Find<DeclarativeUI::SmartComponent>("Tutorial_Main").isVisible());
    // Starting the second tutorial after closing the first uses the same list buttons, so closing
    // must leave the list usable. Its single step is first and last at once: "1/1".
    Click(*List().GetGroups()[0].buttons[1]);
    EXPECT_EQ(action.mCurrentTutoId, 1);
    EXPECT_EQ(steps.GetText(), "1/1");
}

// A click is a toolkit callback: a launch or a step that fails is logged and nothing is thrown.
TEST_F(TutoListTest, AClickThatFailsIsLoggedAndThrowsNothing)
{
    struct Case
    {
        std::string what;
        bool stepPreset;
        bool goneFromCatalogue;
        std::string message;
    };
    // The first case fails inside the step, as the fixture gives the action no preset manager. The
    // second fails at launch: the tutorial cannot be found, and reporting that needs a popup which
    // this window lacks, so the logged line is about the popup.
    const std::vector<Case> cases {
        { "a step preset without a preset manager", true, false,
          "The preset Browser Controller hasn't been created yet" },
        { "a tutorial gone from the catalogue, without an error popup", false, true,
          "Tutorials - [TutoList] Mandatory component MessagePopup not found" },
    };
    TutorialAction& action = BuildWindow();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        Tutorial tutorial = Named("01_Intro", "Main Panel", 2);
        if (test.stepPreset)
            tutorial.steps[0].preset = "x.preset";
        action.mTutorials = { tutorial };
        Show();
        // Cleared after Show(), so the button is still there while the tutorial behind it is gone.
        if (test.goneFromCatalogue)
            action.mTutorials.clear();
        // Opened just before the click, so lines from setting up the window do not count.
        LogCapture log({ "gui error" });
        EXPECT_NO_THROW(Click(*List().GetGroups()[0].buttons[0]));
        EXPECT_TRUE(log.HasLine("gui", "error", test.message)) << log.AllLines();
    }
}

// A step whose own call presses the window's "next" has moved on: the window shows the step
// it moved to, not the one that pressed.
TEST_F(TutoListTest, AStepThatPressesNextShowsTheStepItMovedTo)
{
    TutorialAction& action = BuildWindow();
    // The step's signal sends a mouse down with no release, so the button is set to act on the
    // press alone.
    mView.Find<Button>("tuto_TextBox_Next").SetTriggerOnMouseDown(true);
    Tutorial tutorial = Named("01_Intro", "Main Panel", 3);
    // The first step presses "next" while it is still being set up, so the move to step two
    // happens inside the launch of step one. Whatever the outer call does afterwards must not put
    // step one's texts back.
    tutorial.steps[0].signals = { { "tuto_TextBox_Next", "SimulateMouseDown", "" } };
    action.mTutorials = { tutorial };
    Show();
    Click(*List().GetGroups()[0].buttons[0]);
    // The index counts from 0 and the label from 1, so index 1 goes with "2/3".
    EXPECT_EQ(action.GetCurrentStepIndex(), 1u);
    EXPECT_EQ(mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox_Steps").GetText(), "2/3");
    EXPECT_EQ(mView.Find<TutoTextDisplay>("Tutorial_TextDisplay").texts,
              (std::vector<std::pair<TutoTextStyle, std::string>> { { kTutoStyleBody, "Step 2" } }));
    EXPECT_TRUE(mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox_Prev").isVisible());
}

TEST_F(TutoListTest, ADeletedNavigationButtonIsForgotten)
{
    TutoListComponent& list = Build();
    Attach({}, false);
    auto& box = mView.Find<DeclarativeUI::SmartComponent>("tuto_TextBox");
    // The buttons are children of the row and not of the box, so they are deleted through the row.
    // The list must therefore notice the deletion of a component that it neither owns nor
    // contains.
    DeclarativeUI::SmartComponent* row = box.FindChildComponent("Row", false);
    ASSERT_NE(row, nullptr);
    row->DeleteChild(list.nextButton);
    // Just the pointer to the deleted button is cleared; the others stay bound. Deleting a second
    // one shows that this works for more than "next".
    EXPECT_EQ(list.nextButton, nullptr);
    EXPECT_NE(list.prevButton, nullptr);
    row->DeleteChild(list.closeButton);
    EXPECT_EQ(list.closeButton, nullptr);
    EXPECT_NE(list.prevButton, nullptr);
}

TEST_F(TutoListTest, PaintsTitleAndButtonsInTheirStyleColours)
{
    // Kept alive for the whole test, as the painting below depends on it.
    ScopedFullPainting full;
    TutoListComponent& list = Build();
    Attach({ Named("01_Intro", "Main Panel") }, true);
    const juce::Image image = PaintOverBlack(list);
    const auto count = [&image](juce::Rectangle<int> area, auto matches) { return CountPixels(image, area, matches); };
    // The thresholds are loose because glyph edges blend with the background. The three styles
    // have pure green, blue and red, so a pixel of one can hardly pass for another, and finding no
    // red in the title shows that the styles are not mixed up.
    const auto green = [](juce::Colour c) { return c.getGreen() > 150 && c.getRed() < 80; };
    const auto blue = [](juce::Colour c) { return c.getBlue() > 150 && c.getRed() < 80 && c.getGreen() < 80; };
    const auto red = [](juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 80; };
    const auto& group = list.GetGroups()[0];
    EXPECT_GT(count(list.GetTitleLabel()->getBounds(), green), 10);
    EXPECT_EQ(count(list.GetTitleLabel()->getBounds(), red), 0);
    EXPECT_GT(count(group.header->getBounds(), blue), 10);
    // The button starts at x = 8 and is 200 wide, so it reaches 208 in a list of 200. The
    // intersection keeps the count within the image.
    EXPECT_GT(count(group.buttons[0]->getBounds().getIntersection(list.getLocalBounds()), red), 10);
    EXPECT_EQ(count(group.buttons[0]->getBounds().getIntersection(list.getLocalBounds()), green), 0);
    // Between the elements the list's own fill shows.
    EXPECT_TRUE(Near(image.getPixelAt(1, list.GetTitleLabel()->getBottom() + 4), juce::Colour(0xFF102030)));
}

} // namespace
