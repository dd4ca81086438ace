/*
 * Checks two list views that sit under an MX3Browser: the MORE menu, whose entries depend on
 * whether the loaded preset has two parts, and the playlist view. The fake host supplies the
 * preset, its name and the playlists, and it records the displayed frames and the activated
 * playlists. Host values have to be set before the point at which a view reads them: the menu
 * reads the parts when it becomes visible, the playlist view reads the names when it is
 * constructed. Choosing an entry shows up as a new browser state or as a call on the host.
 */
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "tests/wrapperlib/Midi/Controllers/ScreenTestSupport.h"
#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"
#include "wrapperlib/src/Midi/Controllers/MX3MoreMenu.h"
#include "wrapperlib/src/Midi/Controllers/MX3PlaylistView.h"

#include <memory>

namespace KeystrandTest
{
namespace
{

using MX3Format::Bytes;

/** A host that also knows playlists. */
class PlaylistTreeHost : public FakeTreeHost
{
public:
    std::vector<std::string> GetPlaylistNames() const override { return mPlaylists; }
    void SetActivePlaylist(std::int32_t index) override { mActivated.push_back(index); }

    // Returned by copy, so changing this list later does not alter a view that has already read
    // it.
    std::vector<std::string> mPlaylists;
    // Indices in the order they were activated; it stays empty if a push names no playlist.
    std::vector<std::int32_t> mActivated;
};

class MX3MoreMenuTest : public ControllerTreeTest
{
protected:
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        browser = std::make_unique<MX3Browser>("browser", host);
        browser->OnChildrenLoaded();
    }

    // The browser takes ownership, so the reference is good until that browser is replaced or
    // destroyed.
    MX3MoreMenu& AddMenu()
    {
        auto& menu = static_cast<MX3MoreMenu&>(browser->AddChild(std::make_unique<MX3MoreMenu>("more", host)));
        menu.OnChildrenLoaded();
        return menu;
    }

    static std::vector<std::string> Entries(const MX3MoreMenu& menu)
    {
        std::vector<std::string> texts;
        for (const auto& item : menu.GetList().mItems)
            texts.push_back(item.Text);
        return texts;
    }

    // Returns the frames of one Display call. Earlier frames are cleared first, and the exchange
    // leaves mDisplays empty for the next check.
    std::vector<Bytes> DisplayOnce(SysexComponent& component)
    {
        host.mDisplays.clear();
        component.stopTimer(SysexComponent::kRefreshTimerId);
        component.Display(false);
        return std::exchange(host.mDisplays, {});
    }

