/*
 * Drives the filter list screen inside a real browser object, with a fake host in place of the
 * editor. A filter name sets the mode, which fills the list from the host's values; the tests then
 * read the list, the frames sent to the host or the browsing calls it noted. Signals from the
 * browser move the selection, and hardware events reach the host through the screen. The fixture
 * builds the browser first, since the screen is added to it as a child.
 */
#include "tests/wrapperlib/Midi/Controllers/BrowsingTreeHost.h"

#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/Midi/Controllers/ScreenTestSupport.h"
#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"
#include "wrapperlib/src/Midi/Controllers/MX3BrowseFiltersScreen.h"

#include <memory>

namespace KeystrandTest
{
namespace
{

using MX3Format::Bytes;

class MX3BrowseFiltersScreenTest : public ControllerTreeTest
{
protected:
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        // Keys are modes, with 1 followed by a type. The empty name must be skipped by the screen,
        // and the empty list gives a category with nothing to show.
        host.mFilters = {
            { "0", { "Piano", "", "Pad" } },
            { "1:Piano", { "Grand", "Upright" } },
            { "2", { "Rhodes", "Mystery" } },
            { "3", { "Warm", "Bright" } },
            { "4", {} },
        };
        host.mInstrumentKeys = { { "Rhodes", 3 }, { "Mystery", 999 } };
        browser = std::make_unique<MX3Browser>("browser", host);
        browser->OnChildrenLoaded();
        // The browser takes ownership of the screen, so this pointer is valid only as long as the
        // browser lives.
        screen = &static_cast<MX3BrowseFiltersScreen&>(
            browser->AddChild(std::make_unique<MX3BrowseFiltersScreen>("filters", host)));
        screen->OnChildrenLoaded();
        screen->Refresh(false);
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& item : screen->GetList().mItems)
            texts.push_back(item.Text);
        return texts;
    }

    std::vector<Bytes> DisplayOnce()
    {
        // Frames from earlier steps are dropped and the refresh timer is stopped first, so the
        // result holds just what this one Display call sends.
        host.mDisplays.clear();
        screen->stopTimer(SysexComponent::kRefreshTimerId);
        screen->Display(false);
        return std::exchange(host.mDisplays, {});
    }

    // Declared before the browser so that it is destroyed after it: browser and screen are both
    // constructed on this host.
    BrowsingTreeHost host;
    std::unique_ptr<MX3Browser> browser;
    MX3BrowseFiltersScreen* screen = nullptr;
};

struct ModeCase
{
    const char* label;
    std::vector<const char*> names;
    MX3BrowseFiltersScreen::Mode mode;
    const char* title;
    std::vector<std::string> items;
    std::vector<std::optional<std::uint16_t>> icons;
    const char* error;
};

