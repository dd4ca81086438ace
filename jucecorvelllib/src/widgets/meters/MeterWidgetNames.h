#pragma once

// The names the status bars and the log view exchange with the GUI XML and the signal/slot
// layer. The widgets read these constants, never literals of their own.

#include <string>

namespace Corvell::JuceCorvellLib
{

namespace StatusBarNames
{
inline const std::string kStatusBarTag = "statusbar";
inline const std::string kProgressBarTag = "progressbar";
inline const std::string kCircularStatusBarTag = "circularstatusbar";
inline const std::string kTimeToHide = "time-to-hide";
inline const std::string kFullHide = "full-hide";
inline const std::string kConcatenatePercentAndStatus = "concatenate-percent-and-status";
inline const std::string kRadius = "radius";
inline const std::string kThickness = "thickness";
inline const std::string kSetProgress = "SetProgress";
} // namespace StatusBarNames

namespace LoggerOutputNames
{
inline const std::string kTag = "logger_output";
} // namespace LoggerOutputNames

} // namespace Corvell::JuceCorvellLib
