/*
 * Covers a velocity curve whose shape can be stored in and loaded from profile files, listed in a
 * menu with the factory's first and the user's after them. A choice goes from the list button to a
 * menu, from the returned id to a file, and from its points to the curve and the host parameters.
 * The fixture swaps the profile folders, the menu display and the message popup for its own, so a
 * test decides what the user answers. The folder and menu replacements are global and are taken
 * back when the fixture ends.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/velocity/VelocityEditorTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestMessagePopup.h"

#include "tests/support/ScopedResourcesFolder.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/editors/velocity/BrowsableVelocityEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/DeprecatedVelocityCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::Mouse;
using KeystrandTest::ReadText;
using KeystrandTest::VelocityParams;
using KeystrandTest::WriteFile;
namespace fs = std::filesystem;

// Built from the source folder given at compile time, so the fixtures are found whatever folder
// the tests run from.
const fs::path kFixtures = fs::path(KEYSTRAND_SOURCE_DIR) / "tests/jucecorvelllib/widgets/editors/velocity/fixtures";
const juce::ModifierKeys kLeft = juce::ModifierKeys::leftButtonModifier;

/** "Vel": a 200 x 120 browser holding a 200 x 100 curve of 8 point pairs (points of 40, free
    area 160 x 60) and its list button, over temporary Factory and User folders; the factory
    holds "Linear" and "Lenient". Menus are answered by the test. */
class BrowsableVelocityEditorTest : public testing::Test
{
protected:
    // The temporary root is needed first, for the folders below. mParams is built on mModel, which
    // is why mModel is declared before it.
    BrowsableVelocityEditorTest() : mRoot(KeystrandTest::MakeTempFolder("velprofiles")), mParams(mModel, 8)
    {
        mFolders.mFactory = mRoot / "Factory";
        mFolders.mUser = mRoot / "User";
        // Set before Make, so that the browser is built against the temporary folders.
        VelocityProfile::SetFoldersOverride(mFolders);
        WriteFile(mFolders.mFactory / "Linear.vel", VelocityProfile::Print({{0.0f, 0.0f}, {1.0f, 1.0f}}));
        fs::copy_file(kFixtures / "lenient.vel", mFolders.mFactory / "Lenient.vel");
        // The second point pair is put at the top right. The count is stored as a share of the 8
        // pairs, so 0.25 means 2 points, the two ends.
        mModel.mParameters[VelocityParams::X(1)].mValue = 1.0f;
        mModel.mParameters[VelocityParams::Y(1)].mValue = 1.0f;
        mModel.mParameters[VelocityParams::kCount].mValue = 0.25f;
        // Instead of showing the menu, the runner keeps it together with its callback. The test
        // answers later by calling mDone with an item id, or with 0 for a menu that was dismissed.
        DeclarativeUI::MenuRunner::SetRunner(
            [this](juce::PopupMenu menu, const juce::PopupMenu::Options&, DeclarativeUI::MenuRunner::Done done) {
                mMenus.push_back(std::move(menu));
                mDone = std::move(done);
            });
        Make();
    }
    // The runner captured this fixture, so it must not stay installed once the fixture is gone.
    ~BrowsableVelocityEditorTest() override
    {
        DeclarativeUI::MenuRunner::SetRunner(nullptr);
        VelocityProfile::SetFoldersOverride(std::nullopt);
    }

    // The children are named after the browser, "Vel" plus " Editor" and " List Button", since it
    // looks for them by these names. They must be added before its loading call, which throws when
    // one is missing.
    void Make()
    {
        mBrowser = std::make_unique<BrowsableVelocityEditor>("Vel", juce::Colours::white, juce::Colour(0xFF303030));
        mBrowser->setBounds(0, 0, 200, 120);
        auto curve = std::make_unique<DeprecatedVelocityCurveEditor>("Vel Editor", &mModel, mParams.mIds, false,
                                                                     false, false, 0);
        curve->setBounds(0, 0, 200, 100);
        // The curve finishes its own loading first, so the browser receives a child that is ready.
        curve->UpdateAfterChildrenLoading();
        auto button = std::make_unique<Button>("Vel List Button", false);
        button->setBounds(0, 100, 60, 20);
        button->SetTextColour(juce::Colours::white);
        mBrowser->AddOwnedChild(std::move(curve));
        mBrowser->AddOwnedChild(std::move(button));
        mBrowser->UpdateAfterChildrenLoading();
        mBrowser->SetPopups(nullptr, &mMessagePopup);
        // What was recorded while building is dropped, so the tests see just the events they
        // cause.
        mModel.mEvents.clear();
    }

