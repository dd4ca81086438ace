// The hardware controller manager against a fake output port: the device recognised by name,
// the preset display as the device receives it (byte for byte, every data byte below 0x80),
// the undo LEDs, the soft connect, the one-shot timers and the essential device's states.

#include "tests/wrapperlib/Midi/OutputHWManagerFixture.h"

#include "tests/support/HostThreadWithMessageLock.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/Midi/IMXE3BrowserStates.h"
#include "wrapperlib/src/Preset/PresetManager.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"

#include <chrono>
#include <filesystem>
#include <memory>

using namespace OutputHWTest;

namespace
{

//==============================================================================
// Device recognition

struct DeviceCase
{
    const char* mDevice;
    bool mMXE3;
    bool mQuillo3;
    bool mMX3;
    // One flag serves two questions, since the filtering mode and the playlist info are expected
    // on the same devices; in the table that is "Quillo 3" alone.
    bool mFiltering;
};

// The fixture is already a GoogleTest test class, so the parameter comes in through
// WithParamInterface; deriving from TestWithParam as well would bring in the Test base a second
// time.
class DeviceRecognitionTest : public OutputHWManagerTest, public ::testing::WithParamInterface<DeviceCase>
{
};

TEST_P(DeviceRecognitionTest, DeviceIsKnownByTheNameTheOutputReports)
{
    const DeviceCase& test = GetParam();
    // Sets the name directly, so the answers below depend on the name and on no connection step.
    mController->GetOutputMidiManager()->SetCurrentControllerByName(test.mDevice);
    EXPECT_EQ(Manager().IsMXE3Connected(), test.mMXE3);
    EXPECT_EQ(Manager().IsQuillo3Connected(), test.mQuillo3);
    EXPECT_EQ(Manager().IsMX3Connected(), test.mMX3);
    EXPECT_EQ(Manager().CanSelectFilteringMode(), test.mFiltering);
    EXPECT_EQ(Manager().CanShowPlaylistInfo(), test.mFiltering);
}

// The names must match in full and in case: "Marvox Essential" without its suffix and the
// lower-case "marvox mk3" are not recognised, and "Marvox Essential mk3" does not count as the
// MX3. The empty name stands for no known device and answers false throughout.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceRecognitionTest,
                         ::testing::Values(DeviceCase { "Marvox Essential mk3", true, false, false, false },
                                           DeviceCase { "Quillo 3", false, true, false, true },
                                           DeviceCase { "Marvox mk3", false, false, true, false },
                                           DeviceCase { "Plain Keys", false, false, false, false },
                                           DeviceCase { "Marvox Essential", false, false, false, false },
                                           DeviceCase { "marvox mk3", false, false, false, false },
                                           DeviceCase { "", false, false, false, false }));

//==============================================================================
// Preset display

struct PresetCase
{
    const char* mName;
    JL::PresetState mState;
    // False makes the shown state differ from the loaded one, which turns the case into browsing.
    bool mLoaded;
    // Payload for a plain device, as fields that start with their number and end with a zero byte:
    // 1 the instrument, 2 a marker ('*' loaded, space browsed) and the name, 3 the second type
    // text or, when that is empty, the first, 4 "F " for a liked preset and empty otherwise.
    std::string mPlain;
    // Main screen of the essential device. The first byte is 0x1C for the loaded preset and 0x1F
    // for a browsed one; field 1 is the name without a marker, field 2 the type text and field 3
    // the icon.
    std::string mEssentialMain;
};

// GoogleTest finds this function through the argument's namespace and prints the case name with
// it; without it a failure would dump the raw bytes of the struct.
void PrintTo(const PresetCase& test, std::ostream* out)
{
    *out << test.mName;
}

class PresetDisplayTest : public OutputHWManagerTest, public ::testing::WithParamInterface<PresetCase>
{
protected:
    // Puts the loaded preset in place before the manager is told of the browsed state, because the
    // comparison of the two decides between the loaded and the browsed display. In the case
    // "Browsed" the loaded one is renamed "Something Else", so "Bright Upright" appears with a
    // space instead of '*'.
    void Show()
    {
        const PresetCase& test = GetParam();
        JL::PresetState loaded = test.mState;
        if (!test.mLoaded)
            loaded.mPreset.mId.mName = "Something Else";
        mPresets.SetCurrentPresetStateForTest(loaded);
        Manager().OnBrowserStateChanged(test.mState, false, false);
    }
};

