// The wavetable browser's two lists built from XML over a temporary samples root: what each
// lists and in which order, the rows' look and sizes, selection and its wrap-around moves,
// the hover remove buttons and their confirmations, and names that would leave the root.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestMessagePopup.h"
#include "tests/tincto_shared/gui/TinctoViewSupport.h"
#include "tests/tincto_shared/gui/wtbrowser/WTBrowserTestSupport.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "tincto_shared/gui/wtbrowser/WavetableLists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::TinctoShared;
using namespace KeystrandTest;
using Corvell::ToGenericPath;
using Strings = std::vector<std::string>;

/** Records what a list tells its owner; a selection is answered as the browser does, by
    selecting the row by name. */
class RecordingOwner : public WavetableList::Owner, public WavetableBankList::Owner
{
public:
    // The line is logged before the answer is given. SelectByName does not report back to the
    // owner, so one pick leaves one line in mCalls even when mAnswer is set, as the move test
    // relies on.
    void WavetableSelected(const std::string& name, bool isDefault) override
    {
        mCalls.push_back("wt " + name + (isDefault ? " default" : ""));
        if (mAnswer != nullptr)
            mAnswer->SelectByName(name);
    }
    void DeleteWavetable(const std::string& name) override { mCalls.push_back("delete " + name); }
    void WavetableDoubleClicked(const std::string& name) override { mCalls.push_back("double " + name); }
    void BankSelected(const std::string& name, bool isFactory) override
    {
        mCalls.push_back("bank " + name + (isFactory ? " factory" : " user"));
        if (mAnswer != nullptr)
            mAnswer->SelectByName(name);
    }
    void DeleteBank(const std::string& name) override { mCalls.push_back("delete bank " + name); }

    Strings mCalls;
    // Null by default: picks are then logged and the list gets no answer. A test that reads the
    // selection after a pick has to set this first.
    WTBrowserList* mAnswer = nullptr;
};

// Collects the texts the rows show, as opposed to the entry names they are known by; a wavetable
// row named "Saw.wav" shows "Saw".
Strings Texts(const WTBrowserList& list)
{
    Strings texts;
    for (const auto& row : list.GetItems())
        texts.push_back(row->GetText());
    return texts;
}

// Gives each test a fresh samples root, one popup shared by all views, and an owner that logs what
// the lists report. BuildWavetables and BuildBanks make a list through Build; the test then fills
// it with Populate.
class WavetableListsTest : public testing::Test
{
protected:
    // Member initialisers run before this body, so mRoot already exists here. The tree holds
    // deliberate misfits: an upper-case extension, a text file, and a "Hidden" bank on both the
    // factory and the user side.
    WavetableListsTest()
    {
        for (const char* file : {"Bank/Saw.wav", "Bank/Sine.aif", "Bank/Pad.aiff", "Bank/Loud.WAV", "Bank/notes.txt",
                                 "Bank/alpha.wav", "Bank/Zed.wav"})
            Touch(file);
        // A folder whose name ends in a listed extension: it must be left out because of its kind,
        // since its name alone would match.
        fs::create_directories(mRoot / "Bank" / "sub.wav");
        for (const char* bank : {"Factory/Basic", "Factory/Warm.Pads", "Factory/Hidden", "User/Alpha", "User/Zeta",
                                 "User/Hidden"})
            fs::create_directories(mRoot / bank);
    }

    void Touch(const std::string& relative)
    {
        fs::create_directories((mRoot / relative).parent_path());
        WriteFile(mRoot / relative, "RIFF");
    }

    // Gives a path below the root in the form Populate takes. An empty argument stands for the
    // root itself, which is what the bank list is given, while wavetable lists get a bank folder.
    std::string In(const std::string& relative) const { return ToGenericPath(mRoot / relative); }

