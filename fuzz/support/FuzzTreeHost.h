/*
 * Stands in for the manager a controller tree talks to. Commands from the tree end in empty
 * bodies, except that the browser handed to SetMidiControllerBrowser is kept and given back by
 * GetMidiControllerBrowser. Queries return either a constant or the current value of a public
 * field, so a program can change an answer between two calls without subclassing.
 */
#pragma once

/** The manager side of a controller tree for the fuzz programs: neutral answers, with the few
    a program varies held in fields. Override SetHardwareDisplay to check what reaches the device.
    @code
    KeystrandFuzz::NeutralTreeHost host;
    host.mHasPresetBrowser = true;
    MX3Browser browser("browser", host);
    @endcode
*/

#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace KeystrandFuzz
{

class NeutralTreeHost : public Corvell::WrapperLib::IControllerTreeHost
{
public:
    using MidiControllerBrowser = Corvell::WrapperLib::MidiControllerBrowser;

    // The pointer is stored as it comes and is not owned: nothing here deletes it, so a browser
    // destroyed before the host must be replaced or set to null first.
    void SetMidiControllerBrowser(MidiControllerBrowser* browser) override { mBrowser = browser; }
    MidiControllerBrowser* GetMidiControllerBrowser() const override { return mBrowser; }
    void BrowsePresetStep(std::int32_t, bool) override {}
    void SetFilterCategory(std::int32_t) override {}
    bool GetBrowserHardwareMode(std::int32_t) override { return true; }
    void SelectControlledSlot(std::int32_t) override {}
    void RemoveSlotOnCurrentPreset(std::int32_t) override {}
    void ValidatePreset(bool) override {}
    void RefreshPresetDisplay(bool) override {}
    void SendSoftConnect(bool) override {}
    bool IsBrowsedDifferentFromLoaded() const override { return mBrowsing; }
    bool IsSnapshotLiked() const override { return false; }
    bool HasPresetBrowser() const override { return mHasPresetBrowser; }
    void SetLikedOnlyFilter(bool) override {}
    void SetLoadedPresetFavorite(bool) override {}
    std::int32_t GetPartInsertionTarget() const override { return 0; }
    void ToggleHighlightedLike(bool) override {}
    std::optional<std::size_t> GetHardwareDisplayCapacity() const override { return mDisplayCapacity; }
    void SetHardwareDisplay(const Corvell::WrapperLib::ParamValue&) override {}
    std::string GetCurrentPresetName() const override { return mPresetName; }
    bool HasSecondPart() const override { return false; }
    float GetMapControllerTab() const override { return 0.0f; }
    bool IsPresetMulti() const override { return mMulti; }

    MidiControllerBrowser* mBrowser = nullptr;
    bool mBrowsing = false;
    bool mMulti = false;
    bool mHasPresetBrowser = false;
    // A program may set this to another size or to an empty optional; GetHardwareDisplayCapacity
    // passes either on unchanged.
    std::optional<std::size_t> mDisplayCapacity = 99;
    std::string mPresetName = "Preset";
};

} // namespace KeystrandFuzz