TEST_P(PresetDisplayTest, PlainDeviceShowsInstrumentNameAndType)
{
    Connect("Plain Keys");
    Show();
    // Comparing the whole list also proves that a single display message was sent.
    EXPECT_EQ(NewPayloads(), std::vector<std::string> { GetParam().mPlain });
    EXPECT_EQ(Manager().GetLastDisplayText(), GetParam().mPlain) << "remembered for the restore";
}

TEST_P(PresetDisplayTest, EssentialDeviceGetsItsThreeScreenMessages)
{
    Connect("Marvox Essential mk3");
    Show();
    // The same layout as the "Editing part 1" title in a later test, here with an empty text
    // between the 2 and the closing zero.
    const std::string title = Bytes({ 1, 1, 0, 0, 2, 0 });
    // The browsing buttons: "Types", the unliked preset (29), previous (58) and next (57).
    const std::string strip = Bytes({ 3, 16, 0, 0, 17, 'T', 'y', 'p', 'e', 's', 0, 18, 0, 0, 32, 0, 0, 33, 0, 34, 29,
                                      0, 48, 0, 0, 49, 0, 50, 58, 0, 64, 0, 0, 65, 0, 66, 57, 0 });
    // Screen messages and LED frames are compared as two lists, so the order is checked within
    // each list but not between them.
    const auto [payloads, leds] = NewSplitFrames();
    EXPECT_EQ(payloads, (std::vector<std::string> { GetParam().mEssentialMain, title, strip }));
    // The loaded preset refreshes the part LED (a single part) and the four screen buttons at once;
    // then the strip's button refresh writes the browsing set's previous and next LEDs, which it
    // always sends, whatever preset is shown.
    std::vector<std::string> expected;
    // With the two frames added below, a loaded case expects seven LED frames and the browsed case
    // two. 0x22 and 0x23 therefore appear twice for a loaded preset.
    if (GetParam().mLoaded)
        expected = { LedFrame(0x24, 0, 7), LedFrame(0x20, 1, 4), LedFrame(0x21, 1, 4), LedFrame(0x22, 1, 4),
                     LedFrame(0x23, 1, 4) };
    expected.push_back(LedFrame(0x22, 1, 4));
    expected.push_back(LedFrame(0x23, 1, 4));
    EXPECT_EQ(leds, expected);
}

// The title icon of the type "Piano".
const std::string kPianoIcon(1, '\x29');

