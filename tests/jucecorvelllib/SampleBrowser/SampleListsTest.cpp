// The sample and bank columns built from XML inside a zoomable parent over a temporary sample
// root: byte-order listing and the extension filter, the keys, the highlight, clicks, the
// confirmed deletion through the popup, and folders that exist but cannot be listed.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/SampleBrowser/SampleViewSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestMessagePopup.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBankList.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBrowserList.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Corvell::ToGenericPath;
using Strings = std::vector<std::string>;

/** Records what a list tells its owner, one line per call. */
class RecordingOwner : public SampleList::Owner, public SampleBankList::Owner
{
public:
    void OnFocusBankList() override { mCalls.push_back("focus banks"); }
    void OnSampleSelected(const std::string& text, bool isDefault) override
    {
        // Only the file name is kept, extension included, so a selected path ending in Bank/C.AIF
        // is recorded as "sample C.AIF". OnDeleteSample below keeps the whole text instead,
        // because the deletion test has to see exactly which path was sent.
        mCalls.push_back("sample " + fs::path(text).filename().string() + (isDefault ? " default" : ""));
    }
    void OnDeleteSample(const std::string& text) override { mCalls.push_back("delete " + text); }
    void OnSampleValidated(const std::string& name) override { mCalls.push_back("validated " + name); }
    void OnBankSelected(const std::string& name, bool isFactory) override
    {
        mCalls.push_back("bank " + name + (isFactory ? " factory" : " user"));
    }
    void OnDeleteBank(const std::string& name) override { mCalls.push_back("delete bank " + name); }
    void OnFocusSampleList() override { mCalls.push_back("focus samples"); }

    // Grows until a test clears it, so tests that check several steps clear it after their setup
    // and before the action under test.
    Strings mCalls;
};

Strings DisplayTexts(const SampleBrowserList& list)
{
    Strings texts;
    for (const auto& item : list.GetItems())
        texts.push_back(item->GetDisplayText());
    return texts;
}

juce::KeyPress Key(int code)
{
    return juce::KeyPress(code);
}

class SampleListsTest : public testing::Test
{
protected:
    // The expected rows need a file system that tells case apart: where it does not, A.wav and
    // a.wav would be one file and the lists would be a row short. The directory sub.wav has a
    // matching extension on purpose, so that a filter going by name alone would let it through.
    SampleListsTest()
    {
        for (const char* file : {"Bank/b.wav", "Bank/A.wav", "Bank/a.wav", "Bank/C.AIF", "Bank/notes.txt",
                                 "Bank/Kick 01.wav", "Odd/x.wav"})
            Touch(file);
        fs::create_directories(mRoot / "Bank" / "sub.wav");
    }

    // Creates missing parent folders first. The content is just four bytes and no playable audio,
    // so tests using it can check listing and selection but not decoding.
    void Touch(const std::string& relative)
    {
        fs::create_directories((mRoot / relative).parent_path());
        WriteFile(mRoot / relative, "RIFF");
    }

    // Gives the full path in the same generic form the lists report, so results can be compared as
    // plain strings.
    std::string In(const std::string& relative) const { return ToGenericPath(mRoot / relative); }

    template <typename T>
    T& Build(const std::string& tag, const std::string& attributes) { return Build<T>(mView, tag, attributes); }

    // Takes the view as an argument so that one test can build several lists, each in a view of
    // its own. The attributes are pasted unescaped into the tag and must already be well-formed
    // XML.
    template <typename T>
    T& Build(ViewFixture& view, const std::string& tag, const std::string& attributes)
    {
        // Registered before the view is built, so the popup can be found by name from the moment
        // the list exists.
        view.mBuilder->GetShared().RegisterComponent("MessagePopup", &mPopup);
        // The zoomable parent is required: a list placed anywhere else makes the build fail, as
        // AListOutsideAZoomableComponentIsRefused shows.
        const auto built = view.Build(R"(<rootnode><components><zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp="L">)"
                                       "<" + tag + R"( title="L" x="0" y="0" w="200" h="100" check-bounds="0" )" + attributes
                                       + "/></zoomablecomponent></components></rootnode>");
        // An ASSERT macro needs a function returning void, and this one returns a reference. The
        // exception makes googletest fail the test with the build error as its text.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& list = FindBuilt<T>(*view.mBuilder, "L");
        // RecordingOwner derives from both Owner interfaces, so the same pointer converts to
        // whichever one T expects.
        list.SetOwner(&mOwner);
        return list;
    }

