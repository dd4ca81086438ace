#pragma once

#include <array>
#include <string>

/** The names the earlier parametric EQ editor reads from the GUI XML. */
namespace Corvell::JuceCorvellLib::DeprecatedParamEQNames
{

extern const std::string kColor;
extern const std::string kPointSize;
/** Given together or not at all. */
extern const std::string kMinFreq;
extern const std::string kMaxFreq;
extern const std::string kDbLines;
extern const std::string kFreqLines;
extern const std::string kDrawGrid;
extern const std::string kDrawGlow;
extern const std::string kPinImage;
/** "min1", "max1", ... "min4", "max4": the bands' ranges, band by band. */
extern const std::array<std::string, 8> kBandRanges;

/** The unknown pin image's message: the prefix, the name, then the suffix. */
extern const std::string kCantFindImage;
extern const std::string kForParamEq;

} // namespace Corvell::JuceCorvellLib::DeprecatedParamEQNames