// Some literals are split, as in "\x03" "Acoustic", because a hex escape swallows each hex digit
// that follows it and 'A' is one. The long name is cut to 15 characters on the plain device ("A
// Very Long Spl") but sent whole to the essential one. Bytes above 0x7F lose their top bit: C3 A4
// F7 become 43 24 77, so the type reads "PiC$now", and as it no longer equals "Piano" in the first
// place it gets no icon.
INSTANTIATE_TEST_SUITE_P(
    States, PresetDisplayTest,
    ::testing::Values(
        PresetCase { "Single", MakeState("Warm Grand", 0, false, "Piano", "Acoustic"), true,
                     "\x01Preset" + kZero + "\x02*Warm Grand" + kZero + "\x03" "Acoustic" + kZero + "\x04" + kZero,
                     "\x1C\x01Warm Grand" + kZero + "\x02" "Acoustic" + kZero + "\x03" + kPianoIcon + kZero },
        PresetCase { "Browsed", MakeState("Bright Upright", 0, false, "Piano", ""), false,
                     "\x01Preset" + kZero + "\x02 Bright Upright" + kZero + "\x03Piano" + kZero + "\x04" + kZero,
                     "\x1F\x01" "Bright Upright" + kZero + "\x02Piano" + kZero + "\x03" + kPianoIcon + kZero },
        PresetCase { "Liked", MakeState("Felt", 0, true, "Piano", "Soft"), true,
                     "\x01Preset" + kZero + "\x02*Felt" + kZero + "\x03Soft" + kZero + "\x04" "F " + kZero,
                     "\x1C\x01" "Felt" + kZero + "\x02Soft" + kZero + "\x03" + kPianoIcon + kZero },
        PresetCase { "MultiLongName", MakeState("A Very Long Split Preset Name", 0, false, "Split", "", JL::eMode_Multi),
                     true,
                     "\x01Preset" + kZero + "\x02*A Very Long Spl" + kZero + "\x03Split" + kZero + "\x04" + kZero,
                     "\x1C\x01" "A Very Long Split Preset Name" + kZero + "\x02Split" + kZero + "\x03" + kZero + kZero },
        PresetCase { "UnnamedAndNonAscii", MakeState("", 0, false, "Pi\xC3\xA4no\xF7", ""), true,
                     "\x01Preset" + kZero + "\x02*Browse to load" + kZero + "\x03PiC$now" + kZero + "\x04" + kZero,
                     "\x1C\x01" "Browse to load" + kZero + "\x02PiC$now" + kZero + "\x03" + kZero + kZero }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(OutputHWManagerTest, APlaylistEntryShowsItsSongAndPresetInsteadOfTheInstrument)
{
    // A live playlist whose current entry is the first preset of the song "Verse".
    auto browser = std::make_unique<RecordingBrowser>();
    // The playlist is filled through the browser before ownership moves to the preset fake; after
    // the move the local pointer is null.
    browser->mPlaylistActive = true;
    KeystrandTest::FakePlaylists& playlist = browser->mPlaylists;
    playlist.mCurrentName = "Gig";
    JL::PlaylistSongRecord song;
    song.idx = 0;
    song.name = "Verse";
    JL::PresetInfoRecord preset;
    preset.position = 0;
    preset.songIndex = 0;
    preset.presetName = "Pad A";
    song.presets = { preset };
    JL::PlaylistEntry header;
    header.isSong = true;
    header.song = song;
    JL::PlaylistEntry entry;
    entry.preset = preset;
    playlist.mSongs = { song };
    // The song header takes entry 0 and its preset entry 1, so the current index of 1 points at
    // the preset. The index counts entries, not presets.
    playlist.mEntries = { header, entry };
    playlist.mCurrentIndex = 1;
    mPresets.SetPresetBrowserController(std::move(browser));
    const JL::PresetState state = MakeState("Warm Grand", 0, false, "Piano", "Acoustic");
    // The loaded preset has a different name from the playlist's "Pad A", which shows which of the
    // two each device displays.
    mPresets.SetCurrentPresetStateForTest(state);

    Connect("Plain Keys");
    Manager().OnBrowserStateChanged(state, false, true);
    // The song fills fields 1 and 3, and the preset's name from the playlist stands in field 2
    // without the '*' marker. No field 4 follows.
    EXPECT_EQ(NewPayloads(), std::vector<std::string> { "\x01Verse" + kZero + "\x02Pad A" + kZero + "\x03Verse" + kZero });

    Connect("Marvox Essential mk3");
    Manager().OnBrowserStateChanged(state, false, true);
    const std::vector<std::string> payloads = NewSplitFrames().mPayloads;
    ASSERT_FALSE(payloads.empty());
    // The essential device keeps the loaded preset's own name and shows the song where the type
    // would be. The icon field is a lone zero here, whereas a preset with no icon sends two.
    EXPECT_EQ(payloads.front(), "\x1C\x01Warm Grand" + kZero + "\x02Verse" + kZero + "\x03" + kZero);
}

TEST_F(OutputHWManagerTest, BrowsingWithoutPresetBrowserRaises)
{
    Connect("Plain Keys");
    mPresets.SetCurrentPresetStateForTest(MakeState("Loaded", 0, false, "Piano", ""));
    // "Other" is not the loaded preset, so showing it needs the browser that is taken away here.
    mPresets.mHasBrowser = false;
    EXPECT_THROW(Manager().OnBrowserStateChanged(MakeState("Other", 0, false, "Piano", ""), false, false),
                 std::runtime_error);
    // The exception has to come before the first byte is sent, so the device is not left with half
    // a display.
    EXPECT_TRUE(NewFrames().empty());
}

TEST_F(OutputHWManagerTest, EssentialScreenSetsWithinOnePeriodSendTheFirstAndTheLast)
{
    Connect("Marvox Essential mk3");
    Manager().ShowTwoLineMessage("warm", "up"); // the two-line message is sent at once
    // Drops the two-line message, so the counts below start with the first screen set.
    NewFrames();
    // Part 1 is sent at once, part 2 is held back and then replaced by the second request for part
    // 1, so part 2 never reaches the device.
    for (const char* part : { "1", "2", "1" })
        Manager().ShowPartOctave(std::atoi(part));
    const auto [screens, leds] = NewSplitFrames();
    EXPECT_EQ(screens.size(), 3u) << "the first set only";
    // Every strip refreshes the buttons first, and the browsing set's previous and next LEDs are
    // always written: LEDs are not held back by the screen period.
    const std::vector<std::string> refresh { LedFrame(0x22, 1, 4), LedFrame(0x23, 1, 4) };
    // Three calls give three refreshes of two LEDs each, six frames in all, although a single
    // screen set went out.
    std::vector<std::string> expectedLeds;
    for (int set = 0; set < 3; ++set)
        expectedLeds.insert(expectedLeds.end(), refresh.begin(), refresh.end());
    EXPECT_EQ(leds, expectedLeds);
    // Ends the period by hand; the set still waiting is sent now.
    Manager().timerCallback(OutputHWManager::kTimerScreenMessages);
    const std::vector<std::string> last = NewPayloads();
    ASSERT_EQ(last.size(), 3u) << "the last set at expiry";
    // Index 1 is the title, between the main screen and the strip. Its text tells the last request
    // from the replaced one for part 2.
    EXPECT_EQ(last[1], Bytes({ 1, 1, 0, 0, 2 }) + "Editing part 1" + kZero);
}

//==============================================================================
// Liked state, undo, soft connect

TEST_F(OutputHWManagerTest, LikedStateIsRefusedWhereTheDeviceDoesNotAnimateIt)
{
    Connect("Quillo 3");
    // The result says whether the message was shown, not whether the preset is liked: true is
    // passed here and false comes back, and the plain device below does the reverse.
    EXPECT_FALSE(Manager().ShowLikedState(true, "Felt"));
    EXPECT_TRUE(NewFrames().empty());
    Connect("Plain Keys");
    EXPECT_TRUE(Manager().ShowLikedState(false, "Felt"));
    EXPECT_EQ(NewPayloads(),
              std::vector<std::string> { "\x01Unliked Felt" + kZero + "\x02" + kZero + "\x03Unliked Felt" + kZero });
}

TEST_F(OutputHWManagerTest, UndoLedsFollowTheUndoSystem)
{
    // The LED parameters hold 0 when there is nothing to undo or redo, 0.5 when there is, and 1
    // while the button is pressed.
    const uint32_t undoLed = IdOf("HardwareUndoLEDControl");
    const uint32_t redoLed = IdOf("HardwareRedoLEDControl");
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, undoLed), 0.0f) << "written at creation";
    // Each reading of the clock lies far past the previous one: no merge or quiet window.
    const int64_t start = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    // Each call moves the clock on by 10^12 ns, or 1000 seconds. The lambda is mutable because it
    // advances its own captured copy of the start time.
    mController->SetUndoClock([tick = start]() mutable { return tick += 1'000'000'000'000; });
    WL::UndoSystem& undo = mController->GetUndoHistory();
    undo.SetEnabled(true);
    // Both actions just report success; the LEDs depend on the history having a step, not on what
    // the step does.
    ASSERT_TRUE(undo.AddLambdaChange([] { return true; }, [] { return true; }, "step"));
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, undoLed), 0.5f) << "state 1 of 3 items";
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, redoLed), 0.0f);
    // Undoing the single step empties the undo side and fills the redo side, so the two LEDs swap
    // values.
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, undoLed), 0.0f);
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, redoLed), 0.5f);
    // True means the control was handled. The press takes the redo LED from 0.5 to 1.
    EXPECT_TRUE(mController->RouteHardwareControl(IdOf("HardwareRedoControl"), 1.0f));
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, redoLed), 1.0f) << "pressed";
    // The press must not leave a transaction open, or later changes would be gathered into it.
    EXPECT_FALSE(undo.IsInTransaction());
}

