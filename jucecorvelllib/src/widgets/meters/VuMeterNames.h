/*
 * Gathers the strings under which the meter widgets look up their XML attributes, child elements
 * and roles, so that code and layouts share one spelling. The constants are views of literals, so
 * they can be copied and kept freely. Changing a value here changes what existing layouts must
 * contain.
 */
#pragma once

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib::VuMeterNames
{

// "vumeter"
inline constexpr std::string_view kHorizontal = "horizontal";
inline constexpr std::string_view kInvert = "invert";
inline constexpr std::string_view kGoBackToZero = "go-back-to-zero";
inline constexpr std::string_view kTimeToZero = "time-to-zero";
inline constexpr std::string_view kShowPeak = "show-peak";
inline constexpr std::string_view kPeakCursorSize = "peak-cursor-size";
inline constexpr std::string_view kTimeShowPeak = "time-show-peak";
inline constexpr std::string_view kEdgeSize = "edge-size";
inline constexpr std::string_view kUseParamMapping = "use-param-mapping";
inline constexpr std::string_view kFgImage = "fg-image";
inline constexpr std::string_view kImageNb = "image-nb";
inline constexpr std::string_view kPeakImage = "peak-image";
inline constexpr std::string_view kPeakImageOverlap = "peak-image-overlap";
inline constexpr std::string_view kEdgeColor = "edge-color";

// The common reader of "softvumeter" and "imagevumeter"
inline constexpr std::string_view kReleaseTime = "release-time";
inline constexpr std::string_view kPeakReleaseTime = "peak-release-time";
inline constexpr std::string_view kPeakHoldTime = "peak-hold-time";
inline constexpr std::string_view kPeakColor = "peak-color";
// Takes one of the words in kVuMappings. The position in that array is the mapping's number, "ppm"
// being 0 and "param" 1, so its order has to follow the enum.
inline constexpr std::string_view kVuMapping = "vu-mapping";
/** Indexed by IVuMeter::Mapping. */
inline constexpr std::array<std::string_view, 2> kVuMappings { "ppm", "param" };

// "softvumeter"
inline constexpr std::string_view kBacklight = "backlight";
inline constexpr std::string_view kGlow = "glow";
inline constexpr std::string_view kGlowAlpha = "glow-alpha";
inline constexpr std::string_view kSeparationThickness = "separation-thickness";
// Unlike the attributes around it, this is the name of a child element, one for each colour zone;
// its threshold and colour are attributes of that child.
inline constexpr std::string_view kOptionalColor = "optionalcolor";
inline constexpr std::string_view kOptionalClippingColor = "optionalclippingcolor";
inline constexpr std::string_view kColor = "color";
inline constexpr std::string_view kThreshold = "threshold";
inline constexpr std::string_view kGradientColor = "gradient-color";
inline constexpr std::string_view kSetOptionalColorThreshold = "SetOptionalColorThreshold";
inline constexpr std::string_view kSetOptionalColorThresholdDB = "SetOptionalColorThresholdDB";

// "vumeterclip" and "vumeterpeak"
inline constexpr std::string_view kResetTime = "reset-time";
inline constexpr std::string_view kGlowMarginVertical = "glow-margin-vertical";
inline constexpr std::string_view kGlowMarginHorizontal = "glow-margin-horizontal";
inline constexpr std::string_view kResetModeRole = "Reset Mode";
inline constexpr std::string_view kPeakRole = "Peak";
// Decides only whether " dB" follows the number in the peak text; the value itself is in dB either
// way. The peak display takes true when it is absent.
inline constexpr std::string_view kDisplayDb = "display-dB";

} // namespace Corvell::JuceCorvellLib::VuMeterNames
