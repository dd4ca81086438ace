// The preset menus over a real database: what each menu lists and under which ids, the ticks,
// the picks that come back through the menu runner, and the characteristics text.

#include "tests/jucecorvelllib/widgets/presetbrowser/menus/PresetMenuFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Lines = std::vector<std::string>;

// Builds preset menus for a chosen instrument and compares the whole tree as text, where two
// spaces mark a nesting level, "> " a submenu, "-" a separator and a leading number the item's id.
// The fixture cases pick the instrument with EditPreset, construct a menu on the fixture's
// manager, show it without display and read the tree back. Cases about picks swap in a runner that
// holds the answer until the test gives it. Two plain tests at the option and controller level do
// without the fixture and use a bare manager.
class PresetPopupMenuTest : public PresetMenuTest
{
protected:
    void SetUp() override
    {
        PresetMenuTest::SetUp();
        // The base fixture is set up first. A fatal failure inside the helper would otherwise end
        // only the helper; the wrapper makes SetUp return too, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(StartMenuController());
    }

    // Builds the menu without showing it, which ShowPopupMenu reports as -1, and describes the
    // result. Ticks and entries are those of the moment of the call, so call it again after
    // changing filters or the current record. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    Lines TypesMenu(PresetPopupMenu& menu)
    {
        EXPECT_EQ(menu.ShowPopupMenu(PresetPopupMenu::kTypesMenu, false), -1);
        return DescribeMenuTree(menu.GetMenu(), true);
    }

    /** The top level of a menu tree. */
    static Lines TopLevel(const Lines& lines)
    {
        Lines top;
        // rfind with position 0 is a starts-with test: "  1 Alpha" is nested and dropped, while ">
        // Bass" and "-" are kept.
        for (const std::string& line : lines)
            if (line.rfind("  ", 0) != 0)
                top.push_back(line);
        return top;
    }
};