TEST_F(OutputHWManagerTest, SoftConnectIsAnsweredEveryTimeTheDeviceAsks)
{
    Connect("Plain Keys");
    // Gives the manager a known text to send again after the soft connect; the frames of this
    // first send are then dropped.
    Manager().SendDisplayText("Preset text", true);
    NewFrames();
    const uint32_t input = IdOf("HardwareReceiveSoftConnect");
    // The second round matters: the device asks by setting the input to 0, so it can ask again
    // only if the first answer put the input back to 1.
    for (int replug = 0; replug < 2; ++replug)
    {
        KeystrandTest::SetAsShell(*mController, input, 0.0f);
        EXPECT_TRUE(mController->RouteHardwareControl(input, 0.0f));
        const std::vector<std::string> frames = NewFrames();
        // The answer is checked in the first frame and the display in the last, so at least two
        // are needed.
        ASSERT_GE(frames.size(), 2u) << "replug " << replug;
        EXPECT_EQ(frames.front().substr(0, 20), "F0 00 21 7D 7F 42 00") << "the soft-connect answer";
        // The last five characters are two bytes: the data byte 01 and F7, the end of a system
        // exclusive message.
        EXPECT_EQ(frames.front().substr(frames.front().size() - 5), "01 F7") << "active";
        EXPECT_EQ(DisplayPayload(frames.back()), "Preset text") << "the screen again";
        EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, input), 1.0f) << "ready for the next";
    }
    EXPECT_TRUE(mController->RouteHardwareControl(input, 1.0f));
    EXPECT_TRUE(NewFrames().empty()) << "set high by the device: nothing to answer";
}

