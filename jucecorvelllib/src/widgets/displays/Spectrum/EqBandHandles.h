#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqResponse.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What the equaliser display shows and edits. */
enum class EQSpectrumMode : int
{
    kFeedback = 0,
    kForceEq = 1,
    kForceFilter = 2,
    kSimpleHpLp = 3
};

/** The parameters each mode edits; -1 where a role is unbound. */
struct EqParamRoles
{
    /** Low shelf frequency, gain, curve; bell frequency, gain, Q; high shelf frequency, gain, curve. */
    std::array<std::int32_t, 9> eq { -1, -1, -1, -1, -1, -1, -1, -1, -1 };
    /** Low-pass frequency, resonance; high-pass frequency, resonance. */
    std::array<std::int32_t, 4> filter { -1, -1, -1, -1 };
    /** High-pass cutoff (band 0), low-pass cutoff (band 1). */
    std::array<std::int32_t, 2> hpLp { -1, -1 };
};

/** The display the handles sit on: its size, its frequency axis and the view's scale. */
struct EqDisplayAxis
{
    int width = 0;
    int height = 0;
    float paddingRatio = 0.0f;
    float scale = 1.0f;
    /** The x of a frequency in display-bin units. */
    std::function<float(float)> frequencyToX;
    std::span<const float> binEdges;
    std::size_t displayBins = 0;
};

/** One value the handles write: a normalized value of a parameter. */
struct EqParamWrite
{
    std::int32_t paramId = -1;
    float value = 0.0f;

    bool operator==(const EqParamWrite&) const = default;
};

/** The band handles of the equaliser display: where they sit, which one the mouse is over,
    and what a drag or a reset writes. It reads parameters through `lookup` and writes none
    itself; the widget sends the writes inside its gestures.
    @code
    EqBandHandles handles(EQSpectrumMode::kSimpleHpLp, roles, lookup);
    const int band = handles.HitTest(mouse, axis);
    for (const auto& write : handles.DragWrites(band, mouse, dy, false, axis)) ...
    @endcode
*/
class EqBandHandles
{
public:
    using ControllerLookup = std::function<const DeclarativeUI::IParameterController&(std::int32_t)>;

    EqBandHandles(EQSpectrumMode mode, const EqParamRoles& roles, ControllerLookup lookup);

    EQSpectrumMode GetMode() const noexcept { return mMode; }
    const EqParamRoles& GetRoles() const noexcept { return mRoles; }
    /** 3 in force-eq, 2 in the filter modes, 0 in feedback. */
    int GetBandCount() const noexcept;
    /** The parameters of band b: frequency, then gain or resonance, then curve or Q. */
    std::vector<std::int32_t> GetBandParams(int band) const;

    /** The handle's centre, x from the left and y from the bottom, in pixels. */
    juce::Point<float> HandlePosition(int band, const EqDisplayAxis& axis) const;
    /** Whether `mouse` (y down) lies within 20 scaled pixels of band b's handle. */
    bool IsOver(int band, juce::Point<int> mouse, const EqDisplayAxis& axis) const;
    /** The first band whose handle lies within 20 scaled pixels of `mouse` (y down); -1 when none. */
    int HitTest(juce::Point<int> mouse, const EqDisplayAxis& axis) const;
    /** What dragging band b to `mouse` writes; dy is the vertical move since the last event,
        `third` a right-button drag that edits a force-eq band's curve or Q. */
    std::vector<EqParamWrite> DragWrites(int band, juce::Point<int> mouse, int dy, bool third,
                                         const EqDisplayAxis& axis) const;
    /** The parameters a drag or a double click on band b changes, in order; `third` as for
        DragWrites. */
    std::vector<std::int32_t> GetEditedParams(int band, bool third) const;

    /** The nine force-eq settings as the parameters hold them now. */
    ForceEqSettings ReadForceEqSettings() const;
    /** The low-pass and high-pass stages; a stage at the far end of its range is bypassed. */
    std::pair<FilterStage, FilterStage> ReadFilterStages() const;
    /** The plain high-pass and low-pass cutoffs of the high-pass/low-pass mode. */
    std::pair<float, float> ReadHpLpCutoffs() const;

private:
    float Plain(std::int32_t id) const;
    float Normalized(std::int32_t id) const;
    float ToNormalized(std::int32_t id, float plain) const;
    float ColumnFrequency(int x, const EqDisplayAxis& axis) const;

    EQSpectrumMode mMode;
    EqParamRoles mRoles;
    ControllerLookup mLookup;
};

} // namespace Corvell::JuceCorvellLib
