#pragma once

/** What the hardware controller manager asks of a controller screen tree. The tree built from
    the device's screen description (SysexScreenTree) implements it and passes what it gets on
    to its MidiControllerBrowser; the manager sets it with SetBrowserRoot after a build that
    created a browser and drops it with the tree. Message thread only. */

#include "jucecorvelllib/src/Midi/IOutputHWManager.h"
#include "wrapperlib/src/Midi/HWControllerEvent.h"

#include <string>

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
    /** The part the hardware controls: 0 the whole preset, 1 or 2 one part. */
    virtual void SetControlledPart(int part) = 0;
    /** The part being added or replaced, 0 for none. */
    virtual void SetPartIndicator(int part) = 0;
    /** A part is being added or replaced: its title and the insertion screens. */
    virtual void ShowPartInsertion(const std::string& title) = 0;
    /** Sends the current screens again. */
    virtual void Display(bool refresh) = 0;
};

} // namespace Corvell::WrapperLib
