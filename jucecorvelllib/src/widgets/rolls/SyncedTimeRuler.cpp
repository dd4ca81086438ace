/*
 * Builds and paints a time ruler whose ticks are graded by musical weight. Creation picks a fixed
 * ruler or one of two parameter-bound kinds from the element's attributes. SetGrid stores the
 * resolution in ticks per bar and the length in ticks. Each layout pass then decides, from the
 * width, which of the tick levels get labels and lines; painting reads those flags for the ticks
 * near the clip. A resolution outside the supported table gets the plain scale instead.
 */
#include "jucecorvelllib/src/widgets/rolls/SyncedTimeRuler.h"

#include "jucecorvelllib/src/widgets/rolls/SyncableTimeRuler.h"
#include "jucecorvelllib/src/widgets/rolls/SyncedTimeRulerControlled.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Indexed by tick level: the opacity of the line below the band, fading from bars to the finest
// ticks.
constexpr std::array<float, SyncedTimeRuler::kLevelCount> kLevelAlphas {0.5f, 0.4f, 0.3f, 0.25f, 0.2f};
// Pixels of width reckoned per tick when deciding whether a level's lines fit.
constexpr int kTickSpacing = 30;

// The longest length, 2147483647 as a float, rounds past the int range.
int Trunc(double value)
{
    return XMLUtilsInternal::TruncateToInt32(value);
}

bool IsSixOrEight(int r)
{
    return r == 6 || r == 8;
}

bool IsFinest(int r)
{
    return r == 24 || r == 32;
}

/** The number of level-3 items: every tick for 12 and 16, every other tick for 24 and 32. */
int SubdivisionCount(int n, int r)
{
    if (r == 12 || r == 16)
        return n;
    if (IsFinest(r))
        return n / 2;
    // Zero makes the level-3 width tests pass; for resolutions 4, 6 and 8 that is harmless, as
    // TickLevel gives no tick level 3 there.
    return 0;
}

int BeatCount(int n, int r)
{
    // Four per whole bar plus the quarters begun by the remainder, rounded down: n = 40 at r = 16
    // gives 8 * 4 / 16 + 4 * 2 = 10.
    return (n % r) * 4 / r + 4 * (n / r);
}

} // namespace

bool SyncedTimeRuler::IsGridResolution(int resolution) noexcept
{
    return std::find(kResolutions.begin(), kResolutions.end(), resolution) != kResolutions.end();
}

// Grades a tick: 0 starts a bar, 1 a quarter of the bar, 2 is an odd tick of resolution 8, 3 a
// subdivision and 4 a tick between subdivisions. At resolution 32 a quarter is 8 ticks and a
// subdivision 2, so tick 8 is level 1, tick 10 level 3 and tick 11 level 4.
int SyncedTimeRuler::TickLevel(int index, int resolution) noexcept
{
    if (!IsGridResolution(resolution))
        return 0;
    const int r = index % resolution;
    if (r == 0)
        return 0;
    const int q = resolution / 4;
    // The test for q <= 1 must come first, as q is 0 for resolutions below 4. Resolution 6 has q =
    // 1, so all its ticks inside a bar are level 1.
    if (q <= 1 || r % q == 0)
        return 1;
    // Must precede the division below: resolution 8 would give c = 2 / 4 = 0 and a modulo by zero.
    if (IsSixOrEight(resolution))
        return 2;
    const int d = resolution % 3 == 0 ? 3 : 4;
    const int c = q / d;
    return (r % q) % c != 0 ? 4 : 3;
}

