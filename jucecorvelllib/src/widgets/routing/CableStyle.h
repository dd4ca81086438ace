#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <array>
#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

struct CablePoint;

/** The drawn half of a patch cable: a polyline through the cable's points, stroked as a
    shaded tube (the widest, darkest pass first at half opacity, each next pass one pixel
    narrower and lighter). It sits in the patch bay's coordinates, refits its bounds around
    the points, lets every click through to the jacks below and starts hidden.
    GUI thread only. */
class CableStyle : public DeclarativeUI::SmartComponent
{
public:
    static constexpr int kNbPoints = 40;
    static constexpr int kRampSize = 256;

    explicit CableStyle(const std::string& name);

    void paint(juce::Graphics& g) override;
    /** The tube's thickness, not the component's width. */
    void SetWidth(int thickness) override;
    int GetThickness() const noexcept { return mThickness; }

    /** The shading ramp from `base`: dark (half brightness) to light (bright, half saturated). */
    void SetColour(juce::Colour base);
    juce::Colour GetRampColour(int index) const { return juce::Colour(mRamp.at(static_cast<std::size_t>(index))); }

    /** Summed movement of the points since the last build (rounded positions). */
    int MovementSinceLastBuild(const std::array<CablePoint, kNbPoints>& points) const;
    /** Stores the points, refits the bounds when a side is off by more than 5 px and repaints
        the old and the new segments. */
    void RebuildPath(const std::array<CablePoint, kNbPoints>& points);

private:
    /** The boxes of the stored segments, united, in this component's coordinates. */
    juce::Rectangle<int> SegmentsArea() const;

    std::array<std::uint32_t, kRampSize> mRamp {};
    int mThickness = 5;
    std::array<juce::Point<int>, kNbPoints> mDrawn {};
    juce::Path mPath;
};

} // namespace Corvell::JuceCorvellLib