TEST_F(OutputHWManagerTest, HardwareWritesStayOutOfUndoAndPresetMarks)
{
    Connect("Plain Keys");
    // Taken after connecting, so the comparison covers just the two sends that follow.
    const int64_t before = mController->GetUndoHistory().GetTransactionCount();
    Manager().SendDisplayText("one", true);
    Manager().SendSoftConnect(true);
    EXPECT_EQ(mController->GetUndoHistory().GetTransactionCount(), before);
    EXPECT_FALSE(mPresets.mParamModified);
}

//==============================================================================
// Presets loaded by the product's preset manager

/** The fixture with the product's preset manager on its controller instead of the fake. */
class PresetManagerDisplayTest : public OutputHWManagerTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base set-up leaves that function alone. The macro stops this
        // one too, so the preset manager is not built on an unfinished fixture.
        ASSERT_NO_FATAL_FAILURE(OutputHWManagerTest::SetUp());
        mManager = std::make_unique<WL::PresetManager>(mController);
        mController->mPresetManager = mManager.get();
    }
    void TearDown() override
    {
        // The controller holds a plain pointer, so it goes back to the fake before the manager is
        // destroyed; in the other order it would point to a deleted object until the base
        // tear-down.
        mController->mPresetManager = &mPresets;
        mManager.reset();
        OutputHWManagerTest::TearDown();
    }

    /** Writes a preset named `name` and loads it at once, as a host's program change does. */
    bool WriteAndLoad(const std::string& name)
    {
        JL::PresetData preset(JL::PresetDataId("Bank", name, "Keys"));
        // The request below carries the same instrument key as the file.
        preset.mId.mInstrumentKey = WL::BaseController::kProductInstrumentKey;
        preset.mId.mInstrumentVersion = "1.0.0";
        const std::string path = (mFolder / name).string();
        // A failed write and a refused load both come back as false, and the caller stops on
        // either.
        if (!JL::PresetData::WritePresetFile(path, preset))
            return false;
        JL::PresetLoadRequest request;
        request.mPath = path;
        request.mInstrumentKey = WL::BaseController::kProductInstrumentKey;
        // With 0 the load is finished when the request returns, so the caller can read the
        // device's frames right away.
        request.mAsync = 0;
        return mManager->RequestPresetLoad(request);
    }

    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("hardware_presets");
    std::unique_ptr<WL::PresetManager> mManager;
};