std::pair<int, int> SyncedTimeRuler::VisibleTicks(juce::Rectangle<int> clip, float labelWidth, float pixelsPerTick,
                                                  float maxValue)
{
    // Only the ticks whose label or line can reach the clip: a long grid would cost a paint
    // per tick of the whole length otherwise.
    // A length near the int limit reaches 2^31 as a float: the last tick index is an int.
    const double count = std::min(std::ceil(static_cast<double>(maxValue)), static_cast<double>(INT_MAX));
    // Reaches back by one label width, since a label starting left of the clip can extend into it.
    // With 10 pixels per tick, 30-pixel labels and a clip from 100 to 200, the range is ticks 7 to
    // 20, with 21 as the exclusive end.
    const double first = std::floor((clip.getX() - labelWidth) / pixelsPerTick);
    const double last = std::ceil(clip.getRight() / pixelsPerTick) + 1.0;
    // The upper bound is kept at 0 or above because std::clamp needs its bounds in order; using
    // begin as the lower bound for the end keeps the range from inverting.
    const double begin = std::clamp(first, 0.0, std::max(count, 0.0));
    const double end = std::clamp(last, begin, std::max(count, 0.0));
    return {static_cast<int>(begin), static_cast<int>(end)};
}

std::unique_ptr<SyncedTimeRuler> SyncedTimeRuler::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto& constants = shared.mNumericConstants;
    // Presence is tested apart from the read, whose default of 0 would hide a missing attribute.
    if (FindAttributeNode("ruler_height", &element, style) == nullptr)
        throw CException("Time Ruler - undefined ruler height", __FILE__, __LINE__);
    const int rulerHeight = JuceCorvellLib::GetAttribute<int>("ruler_height", &element, style, 0, constants, INT_MAX);
    if (FindAttributeNode("length", &element, style) == nullptr)
        throw CException("Synced Time Ruler - undefined length", __FILE__, __LINE__);
    const int length = JuceCorvellLib::GetAttribute<int>("length", &element, style, 0, constants, INT_MAX);
    const float defaultZoom = JuceCorvellLib::GetAttribute<float>("default_zoom", &element, style, 1.0f, constants, FLT_MAX);
    // A bound ruler may omit the resolution, which then reads as 0.
    const bool bound = XMLUtilsInternal::OwnAttribute(&element, "param") != nullptr || element.first_node("multiple_params") != nullptr;
    if (!bound && FindAttributeNode("resolution", &element, style) == nullptr)
        throw CException("Synced Time Ruler - undefined resolution", __FILE__, __LINE__);
    const int resolution = JuceCorvellLib::GetAttribute<int>("resolution", &element, style, 0, constants, INT_MAX);

    std::unique_ptr<SyncedTimeRuler> ruler;
    if (!bound)
    {
        ruler = std::make_unique<SyncedTimeRuler>(title, 0.0f, rulerHeight, defaultZoom);
        ruler->SetGrid(resolution, length);
    }
    else
    {
        const DeclarativeUI::ParametersAttributes parameters =
            DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
        if (parameters.mIds.empty())
        {
            auto controlled = std::make_unique<SyncedTimeRulerControlled>(title, rulerHeight, defaultZoom, length,
                                                                          parameters.mGenerator, parameters.mId);
            // Has to run before the move, which leaves the derived pointer null.
            DeclarativeUI::ApplyParametersAttributes(*controlled, *controlled, shared.mParamTooltipManager, parameters);
            ruler = std::move(controlled);
        }
        else
        {
            auto syncable = std::make_unique<SyncableTimeRuler>(title, rulerHeight, defaultZoom, resolution, length,
                                                                parameters.mGenerator, parameters.mIds);
            DeclarativeUI::ApplyParametersAttributes(*syncable, *syncable, shared.mParamTooltipManager, parameters);
            ruler = std::move(syncable);
        }
    }
    // Only logged: the ruler is still returned.
    if (!IsGridResolution(ruler->mResolution))
        CORVELL_LOG_ERROR("gui", "SyncedTimeRuler ", title, ": resolution ", ruler->mResolution,
                          " has no grid, the plain scale is shown");
    // Without zoom_reset, auto_zoom_reset is ignored.
    if (FindAttributeNode("zoom_reset", &element, style) != nullptr)
        ruler->SetZoomReset(GetBoolAttributeOrDefault("zoom_reset", &element, style, false, constants),
                            GetBoolAttributeOrDefault("auto_zoom_reset", &element, style, false, constants));
    if (const XmlAttribute* maxZoom = FindAttributeNode("max-synced-zoom", &element, style))
        ruler->SetMaxZoom(AtoiSaturated(XMLUtilsInternal::ValueOf(maxZoom)));
    return ruler;
}

