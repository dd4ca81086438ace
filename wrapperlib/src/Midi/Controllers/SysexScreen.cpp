/*
 * Ties a screen to the controller browser its tree already holds, and lets a signal display it
 * through the DisplayScreen slot.
 */
#include "wrapperlib/src/Midi/Controllers/SysexScreen.h"

#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"

#include <functional>
#include <utility>

namespace Corvell::WrapperLib
{

namespace
{
// Runs in the initializer list, so without a browser the constructor throws before it registers
// the slot.
MidiControllerBrowser* RequireBrowser(IControllerTreeHost& manager)
{
    MidiControllerBrowser* browser = manager.GetMidiControllerBrowser();
    if (browser == nullptr)
        CORVELL_THROW("[SYXML] Controller browser not initialized ");
    return browser;
}
} // namespace

SysexScreen::SysexScreen(std::string name, IControllerTreeHost& manager)
    : SysexComponent(std::move(name)), mBrowser(RequireBrowser(manager))
{
    RegisterSlot<void()>("DisplayScreen", std::function<void()>([this] { Display(true); }));
}

SysexScreen::~SysexScreen()
{
    // The slot's lambda captures this.
    EndSlotLifetime();
}

} // namespace Corvell::WrapperLib
