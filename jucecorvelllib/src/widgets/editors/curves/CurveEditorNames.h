/*
 * Fixes the exact texts that layouts and the widgets' code have to agree on, so both sides can use
 * one constant instead of repeated literals. The constants are views over string literals, so they
 * never dangle, and being inline they are one object across all includers. Changing a text changes
 * what existing layouts must contain.
 */
#pragma once

#include <array>
#include <string_view>

/** The tags, attributes, roles, slots and signals of the histogram, the curve views, the
    rhythmic pattern editor and the modulation curve. */
namespace Corvell::JuceCorvellLib::CurveEditorNames
{

inline constexpr std::string_view kHistogramTag = "histogram";
inline constexpr std::string_view kCurveSmallViewTag = "curve-small-view";
inline constexpr std::string_view kCurveEditorTag = "curve-editor";
inline constexpr std::string_view kRhythmicPatternEditorTag = "rhythmic-pattern-editor";
inline constexpr std::string_view kModulationCurveTag = "modulation-curve";

// CurveSmallView::Create passes this to ReadParametersAttributes as the attribute carrying a
// parameter id, as in param="20".
inline constexpr std::string_view kParam = "param";

// --- histogram ---
inline constexpr std::string_view kSigned = "signed";
inline constexpr std::string_view kFeedbackMode = "feedback-mode";
inline constexpr std::string_view kShift = "shift";
inline constexpr std::string_view kBarsCount = "bars-count";
inline constexpr std::string_view kTooltipText = "tooltip-text";
inline constexpr std::string_view kDefaultTooltipWord = "Level";
// The trailing space belongs to the text: appending 3 gives "Harmonic 3".
inline constexpr std::string_view kHarmonicPrefix = "Harmonic ";

inline constexpr std::string_view kAnimationTriggered = "AnimationTriggered";
inline constexpr std::string_view kSwitchTool = "SwitchTool";
inline constexpr std::string_view kSwitchRestriction = "SwitchRestriction";
inline constexpr std::string_view kReset = "Reset";
inline constexpr std::string_view kAnimate = "Animate";
inline constexpr std::string_view kSineHarmonics = "SineHarmonics";
inline constexpr std::string_view kSawtoothHarmonics = "SawtoothHarmonics";
inline constexpr std::string_view kTriangleHarmonics = "TriangleHarmonics";
inline constexpr std::string_view kSquareHarmonics = "SquareHarmonics";
inline constexpr std::string_view kTrianglePhases = "TrianglePhases";

// --- curve views ---
inline constexpr std::string_view kColor = "color";
inline constexpr std::string_view kGlowSize = "glow-size";
inline constexpr std::string_view kAlphaValue = "alpha-value";

// CurveSmallView's constructor compares role names with these by ==, so case and spacing count.
// "curve" would match nothing and be logged as invalid.
inline constexpr std::string_view kRoleCurve = "Curve";
inline constexpr std::string_view kRoleTracking = "Tracking";
inline constexpr std::string_view kRoleRemanence = "Remanence";
inline constexpr std::string_view kRoleQuantization = "Quantization";
inline constexpr std::string_view kRoleActive = "Active";

// The slot takes the tool number as its argument, as in Shape.SetActive(3). It has nothing to do
// with the "Active" role, which shows or hides a tracked curve.
inline constexpr std::string_view kSetActive = "SetActive";
inline constexpr std::string_view kUndo = "Undo";
inline constexpr std::string_view kRedo = "Redo";

// --- rhythmic pattern editor ---
inline constexpr std::string_view kRolePattern = "pattern";
// The pattern editor's roles are lower case, unlike those of the curve views.
inline constexpr std::string_view kRoleLength = "length";

// --- modulation curve ---
inline constexpr std::string_view kLineColor = "line-color";
inline constexpr std::string_view kBackgroundColor = "background-color";
inline constexpr std::string_view kArrowColor = "arrow-color";

} // namespace Corvell::JuceCorvellLib::CurveEditorNames