SyncedTimeRuler::SyncedTimeRuler(const std::string& name, float maxValue, int rulerHeight, float defaultZoom)
    : TimeRuler(name, maxValue, rulerHeight, defaultZoom)
{
}

// Resets the maximum zoom to the length, so a custom limit must be set afterwards. The visibility
// flags stay as they are until UpdateChildrenBounds runs.
void SyncedTimeRuler::SetGrid(int resolution, int length)
{
    mResolution = resolution;
    mLength = length;
    mMaxZoom = length;
    mMaxValue = static_cast<float>(length);
}

// Enables label levels from coarse to fine and stops at the first that is too crowded: bar labels
// may fill 85% of the width, finer levels 30% each. With 64 ticks at resolution 16, width 1000 and
// 30-pixel labels, 4 bars take 120 of 850, but 16 beats need 480 of 300, so only bars are
// labelled.
void SyncedTimeRuler::UpdateLabelVisibility()
{
    mLabelVisible.fill(false);
    const int r = mResolution;
    if (!IsGridResolution(r))
        return;
    const juce::Font font = GetTextPart().GetFont();
    const float wA = std::ceil(font.getStringWidthFloat("XX.X"));
    const float wB = std::ceil(font.getStringWidthFloat("X.X.X"));
    const auto w = static_cast<float>(getWidth());
    const int n = Trunc(mMaxValue);
    const float a = 0.3f * w;
    if (static_cast<float>(n / r) * wA > 0.85f * w)
        return;
    mLabelVisible[0] = true;
    if (static_cast<float>(BeatCount(n, r)) * wA > a)
        return;
    mLabelVisible[1] = true;
    if (IsSixOrEight(r) && wA * mMaxValue <= a)
    {
        mLabelVisible[2] = true;
        return;
    }
    if (static_cast<float>(SubdivisionCount(n, r)) * wB > a)
        return;
    mLabelVisible[3] = true;
    if (IsFinest(r))
        mLabelVisible[4] = a >= wB * mMaxValue;
}

// Follows the same cascade for lines, with 70% of the width as the limit and bars shown
// unconditionally. At width 1000, 16 beats need 480 of 700 pixels and are shown; 64 subdivisions
// need 1920 and are not.
void SyncedTimeRuler::UpdateTickVisibility()
{
    mTickVisible.fill(false);
    const int r = mResolution;
    if (!IsGridResolution(r))
        return;
    const float g = 0.7f * static_cast<float>(getWidth());
    const int n = Trunc(mMaxValue);
    mTickVisible[0] = true;
    if (static_cast<float>(BeatCount(n, r)) * kTickSpacing > g)
        return;
    mTickVisible[1] = true;
    if (IsSixOrEight(r) && static_cast<float>(n) * kTickSpacing <= g)
    {
        mTickVisible[2] = true;
        return;
    }
    if (static_cast<float>(SubdivisionCount(n, r)) * kTickSpacing > g)
        return;
    mTickVisible[3] = true;
    if (IsFinest(r))
        mTickVisible[4] = g >= static_cast<float>(n) * kTickSpacing;
}

