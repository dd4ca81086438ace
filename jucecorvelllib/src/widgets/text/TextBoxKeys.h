#pragma once

#include <string>

/** The GUI XML names of the text box family: its attributes, the data-type words, its
    signals and slots. Built once at load time; compared byte for byte. */
namespace Corvell::JuceCorvellLib::TextBoxKeys
{

// Attributes.
extern const std::string kDataType;
extern const std::string kPasswordChar;
extern const std::string kEditable;
extern const std::string kUseIbeamCursor;
extern const std::string kFitToText;
extern const std::string kShowScrollbar;
extern const std::string kScrollbarWidth;
extern const std::string kMaxLength;
extern const std::string kMultiline;
extern const std::string kReturnStartsNewLine;
extern const std::string kImmediateTextUpdate;
extern const std::string kHighlightColor;
extern const std::string kHighlightedTextColor;
extern const std::string kFocusedBorderColor;
extern const std::string kEmptyText;
extern const std::string kForceEmptyText;
extern const std::string kDontEditOnSimpleClick;
extern const std::string kDiscreteOffset;
extern const std::string kJustifyTextEditor;
extern const std::string kHideEditorIfNotFocused;

// Values of "data-type", in the order of their numbers.
extern const std::string kString;
extern const std::string kFilename;
extern const std::string kLimitedString;
extern const std::string kDec;
extern const std::string kHex;

// Signals.
extern const std::string kReturnKeyPressed;
extern const std::string kEscapeKeyPressed;
extern const std::string kTextValidatedSuccessfully;
extern const std::string kTextUpdated;

// Slots.
extern const std::string kSetTextBoxText;
extern const std::string kSetEditable;
extern const std::string kOpenEditor;

} // namespace Corvell::JuceCorvellLib::TextBoxKeys
