#pragma once

#include <string>

/** The names the top-level components and windows exchange with the GUI XML and the
    signal/slot layer. */
namespace Corvell::JuceCorvellLib::TopLevelNames
{

// "toplevel" (and every top-level component, windows included).
extern const std::string kTopLevelTag;
extern const std::string kCloseOnClick;
extern const std::string kCloseOnEscape;
extern const std::string kDarkeningParent;
extern const std::string kCenterOnOpening;
extern const std::string kDarkeningColor;
extern const std::string kRfContainerRef;
extern const std::string kOpenFinished;
extern const std::string kTransparentPanelSuffix;

// "window".
extern const std::string kWindowTag;
extern const std::string kWindowTitle;
extern const std::string kTitleHeight;
extern const std::string kShowCloseButton;
extern const std::string kTitleBgColor;
extern const std::string kTitleTextColor;
extern const std::string kTitleSeparatorColor;
extern const std::string kTitleTextX;
extern const std::string kCloseButtonHoverColor;
extern const std::string kCloseButtonSize;
extern const std::string kCloseOrOpenCloseButton;
extern const std::string kCloseButtonSuffix;

} // namespace Corvell::JuceCorvellLib::TopLevelNames