TEST_F(PresetPopupMenuTest, TypesMenuFollowsInstrumentModePartsAndFilterEntry)
{
    struct Case
    {
        const char* what;
        std::uint32_t key;
        std::int32_t mode;
        bool partDisplay;
        bool filterEntry;
        Lines lines;
        // The key the menu settles on, which can differ from the edited one: key 0 ends up as 102,
        // while 82 and 26 stay as they are.
        std::int32_t browseKey;
        // Follows the instrument rather than the mode passed to the constructor: key 26 gives 1 in
        // both kModeAll and kModeSingle.
        std::int32_t browseMode;
    };
    // Ids run on through the whole tree, and submenu titles and separators take none. A preset
    // listed twice therefore has two ids: for key 82, Alpha is 1 under "All Presets" and 9 under
    // "Keys". With the filter entry, its seven results take 7 to 13, so the types start at 14.
    // Preset names sort without regard to case, which puts "beta" between "Alpha" and "Delta".
    const Case cases[] = {
        { "the product's instrument, every preset, no filter entry", 82, PresetPopupMenu::kModeAll, true, false,
          { "> All Presets ticked", "  1 Alpha", "  2 beta", "  3 Delta", "  4 Echo", "  5 Foxtrot", "  6 Gamma", "-",
            "> Bass", "  7 Delta", "> Custom", "  8 Foxtrot", "> Keys", "  9 Alpha", "  10 Echo", "  11 Gamma",
            "> Piano", "  12 beta" },
          82, 2 },
        { "key 0 browses every instrument", 0, PresetPopupMenu::kModeAll, true, false,
          { "> All Presets ticked", "  1 Alpha", "  2 beta", "  3 Choir Set", "  4 Delta", "  5 Echo", "  6 Foxtrot",
            "  7 Gamma", "  8 Solo", "-", "> Bass", "  9 Delta", "> Custom", "  10 Foxtrot", "> Keys", "  11 Alpha",
            "  12 Echo", "  13 Gamma", "> Lead", "  14 Solo", "> Pad", "  15 Choir Set", "> Piano", "  16 beta" },
          102, 2 },
        { "key 26 lists multi presets only", 26, PresetPopupMenu::kModeAll, true, false,
          { "> All Presets ticked", "  1 Choir Set", "-", "> Pad", "  2 Choir Set" }, 26, 1 },
        { "single mode shows a multi preset's ten voices, each its own id", 26, PresetPopupMenu::kModeSingle, true,
          false,
          { "> All Presets ticked", "  > Choir Set", "    1 Voice 1", "    2 Voice 2", "    3 Voice 3", "    4 Voice 4",
            "    5 Voice 5", "    6 Voice 6", "    7 Voice 7", "    8 Voice 8", "    9 Voice 9", "    10 Voice 10",
            "-", "> Pad", "  > Choir Set", "    11 Voice 1", "    12 Voice 2", "    13 Voice 3", "    14 Voice 4",
            "    15 Voice 5", "    16 Voice 6", "    17 Voice 7", "    18 Voice 8", "    19 Voice 9",
            "    20 Voice 10" },
          26, 1 },
        { "single mode without part display leaves multi presets out", 26, PresetPopupMenu::kModeSingle, false, false,
          {}, 26, 1 },
        { "the filter entry lists the browser's results", 82, PresetPopupMenu::kModeAll, true, true,
          { "> All Presets ticked", "  1 Alpha", "  2 beta", "  3 Delta", "  4 Echo", "  5 Foxtrot", "  6 Gamma", "-",
            "> Filter", "  7 Alpha", "  8 beta", "  9 Choir Set", "  10 Delta", "  11 Echo", "  12 Foxtrot",
            "  13 Gamma", "-", "> Bass", "  14 Delta", "> Custom", "  15 Foxtrot", "> Keys", "  16 Alpha", "  17 Echo",
            "  18 Gamma", "> Piano", "  19 beta" },
          82, 2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditPreset(c.key);
        // Mode and part display are constructor arguments, so each case needs its own menu.
        PresetPopupMenu menu(&mManager, c.mode, c.partDisplay);
        menu.SetShowFilterEntry(c.filterEntry);
        EXPECT_EQ(TypesMenu(menu), c.lines);
        EXPECT_EQ(menu.GetBrowseKey(), c.browseKey);
        EXPECT_EQ(menu.GetBrowseMode(), c.browseMode);
        // The seven results include Choir Set, which key 82 does not list under "All Presets": the
        // filter entry follows the browser, not the edited instrument.
        EXPECT_EQ(menu.GetFilterCount(), c.filterEntry ? 7 : 0);
    }
}

TEST_F(PresetPopupMenuTest, EveryEntryKeepsItsIdAndPartWhetherShownOrNot)
{
    EditPreset(26);
    PresetPopupMenu menu(&mManager, PresetPopupMenu::kModeSingle, true);
    menu.SetShowFilterEntry(false);
    TypesMenu(menu);
    // Ten voices under "All Presets" plus the same ten under "Pad". This is an ASSERT because the
    // lines below index into the entries.
    ASSERT_EQ(menu.GetEntries().size(), 20u);
    EXPECT_EQ(menu.GetAllPresetsCount(), 10);
    // An entry's index is its id minus one, so index 12 is id 13. The first ten entries are the
    // "All Presets" copy, which leaves 12 - 10 = 2: the zero-based part shown as "Voice 3" under
    // "Pad".
    EXPECT_EQ(menu.GetEntries()[12].record.mName, "Choir Set");
    EXPECT_EQ(menu.GetEntries()[12].childIndex, 2);

    // A record without a name takes an id but shows no item: the next item's id is one higher.
    Db().Execute("UPDATE Preset_Id SET name = '' WHERE name = ?", { std::string("beta") });
    EditPreset(82);
    PresetPopupMenu all(&mManager, PresetPopupMenu::kModeAll, true);
    all.SetShowFilterEntry(false);
    const Lines lines = TypesMenu(all);
    // Six lines are the title and the five presets still visible; the nameless record has no line
    // of its own.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
              (Lines { "> All Presets ticked", "  2 Alpha", "  3 Delta", "  4 Echo", "  5 Foxtrot", "  6 Gamma" }));
    // The empty name sorts first, so the hidden record holds entry 0 and id 1, and it still counts
    // towards the six presets below.
    EXPECT_EQ(all.GetEntries()[0].record.mName, "");
    EXPECT_EQ(all.GetAllPresetsCount(), 6);
}

