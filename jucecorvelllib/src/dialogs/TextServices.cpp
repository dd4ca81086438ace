/*
 * Turns shortcut texts into modifier bits plus a key and back, and checks or takes apart names and
 * paths. Both shortcut directions lower-case the key through one helper, so "Ctrl+S" and "Ctrl+s"
 * give the same key. Nothing is kept between calls; rejected input shows as a log line, an empty
 * string or a message.
 */
#include "jucecorvelllib/src/dialogs/TextServices.h"

#include "basictools/log/CLog.h"

#include <cctype>
#include <cstring>
#include <sstream>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace
{
// tolower expects the value of an unsigned char; a negative char passed straight in would be
// undefined behaviour.
char LowerAscii(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// 0 stands for "not a modifier" and sends the caller on to try the token as a key. The match is
// case-sensitive: "ctrl" gives 0.
int ModifierValue(const std::string& token)
{
    if (token == "Shift")
        return 1;
    if (token == "Ctrl" || token == "Cmd" || token == "Command")
        return 2;
    if (token == "Alt")
        return 4;
    return 0;
}
} // namespace

void ParseShortcutString(ShortcutRecord& shortcut)
{
    std::istringstream stream(shortcut.mText);
    std::string token;
    int sum = 0;
    // Split as a line reader does: "a++b" holds an empty token, a trailing "+" adds none.
    while (std::getline(stream, token, '+'))
    {
        // "Ctrl+Shift+s" adds 2, then 1, then sets the key, leaving modifiers 3 and key 115. Of
        // several one-character tokens the last one stays.
        if (const int value = ModifierValue(token); value != 0)
            sum += value;
        else if (token.size() == 1)
            shortcut.mKey = static_cast<unsigned char>(LowerAscii(token[0]));
        else
        {
            CLog::Log("common", kLogError, token, " : invalid token while parsing ", shortcut.mText,
                      " as a shorcut string");
            return;
        }
    }
    shortcut.mModifiers = sum;
}

std::string MakeShortcutString(int modifiers, int keyCode)
{
    if (keyCode <= 0)
    {
        CLog::Log("common", kLogError, keyCode, " : Invalid key code, cannot create a shortcut string");
        return {};
    }
    std::string text;
    if ((modifiers & 2) != 0)
        text += "Ctrl+";
    if ((modifiers & 1) != 0)
        text += "Shift+";
    if ((modifiers & 4) != 0)
        text += "Alt+";
    text += LowerAscii(static_cast<char>(keyCode & 0xFF));
    return text;
}

std::string ShortcutLookupKey(const std::string& text)
{
    std::string key = text;
    if (!key.empty())
        key.back() = LowerAscii(key.back());
    return key;
}

bool ValidateConfigName(const std::string& name, int maxLength, std::string& message)
{
    // The sign is tested first: cast to an unsigned size, -1 would become a huge limit.
    if (maxLength < 0 || name.size() > static_cast<std::size_t>(maxLength))
    {
        message = "The name's length cannot exceed " + std::to_string(maxLength) + " characters";
        return false;
    }
    if (name.empty())
    {
        message = "Please enter a name for this config";
        return false;
    }
    // strchr also finds the alphabet's terminating zero, so a zero byte inside the name needs its
    // own test.
    for (const char c : name)
        if (c == '\0' || std::strchr(kNameAlphabet, c) == nullptr)
        {
            message = "Please use alphanumeric characters or any of ' _-.&(){}[]'";
            return false;
        }
    return true;
}

std::string LowerCaseExtension(const std::string& path)
{
    // Cutting at the last slash first keeps dots in folder names out: "a.b/file" gives "".
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (name == "." || name == ".." || dot == std::string::npos)
        return {};
    std::string extension = name.substr(dot);
    for (char& c : extension)
        c = LowerAscii(c);
    return extension;
}

} // namespace Corvell::JuceCorvellLib
