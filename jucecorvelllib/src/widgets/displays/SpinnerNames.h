#pragma once

#include <string>

/** The names the spinner exchanges with the GUI XML and the signal/slot layer. */
namespace Corvell::JuceCorvellLib::SpinnerNames
{

inline const std::string kSpinning = "spinning";
inline const std::string kPeriod = "period";
inline const std::string kSetSpinning = "SetSpinning";

} // namespace Corvell::JuceCorvellLib::SpinnerNames
