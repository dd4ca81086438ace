#pragma once

#include <string>

/** The names the message manager, the tooltips and the shadow and glow wrappers exchange with
    the GUI XML and the signal/slot layer. */
namespace Corvell::JuceCorvellLib::DisplayNames
{

// The message manager.
extern const std::string kShowDescription;
extern const std::string kPopupActive;
extern const std::string kTextPopupActive;
extern const std::string kPopupBgColor;
extern const std::string kPopupTextColor;
extern const std::string kTooltipRoot;
extern const std::string kMultipleParams;
extern const std::string kShowMsgWindow;
extern const std::string kShowMsgNotif;
extern const std::string kShowDescriptionSlot;
extern const std::string kIsShowingTooltip;
extern const std::string kDescriptionLabel;

// The tooltip managers.
extern const std::string kTooltipListener;

// The shadow.
extern const std::string kRadius;
extern const std::string kOffX;
extern const std::string kOffY;
extern const std::string kAlpha;
extern const std::string kClipShadow;
extern const std::string kToggleMode;

// The glow.
extern const std::string kGlowThickness;
extern const std::string kGlowColor;

} // namespace Corvell::JuceCorvellLib::DisplayNames
