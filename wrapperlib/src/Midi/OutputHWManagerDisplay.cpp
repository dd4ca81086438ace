// What the hardware controller manager shows: plain lines for most devices, the essential
// generation-3 device's three screen messages, and the events of a screen tree.

#include "wrapperlib/src/Midi/OutputHWManager.h"

#include "basictools/midi/MidiNoteNames.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "wrapperlib/src/Midi/ControllerFrameWriters.h"
#include "wrapperlib/src/Midi/HWDisplayText.h"
#include "wrapperlib/src/Midi/HWPresetCategories.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <algorithm>
#include <cmath>

namespace Corvell::WrapperLib
{

namespace
{
// First byte of an essential generation-3 main screen.
constexpr char kScreenSplitSetting = 18;
constexpr char kScreenTwoLines = 23;
constexpr char kScreenRemovePart = 26;
constexpr char kScreenBrowserEntry = 27;
constexpr char kScreenLoadedPreset = 28;
constexpr char kScreenParts = 29;
constexpr char kScreenPartValue = 30;
constexpr char kScreenBrowsedPreset = 31;
constexpr uint8_t kIconPartInsertion = 42;
constexpr uint32_t kInstrumentNameCount = 102;
constexpr int kLikedDisplayMs = 2000;
constexpr int kLedRefreshMs = 100;

// The result is the prefix handed to HWLines::Build, which puts the screen's code in front of the
// lines.
std::string Screen(char code)
{
    return std::string(1, code);
}

/** A stored normalized value as a note: clamped as a float before the conversion. */
int NoteOf(float value) noexcept
{
    // 0.5 gives 64, and 1.0 would give 128 but is held at 127. A negative value, such as the -1
    // read for a missing parameter, fails the comparison and gives 0, as does a NaN.
    return static_cast<int>(value >= 0.0f ? std::min(value * 128.0f, 127.0f) : 0.0f);
}

// The range is tested before the narrowing cast, which would otherwise turn 256 into note 0. An
// out-of-range note gives an empty text.
std::string NoteName(int note)
{
    return note < 0 || note > 127 ? std::string() : GetMidiNoteName(static_cast<uint8_t>(note));
}
} // namespace

//==============================================================================
// Sending

void OutputHWManager::SendDisplayText(const std::string& text, bool remember)
{
    const auto id = GetHardwareDisplayId();
    if (!id)
        return;
    // The whole text is remembered and only the sent copy is cut to kDisplayTextBytes. Nothing is
    // remembered when the device's display parameter is missing.
    if (remember)
        mLastDisplayText = text;
    const size_t size = std::min(text.size(), kDisplayTextBytes);
    // The length is passed with the pointer because the content may be a built screen holding
    // control bytes, not just readable text.
    WriteHardwareParam(*id, ParamValue(text.data(), size));
}

void OutputHWManager::SetScreenMessages(const std::string& main, const std::string& title)
{
    // The strip shows the buttons of the state the machine is in now.
    mMXE3Browser.RefreshButtons();
    // The three messages are replaced together, so the main screen, title and button strip that go
    // out belong to the same moment.
    mScreenMessages = { main, title, BuildButtonStrip() };
    // One set per period: a set that arrives meanwhile replaces the waiting one.
    if (isTimerRunning(kTimerScreenMessages))
    {
        // With a 33 ms period, sets arriving at 0, 10 and 20 ms send the first at once; the third
        // then overwrites the second in mScreenMessages and waits, flagged as pending.
        mScreenMessagesPending = true;
        return;
    }
    SendScreenMessages();
    startTimer(kTimerScreenMessages, mSendDelayMs);
}

// Empty messages are skipped, which lets a caller leave the title out. Nothing is remembered as
// display text, since RestoreDisplay resends this stored set instead.
void OutputHWManager::SendScreenMessages()
{
    for (const std::string& message : mScreenMessages)
        if (!message.empty())
            SendDisplayText(message, false);
}

std::string OutputHWManager::BuildTitleLine(uint8_t icon, const std::string& title) const
{
    // Callers without an icon pass 0, and the icon bytes are still written.
    return HWLines().SetBytes(1, { 1, icon }).SetText(2, title, false).Build(kDisplayTextBytes);
}

std::string OutputHWManager::BuildButtonStrip() const
{
    HWLines strip;
    const auto& items = mMXE3Browser.GetButtonItems();
    for (size_t i = 0; i < items.size(); ++i)
    {
        // Each button takes three field numbers from a multiple of 16: the first uses 16, 17 and
        // 18, the second 32, 33 and 34. The numbers are bytes, so a sixteenth button would reach
        // 256 and wrap to 0.
        const auto a = static_cast<uint8_t>(16 * (i + 1));
        strip.SetBytes(a, { items[i].mValue });
        strip.SetText(static_cast<uint8_t>(a + 1), items[i].mLabel, false);
        // The mask keeps the low byte of the colour, the only part that is written.
        strip.SetBytes(static_cast<uint8_t>(a + 2), { items[i].mColour & 0xFF });
    }
    return strip.Build(kDisplayTextBytes, "\x03");
}

// Follows the three ways of driving a device. On the essential one the last set of three messages
// comes back, so a text sent straight through SendDisplayText, such as the split point, gives way
// to it.
void OutputHWManager::RestoreDisplay()
{
    if (mMidiControllerBrowser != nullptr)
        mMidiControllerBrowser->Display(true);
    else if (IsMXE3Connected())
        SendScreenMessages();
    else if (!mLastDisplayText.empty())
        SendDisplayText(mLastDisplayText, true);
}

//==============================================================================
// The preset

void OutputHWManager::RefreshPresetDisplay(bool reselect)
{
    // The state shown is the loaded one itself, so sameAsLoaded is true and no comparison is
    // needed. Without a preset manager nothing changes.
    if (JuceCorvellLib::IPresetManager* presets = GetPresetManager())
        OnBrowserStateChanged(presets->GetCurrentPresetState(), reselect, true);
}

void OutputHWManager::OnBrowserStateChanged(const JuceCorvellLib::PresetState& state, bool reselect,
                                            bool sameAsLoaded)
{
    // A state the screen tree refuses is dropped before anything is stored, so mBrowserState keeps
    // the last accepted one.
    if (mMidiControllerBrowser != nullptr && !mMidiControllerBrowser->AcceptsBrowserState(state))
        return;
    if (reselect && mMidiControllerBrowser == nullptr && IsMXE3Connected() && mEssentialStates != nullptr
        && mEssentialStates->GetStateId() != IMXE3BrowserStates::State::BrowsingPresets)
    {
        // Entering preset browsing shows the browser's own entry on its way; this state (a
        // copy: it may be the stored one) is the one kept and shown after it.
        const JuceCorvellLib::PresetState shown = state;
        EnterEssentialState(IMXE3BrowserStates::State::BrowsingPresets);
        // Reselect is false this time, so the branch is not entered again and the recursion ends
        // after one level.
        OnBrowserStateChanged(shown, false, sameAsLoaded);
        return;
    }
    // The state and the flag are stored before anything is drawn, because the text builders below
    // read the flag to tell browsed from loaded.
    mBrowserState = state;
    // With sameAsLoaded set, the comparison is skipped, and with it the need for a preset browser,
    // whose absence raises in IsLoadedPreset.
    mBrowsedDiffersFromLoaded = !sameAsLoaded && !IsLoadedPreset(state);
    if (mMidiControllerBrowser != nullptr)
    {
        mMidiControllerBrowser->OnPresetBrowserState(state.mPreset);
        if (reselect)
            mMidiControllerBrowser->ShowPresetBrowsing();
        return;
    }
    if (IsMXE3Connected())
    {
        // At most one LED refresh per period: the first at once, the last at expiry.
        if (!mBrowsedDiffersFromLoaded)
        {
            // With a 100 ms period, states at 0, 30 and 60 ms refresh the LEDs at once for the
            // first and only flag a refresh for the other two.
            if (isTimerRunning(kTimerLedRefresh))
                mLedRefreshPending = true;
            else
            {
                RefreshScreenLEDs();
                startTimer(kTimerLedRefresh, kLedRefreshMs);
            }
        }
        // The screen is redrawn for browsed and loaded presets alike; only the LED refresh above
        // is limited to the loaded one.
        ShowPresetScreen(state, reselect);
        return;
    }
    ShowPresetText(state);
}

bool OutputHWManager::IsLoadedPreset(const JuceCorvellLib::PresetState& state) const
{
    // The result is dropped: the call is made because it raises when there is no browser, before
    // the next line dereferences the preset manager.
    GetPresetBrowser();
    const JuceCorvellLib::PresetDataId loaded = GetPresetManager()->GetCurrentPresetState().mPreset.mId;
    // Name, pack and instrument key have to match together, so presets of the same name in two
    // packs count as different.
    return state.mPreset.mId.mName == loaded.mName && state.mPreset.mId.mPackName == loaded.mPackName
           && state.mPreset.mId.mInstrumentKey == loaded.mInstrumentKey;
}

bool OutputHWManager::ShowsLoadedPresetName(const JuceCorvellLib::PresetState& state) const
{
    // Looser than IsLoadedPreset: past this line the name alone decides, so a browsed preset with
    // the loaded one's name counts here even when its pack differs.
    if (!mBrowsedDiffersFromLoaded)
        return true;
    const JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    return presets != nullptr && presets->GetCurrentPresetState().mPreset.mId.mName == state.mPreset.mId.mName;
}

// Outside an insertion this is the preset's own name. During one it is the name of what the part
// holds or would receive, and an empty name falls through to the texts at the end.
std::string OutputHWManager::GetPresetDisplayName(const JuceCorvellLib::PresetState& state) const
{
    std::string name;
    if (mPartInsertion != 0)
    {
        const auto& children = state.mPreset.mChildren;
        // While another preset is browsed for the part its name is shown, unless it equals the
        // loaded preset's name; it then stays empty and ends as "Browse to load".
        if (mBrowsedDiffersFromLoaded)
            name = ShowsLoadedPresetName(state) ? std::string() : state.mPreset.mId.mName;
        else if (static_cast<size_t>(mPartInsertion) <= children.size())
            name = children[static_cast<size_t>(mPartInsertion - 1)].mName;
    }
    else
    {
        name = state.mPreset.mId.mName;
    }
    if (!name.empty())
        return name;
    // During an insertion the generation-3 device gets the preset's own name in place of the
    // prompt, even if that name is empty.
    if (mPartInsertion != 0 && IsMX3Connected())
        return state.mPreset.mId.mName;
    return "Browse to load";
}

std::string OutputHWManager::GetInstrumentDisplayName(const JuceCorvellLib::PresetState& state) const
{
    uint32_t key = state.mPreset.mId.mInstrumentKey;
    const auto& children = state.mPreset.mChildren;
    // Parts count from 1 and children from 0: part 2 reads children[1] and needs at least two of
    // them. With fewer, the key of the whole preset is kept.
    if (mPartInsertion != 0 && static_cast<size_t>(mPartInsertion) <= children.size())
        key = children[static_cast<size_t>(mPartInsertion - 1)].mInstrumentKey;
    // Keys from 102 up have no name here and give an empty text, which ShowPresetText replaces
    // with "Preset" or, during an insertion, "Replace".
    return key >= kInstrumentNameCount ? std::string() : JuceCorvellLib::GetInstrumentDisplayName(key, true);
}

std::string OutputHWManager::GetTypeLine(const JuceCorvellLib::PresetState& state) const
{
    return state.mPreset.mId.mSubtype.empty() ? state.mPreset.mId.mType : state.mPreset.mId.mSubtype;
}

std::optional<std::pair<std::string, std::string>>
OutputHWManager::GetPlaylistTexts(const JuceCorvellLib::PresetState& state) const
{
    // Looks the browser up without raising, so a state can still be drawn when there is none; it
    // is then treated as no playlist entry.
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    JuceCorvellLib::PresetBrowserController* browser = presets != nullptr ? presets->FindPresetBrowserController() : nullptr;
    JuceCorvellLib::IPlaylistController* playlist = browser != nullptr ? browser->GetPlaylistController() : nullptr;
    // The playlist pointer comes from the browser, so once it is known not to be null the browser
    // can be dereferenced too.
    if (playlist == nullptr || (!browser->IsPlaylistActive() && state.mPreset.mId.mPlaylistPreset == 0))
        return std::nullopt;
    // While browsing, the texts are the playlist's name and the selected preset; for the loaded
    // preset they are the song and preset names.
    if (mBrowsedDiffersFromLoaded)
        return std::make_pair(playlist->GetCurrentPlaylistName(), playlist->GetSelectedPresetDisplayName(false));
    return playlist->GetCurrentSongAndPresetNames();
}

void OutputHWManager::ShowPresetText(const JuceCorvellLib::PresetState& state)
{
    if (const auto playlist = GetPlaylistTexts(state))
    {
        HWLines lines;
        lines.SetText(1, playlist->first).SetText(2, playlist->second).SetText(3, playlist->first);
        SendDisplayText(lines.Build(kDisplayTextBytes), true);
        return;
    }
    const std::string instrument = GetInstrumentDisplayName(state);
    std::string first = instrument.empty() ? "Preset" : instrument;
    // With part 2 and no instrument name this gives "Part2 Replace"; with a name, that name
    // follows the part number.
    if (mPartInsertion != 0)
        first = "Part" + std::to_string(mPartInsertion) + " " + (instrument.empty() ? "Replace" : instrument);
    // The star marks the loaded preset's name. A space takes its place otherwise, so the name
    // starts after one character in both cases.
    const std::string mark = ShowsLoadedPresetName(state) ? "*" : " ";
    HWLines lines;
    // The liked marker is left out during an insertion, where the line describes a part. Its text
    // repeats what GetLikedMarker returns, so the two have to change together.
    lines.SetText(1, first)
        .SetText(2, mark + GetPresetDisplayName(state))
        .SetText(3, GetTypeLine(state))
        .SetText(4, state.mPreset.mId.mIsFavorite && mPartInsertion == 0 ? "F " : "");
    SendDisplayText(lines.Build(kDisplayTextBytes), true);
}

void OutputHWManager::ShowPresetScreen(const JuceCorvellLib::PresetState& state, bool)
{
    const std::string title =
        mPartInsertion != 0 ? BuildTitleLine(kIconPartInsertion, mPartInsertionText) : BuildTitleLine(0, "");
    HWLines lines;
    lines.SetText(1, GetPresetDisplayName(state), false);
    // A controlled part comes first, then a playlist, then the type with its icon. The part number
    // is the LED state less one: state 2 shows "Controlling Part 1".
    if (mPartInsertion == 0 && mEssentialStates != nullptr
        && mEssentialStates->GetStateId() == IMXE3BrowserStates::State::ControllingPart)
        lines.SetText(2, "Controlling Part " + std::to_string(mPartLedState - 1), false).SetText(3, "\t", false);
    else if (const auto playlist = GetPlaylistTexts(state))
        lines.SetText(2, playlist->first, false).SetText(3, "", false);
    else
        lines.SetText(2, GetTypeLine(state), false).SetBytes(3, { GetCategoryIcon(state.mPreset.mId.mType, false) });
    // The code in front tells the device which of the two preset screens to draw; the lines are
    // built the same way for both.
    const char code = mBrowsedDiffersFromLoaded ? kScreenBrowsedPreset : kScreenLoadedPreset;
    SetScreenMessages(lines.Build(kDisplayTextBytes, Screen(code)), title);
}

//==============================================================================
// Browser entries, split point, liked state

void OutputHWManager::ShowBrowserEntry(const JuceCorvellLib::HWBrowserEntry& entry)
{
    if (mMidiControllerBrowser != nullptr)
    {
        mMidiControllerBrowser->ShowBrowserEntry(entry);
        return;
    }
    if (IsMXE3Connected())
    {
        // An entry that arrives after the filter lists were left is dropped, so it cannot cover
        // the preset screen. One with neither name nor title is dropped as well.
        if (!IsEssentialBrowsingFilters() || (entry.mName.empty() && entry.mListTitle.empty()))
            return;
        HWLines lines;
        lines.SetText(1, entry.mName, false).SetBytes(3, { GetCategoryIcon(entry.mName, true) });
        SetScreenMessages(lines.Build(kDisplayTextBytes, Screen(kScreenBrowserEntry)),
                          BuildTitleLine(static_cast<uint8_t>(GetCategoryIcon(entry.mListTitle, false)), entry.mListTitle));
        return;
    }
    if (IsQuillo3Connected())
    {
        ShowEntryText(entry, false, true, 1);
        return;
    }
    JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowser();
    // The title goes without brackets only when a playlist is active and the hardware browse flag
    // is off. Asking for the browser raises if there is none.
    const bool bracketTitle = !(browser.IsPlaylistActive() && !browser.GetHardwareBrowseFlag());
    ShowEntryText(entry, bracketTitle, false, 0);
}

void OutputHWManager::ShowEntryText(const JuceCorvellLib::HWBrowserEntry& entry, bool bracketTitle, bool bracketName,
                                    uint8_t icon)
{
    constexpr size_t kLine = 16;
    std::string first = ToDeviceText(entry.mListTitle, kLine);
    if (bracketTitle)
        first = BracketLine(first);
    // The star is added before the text is fitted to the line, so it counts towards the 16
    // characters.
    std::string second = ToDeviceText((entry.mIsCurrent ? "*" : "") + entry.mName, kLine);
    // An empty name is not bracketed, which would leave a pair of brackets around nothing; it goes
    // through the centring instead.
    second = bracketName && !second.empty() ? BracketLine(second) : CenterText(second, kLine);
    HWLines lines;
    // The third field carries the liked mark when the entry has one and otherwise repeats the
    // title.
    lines.SetText(1, first).SetText(2, second).SetText(3, entry.mLikedMark.empty() ? first : entry.mLikedMark);
    if (icon != 0)
        lines.SetBytes(4, { 'i', icon });
    SendDisplayText(lines.Build(kDisplayTextBytes), true);
}

void OutputHWManager::ShowSplitPoint(uint8_t note, bool enabled)
{
    if (mMidiControllerBrowser != nullptr)
    {
        HWControllerEvent event;
        event.mKind = HWControllerEvent::kSplitPoint;
        event.mNote = note;
        event.mFlag = enabled ? 1 : 0;
        DispatchToSysexBrowser(event);
        return;
    }
    // A note above 127 gives an empty name, so an enabled split at 200 would show the label with
    // nothing after it.
    const std::string where = enabled ? NoteName(note) : "Off";
    if (IsMXE3Connected())
    {
        HWLines lines;
        lines.SetText(1, "Split Point : " + where, false).SetText(2, "", false).SetBytes(3, { 0 });
        SendDisplayText(lines.Build(kDisplayTextBytes, Screen(kScreenTwoLines)), true);
        return;
    }
    SendDisplayText(ToDeviceText("Split Point:\n" + where), true);
}

void OutputHWManager::StartSplitPointSetting()
{
    if (!IsMXE3Connected())
        return;
    HWLines lines;
    lines.SetText(1, "Split point setting", false).SetText(2, "Press a key to set split\nOr release button to edit", false);
    SendDisplayText(lines.Build(kDisplayTextBytes, Screen(kScreenSplitSetting)), true);
}

bool OutputHWManager::ShowLikedState(bool liked, const std::string& presetName)
{
    // With a screen tree the indicator is set in place: no text is sent and no timer is started.
    if (mMidiControllerBrowser != nullptr)
    {
        mMidiControllerBrowser->SetLikedIndicator(liked);
        return true;
    }
    const ControllerDefinition* definition = GetDeviceDefinition();
    // False tells the caller that nothing was shown. A device without a definition is not held
    // back by the flag and gets the text.
    if (mController == nullptr || (definition != nullptr && (definition->mFlags & kFlagDontDisplayLikeAnimation) != 0))
        return false;
    const std::string line = std::string(liked ? "Liked" : "Unliked") + " " + presetName;
    HWLines lines;
    lines.SetText(1, line).SetText(2, "").SetText(3, line);
    // Sent without being remembered, so mLastDisplayText still holds the earlier text for
    // RestoreDisplay.
    SendDisplayText(lines.Build(kDisplayTextBytes), true);
    startTimer(kTimerLikedState, kLikedDisplayMs);
    return true;
}

void OutputHWManager::ShowPresetInfo(const JuceCorvellLib::HWPresetInfo& info)
{
    HWLines lines;
    lines.SetText(1, info.mLine1).SetText(2, info.mLine2).SetText(3, info.mLine3);
    SendDisplayText(lines.Build(kDisplayTextBytes), true);
}

//==============================================================================
// Parts (the essential generation-3 device)

void OutputHWManager::ShowPartsInfo(int32_t editIndex, bool editing)
{
    if (!IsMXE3Connected())
        return;
    // Entered before the messages are built, because SetScreenMessages takes the button strip from
    // the machine's current state.
    mMXE3Browser.EnterEditingParts();
    // The index selects from arrays of four, so -2 becomes 0 and 7 becomes 3. The clamped value is
    // also the one kept for RefreshPartsInfo.
    editIndex = std::clamp(editIndex, 0, 3);
    static constexpr uint32_t kNotes[4] = { kReservedSlot1LowNote, kReservedSlot1HighNote, kReservedSlot2LowNote,
                                            kReservedSlot2HighNote };
    int notes[4] = {};
    bool complete = true;
    for (int i = 0; i < 4; ++i)
    {
        const float v = ReadReserved(kNotes[i], -1.0f);
        // One missing parameter is enough to leave the ranges out: NoteOf would turn its -1 into
        // note 0 and show a false edge. The screen's code is then sent alone with an empty title.
        complete = complete && v >= 0.0f;
        notes[i] = NoteOf(v);
    }
    std::string main = Screen(kScreenParts);
    std::string title;
    if (complete)
    {
        static constexpr const char* kBoundaries[4] = { "Part 1 Start: ", "Part 1 Stop: ", "Part 2 Start: ",
                                                        "Part 2 Stop: " };
        // Ranges that meet are shown as one split, named by part 1's edge: part 1 ending at 59
        // with part 2 starting at 60 names 59, and part 2 ending at 59 with part 1 starting at 60
        // names 60. Gaps and overlaps show "Multi Part".
        if (editing)
            title = kBoundaries[editIndex] + NoteName(notes[editIndex]);
        else if (notes[2] == notes[1] + 1)
            title = "Split Point: " + NoteName(notes[1]);
        else if (notes[0] == notes[3] + 1)
            title = "Split Point: " + NoteName(notes[0]);
        else
            title = "Multi Part";
        HWLines lines;
        for (int i = 0; i < 4; ++i)
            lines.SetBytes(static_cast<uint8_t>(i + 1), { notes[i] });
        lines.SetBytes(5, { editIndex }).SetBytes(6, { editing ? 1 : 0 });
        main = lines.Build(kDisplayTextBytes, main);
    }
    SetScreenMessages(main, BuildTitleLine(0, title));
    UpdatePartLEDState();
    // Kept so that RefreshPartsInfo can draw the same edge and mode again after the notes have
    // changed.
    mPartsEditIndex = editIndex;
    mPartsEditing = editing;
}

void OutputHWManager::RefreshPartsInfo()
{
    ShowPartsInfo(mPartsEditIndex, mPartsEditing);
}

void OutputHWManager::ShowPartOctave(int32_t part)
{
    if (!IsMXE3Connected() || (part != 1 && part != 2))
        return;
    const float v = ReadReserved(part == 1 ? kReservedSlot1TransposeOctave : kReservedSlot2TransposeOctave, -1.0f);
    // Maps 0..1 to -4..4: 0 gives -4, 0.5 gives 4 - 4 = 0, and 4 is reached only at 1.0, as 0.99
    // truncates to 7 and gives 3. A missing parameter shows 0.
    const int octave = v >= 0.0f ? static_cast<int>(std::trunc(std::min(v, 1.0f) * 8.0f)) - 4 : 0;
    HWLines lines;
    lines.SetText(1, "Octave", false).SetText(2, std::to_string(octave), false);
    SetScreenMessages(lines.Build(kDisplayTextBytes, Screen(kScreenPartValue)),
                      BuildTitleLine(0, "Editing part " + std::to_string(part)));
}

void OutputHWManager::ShowPartMidiChannelValue(int32_t part)
{
    if (mController == nullptr || (part != 1 && part != 2))
        return;
    const uint32_t index = part == 1 ? kReservedSlot1MidiChannel : kReservedSlot2MidiChannel;
    std::string text = "0";
    if (const auto id = mController->GetReservedParamId(index, 0))
    {
        const float v = ReadReserved(index, 0.0f);
        // Gives an index from 0 to 16: 0.5 is 8 and 1.0 is 16. Limiting the value before the
        // conversion keeps a stray one inside that range.
        const int x = static_cast<int>(std::trunc(v >= 0.0f ? std::min(v, 1.0f) * 16.0f : 0.0f));
        const ItemList& items = mController->GetParamDescriptor(*id).GetItemList();
        // The parameter's own item text is preferred; an index past the end of its list is shown
        // as a plain number.
        text = x >= 0 && static_cast<size_t>(x) < items.mItems.size() ? items.mItems[static_cast<size_t>(x)]
                                                                      : std::to_string(x);
    }
    // The device is tested in the method called here, so on another device the text is built but
    // not sent.
    ShowPartMidiChannel(part, text);
}

void OutputHWManager::ShowPartMidiChannel(int32_t part, const std::string& text)
{
    if (!IsMXE3Connected() || (part != 1 && part != 2))
        return;
    HWLines lines;
    lines.SetText(1, "Midi Ch.", false).SetText(2, text, false);
    SetScreenMessages(lines.Build(kDisplayTextBytes, Screen(kScreenPartValue)),
                      BuildTitleLine(0, "Editing part " + std::to_string(part)));
}

void OutputHWManager::ShowPartSummary(int32_t part, const std::string& valueText, bool transpose, int32_t value)
{
    if (mMidiControllerBrowser != nullptr)
    {
        HWControllerEvent event;
        event.mKind = HWControllerEvent::kPartSummary;
        event.mIndex = part;
        event.mText1 = valueText;
        event.mFlag = transpose ? 1 : 0;
        // The number goes only to the screen tree. The plain text below uses the ready-made
        // valueText, giving for example "Part 2 Oct:" with the value on the next line.
        event.mValue7 = value;
        DispatchToSysexBrowser(event);
        UpdateShortcutLEDColors();
        return;
    }
    const std::string text =
        "Part " + std::to_string(part) + (transpose ? " Transp" : " Oct") + ":\n" + valueText;
    SendDisplayText(ToDeviceText(text), true);
}

void OutputHWManager::ShowRemovePartPrompt()
{
    if (!IsMXE3Connected())
        return;
    HWLines lines;
    lines.SetText(1, "Remove Part 2 ?", false).SetBytes(3, { 10 });
    // The empty title is skipped by SendScreenMessages, so only the prompt and the button strip go
    // out.
    SetScreenMessages(lines.Build(kDisplayTextBytes, Screen(kScreenRemovePart)), {});
}

void OutputHWManager::ShowTwoLineMessage(const std::string& line1, const std::string& line2)
{
    if (!IsMXE3Connected())
        return;
    HWLines lines;
    lines.SetText(1, line1, false).SetText(2, line2, false).SetBytes(3, { 0 });
    // Uses the same screen code as the split point message, so the two look alike, and bypasses
    // the throttled set of three messages.
    SendDisplayText(lines.Build(kDisplayTextBytes, Screen(kScreenTwoLines)), true);
}

//==============================================================================
// Browsing forwarded to the controller, which drives the preset browser

void OutputHWManager::ValidatePreset(bool pressed)
{
    if (mController != nullptr)
        mController->ValidatePresetFromMidi(pressed);
}

// The whole steps and the fraction travel together as one browse step. Like the two validations
// around it, the request is dropped without a controller.
void OutputHWManager::BrowseFilter(int32_t step, float value)
{
    if (mController != nullptr)
        mController->BrowseFilterFromMidi({ step, value });
}

void OutputHWManager::ValidateFilter(bool pressed)
{
    if (mController != nullptr)
        mController->ValidateFilterFromMidi(pressed);
}

} // namespace Corvell::WrapperLib
