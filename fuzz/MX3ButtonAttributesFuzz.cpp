// Generation-3 screen button attributes of a screen description node (style, icons, captions,
// colours, index), then the button displayed off, on and hidden: every byte it sends must stay
// below 0x80, or a SysEx frame could end early.

#include "fuzz/support/FuzzScreenNode.h"

#include "wrapperlib/src/Midi/Controllers/MX3SysexButton.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <memory>

namespace
{

/** The tree's exit: checks what would reach the device. */
class CheckingRoot : public Corvell::WrapperLib::SysexComponent
{
public:
    CheckingRoot() : SysexComponent("root") {}

    void SendBytes(const Bytes& bytes) override
    {
        for (std::uint8_t byte : bytes)
        {
            if (byte >= 0x80)
                std::abort();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::WrapperLib;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    try
    {
        KeystrandFuzz::ScreenNode input(data, size);
        if (input.Root() == nullptr)
            return 0;
        input.AddButtonConstants("liked \xC3\xA9");

        CheckingRoot root;
        auto button = std::make_unique<MX3SysexButton>("button");
        button->SetText(input.mShared.GetOptionalStringAttribute("text", input.Root(), nullptr, ""));
        try
        {
            button->ReadAttributes(*input.Root(), input.mShared);
        }
        catch (const std::exception&)
        {
            return 0;
        }
        auto& added = static_cast<MX3SysexButton&>(root.AddChild(std::move(button)));
        added.OnChildrenLoaded();
        for (bool on : { false, true })
        {
            added.SetState(on, true);
            added.stopTimer(SysexComponent::kRefreshTimerId);
            added.Display(false);
        }
        added.SetVisible(false);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