TEST_F(PresetManagerDisplayTest, TheDeviceShowsEachLoadedPresetWhicheverThreadActsAsTheMessageThread)
{
    struct Case
    {
        const char* mName;
        const char* mPreset;
        bool mFromHostThread;
    };
    const Case cases[] = {
        { "on the message thread", "Soft", false },
        { "on a host thread holding the message lock", "Bright", true },
    };
    // The device is connected once for both cases; the second must reach it without a new
    // connection.
    Connect("Plain Keys");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Set by the lambda, perhaps on another thread, and checked back on the test's thread. An
        // ASSERT inside the lambda would leave just the lambda and let the test go on.
        bool loaded = false;
        const auto load = [&] { loaded = WriteAndLoad(c.mPreset); };
        if (c.mFromHostThread)
            KeystrandTest::RunOnHostThreadHoldingTheMessageLock(load);
        else
            load();
        ASSERT_TRUE(loaded);
        // Reading the payloads also clears them, so the second case cannot pass on what the first
        // one sent.
        const std::vector<std::string> payloads = NewPayloads();
        ASSERT_FALSE(payloads.empty()) << "the device was sent nothing";
        // The name marked as the loaded one, then its type; the instrument's line is the product's.
        const std::string shown = "\x02*" + std::string(c.mPreset) + kZero + "\x03Keys" + kZero;
        // The last payload is what stays on the display. It is searched, not compared whole,
        // because the instrument's line before the name is not fixed here.
        EXPECT_NE(payloads.back().find(shown), std::string::npos) << ::testing::PrintToString(payloads.back());
    }
}

} // namespace

//==============================================================================
// The essential device's state machine inside the manager

TEST_F(OutputHWManagerTest, EssentialPartsScreensFollowTheStateMachine)
{
    using B = WL::MXE3Browser;
    Connect("Marvox Essential mk3");
    B& machine = Manager().GetMXE3Browser();
    ASSERT_EQ(machine.GetStateId(), B::kBrowsingPresets);

    // Finds the button strip by its leading byte 3. The fallback text makes a missing strip show
    // up as a readable failure instead of an empty string.
    const auto strip = [](const std::vector<std::string>& payloads) {
        for (const std::string& payload : payloads)
            if (!payload.empty() && payload[0] == '\x03')
                return payload;
        return std::string("<no strip>");
    };
    Manager().ShowPartsInfo(0, false);
    EXPECT_EQ(machine.GetStateId(), B::kEditingParts);
    const std::string parts = strip(NewPayloads());
    // Each button has a block of ids starting at 0x10 times its number plus one, with the text at
    // +1 and the icon at +2. Button 1 starts at 0x20, so its text "P1" follows 0x21 and its icon
    // 0x22; button 3 starts at 0x40 and carries "P2".
    EXPECT_NE(parts.find(Bytes({ 0x21, 'P', '1', 0, 0x22, 39, 0 })), std::string::npos) << "the parts buttons";
    EXPECT_NE(parts.find(Bytes({ 0x41, 'P', '2', 0, 0x42, 10, 0 })), std::string::npos);

    struct Step
    {
        int mButton;
        int mState;
        char mScreen; ///< first byte of the main screen sent, 0 for none
        int mPressedLed;  ///< the pressed button's LED while down, then after release; -1: no LED
        int mReleasedLed;
    };
    // The steps build on each other: "No" has a meaning only because the row before opened the
    // prompt. The last two rows use button numbers outside the range, which must change neither
    // state nor screen.
    const Step steps[] = {
        // The prompt's "Yes"/"No" row leaves buttons 2 and 3 dark: pressing 3 keeps it dark.
        { 3, B::kRemovePart2, '\x1A', 0, 0 },  // the removal prompt
        { 0, B::kEditingParts, '\x1D', 2, 1 }, // "No": back to the parts, part 2 kept
        { 9, B::kEditingParts, 0, -1, -1 },     // no such button
        { -4, B::kEditingParts, 0, -1, -1 },
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.mButton);
        Manager().SetLedStateEvent(step.mButton, true);
        Manager().SetLedStateEvent(step.mButton, false);
        // Screen sets wait for the end of the period after the last one.
        Manager().timerCallback(OutputHWManager::kTimerScreenMessages);
        EXPECT_EQ(machine.GetStateId(), step.mState);
        const auto [payloads, leds] = NewSplitFrames();
        // A button that does not exist must send nothing at all, neither screens nor LEDs.
        if (step.mScreen == 0)
        {
            EXPECT_TRUE(payloads.empty());
            EXPECT_TRUE(leds.empty());
            continue;
        }
        ASSERT_FALSE(payloads.empty());
        EXPECT_EQ(payloads.front()[0], step.mScreen);
        // The new state's buttons are written first; the pressed button is lit last.
        ASSERT_GE(leds.size(), 2u);
        // The size check above guards this step back of two from the end.
        const std::vector<std::string> last(leds.end() - 2, leds.end());
        // The LED id is 0x20 plus the button number, so button 3 is 0x23. The first frame belongs
        // to the press and the second to the release.
        EXPECT_EQ(last, (std::vector<std::string> { LedFrame(0x20 + step.mButton, step.mPressedLed, 4),
                                                    LedFrame(0x20 + step.mButton, step.mReleasedLed, 4) }));
    }
}

