#pragma once

#include <cstdint>

namespace Corvell::MappingTools
{

/** A mapping curve: turns a normalized position in [0, 1] into a curve value and back.

    Most curves are shapes on [0, 1] that PotardMappingHolder stretches over a plain range;
    an absolute curve (IsAbsolute) yields the plain value itself. Curves are immutable once
    built, so every call is a pure function that is safe from any thread, the audio thread
    included: nothing here allocates, locks or throws.
    @code
    ExponentialPotardMapping curve(3.0f);
    float y = curve.Map(0.5f);   // curve value
    float x = curve.Unmap(y);    // back to 0.5
    @endcode
*/
class IPotardMapping
{
public:
    virtual ~IPotardMapping() = default;

    /** The curve value at the normalized position x. */
    virtual float Map(float x) const = 0;
    /** The inverse of Map. */
    virtual float Unmap(float y) const = 0;
    /** The curve's first parameter (0 for curves without one). */
    virtual float GetOrder() const { return 0.0f; }
    /** The curve's second parameter (0 for curves without one). */
    virtual float GetCenter() const { return 0.0f; }
    /** Replaces each of the count values by Map of it, in place; any count is accepted. */
    virtual void MapBlock(float* values, uint32_t count) const;
    /** True when Map yields the plain value itself, so a holder must not stretch it. */
    virtual bool IsAbsolute() const { return false; }

protected:
    IPotardMapping() = default;
    IPotardMapping(const IPotardMapping&) = default;
    IPotardMapping& operator=(const IPotardMapping&) = default;
};

/** Clamps a normalized position to [0, 1]; a value that is not a number becomes 0. */
inline float ClampUnit(float x) noexcept
{
    x = x > 0.0f ? x : 0.0f;
    return x < 1.0f ? x : 1.0f;
}

/** Base of the curves built from data (tables) rather than chosen from the fixed list.

    Such a curve is owned by whoever defined it (a parameter description set, a widget);
    PotardMapping only refers to it.
*/
class IPotardMappingCustom : public IPotardMapping
{
public:
    /** The smallest plain value. */
    virtual float GetMin() const = 0;
    /** The largest plain value. */
    virtual float GetMax() const = 0;
};

} // namespace Corvell::MappingTools
