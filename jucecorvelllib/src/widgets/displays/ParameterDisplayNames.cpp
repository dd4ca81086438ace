/*
 * Defines the XML tag and attribute names declared in the header, whose extern declarations give
 * these namespace-scope constants external linkage; const alone would make them local to this
 * translation unit.
 */
#include "jucecorvelllib/src/widgets/displays/ParameterDisplayNames.h"

namespace Corvell::JuceCorvellLib::ParameterDisplayNames
{

namespace WaveformDisplay
{
const std::string kTag = "waveformdisplay";
const std::string kWaveForm = "WaveForm";
const std::string kPhase = "Phase";
const std::string kWaveColor = "wave-color";
const std::string kCentered = "centered";
const std::string kAxisColor = "axis-color";
} // namespace WaveformDisplay

namespace ParamLabel
{
const std::string kTag = "param-label";
const std::string kUnit = "unit";
const std::string kMinVal = "min-val";
const std::string kMaxVal = "max-val";
} // namespace ParamLabel

} // namespace Corvell::JuceCorvellLib::ParameterDisplayNames
