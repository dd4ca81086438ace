// Controller screen button attributes of a screen description node (index, active text and
// colour, flags) with the build's constants, then a click and a long press on the index read.

#include "fuzz/support/FuzzScreenNode.h"

#include "wrapperlib/src/Midi/Controllers/SysexButton.h"

#include <juce_events/juce_events.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::WrapperLib;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    try
    {
        KeystrandFuzz::ScreenNode input(data, size);
        if (input.Root() == nullptr)
            return 0;
        input.AddButtonConstants("liked");
        SysexButton button("button");
        button.SetText("text");
        try
        {
            button.ReadAttributes(*input.Root(), input.mShared);
        }
        catch (const std::exception&)
        {
        }
        button.OnChildrenLoaded();
        const auto index = static_cast<std::int32_t>(button.GetIndex());
        button.DispatchEvent(HWControllerEvent::Button(index, true));
        button.timerCallback(SysexButton::kLongPressTimerId);
        button.DispatchEvent(HWControllerEvent::Button(index, false));
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
