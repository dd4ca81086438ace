/*
 * Defines the strings shared by the XML reading, the attribute tables and the slot registration,
 * so that each is spelled in one place.
 */
#include "jucecorvelllib/src/widgets/windows/TopLevelNames.h"

namespace Corvell::JuceCorvellLib::TopLevelNames
{

// These strings may be constructed at program start in no fixed order relative to other source
// files, so static initialisers elsewhere must not read them.
const std::string kTopLevelTag = "toplevel";
const std::string kCloseOnClick = "close-on-click";
const std::string kCloseOnEscape = "close-on-escape";
const std::string kDarkeningParent = "darkening-parent";
const std::string kCenterOnOpening = "center-on-opening";
const std::string kDarkeningColor = "darkening-color";
const std::string kRfContainerRef = "rf-container-ref";
const std::string kOpenFinished = "OpenFinished";
const std::string kTransparentPanelSuffix = "_TransparentPanel";

const std::string kWindowTag = "window";
// Changing a spelling here changes which XML attribute AWindow reads.
const std::string kWindowTitle = "window-title";
const std::string kTitleHeight = "title-height";
const std::string kShowCloseButton = "show-close-button";
const std::string kTitleBgColor = "title-bg-color";
const std::string kTitleTextColor = "title-text-color";
const std::string kTitleSeparatorColor = "title-separator-color";
const std::string kTitleTextX = "title-text-x";
const std::string kCloseButtonHoverColor = "close-button-hover-color";
const std::string kCloseButtonSize = "close-button-size";
const std::string kCloseOrOpenCloseButton = "CloseOrOpenCloseButton";
// Appended to the window's name: "Settings" gets a button named "Settings_Close".
const std::string kCloseButtonSuffix = "_Close";

} // namespace Corvell::JuceCorvellLib::TopLevelNames
