#pragma once

#include <string>

/** The names the parametric and multi-band EQ editors exchange with the GUI XML. */
namespace Corvell::JuceCorvellLib::EqEditorNames
{

// The parametric EQ ("param-eq"), current and earlier product.
namespace ParamEQ
{
extern const std::string kTag;
extern const std::string kColor;
extern const std::string kPointSize;
extern const std::string kDbLines;
extern const std::string kFreqLines;
extern const std::string kDrawGrid;
extern const std::string kDrawGlow;
extern const std::string kPinImage;
extern const std::string kInvertedQ;
// The earlier product's editor only.
extern const std::string kMinFreq;
extern const std::string kMaxFreq;
/** "min1" ... "min4" and "max1" ... "max4": a band's own frequency range. */
extern const std::string kBandMin[4];
extern const std::string kBandMax[4];
/** The name of the point children: "Point " + band index. */
extern const std::string kPointPrefix;
} // namespace ParamEQ

// The multi-band EQ ("multibandeq").
namespace MultiBandEQ
{
extern const std::string kTag;
extern const std::string kBandTag;
extern const std::string kType;
extern const std::string kLowShelf;
extern const std::string kHiShelf;
extern const std::string kPeak;
extern const std::string kDefaultFreqMapping;
extern const std::string kDefaultGainMapping;
extern const std::string kDefaultQMapping;
extern const std::string kGridColor;
extern const std::string kLineThickness;
extern const std::string kPrettyAlphaAmount;
extern const std::string kAlphaColor;
extern const std::string kEditedBand;
extern const std::string kScale;
extern const std::string kFreq;
extern const std::string kGain;
extern const std::string kQ;
extern const std::string kActive;
extern const std::string kFreqControl;
extern const std::string kSetPointsColorSlot;
extern const std::string kSetAlphaColorSlot;
} // namespace MultiBandEQ

} // namespace Corvell::JuceCorvellLib::EqEditorNames