TEST_F(MX3BrowseFiltersScreenTest, ModeNamesSelectTheListedFilter)
{
    using M = MX3BrowseFiltersScreen;
    const std::optional<std::uint16_t> none;
    // What an unknown name does depends on the mode it meets. In the types mode it is taken for a
    // type, so Banjo fails as an unknown type; after Instruments it fails as an unknown mode.
    // Either way the mode and list stay as they were. A type name given in the sub-types mode
    // changes nothing, so Piano and then Pad still shows the sub-types of Piano.
    const ModeCase cases[] = {
        { "types, empty names skipped", { "Types" }, M::kTypes, "TYPES", { "Piano", "Pad" }, { 9, 8 }, nullptr },
        { "genres", { "Genres" }, M::kGenres, "GENRES", { "Warm", "Bright" }, { none, none }, nullptr },
        { "characteristics are genres", { "Characteristics" }, M::kGenres, "GENRES", { "Warm", "Bright" }, { none, none },
          nullptr },
        { "instruments with their icons", { "Instruments" }, M::kInstruments, "INSTRUMENTS", { "Rhodes", "Mystery" },
          { 17, 59 }, nullptr },
        { "a listed type gives its sub-types", { "Piano" }, M::kSubtypes, "Piano", { "Grand", "Upright" }, { none, none },
          nullptr },
        { "an unlisted type is refused", { "Banjo" }, M::kTypes, "TYPES", { "Piano", "Pad" }, { 9, 8 },
          "Cannot set filtering mode to Banjo: unknown type" },
        { "an unknown name in another mode is refused", { "Instruments", "Banjo" }, M::kInstruments, "INSTRUMENTS",
          { "Rhodes", "Mystery" }, { 17, 59 }, "Cannot set filtering mode to Banjo: unknown mode" },
        { "a type name in the sub-types mode is ignored", { "Piano", "Pad" }, M::kSubtypes, "Piano", { "Grand", "Upright" },
          { none, none }, nullptr },
        { "names are exact", { "genres" }, M::kTypes, "TYPES", { "Piano", "Pad" }, { 9, 8 }, "unknown type" },
    };
    for (const ModeCase& c : cases)
    {
        LogCapture log({ "controllers debug" });
        // The test framework has already run this once. Running it again gives each case a fresh
        // browser and screen, so no mode carries over from the case before.
        SetUp();
        for (const char* name : c.names)
            screen->SetFilteringModeFromString(name);
        EXPECT_EQ(screen->GetMode(), c.mode) << c.label;
        EXPECT_EQ(screen->GetList().mTitle, c.title) << c.label;
        EXPECT_EQ(Texts(), c.items) << c.label;
        std::vector<std::optional<std::uint16_t>> icons;
        for (const auto& item : screen->GetList().mItems)
            icons.push_back(item.Icon);
        EXPECT_EQ(icons, c.icons) << c.label;
        if (c.error != nullptr)
            EXPECT_TRUE(log.HasLine("controllers", "error", c.error)) << c.label << log.AllLines();
        else
            EXPECT_EQ(log.Count("Cannot set filtering mode"), 0u) << c.label << log.AllLines();
    }
}

TEST_F(MX3BrowseFiltersScreenTest, SubtypesShowTheirTypesIconAndTheSameModeDoesNotRebuild)
{
    screen->SetFilteringModeFromString("Piano");
    const std::vector<Bytes> frames = DisplayOnce();
    // One frame for the title and one for each item. The 9 in the item frames is the icon of the
    // type Piano, as the sub-types have none of their own in the list.
    const std::vector<Bytes> expected = {
        Frame({ 40, 0, "Piano", 0, 2, 0, 2, 0 }),
        Frame({ 21, 0, "Grand", 0, 1, 9, 0, 2, 0, 0, 3, 0, 0, 0 }),
        Frame({ 21, 0, "Upright", 0, 1, 9, 0, 2, 0, 0, 3, 0, 0, 0 }),
    };
    EXPECT_EQ(frames, expected);
    ExpectSevenBit(frames, "sub-types");

    screen->SetFilteringModeFromString("Genres");
    // Both names select the genres mode, so the second call must not ask the host for the values
    // again; an unchanged read count shows it.
    const int reads = host.mFilterReads;
    screen->SetFilteringModeFromString("Characteristics");
    EXPECT_EQ(host.mFilterReads, reads);
}

TEST_F(MX3BrowseFiltersScreenTest, AnEmptyCategoryOffersToClearTheFiltersAndTheBackButtonLeaves)
{
    screen->SetFilteringModeFromString("Sound Banks");
    EXPECT_FALSE(screen->HasItems());
    EXPECT_EQ(DisplayOnce(), (std::vector<Bytes> { Frame({ 13, 0, "No presets found", 0, 1, 1, 0, 2, 1, 1, 1, 0, 3,
                                                              "CLEAR BROWSING FILTERS", 0, 4, 0, 0 }) }));

    browser->RequestState(MX3Browser::kBrowsingFilters);
    ASSERT_EQ(browser->GetState(), MX3Browser::kBrowsingFilters);
    HWControllerEvent back = HWControllerEvent::OfKind(HWControllerEvent::kBrowserBack);
    EXPECT_FALSE(screen->HandleEvent(back));
    // The back event is taken only once its index is 1. With an empty list the screen itself
    // returns the browser to the presets, and the host notes no browsing call.
    back.mIndex = 1;
    EXPECT_TRUE(screen->HandleEvent(back));
    EXPECT_EQ(browser->GetState(), MX3Browser::kBrowsingPresets);
    EXPECT_TRUE(host.mBrowsing.empty());
}

