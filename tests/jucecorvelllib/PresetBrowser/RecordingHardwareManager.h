/*
 * Test double for the hardware manager that turns the calls of interest into lines of text, so a
 * test can compare their order and arguments in one go. The recorded overrides pass through Note,
 * which appends to the public list and can then throw. The other overrides do nothing or return a
 * fixed answer, apart from the browser mode, which a test sets through a field.
 */
#pragma once

// A hardware controller manager that records each call it gets as a line of text.

#include "jucecorvelllib/src/Midi/IOutputHWManager.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** Records each call as a line of text; throws from every recorded call when asked to. */
class RecordingHardwareManager : public Corvell::JuceCorvellLib::IOutputHWManager
{
public:
    using PresetState = Corvell::JuceCorvellLib::PresetState;
    using HWBrowserEntry = Corvell::JuceCorvellLib::HWBrowserEntry;
    using HWPresetInfo = Corvell::JuceCorvellLib::HWPresetInfo;

    void OnBrowserStateChanged(const PresetState& state, bool reselect, bool sameAsLoaded) override
    {
        // Of the whole state just the preset's name is kept, followed by the flags as digits, for
        // example "OnBrowserStateChanged Kick 0 1".
        Note("OnBrowserStateChanged " + state.mPreset.mId.mName + " " + Flag(reselect) + " " + Flag(sameAsLoaded));
    }
    void RefreshPresetDisplay(bool reselect) override { Note("RefreshPresetDisplay " + Flag(reselect)); }
    void ShowBrowserEntry(const HWBrowserEntry& entry) override
    {
        // Bars separate the texts because names may contain blanks, and an empty one stays
        // visible: "ShowBrowserEntry Kick|Drums||1" has no liked mark.
        Note("ShowBrowserEntry " + entry.mName + "|" + entry.mListTitle + "|" + entry.mLikedMark + "|"
             + Flag(entry.mIsCurrent));
    }
    void ShowSplitPoint(std::uint8_t, bool) override {}
    bool ShowLikedState(bool, const std::string&) override { return false; }
    void RefreshPartsInfo() override {}
    void ShowPartOctave(std::int32_t) override {}
    void ShowPartMidiChannelValue(std::int32_t) override {}
    void ShowRemovePartPrompt() override {}
    void ValidatePreset(bool) override {}
    void BrowseFilter(std::int32_t, float) override {}
    void ValidateFilter(bool) override {}
    void OnControlledPartChanged() override {}
    bool GetBrowserHardwareMode() override { return firstLevel; }
    void SetFilterBrowsing(bool on) override { Note("SetFilterBrowsing " + Flag(on)); }
    std::string GetLikedMarker() const override { return "F "; }
    void OnPartInsertion(std::int32_t part) override { Note("OnPartInsertion " + std::to_string(part)); }
    void OnPartInsertionEnded() override { Note("OnPartInsertionEnded"); }
    void OnBrowserListChanged() override { Note("OnBrowserListChanged"); }
    bool IsMXE3Connected() const override { return false; }
    bool IsQuillo3Connected() const override { return false; }
    bool IsMX3Connected() const override { return false; }
    bool CanSelectFilteringMode() const override { return false; }
    void RefreshDisplay() override {}
    bool CanShowPlaylistInfo() const override { return false; }
    void ShowPresetInfo(const HWPresetInfo&) override {}
    void RefreshBrowser() override { Note("RefreshBrowser"); }

    // Grows until the test clears it; nothing in this class empties it.
    std::vector<std::string> calls;
    bool throws = false;
    bool firstLevel = true;

private:
    static std::string Flag(bool flag) { return flag ? "1" : "0"; }
    void Note(const std::string& call)
    {
        // Recorded before the throw, so a call that fails is still seen to have arrived.
        calls.push_back(call);
        if (throws)
            throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    }
};

} // namespace KeystrandTest