    // Builds one list titled "L" inside a zoomable component "Z" and hands it back with mOwner
    // attached. Any other `attached` title adds a small button of that title beside the list, so
    // that attached_comp names a component that exists but is not the list. The reference stays
    // valid while more lists are built: mViews holds pointers, so its growth moves the pointers
    // and not the views.
    template <typename T>
    T& Build(const std::string& tag, const std::string& attributes, const std::string& attached = "L")
    {
        // A view per list: titles are unique within one view.
        auto& view = *mViews.emplace_back(std::make_unique<TinctoView>());
        // Each view has its own registry, so the one popup is registered anew for every list, and
        // before the XML is built.
        view.mBuilder.GetShared().RegisterComponent("MessagePopup", &mPopup);
        const std::string other = attached == "L" ? "" : R"(<button title=")" + attached + R"(" x="0" y="0" w="10" h="10"/>)";
        const auto built = view.Build(R"(<zoomablecomponent title="Z" x="0" y="0" w="200" h="100" attached_comp=")"
                                          + attached + R"(">)" + "<" + tag
                                          + R"( title="L" x="0" y="0" w="200" h="100" check-bounds="0" )" + attributes
                                          + "/>" + other + "</zoomablecomponent>",
                                      "");
        // A fatal gtest assertion needs a function returning void, and this one returns a
        // reference. The exception ends the test with the builder's message instead.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& list = view.Find<T>("L");
        list.SetOwner(&mOwner);
        return list;
    }

    WavetableList& BuildWavetables(const std::string& attributes = "")
    {
        return Build<WavetableList>("wavetablelist", attributes);
    }

    // The default ignore list mixes a name that exists, an empty piece and a name that matches
    // nothing: "Hidden" disappears from both sides and the other two have no effect on the rows.
    WavetableBankList& BuildBanks(const std::string& attributes = R"(ignore-banks="Hidden,,Nope")")
    {
        auto& list = Build<WavetableBankList>("wavetablebanklist", attributes);
        EXPECT_TRUE(list.SetDefaultUserBank("My Bank"));
        return list;
    }

    // Members are destroyed in reverse order, so this one stands first: JUCE has to be up before
    // the popup and the views are made and until after they are gone. For the same reason mPopup
    // is declared before mViews, which refer to it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mRoot = MakeTempFolder("wtlists");
    TestMessagePopup mPopup;
    std::vector<std::unique_ptr<TinctoView>> mViews;
    RecordingOwner mOwner;
};

