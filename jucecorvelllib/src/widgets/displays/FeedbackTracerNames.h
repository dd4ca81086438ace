/*
 * Holds the spellings by which the tracer is configured and driven: attribute names, the accepted
 * values of one attribute, and slot names. Each constant is an inline std::string, so the
 * translation units that include this header share one instance of it, built during static
 * initialisation rather than at compile time.
 */
#pragma once

#include <string>

/** The names the feedback tracer exchanges with the GUI XML and the signal/slot layer. */
namespace Corvell::JuceCorvellLib::FeedbackTracerNames
{


// Attributes.
inline const std::string kFeedbackColor = "feedback-color";
inline const std::string kFeedbackHistorySize = "feedback-history-size";
// Takes one of the two values further down, kFloat or kByte; FeedbackTracer::InitFromXML documents
// that it throws on an unknown one.
inline const std::string kFeedbackDataType = "feedback-data-type";
inline const std::string kLineThickness = "line-thickness";
inline const std::string kLineThicknessRelativeToWidth = "line-thickness-relative-to-width";
inline const std::string kGlowSize = "glow-size";
inline const std::string kCenterColor = "center-color";
inline const std::string kGraduationColor = "graduation-color";
inline const std::string kPretty = "pretty";
inline const std::string kPrettyDoubleGradient = "pretty-double-gradient";
inline const std::string kPulse = "pulse";
// FeedbackTracer declares 254 as the maximum here, against 255 for the vertical grid.
inline const std::string kHorizontalGrid = "horizontal-grid";
inline const std::string kVerticalGrid = "vertical-grid";
inline const std::string kWithAlpha = "with-alpha";
inline const std::string kWithAlphaDoubleGradient = "with-alpha-double-gradient";
inline const std::string kBipolar = "bipolar";
inline const std::string kGraduationGradient = "graduation-gradient";

// Values of "feedback-data-type".
inline const std::string kFloat = "float";
inline const std::string kByte = "byte";

// Slots, created on first use.
inline const std::string kSetFeedbackColor = "SetFeedbackColor";
inline const std::string kSetBipolar = "SetBipolar";
inline const std::string kSetUnipolar = "SetUnipolar";
inline const std::string kShowFeedback = "ShowFeedback";

} // namespace Corvell::JuceCorvellLib::FeedbackTracerNames
