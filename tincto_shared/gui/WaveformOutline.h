#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <vector>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The filled outline of one channel: the upper points left to right, then the lower points
    right to left (y upwards). Empty when there is nothing to draw. */
using WaveformOutline = std::vector<juce::Point<float>>;

/** How one channel is laid out into columns. */
struct WaveformOutlineLayout
{
    /** The visible frames [mFirstFrame, mEndFrame). */
    double mFirstFrame = 0.0;
    double mEndFrame = 0.0;
    /** Pixel columns drawn. */
    int mColumns = 0;
    /** x of the first column. */
    float mXStart = 0.0f;
    float mCentre = 0.0f;
    /** Half the waveform height. */
    float mAmplitude = 0.0f;
    /** The least thickness of a column, in pixels. */
    float mMinThickness = 0.0f;
    /** Every column reaches the centre line (a thumbnail's look); else columns hold only their
        own extremes. */
    bool mSpanCentre = false;
    /** Scale the channel to its own peak (clamped at 0.001); else use mGain. */
    bool mNormalise = false;
    float mGain = 1.0f;
};

/** The outline of `count` samples laid out by `layout`. A column at least one frame wide takes
    the extremes of the frames it covers; a narrower one the interpolated value at its start.
    Frames past `count` (a frame count the data does not hold) are never read. */
WaveformOutline ComputeWaveformOutline(const float* samples, std::size_t count, const WaveformOutlineLayout& layout);

/** The largest absolute sample of the first `count` of `samples`. */
float PeakOf(const float* samples, std::size_t count) noexcept;

} // namespace Corvell::JuceCorvellLib::TinctoShared
