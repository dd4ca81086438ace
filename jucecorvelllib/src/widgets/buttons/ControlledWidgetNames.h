#pragma once

// The names the parameter-bound button and the circular button exchange with the GUI XML and
// the signal/slot layer. The widgets read these constants, never literals of their own.

#include <string>

namespace Corvell::JuceCorvellLib
{

namespace ButtonControlledNames
{
inline const std::string kTag = "buttoncontrolled";
inline const std::string kIconTag = "icon-buttoncontrolled";
inline const std::string kInvert = "invert";
inline const std::string kAutomaticResetMs = "automatic-reset-ms";
inline const std::string kStateOnValue = "state-on-value";
inline const std::string kStateOnDiscreteValue = "state-on-discrete-value";
inline const std::string kStateOffValue = "state-off-value";
inline const std::string kStateOffDiscreteValue = "state-off-discrete-value";
inline const std::string kMidiOnly = "midi-only";
inline const std::string kIsIcon = "is-icon";
inline const std::string kSwitch = "switch";
} // namespace ButtonControlledNames

namespace CircularButtonNames
{
inline const std::string kTag = "circularbutton";
inline const std::string kStep = "step";
inline const std::string kWrap = "wrap";
inline const std::string kValuesSkipped = "values-skipped";
inline const std::string kSetValueSkipped = "SetValueSkipped";
} // namespace CircularButtonNames

} // namespace Corvell::JuceCorvellLib
