/*
 * Defines the strings declared in the matching header: the role titles in binding order, then
 * attribute names, sustain-style words, slot names and a signal name. They are ordinary
 * std::string objects built during static initialisation, so a static initialiser in another
 * translation unit cannot count on finding them ready.
 */
#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelopeNames.h"

namespace Corvell::JuceCorvellLib::ADSREnvelopeNames
{

// The order must match ADSREnvelope::Role, which indexes this list: "delay" sits at 4, the value
// of kDelay. A missing entry would still compile and leave an empty string at the end, while an
// extra one would not compile.
const std::array<std::string, kRoleCount> kRoles {
    "attack",      "decay",        "sustain",       "release",
    "delay",       "att_curve",    "dec_curve",     "rel_curve",
    "peak",        "initialPeak",  "releaseLevel",  "feedback_current_phase",
    "feedback_phase_position", "edited_point", "amplitudeStart", "feedback_value",
};

const std::string kIndex = "index";
const std::string kSustainStyle = "sustain-style";
const std::string kSustainSize = "sustain-size";
const std::string kLineThickness = "line-thickness";
const std::string kUsingRates = "using-rates";
const std::string kLinearTime = "linear-time";
const std::string kDefaultColor = "default-color";
const std::string kHlColor = "hl-color";
const std::string kDrawGlow = "draw-glow";
const std::string kFillBelow = "fill-below";
const std::string kPrettyAlpha = "pretty-alpha";
const std::string kPrettyAlphaAmount = "pretty-alpha-amount";
const std::string kShiftDragEnable = "shift-drag-enable";
const std::string kBipolar = "bipolar";
const std::string kFakeDecayReleaseCurve = "fake-decay-release-curve";
const std::string kFakeReleaseCurve = "fake-release-curve";
const std::string kAllowCurveEdition = "allow-curve-edition";
const std::string kWidgetsScale = "widgets-scale";

const std::string kSustainStyleNone = "none";
const std::string kSustainStyleImage = "img";
const std::string kSustainStyleLine = "line";

const std::string kStatusSlot = "adsrenvelope_status";
const std::string kLastPtPositionAskedSlot = "LastPtPositionAsked";
const std::string kSendLastPtPositionSignal = "SendLastPtPosition";
const std::string kSetPointInnerDotColorSlot = "SetPointInnerDotColor";

// Read by VoiceModulator::Create, not an attribute of the envelope.
const std::string kActiveColor = "active-color";

} // namespace Corvell::JuceCorvellLib::ADSREnvelopeNames