TEST_F(MX3BrowseFiltersScreenTest, EncoderAndBackGoToTheEditorsFilterBrowser)
{
    HWControllerEvent turn = HWControllerEvent::OfKind(HWControllerEvent::kBrowsePreset);
    turn.mIndex = 3;
    HWControllerEvent push = HWControllerEvent::OfKind(HWControllerEvent::kValidatePreset);
    push.mFlag = 1;
    HWControllerEvent back = HWControllerEvent::OfKind(HWControllerEvent::kBrowserBack);
    back.mIndex = 1;
    EXPECT_TRUE(screen->HandleEvent(turn));
    EXPECT_TRUE(screen->HandleEvent(push));
    EXPECT_TRUE(screen->HandleEvent(back));
    // With items in the list, the result for back is the host's own answer: the same event now
    // returns false, though the call is noted both times.
    host.mBackTaken = false;
    EXPECT_FALSE(screen->HandleEvent(back));
    EXPECT_FALSE(screen->HandleEvent(HWControllerEvent::Button(1, false)));
    EXPECT_EQ(host.mBrowsing, (std::vector<std::string> { "BrowseFilter(3)", "ValidateFilter(1)", "BackFromFilters(1)",
                                                          "BackFromFilters(1)" }));
    EXPECT_TRUE(screen->SelectElement(0));
}

TEST_F(MX3BrowseFiltersScreenTest, TheSelectionFollowsTheEditorAndSurvivesARebuild)
{
    LogCapture log({ "controllers debug" });
    // The signal carries the filter name and then its type, so the screen changes to the sub-types
    // of Piano and selects Upright at index 1.
    browser->FilterHighlighted()("Upright", "Piano");
    EXPECT_EQ(screen->GetMode(), MX3BrowseFiltersScreen::kSubtypes);
    EXPECT_EQ(screen->GetList().mSelected, 1u);

    // Upright moves from index 1 to 2 in the new list, and the selection must follow the name, not
    // the index.
    host.mFilters["1:Piano"] = { "Baby", "Concert", "Upright" };
    const std::size_t misses = log.Count("not found in list view");
    screen->Refresh(false);
    EXPECT_EQ(screen->GetList().mSelected, 2u);
    EXPECT_EQ(log.Count("not found in list view"), misses) << log.AllLines();

    browser->FilterHighlighted()("Harpsichord", "Piano");
    EXPECT_TRUE(log.HasLine("controllers", "error", "Filter Harpsichord not found in list view")) << log.AllLines();
    EXPECT_EQ(screen->GetList().mSelected, 2u);

    // Hidden, a new selection sends nothing: the list is drawn whole when it is shown again.
    screen->SetVisible(false);
    host.mDisplays.clear();
    browser->FilterHighlighted()("Baby", "Piano");
    EXPECT_TRUE(host.mDisplays.empty());
    EXPECT_EQ(screen->GetList().mSelected, 0u);
}

TEST_F(MX3BrowseFiltersScreenTest, WithoutAPresetBrowserTheListCannotBeBuilt)
{
    // With no preset browser on the host, both a refresh and a change to the sub-types throw
    // instead of giving an empty list.
    host.mHasPresetBrowser = false;
    EXPECT_THROW(screen->Refresh(true), std::runtime_error);
    EXPECT_THROW(screen->SetFilteringModeFromString("Piano"), std::runtime_error);
}

} // namespace
} // namespace KeystrandTest
