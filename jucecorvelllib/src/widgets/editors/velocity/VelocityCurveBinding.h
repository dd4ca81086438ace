#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The parameter list both velocity curve editors are bound to, and the gesture of one press
    over the curve's parameters.

    List entries: 0..127 the played velocities, 128 the point count, then x and y of each
    point. The view binds the same list, so entry k is the view's bound parameter k.
    @code
    VelocityCurveBinding binding(ids); // throws for a malformed list
    binding.BeginGesture(view);
    binding.Write(view, binding.PointEntry(0), 0.5f);
    binding.EndGesture();
    @endcode */
class VelocityCurveBinding
{
public:
    static constexpr std::size_t kNbPlayedVelocities = 128;
    static constexpr std::int32_t kCountEntry = static_cast<std::int32_t>(kNbPlayedVelocities);

    /** Throws CException for a list too short for the played velocities and the count, or
        with an odd number of point parameters. */
    explicit VelocityCurveBinding(const std::vector<std::int32_t>& paramIds);
    ~VelocityCurveBinding();

    std::size_t GetNbPairs() const noexcept { return mPointParamIds.size() / 2; }
    /** The entry of x (or y, with `y`) of point `index`. */
    static std::int32_t PointEntry(std::size_t index, bool y = false) noexcept
    {
        return kCountEntry + 1 + static_cast<std::int32_t>(2 * index + (y ? 1 : 0));
    }

    /** Which played velocity `paramId` is; -1 for none. */
    std::int32_t FindPlayedVelocity(std::int32_t paramId) const;
    /** Which point parameter (x0 = 0, y0 = 1, ...) `paramId` is; -1 for none. */
    std::int32_t FindPointParameter(std::int32_t paramId) const;
    bool IsPointCount(std::int32_t paramId) const noexcept { return paramId == mPointCountParamId; }
    std::int32_t GetPointCountParamId() const noexcept { return mPointCountParamId; }
    const std::vector<std::int32_t>& GetPointParamIds() const noexcept { return mPointParamIds; }

    /** The view's controller of `entry`; null when out of range or unbound. */
    static DeclarativeUI::IParameterController* Controller(const DeclarativeUI::IViewControlled& view,
                                                           std::int32_t entry);
    /** 0 for an unbound entry. */
    static float Value(const DeclarativeUI::IViewControlled& view, std::int32_t entry);
    /** Writes without the view's own refresh (it already shows the value); nothing when unbound. */
    static void Write(const DeclarativeUI::IViewControlled& view, std::int32_t entry, float value);

    /** Opens one gesture on the count and every point parameter, unless one is open. */
    void BeginGesture(const DeclarativeUI::IViewControlled& view);
    void EndGesture() noexcept;
    bool IsInGesture() const noexcept { return !mGestures.empty(); }

    /** A played velocity's line lives this many ticks of kLineTickMs. */
    static constexpr int kLineLife = 20;
    static constexpr int kLineTickMs = 60;
    /** Starts the line of played velocity `index` at `value` when that is in (0, 1]. */
    bool MarkPlayed(std::int32_t index, float value);
    /** One fade step of every line; false once none is left. */
    bool FadeLines() noexcept;
    int GetLineLife(std::size_t index) const { return mLineLife.at(index); }
    float GetLinePosition(std::size_t index) const { return mLinePosition.at(index); }
    /** The line of `life` at x, from the polyline through `centres` (at least two, extended
        beyond its ends) down to `height`, in light grey fading with its life. */
    static void PaintLine(juce::Graphics& g, const std::vector<juce::Point<float>>& centres, int x, int height, int life);

private:
    std::vector<std::int32_t> mPlayedVelocityParamIds;
    std::int32_t mPointCountParamId = -1;
    std::vector<std::int32_t> mPointParamIds;
    std::vector<std::unique_ptr<DeclarativeUI::ParamGesture>> mGestures;
    std::array<int, kNbPlayedVelocities> mLineLife {};
    std::array<float, kNbPlayedVelocities> mLinePosition {};
};

} // namespace Corvell::JuceCorvellLib