    // The default wildcard mixes cases so that tests using it also cover case-insensitive
    // matching: "*.aif" has to let C.AIF in.
    SampleList& BuildSampleList(const std::string& attributes = R"(wildcard="*.WAV;;*.aif")")
    {
        return Build<SampleList>("samplelist", attributes);
    }

    // Declared first, so JUCE is initialised before the view creates a component and shut down
    // after the view has been destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    ViewFixture mView;
    fs::path mRoot = MakeTempFolder("samplelists");
    TestMessagePopup mPopup;
    RecordingOwner mOwner;
};

TEST(SampleListExtensions, TheWildcardGivesLowerCaseExtensions)
{
    // A run of semicolons counts as one separator, so "*.WAV;;*.aif" gives two entries with
    // nothing between them. A separator at either end still yields an empty extension: ";*.wav"
    // gives "" and then ".wav".
    const struct
    {
        const char* wildcard;
        Strings extensions;
    } cases[] = {
        {"*.wav", {".wav"}},
        {"*.WAV;;*.aif", {".wav", ".aif"}},
        {";*.wav", {"", ".wav"}},
        {"*.wav;", {".wav", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SampleList::ReadExtensions(c.wildcard), c.extensions) << c.wildcard;
}

TEST_F(SampleListsTest, SamplesAreListedInByteOrderWithTheirExtensionsInAnyCase)
{
    SampleList& list = BuildSampleList();
    // For the sample list the three flags are, in order: reload even if the folder is the current
    // one, treat the rows as protected from deletion, and put the default sample row first.
    list.Load(In("Bank"), false, false, false);
    // Upper case first; notes.txt and the folder sub.wav are not samples.
    EXPECT_EQ(DisplayTexts(list), (Strings {"A", "C", "Kick 01", "a", "b"}));
    // A row carries two texts: the full path that identifies the sample, and the stem it displays.
    EXPECT_EQ(list.GetItems().front()->GetItemText(), In("Bank/A.wav"));
    EXPECT_EQ(list.GetSelectedIndex(), -1);
}

TEST_F(SampleListsTest, AnItemHeightThatIsNotANumberLaysTheRowsOutAtZero)
{
    SampleList& list = Build<SampleList>("samplelist", R"(item-height="0/0")");
    list.Load(In("Bank"), false, false, false);
    // Stops the test here if there are no rows, since the loop below would then pass without
    // checking anything.
    ASSERT_FALSE(list.GetItems().empty());
    for (const auto& row : list.GetItems())
    {
        EXPECT_EQ(row->getY(), 0);
        EXPECT_EQ(row->getHeight(), 0);
    }
    EXPECT_EQ(list.getHeight(), 0);
}

TEST_F(SampleListsTest, AFolderThatCannotBeListedGivesAnEmptyListWithoutThrowing)
{
    // A good folder is loaded first so that the empty list at the end proves the failed load
    // removed the old rows. A missing folder behaves differently and leaves them, as the next test
    // shows.
    SampleList& list = BuildSampleList();
    list.Load(In("Bank"), false, false, false);
    ASSERT_FALSE(list.GetItems().empty());
    // Created after the successful load, so the count of one belongs to the failing call.
    LogCapture log({"sample debug"});
    // It exists, but is no folder: listing it fails.
    EXPECT_NO_THROW(list.Load(In("Bank/b.wav"), false, false, false));
    EXPECT_TRUE(list.GetItems().empty());
    EXPECT_EQ(log.Count("Cannot list folder"), 1u) << log.AllLines();
}

TEST_F(SampleListsTest, AMissingFolderLeavesTheRowsAndTheSameFolderIsNotReloadedUnlessForced)
{
    SampleList& list = BuildSampleList();
    list.Load(In("Bank"), false, false, false);
    list.SelectByName("b");
    const auto* firstRow = list.GetItems().front().get();
    // The missing folder is ignored even with the reload forced, and it does not become the
    // current folder either: the following unforced load of Bank still counts as the same folder
    // and keeps its rows.
    list.Load(In("Gone"), true, false, false);
    list.Load(In("Bank"), false, false, false);
    // Comparing addresses shows that the row objects themselves survived; equal texts would also
    // result from a rebuild.
    EXPECT_EQ(list.GetItems().front().get(), firstRow) << "same folder, no force: same rows";
    EXPECT_EQ(list.GetItems()[4]->GetTextColour(), list.GetStyle().mSelectedTextColour);

    // Forcing destroys the old rows, so firstRow must not be used from here on.
    list.Load(In("Bank"), true, false, false);
    EXPECT_EQ(list.GetItems().size(), 5u);
    EXPECT_EQ(list.GetItems()[4]->GetTextColour(), list.GetStyle().mTextColour) << "rebuilt rows are drawn unselected";
}

TEST_F(SampleListsTest, SelectByNameHighlightsTheRowOfThatStem)
{
    SampleList& list =
        Build<SampleList>("samplelist", R"(wildcard="*.WAV;;*.aif" text-color-selected="#ff0000" text-color="#00ff00")");
    list.Load(In("Bank"), false, false, false);
    // Matching respects case: "a" has to reach row 3 and not "A" in row 0.
    list.SelectByName("a");
    EXPECT_EQ(list.GetSelectedIndex(), 3);
    EXPECT_EQ(list.GetSelectedName(), "a");
    EXPECT_EQ(list.GetItems()[3]->GetTextColour(), 0xFFFF0000u);
    EXPECT_EQ(list.GetItems()[0]->GetTextColour(), 0xFF00FF00u) << "the list's own text colour";
    // An empty name clears the selection and gives the row its normal colour back.
    list.SelectByName("");
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    EXPECT_EQ(list.GetItems()[3]->GetTextColour(), 0xFF00FF00u);
}

TEST_F(SampleListsTest, AnOutsizedRowHeightStopsAtTheLargestLayoutLength)
{
    // Only a maximum bounds the attribute: a hugely negative height places the rows a layout
    // length apart instead of wrapping round (the toolkit keeps no negative height).
    constexpr int kMost = Utils::kMaxLayoutPixels;
    SampleList& list = Build<SampleList>("samplelist", R"(item-height="-1000000000000000000000000000000")");
    list.Load(In("Bank"), false, true, false);
    // Row 0 sits at 0 whatever the height is, so at least a second row is needed to show the limit
    // at work.
    ASSERT_GE(list.GetItems().size(), 2u);
    for (std::size_t i = 0; i < list.GetItems().size(); ++i)
    {
        // The cast keeps the product signed. Multiplying by the std::size_t index directly would
        // convert the negative factor to a huge unsigned number.
        EXPECT_EQ(list.GetItems()[i]->getY(), -kMost * static_cast<int>(i));
    }
}

TEST_F(SampleListsTest, ALongListOfOutsizedRowsStaysInsideTheLayoutRange)
{
    // 2048 rows and the list's extra one, a layout length apart, reach past the int range.
    constexpr int kRows = 2048;
    // Starting at 10000 gives every name five digits, so byte order and numeric order agree and
    // row i is file 10000 + i.
    for (int i = 0; i < kRows; ++i)
        Touch("Long/" + std::to_string(10000 + i) + ".wav");
    SampleList& list = Build<SampleList>("samplelist", R"(item-height="-1000000000000000000000000000000")");
    list.Load(In("Long"), false, true, false);
    ASSERT_EQ(list.GetItems().size(), static_cast<std::size_t>(kRows));
    // The last row but one still lies at its exact multiple of the row height; the last one is
    // expected at the position limit itself.
    EXPECT_EQ(list.GetItems()[kRows - 2]->getY(), -(kRows - 2) * Utils::kMaxLayoutPixels);
    EXPECT_EQ(list.GetItems().back()->getY(), -Utils::kMaxLayoutPosition);
    EXPECT_EQ(list.getHeight(), 0) << "a negative height, not one wrapped round to a positive one";
}

TEST_F(SampleListsTest, TheBarsAroundTheSelectedRowAreLit)
{
    // The border colour has zero alpha, yet the unlit bars are expected to show as faint white, so
    // a transparent border does not hide them.
    SampleList& list = Build<SampleList>(
        "samplelist", R"(item-height="20" border-thickness="4" border-color="00FFFFFF" text-color="FFFFFFFF" text-color-selected="FFFF0000")");
    fs::create_directories(mRoot / "Three");
    for (const char* file : {"Three/a.wav", "Three/b.wav", "Three/c.wav"})
        Touch(file);
    list.Load(In("Three"), false, false, false);
    list.SelectByName("b");
    // The probe positions below rely on rows exactly 20 pixels apart.
    ASSERT_EQ(list.GetItems()[1]->getY(), 20);
    const juce::Image image = PaintOverBlack(list);
    // Bars at the top of each row and below the last: faint white, red around row 1.
    const struct
    {
        // With 20-pixel rows and 4-pixel bars, y = 1, 21 and 41 fall in the bars on top of rows 0,
        // 1 and 2, and y = 58 in the closing bar that ends at 60. Selecting row 1 lights the bars
        // at 21 and 41, above and below it. y = 10 is the middle of row 0, where no bar is drawn.
        int y;
        const char* colour;
    } probes[] = {{1, "faint"}, {21, "red"}, {41, "red"}, {58, "faint"}, {10, "none"}};
    for (const auto& probe : probes)
    {
        const juce::Colour pixel = image.getPixelAt(150, probe.y);
        // Colours are sorted by thresholds so that small blending differences do not matter. A
        // pixel that fits no class is reported by its real value, which then shows in the failure
        // message.
        const std::string seen = pixel.getRed() > 200 && pixel.getGreen() < 60 ? "red"
                               : pixel.getRed() > 0 && pixel.getRed() < 60 && pixel.getGreen() == pixel.getRed() ? "faint"
                               : pixel.getRed() == 0 && pixel.getGreen() == 0 ? "none"
                                                                               : ColourText(pixel);
        EXPECT_EQ(seen, probe.colour) << probe.y;
    }
}

TEST_F(SampleListsTest, KeysOfTheSampleList)
{
    // Rows: Default, A, C, Kick 01, a, b.
    const struct
    {
        // With six rows, down from 5 wraps to 0 and up from 0 wraps to 5, but with nothing
        // selected both keys go to row 0. Validating passes the stem "C", while selecting passes
        // the text with its extension, "C.AIF". The recording owner never calls back, so the index
        // changes are made by the list itself.
        const char* name;
        std::int64_t selected;
        int key;
        bool handled;
        Strings calls;
        std::int64_t selectedAfter;
    } cases[] = {
        {"down from nothing: the default row", -1, juce::KeyPress::downKey, true, {"sample Default default"}, 0},
        {"up from nothing: the first row", -1, juce::KeyPress::upKey, true, {"sample Default default"}, 0},
        {"up on the first row wraps", 0, juce::KeyPress::upKey, true, {"sample b.wav"}, 5},
        {"down on the last row wraps", 5, juce::KeyPress::downKey, true, {"sample Default default"}, 0},
        {"down moves on", 1, juce::KeyPress::downKey, true, {"sample C.AIF"}, 2},
        {"left focuses the banks", 2, juce::KeyPress::leftKey, true, {"focus banks"}, 2},
        {"return validates", 2, juce::KeyPress::returnKey, true, {"validated C"}, 2},
        {"return without a selection", -1, juce::KeyPress::returnKey, true, {}, -1},
        {"right is not the list's", 2, juce::KeyPress::rightKey, false, {}, 2},
    };
    SampleList& list = BuildSampleList();
    list.SetDefaultSampleName("Default");
    for (const auto& c : cases)
    {
        // The forced reload gives each case fresh rows, so no case depends on the one before it.
        list.Load(In("Bank"), true, true, true);
        // Selection goes by name, so the wanted index is translated to its display text; this
        // works because no two rows here share one. The empty name stands for index -1.
        list.SelectByName(c.selected < 0 ? "" : list.GetItems()[static_cast<size_t>(c.selected)]->GetDisplayText());
        mOwner.mCalls.clear();
        EXPECT_EQ(list.keyPressed(Key(c.key)), c.handled) << c.name;
        EXPECT_EQ(mOwner.mCalls, c.calls) << c.name;
        EXPECT_EQ(list.GetSelectedIndex(), c.selectedAfter) << c.name;
    }
}

TEST_F(SampleListsTest, KeysOnAnEmptyListChangeNothingAndAreHandled)
{
    SampleList& list = BuildSampleList();
    fs::create_directories(mRoot / "Empty");
    list.Load(In("Empty"), false, false, false);
    // With no rows there is nothing to wrap to, so the arrow keys must leave the index at -1. They
    // still return true, as they do on a filled list.
    for (int key : {juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::returnKey})
        EXPECT_TRUE(list.keyPressed(Key(key)));
    EXPECT_TRUE(mOwner.mCalls.empty());
    EXPECT_EQ(list.GetSelectedIndex(), -1);
}

TEST_F(SampleListsTest, ClickingTheHighlightedRowDoesNothingAndAnotherRowIsChosen)
{
    SampleList& list = BuildSampleList();
    list.Load(In("Bank"), false, false, false);
    list.SelectByName("b");
    std::vector<int> clicks;
    RegistryEntry entry;
    ASSERT_TRUE(list.GetSignal("IsAdditionalElementClick", entry));
    // The cast must name the exact stored pointer type, or boost throws bad_any_cast. The scoped
    // connection is declared after clicks and so disconnects before the vector its lambda refers
    // to is destroyed.
    boost::signals2::scoped_connection connection =
        boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([&](int v) { clicks.push_back(v); });
    const juce::MouseEvent event = MouseAt(*list.GetItems()[4], 5, 5);
    list.onSmartComponentClicked(list.GetItems()[4].get(), event);
    EXPECT_TRUE(mOwner.mCalls.empty());
    // The event is still the one made for row 4: the row chosen follows from the component passed
    // in, not from the mouse position.
    list.onSmartComponentClicked(list.GetItems()[0].get(), event);
    EXPECT_EQ(mOwner.mCalls, (Strings {"sample A.wav"}));
    // Two clicks but one signal: the click on the highlighted row emits nothing, and an ordinary
    // sample row emits 0.
    EXPECT_EQ(clicks, (std::vector<int> {0}));
}

TEST_F(SampleListsTest, OfTwoFilesWithOneNameTheRowNotHighlightedIsChosenByAClick)
{
    Touch("Pair/Kick.aif");
    Touch("Pair/Kick.wav");
    SampleList& list = BuildSampleList();
    list.Load(In("Pair"), false, false, false);
    list.SelectByName("Kick");
    // Both rows display "Kick", and the selection lands on the later one, Kick.wav.
    ASSERT_EQ(list.GetSelectedIndex(), 1);
    const juce::MouseEvent event = MouseAt(*list.GetItems()[0], 5, 5);
    list.onSmartComponentClicked(list.GetItems()[1].get(), event);
    EXPECT_TRUE(mOwner.mCalls.empty()) << "the highlighted row";
    // This works only if the list compares rows and not names: by name, row 0 would equal the
    // selected "Kick" and the click would be ignored.
    list.onSmartComponentClicked(list.GetItems()[0].get(), event);
    EXPECT_EQ(mOwner.mCalls, (Strings {"sample Kick.aif"}));
}

TEST_F(SampleListsTest, RemoveButtonsAreFaintUntilSelectedAndSizedToTheRow)
{
    // No wildcard is given, and the rows below show what then applies: the .wav files are listed
    // and C.AIF is not, which puts "b" at index 3.
    SampleList& list = BuildSampleList(R"(item-height="20" text-color="#00ff00" text-color-selected="#ff0000")");
    list.Load(In("Bank"), false, false, false);
    ASSERT_EQ(DisplayTexts(list), (Strings {"A", "Kick 01", "a", "b"}));
    const Button* idle = list.GetItems()[0]->GetRemoveButton();
    ASSERT_NE(idle, nullptr);
    // The idle alpha 0x1A is 26 of 255, about a tenth. The font size of 12 below is 0.6 of the
    // 20-pixel row.
    EXPECT_EQ(idle->GetInactiveTextColour().getARGB(), 0x1A00FF00u);
    EXPECT_EQ(idle->GetHoverTextColour().getARGB(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(idle->GetTextPart().GetFontSize(), 12.0f);
    list.SelectByName("b");
    const Button* selected = list.GetItems()[3]->GetRemoveButton();
    EXPECT_EQ(selected->GetInactiveTextColour().getARGB(), 0xB2FF0000u);
    EXPECT_EQ(selected->GetHoverTextColour().getARGB(), 0xFFFF0000u);
    // Selecting a row also raises the alpha of the unselected ones, here from 0x1A to 0xB2, while
    // they keep their own colour. The button pointer is still good because selecting restyles the
    // rows without rebuilding them.
    EXPECT_EQ(idle->GetInactiveTextColour().getARGB(), 0xB200FF00u);
}

TEST_F(SampleListsTest, ARowIsDeletedOnlyThroughThePopupsOk)
{
    SampleList& list = BuildSampleList();
    list.Load(In("Bank"), false, false, false);
    SampleBrowserItem& kick = *list.GetItems()[2];
    ASSERT_NE(kick.GetRemoveButton(), nullptr);
    kick.onSmartComponentClicked(kick.GetRemoveButton(), MouseAt(*kick.GetRemoveButton(), 1, 1));
    EXPECT_EQ(mPopup.mOpenCalls, 1);
    EXPECT_EQ(mPopup.TitleText(), "Warning");
    EXPECT_EQ(mPopup.MessageText(),
              "Are you sure you want to delete sample Kick 01 ? This will affect all presets using this sample.\n"
              "If this sample was used in the current preset, it will be removed as well.");
    EXPECT_EQ(mPopup.ButtonText(1), "Ok");
    EXPECT_EQ(mPopup.ButtonText(2), "Cancel");
    EXPECT_TRUE(mOwner.mCalls.empty()) << "asking deletes nothing";

    mPopup.Click(2);
    EXPECT_TRUE(mOwner.mCalls.empty()) << "Cancel deletes nothing";

    // Asks a second time, as the Cancel above has answered the first question.
    kick.onSmartComponentClicked(kick.GetRemoveButton(), MouseAt(*kick.GetRemoveButton(), 1, 1));
    // This destroys the row that kick refers to, so kick must not be touched afterwards. The
    // pending question therefore has to hold the path itself and not reach back to the row.
    list.Load(In("Bank"), true, false, false); // the rows go before the answer
    mPopup.Click(1);
    EXPECT_EQ(mOwner.mCalls, (Strings {"delete " + In("Bank/Kick 01.wav")}));
}

TEST_F(SampleListsTest, AnOkAfterTheListIsGoneDeletesNothing)
{
    SampleList& list = BuildSampleList();
    list.Load(In("Bank"), false, false, false);
    SampleBrowserItem& kick = *list.GetItems()[2];
    kick.onSmartComponentClicked(kick.GetRemoveButton(), MouseAt(*kick.GetRemoveButton(), 1, 1));
    ASSERT_EQ(mPopup.mOpenCalls, 1);
    // The page with the list goes while the shared popup stays open.
    auto& zoomable = FindBuilt<SmartComponent>(*mView.mBuilder, "Z");
    // Deleting the zoomable parent takes the list and its rows along, leaving list and kick
    // dangling. The open popup still holds its callback, which must notice that the list is gone
    // before it reports to the owner.
    dynamic_cast<SmartComponent&>(*zoomable.getParentComponent()).DeleteChild(&zoomable);
    mPopup.Click(1);
    EXPECT_TRUE(mOwner.mCalls.empty());
}

TEST_F(SampleListsTest, ProtectedRowsHaveNoRemoveButtonOutsideSoundDesignMode)
{
    SampleList& list = BuildSampleList();
    list.Load(In("Bank"), false, true, false);
    EXPECT_EQ(list.GetItems()[0]->GetRemoveButton(), nullptr);
    list.SetSoundDesignMode(true);
    // The reload is forced because the folder is unchanged: without it the rows built earlier,
    // which have no button, would stay.
    list.Load(In("Bank"), true, true, false);
    EXPECT_NE(list.GetItems()[0]->GetRemoveButton(), nullptr);
}

TEST_F(SampleListsTest, AListOutsideAZoomableComponentIsRefused)
{
    mView.mBuilder->GetShared().RegisterComponent("MessagePopup", &mPopup);
    // Built by hand, since the Build helper would wrap the list in the zoomable parent this test
    // leaves out. The refusal arrives as a build error and not as an exception.
    const auto built = mView.Build(R"(<rootnode><components><samplelist title="L" x="0" y="0" w="20" h="20"/></components></rootnode>)");
    EXPECT_NE(built.mError.find("Parent of SampleBrowserList \"L\" should be a zoomablecomponent"), std::string::npos)
        << built.mError;
}

//==============================================================================
// Bank lists

class SampleBankListTest : public SampleListsTest
{
protected:
    SampleBankList& BuildBanks(const std::string& attributes, bool factory, bool user) { return BuildBanks(mView, attributes, factory, user); }

    SampleBankList& BuildBanks(ViewFixture& view, const std::string& attributes, bool factory, bool user)
    {
        SampleBankList& list = Build<SampleBankList>(view, "samplebanklist", attributes);
        list.SetDefaultUserBank("My Samples");
        list.SetShown(factory, user);
        return list;
    }

    // Just a path below the temporary root; each test creates the folders it needs. Factory banks
    // are read from its Factory subfolder and user banks from User.
    fs::path mSamples = mRoot / "samples";
};

TEST_F(SampleBankListTest, FactoryBanksInByteOrderWithIgnoredNamesKeptExactly)
{
    for (const char* bank : {"Zeta", "alpha", "Beta", "Drums", "drums", "Keys", " Keys"})
        fs::create_directories(mSamples / "Factory" / bank);
    const struct
    {
        // The ignore list is split at commas without trimming, and names must match exactly.
        // "Drums, Keys" therefore hides "Drums" and " Keys" with its leading space, while "Keys"
        // and "drums" stay. The space sorts before every letter, which puts " Keys" first.
        const char* ignore;
        Strings rows;
    } cases[] = {
        {"", {" Keys", "Beta", "Drums", "Keys", "Zeta", "alpha", "drums"}},
        {"Drums,Keys", {" Keys", "Beta", "Zeta", "alpha", "drums"}},
        {"Drums, Keys", {"Beta", "Keys", "Zeta", "alpha", "drums"}},
    };
    for (const auto& c : cases)
    {
        // A new view for each case, because the ignored names are an attribute read from the XML.
        ViewFixture view;
        SampleBankList& list = BuildBanks(view, std::string("ignore-banks=\"") + c.ignore + "\"", true, false);
        list.Load(ToGenericPath(mSamples), false, true, false);
        EXPECT_EQ(DisplayTexts(list), c.rows) << c.ignore;
        EXPECT_NE(list.GetItems().front()->GetLogo(), nullptr);
        EXPECT_EQ(list.GetItems().front()->GetRemoveButton(), nullptr);
    }
}

TEST_F(SampleBankListTest, TheLogoTakesTheTextColourAndTheRowsSize)
{
    fs::create_directories(mSamples / "Factory" / "Keys");
    SampleBankList& list = BuildBanks(R"(text-color="#00ff00" text-color-selected="#ff0000")", true, false);
    list.Load(ToGenericPath(mSamples), false, true, false);
    SampleBrowserItem& row = *list.GetItems().front();
    ASSERT_NE(row.GetLogo(), nullptr);
    EXPECT_EQ(row.GetLogo()->GetTextPart().GetColour().getARGB(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(row.GetLogo()->GetTextPart().GetFontSize(), static_cast<float>(row.getHeight()) * 0.6f);
    list.SelectByName("Keys");
    // The logo of the existing row is recoloured in place, so the reference taken before the
    // selection still holds.
    EXPECT_EQ(row.GetLogo()->GetTextPart().GetColour().getARGB(), 0xFFFF0000u);
}

TEST_F(SampleBankListTest, TheAdditionalElementLeadsEvenWithoutAFactoryFolder)
{
    // The sample folder exists but has no Factory folder inside, so the one row expected comes
    // from the attribute alone.
    fs::create_directories(mSamples);
    SampleBankList& list = BuildBanks(R"(additional-element-name="All")", true, false);
    list.Load(ToGenericPath(mSamples), false, true, false);
    ASSERT_EQ(DisplayTexts(list), (Strings {"All"}));
    EXPECT_NE(list.GetItems().front()->GetLogo(), nullptr);
}

TEST_F(SampleBankListTest, TheDefaultUserBankIsMadeAndLeadsTheUserBanks)
{
    fs::create_directories(mSamples);
    SampleBankList& list = BuildBanks("", false, true);
    // Loading writes to disk here: it creates User/My Samples, although not even User existed. The
    // default bank gets no remove button, unlike the other user banks.
    list.Load(ToGenericPath(mSamples), false, true, false);
    EXPECT_TRUE(fs::is_directory(mSamples / "User" / "My Samples"));
    ASSERT_EQ(DisplayTexts(list), (Strings {"My Samples"}));
    EXPECT_EQ(list.GetItems().front()->GetRemoveButton(), nullptr);

    for (const char* bank : {"Zed", "Alpha"})
        fs::create_directories(mSamples / "User" / bank);
    // Forced, since the path is the one already loaded. "Alpha" sorts before "My Samples", so the
    // order expected next shows that the default bank is placed first and the others are sorted
    // after it.
    list.Load(ToGenericPath(mSamples), true, true, false);
    EXPECT_EQ(DisplayTexts(list), (Strings {"My Samples", "Alpha", "Zed"}));
    EXPECT_NE(list.GetItems()[1]->GetRemoveButton(), nullptr);
}

TEST_F(SampleBankListTest, TheBankSubfolderIsOneLevelBelowFactoryAndUser)
{
    fs::create_directories(mSamples / "Factory" / "Piano" / "Grand");
    fs::create_directories(mSamples / "Factory" / "Other");
    SampleBankList& list = BuildBanks("", true, true);
    // With the subfolder set, banks are read from Factory/Piano and User/Piano. "Other" lies
    // beside Piano and not below it, so it does not appear.
    list.SetBankSubfolder("Piano");
    list.Load(ToGenericPath(mSamples), false, true, false);
    EXPECT_EQ(DisplayTexts(list), (Strings {"Grand", "My Samples"}));
    EXPECT_TRUE(fs::is_directory(mSamples / "User" / "Piano" / "My Samples"));
}

TEST_F(SampleBankListTest, KeysAndChoicesOfTheBankList)
{
    for (const char* bank : {"A", "B"})
        fs::create_directories(mSamples / "Factory" / bank);
    SampleBankList& list = BuildBanks("", true, true);
    list.Load(ToGenericPath(mSamples), false, true, false);
    // The cases run one after another on the same list without a reload, so each starts from the
    // selection the previous one left, and their order matters. The rows are A, B and then the
    // default user bank.
    for (const BankKeyCase& c : BankKeyCases())
    {
        mOwner.mCalls.clear();
        EXPECT_EQ(list.keyPressed(Key(c.key)), c.handled) << c.key;
        EXPECT_EQ(mOwner.mCalls, c.calls) << c.key;
        EXPECT_EQ(list.GetSelectedIndex(), c.index) << c.key;
    }
    EXPECT_EQ(list.GetSelectedName(), "B");
}

TEST_F(SampleBankListTest, DeletingABankAsksWithTheBankWording)
{
    fs::create_directories(mSamples / "User" / "Mine");
    SampleBankList& list = BuildBanks(R"(sample-type="loop")", false, true);
    list.Load(ToGenericPath(mSamples), false, true, false);
    // Row 0 is the default user bank, which has no remove button to click, so "Mine" is row 1.
    SampleBrowserItem& mine = *list.GetItems()[1];
    mine.onSmartComponentClicked(mine.GetRemoveButton(), MouseAt(*mine.GetRemoveButton(), 1, 1));
    EXPECT_EQ(mPopup.MessageText(),
              "Are you sure you want to delete bank Mine ? All presets using loops coming from this bank will be affected.\n"
              "If any loops of this bank were used in the current preset, they will be removed from their slots.");
    EXPECT_TRUE(mOwner.mCalls.empty());
    mPopup.Click(1);
    // A bank is reported by its name, whereas a sample is reported by its full path.
    EXPECT_EQ(mOwner.mCalls, (Strings {"delete bank Mine"}));
}

} // namespace

TEST_F(SampleListsTest, RowsAreDrawnWithTheListsFontTextOffsetAndBackground)
{
    SampleList& list = Build<SampleList>("samplelist", R"(item-height="20" text-color="FFFFFFFF")");
    list.SetTextDisplay(true);
    list.GetTextPart().SetJustification(juce::Justification::centredLeft);
    // Deliberately different from 0.6 of the 20-pixel row, which would be 12, so the height check
    // at the end can tell the two sizes apart.
    list.GetTextPart().SetFontSize(6.0f);
    list.GetTextPart().SetBounds({40.0f, 0.0f, 100.0f, 20.0f});
    list.setColour(juce::ResizableWindow::backgroundColourId, juce::Colour(0xFF0000FFu));
    // Called by hand because the text and background settings above were changed after the view
    // had been built. It comes before Load, so the rows are made with the list's settings in
    // place.
    list.UpdateAfterChildrenLoading();
    fs::create_directories(mRoot / "One");
    Touch("One/WWWW.wav");
    list.Load(In("One"), false, true, false);

    const SampleItemStyle& style = list.GetStyle();
    ASSERT_TRUE(style.mFont.has_value());
    EXPECT_FLOAT_EQ(style.mFont->getHeight(), 6.0f);
    EXPECT_EQ(style.mTextOffset, 40.0f);
    ASSERT_TRUE(style.mBackgroundColour.has_value());
    EXPECT_EQ(*style.mBackgroundColour, 0xFF0000FFu);

    // The row is blue; its white text starts at the offset and is no taller than the font.
    const juce::Image image = PaintOverBlack(list);
    // x = 150 lies beyond the text area, which spans 40 to 140, so plain background is expected
    // there.
    EXPECT_EQ(image.getPixelAt(150, 10).getARGB(), 0xFF0000FFu);
    // The blue background has no red, so a red value above 128 marks the white text. Columns are
    // scanned from the left, so the first hit is the leftmost one. If no text is drawn the value
    // stays -1 and the check against 40 fails.
    int firstTextColumn = -1;
    int top = 20, bottom = -1;
    for (int x = 0; x < 140; ++x)
        for (int y = 0; y < 20; ++y)
            if (image.getPixelAt(x, y).getRed() > 128)
            {
                if (firstTextColumn < 0)
                    firstTextColumn = x;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GE(firstTextColumn, 40);
    EXPECT_LE(bottom - top + 1, 6) << "drawn in the list's font, not at 0.6 of the row height";
}
