#pragma once

#include <array>
#include <string_view>

/** The names the filter screens and the LFO shape screen exchange with the GUI XML and the
    signal/slot layer. A role table's position is the index under which the screen keeps the
    parameter bound to that role. */
namespace Corvell::JuceCorvellLib::FilterScreenNames
{

inline constexpr std::string_view kElmTag = "filterscreen_elm";
inline constexpr std::string_view kSurgeonTag = "filterscreen_surgeon";
inline constexpr std::string_view kAlderTag = "filterscreen_alder";
inline constexpr std::string_view kLfoTag = "lfoscreen";

// Parameter roles of the filter screens.
inline constexpr std::string_view kCutoff = "Cutoff";
inline constexpr std::string_view kResonance = "Resonance";
inline constexpr std::string_view kCutoffCont = "Cutoff_Cont";
inline constexpr std::string_view kResonanceCont = "Resonance_Cont";
inline constexpr std::string_view kMode = "Mode";
inline constexpr std::string_view kWidth = "Width";
inline constexpr std::string_view kWidthCont = "Width_Cont";
inline constexpr std::string_view kType = "Type";

// Attributes of the filter screens.
inline constexpr std::string_view kDrawShadows = "draw-shadows";
inline constexpr std::string_view kDrawGlow = "draw-glow";
inline constexpr std::string_view kDbScaleMax = "dB-scale-max";
inline constexpr std::string_view kDbScaleMin = "dB-scale-min";
inline constexpr std::string_view kAdaptiveYAxis = "adaptative-y-axis";
inline constexpr std::string_view kFreqMax = "freq-max";
inline constexpr std::string_view kFreqMin = "freq-min";
inline constexpr std::string_view kDefaultCutoffMapping = "default-cutoff-mapping";
inline constexpr std::string_view kLineThickness = "line-thickness";
inline constexpr std::string_view kPrettyAlphaAmount = "pretty-alpha-amount";
inline constexpr std::string_view kAlphaColor = "alpha-color";

inline constexpr std::string_view kSetAlphaColorSlot = "SetAlphaColor";

// The LFO shape screen.
inline constexpr std::array<std::string_view, 12> kLfoRoles {
    "Shape", "Symmetry", "ShapeEdit", "SymmetryEdit", "Unipolar", "Phase",
    "Setting", "Smooth", "KeyTrack", "Fade", "PhaseFeedback", "ValueFeedback"};
inline constexpr std::array<std::string_view, 6> kLfoWaveforms {"Sine", "Triangle", "Square",
                                                                "SampleAndHold", "Saw", "Ramp"};

inline constexpr std::string_view kUnipolar = "unipolar";
inline constexpr std::string_view kWaveforms = "waveforms";
inline constexpr std::string_view kDrawAlpha = "draw-alpha";
inline constexpr std::string_view kFadeColor = "fade-color";
inline constexpr std::string_view kDrawSnh = "draw-snh";

inline constexpr std::string_view kDisplayFadeCurveSlot = "DisplayFadeCurve";
inline constexpr std::string_view kHideFadeCurveSlot = "HideFadeCurve";

// The comb filter screen: the resonance handle takes its Q too.
inline constexpr std::string_view kCombWithQ = "with-q";

} // namespace Corvell::JuceCorvellLib::FilterScreenNames
