#pragma once

#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SmartComponent;
}

/** The letters a user's name for a bank, playlist, tag or file may use. */
inline constexpr const char* kNameAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'";

/** A keyboard shortcut declared in the GUI XML, e.g. "Ctrl+Shift+s". */
struct ShortcutRecord
{
    std::string mText;
    DeclarativeUI::SmartComponent* mComponent = nullptr;
    /** Shift 1, Ctrl (and Cmd, Command) 2, Alt 4, summed. */
    int mModifiers = 0;
    /** The key's character, lower-cased; 0 when none. */
    int mKey = 0;
};

/** Fills the record's modifiers and key from its text; an invalid token is logged and ends
    the parse, the modifiers keeping their previous value. Never throws. */
void ParseShortcutString(ShortcutRecord& shortcut);
/** "Ctrl+", "Shift+", "Alt+" (in that order) then the key's character lower-cased; "" and a
    log line for a key code of 0 or less. */
std::string MakeShortcutString(int modifiers, int keyCode);
/** `text` with its last character lower-cased; the key under which shortcuts are filed. */
std::string ShortcutLookupKey(const std::string& text);
/** True when `name` is 1 to maxLength bytes of the name alphabet; otherwise `message` tells
    the user what is wrong. */
bool ValidateConfigName(const std::string& name, int maxLength, std::string& message);
/** The file name's extension from its last dot, lower-cased (".xml"); "" without one. */
std::string LowerCaseExtension(const std::string& path);

} // namespace Corvell::JuceCorvellLib
