// Device events and texts into a generation-3 screen tree (browser, two-line screen, list
// view): every byte the tree sends towards the device must stay below 0x80.
//
// Input: records of 8 bytes (kind, flag, then a little-endian 32-bit index, then an opcode and
// a length); a record whose opcode is odd takes the following `length` bytes as a text for a
// screen line or a list item.

#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/FuzzTreeHost.h"

#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"
#include "wrapperlib/src/Midi/Controllers/MX3ListView.h"
#include "wrapperlib/src/Midi/Controllers/MX3Screen2L.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

namespace
{

using namespace Corvell::WrapperLib;

/** The manager side: answers neutrally and checks every payload. */
class CheckingHost : public KeystrandFuzz::NeutralTreeHost
{
public:
    CheckingHost()
    {
        mHasPresetBrowser = true;
        mDisplayCapacity = 1024;
        mPresetName.clear();
    }

    void SetHardwareDisplay(const ParamValue& value) override
    {
        std::uint32_t size = 0;
        const auto* bytes = static_cast<const std::uint8_t*>(value.GetData(size));
        for (std::uint32_t i = 0; i < size; ++i)
            if (bytes[i] >= 0x80)
                __builtin_trap();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    constexpr std::size_t kRecord = 8;
    CheckingHost host;
    MX3Browser browser("browser", host);
    auto& screen = static_cast<MX3Screen2L&>(browser.AddChild(std::make_unique<MX3Screen2L>("screen", host)));
    auto& list = static_cast<MX3ListView<std::monostate>&>(
        browser.AddChild(std::make_unique<MX3ListView<std::monostate>>("list", "LIST", host)));
    browser.OnChildrenLoaded();
    screen.OnChildrenLoaded();
    list.OnChildrenLoaded();
    try
    {
        for (std::size_t at = 0; at + kRecord <= size;)
        {
            const std::uint8_t* record = data + at;
            at += kRecord;
            std::int32_t index = 0;
            std::memcpy(&index, record + 2, sizeof index);
            const std::uint8_t opcode = record[6];
            std::string text;
            if (opcode % 2 == 1)
            {
                const std::size_t length = std::min<std::size_t>(record[7], size - at);
                text.assign(reinterpret_cast<const char*>(data + at), length);
                at += length;
            }
            HWControllerEvent event = HWControllerEvent::OfKind(record[0] % 10);
            event.mFlag = record[1];
            event.mIndex = index;
            event.mText1 = text;
            switch (opcode % 8)
            {
            case 1: screen.SetLineText(index, text); screen.Display(true); break;
            case 3: list.GetList().AddItem({ text, {}, index < 0 ? std::nullopt : std::optional<std::uint16_t>(static_cast<std::uint16_t>(index)) }); break;
            case 5: list.GetList().mTitle = text; list.Display(false); break;
            case 7: list.GetList().SetSelectedIndex(static_cast<std::size_t>(static_cast<std::uint32_t>(index))); break;
            case 0: browser.SetState(index, (record[1] & 1) != 0); break;
            case 2: host.mMulti = (record[1] & 1) != 0; host.mBrowsing = (record[1] & 2) != 0; browser.SetControlledSlot(index); break;
            case 4: browser.PartShortcutPressed(index, record[1]); screen.DisplaySplitShortcut(index); break;
            default: browser.DispatchEvent(event); browser.UndoState(); break;
            }
            screen.timerCallback(SysexComponent::kRefreshTimerId);
            list.timerCallback(SysexComponent::kRefreshTimerId);
        }
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