TEST_F(PresetPopupMenuTest, TypeEntriesFollowTheOptions)
{
    // An unknown lower-case type sorts after every upper-case label.
    Db().Execute("UPDATE Types_V2 SET name = 'ambient' WHERE name = 'Custom'");
    struct Case
    {
        const char* what;
        bool showSubtypes;
        bool preserveOrder;
        // Types whose own submenu is replaced by submenus for their subtypes.
        std::vector<std::string> subtypeTypes;
        Lines submenus;
    };
    // The renamed type has no known subtypes, so it disappears when all types are split, yet stays
    // when only named types are. In the last case "Keys" gives way to "Bells" and "Mallets", while
    // "Lead" changes nothing because key 82 has no presets of that type.
    const Case cases[] = {
        { "sorted byte-wise", false, false, {}, { "> Bass", "> Keys", "> Piano", "> ambient" } },
        { "database order kept", false, true, {}, { "> ambient", "> Bass", "> Keys", "> Piano" } },
        { "every subtype of the known types", true, false, {},
          { "> Bells", "> Hybrid", "> Mallets", "> Sub Bass" } },
        { "the subtypes of the listed types only", false, false, { "Keys", "Lead" },
          { "> Bass", "> Bells", "> Mallets", "> Piano", "> ambient" } },
    };
    EditPreset(82);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PresetPopupMenu menu(&mManager, PresetPopupMenu::kModeAll, true);
        menu.SetShowFilterEntry(false);
        menu.SetTypeMenuOptions(c.showSubtypes, "", c.preserveOrder);
        menu.SetSubtypeTypes(c.subtypeTypes);
        const Lines top = TopLevel(TypesMenu(menu));
        // Skips the "All Presets" title and the separator after it. The offset of 2 relies on the
        // filter entry being off, as that would add two more top-level lines.
        EXPECT_EQ(Lines(top.begin() + 2, top.end()), c.submenus);
    }
}

TEST_F(PresetPopupMenuTest, TicksFollowTheCurrentRecordAndTheBrowserFilters)
{
    EditPreset(82);
    PresetPopupMenu menu(&mManager, PresetPopupMenu::kModeAll, true);
    menu.SetShowFilterEntry(true);
    PresetDataId echo("Mine", "Echo", "Keys");
    echo.mType = "Keys";
    menu.SetCurrent(echo);

    // Unfiltered and no type chosen: only "All Presets" and the record itself.
    Lines lines = TypesMenu(menu);
    EXPECT_EQ(lines[0], "> All Presets ticked");
    EXPECT_EQ(lines[4], "  4 Echo ticked");
    EXPECT_EQ(lines[8], "> Filter");
    // The search compares whole lines, so finding "> Keys" proves that the type is present and not
    // ticked.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "> Keys"), lines.end());

    // A chosen type ticks the current record's type instead.
    mBrowser->GetFilterLists().types.SetSelectedNames({ "Keys" }, false);
    lines = TypesMenu(menu);
    EXPECT_EQ(lines[0], "> All Presets");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "> Keys ticked"), lines.end());

    // The liked view filters: "Filter" is ticked, no type is.
    mBrowser->GetModel()->browsingState.viewMode = 1;
    // The "Keys" selection made above is still in force, so this also shows that the view mode
    // takes precedence over a chosen type.
    lines = TypesMenu(menu);
    EXPECT_EQ(lines[8], "> Filter ticked");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "> Keys"), lines.end());

    // The pack menu ticks the user pack of a user record, a factory pack of a factory one.
    menu.ShowPopupMenu(PresetPopupMenu::kPackMenu, false);
    EXPECT_EQ(TopLevel(DescribeMenuTree(menu.GetMenu(), true)),
              (Lines { "> All Packs", "-", "> Grand", "> Shared", "-", "> Mine ticked" }));
    echo.mIsFactory = true;
    echo.mPackName = "Shared";
    menu.SetCurrent(echo);
    menu.ShowPopupMenu(PresetPopupMenu::kPackMenu, false);
    EXPECT_EQ(TopLevel(DescribeMenuTree(menu.GetMenu(), true)),
              (Lines { "> All Packs", "-", "> Grand", "> Shared ticked", "-", "> Mine" }));
}