TEST(WavetableListExtensions, TheWildcardLosesItsFirstStarAndIsCutAtSemicolons)
{
    // A star is dropped only at the very start, so "*.WAV;*.aif" gives ".wav" and "*.aif", the
    // second star staying in place. The same case shows that extensions are lower-cased, and
    // ".wav;;.aif" shows that an empty piece is kept and not skipped.
    const struct
    {
        const char* wildcard;
        Strings extensions;
    } cases[] = {
        {".wav;.aif;.aiff", {".wav", ".aif", ".aiff"}},
        {"*.wav", {".wav"}},
        {"*.WAV;*.aif", {".wav", "*.aif"}},
        {".wav;;.aif", {".wav", "", ".aif"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WavetableList::ReadExtensions(c.wildcard), c.extensions) << c.wildcard;
}

TEST_F(WavetableListsTest, WavetablesAreListedInByteOrderByExactExtension)
{
    WavetableList& list = BuildWavetables();
    // After the folder, the flags are: rebuild even if the folder is unchanged, read-only rows,
    // and a default entry in front.
    list.Populate(In("Bank"), false, false, false);
    // Upper case first; Loud.WAV, notes.txt and the folder sub.wav are not listed.
    EXPECT_EQ(Names(list), (Strings {"Pad.aiff", "Saw.wav", "Sine.aif", "Zed.wav", "alpha.wav"}));
    EXPECT_EQ(Texts(list), (Strings {"Pad", "Saw", "Sine", "Zed", "alpha"}));
    // Filling a list selects nothing; the selection has to come from SelectByName.
    EXPECT_EQ(list.GetSelectedIndex(), -1);

    // With the star gone the wildcard is ".wav", so the .aif and .aiff files drop out and the
    // remaining three keep their byte order.
    WavetableList& single = Build<WavetableList>("wavetablelist", R"(wildcard="*.wav")");
    single.Populate(In("Bank"), false, false, false);
    EXPECT_EQ(Names(single), (Strings {"Saw.wav", "Zed.wav", "alpha.wav"}));
}

TEST_F(WavetableListsTest, TheDefaultEntryComesFirstAndReadOnlyRowsOfferNoRemoval)
{
    WavetableList& list = BuildWavetables();
    list.SetDefaultName("Init.wav");
    // Five files match in "Bank", so the default entry makes six rows. Read-only affects removal
    // and leaves the count alone.
    const struct
    {
        bool readOnly;
        bool withDefault;
        std::size_t rows;
        bool removable;
    } cases[] = {{false, true, 6, true}, {true, true, 6, false}, {false, false, 5, true}};
    for (const auto& c : cases)
    {
        // The folder is the same in all three cases, so the rebuild has to be forced; otherwise
        // the rows of the first case would stay and the later flags would go untested.
        list.Populate(In("Bank"), true, c.readOnly, c.withDefault);
        ASSERT_EQ(list.GetItems().size(), c.rows);
        const auto& first = *list.GetItems().front();
        EXPECT_EQ(first.IsDefault(), c.withDefault);
        if (c.withDefault)
        {
            EXPECT_EQ(first.GetName(), "Init.wav");
            // This holds in the first case too, where the list is not read-only: the default entry
            // is never removable.
            EXPECT_EQ(first.GetRemoveButton(), nullptr);
            EXPECT_EQ(first.GetContainer(), nullptr);
        }
        // The last row is the file alpha.wav in all three cases, so its button depends on
        // read-only alone.
        const auto& last = *list.GetItems().back();
        EXPECT_EQ(last.GetRemoveButton() != nullptr, c.removable);
        EXPECT_EQ(last.GetContainer() != nullptr, c.removable);
    }
}

TEST_F(WavetableListsTest, BanksAreFactoryFirstThenTheDefaultUserBankThenTheOthers)
{
    WavetableBankList& list = BuildBanks();
    list.Populate(In(""), false, false, false);
    // "My Bank" is made on the way and sorts after "Alpha", yet leads the user banks.
    EXPECT_EQ(Names(list), (Strings {"Basic", "Warm.Pads", "My Bank", "Alpha", "Zeta"}));
    EXPECT_EQ(Texts(list), (Strings {"Basic", "Warm.Pads", "My Bank", "Alpha", "Zeta"})) << "full names";
    EXPECT_TRUE(fs::is_directory(mRoot / "User" / "My Bank"));
    // One row of each kind. A factory bank has the logo and cannot be removed, the default user
    // bank has neither logo nor button, and another user bank can be removed.
    const struct
    {
        std::size_t row;
        bool logo;
        bool remove;
        const char* selected;
    } rows[] = {{0, true, false, "bank Basic factory"}, {2, false, false, "bank My Bank user"}, {3, false, true, "bank Alpha user"}};
    for (const auto& r : rows)
    {
        WTBrowserItem& row = *list.GetItems()[r.row];
        EXPECT_EQ(row.GetLogo() != nullptr, r.logo) << row.GetName();
        EXPECT_EQ(row.GetRemoveButton() != nullptr, r.remove) << row.GetName();
        mOwner.mCalls.clear();
        // No answer is set, so no row becomes selected between the clicks and each one counts as
        // picking a new row.
        list.onSmartComponentClicked(&row, MouseAt(row, 1, 1));
        EXPECT_EQ(mOwner.mCalls, (Strings {r.selected}));
    }
}

TEST_F(WavetableListsTest, AFactoryBankNamedLikeTheDefaultUserBankIsPickedAsAFactoryBank)
{
    // Now two rows carry the same name, one from each side. The owner must be told the side of the
    // clicked row, which a lookup by name would get wrong for one of them.
    fs::create_directories(mRoot / "Factory" / "My Bank");
    WavetableBankList& list = BuildBanks();
    list.Populate(In(""), false, false, false);
    ASSERT_EQ(Names(list), (Strings {"Basic", "My Bank", "Warm.Pads", "My Bank", "Alpha", "Zeta"}));
    // Row 1 is the factory bank in its sorted place, row 3 the default user bank that leads the
    // user side.
    for (const auto& [row, selected] : {std::pair {1, "bank My Bank factory"}, std::pair {3, "bank My Bank user"}})
    {
        mOwner.mCalls.clear();
        WTBrowserItem& item = *list.GetItems()[static_cast<std::size_t>(row)];
        list.onSmartComponentClicked(&item, MouseAt(item, 1, 1));
        EXPECT_EQ(mOwner.mCalls, (Strings {selected})) << "row " << row;
    }
}

TEST_F(WavetableListsTest, AMissingUserFolderIsCreatedAndAMissingFactoryFolderGivesNoRows)
{
    const fs::path root = MakeTempFolder("wtlists-empty");
    WavetableBankList& list = BuildBanks();
    // The subfolder goes between the side and the bank, so the banks are looked for in
    // User/wt/sub. Nothing exists below this fresh root: the user path and the default bank are
    // created, and the factory side adds no row.
    ASSERT_TRUE(list.SetBankSubfolder("wt\\sub"));
    list.Populate(ToGenericPath(root), false, false, false);
    EXPECT_EQ(Names(list), (Strings {"My Bank"}));
    // Either separator joins as a path, never as one file name beside the root.
    EXPECT_TRUE(fs::is_directory(root / "User" / "wt" / "sub" / "My Bank"));
    EXPECT_FALSE(fs::exists(root / "User\\wt\\sub"));
}

TEST_F(WavetableListsTest, NamesThatWouldLeaveTheRootAreRefused)
{
    WavetableBankList& list = BuildBanks();
    // Opened after BuildBanks, so the count below covers the four refused calls, with one error
    // line for each.
    LogCapture log({"gui error"});
    // Where the first name would land: root/User/../../escaped climbs out of User, then out of the
    // root, and ends beside it.
    const fs::path outside = mRoot.parent_path() / "escaped";
    EXPECT_FALSE(list.SetDefaultUserBank("../../escaped"));
    EXPECT_FALSE(list.SetDefaultUserBank("..\\..\\escaped"));
    EXPECT_FALSE(list.SetBankSubfolder("..\\..\\escaped"));
    EXPECT_FALSE(list.SetBankSubfolder("/tmp/escaped"));
    // A refused value leaves the earlier one standing, so the list is still usable afterwards.
    EXPECT_EQ(list.GetDefaultUserBank(), "My Bank");
    EXPECT_EQ(list.GetBankSubfolder(), "");
    EXPECT_EQ(log.Count("| gui         | error   | "), 4u) << log.AllLines();
    // Populate is what creates folders, so it has to run before the check that nothing appeared
    // outside the root.
    list.Populate(In(""), false, false, false);
    EXPECT_FALSE(fs::exists(outside));
    // A plain name is a single path component: either separator, the two dot names and the empty
    // name fail, whereas a dot inside a name, as in "Warm.Pads", is fine.
    for (const char* name : {"a/b", "a\\b", "..", ".", ""})
        EXPECT_FALSE(IsPlainEntryName(name)) << name;
    EXPECT_TRUE(IsPlainEntryName("Warm.Pads"));
}

TEST_F(WavetableListsTest, PopulateRebuildsOnlyForANewFolderOrWhenForced)
{
    WavetableList& list = BuildWavetables();
    list.Populate(In("Bank"), false, false, false);
    // Kept as an address to compare with later. Finding the same row object in front shows that
    // the rows were left alone, which equal names could not show.
    const WTBrowserItem* first = list.GetItems().front().get();
    // Even a forced call gives way to a missing folder: folder and rows stay as they were.
    list.Populate(In("Gone"), true, false, false);
    EXPECT_EQ(list.GetFolder(), In("Bank")) << "a missing folder changes nothing";
    list.Populate(In("Bank"), false, false, false);
    EXPECT_EQ(list.GetItems().front().get(), first);
    // "Add.wav" sorts before "Pad.aiff", so the new front row proves that the folder was read
    // again.
    Touch("Bank/Add.wav");
    list.Populate(In("Bank"), true, false, false);
    EXPECT_EQ(list.GetItems().front()->GetName(), "Add.wav");
}

TEST_F(WavetableListsTest, RowsAreSizedFromTheListWidthWithOneSpareRowBelow)
{
    WavetableList& wavetables = BuildWavetables();
    wavetables.Populate(In("Bank"), false, false, false);
    // w = 200: height trunc(15.2) = 15, width trunc(193.8) = 193.
    EXPECT_EQ(wavetables.GetItems()[2]->getBounds(), juce::Rectangle<int>(0, 30, 193, 15));
    // Five rows and the spare one, 6 * 15 = 90. The width stays that of the list although the rows
    // are narrower.
    EXPECT_EQ(wavetables.getHeight(), 15 * 6);
    EXPECT_EQ(wavetables.getWidth(), 200);

    WavetableBankList& banks = BuildBanks();
    banks.Populate(In(""), false, false, false);
    // Height trunc(34) = 34, pitch 34 + trunc(6.8) = 40, width trunc(183.2) = 183.
    EXPECT_EQ(banks.GetItems()[1]->getBounds(), juce::Rectangle<int>(0, 40, 183, 34));
    // Here the pitch counts and not the row height: five banks and a spare row at 40 each give
    // 240.
    EXPECT_EQ(banks.getHeight(), 40 * 6);
}

TEST_F(WavetableListsTest, RowsOfAListAsWideAsAnIntStayInsideTheIntRange)
{
    // Rows times their height, from the widest list, ran past the int range and wrapped.
    for (int i = 0; i < 30; ++i)
        Touch("Many/w" + std::to_string(100 + i) + ".wav");
    WavetableList& wavetables = BuildWavetables();
    // Row height follows the width. At 15.2 per 200, this width gives rows of about 163 million,
    // and 31 of them come to about 5 billion, while an int ends near 2.1 billion. Six bank pitches
    // at the same width pass that limit too.
    wavetables.setSize(std::numeric_limits<int>::max(), 100);
    wavetables.Populate(In("Many"), true, false, false);
    WavetableBankList& banks = BuildBanks();
    banks.setSize(std::numeric_limits<int>::max(), 100);
    banks.Populate(In(""), true, false, false);
    // The casts give both pointers one type, without which the braced list has no element type to
    // deduce.
    for (const WTBrowserList* list : {static_cast<const WTBrowserList*>(&wavetables), static_cast<const WTBrowserList*>(&banks)})
    {
        ASSERT_FALSE(list->GetItems().empty());
        // A position that wrapped would turn negative or jump back above the row before it, and
        // either fails the comparison; starting at 0 covers the first row as well.
        int lastY = 0;
        for (const auto& row : list->GetItems())
        {
            EXPECT_GE(row->getY(), lastY) << row->GetName();
            EXPECT_GT(row->getHeight(), 0) << row->GetName();
            lastY = row->getY();
        }
        EXPECT_GT(list->getHeight(), 0);
    }
}

TEST_F(WavetableListsTest, SelectByNamePaintsTheMatchingRowInTheSelectedColours)
{
    WavetableList& list = BuildWavetables(
        R"(text-color="FF00FF00" text-color-selected="FFFF0000" bg-color-selected="FF0000FF" border-color-selected="FFFFFF00")");
    list.Populate(In("Bank"), false, false, false);
    list.SelectByName("Saw.wav");
    EXPECT_EQ(list.GetSelectedIndex(), 1);
    EXPECT_EQ(list.GetSelectedName(), "Saw.wav");
    const WTBrowserItem& saw = *list.GetItems()[1];
    const WTBrowserItem& pad = *list.GetItems()[0];
    EXPECT_EQ(saw.GetTextPart().GetColour().getARGB(), 0xFFFF0000u);
    EXPECT_EQ(saw.GetBorderPart().GetColour().getARGB(), 0xFFFFFF00u);
    EXPECT_EQ(pad.GetTextPart().GetColour().getARGB(), 0xFF00FF00u);
    EXPECT_EQ(saw.GetRemoveButton()->GetActiveTextColour().getARGB(), 0xFFFF0000u);
    // The inactive cross uses the selected text colour at about a tenth of its opacity: 0x1A is 26
    // of 255.
    EXPECT_EQ(saw.GetRemoveButton()->GetInactiveTextColour().getARGB(), 0x1AFF0000u);

    const juce::Image image = PaintOverBlack(list);
    // With rows 15 high, y = 17 lies in row 1 and y = 2 in row 0. At x = 186 the probe is near the
    // right end of the 193 wide row, where the remove button is still hidden.
    EXPECT_EQ(ColourText(image.getPixelAt(186, 17)), ColourText(juce::Colour(0xFF0000FFu))) << "selected row";
    EXPECT_NE(ColourText(image.getPixelAt(186, 2)), ColourText(juce::Colour(0xFF0000FFu))) << "other row";

    // An empty name clears the selection, and the row that loses it must go back to the normal
    // colours.
    list.SelectByName("");
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    EXPECT_EQ(saw.GetTextPart().GetColour().getARGB(), 0xFF00FF00u);
    list.SelectByName("Saw");
    EXPECT_EQ(list.GetSelectedIndex(), -1) << "rows are known by their whole name";
}

TEST_F(WavetableListsTest, TheActiveBackgroundSlotRepaintsTheSelectedRow)
{
    WavetableList& list = BuildWavetables();
    list.Populate(In("Bank"), false, false, false);
    list.SelectByName("Zed.wav");
    RegistryEntry entry;
    ASSERT_TRUE(list.GetSlot("SetItemsBgColorActive", entry));
    // boost::any_cast needs the exact stored type and throws on any other, so this signature has
    // to match the one the slot was registered with.
    const auto slot = boost::any_cast<std::function<void(const std::string&)>>(entry.value);
    slot("FF112233");
    EXPECT_EQ(list.GetStyle().selectedBackgroundColour, 0xFF112233u);
    EXPECT_EQ(list.GetSelectedIndex(), 3);
    EXPECT_EQ(list.GetItems()[3]->GetBackground().GetColour().getARGB(), 0xFF112233u);
    LogCapture log({"gui error"});
    // A malformed colour does not keep the previous one: the style falls back to the default, the
    // selected row is repainted with it, and one error is logged.
    slot("not a colour");
    EXPECT_EQ(list.GetStyle().selectedBackgroundColour, 0x00000000u) << "the library's default colour";
    EXPECT_EQ(list.GetItems()[3]->GetBackground().GetColour().getARGB(), 0x00000000u);
    EXPECT_EQ(log.Count("malformed"), 1u) << log.AllLines();
}

TEST_F(WavetableListsTest, MovesWrapAroundAndPickTheRowAsAClickDoes)
{
    // Rows: Pad, Saw, Sine, Zed, alpha.
    const struct
    {
        std::int64_t selected;
        std::int64_t delta;
        Strings calls;
        std::int64_t after;
    } cases[] = {
        {-1, 1, {"wt Pad.aiff"}, 0},  {-1, 5, {"wt alpha.wav"}, 4}, {4, 1, {"wt Pad.aiff"}, 0},
        {0, -1, {"wt alpha.wav"}, 4}, {1, 2, {"wt Zed.wav"}, 3},    {2, 5, {}, 2},
        {0, -7, {"wt Zed.wav"}, 3},
    };
    WavetableList& list = BuildWavetables();
    // The owner answers each pick with SelectByName, and the index read after the move is checked
    // against that.
    mOwner.mAnswer = &list;
    list.Populate(In("Bank"), false, false, false);
    for (const auto& c : cases)
    {
        list.SelectByName(c.selected < 0 ? "" : list.GetItems()[static_cast<std::size_t>(c.selected)]->GetName());
        // Cleared after the starting row is set, so that the log holds what the move itself
        // reports.
        mOwner.mCalls.clear();
        list.MoveSelection(c.delta);
        EXPECT_EQ(mOwner.mCalls, c.calls) << c.selected << " by " << c.delta;
        EXPECT_EQ(list.GetSelectedIndex(), c.after) << c.selected << " by " << c.delta;
    }
    fs::create_directories(mRoot / "Empty");
    list.Populate(In("Empty"), false, false, false);
    mOwner.mCalls.clear();
    // With no rows there is no count to wrap by, so the move has to end before the arithmetic and
    // report nothing.
    list.MoveSelection(1);
    EXPECT_TRUE(mOwner.mCalls.empty());
}

TEST_F(WavetableListsTest, TheListKnowsItsZoomableViewportOnlyUnderItsOwnName)
{
    EXPECT_NE(BuildWavetables().GetViewport(), nullptr);
    // The zoomable component is still the parent here, but it is attached to the button, so being
    // inside it is not enough.
    EXPECT_EQ(Build<WavetableList>("wavetablelist", "", "Other").GetViewport(), nullptr);
}

TEST_F(WavetableListsTest, ClicksPickOtherRowsAndDoubleClicksReachTheOwner)
{
    WavetableList& list = BuildWavetables();
    list.Populate(In("Bank"), false, false, false);
    list.SelectByName("Saw.wav");
    WTBrowserItem& saw = *list.GetItems()[1];
    list.onSmartComponentClicked(&saw, MouseAt(saw, 1, 1));
    EXPECT_TRUE(mOwner.mCalls.empty()) << "the selected row again";
    // The event was made on Saw while the component passed is Pad's row; the pick goes by the
    // component.
    list.onSmartComponentClicked(list.GetItems()[0].get(), MouseAt(saw, 1, 1));
    // A double click is reported by itself, without a selection report beside it.
    list.onSmartComponentDoubleClicked(&saw, MouseAt(saw, 1, 1));
    EXPECT_EQ(mOwner.mCalls, (Strings {"wt Pad.aiff", "double Saw.wav"}));
}

TEST_F(WavetableListsTest, TheRemoveButtonShowsOnlyWhileThePointerIsOverTheRow)
{
    WavetableList& list = BuildWavetables();
    list.Populate(In("Bank"), false, false, false);
    WTBrowserItem& row = *list.GetItems()[0];
    Button& remove = *row.GetRemoveButton();
    EXPECT_FALSE(remove.isVisible());
    // The button is a square as high as the row, flush with its right edge: x = 193 - 15 = 178.
    EXPECT_EQ(remove.getBounds(), juce::Rectangle<int>(193 - 15, 0, 15, 15));
    // Entering the button itself counts as being over the row.
    row.GetHelper().mouseEnter(MouseAt(remove, 1, 1));
    // The hover change is put off to an asynchronous update. No message loop runs in the test, so
    // the update is called by hand after each mouse event.
    row.GetHelper().handleAsyncUpdate();
    EXPECT_TRUE(remove.isVisible());
    EXPECT_TRUE(row.IsHoveredRow());
    row.GetHelper().mouseExit(MouseAt(remove, 1, 1));
    row.GetHelper().handleAsyncUpdate();
    EXPECT_FALSE(remove.isVisible());
    EXPECT_FALSE(row.IsHoveredRow());
}

TEST_F(WavetableListsTest, RemovalsAreConfirmedThroughThePopup)
{
    const struct
    {
        const char* tag;
        std::size_t row;
        const char* message;
        const char* deleted;
    } cases[] = {
        {"wavetablelist", 1,
         "Are you sure you want to delete wavetable Saw.wav ? This will affect all presets using this wavetable.",
         "delete Saw.wav"},
        {"wavetablebanklist", 3,
         "Are you sure you want to delete bank Alpha ? All presets using wavetables coming from this bank will be affected.",
         "delete bank Alpha"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        WTBrowserList* list = nullptr;
        if (std::string(c.tag) == "wavetablelist")
        {
            list = &BuildWavetables();
            list->Populate(In("Bank"), false, false, false);
        }
        else
        {
            list = &BuildBanks();
            list->Populate(In(""), false, false, false);
        }
        mOwner.mCalls.clear();
        // Both cases share the fixture's popup, so its counter starts again for each.
        mPopup.mOpenCalls = 0;
        WTBrowserItem& row = *list->GetItems()[c.row];
        row.onSmartComponentClicked(row.GetRemoveButton(), MouseAt(*row.GetRemoveButton(), 1, 1));
        EXPECT_EQ(mPopup.mOpenCalls, 1);
        EXPECT_EQ(mPopup.TitleText(), "Warning");
        EXPECT_EQ(mPopup.MessageText(), c.message);
        EXPECT_EQ(mPopup.ButtonText(1), "Ok");
        EXPECT_EQ(mPopup.ButtonText(2), "Cancel");
        mPopup.Click(2);
        EXPECT_TRUE(mOwner.mCalls.empty()) << "Cancel removes nothing";

        WTBrowserItem& again = *list->GetItems()[c.row];
        again.onSmartComponentClicked(again.GetRemoveButton(), MouseAt(*again.GetRemoveButton(), 1, 1));
        // The forced rebuild destroys the row that asked. The answer must therefore rely on the
        // entry's name and not on the row, and `again` must not be used from here on.
        list->Populate(list->GetFolder(), true, false, false); // the rows go before the answer
        mPopup.Click(1);
        EXPECT_EQ(mOwner.mCalls, (Strings {c.deleted}));
        EXPECT_FALSE(mPopup.isVisible());
    }
}

TEST_F(WavetableListsTest, AnOkAfterTheListIsGoneRemovesNothing)
{
    WTBrowserList& list = BuildWavetables();
    list.Populate(In("Bank"), false, false, false);
    WTBrowserItem& row = *list.GetItems()[1];
    row.onSmartComponentClicked(row.GetRemoveButton(), MouseAt(*row.GetRemoveButton(), 1, 1));
    ASSERT_EQ(mPopup.mOpenCalls, 1);
    // The page with the list goes while the shared popup stays open.
    auto& zoomable = mViews.back()->Find<SmartComponent>("Z");
    // Deleting "Z" takes the list and its rows with it, so `list` and `row` are dangling
    // afterwards. The popup belongs to the fixture and still holds the question, whose answer must
    // notice that the list is gone.
    dynamic_cast<SmartComponent&>(*zoomable.getParentComponent()).DeleteChild(&zoomable);
    mPopup.Click(1);
    EXPECT_TRUE(mOwner.mCalls.empty());
}

TEST_F(WavetableListsTest, TheEntryTypeWordComesFromTheXml)
{
    // The word replaces "wavetable" in both places of the message.
    WavetableList& list = BuildWavetables(R"(file-type="shape")");
    EXPECT_EQ(list.GetDeleteMessage("Saw.wav"),
              "Are you sure you want to delete shape Saw.wav ? This will affect all presets using this shape.");
}

TEST_F(WavetableListsTest, AHugeFolderIsListedOnlyUpToTheBound)
{
    const fs::path big = MakeTempFolder("wtlists-big");
    // Three files more than the bound: the result must stop exactly at the bound and the cut must
    // be logged once.
    for (std::size_t i = 0; i < WTBrowserList::kMaxScannedEntries + 3; ++i)
        WriteFile(big / ("w" + std::to_string(i) + ".wav"), "");
    LogCapture log({"gui error"});
    EXPECT_EQ(WTBrowserList::ListEntryNames(big, false).size(), WTBrowserList::kMaxScannedEntries);
    EXPECT_EQ(log.Count("only the first are listed"), 1u) << log.AllLines();
}

TEST_F(WavetableListsTest, FilesOfOtherExtensionsTakeNoRoomUnderTheBound)
{
    const fs::path bank = mRoot / "Crowded";
    fs::create_directories(bank);
    // These files alone exceed the bound. If they were counted before the extension filter, they
    // could use it up and crowd out the two .wav files.
    for (std::size_t i = 0; i < WTBrowserList::kMaxScannedEntries + 3; ++i)
        WriteFile(bank / ("a" + std::to_string(i) + ".txt"), "");
    WriteFile(bank / "z1.wav", "");
    WriteFile(bank / "z2.wav", "");
    WavetableList& list = BuildWavetables();
    LogCapture log({"gui error"});
    list.Populate(In("Crowded"), false, false, false);
    EXPECT_EQ(Names(list), (Strings {"z1.wav", "z2.wav"}));
    EXPECT_EQ(log.Count("only the first are listed"), 0u) << "two files listed reach no bound";
}

} // namespace
