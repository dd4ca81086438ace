/*
 * Does the arithmetic behind macro mapping envelopes and ranges on plain values, with no access to
 * parameters. BendEnvelopeThroughPoint and InvertEnvelope both walk the segments that
 * ActiveSegments derives from the point-count value, treating each as a straight line between
 * neighbouring points. The other functions stand alone and keep no state, so they can be called in
 * any order. Point access goes through at(), so x and y lists of unequal length throw instead of
 * reading past the end.
 */
#include "wrapperlib/src/Macros/MappingRepairRules.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Corvell::WrapperLib
{

int EnvelopePoints::ActiveSegments() const noexcept
{
    const int count = static_cast<int>(x.size());
    if (count == 0)
        return 0;
    const float scaled = static_cast<float>(count) * pointCountValue;
    // The negated test also catches NaN, which fails every comparison.
    if (!(scaled >= 0.0f))
        return 0;
    // The cap at 1.0e6 comes before the cast because converting a float beyond int's range is
    // undefined. With 4 points, a value of 0.5 gives 2 segments and 1.0 gives 3, since 4 points
    // have no fourth segment.
    return std::min(static_cast<int>(std::min(scaled, 1.0e6f)), count - 1);
}

std::string GetDefaultMacroName(int macroIndex)
{
    static constexpr std::array<const char*, 4> kNames { "Brightness", "Timbre", "Time", "Movement" };
    if (macroIndex >= 0 && macroIndex < static_cast<int>(kNames.size()))
        return kNames[static_cast<std::size_t>(macroIndex)];
    return "Macro " + std::to_string(macroIndex + 1);
}

bool BendEnvelopeThroughPoint(EnvelopePoints& envelope, float x, float y)
{
    const int segments = envelope.ActiveSegments();
    for (int i = 0; i < segments; ++i)
    {
        const auto j = static_cast<std::size_t>(i);
        const float x0 = envelope.x.at(j), x1 = envelope.x.at(j + 1);
        const float y0 = envelope.y.at(j), y1 = envelope.y.at(j + 1);
        if (x < x0 || x > x1)
            continue;
        // A level segment can't be solved for x without dividing by zero, so there only y is
        // compared. Elsewhere the match on x is exact, without tolerance.
        if (y0 == y1 ? y0 == y : x == x0 + (x1 - x0) * (y - y0) / (y1 - y0))
            return false;
    }
    if (segments == 1 && x != envelope.x.at(1))
    {
        // The old end moves to point 2 before point 1 is overwritten below. With 16 points the
        // value becomes 0.125, which ActiveSegments reads as 2.
        envelope.pointCountValue = 2.0f / static_cast<float>(envelope.x.size());
        envelope.x.at(2) = envelope.x.at(1);
        envelope.y.at(2) = envelope.y.at(1);
    }
    envelope.x.at(1) = x;
    envelope.y.at(1) = y;
    return true;
}

float InvertEnvelope(const EnvelopePoints& envelope, float y)
{
    const int segments = envelope.ActiveSegments();
    for (int i = 0; i < segments; ++i)
    {
        const auto j = static_cast<std::size_t>(i);
        const float x0 = envelope.x.at(j), x1 = envelope.x.at(j + 1);
        const float y0 = envelope.y.at(j), y1 = envelope.y.at(j + 1);
        if (y < std::min(y0, y1) || y > std::max(y0, y1))
            continue;
        if (y0 == y1)
            return x0;
        return x0 + (x1 - x0) * (y - y0) / (y1 - y0);
    }
    return -1.0f;
}

std::pair<float, float> WidenRangeToCurrent(float mn, float mx, float current) noexcept
{
    // Each branch keeps the direction: (0.2, 0.6) with current 0.8 gives (0.2, 0.8), and (0.6,
    // 0.2) gives (0.8, 0.2). Equal ends take the second branch.
    if (mn < mx)
        return { current > mn ? mn : current, current < mx ? mx : current };
    return { current < mn ? mn : current, current > mx ? mx : current };
}

EnvelopePoints EnvelopeFromSteps(const std::vector<float>& steps, std::size_t pointSlots)
{
    EnvelopePoints envelope;
    if (steps.empty())
        return envelope;
    std::vector<float> repeated = steps;
    repeated.push_back(steps.back());
    if (repeated.size() > pointSlots)
        throw std::out_of_range("envelope of " + std::to_string(pointSlots) + " points given "
                                + std::to_string(repeated.size()) + " points");
    const auto n = static_cast<float>(steps.size());
    for (std::size_t k = 0; k < repeated.size(); ++k)
    {
        envelope.x.push_back(static_cast<float>(k) / n);
        envelope.y.push_back(repeated[k]);
    }
    // The value is a fraction of pointSlots, not of the points returned: 2 steps in 16 slots give
    // x = 0, 0.5, 1 and a value of 0.125.
    envelope.pointCountValue = pointSlots == 0 ? 0.0f : n / static_cast<float>(pointSlots);
    return envelope;
}

std::vector<std::pair<float, float>> IntersectIntervals(const std::vector<std::pair<float, float>>& a,
                                                        const std::vector<std::pair<float, float>>& b)
{
    std::vector<std::pair<float, float>> out;
    for (const auto& [a0, a1] : a)
        for (const auto& [b0, b1] : b)
        {
            const float start = std::max(a0, b0), end = std::min(a1, b1);
            // Intervals that only touch are kept with zero length: [0, 0.5] and [0.5, 1] give
            // [0.5, 0.5].
            if (start <= end)
                out.emplace_back(start, end);
        }
    return out;
}

} // namespace Corvell::WrapperLib
