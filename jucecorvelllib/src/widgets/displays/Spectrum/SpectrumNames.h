/*
 * Gathers the strings by which a spectrum is addressed from outside: XML attribute names, the
 * words accepted as values, and, at the end, slot names. Being inline constexpr views of literals,
 * they can be included from several sources without duplicate definitions. In the two arrays the
 * position of a word is its numeric value, so their order must follow the numbering: "plain-curve"
 * stands at 2, as does SpectrumDisplayMode::kPlainCurve. A new mode therefore needs the same
 * position in both places.
 */
#pragma once

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib::SpectrumNames
{

// "spectrum" (read first by "eq_spectrum" too)
inline constexpr std::string_view kDisplaySpectrum = "display-spectrum";
/** With several spectra: followed by "-" and the spectrum number counted from 1. */
inline constexpr std::string_view kSpectrumColor = "spectrum-color";
inline constexpr std::string_view kSpectrumOutlineColor = "spectrum-outline-color";
inline constexpr std::string_view kGridColor = "grid-color";
inline constexpr std::string_view kGridHighlightColor = "grid-highlight-color";
inline constexpr std::string_view kBoldLinesHighlightColor = "bold-lines-highlight-color";
inline constexpr std::string_view kAmplitudeLabelsColor = "amplitude-labels-color";
inline constexpr std::string_view kWindowSizeSamples = "window-size-samples";
// With auto-scale on, BuildCurve moves the dB range to take in the levels it meets, and a mouse
// click starts the range afresh.
inline constexpr std::string_view kDbAutoScale = "db-auto-scale";
inline constexpr std::string_view kMinDb = "min-db";
inline constexpr std::string_view kMaxDb = "max-db";
inline constexpr std::string_view kWantExpAlphaMapping = "want-exp-alpha-mapping";
inline constexpr std::string_view kAlphaMappingOrder = "alpha-mapping-order";
inline constexpr std::string_view kFrequencyAxis = "frequency-axis";
/** Indexed by the axis value: 0 linear, 1 logarithmic. */
inline constexpr std::array<std::string_view, 2> kFrequencyAxes { "lin", "log" };
inline constexpr std::string_view kOverlapFactor = "overlap-factor";
inline constexpr std::string_view kHopSizeMs = "hop-size-ms";
inline constexpr std::string_view kPaddingRatio = "padding-ratio";
inline constexpr std::string_view kDisplayMode = "display-mode";
/** Indexed by SpectrumDisplayMode. */
inline constexpr std::array<std::string_view, 5> kDisplayModes { "curve", "gradient", "plain-curve", "curve-gradient",
                                                                 "plain-curve-outlined" };
// The fill then fades from the full colour at the top of the range to transparent at its bottom.
inline constexpr std::string_view kFillPrettyAlpha = "fill-pretty-alpha";
inline constexpr std::string_view kDisplayFrequencyLabels = "display-frequency-labels";
inline constexpr std::string_view kDisplayVerticalLines = "display-vertical-lines";
inline constexpr std::string_view kDisplayAmplitudeLabels = "display-amplitude-labels";
inline constexpr std::string_view kFrequencyLabelsOnTop = "frequency-labels-on-top";
inline constexpr std::string_view kFlipCurve = "flip-curve";
inline constexpr std::string_view kMinFrequency = "min-frequency";
// Counted in whole dB; ForEachDbLine raises values below 1 to 1.
inline constexpr std::string_view kDbLinesInterval = "db-lines-interval";
// Concerns the curve and the fill; gradient levels are clamped whatever this says.
inline constexpr std::string_view kClipCurveInBounds = "clip-curve-in-bounds";
inline constexpr std::string_view kMaxFrequency = "max-frequency";
inline constexpr std::string_view kTimeAvgMs = "time-avg-ms";
inline constexpr std::string_view kPullPeriodMs = "pull-period-ms";
inline constexpr std::string_view kSpectrumCurveThickness = "spectrum-curve-thickness";
inline constexpr std::string_view kWindowSizeFollowsSampleRate = "window-size-follows-sample-rate";
inline constexpr std::string_view kTiltAmount = "tilt-amount";
inline constexpr std::string_view kTiltCenterFrequency = "tilt-center-frequency";

// Slot names use another spelling style than the attributes; the ForIndex slots count streams from
// 1.
inline constexpr std::string_view kSetSpectrumColor = "SetSpectrumColor";
inline constexpr std::string_view kSetSpectrumColorForIndex = "SetSpectrumColorForIndex";
inline constexpr std::string_view kSetSpectrumOutlineColorForIndex = "SetSpectrumOutlineColorForIndex";
inline constexpr std::string_view kDisplaySpectrumSlot = "DisplaySpectrum";
inline constexpr std::string_view kSetdBScale = "SetdBScale";

} // namespace Corvell::JuceCorvellLib::SpectrumNames
