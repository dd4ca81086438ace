/*
 * Defines the strings that the text box classes match against the GUI XML and against signal and
 * slot names. The header's extern declarations give these constants external linkage; without that
 * include, const would keep them local to this source. As they are built at run time, a static
 * initialiser in another source must not count on finding them ready.
 */
#include "jucecorvelllib/src/widgets/text/TextBoxKeys.h"

namespace Corvell::JuceCorvellLib::TextBoxKeys
{

// Attributes.
const std::string kDataType = "data-type";
const std::string kPasswordChar = "password-char";
const std::string kEditable = "editable";
const std::string kUseIbeamCursor = "use-ibeam-cursor";
const std::string kFitToText = "fit-to-text";
const std::string kShowScrollbar = "show-scrollbar";
const std::string kScrollbarWidth = "scrollbar-width";
const std::string kMaxLength = "max-length";
const std::string kMultiline = "multiline";
const std::string kReturnStartsNewLine = "return-starts-new-line";
const std::string kImmediateTextUpdate = "immediate-text-update";
const std::string kHighlightColor = "highlight-color";
const std::string kHighlightedTextColor = "highlighted-text-color";
const std::string kFocusedBorderColor = "focused-border-color";
const std::string kEmptyText = "empty-text";
const std::string kForceEmptyText = "force-empty-text";
const std::string kDontEditOnSimpleClick = "dont-edit-on-simple-click";
// Subtracted from the typed number and added to the shown step by TextBoxControlled.
const std::string kDiscreteOffset = "discrete-offset";
const std::string kJustifyTextEditor = "justify-text-editor";
const std::string kHideEditorIfNotFocused = "hide-editor-if-not-focused";

// Values of "data-type", in the order of their numbers.
const std::string kString = "string";
const std::string kFilename = "filename";
const std::string kLimitedString = "limited-string";
// This word or "hex" is required when a text box is bound to a discrete parameter.
const std::string kDec = "dec";
const std::string kHex = "hex";

// Signals.
const std::string kReturnKeyPressed = "ReturnKeyPressed";
const std::string kEscapeKeyPressed = "EscapeKeyPressed";
const std::string kTextValidatedSuccessfully = "TextValidatedSuccessfully";
// Created by TextBoxControlled, so a plain TextBox gets no such signal from it.
const std::string kTextUpdated = "TextUpdated";

// Slots.
const std::string kSetTextBoxText = "SetTextBoxText";
const std::string kSetEditable = "SetEditable";
const std::string kOpenEditor = "OpenEditor";

} // namespace Corvell::JuceCorvellLib::TextBoxKeys