// Gives bar, beat and subdivision counted from 1, dropping trailing parts that fall on their
// start. At resolution 16, index 22 is bar 2 with remainder 6, hence "2.2.3"; index 20 is "2.2".
// Empty text means the tick has no label.
std::string SyncedTimeRuler::GetTickLabel(int index) const
{
    const int res = mResolution;
    if (!IsGridResolution(res) || res == 1)
        return {};
    const std::string bar = std::to_string(index / res + 1);
    const int r = index % res;
    switch (res)
    {
        case 4:
            return r == 0 ? bar : bar + "." + std::to_string(r + 1);
        case 8:
            if (r == 0)
                return bar;
            return r % 2 != 0 ? std::string() : bar + "." + std::to_string(r / 2 + 1);
        case 6:
            return r == 0 ? bar : std::string();
        case 16:
        case 12:
        {
            if (r == 0)
                return bar;
            const int k = res == 16 ? 4 : 3;
            std::string label = bar + "." + std::to_string(r / k + 1);
            if (r % k != 0)
                label += "." + std::to_string(r % k + 1);
            return label;
        }
        default: // 32 and 24
        {
            if (r == 0)
                return bar;
            const int k = res == 32 ? 8 : 6;
            const int s = r % k;
            // Odd ticks lie between subdivisions. For the others, index 42 at resolution 32 has r
            // = 10 and s = 2, giving "2.2.2".
            if (s % 2 != 0)
                return {};
            std::string label = bar + "." + std::to_string(r / k + 1);
            if (s != 0)
                label += "." + std::to_string(s / 2 + 1);
            return label;
        }
    }
}

void SyncedTimeRuler::UpdateChildrenBounds()
{
    TimeRuler::UpdateChildrenBounds();
    // Both depend on the component width, so they are recomputed on each layout pass.
    UpdateLabelVisibility();
    UpdateTickVisibility();
}

void SyncedTimeRuler::PaintComponent(juce::Graphics& g)
{
    if (IsGridResolution(mResolution))
        PaintGrid(g);
    else
        PaintPlainScale(g);
}

void SyncedTimeRuler::PaintGrid(juce::Graphics& g)
{
    const int band = GetBandHeight();
    const int height = getHeight();
    const int tickH = band / 4;
    g.setColour(GetBackground().GetColour());
    g.fillRect(0, 0, getWidth(), band);
    // The band is already filled; leaving here keeps the scale below from dividing by zero or
    // becoming zero.
    if (mMaxValue <= 0.0f || getWidth() <= 0)
        return;
    const juce::Font font = GetTextPart().GetFont();
    g.setFont(font);
    const float labelW =
        std::max(std::ceil(font.getStringWidthFloat("XX.X")), std::ceil(font.getStringWidthFloat("X.X.X")));
    const float ppu = static_cast<float>(getWidth()) / mMaxValue;
    const int boxH = Trunc(1.5f * font.getHeight());
    const juce::Colour foreground = GetForeground().GetColour();
    const int r = mResolution;

    const auto [begin, end] = VisibleTicks(g.getClipBounds(), labelW, ppu, mMaxValue);

    auto drawLabel = [&](int index, int x) {
        g.setColour(foreground);
        g.drawText(GetTickLabel(index),
                   juce::Rectangle<float>(static_cast<float>(x), static_cast<float>(tickH), labelW,
                                          static_cast<float>(std::min(band - tickH, boxH))),
                   juce::Justification(33), true);
    };
    for (int i = begin; i < end; ++i)
    {
        const int level = TickLevel(i, r);
        const int x = Trunc(i * ppu);
        if (mLabelVisible[static_cast<std::size_t>(level)])
            drawLabel(i, x);
        if (mTickVisible[static_cast<std::size_t>(level)])
        {
            g.setColour(foreground);
            if (tickH > 0)
                g.fillRect(x, 0, 1, tickH);
            if (band < height)
            {
                g.setColour(foreground.withAlpha(kLevelAlphas[static_cast<std::size_t>(level)]));
                g.fillRect(x, band, 1, height - band);
            }
        }
        // When bar labels are too crowded, every fourth bar keeps one: at resolution 16, ticks 0,
        // 64 and 128 show 1, 5 and 9.
        if (level == 0 && !mLabelVisible[0] && i % (4 * r) == 0)
            drawLabel(i, x);
    }
}

} // namespace Corvell::JuceCorvellLib