    DeprecatedVelocityCurveEditor& Curve() { return *mBrowser->GetCurveEditor(); }

    // Gives top left corners, not centres. A normalised point (x, y) is at (160 x, 60 (1 - y)), so
    // (0, 0) reads (0,60) and (1, 1) reads (160,0).
    std::string Corners()
    {
        std::string text;
        for (std::size_t k = 0; k < Curve().GetNbPoints(); ++k)
            text += "(" + std::to_string(Curve().GetPoint(k)->getX()) + "," + std::to_string(Curve().GetPoint(k)->getY())
                    + ")";
        return text;
    }

    // Calls the browser's click handler directly with its button, as if the button had reported
    // the click.
    void OpenMenu()
    {
        auto* button = mBrowser->FindChildComponent("Vel List Button", false);
        mBrowser->onSmartComponentClicked(button, KeystrandTest::MouseAt(*button));
    }

    /** The item texts and ids of the last menu shown. */
    std::vector<std::pair<std::string, int>> LastMenu() const
    {
        std::vector<std::pair<std::string, int>> items;
        for (juce::PopupMenu::MenuItemIterator it(mMenus.back()); it.next();)
        {
            // A profile row is a component of its own and has its name on its first child; the
            // other items carry plain text. A separator comes out as an empty text with id 0.
            const juce::PopupMenu::Item& item = it.getItem();
            const juce::String text = item.customComponent != nullptr ? item.customComponent->getChildComponent(0)->getName()
                                                                      : item.text;
            items.emplace_back(text.toStdString(), item.itemID);
        }
        return items;
    }

    // Members are destroyed from the last to the first: the browser goes before the popup and the
    // model it was given, and JUCE goes last.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mRoot;
    VelocityProfile::Folders mFolders;
    KeystrandTest::TestParameterModel mModel;
    VelocityParams mParams;
    KeystrandTest::TestMessagePopup mMessagePopup;
    std::unique_ptr<BrowsableVelocityEditor> mBrowser;
    std::vector<juce::PopupMenu> mMenus;
    DeclarativeUI::MenuRunner::Done mDone;
};

TEST_F(BrowsableVelocityEditorTest, ListsTheFactoryProfilesThenTheUsers)
{
    WriteFile(mFolders.mUser / "Mine.vel", VelocityProfile::Print({{0.0f, 0.0f}, {1.0f, 1.0f}}));
    mBrowser->RefreshProfileList();
    // Linear was written first, yet Lenient leads: within the factory's share the names are
    // sorted.
    EXPECT_EQ(mBrowser->GetProfileNames(), (std::vector<std::string> {"Lenient", "Linear", "Mine"}));
    // The flags run parallel to the names; true marks a profile from the user folder.
    EXPECT_EQ(mBrowser->GetUserFlags(), (std::vector<bool> {false, false, true}));

    // Without the shipped profiles nothing is listed.
    KeystrandTest::RemoveTestPath(mFolders.mFactory);
    mBrowser->RefreshProfileList();
    EXPECT_TRUE(mBrowser->GetProfileNames().empty());
}

