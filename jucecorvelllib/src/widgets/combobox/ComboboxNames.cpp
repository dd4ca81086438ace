/*
 * Defines the strings by which combo box code looks up XML attributes and names its signals and
 * slots. ComboboxView's attribute reader passes the closed-view names to its lookups, so the text
 * here is the spelling a GUI file has to use. Including the header first matters: a const at
 * namespace scope has internal linkage by default, and the earlier extern declaration is what lets
 * other sources link to these objects. The strings are built during static initialization, so a
 * static initializer in another source must not count on them being ready.
 */
#include "jucecorvelllib/src/widgets/combobox/ComboboxNames.h"

namespace Corvell::JuceCorvellLib::ComboboxNames
{

// The closed view.
const std::string kNbCharMax = "nb-char-max";
const std::string kDefaultText = "default-text";
const std::string kTextDisplayed = "text-displayed";
const std::string kTextColorHover = "text-color-hover";
// Presence counts as well as the value: ComboboxView reads the arrow attributes below only when
// this one is found on the node or in its style.
const std::string kDisplayDropDown = "display-drop-down";
const std::string kCustomDropdownIcon = "custom-dropdown-icon";
// The message thrown by ComboboxView::SetUpDropDown spells out this name and
// "responsive-drop-down" again, so a change of text here has to be repeated there.
const std::string kDropdownIconOffsetX = "dropdown-icon-offset-x";
const std::string kDropdownIconOffsetY = "dropdown-icon-offset-y";
const std::string kDropDownSize = "drop-down-size";
const std::string kDropDownFont = "drop-down-font";
const std::string kResponsiveDropDown = "responsive-drop-down";
const std::string kDropDownColor = "drop-down-color";
const std::string kDropDownOnLeft = "drop-down-on-left";
const std::string kDropDownHoverColor = "drop-down-hover-color";

// The combo box.
const std::string kItemHeight = "item-height";
const std::string kHeader = "header";
const std::string kUsesIcon = "uses-icon";
const std::string kBgActiveColor = "bg-active-color";
const std::string kHeaderName = "header-name";
const std::string kDisplayOrder = "display-order";
const std::string kExcludeElements = "exclude-elements";
const std::string kDisableElements = "disable-elements";
const std::string kRenamedElements = "renamed-elements";
const std::string kShowPopup = "show-popup";
const std::string kUpdateSelectedText = "update-selected-text";
const std::string kForceNotifyParam = "force-notify-param";
const std::string kAlignPopupRight = "align-popup-right";
const std::string kSubmenu = "submenu";
const std::string kSubmenuTitle = "title";
const std::string kMainParam = "main-param";
const std::string kAdditionalParam = "additional-param";
const std::string kSwitchIdx = "SwitchIdx";
const std::string kClickOnItem = "ClickOnItem";
const std::string kClickOnItemString = "ClickOnItemString";
const std::string kSetNextItem = "SetNextItem";
const std::string kSetPreviousItem = "SetPreviousItem";
const std::string kSwitchToIdx = "SwitchToIdx";
const std::string kSetItemDisabled = "SetItemDisabled";
const std::string kSetAllItemDisabled = "SetAllItemDisabled";
const std::string kSetItemText = "SetItemText";
const std::string kOpenDropDown = "OpenDropDown";
const std::string kSetTextColorHover = "SetTextColorHover";
const std::string kSetDropDownColor = "SetDropDownColor";
const std::string kSetDropDownColorHover = "SetDropDownColorHover";
const std::string kAddRenamedElements = "AddRenamedElements";

// The combo box with a custom popup.
const std::string kCustomComp = "custom-comp";
const std::string kRfContainerRef = "rf-container-ref";
const std::string kCloseOnClick = "close-on-click";
const std::string kCloseOnDoubleClick = "close-on-double-click";
// The attribute's text differs from the "SetItemText" held by kSetItemText, so the two constants
// are not interchangeable.
const std::string kSetItemTextAttribute = "set-item-text";
const std::string kCustomCompText = "custom-comp-text";
const std::string kItemUseTextArray = "item-use-text-array";
const std::string kOpenCustomComp = "OpenCustomComp";
const std::string kOpenCustomCompVoid = "OpenCustomCompVoid";
const std::string kCloseCustomComp = "CloseCustomComp";

} // namespace Corvell::JuceCorvellLib::ComboboxNames
