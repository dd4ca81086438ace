#pragma once

#include <string>
#include <string_view>

/** The names the zone picker exchanges with the GUI XML and the signal/slot layer. */
namespace Corvell::JuceCorvellLib::TutoZoneSelectionNames
{

inline constexpr std::string_view kTag = "tuto_zones_selection";
inline constexpr std::string_view kViewport = "viewport";
inline const std::string kViewportScrolled = "ViewportScrolled";
inline const std::string kIsScrolling = "IsScrolling";

} // namespace Corvell::JuceCorvellLib::TutoZoneSelectionNames
