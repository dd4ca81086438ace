/*
 * Places the band handles of the equaliser display, finds the one under the mouse and turns a drag
 * into normalized parameter values. HandlePosition maps parameters to pixels counted from the
 * bottom, IsOver and HitTest compare those with a mouse counted from the top, and DragWrites goes
 * the opposite way through ColumnFrequency. GetBandParams is the shared gate: it returns an empty
 * list for a bad band or a mode without bands, and its callers stop on that. Parameter values are
 * read through the lookup on every call instead of being cached, and writes are returned for the
 * caller to send.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqBandHandles.h"

#include "jucecorvelllib/src/Utils/LayoutPixels.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr float kHitRadius = 20.0f;
// The high-pass/low-pass mode has no vertical parameter, so its handles sit at a fixed 80% of the
// height: 320 pixels up in a display of 400.
constexpr float kHpLpHandleHeight = 0.8f;
} // namespace

EqBandHandles::EqBandHandles(EQSpectrumMode mode, const EqParamRoles& roles, ControllerLookup lookup)
    : mMode(mode)
    , mRoles(roles)
    , mLookup(std::move(lookup))
{
}

int EqBandHandles::GetBandCount() const noexcept
{
    switch (mMode)
    {
    case EQSpectrumMode::kForceEq:
        return 3;
    case EQSpectrumMode::kForceFilter:
    case EQSpectrumMode::kSimpleHpLp:
        return 2;
    default:
        return 0;
    }
}

// The role arrays are flat, with a stride of three for the equaliser and two for the filters: band
// 1 takes eq[3] to eq[5], or filter[2] and filter[3].
std::vector<std::int32_t> EqBandHandles::GetBandParams(int band) const
{
    if (band < 0 || band >= GetBandCount())
        return {};
    const auto b = static_cast<std::size_t>(band);
    switch (mMode)
    {
    case EQSpectrumMode::kForceEq:
        return { mRoles.eq[3 * b], mRoles.eq[3 * b + 1], mRoles.eq[3 * b + 2] };
    case EQSpectrumMode::kForceFilter:
        return { mRoles.filter[2 * b], mRoles.filter[2 * b + 1] };
    case EQSpectrumMode::kSimpleHpLp:
        return { mRoles.hpLp[b] };
    default:
        return {};
    }
}

float EqBandHandles::Plain(std::int32_t id) const
{
    const auto& controller = mLookup(id);
    return controller.GetMapping().Map(controller.GetValue());
}

float EqBandHandles::Normalized(std::int32_t id) const
{
    return mLookup(id).GetValue();
}

float EqBandHandles::ToNormalized(std::int32_t id, float plain) const
{
    return mLookup(id).GetMapping().Unmap(plain);
}

juce::Point<float> EqBandHandles::HandlePosition(int band, const EqDisplayAxis& axis) const
{
    const auto params = GetBandParams(band);
    // Without parameters or a frequency axis the result is the origin, which a caller cannot tell
    // from a real position there.
    if (params.empty() || !axis.frequencyToX)
        return {};
    const float height = static_cast<float>(axis.height);
    const float x = axis.frequencyToX(Plain(params[0]));
    switch (mMode)
    {
    case EQSpectrumMode::kForceEq:
        return { x, height * Normalized(params[1]) };
    case EQSpectrumMode::kForceFilter:
        // Resonance uses the upper half of the display: at height 400, a value of 0 sits at 200
        // and 0.5 at 300.
        return { x, (Normalized(params[1]) + 1.0f) * 0.5f * height };
    default:
        // Reached in the high-pass/low-pass mode alone, since feedback has no parameters and
        // returned above. ColumnFrequency takes the same padding off again.
        return { x + axis.paddingRatio * static_cast<float>(axis.width), kHpLpHandleHeight * height };
    }
}

bool EqBandHandles::IsOver(int band, juce::Point<int> mouse, const EqDisplayAxis& axis) const
{
    if (band < 0 || band >= GetBandCount())
        return false;
    const float radius = kHitRadius * axis.scale;
    const auto handle = HandlePosition(band, axis);
    const float dx = static_cast<float>(mouse.x) - handle.x;
    // Turns the handle's height from the bottom into a distance from the top: 320 in a display of
    // 400 becomes 80.
    const float dy = static_cast<float>(mouse.y) - std::fabs(handle.y - static_cast<float>(axis.height));
    return dx * dx + dy * dy < radius * radius;
}

// The first match wins, so the order of trial decides which handle is picked where two overlap.
int EqBandHandles::HitTest(juce::Point<int> mouse, const EqDisplayAxis& axis) const
{
    const int count = GetBandCount();
    for (int i = 0; i < count; ++i)
    {
        // The low-pass handle is tried first in the high-pass/low-pass mode.
        const int band = mMode == EQSpectrumMode::kSimpleHpLp ? count - 1 - i : i;
        if (IsOver(band, mouse, axis))
            return band;
    }
    return -1;
}

float EqBandHandles::ColumnFrequency(int x, const EqDisplayAxis& axis) const
{
    int column = 0;
    if (mMode == EQSpectrumMode::kSimpleHpLp)
    {
        const float padding = axis.paddingRatio * static_cast<float>(axis.width);
        // With width 400 and ratio 0.1, x is held to 40..359 and gives columns 0..319. A ratio of
        // 0.5 or more would put last below padding, and std::clamp requires ordered bounds, hence
        // the std::max.
        const float last = (1.0f - axis.paddingRatio) * static_cast<float>(axis.width) - 1.0f;
        // A "padding-ratio" that is no number or far out saturates instead of converting unchecked.
        column = Utils::LayoutPixels(std::clamp(static_cast<float>(x), padding, std::max(padding, last)) - padding);
    }
    else
    {
        column = std::clamp(x, 0, std::max(axis.width - 1, 0));
    }
    const auto c = static_cast<std::size_t>(std::max(column, 0));
    // N bins have N + 1 edges, so column displayBins itself is valid; columns past the known edges
    // yield 0 Hz.
    return c <= axis.displayBins && c < axis.binEdges.size() ? axis.binEdges[c] : 0.0f;
}

std::vector<EqParamWrite> EqBandHandles::DragWrites(int band, juce::Point<int> mouse, int dy, bool third,
                                                    const EqDisplayAxis& axis) const
{
    const auto params = GetBandParams(band);
    // A display without area has no pixel scale to turn a position into a value.
    if (params.empty() || axis.width <= 0 || axis.height <= 0)
        return {};
    const float height = static_cast<float>(axis.height);
    const float y = static_cast<float>(mouse.y);
    const float f = ColumnFrequency(mouse.x, axis);
    switch (mMode)
    {
    case EQSpectrumMode::kForceEq:
        // The third parameter moves relative to its current value, by the share of the height that
        // dy covers; the other edits follow the absolute mouse position.
        if (third)
            return { { params[2], Normalized(params[2]) + static_cast<float>(dy) / height } };
        return { { params[0], ToNormalized(params[0], f) }, { params[1], 1.0f - y / height } };
    case EQSpectrumMode::kForceFilter:
    {
        // Integer halving as the handle's own scale; a one-pixel display still has a half of 1.
        const int half = std::max(axis.height / 2, 1);
        // Inverse of HandlePosition for resonance: at height 400, half is 200 and a mouse at y 100
        // gives 0.5, which is drawn 300 up, the same spot. A mouse below the middle gives a
        // negative value.
        return { { params[0], ToNormalized(params[0], f) }, { params[1], 1.0f - y / static_cast<float>(half) } };
    }
    case EQSpectrumMode::kSimpleHpLp:
    {
        const auto [highPass, lowPass] = ReadHpLpCutoffs();
        // Keeps the two cutoffs from crossing: with the low-pass at 5000 Hz, dragging the
        // high-pass to 8000 Hz writes 5000. They may become equal.
        const float cutoff = band == 0 ? std::min(lowPass, f) : std::max(f, highPass);
        return { { params[0], ToNormalized(params[0], cutoff) } };
    }
    default:
        return {};
    }
}

// Must list the same ids in the same order as DragWrites. The flag matters in the force-eq mode
// alone.
std::vector<std::int32_t> EqBandHandles::GetEditedParams(int band, bool third) const
{
    auto params = GetBandParams(band);
    if (params.empty())
        return {};
    if (mMode == EQSpectrumMode::kForceEq)
        return third ? std::vector<std::int32_t> { params[2] } : std::vector<std::int32_t> { params[0], params[1] };
    if (mMode == EQSpectrumMode::kForceFilter)
        return { params[0], params[1] };
    return { params[0] };
}

// Frequencies and gains are plain values, while the shelf curves and the bell Q stay normalized
// because ForceEqSections does their mapping.
ForceEqSettings EqBandHandles::ReadForceEqSettings() const
{
    const auto& e = mRoles.eq;
    ForceEqSettings s;
    s.lowShelfFrequency = Plain(e[0]);
    s.lowShelfGainDb = Plain(e[1]);
    s.lowShelfCurve = Normalized(e[2]);
    s.bellFrequency = Plain(e[3]);
    s.bellGainDb = Plain(e[4]);
    s.bellQ = Normalized(e[5]);
    s.highShelfFrequency = Plain(e[6]);
    s.highShelfGainDb = Plain(e[7]);
    s.highShelfCurve = Normalized(e[8]);
    return s;
}

// Returns the low-pass first, the reverse of ReadHpLpCutoffs, so take care when unpacking.
std::pair<FilterStage, FilterStage> EqBandHandles::ReadFilterStages() const
{
    const auto& f = mRoles.filter;
    FilterStage lowPass { Plain(f[0]), Normalized(f[1]), true };
    FilterStage highPass { Plain(f[2]), Normalized(f[3]), true };
    // The comparison is strict: a low-pass at exactly its maximum, or a high-pass at exactly its
    // minimum, is inactive and adds nothing to the curve.
    lowPass.active = lowPass.frequency < mLookup(f[0]).GetMapping().GetMax();
    highPass.active = highPass.frequency > mLookup(f[2]).GetMapping().GetMin();
    return { lowPass, highPass };
}

std::pair<float, float> EqBandHandles::ReadHpLpCutoffs() const
{
    return { Plain(mRoles.hpLp[0]), Plain(mRoles.hpLp[1]) };
}

} // namespace Corvell::JuceCorvellLib