TEST_F(OutputHWManagerTest, EssentialReselectReturnsToPresetBrowsingShowingTheLoadedPreset)
{
    using B = WL::MXE3Browser;
    Connect("Marvox Essential mk3");
    B& machine = Manager().GetMXE3Browser();
    mPresets.SetCurrentPresetStateForTest(MakeState("Loaded", 0, false, "Piano", ""));
    Manager().ShowPartsInfo(0, false);
    ASSERT_EQ(machine.GetStateId(), B::kEditingParts);
    // Stops the period opened by the parts screen and drops its frames, so what is read later
    // comes from the reselect.
    Manager().stopTimer(OutputHWManager::kTimerScreenMessages);
    NewFrames();

    // The end of a part insertion: on its way into preset browsing the machine shows the
    // browser's entry ("Step 0"); the loaded preset is what stays.
    Manager().RefreshPresetDisplay(true);
    Manager().timerCallback(OutputHWManager::kTimerScreenMessages);
    EXPECT_EQ(machine.GetStateId(), B::kBrowsingPresets);
    // Overwritten by each main screen found, loaded (0x1C) or browsed (0x1F), so it ends up with
    // the last one: the screen that remains on the device after any shown in passing.
    std::string main;
    for (const std::string& payload : NewSplitFrames().mPayloads)
        if (!payload.empty() && (payload[0] == '\x1C' || payload[0] == '\x1F'))
            main = payload;
    EXPECT_EQ(main, "\x1C\x01Loaded" + kZero + "\x02Piano" + kZero + "\x03" + kPianoIcon + kZero);
    EXPECT_EQ(Manager().GetBrowserState().mPreset.mId.mName, "Loaded");
}

TEST_F(OutputHWManagerTest, ManagerFilterBrowsingMovesTheEssentialMachine)
{
    using B = WL::MXE3Browser;
    Connect("Marvox Essential mk3");
    B& machine = Manager().GetMXE3Browser();
    Manager().SetFilterBrowsing(true);
    EXPECT_EQ(machine.GetStateId(), B::kBrowsingFilters);
    Manager().SetFilterBrowsing(false);
    EXPECT_EQ(machine.GetStateId(), B::kBrowsingPresets);
    // The previous state shows that the machine really went through filter browsing and did not
    // just stay where it was.
    EXPECT_EQ(machine.GetPreviousStateId(), B::kBrowsingFilters);

    // A part is edited only from the parts screen: the manager cannot jump there.
    WL::IMXE3BrowserStates& states = Manager().GetMXE3BrowserStates();
    // A refused state returns false and leaves the machine as it was, which the last check
    // confirms through the same interface.
    EXPECT_FALSE(states.Enter(WL::IMXE3BrowserStates::State::EditingPart));
    EXPECT_FALSE(states.Enter(WL::IMXE3BrowserStates::State::None));
    EXPECT_EQ(states.GetStateId(), WL::IMXE3BrowserStates::State::BrowsingPresets);
}
