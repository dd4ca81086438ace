/*
 * Defines the strings that tie button code to its XML: attribute names, signal names and slot
 * names. They are plain data with one definition each, so a spelling is changed in one place. Such
 * a change alters which XML is recognised, not just the code. The included header declares the
 * constants extern; without it, const objects at namespace scope would be private to this file and
 * other files would fail to link.
 */
#include "jucecorvelllib/src/widgets/buttons/ButtonKeys.h"

namespace Corvell::JuceCorvellLib::ButtonKeys
{

// These strings are built at run time during start-up. The order between source files is not fixed
// by the language, so a static initialiser elsewhere must not read them.
const std::string kImgPath = "img-path";
const std::string kNoHoverImg = "no-hover-img";
const std::string kImgOn = "img-on";
const std::string kImgOff = "img-off";
const std::string kImgDisable = "img-disable";
const std::string kImgHoverOn = "img-hover-on";
const std::string kImgHoverOff = "img-hover-off";
const std::string kMonostable = "monostable";
// Written without hyphens, unlike its neighbours; the spelling is part of the key.
const std::string kIsTrigOnMouseDown = "istrigonmousedown";
const std::string kRightClickOnly = "right-click-only";
const std::string kLeftClickOnly = "left-click-only";
const std::string kTextActive = "text-active";
const std::string kHoverText = "hover-text";
const std::string kIconTextActive = "icon-text-active";
const std::string kTextGlowActive = "text-glow-active";
// The state word comes last in the text colour keys but before "color" in the background and
// border keys below, so one cannot be derived from the other by swapping the prefix.
const std::string kTextColorActive = "text-color-active";
const std::string kTextColorHover = "text-color-hover";
const std::string kTextColorHoverActive = "text-color-hover-active";
const std::string kBgActiveColor = "bg-active-color";
const std::string kBorderHoverColor = "border-hover-color";
const std::string kBorderActiveColor = "border-active-color";
const std::string kBorderHoverActiveColor = "border-hover-active-color";
const std::string kHoverActiveColor = "hover-active-color";

const std::string kIsIcon = "is-icon";
const std::string kIconText = "icon-text";
const std::string kIconFont = "icon-font";
const std::string kIconFontSize = "icon-fontsize";
// Stands for both sides at once; GetIconAttribute throws when it appears together with either of
// the next two.
const std::string kIconMargin = "icon-margin";
const std::string kIconMarginBefore = "icon-margin-before";
const std::string kIconMarginAfter = "icon-margin-after";
// In degrees; GetIconAttribute stores radians.
const std::string kIconRotation = "icon-rotation";
const std::string kVerticalIcon = "vertical-icon";
const std::string kTextBeforeIcon = "text-before-icon";
const std::string kTextMarginAfter = "text-margin-after";
// Giving one of these four selects an explicit rectangle and rules out the margin, vertical and
// text-first keys.
const std::string kIconX = "icon-x";
const std::string kIconY = "icon-y";
const std::string kIconW = "icon-w";
const std::string kIconH = "icon-h";
// A font file name used as a value, not an attribute key.
const std::string kDefaultIconFont = "fontawesome-webfont.ttf";

// Dynamic initialisation runs in this order within the file: "switch" first, and
// "switch-position" before the key that extends it.
const std::string kSwitch = "switch";
// Each sum is a separate string, so editing the prefix renames all the switch attributes together.
const std::string kSwitchColor = kSwitch + "-color";
const std::string kSwitchInactiveColor = kSwitch + "-inactive-color";
const std::string kSwitchW = kSwitch + "-w";
const std::string kSwitchH = kSwitch + "-h";
const std::string kSwitchPosition = kSwitch + "-position";
const std::string kSwitchShadowRadius = kSwitch + "-shadow-radius";
const std::string kSwitchShadowColor = kSwitch + "-shadow-color";
const std::string kSwitchShadowX = kSwitch + "-shadow-x";
const std::string kSwitchShadowY = kSwitch + "-shadow-y";
const std::string kSwitchBorderThickness = kSwitch + "-border-thickness";
const std::string kSwitchBorderColor = kSwitch + "-border-color";
// Evaluates to "switch-position-active", the handle's side while the button is on.
const std::string kSwitchPositionActive = kSwitchPosition + "-active";

// Signal and slot names use capitalised words, which keeps them distinct from the hyphenated
// attribute keys.
const std::string kToggleStateChanged = "ToggleStateChanged";
const std::string kToggleStateChangedInverted = "ToggleStateChangedInverted";
const std::string kToggleOn = "ToggleOn";
const std::string kToggleOff = "ToggleOff";
const std::string kToggleStatus = "ToggleStatus";
const std::string kToggleStatusInverted = "ToggleStatusInverted";

const std::string kSwitchOn = "SwitchOn";
const std::string kSwitchOff = "SwitchOff";
const std::string kSetSwitchColor = "SetSwitchColor";
const std::string kInverseToggleState = "InverseToggleState";
const std::string kChangeToggleState = "ChangeToggleState";
const std::string kChangeToggleStateReversed = "ChangeToggleStateReversed";
const std::string kChangeToggleStateBasedOnMiddle = "ChangeToggleStateBasedOnMiddle";
const std::string kSetTextInactive = "SetTextInactive";
const std::string kSetTextActive = "SetTextActive";
const std::string kSetTextColorInactive = "SetTextColorInactive";
const std::string kSetTextColorActive = "SetTextColorActive";
const std::string kSetTextColorHover = "SetTextColorHover";
const std::string kSetBackgroundColorInactive = "SetBackgroundColorInactive";
const std::string kSetBackgroundColorActive = "SetBackgroundColorActive";
const std::string kSetBackgroundColorHover = "SetBackgroundColorHover";
const std::string kSetBorderColorInactive = "SetBorderColorInactive";
const std::string kSetBorderColorActive = "SetBorderColorActive";
// Differs from the attribute "icon-text", though both concern the icon's text.
const std::string kSetIconText = "SetIconText";
const std::string kDisplayHoverImage = "DisplayHoverImage";

} // namespace Corvell::JuceCorvellLib::ButtonKeys
