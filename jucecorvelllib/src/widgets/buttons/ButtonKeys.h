#pragma once

#include <string>

/** The button's XML keys, signal names and slot names, shared by every widget built on the
    button (the parameter-bound and circular buttons, the window resizer button, the keyboard
    keys, the browser items). Compare them byte for byte.

    The switch keys are "switch" followed by a suffix; they are composed when the module loads,
    in the order they are defined, so each one is ready before any widget exists.
*/
namespace Corvell::JuceCorvellLib::ButtonKeys
{

// Toggle attributes.
extern const std::string kImgPath;
extern const std::string kNoHoverImg;
extern const std::string kImgOn;
extern const std::string kImgOff;
extern const std::string kImgDisable;
extern const std::string kImgHoverOn;
extern const std::string kImgHoverOff;
extern const std::string kMonostable;
extern const std::string kIsTrigOnMouseDown;
extern const std::string kRightClickOnly;
extern const std::string kLeftClickOnly;
extern const std::string kTextActive;
extern const std::string kHoverText;
extern const std::string kIconTextActive;
extern const std::string kTextGlowActive;
extern const std::string kTextColorActive;
extern const std::string kTextColorHover;
extern const std::string kTextColorHoverActive;
extern const std::string kBgActiveColor;
extern const std::string kBorderHoverColor;
extern const std::string kBorderActiveColor;
extern const std::string kBorderHoverActiveColor;
extern const std::string kHoverActiveColor;

// Icon attributes.
extern const std::string kIsIcon;
extern const std::string kIconText;
extern const std::string kIconFont;
extern const std::string kIconFontSize;
extern const std::string kIconMargin;
extern const std::string kIconMarginBefore;
extern const std::string kIconMarginAfter;
extern const std::string kIconRotation;
extern const std::string kVerticalIcon;
extern const std::string kTextBeforeIcon;
extern const std::string kTextMarginAfter;
extern const std::string kIconX;
extern const std::string kIconY;
extern const std::string kIconW;
extern const std::string kIconH;
/** The icon font the reader names when the element gives none. */
extern const std::string kDefaultIconFont;

// Switch attributes.
extern const std::string kSwitch;
extern const std::string kSwitchColor;
extern const std::string kSwitchInactiveColor;
extern const std::string kSwitchW;
extern const std::string kSwitchH;
extern const std::string kSwitchPosition;
extern const std::string kSwitchShadowRadius;
extern const std::string kSwitchShadowColor;
extern const std::string kSwitchShadowX;
extern const std::string kSwitchShadowY;
extern const std::string kSwitchBorderThickness;
extern const std::string kSwitchBorderColor;
extern const std::string kSwitchPositionActive;

// Signals.
extern const std::string kToggleStateChanged;
extern const std::string kToggleStateChangedInverted;
extern const std::string kToggleOn;
extern const std::string kToggleOff;
extern const std::string kToggleStatus;
extern const std::string kToggleStatusInverted;

// Slots.
extern const std::string kSwitchOn;
extern const std::string kSwitchOff;
extern const std::string kSetSwitchColor;
extern const std::string kInverseToggleState;
extern const std::string kChangeToggleState;
extern const std::string kChangeToggleStateReversed;
extern const std::string kChangeToggleStateBasedOnMiddle;
extern const std::string kSetTextInactive;
extern const std::string kSetTextActive;
extern const std::string kSetTextColorInactive;
extern const std::string kSetTextColorActive;
extern const std::string kSetTextColorHover;
extern const std::string kSetBackgroundColorInactive;
extern const std::string kSetBackgroundColorActive;
extern const std::string kSetBackgroundColorHover;
extern const std::string kSetBorderColorInactive;
extern const std::string kSetBorderColorActive;
extern const std::string kSetIconText;
extern const std::string kDisplayHoverImage;

} // namespace Corvell::JuceCorvellLib::ButtonKeys
