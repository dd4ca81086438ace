/*
 * Holds string constants only, in one namespace per widget, so identifiers such as kTag can recur
 * with different values. The values are part of an interface with text outside the C++ code:
 * changing one still compiles, but XML or connections that use the old spelling no longer match.
 * As inline variables, the constants are one std::string object each for the whole program, built
 * at start-up and not at compile time.
 */
#pragma once

// The names the result list, its header, the modulable button and the file drop target
// exchange with the GUI XML and the signal/slot layer.

#include <string>

namespace Corvell::JuceCorvellLib
{

namespace ResultListNames
{
inline const std::string kTitleColor = "title-color";
inline const std::string kHeaderColor = "header-color";
inline const std::string kBarColor = "bar-color";
inline const std::string kFont = "font";
inline const std::string kFontTitle = "font-title";
inline const std::string kFontSizeTitle = "fontsize-title";
inline const std::string kFontSize = "fontsize";
inline const std::string kScrollbarWidth = "scrollbar-width";
inline const std::string kRowHeight = "row-height";
inline const std::string kPaddingX = "padding-x";
inline const std::string kBgHoverColor = "bg-hover-color";
inline const std::string kBgActiveColor = "bg-active-color";
inline const std::string kTextHoverColor = "text-hover-color";
inline const std::string kTextActiveColor = "text-active-color";
inline const std::string kTextColorGrey = "text-color-grey";
inline const std::string kNonClickableIcon = "non-clickable-icon";
inline const std::string kDisplayTitle = "display-title";
// From here on the values are CamelCase without dashes, unlike the attribute spellings above.
// Spelling and case both count in a std::string comparison, so "list-changed" would not match
// "ListChanged".
inline const std::string kListChanged = "ListChanged";
inline const std::string kListDoubleClicked = "ListDoubleClicked";
inline const std::string kSetTextHoverColor = "SetTextHoverColor";
inline const std::string kSetTextActiveColor = "SetTextActiveColor";
inline const std::string kSetBgActiveColor = "SetBgActiveColor";
} // namespace ResultListNames

namespace ResultListHeaderNames
{
inline const std::string kSetTitleColor = "SetTitleColor";
// Has the same text as the constant of this name in ResultListNames. They are separate objects, so
// changing one leaves the other as it was.
inline const std::string kSetTextActiveColor = "SetTextActiveColor";
/** Column children: header name + one of these + the column number counted from 1. */
inline const std::string kSortButton = " Sort Button ";
// The spaces at both ends belong to the name. For a header called "Files", the second column
// (index 1) has the child "Files Sel Button 2"; dropping either space would break the lookup.
inline const std::string kSelButton = " Sel Button ";
inline const std::string kHeaderComponent = " Header Component ";
inline const std::string kListenerSuffix = "_Listener";
} // namespace ResultListHeaderNames

namespace ModulableButtonNames
{
inline const std::string kModColor = "mod-color";
inline const std::string kImgAssignedOn = "img-assigned-on";
inline const std::string kImgAssignedOff = "img-assigned-off";
inline const std::string kHasModulation = "HasModulation";
} // namespace ModulableButtonNames

namespace FileDropTargetNames
{
inline const std::string kTag = "filedroptarget";
inline const std::string kAcceptFile = "accept-file";
inline const std::string kAcceptFolder = "accept-folder";
inline const std::string kAcceptMultiple = "accept-multiple";
inline const std::string kUseBgColor = "use-bg-color";
inline const std::string kWildcard = "wildcard";
inline const std::string kRegex = "regex";
inline const std::string kFgColorDrag = "fg-color-drag";
inline const std::string kDragText = "drag-text";
inline const std::string kFileDropped = "FileDropped";
inline const std::string kFileDroppedCoords = "FileDroppedCoords";
inline const std::string kFileDroppedVoid = "FileDroppedVoid";
inline const std::string kMultipleFilesDropped = "MultipleFilesDropped";
// A complete message that needs nothing appended, unlike the two below, which end in a colon and a
// space so that the offending text can follow directly.
inline const std::string kPatternAndRegex = "filedroptarget: pattern and regex are mutually exclusive.";
inline const std::string kBadWildcard = "Bad wildcard in filedroptarget: ";
inline const std::string kBadRegex = "Bad regex in filedroptarget: ";
} // namespace FileDropTargetNames

namespace ConfirmationButtonNames
{
inline const std::string kTag = "confirmationbutton";
inline const std::string kInfoText = "info-text";
} // namespace ConfirmationButtonNames

} // namespace Corvell::JuceCorvellLib
