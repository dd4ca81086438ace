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
inline constexpr std::string_view kCombTag = "filterscreen_comb";
inline constexpr std::string_view kMultiModeTag = "filterscreen_multimode";
inline constexpr std::string_view kPhaserTag = "filterscreen_phaser";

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

// The comb and multi-mode screens: the resonance (or gain) is read as Q itself.
inline constexpr std::string_view kWithQ = "with-q";

// The comb filter screen.
inline constexpr std::string_view kFreq = "Freq";
inline constexpr std::string_view kFreqCont = "Freq_Cont";
inline constexpr std::string_view kGain = "Gain";
inline constexpr std::string_view kGainCont = "Gain_Cont";
inline constexpr std::string_view kFeedFwd = "FeedFwd";

// The multi-mode biquad screen. A mode's position in the table is its "Type" index.
inline constexpr std::string_view kFamily = "Family";
inline constexpr std::string_view kSlope = "Slope";
inline constexpr std::string_view kSlotModeOnly = "slotModeOnly";
inline constexpr std::string_view kModeElement = "mode";
inline constexpr std::string_view kSetModeSlot = "SetMode";
inline constexpr std::string_view kUnknownModeError = "Unknown filter mode ";
inline constexpr std::array<std::string_view, 14> kBiquadModes {
    "eLP6", "eLP12", "eLP24", "eLP36", "eHP6", "eHP12", "eHP24",
    "eHP36", "eBP12", "eBP24", "eBP36", "eNotch12", "eNotch24", "eNotch36"};

// The phaser screen.
inline constexpr std::string_view kOrder = "Order";

// The grain shape screen.
inline constexpr std::string_view kGrainShapeTag = "grainshapescreen";
inline constexpr std::string_view kShapeOrder = "shape-order";
inline constexpr int kGrainShapeCount = 9;
inline constexpr std::string_view kShapeOrderCountError = "[GrainShapeScreen] grainshapescreen should declare at most ";
inline constexpr std::string_view kShapeOrderCountErrorEnd = " shape indexes separated by ',' in the shape-order attribute";

} // namespace Corvell::JuceCorvellLib::FilterScreenNames