TEST_F(BrowsableVelocityEditorTest, SavesTheCurveAsAUserProfileAndLoadsItBack)
{
    Curve().mouseDown(Mouse(Curve(), 100, 50, kLeft));
    Curve().mouseUp(Mouse(Curve(), 100, 50, kLeft));
    // The press at (100, 50) is the centre of a point of 40, so its corner is (80, 30). That is 80
    // / 160 = 0.5 across and 1 - 30 / 60 = 0.5 up, the middle line of the file below.
    ASSERT_EQ(Corners(), "(0,60)(80,30)(160,0)");
    ASSERT_TRUE(mBrowser->SaveVelocityCurveFile("Soft"));
    // The whole text is compared, down to the tabs, the six decimals and the empty line at the
    // end, so a change of the file format shows here.
    EXPECT_EQ(ReadText(mFolders.mUser / "Soft.vel"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n"
              "\t<velocity-curve-point x=\"0.000000\" y=\"0.000000\"/>\n"
              "\t<velocity-curve-point x=\"0.500000\" y=\"0.500000\"/>\n"
              "\t<velocity-curve-point x=\"1.000000\" y=\"1.000000\"/>\n"
              "</rootnode>\n\n");
    EXPECT_EQ(mBrowser->GetCurrentProfileName(), "") << "a save changes no current profile";

    // Loading another profile removes the middle point, so its return below can only come from the
    // saved file.
    ASSERT_TRUE(mBrowser->LoadProfile("Linear", false, 1));
    EXPECT_EQ(Corners(), "(0,60)(160,0)");
    // Drops the events of loading Linear, leaving those of Soft.
    mModel.mEvents.clear();
    ASSERT_TRUE(mBrowser->LoadProfile("Soft", true, 2));
    EXPECT_EQ(Corners(), "(0,60)(80,30)(160,0)");
    EXPECT_FALSE(Curve().IsModified());
    EXPECT_EQ(mBrowser->GetCurrentProfileName(), "Soft");
    EXPECT_EQ(mBrowser->GetCurrentProfileIndex(), 2);
    // The host hears of the loaded curve, in one gesture.
    EXPECT_EQ(KeystrandTest::EventsOf(mModel, VelocityParams::kCount),
              (std::vector<std::string> {"begin 2000", "quiet 2000 0.375000", "end 2000"}));
    EXPECT_FLOAT_EQ(mModel.mParameters[VelocityParams::Y(1)].mValue, 0.5f);
}

TEST_F(BrowsableVelocityEditorTest, LoadingClampsPointsIntoTheCurve)
{
    // y 1.7 goes to the top, x -0.2 to the left edge.
    ASSERT_TRUE(mBrowser->LoadProfile("Lenient", false, 0));
    // Height 1.7 is limited to 1, which is corner y 0, and x -0.2 to 0. The point between them
    // lies inside the range and stays where the file puts it.
    EXPECT_EQ(Corners(), "(0,0)(40,30)(160,60)");
}

TEST_F(BrowsableVelocityEditorTest, ABadProfileLeavesTheCurveAsItWasAndIsLoggedUnlessAPointLacksACoordinate)
{
    std::string tooMany = "<rootnode>";
    // Nine points, one more than the 8 pairs the curve has parameters for.
    for (int k = 0; k < 9; ++k)
        tooMany += "<velocity-curve-point x=\"0." + std::to_string(k) + "\" y=\"0.5\"/>";
    WriteFile(mFolders.mUser / "TooMany.vel", tooMany + "</rootnode>");
    // copy_file creates no folder, so this follows the write of TooMany.vel into the same one.
    for (const char* name : {"malformed_number", "missing_y", "one_point"})
        fs::copy_file(kFixtures / (std::string(name) + ".vel"), mFolders.mUser / (std::string(name) + ".vel"));
    WriteFile(mFolders.mUser / "Broken.vel", "<rootnode><velocity-curve-point");
    // A known profile is loaded first, so there is a curve, a name and a list of corners that the
    // failed loads must leave alone.
    ASSERT_TRUE(mBrowser->LoadProfile("Linear", false, 1));
    const std::string corners = Corners();
    // logged is the number of lines expected for the file. A missing coordinate is refused like
    // the rest, but without a line in the log.
    const struct
    {
        const char* name;
        std::size_t logged;
    } cases[] = {{"TooMany", 1}, {"malformed_number", 1}, {"missing_y", 0}, {"one_point", 1}, {"Broken", 1}};
    for (const auto& [name, logged] : cases)
    {
        // A new capture for each case, so the counts do not add up over the loop.
        KeystrandTest::LogCapture log({"gui error"});
        mModel.mEvents.clear();
        EXPECT_FALSE(mBrowser->LoadProfile(name, true, 4)) << name;
        EXPECT_EQ(Corners(), corners) << name;
        EXPECT_EQ(mBrowser->GetCurrentProfileName(), "Linear") << name;
        // The refusal must come before the first parameter is touched, or the host would hear of a
        // curve that was not loaded.
        EXPECT_TRUE(mModel.mEvents.empty()) << name;
        EXPECT_EQ(log.Count((mFolders.mUser / (std::string(name) + ".vel")).string()), logged) << name << log.AllLines();
        EXPECT_EQ(log.Count("not loaded"), logged) << name << log.AllLines();
    }
    // A file that does not exist is refused as well.
    EXPECT_FALSE(mBrowser->LoadProfile("Absent", true, 4));
}

TEST_F(BrowsableVelocityEditorTest, ASavedNameIsOneNewFileInTheUserFolder)
{
    KeystrandTest::LogCapture log({"gui error"});
    // Refused are names with a path separator, the empty name, one that starts with a space and
    // the parent folder itself. A name may not lead out of the user folder or into a folder below
    // it.
    for (const char* name : {"../Evil", "a/b", "", " Soft", "..", "Sub/../../Evil"})
        EXPECT_FALSE(mBrowser->SaveVelocityCurveFile(name)) << name;
    EXPECT_FALSE(fs::exists(mRoot / "Evil.vel"));
    // Holds both when the folder was not created and when it was created but left empty.
    EXPECT_FALSE(fs::exists(mFolders.mUser) && !fs::is_empty(mFolders.mUser));

    // An existing profile is replaced only once the user agrees.
    WriteFile(mFolders.mUser / "Soft.vel", "kept");
    // True here means that the save was taken on, not that the file is written: the question is
    // open and the old text is still there.
    EXPECT_TRUE(mBrowser->SaveVelocityCurveFile("Soft"));
    EXPECT_EQ(mMessagePopup.mOpenCalls, 1);
    EXPECT_EQ(ReadText(mFolders.mUser / "Soft.vel"), "kept");
    // Button 2 declines and leaves the file alone; button 1, further down, agrees and lets the new
    // text replace it.
    mMessagePopup.Click(2);
    EXPECT_EQ(ReadText(mFolders.mUser / "Soft.vel"), "kept");
    EXPECT_TRUE(mBrowser->SaveVelocityCurveFile("Soft"));
    mMessagePopup.Click(1);
    EXPECT_EQ(ReadText(mFolders.mUser / "Soft.vel"), VelocityProfile::Print(Curve().GetNormalizedPoints()));

    // Without a popup to ask, an existing profile is not replaced.
    mBrowser->SetPopups(nullptr, nullptr);
    WriteFile(mFolders.mUser / "Soft.vel", "kept");
    // With nobody to ask, the call reports failure at once instead of waiting for an answer.
    EXPECT_FALSE(mBrowser->SaveVelocityCurveFile("Soft"));
    EXPECT_EQ(ReadText(mFolders.mUser / "Soft.vel"), "kept");
}

TEST_F(BrowsableVelocityEditorTest, TheMenuListsTheProfilesThenSaveAs)
{
    WriteFile(mFolders.mUser / "Mine.vel", VelocityProfile::Print({{0.0f, 0.0f}, {0.5f, 0.2f}, {1.0f, 1.0f}}));
    OpenMenu();
    ASSERT_EQ(mMenus.size(), 1u);
    // Ids start at 1 and follow the profile list, and Save As takes the next one after the last
    // profile: 3 profiles, so 4. The title and the separator have 0, the same as a dismissed menu.
    EXPECT_EQ(LastMenu(), (std::vector<std::pair<std::string, int>> {
                              {"Velocity Curve Presets", 0}, {"Lenient", 1}, {"Linear", 2}, {"Mine", 3}, {"", 0},
                              {"Save As", 4}}));
    mDone(3);
    EXPECT_EQ(mBrowser->GetCurrentProfileName(), "Mine");
    // The middle point (0.5, 0.2) lands at 160 * 0.5 = 80 and 60 * (1 - 0.2) = 48.
    EXPECT_EQ(Corners(), "(0,60)(80,48)(160,0)");
    // Once the answer is given the browser holds no menu, so a pointer taken from GetOpenMenu
    // earlier must not be used after mDone.
    EXPECT_EQ(mBrowser->GetOpenMenu(), nullptr);

    // Dismissed: nothing.
    OpenMenu();
    mDone(0);
    EXPECT_EQ(mBrowser->GetCurrentProfileName(), "Mine");
}

TEST_F(BrowsableVelocityEditorTest, TheCrossOfAUserRowDeletesItAndTheMenuOpensAgain)
{
    for (const char* name : {"A", "B"})
        WriteFile(mFolders.mUser / (std::string(name) + ".vel"), VelocityProfile::Print({{0, 0}, {1, 1}}));
    OpenMenu();
    VelocityProfileMenu* menu = mBrowser->GetOpenMenu();
    ASSERT_NE(menu, nullptr);
    // Two factory rows, then A and B. The rows count from 0 and the ids from 1, so A is row 2 with
    // id 3.
    ASSERT_EQ(menu->GetItems().size(), 4u);

    // A factory row's right end loads it.
    auto& factory = *menu->GetItems()[1];
    // The rows are sized by hand, since no menu is shown that would lay them out.
    factory.setSize(200, 52);
    factory.mouseDown(Mouse(factory, 195, 20, kLeft));
    // x 195 would be on the cross of a user row. Factory profiles have none, so the press counts
    // as an ordinary choice.
    EXPECT_FALSE(menu->IsDeleteRequested());

    // A user row's right 7 % deletes it.
    auto& user = *menu->GetItems()[2];
    // 7 % of 200 is 14 pixels, so the cross begins at 186: 180 is left of it and 190 is on it.
    user.setSize(200, 52);
    user.mouseDown(Mouse(user, 180, 20, kLeft));
    EXPECT_FALSE(menu->IsDeleteRequested()) << "left of the cross";
    user.mouseDown(Mouse(user, 190, 20, kLeft));
    ASSERT_TRUE(menu->IsDeleteRequested());
    // The same id would load A if no delete had been requested. With the request it removes the
    // file, and the menu is built again from what is left.
    mDone(3);
    EXPECT_FALSE(fs::exists(mFolders.mUser / "A.vel"));
    EXPECT_TRUE(fs::exists(mFolders.mUser / "B.vel"));
    ASSERT_EQ(mMenus.size(), 2u) << "shown again";
    EXPECT_EQ(LastMenu(), (std::vector<std::pair<std::string, int>> {
                              {"Velocity Curve Presets", 0}, {"Lenient", 1}, {"Linear", 2}, {"B", 3}, {"", 0},
                              {"Save As", 4}}));
    // The second menu replaced the stored callback, so this answers the reopened one, where B has
    // moved up to id 3.
    mDone(2);
    EXPECT_EQ(mBrowser->GetCurrentProfileName(), "Linear");
}

TEST_F(BrowsableVelocityEditorTest, TheLoadedProfileIsMarkedUntilAPointIsAdded)
{
    ASSERT_TRUE(mBrowser->LoadProfile("Linear", false, 1));
    OpenMenu();
    ASSERT_NE(mBrowser->GetOpenMenu(), nullptr);
    // The rows hold Lenient and Linear, in that order, so row 1 is the loaded profile.
    const auto& items = mBrowser->GetOpenMenu()->GetItems();
    EXPECT_FALSE(items[0]->IsCurrent());
    // In numbers, 0x30 is 48 and a sixth of the way to 255 adds 34.5, which gives 82, or 0x52.
    EXPECT_TRUE(items[1]->IsCurrent());
    // The hover colour 30,30,30 a sixth of the way to white.
    EXPECT_EQ(items[1]->GetBackground().GetColour(), juce::Colour(0xFF525252));
    EXPECT_EQ(items[1]->GetNameColour(), juce::Colours::white);
    mDone(0);

    // Adding a point changes the curve away from the file, so the row may no longer be shown as
    // the current one.
    Curve().mouseDown(Mouse(Curve(), 100, 50, kLeft));
    Curve().mouseUp(Mouse(Curve(), 100, 50, kLeft));
    OpenMenu();
    EXPECT_FALSE(mBrowser->GetOpenMenu()->GetItems()[1]->IsCurrent());
    mDone(0);
}

TEST_F(BrowsableVelocityEditorTest, AUserRowDrawsItsDeleteCross)
{
    WriteFile(mFolders.mUser / "A.vel", VelocityProfile::Print({{0, 0}, {1, 1}}));
    OpenMenu();
    const auto& items = mBrowser->GetOpenMenu()->GetItems();
    // Fatal, since row 2 is read below: Lenient, Linear, then the user's A.
    ASSERT_EQ(items.size(), 3u);
    const auto crossBrightness = [](VelocityCurvePopupItem& item) {
        item.setSize(200, 52);
        const juce::Image image = KeystrandTest::PaintOverBlack(item);
        float brightest = 0.0f;
        // Looks at the last 20 columns, which hold the 14 pixels of the cross, and keeps the
        // brightest pixel, because thin strokes would hardly show in an average.
        for (int y = 0; y < 52; ++y)
            for (int x = 180; x < 200; ++x)
                brightest = std::max(brightest, image.getPixelAt(x, y).getBrightness());
        return brightest;
    };
    EXPECT_GT(crossBrightness(*items[2]), 0.5f) << "user row";
    EXPECT_LT(crossBrightness(*items[0]), 0.2f) << "factory row";
    mDone(0);
}

TEST_F(BrowsableVelocityEditorTest, TheCrossIsTheIconFontsGlyphWhenTheFontIsThere)
{
    WriteFile(mFolders.mUser / "A.vel", VelocityProfile::Print({{0, 0}, {1, 1}}));
    // Opens a new menu on each call, so its last row, the user's A, is painted with the font
    // present at that time. The picture is taken before mDone closes the menu that owns the row.
    const auto render = [this] {
        OpenMenu();
        VelocityCurvePopupItem& item = *mBrowser->GetOpenMenu()->GetItems().back();
        item.setSize(200, 52);
        const juce::Image image = KeystrandTest::PaintOverBlack(item).getClippedImage({180, 0, 20, 52});
        mDone(0);
        return image;
    };
    // The font object is shared and keeps what it loaded, so it is destroyed to make the next
    // render look for the font again.
    AFont::DestroyInstance();
    const juce::Image strokes = render();
    juce::Image glyph;
    {
        // For this block the resources come from the fixtures. The font is dropped on entry, so
        // that it is loaded from there, and again before leaving, so that later tests do not
        // inherit it.
        KeystrandTest::ScopedResourcesFolder fonts(kFixtures);
        AFont::DestroyInstance();
        glyph = render();
        AFont::DestroyInstance();
    }
    int differing = 0;
    int lit = 0;
    // Two counts are needed: lit pixels alone could be the strokes, and differing pixels alone
    // could be a glyph that was not drawn.
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 20; ++x)
        {
            differing += glyph.getPixelAt(x, y) != strokes.getPixelAt(x, y) ? 1 : 0;
            lit += glyph.getPixelAt(x, y).getBrightness() > 0.5f ? 1 : 0;
        }
    EXPECT_GT(lit, 10) << "the glyph is drawn";
    EXPECT_GT(differing, 10) << "and it is not the fallback's strokes";
}

TEST_F(BrowsableVelocityEditorTest, NeedsItsTwoChildren)
{
    struct Case
    {
        bool mCurve, mButton;
        std::string mError;
    };
    // In each case the other child is there, so the error must name the one that is missing.
    for (const Case& c : {Case {false, true, "needs a velocitycurveeditor \"Vel Editor\""},
                          Case {true, false, "needs a button \"Vel List Button\""}})
    {
        BrowsableVelocityEditor browser("Vel", juce::Colours::white, juce::Colours::black);
        if (c.mCurve)
            browser.AddOwnedChild(std::make_unique<DeprecatedVelocityCurveEditor>("Vel Editor", &mModel, mParams.mIds,
                                                                                  false, false, false, 0));
        if (c.mButton)
            browser.AddOwnedChild(std::make_unique<Button>("Vel List Button", false));
        // Compared as a part of the message, so the words around it are left open.
        const std::string thrown = KeystrandTest::ThrownText([&] { browser.UpdateAfterChildrenLoading(); });
        EXPECT_NE(thrown.find(c.mError), std::string::npos) << thrown;
    }
}

} // namespace
