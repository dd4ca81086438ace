// A tab group declaration of a screen description over a fixed tree of three buttons and four
// pages, then its initial selection, every button clicked and its slots called.

#include "fuzz/support/FuzzScreenNode.h"

#include "wrapperlib/src/Midi/Controllers/SysexButton.h"
#include "wrapperlib/src/Midi/Controllers/SysexTabGroup.h"

#include <boost/any.hpp>
#include <juce_events/juce_events.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace
{

// Calls a slot by name if the target has it, and otherwise does nothing. The entry must hold
// exactly a std::function<void()>: another type makes any_cast throw, which skips the remaining
// slots and ends in the entry point's outer catch.
void CallVoidSlot(Corvell::JuceCorvellLib::DeclarativeUI::Slots& target, const std::string& name)
{
    Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
    if (target.GetSlot(name, entry))
        boost::any_cast<std::function<void()>>(entry.value)();
}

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
        // 2 is the index of the last of the three buttons, and "home" below is the name of the
        // first, so a declaration can reach real targets through constants.
        input.mShared.mNumericConstants["LAST"] = 2;
        input.mShared.mTextConstants["HOME"] = "home";

        SysexComponent root("root");
        // Holds plain pointers for the lookup by name, while root owns the components.
        std::map<std::string, SysexComponent*> components;
        const char* buttons[] = { "home", "edit button", "mix" };
        for (std::uint32_t i = 0; i < 3; ++i)
        {
            // The index passed here is the one the button events use later: "home" is 0, "edit
            // button" 1 and "mix" 2.
            SysexComponent& added = root.AddChild(std::make_unique<SysexButton>(buttons[i], i));
            added.OnChildrenLoaded();
            // Keyed by the name the component itself reports, not by the literal it was created
            // with.
            components[added.GetName()] = &added;
        }
        for (const char* page : { "page1", "page2", "page3", "page4" })
        {
            SysexComponent& added = root.AddChild(std::make_unique<SysexComponent>(page));
            added.OnChildrenLoaded();
            components[added.GetName()] = &added;
        }

        // Declared after root, so it is destroyed first and the components found for it outlive
        // it.
        SysexTabGroup group("tabs");
        try
        {
            // A name outside the seven components gives null, which the group has to cope with
            // while reading.
            group.ReadAttributes(*input.Root(), input.mShared, [&components](const std::string& name) -> SysexComponent* {
                const auto found = components.find(name);
                return found != components.end() ? found->second : nullptr;
            });
        }
        catch (const std::exception&)
        {
            // A declaration that throws leaves the group partly read, so neither clicks nor slots
            // are tried on it.
            return 0;
        }
        // The default selection comes from the input and is applied before the clicks, so they
        // start from a selected state.
        group.SetState(group.GetDefaultIndex(), true, false);
        // Indices 0 to 2 press and release the three buttons; 3 belongs to none and checks an
        // event without a taker.
        for (std::int32_t i = 0; i < 4; ++i)
        {
            root.DispatchEvent(HWControllerEvent::Button(i, true));
            root.DispatchEvent(HWControllerEvent::Button(i, false));
        }
        // The last name uses an underscore where the button "edit button" has a space. Slots that
        // the declaration did not produce are passed over.
        for (const char* slot : { "Next", "Next", "Prev", "Reset", "SetActive_home", "SetActive_edit_button" })
            CallVoidSlot(group, slot);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
