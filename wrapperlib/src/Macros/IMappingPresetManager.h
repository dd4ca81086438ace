#pragma once

/** The two operations the mapping manager needs of the plug-in's preset manager while it
    loads a slot's mappings. The preset manager implements it; tests use a fake.
    @code
    presets.SetParamValueFromMapping(globalId, value);   // straight into the engine's tables
    if (presets.ControllerQueryE(2)) ...
    @endcode
*/

#include <cstdint>

namespace Corvell::WrapperLib
{

class IMappingPresetManager
{
public:
    virtual ~IMappingPresetManager() = default;

    /** Puts `value` into the engine-side value table of the parameter `globalId` (bit 31: the
        internal table) for the next block, without the host, listeners or undo. Never throws. */
    virtual void SetParamValueFromMapping(uint32_t globalId, float value) = 0;
    /** The controller's yes/no query about a processor slot; false without a controller. */
    virtual bool ControllerQueryE(int slot) = 0;
};

} // namespace Corvell::WrapperLib
