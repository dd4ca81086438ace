/*
 * Holds the text constants of the parametric and the multi-band EQ editors, in one nested
 * namespace apiece so that equal names such as kTag can differ in value. They are std::string
 * objects set up during static initialisation, so static objects in other source files should not
 * read them while they are being constructed.
 */
#include "jucecorvelllib/src/widgets/editors/eq/EqEditorNames.h"

namespace Corvell::JuceCorvellLib::EqEditorNames
{

namespace ParamEQ
{
const std::string kTag = "param-eq";
const std::string kColor = "color";
const std::string kPointSize = "point-size";
const std::string kDbLines = "dB-lines";
const std::string kFreqLines = "freq-lines";
const std::string kDrawGrid = "draw-grid";
const std::string kDrawGlow = "draw-glow";
const std::string kPinImage = "pin-image";
const std::string kInvertedQ = "inverted-q";
const std::string kMinFreq = "min-freq";
const std::string kMaxFreq = "max-freq";
// A band's limits share one index here: band 2 reads "min2" and "max2" at index 1 of the two
// arrays.
const std::string kBandMin[4] = {"min1", "min2", "min3", "min4"};
const std::string kBandMax[4] = {"max1", "max2", "max3", "max4"};
const std::string kPointPrefix = "Point ";
} // namespace ParamEQ

namespace MultiBandEQ
{
const std::string kTag = "multibandeq";
const std::string kBandTag = "band";
const std::string kType = "type";
const std::string kLowShelf = "LowShelf";
const std::string kHiShelf = "HiShelf";
const std::string kPeak = "Peak";
const std::string kDefaultFreqMapping = "default-freq-mapping";
const std::string kDefaultGainMapping = "default-gain-mapping";
const std::string kDefaultQMapping = "default-q-mapping";
const std::string kGridColor = "grid-color";
const std::string kLineThickness = "line-thickness";
const std::string kPrettyAlphaAmount = "pretty-alpha-amount";
const std::string kAlphaColor = "alpha-color";
// MultiBandEQ::RoleNames lists this name and the next as the editor's own parameter roles.
const std::string kEditedBand = "EditedBand";
const std::string kScale = "Scale";
const std::string kFreq = "Freq";
const std::string kGain = "Gain";
const std::string kQ = "Q";
const std::string kActive = "Active";
const std::string kFreqControl = "FreqControl";
const std::string kSetPointsColorSlot = "SetPointsColor";
const std::string kSetAlphaColorSlot = "SetAlphaColor";
} // namespace MultiBandEQ

} // namespace Corvell::JuceCorvellLib::EqEditorNames
