/*
 * Attaches a presets screen to an MX3Browser that runs over a fake host and checks what it shows
 * and sends. A test sets fields on the host, such as the shown or loaded record, then triggers the
 * screen through a signal, a slot, Refresh or a hardware event. The result is read from the
 * screen's lines and icons or from the calls and payloads the host recorded. Host settings survive
 * from one table row to the next, so a row must set what it depends on.
 */
#include "tests/wrapperlib/Midi/Controllers/BrowsingTreeHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "tests/wrapperlib/Midi/Controllers/ScreenTestSupport.h"
#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"
#include "wrapperlib/src/Midi/Controllers/MX3BrowsePresetsScreen.h"

#include <memory>
#include <stdexcept>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::PresetDataId;
using MX3Format::Bytes;

class MX3BrowsePresetsScreenTest : public ControllerTreeTest
{
protected:
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        browser = std::make_unique<MX3Browser>("browser", host);
        browser->OnChildrenLoaded();
    }

    // Reads the attributes from a small XML element, hands the screen to the browser and only then
    // calls OnChildrenLoaded. Ownership moves to the browser, so the returned reference must not
    // outlive it.
    MX3BrowsePresetsScreen& AddScreen(bool hotswap)
    {
        auto screen = std::make_unique<MX3BrowsePresetsScreen>("presets", host);
        auto document = xml_tools::ParseString(std::string("<s text-l2=\"T\" is-hotswap-slot=\"") + (hotswap ? "1" : "0")
                                                   + "\"/>",
                                               false);
        screen->ReadAttributes(*document->mRoot, shared);
        auto& added = static_cast<MX3BrowsePresetsScreen&>(browser->AddChild(std::move(screen)));
        added.OnChildrenLoaded();
        return added;
    }

    std::vector<Bytes> DisplayOnce(SysexComponent& component)
    {
        host.mDisplays.clear();
        component.stopTimer(SysexComponent::kRefreshTimerId);
        component.Display(false);
        return std::exchange(host.mDisplays, {});
    }

    // The icons expected below follow from these keys: 3 gives 17, 4 gives 18, 5 gives 19 and 6
    // gives 20. With both part keys 0 there is one icon, taken from key; with both set, as in
    // Record(60, 4, 5), the part icons are shown instead.
    static PresetDataId Record(std::uint32_t key, std::uint32_t part1, std::uint32_t part2, std::string type = {})
    {
        PresetDataId record;
        record.mInstrumentKey = key;
        record.mInstrumentKeyPart1 = part1;
        record.mInstrumentKeyPart2 = part2;
        record.mType = std::move(type);
        return record;
    }

    Corvell::JuceCorvellLib::BasicShared shared;
    BrowsingTreeHost host;
    std::unique_ptr<MX3Browser> browser;
};

TEST_F(MX3BrowsePresetsScreenTest, TheNameLineMarksTheLoadedPresetWhenModified)
{
    struct Case
    {
        bool browsingOther;
        bool modified;
        const char* line;
    };
    const Case cases[] = {
        { false, true, "Grand*" },
        { true, true, "Grand" },
        { false, false, "Grand" },
    };
    // One screen serves all rows, so the second row also proves that the asterisk from the first
    // disappears once another preset is browsed.
    MX3BrowsePresetsScreen& screen = AddScreen(false);
    for (const Case& c : cases)
    {
        host.mBrowsedDifferent = c.browsingOther;
        host.mModified = c.modified;
        browser->PresetModifiedChanged()();
        EXPECT_EQ(screen.GetLine(0).Text, c.line) << c.browsingOther << c.modified;
    }
}

// browsedPart is 0 for the whole preset, 1 or 2 for a part. An empty left or right means no icon
// on that side.
struct IconCase
{
    const char* label;
    bool hotswap;
    PresetDataId shown;
    std::int32_t browsedPart;
    std::optional<PresetDataId> loaded;
    bool browsingOther;
    std::optional<std::uint16_t> left;
    std::optional<std::uint16_t> right;
    const char* line2;
    bool secondary;
};

TEST_F(MX3BrowsePresetsScreenTest, InstrumentIconsAndTheTypeLineFollowWhatIsBrowsed)
{
    PresetDataId legacy = Record(3, 0, 0);
    legacy.mLegacyType = "Keys";
    // A browsed part puts the shown record's icon on its own side, and the loaded record fills the
    // other: with part 2 browsed, key 3 gives 17 on the right and loaded part 1, key 4, gives 18
    // on the left. With browsingOther false both sides come from the loaded record, 18 and 19,
    // while the type line still reads the shown one.
    const IconCase cases[] = {
        { "a whole preset", false, Record(3, 0, 0, "Piano"), 0, std::nullopt, true, 17, std::nullopt, "Piano", false },
        { "a preset of parts", false, Record(60, 4, 5, "Pad"), 0, std::nullopt, true, 18, 19, "Pad", false },
        { "an empty type gives the legacy type", false, legacy, 0, std::nullopt, true, 17, std::nullopt, "Keys", false },
        { "part 1 browsed beside the loaded part 2", false, Record(3, 0, 0, "Piano"), 1, Record(60, 4, 5), true, 17, 19,
          "Piano", false },
        { "part 2 browsed beside the loaded part 1", false, Record(3, 0, 0, "Piano"), 2, Record(60, 4, 5), true, 18, 17,
          "Piano", false },
        { "the loaded parts while nothing else is browsed", false, Record(3, 0, 0, "Piano"), 1, Record(60, 4, 5), false,
          18, 19, "Piano", false },
        { "a part without a preset manager", false, Record(3, 0, 6, "Piano"), 1, std::nullopt, true, 17, 20, "Piano",
          false },
        { "hot-swap without a right icon shows the left one twice", true, Record(3, 0, 0, "Piano"), 0, std::nullopt,
          false, 17, 17, "T", true },
        { "hot-swap with both icons keeps its second line", true, Record(3, 0, 0, "Piano"), 1, Record(60, 4, 5), true,
          17, 19, "T", false },
    };
    for (const IconCase& c : cases)
    {
        MX3BrowsePresetsScreen& screen = AddScreen(c.hotswap);
        host.mShown = c.shown;
        host.mBrowsedPart = c.browsedPart;
        host.mLoaded = c.loaded;
        host.mBrowsedDifferent = c.browsingOther;
        screen.Refresh(false);
        EXPECT_EQ(screen.GetLeftIcon(), c.left) << c.label;
        EXPECT_EQ(screen.GetRightIcon(), c.right) << c.label;
        EXPECT_EQ(screen.GetLine(1).Text, c.line2) << c.label;
        EXPECT_EQ(screen.GetLine(0).Secondary, c.secondary) << c.label;
        screen.SetVisible(false);
    }
}

