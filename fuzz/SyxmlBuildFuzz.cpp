// Controller screen descriptions: the whole build (constants, loops and conditions, the
// component tags, actions and connections) from outside bytes, then a button press, a soft
// connect and the teardown in the order the manager's tree uses.

#include "fuzz/support/FuzzHost.h"

#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"
#include "wrapperlib/src/Midi/Controllers/SysexShared.h"
#include "wrapperlib/src/Midi/Controllers/SysexUIBuilder.h"

#include <juce_events/juce_events.h>

namespace
{

using namespace Corvell::WrapperLib;

// The manager side with neutral answers and a display of the usual capacity.
class NeutralHost : public IControllerTreeHost
{
public:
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
    bool IsBrowsedDifferentFromLoaded() const override { return false; }
    bool IsSnapshotLiked() const override { return false; }
    bool HasPresetBrowser() const override { return false; }
    void SetLikedOnlyFilter(bool) override {}
    void SetLoadedPresetFavorite(bool) override {}
    std::int32_t GetPartInsertionTarget() const override { return 0; }
    void ToggleHighlightedLike(bool) override {}
    std::optional<std::size_t> GetHardwareDisplayCapacity() const override { return 99; }
    void SetHardwareDisplay(const ParamValue&) override {}
    std::string GetCurrentPresetName() const override { return "Preset"; }
    bool HasSecondPart() const override { return false; }
    float GetMapControllerTab() const override { return 0.0f; }

private:
    MidiControllerBrowser* mBrowser = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    NeutralHost host;
    auto root = std::make_unique<SysexComponent>("device");
    auto shared = std::make_unique<SysexShared>(&host, nullptr, root.get());
    try
    {
        if (SysexUIBuilder::BuildSysexBrowserFromXML(*shared, KeystrandFuzz::Bytes(data, size), "fuzz.xml"))
        {
            root->DispatchEvent(HWControllerEvent::Button(1, true));
            root->DispatchEvent(HWControllerEvent::Button(1, false));
            root->DispatchEvent(HWControllerEvent::OfKind(HWControllerEvent::kSoftConnect));
            root->Display(true);
        }
    }
    catch (const std::exception&)
    {
    }
    shared.reset();
    root.reset();
    return 0;
}
