#pragma once

#include "jucecorvelllib/src/widgets/rolls/TimeRuler.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvell::JuceCorvellLib
{

/** A time ruler ("syncedtimeruler") counting the ticks of a musical grid: `resolution` ticks
    per bar, labelled bar.beat.subdivision and thinned out when they would crowd.
    @code
    <syncedtimeruler title="Grid" w="400" h="120" ruler_height="30" length="64" resolution="16"/>
    @endcode
    With "param" the ruler follows a discrete resolution parameter (SyncedTimeRulerControlled);
    with <multiple_params> children the first parameter switches between the grid and the plain
    number scale (SyncableTimeRuler). A resolution outside 32, 24, 16, 12, 8, 6, 4 and 1 has no
    grid; such a ruler paints the plain scale. GUI thread only. */
class SyncedTimeRuler : public TimeRuler
{
public:
    static constexpr std::size_t kLevelCount = 5;
    /** The resolutions of a controlled ruler, by the parameter's discrete index. */
    static constexpr std::array<int, 8> kResolutions {32, 24, 16, 12, 8, 6, 4, 1};

    /** Throws a CException on a missing "ruler_height" or "length", or a missing
        "resolution" without parameters. */
    static std::unique_ptr<SyncedTimeRuler> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);
    static bool IsGridResolution(int resolution) noexcept;
    /** The grid level of tick `index`: 0 bar, 1 beat, 2 to 4 ever finer subdivisions. */
    static int TickLevel(int index, int resolution) noexcept;

    /** The first and one-past-last tick index a paint of `clip` reaches, a label reaching
        `labelWidth` right of its tick. */
    static std::pair<int, int> VisibleTicks(juce::Rectangle<int> clip, float labelWidth, float pixelsPerTick,
                                            float maxValue);

    SyncedTimeRuler(const std::string& name, float maxValue, int rulerHeight, float defaultZoom);

    /** Sets the resolution, the length, the largest zoom and the maximum value. */
    void SetGrid(int resolution, int length);
    void UpdateLabelVisibility();
    void UpdateTickVisibility();
    std::string GetTickLabel(int index) const;

    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;

    int GetResolution() const noexcept { return mResolution; }
    int GetLength() const noexcept { return mLength; }
    const std::array<bool, kLevelCount>& GetLabelVisible() const noexcept { return mLabelVisible; }
    const std::array<bool, kLevelCount>& GetTickVisible() const noexcept { return mTickVisible; }

protected:
    void PaintGrid(juce::Graphics& g);

    int mResolution = 0;
    int mLength = 0;
    std::array<bool, kLevelCount> mLabelVisible {};
    std::array<bool, kLevelCount> mTickVisible {};
};

} // namespace Corvell::JuceCorvellLib
