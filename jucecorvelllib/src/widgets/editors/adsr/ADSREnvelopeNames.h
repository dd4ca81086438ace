#pragma once

#include <array>
#include <string>
#include <string_view>

/** The names the ADSR envelope and the voice modulator exchange with the GUI XML and the
    signal/slot layer. */
namespace Corvell::JuceCorvellLib::ADSREnvelopeNames
{

inline constexpr std::size_t kRoleCount = 16;
/** The envelope's parameter roles, in binding order: a bound parameter's role title is
    matched against these. */
extern const std::array<std::string, kRoleCount> kRoles;

inline constexpr std::string_view kAdsrEnvelopeTag = "adsrenvelope";

// Attributes of the envelope.
extern const std::string kIndex;
extern const std::string kSustainStyle;
extern const std::string kSustainSize;
extern const std::string kLineThickness;
extern const std::string kUsingRates;
extern const std::string kLinearTime;
extern const std::string kDefaultColor;
extern const std::string kHlColor;
extern const std::string kDrawGlow;
extern const std::string kFillBelow;
extern const std::string kPrettyAlpha;
extern const std::string kPrettyAlphaAmount;
extern const std::string kShiftDragEnable;
extern const std::string kBipolar;
extern const std::string kFakeDecayReleaseCurve;
extern const std::string kFakeReleaseCurve;
extern const std::string kAllowCurveEdition;
extern const std::string kWidgetsScale;

/** The "sustain-style" words; any other counts as none. */
extern const std::string kSustainStyleNone;
extern const std::string kSustainStyleImage;
extern const std::string kSustainStyleLine;

// Slots and signals of the envelope.
extern const std::string kStatusSlot;
extern const std::string kLastPtPositionAskedSlot;
extern const std::string kSendLastPtPositionSignal;
/** Text: the points' inner dot colour in base 16. */
extern const std::string kSetPointInnerDotColorSlot;

// The voice modulator.
inline constexpr std::string_view kVoiceModulatorTag = "voicemodulator";
extern const std::string kActiveColor;

} // namespace Corvell::JuceCorvellLib::ADSREnvelopeNames
