// The desktop's record of the user's folders, and the desktop folder that follows from it.

#include "platform/win/UserDirs.h"
#include "platform/win/WinServices.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace
{

namespace fs = std::filesystem;
using Corvell::Platform::ParseUserDirsEntry;

// One file text and the path expected from it; an empty optional means that the text holds no
// usable entry.
struct EntryCase
{
    const char* label;
    const char* text;
    std::optional<std::string> expected;
};

class UserDirsEntries : public testing::TestWithParam<EntryCase>
{
};

TEST_P(UserDirsEntries, ReadTheDesktopEntry)
{
    // The home folder is passed in as an argument, so these cases touch neither the environment
    // nor the disk, and $HOME becomes /home/u.
    EXPECT_EQ(ParseUserDirsEntry(GetParam().text, "XDG_DESKTOP_DIR", "/home/u"), GetParam().expected);
}

// Accepted values are quoted and either absolute or begin with $HOME as a whole path component; a
// trailing slash is dropped and escaped quotes are unescaped. A later valid line replaces an
// earlier one, but a malformed later line leaves it standing. Other expansions, command
// substitution and text after the closing quote void the entry. The labels become test names, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDirsEntries,
    testing::Values(
        EntryCase { "HomeRelative", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "/home/u/Schreibtisch" },
        EntryCase { "Absolute", "XDG_DESKTOP_DIR=\"/data/desk/\"", "/data/desk" },
        EntryCase { "HomeItself", "XDG_DESKTOP_DIR=\"$HOME\"", "/home/u" },
        EntryCase { "AmongOthersWithComments",
                    "# written by the desktop\nXDG_DOWNLOAD_DIR=\"$HOME/Dl\"\n  XDG_DESKTOP_DIR=\"$HOME/D\" # mine\n",
                    "/home/u/D" },
        EntryCase { "LastAssignmentWins", "XDG_DESKTOP_DIR=\"$HOME/A\"\nXDG_DESKTOP_DIR=\"$HOME/B\"\n", "/home/u/B" },
        EntryCase { "BrokenLaterLineKeepsTheEarlier", "XDG_DESKTOP_DIR=\"$HOME/A\"\nXDG_DESKTOP_DIR=\"$HOME/B\n",
                    "/home/u/A" },
        EntryCase { "EscapedQuote", "XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\"\"", "/home/u/My \"Desk\"" },
        EntryCase { "CommentedOut", "# XDG_DESKTOP_DIR=\"$HOME/D\"", std::nullopt },
        EntryCase { "LongerName", "XDG_DESKTOP_DIRS=\"$HOME/D\"", std::nullopt },
        EntryCase { "Relative", "XDG_DESKTOP_DIR=\"Desk\"", std::nullopt },
        EntryCase { "Unquoted", "XDG_DESKTOP_DIR=$HOME/D", std::nullopt },
        EntryCase { "Unclosed", "XDG_DESKTOP_DIR=\"$HOME/D", std::nullopt },
        EntryCase { "OtherExpansion", "XDG_DESKTOP_DIR=\"$HOME/$USER\"", std::nullopt },
        EntryCase { "HomeNotAtStart", "XDG_DESKTOP_DIR=\"/x/$HOME\"", std::nullopt },
        EntryCase { "HomeAsPartOfAName", "XDG_DESKTOP_DIR=\"$HOMEDIR/D\"", std::nullopt },
        EntryCase { "CommandSubstitution", "XDG_DESKTOP_DIR=\"/x/`id`\"", std::nullopt },
        EntryCase { "TextAfterTheQuote", "XDG_DESKTOP_DIR=\"/x\"; rm", std::nullopt },
        EntryCase { "Empty", "", std::nullopt }),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.label); });

/** Points XDG_CONFIG_HOME at a fresh folder, with XDG_DESKTOP_DIR unset, for one test. */
class DesktopFolder : public testing::Test
{
protected:
    // The old values are saved before the first setenv, otherwise TearDown would put the test's
    // own folders back. Both folders start empty, so the first lookup finds neither a file nor a
    // Desktop folder.
    void SetUp() override
    {
        mConfig = KeystrandTest::MakeTempFolder("userdirs");
        mHome = KeystrandTest::MakeTempFolder("home");
        Save("XDG_CONFIG_HOME", mSavedConfig);
        Save("XDG_DESKTOP_DIR", mSavedDesktop);
        Save("HOME", mSavedHome);
        setenv("XDG_CONFIG_HOME", mConfig.c_str(), 1);
        setenv("HOME", mHome.c_str(), 1);
        unsetenv("XDG_DESKTOP_DIR");
    }
    void TearDown() override
    {
        Restore("XDG_CONFIG_HOME", mSavedConfig);
        Restore("XDG_DESKTOP_DIR", mSavedDesktop);
        Restore("HOME", mSavedHome);
    }
    static void Save(const char* name, std::optional<std::string>& out)
    {
        // A variable that is not set leaves the optional empty, which Restore later tells apart
        // from a variable set to an empty string.
        if (const char* value = std::getenv(name))
            out = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& value)
    {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    void WriteUserDirs(const std::string& text) const
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before Desktop reads it.
        std::ofstream(mConfig / "user-dirs.dirs", std::ios::binary) << text;
    }
    static std::string Desktop()
    {
        std::string out;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Corvell::Platform::GetKnownFolder(Corvell::Platform::KnownFolder::Desktop, out));
        return out;
    }

    fs::path mConfig;
    fs::path mHome;
    std::optional<std::string> mSavedConfig, mSavedDesktop, mSavedHome;
};

TEST_F(DesktopFolder, FollowsTheEnvironmentThenTheFileThenTheUsualPlace)
{
    // The steps add sources from the weakest to the strongest and remove none, so each new answer
    // shows that its source outranks those still in place. Bureau and /env/desk are not created
    // here, so a configured path is returned without having to exist.
    EXPECT_EQ(Desktop(), mHome.string()) << "no file, no Desktop folder: home";
    fs::create_directories(mHome / "Desktop");
    EXPECT_EQ(Desktop(), (mHome / "Desktop").string());
    WriteUserDirs("XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    EXPECT_EQ(Desktop(), (mHome / "Bureau").string());
    setenv("XDG_DESKTOP_DIR", "/env/desk", 1);
    EXPECT_EQ(Desktop(), "/env/desk");
}

TEST_F(DesktopFolder, IgnoresAnOversizedFile)
{
    // The entry is valid and the filler is a comment, so only the size can cause the refusal: the
    // file is over the limit by the 31 bytes of the entry line. With no Desktop folder in the
    // fresh home, the answer falls back to the home itself.
    WriteUserDirs("XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n" + std::string(Corvell::Platform::kMaxUserDirsFileSize, '#'));
    EXPECT_EQ(Desktop(), mHome.string());
}

} // namespace