    // Outlives the browser, which is declared after it and holds views built with this host.
    PlaylistTreeHost host;
    std::unique_ptr<MX3Browser> browser;
};

TEST_F(MX3MoreMenuTest, ShowingTheMenuReadsThePartsOfTheLoadedPreset)
{
    struct Case
    {
        const char* name;
        std::int32_t mode;
        std::uint32_t container;
        std::uint32_t part1;
        std::uint32_t part2;
        bool multi;
    };
    // The menu is multi when the mode is multi and both part keys are set; the container key makes
    // no difference, as 60 and 1 show. A second part without a first, or part keys in single mode,
    // keep the single menu. One menu goes through all the cases, so the entries must also change
    // back.
    const Case cases[] = {
        { "Single", Corvell::JuceCorvellLib::eMode_Single, 82, 0, 0, false },
        { "TwoParts", Corvell::JuceCorvellLib::eMode_Multi, 60, 82, 82, true },
        { "SecondGenerationContainer", Corvell::JuceCorvellLib::eMode_Multi, 1, 82, 82, true },
        { "SecondPartOnly", Corvell::JuceCorvellLib::eMode_Multi, 60, 0, 82, false },
        { "SinglePresetWithAPartKey", Corvell::JuceCorvellLib::eMode_Single, 82, 82, 82, false },
        { "BackToSingle", Corvell::JuceCorvellLib::eMode_Single, 82, 0, 0, false },
    };
    const std::vector<std::string> single = { "EDIT PRESET", "ADD PART 2", "KEYBOARD SETTINGS" };
    const std::vector<std::string> multi = { "EDIT PRESET", "REPLACE PARTS", "REMOVE PART 2", "KEYBOARD SETTINGS" };
    MX3MoreMenu& menu = AddMenu();
    EXPECT_EQ(Entries(menu), single); // built for a single part
    for (const Case& c : cases)
    {
        Corvell::JuceCorvellLib::PresetDataId loaded;
        loaded.mMode = c.mode;
        loaded.mInstrumentKey = c.container;
        loaded.mInstrumentKeyPart1 = c.part1;
        loaded.mInstrumentKeyPart2 = c.part2;
        host.mLoaded = loaded;
        // True in two cases that expect the single menu, so this flag alone does not decide.
        host.mSecondPart = c.part2 != 0;
        // The parts are read on becoming visible, so the menu has to be hidden before it is shown
        // again.
        menu.SetVisible(false);
        menu.SetVisible(true);
        EXPECT_EQ(menu.IsMulti(), c.multi) << c.name;
        EXPECT_EQ(Entries(menu), c.multi ? multi : single) << c.name;
    }
}

TEST_F(MX3MoreMenuTest, SendsTheLoadedPresetsNameAsTitleAndItsEntries)
{
    host.mPresetName = "Grand k\xC3\xA9ys";
    MX3MoreMenu& menu = AddMenu();
    menu.UpdateTitle();
    const std::vector<Bytes> frames = DisplayOnce(menu);
    // The title is upper-cased first and masked to 7 bits after. The two bytes of the accented
    // letter are not upper-cased: C3 A9 becomes "C)", where a capital would have given "C" and a
    // tab. The title counts 3 entries, and each line carries selection 0.
    const std::vector<Bytes> expected = {
        Frame({ 20, 0, "GRAND KC)YS", 0, 2, 0, 3, 0 }),
        Frame({ 21, 0, "EDIT PRESET", 0, 2, 0, 0, 3, 0, 0, 0 }),
        Frame({ 21, 0, "ADD PART 2", 0, 2, 0, 0, 3, 0, 0, 0 }),
        Frame({ 21, 0, "KEYBOARD SETTINGS", 0, 2, 0, 0, 3, 0, 0, 0 }),
    };
    EXPECT_EQ(frames, expected);
    ExpectSevenBit(frames, "menu");

    // The title follows the browser's preset.
    host.mPresetName = "Rhodes";
    // Emits the browser's signal; the menu then reads the preset name again without a call to
    // UpdateTitle.
    browser->BrowserStateUpdated()();
    EXPECT_EQ(menu.GetList().mTitle, "RHODES");
}

TEST_F(MX3MoreMenuTest, SetIsMultiTakesEffectOnlyWhileShown)
{
    MX3MoreMenu& menu = AddMenu();
    menu.SetVisible(false);
    CallSlot<void(int)>(menu, "SetIsMulti", 1);
    EXPECT_FALSE(menu.IsMulti());
    menu.SetVisible(true);
    // Called again because the call made while hidden left the menu single. Multi has four entries
    // instead of three.
    CallSlot<void(int)>(menu, "SetIsMulti", 1);
    EXPECT_TRUE(menu.IsMulti());
    EXPECT_EQ(Entries(menu).size(), 4u);
}

TEST_F(MX3MoreMenuTest, EntriesLeadToTheirBrowserStates)
{
    struct Case
    {
        bool multi;
        std::size_t entry;
        int state;
    };
    // The same index leads to different states: entry 2 is the keyboard settings in the single
    // menu but removes part 2 in the multi menu, which moves the keyboard settings to 3.
    const Case cases[] = {
        { false, 0, MX3Browser::kEditPreset },
        { false, 1, MX3Browser::kAddingOrReplacingPart },
        { false, 2, MX3Browser::kKeyboardSettings },
        { true, 1, MX3Browser::kAddingOrReplacingPart },
        { true, 2, MX3Browser::kRemovingPart2 },
        { true, 3, MX3Browser::kKeyboardSettings },
    };
    for (const Case& c : cases)
    {
        // A fresh browser per case, so that a state reached earlier cannot pass for this one. The
        // old browser takes its menu with it.
        browser = std::make_unique<MX3Browser>("browser", host);
        browser->OnChildrenLoaded();
        MX3MoreMenu& menu = AddMenu();
        CallSlot<void(int)>(menu, "SetIsMulti", c.multi ? 1 : 0);
        EXPECT_TRUE(menu.SelectElement(c.entry));
        EXPECT_EQ(browser->GetState(), c.state) << c.multi << " " << c.entry;
    }
    MX3MoreMenu& menu = AddMenu();
    // This menu is still the single one, so its last entry is 2 and 3 is out of range.
    EXPECT_FALSE(menu.SelectElement(3));
}

TEST_F(MX3MoreMenuTest, ThePlaylistViewListsThePlaylistsOnceAndHandsOnTheChoice)
{
    host.mPlaylists = { "Gig", "Rehearsal" };
    auto view = std::make_unique<MX3PlaylistView>("playlists", host);
    // Added after the view was constructed, so it must not show up: the list keeps two items.
    host.mPlaylists.push_back("Later");
    auto& playlists = static_cast<MX3PlaylistView&>(browser->AddChild(std::move(view)));
    playlists.OnChildrenLoaded();
    EXPECT_TRUE(host.mDisplays.empty());
    ASSERT_EQ(playlists.GetList().mItems.size(), 2u);
    EXPECT_EQ(playlists.GetList().mItems[1].Text, "Rehearsal");
    // Unlike the menu's title, this one keeps its lower-case letters.
    EXPECT_EQ(DisplayOnce(playlists)[0], Frame({ 20, 0, "Playlists", 0, 2, 0, 2, 0 }));

    HWControllerEvent turn = HWControllerEvent::OfKind(HWControllerEvent::kBrowsePreset);
    turn.mIndex = 1;
    EXPECT_TRUE(playlists.HandleEvent(turn));
    // The flag is left as OfKind makes it, and the event acts as a release: it chooses index 1,
    // reached by the turn before.
    EXPECT_TRUE(playlists.HandleEvent(HWControllerEvent::OfKind(HWControllerEvent::kValidatePreset)));
    EXPECT_EQ(host.mActivated, (std::vector<std::int32_t> { 1 }));
    EXPECT_FALSE(playlists.SelectElement(2));

    // Without playlists the push names none.
    host.mPlaylists.clear();
    host.mActivated.clear();
    auto& none = static_cast<MX3PlaylistView&>(browser->AddChild(std::make_unique<MX3PlaylistView>("none", host)));
    none.OnChildrenLoaded();
    EXPECT_TRUE(none.GetList().mItems.empty());
    // The push is handled although there is nothing to choose, and the host is not called.
    EXPECT_TRUE(none.HandleEvent(HWControllerEvent::OfKind(HWControllerEvent::kValidatePreset)));
    EXPECT_TRUE(host.mActivated.empty());
}

} // namespace
} // namespace KeystrandTest
