/*
 * Defines the XML names and message fragments of the earlier parametric EQ editor; the header's
 * extern declarations give these constants external linkage.
 */
#include "jucecorvelllib/src/widgets/editors/eq/DeprecatedParamEQNames.h"

namespace Corvell::JuceCorvellLib::DeprecatedParamEQNames
{

const std::string kColor = "color";
const std::string kPointSize = "point-size";
const std::string kMinFreq = "min-freq";
const std::string kMaxFreq = "max-freq";
const std::string kDbLines = "dB-lines";
const std::string kFreqLines = "freq-lines";
const std::string kDrawGrid = "draw-grid";
const std::string kDrawGlow = "draw-glow";
const std::string kPinImage = "pin-image";
// Limits alternate, so band b (0-based) has its minimum at 2b and maximum at 2b + 1.
const std::array<std::string, 8> kBandRanges {"min1", "max1", "min2", "max2", "min3", "max3", "min4", "max4"};

const std::string kCantFindImage = "Can't find image ";
const std::string kForParamEq = " for param-eq ";

} // namespace Corvell::JuceCorvellLib::DeprecatedParamEQNames
