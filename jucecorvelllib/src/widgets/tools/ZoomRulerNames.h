#pragma once

// The names the zoom ruler exchanges with the GUI XML and the signal/slot layer.

#include <string>

namespace Corvell::JuceCorvellLib::ZoomRulerNames
{
inline const std::string kMaxValue = "max-value";
inline const std::string kMaxZoomFactor = "max-zoom-factor";
inline const std::string kDisplayMouse = "display-mouse";
inline const std::string kSetMaxValue = "SetMaxValue";
inline const std::string kSetMaxValueInt = "SetMaxValueInt";
inline const std::string kNewZoom = "NewZoom";
inline const std::string kResetZoom = "ResetZoom";
inline const std::string kZoomChanged = "ZoomChanged";
} // namespace Corvell::JuceCorvellLib::ZoomRulerNames
