// The shortcut texts (parse, make, lookup key), the name rule of the users' names, and the
// lower-case extension.

#include "jucecorvelllib/src/dialogs/TextServices.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::LogCapture;

// Parsing splits the text at each '+', adds up the modifier values and stores the key in lower
// case. Shift counts 1, Ctrl, Cmd and Command count 2, and Alt counts 4, so "Command+Alt+x" gives
// 2 + 4 = 6 with key 'x'.
TEST(TextServicesTest, ShortcutTextsParseIntoModifiersAndKey)
{
    struct Case
    {
        const char* mText;
        int mModifiers;
        int mKey;
        const char* mLogged; // the rejected token's log line, empty when none
    };
    // A later key letter replaces an earlier one, so "a+B" ends with 'b'. The trailing '+' of
    // "Ctrl+" adds no token: modifier 2 stays, the key is 0 and nothing is logged. After a
    // rejected token the modifiers are 0 but a key already read stays, so "Ctrl+x+Space" ends with
    // 0 and 'x'. Modifier words are case-sensitive, which is why "ctrl" is refused.
    const Case cases[] = {
        { "Ctrl+Shift+S", 3, 's', "" },
        { "Shift+Ctrl+S", 3, 's', "" },
        { "Cmd+S", 2, 's', "" },
        { "Command+Alt+x", 6, 'x', "" },
        { "Ctrl+Ctrl+A", 4, 'a', "" },
        { "Ctrl+Cmd+A", 4, 'a', "" },
        { "a+B", 0, 'b', "" },
        { "Ctrl+", 2, 0, "" },
        { "", 0, 0, "" },
        { "Ctrl+F1", 0, 0, "F1 : invalid token while parsing Ctrl+F1 as a shorcut string" },
        { "Ctrl+x+Space", 0, 'x', "Space : invalid token while parsing Ctrl+x+Space as a shorcut string" },
        { "+", 0, 0, " : invalid token while parsing + as a shorcut string" },
        { "ctrl+s", 0, 0, "ctrl : invalid token while parsing ctrl+s as a shorcut string" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        // The capture is built anew for each case, so a line logged by one row cannot satisfy or
        // spoil the check of the next.
        LogCapture log({ "common error" });
        ShortcutRecord shortcut;
        shortcut.mText = c.mText;
        ParseShortcutString(shortcut);
        EXPECT_EQ(shortcut.mModifiers, c.mModifiers);
        EXPECT_EQ(shortcut.mKey, c.mKey);
        if (*c.mLogged != 0)
            EXPECT_TRUE(log.HasLine("common", "error", c.mLogged)) << log.AllLines();
        else
            EXPECT_EQ(log.Count("invalid token"), 0u) << log.AllLines();
    }
}

// A pressed key is turned into text by MakeShortcutString and compared with the lookup key of a
// declared text. The made text puts Ctrl before Shift before Alt and ends in a lower-case key.
TEST(TextServicesTest, MadeShortcutsMeetOnlyTheDeclaredTextsInCanonicalOrder)
{
    struct Case
    {
        const char* mDeclared;
        int mModifiers;
        int mKeyCode;
        const char* mMade;
        // False where the declared text parses to the same press but is spelled differently. The
        // lookup key lowers the key letter, yet neither reorders modifiers nor turns Cmd into
        // Ctrl, so "Shift+Ctrl+S" does not equal the made "Ctrl+Shift+s".
        bool mMeets;
    };
    const Case cases[] = {
        { "Ctrl+Shift+S", 3, 'S', "Ctrl+Shift+s", true },
        { "Ctrl+Shift+Alt+q", 7, 'q', "Ctrl+Shift+Alt+q", true },
        { "Alt+Z", 4, 'Z', "Alt+z", true },
        { "a", 0, 'a', "a", true },
        { "Shift+Ctrl+S", 3, 'S', "Ctrl+Shift+s", false },
        { "Cmd+S", 2, 'S', "Ctrl+s", false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mDeclared);
        ShortcutRecord declared;
        declared.mText = c.mDeclared;
        ParseShortcutString(declared);
        EXPECT_EQ(declared.mModifiers, c.mModifiers);
        const std::string made = MakeShortcutString(c.mModifiers, c.mKeyCode);
        EXPECT_EQ(made, c.mMade);
        EXPECT_EQ(ShortcutLookupKey(c.mDeclared) == made, c.mMeets) << ShortcutLookupKey(c.mDeclared);
        // What is made parses back to the same press.
        ShortcutRecord back;
        back.mText = made;
        ParseShortcutString(back);
        EXPECT_EQ(back.mModifiers, c.mModifiers);
        EXPECT_EQ(back.mKey, std::tolower(c.mKeyCode));
    }
    EXPECT_EQ(ShortcutLookupKey(""), "");
    // 0x100 + 'K' is 0x14B; its low byte 0x4B is 'K' again, which is then lowered to 'k'.
    EXPECT_EQ(MakeShortcutString(2, 0x100 + 'K'), "Ctrl+k") << "the low 8 bits of the code";
}

// Zero and negative codes yield an empty string plus an error line that starts with the code, even
// though modifiers 3 would be valid.
TEST(TextServicesTest, NoShortcutIsMadeForAKeyCodeBelowOne)
{
    for (const int code : { 0, -5 })
    {
        LogCapture log({ "common error" });
        EXPECT_EQ(MakeShortcutString(3, code), "");
        EXPECT_TRUE(log.HasLine("common", "error",
                                std::to_string(code) + " : Invalid key code, cannot create a shortcut string"))
            << log.AllLines();
    }
}

// The checks run in a fixed order, and the first that fails sets the message: length comes before
// the alphabet, so "12345/789" with 9 characters is reported as too long and not for its slash.
TEST(TextServicesTest, ConfigNamesFollowTheRulesInOrder)
{
    const std::string tooLong = "The name's length cannot exceed 8 characters";
    const std::string empty = "Please enter a name for this config";
    const std::string alphabet = "Please use alphanumeric characters or any of ' _-.&(){}[]'";
    struct Case
    {
        std::string mName;
        bool mValid;
        std::string mMessage;
    };
    // Length is counted in bytes: "caf\xC3\xA9xxxx" shows 8 characters but holds 3 + 2 + 4 = 9
    // bytes, one over the limit. The explicit length 3 keeps the zero byte inside "a\0b"; built
    // from the plain literal, the string would end after 'a' and pass.
    const Case cases[] = {
        { "Bank 1", true, "before" },
        { "12345678", true, "before" },
        { "A_b-c.(){}[]&' ", false, "The name's length cannot exceed 8 characters" },
        { "123456789", false, tooLong },
        { "12345/789", false, tooLong },
        { "", false, empty },
        { "a/b", false, alphabet },
        { "a\\b", false, alphabet },
        { "tab\tx", false, alphabet },
        { "caf\xC3\xA9", false, alphabet },
        { "caf\xC3\xA9xxxx", false, tooLong },
        { std::string("a\0b", 3), false, alphabet },
        { "(x)&'y'", true, "before" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // A valid name must leave the message untouched, so it starts with a text that the
        // validator never writes.
        std::string message = "before";
        EXPECT_EQ(ValidateConfigName(c.mName, 8, message), c.mValid);
        EXPECT_EQ(message, c.mMessage);
    }
    std::string message;
    EXPECT_TRUE(ValidateConfigName("A_b-c.(){}[]&' z", 32, message)) << "the whole alphabet";
}

TEST(TextServicesTest, ExtensionsComeFromTheLastDotInLowerCase)
{
    struct Case
    {
        const char* mPath;
        const char* mExtension;
    };
    // A dot counts only in the last path component, so "dir.d/file" has no extension. "." and ".."
    // are folder names and give none either, while ".hidden" is returned whole and "name." gives
    // just the dot.
    for (const Case& c : { Case { "gui_xml/Main.XML", ".xml" }, Case { "a/b.tar.Gz", ".gz" }, Case { "README", "" },
                           Case { ".", "" }, Case { "..", "" }, Case { "folder/..", "" }, Case { ".hidden", ".hidden" },
                           Case { "dir.d/file", "" }, Case { "C:\\Presets\\Bank.KSP", ".ksp" }, Case { "", "" },
                           Case { "name.", "." } })
    {
        EXPECT_EQ(LowerCaseExtension(c.mPath), c.mExtension) << c.mPath;
    }
}

} // namespace
