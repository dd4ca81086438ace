/*
 * Gives the strings declared in the header their single definition, so that code using them shares
 * one spelling. Including the header matters here: its extern declarations give these constants
 * external linkage, which a const at namespace scope would otherwise lack.
 */
#include "jucecorvelllib/src/widgets/displays/DisplayNames.h"

namespace Corvell::JuceCorvellLib::DisplayNames
{

const std::string kShowDescription = "show-description";
const std::string kPopupActive = "popup-active";
const std::string kTextPopupActive = "text-popup-active";
const std::string kPopupBgColor = "popup-bg-color";
const std::string kPopupTextColor = "popup-text-color";
const std::string kTooltipRoot = "tooltip-root";
// Underscores, as here, and the capitals in other values belong to the names and don't follow the
// hyphenated pattern.
const std::string kMultipleParams = "multiple_params";
const std::string kShowMsgWindow = "show-msg-window";
const std::string kShowMsgNotif = "show-msg-notif";
const std::string kShowDescriptionSlot = "ShowDescription";
const std::string kIsShowingTooltip = "is-showing-tooltip";
const std::string kDescriptionLabel = "Toolbar_bottom_Description";

const std::string kTooltipListener = "Tooltip_Listener";

const std::string kRadius = "radius";
const std::string kOffX = "off-x";
const std::string kOffY = "off-y";
const std::string kAlpha = "alpha";
const std::string kClipShadow = "clip-shadow";
const std::string kToggleMode = "toggle-mode";

const std::string kGlowThickness = "glow-thickness";
const std::string kGlowColor = "glow-color";

} // namespace Corvell::JuceCorvellLib::DisplayNames
