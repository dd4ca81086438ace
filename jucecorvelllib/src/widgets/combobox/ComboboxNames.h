/*
 * Declares the shared combo box names as extern strings, so that including sources refer to one
 * object per name instead of building their own copies. The values live in the matching .cpp,
 * which means that changing a text does not recompile the users. A new name needs both a
 * declaration here and a definition there; with the declaration alone, code compiles and then
 * fails to link where the name is used.
 */
#pragma once

#include <string>

/** The names the combo boxes exchange with the GUI XML and the signal/slot layer. */
namespace Corvell::JuceCorvellLib::ComboboxNames
{

// The closed view.
extern const std::string kNbCharMax;
extern const std::string kDefaultText;
extern const std::string kTextDisplayed;
// Left out, the hover colour becomes the text's normal colour once loading ends, and hovering
// leaves the text as it is.
extern const std::string kTextColorHover;
extern const std::string kDisplayDropDown;
extern const std::string kCustomDropdownIcon;
extern const std::string kDropdownIconOffsetX;
extern const std::string kDropdownIconOffsetY;
// Left out, the size is -1, which makes the arrow as large as the component is high; a size of 0
// or more is multiplied by the GUI scale.
extern const std::string kDropDownSize;
extern const std::string kDropDownFont;
extern const std::string kResponsiveDropDown;
// Left out, the arrow is drawn in the current colour of the text.
extern const std::string kDropDownColor;
extern const std::string kDropDownOnLeft;
extern const std::string kDropDownHoverColor;

// The combo box.
extern const std::string kItemHeight;
extern const std::string kHeader;
extern const std::string kUsesIcon;
extern const std::string kBgActiveColor;
extern const std::string kHeaderName;
extern const std::string kDisplayOrder;
extern const std::string kExcludeElements;
extern const std::string kDisableElements;
extern const std::string kRenamedElements;
extern const std::string kShowPopup;
extern const std::string kUpdateSelectedText;
extern const std::string kForceNotifyParam;
extern const std::string kAlignPopupRight;
extern const std::string kSubmenu;
extern const std::string kSubmenuTitle;
extern const std::string kMainParam;
extern const std::string kAdditionalParam;
extern const std::string kSwitchIdx;
extern const std::string kClickOnItem;
extern const std::string kClickOnItemString;
extern const std::string kSetNextItem;
extern const std::string kSetPreviousItem;
extern const std::string kSwitchToIdx;
extern const std::string kSetItemDisabled;
extern const std::string kSetAllItemDisabled;
extern const std::string kSetItemText;
extern const std::string kOpenDropDown;
extern const std::string kSetTextColorHover;
extern const std::string kSetDropDownColor;
extern const std::string kSetDropDownColorHover;
extern const std::string kAddRenamedElements;

// The combo box with a custom popup.
extern const std::string kCustomComp;
extern const std::string kRfContainerRef;
extern const std::string kCloseOnClick;
extern const std::string kCloseOnDoubleClick;
extern const std::string kSetItemTextAttribute;
extern const std::string kCustomCompText;
extern const std::string kItemUseTextArray;
extern const std::string kOpenCustomComp;
extern const std::string kOpenCustomCompVoid;
extern const std::string kCloseCustomComp;

} // namespace Corvell::JuceCorvellLib::ComboboxNames