TEST_F(PresetPopupMenuTest, PackMenuHoldsEachPacksTypesMenu)
{
    EditPreset(82);
    PresetPopupMenu menu(&mManager, PresetPopupMenu::kModeAll, true);
    menu.SetShowFilterEntry(false);
    menu.ShowPopupMenu(PresetPopupMenu::kPackMenu, false);
    const Lines lines = DescribeMenuTree(menu.GetMenu(), true);
    // Numbering continues from pack to pack: "All Packs" takes 1 to 12, "Grand" 13 to 16, "Shared"
    // 17 and 18, "Mine" 19 to 24. Factory packs and user packs are set apart by a separator. Alpha
    // has four ids here: 1, 9, 13 and 15.
    const Lines expected {
        "> All Packs", "  > All Presets ticked", "    1 Alpha", "    2 beta", "    3 Delta", "    4 Echo",
        "    5 Foxtrot", "    6 Gamma", "  -", "  > Bass", "    7 Delta", "  > Custom", "    8 Foxtrot", "  > Keys",
        "    9 Alpha", "    10 Echo", "    11 Gamma", "  > Piano", "    12 beta", "-", "> Grand",
        "  > All Presets ticked", "    13 Alpha", "    14 beta", "  -", "  > Keys", "    15 Alpha", "  > Piano",
        "    16 beta", "> Shared", "  > All Presets ticked", "    17 Gamma", "  -", "  > Keys", "    18 Gamma", "-",
        "> Mine", "  > All Presets ticked", "    19 Delta", "    20 Echo", "    21 Foxtrot", "  -", "  > Bass",
        "    22 Delta", "  > Custom", "    23 Foxtrot", "  > Keys", "    24 Echo",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(menu.GetEntries().size(), 24u);
}

TEST_F(PresetPopupMenuTest, CharacteristicGroupsReplaceTheTypes)
{
    EditPreset(82);
    PresetPopupMenu menu(&mManager, PresetPopupMenu::kModeAll, true);
    menu.SetShowFilterEntry(false);
    // ";" separates groups, "[" introduces a child of the group, and "+" demands both
    // characteristics. "Soft+Warm" therefore holds just Alpha, while "Warm" holds Alpha and Echo
    // and divides them between its children "Analog" and "Soft".
    menu.SetTypeMenuOptions(false, "Soft+Warm;Warm[Analog[Soft", true);
    const Lines lines = TypesMenu(menu);
    // Skips the "All Presets" title, its six presets and the separator. A group without children
    // lists its presets directly; one with children gets its own "All Presets" first.
    const Lines groups(lines.begin() + 8, lines.end());
    EXPECT_EQ(groups, (Lines { "> Soft Warm", "  7 Alpha", "> Warm", "  > All Presets ticked", "    8 Alpha",
                               "    9 Echo", "  > Analog", "    10 Echo", "  > Soft", "    11 Alpha" }));
}

TEST(PresetPopupMenuOptions, CharacteristicsTextGivesGroups)
{
    using Group = PresetPopupMenu::CharacteristicGroup;
    struct Case
    {
        const char* text;
        std::vector<Group> groups;
    };
    // The part after "|" supplies children for groups that name none: "Warm+Soft" receives "Bass"
    // and "Keys", while "Bright" keeps its own "Lead" and "Pad". Empty pieces are dropped and a
    // third part is ignored. Because a leading empty part is dropped as well, "|x" makes "x" a
    // group rather than a child.
    const Case cases[] = {
        { "Warm+Soft;Bright[Lead[Pad|Bass;Keys", { { "Warm+Soft", { "Bass", "Keys" } }, { "Bright", { "Lead", "Pad" } } } },
        { "", {} },
        { "A;;B[|", { { "A", {} }, { "B", {} } } },
        { "A|x|ignored", { { "A", { "x" } } } },
        { "|x", { { "x", {} } } },
    };
    IPresetManager manager;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        PresetPopupMenu menu(&manager, PresetPopupMenu::kModeAll, true);
        menu.SetTypeMenuOptions(true, c.text, false);
        EXPECT_EQ(menu.GetCharacteristicGroups(), c.groups);
    }
}

