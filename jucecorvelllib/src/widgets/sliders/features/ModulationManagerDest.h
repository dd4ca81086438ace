#pragma once

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** A destination of the modulation system: a widget that shows a modulation amount and that
    the modulation manager switches on while the current source is or may be assigned to it.
    Message thread only. */
class ModulationManagerDest
{
public:
    /** The amount of no modulation. */
    static constexpr float kNeutralAmount = 0.5f;

    ModulationManagerDest() = default;
    virtual ~ModulationManagerDest() = default;
    ModulationManagerDest(const ModulationManagerDest&) = delete;
    ModulationManagerDest& operator=(const ModulationManagerDest&) = delete;

    /** Index among the bound parameters of the amount parameter. */
    virtual std::int32_t GetAmountParamIndex() const = 0;
    /** Index of the parameter that switches the modulation on; -1 when there is none. */
    virtual std::int32_t GetActivatedParamIndex() const = 0;
    /** Index of the parameter bound to the destination's own value; negative when none. */
    virtual std::int32_t GetDestParamIndex() const = 0;
    /** The manager's index of this destination, given once at set-up. */
    virtual void SetDestIndex(std::int32_t index) = 0;
    virtual float GetNeutralAmount() const { return kNeutralAmount; }
    /** Switches the modulation display and editing on or off. */
    virtual void ShowModulation(bool on) = 0;
    /** A source got assigned to (true) or removed from (false) the destination's parameter. */
    virtual void SetHasModulation(bool /*assigned*/) {}
};

} // namespace Corvell::JuceCorvellLib
