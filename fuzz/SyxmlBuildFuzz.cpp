// Controller screen descriptions: the whole build (constants, loops and conditions, the
// component tags, actions and connections) from outside bytes, then a button press, a soft
// connect and the teardown in the order the manager's tree uses.

#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/FuzzTreeHost.h"

#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"
#include "wrapperlib/src/Midi/Controllers/SysexShared.h"
#include "wrapperlib/src/Midi/Controllers/SysexUIBuilder.h"

#include <juce_events/juce_events.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::WrapperLib;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    KeystrandFuzz::NeutralTreeHost host;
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