TEST_F(PresetPopupMenuTest, PicksArriveThroughTheMenuRunner)
{
    EditPreset(26);
    std::optional<int> answer;
    MenuRunner::Done pending;
    // Stands in for the real display and just stores the completion callback, so the test decides
    // when and with which id the menu is answered.
    ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        pending = std::move(done);
    });
    PresetPopupMenu menu(&mManager, PresetPopupMenu::kModeSingle, true);
    menu.SetShowFilterEntry(false);
    // Clears the previous answer so that an old value cannot satisfy a later check. An
    // asynchronous show returns 0 at once; the pick arrives through the callback.
    const auto show = [&] {
        answer.reset();
        EXPECT_EQ(menu.ShowPopupMenu(PresetPopupMenu::kTypesMenu, true, [&](int id) { answer = id; }), 0);
        ASSERT_TRUE(pending);
    };

    LogCapture log { "gui notice" };
    show();
    // Id 13 is entry 12, the third voice in the "Pad" copy, hence part index 2 below.
    pending(13);
    EXPECT_EQ(answer, 13);
    EXPECT_EQ(menu.GetCurrent().mName, "Choir Set");
    EXPECT_EQ(menu.GetChildIndex(), 2);
    EXPECT_TRUE(log.HasLine("gui", "notice",
                            "presetselected on popupmenu : Name [ Choir Set ] - Pack [ Voices ] - Idx [ 2 ]"))
        << log.AllLines();

    // Dismissed: nothing changes.
    show();
    pending(0);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(menu.GetChildIndex(), 2);

    // Beyond the entries: logged, and taken as dismissed.
    show();
    // The menu has 20 entries, so 21 is the first id past the end. The callback still runs, but
    // receives 0.
    pending(21);
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(log.HasLine("gui", "error", "could not find the preset from index 21")) << log.AllLines();

    // The list changed while the menu was open: its ids are gone.
    show();
    // The menu listens to the manager and empties its entries on this notice. Id 1 was valid when
    // the menu opened, but is now answered as 0.
    mManager.NotifyPresetListChanged();
    EXPECT_TRUE(menu.GetEntries().empty());
    pending(1);
    EXPECT_EQ(answer, 0);
}

TEST_F(PresetPopupMenuTest, AnAnswerAfterTheMenuWentAwayIsDropped)
{
    EditPreset(82);
    MenuRunner::Done pending;
    ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        pending = std::move(done);
    });
    // Declared outside the inner scope, as is the stored callback, so both outlive the menu and
    // the late answer can be given after its destruction.
    bool called = false;
    {
        PresetPopupMenu menu(&mManager, PresetPopupMenu::kModeAll, true);
        menu.ShowPopupMenu(PresetPopupMenu::kPackMenu, true, [&](int) { called = true; });
    }
    ASSERT_TRUE(pending);
    pending(1);
    EXPECT_FALSE(called);
    // The destructor has to remove the menu from the manager's listeners, or a later notice would
    // reach a destroyed object.
    EXPECT_EQ(mManager.ListenerCount(), 0u);
}

TEST(PresetPopupMenuController, WithoutBrowserControllerTheMenuThrows)
{
    IPresetManager manager;
    PresetPopupMenu menu(&manager, PresetPopupMenu::kModeAll, true);
    // Construction alone registers the menu as a listener and succeeds without a browser
    // controller; the exception comes when a menu is built.
    EXPECT_EQ(manager.ListenerCount(), 1u);
    for (const std::int32_t kind : { PresetPopupMenu::kPackMenu, PresetPopupMenu::kTypesMenu })
    {
        try
        {
            menu.ShowPopupMenu(kind, false);
            // Reached only if nothing was thrown. The failure is non-fatal, so the other kind is
            // still tried.
            ADD_FAILURE() << "no exception for kind " << kind;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "The preset Browser Controller hasn't been created yet");
        }
    }
    // Any other kind builds an empty menu and needs no database.
    EXPECT_EQ(menu.ShowPopupMenu(5, false), -1);
    EXPECT_EQ(menu.GetMenu().getNumItems(), 0);
}

} // namespace
} // namespace KeystrandTest
