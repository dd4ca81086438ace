#pragma once

#include <string>

/** The names the waveform display and the parameter label exchange with the GUI XML. */
namespace Corvell::JuceCorvellLib::ParameterDisplayNames
{

// The waveform display ("waveformdisplay"); its attributes are read from the node only.
namespace WaveformDisplay
{
extern const std::string kTag;
/** Role: its value × 4, truncated, picks sine, triangle, rising saw, falling saw or square. */
extern const std::string kWaveForm;
/** Role: the phase shift, 0 to 1. */
extern const std::string kPhase;
extern const std::string kWaveColor;
extern const std::string kCentered;
extern const std::string kAxisColor;
} // namespace WaveformDisplay

// The parameter label ("param-label").
namespace ParamLabel
{
extern const std::string kTag;
extern const std::string kUnit;
extern const std::string kMinVal;
extern const std::string kMaxVal;
} // namespace ParamLabel

} // namespace Corvell::JuceCorvellLib::ParameterDisplayNames
