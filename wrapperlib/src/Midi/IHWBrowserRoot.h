#pragma once

/** What the hardware controller manager asks of a controller screen tree. The tree built from
    the device's screen description (SysexScreenTree) implements it and passes what it gets on
    to its MidiControllerBrowser; the manager sets it with SetBrowserRoot after a build that
    created a browser and drops it with the tree. Message thread only. */

#include "jucecorvelllib/src/Midi/IOutputHWManager.h"
#include "wrapperlib/src/Midi/HWControllerEvent.h"

namespace Corvell::WrapperLib
{

class IHWBrowserRoot
{
public:
    virtual ~IHWBrowserRoot() = default;

    /** The root first, then its children until one handles it; true when handled. */
    virtual bool HandleControllerEvent(const HWControllerEvent& event) = 0;
    /** False refuses the state: the manager then shows nothing of it. */
    virtual bool AcceptsBrowserState(const JuceCorvellLib::PresetState& state) = 0;
    virtual void OnPresetBrowserState(const JuceCorvellLib::PresetData& preset) = 0;
    virtual void ShowPresetBrowsing() = 0;
    virtual void ShowBrowserEntry(const JuceCorvellLib::HWBrowserEntry& entry) = 0;
    virtual void SetLikedIndicator(bool liked) = 0;
    /** Sends the current screens again. */
    virtual void Display(bool refresh) = 0;
};

} // namespace Corvell::WrapperLib
