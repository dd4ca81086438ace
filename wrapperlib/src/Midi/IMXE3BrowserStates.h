#pragma once

/** What browsing, parts and the LEDs ask of the essential generation-3 device's browser state
    machine: its current state, a switch to another state, and the screen buttons. The machine
    registers with OutputHWManager::SetEssentialStates; without one the manager keeps its own
    filter-browsing flag and no part-editing state. Message thread only. */

#include <cstdint>

namespace Corvell::WrapperLib
{

class IMXE3BrowserStates
{
public:
    enum class State : int32_t
    {
        None = -1,
        BrowsingPresets = 0,
        BrowsingFilters,
        ControllingPart,
        AddingOrReplacingPart,
        EditingParts,
        EditingPart
    };

    virtual ~IMXE3BrowserStates() = default;

    virtual State GetStateId() const = 0;
    /** False when the machine already is in that state (nothing changes). */
    virtual bool Enter(State state) = 0;
    /** EditingParts, EditingPart and AddingOrReplacingPart. */
    virtual bool IsEditingParts() const = 0;
    /** Screen button `index` (0 to 3) of the current state went down or up. */
    virtual void OnButton(int32_t index, bool pressed) = 0;
};

} // namespace Corvell::WrapperLib