TEST_F(MX3BrowsePresetsScreenTest, ANewPresetIsSentWithItsIconsAndSelection)
{
    MX3BrowsePresetsScreen& screen = AddScreen(false);
    host.mShown = Record(60, 4, 5, "Pad");
    host.mHighlightedName = "Warm \xC3\xA9ther";
    CallSlot<void(int)>(screen, "SetSelectedIcon", 2);
    screen.stopTimer(SysexComponent::kRefreshTimerId);
    host.mDisplays.clear();
    browser->BrowserStateUpdated()();
    // Type 17, then each field as key, value and closing 0. The bytes C3 A9 of the accented letter
    // lose their top bit and become 43 29, which read as C and ). Keys 1 and 4 say that the lines
    // have no colour, 6 and 7 hold the icons of both parts, 8 the selected icon.
    const std::vector<Bytes> expected = {
        Frame({ 17, 0, "Warm C)ther", 0, 1, 0, 0, 3, "Pad", 0, 4, 0, 0, 6, 18, 0, 7, 19, 0, 8, 2, 0 }) };
    EXPECT_EQ(host.mDisplays, expected);
    ExpectSevenBit(host.mDisplays, "preset");

    // A selection of 3 is not accepted: it resets to 0 instead of keeping the earlier 2.
    CallSlot<void(int)>(screen, "SetSelectedIcon", 3);
    EXPECT_EQ(screen.GetSelectedIcon(), 0u);
    CallSlot<void(int)>(screen, "DisplaySplitShortcut", 1);
    EXPECT_EQ(screen.GetLine(1).Text, "PRESS A KEY TO SET SPLIT POINT");
}

TEST_F(MX3BrowsePresetsScreenTest, TheEncoderBrowsesAndItsReleaseLoads)
{
    struct Case
    {
        bool hotswap;
        HWControllerEvent event;
        std::vector<std::string> calls;
    };
    HWControllerEvent turn = HWControllerEvent::OfKind(HWControllerEvent::kBrowsePreset);
    turn.mIndex = -2;
    HWControllerEvent press = HWControllerEvent::OfKind(HWControllerEvent::kValidatePreset);
    press.mFlag = 1;
    const HWControllerEvent release = HWControllerEvent::OfKind(HWControllerEvent::kValidatePreset);
    // The press is consumed without a call, so the load waits for the release. In a hot-swap slot
    // the release validates the preset, where a plain screen asks for a step of 0 with the second
    // argument set.
    const Case cases[] = {
        { false, turn, { "BrowsePresetStep(-2,0)" } },
        { false, press, {} },
        { false, release, { "BrowsePresetStep(0,1)" } },
        { true, turn, { "BrowsePresetStep(-2,0)" } },
        { true, release, { "ValidatePreset(0)" } },
    };
    for (const Case& c : cases)
    {
        MX3BrowsePresetsScreen& screen = AddScreen(c.hotswap);
        host.mCalls.clear();
        EXPECT_TRUE(screen.HandleEvent(c.event));
        EXPECT_EQ(host.mCalls, c.calls);
        EXPECT_FALSE(screen.HandleEvent(HWControllerEvent::Button(0, true)));
        screen.SetVisible(false);
    }
}

TEST_F(MX3BrowsePresetsScreenTest, WithoutAPresetBrowserTheUpdateFails)
{
    MX3BrowsePresetsScreen& screen = AddScreen(false);
    host.mHasPresetBrowser = false;
    try
    {
        screen.Refresh(true);
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "The preset Browser Controller hasn't been created yet");
    }
    // The split shortcut's delayed return has nobody to hand the error to.
    EXPECT_THROW(CallSlot<void(int)>(screen, "DisplaySplitShortcut", 1), std::runtime_error);
    // With 0 the slot returns normally and leaves the timer running, so the missing browser is met
    // only inside timerCallback, which must not let the error escape.
    CallSlot<void(int)>(screen, "DisplaySplitShortcut", 0);
    EXPECT_TRUE(screen.isTimerRunning(MX3Screen2L::kSplitShortcutTimerId));
    EXPECT_NO_THROW(screen.timerCallback(MX3Screen2L::kSplitShortcutTimerId));
}

} // namespace
} // namespace KeystrandTest
