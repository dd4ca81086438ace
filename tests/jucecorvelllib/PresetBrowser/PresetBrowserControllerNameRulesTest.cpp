/*
 * Pins down how preset and bank names are judged, using tables of inputs and expected results. One
 * check returns a code for the kind of fault, a second decides whether the text can serve as a
 * single file or folder name, and a third function turns a code into a message. The last test
 * covers path text instead: different spellings of one file must come out as the same string.
 */
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

TEST(NameRules, HostileAndEdgeNamesGetTheirCode)
{
    struct Case
    {
        std::string name;
        std::int32_t code;
        bool pathName; // may become one file or folder name
    };
    // One code is returned per name, so the table also fixes precedence: " CON" and " x." both
    // answer NameSpaceAtEdge, ahead of the reserved and dot rules. Reserved names match whole and
    // in either letter case, so "nul" is refused while "COM10" and "CON.txt" pass. Separators and
    // control characters keep NameOk and fail only the path check.
    const Case cases[] = {
        {"", NameEmpty, false},
        {"A", NameOk, true},
        {"Warm Pad (v2)", NameOk, true},
        {"CON", NameReserved, false},
        {"nul", NameReserved, false},
        {"Com1", NameReserved, false},
        {"lpt9", NameReserved, false},
        {"COM0", NameOk, true},
        {"COM10", NameOk, true},
        {"CON.txt", NameOk, true},
        {" CON", NameSpaceAtEdge, false},
        {"CON ", NameSpaceAtEdge, false},
        {" lead", NameSpaceAtEdge, false},
        {"trail ", NameSpaceAtEdge, false},
        {" x.", NameSpaceAtEdge, false},
        {".hidden", NameDotAtEdge, false},
        {"end.", NameDotAtEdge, false},
        {".", NameDotAtEdge, false},
        {"..", NameDotAtEdge, false},
        {"a/b", NameOk, false},
        {"/", NameOk, false},
        {"x/../y", NameOk, false},
        {"a\\b", NameOk, false},
        {std::string("a\0b", 3), NameOk, false},
        {"tab\there", NameOk, false},
        {"line\nbreak", NameOk, false},
        {"del\x7f", NameOk, false},
        // SQL-looking text is an ordinary name: it only ever reaches SQL as a bound value.
        {"x'; DROP TABLE Packs; --", NameOk, true},
        {"\" OR 1=1 --", NameOk, true},
        {"100% _match_", NameOk, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CheckNameValidity(c.name), c.code) << '"' << c.name << '"';
        EXPECT_EQ(IsValidPresetPathName(c.name), c.pathName) << '"' << c.name << '"';
    }
}

TEST(NameRules, EveryRefusedNameIsNoValidPathComponent)
{
    // The explicit length keeps the null byte; without it the string would be built empty and
    // merely repeat the first entry.
    const std::string names[] = {"", ".", "..", "/", "a\\b", std::string("\0", 1), "\x1b", " a", "a.", "AUX"};
    for (const auto& name : names)
        EXPECT_FALSE(IsValidPresetPathName(name)) << '"' << name << '"';
}

TEST(NameRules, MessagesNameTheKind)
{
    // Codes without a message of their own, here 7 and -1, fall back to general wording that still
    // contains the kind.
    const std::tuple<std::string, std::int32_t, std::string> cases[] = {
        {"bank", NameOk, ""},
        {"bank", NameEmpty, "This bank name cannot be empty."},
        {"preset", NameSpaceAtEdge, "This preset name cannot start or end with a space."},
        {"preset", NameDotAtEdge, "This preset name cannot start or end with a dot."},
        {"bank", NameReserved, "This bank name cannot be used because it's reserved by the system."},
        {"bank", NameExists, "This bank already exists."},
        {"preset", 7, "This preset name is not allowed."},
        {"preset", -1, "This preset name is not allowed."},
    };
    for (const auto& [kind, code, message] : cases)
        EXPECT_EQ(GetNameErrorMessage(kind, code), message) << kind << ' ' << code;
}

TEST(NameRules, FieldCharactersLeaveOutSeparators)
{
    EXPECT_EQ(AllowedNameCharacters.find('/'), std::string_view::npos);
    EXPECT_EQ(AllowedNameCharacters.find('\\'), std::string_view::npos);
    EXPECT_NE(AllowedNameCharacters.find('&'), std::string_view::npos);
}

TEST(NameRules, CanonicalPathsAreOneTextPerFile)
{
    const fs::path root = KeystrandTest::MakeTempFolder("canonical");
    fs::create_directories(root / "Bank");
    std::ofstream(root / "Bank" / "File.ext") << "x";

    const std::string stored = MakeCanonicalPath(root / "Bank" / "File.ext", true);
    EXPECT_EQ(MakeCanonicalPath(root / "Bank" / ".." / "Bank" / "File.ext", true), stored);
    EXPECT_EQ(MakeCanonicalPath(root / "Bank" / "." / "File.ext", false), stored);
    // "Other" is never created, so its ".." has to cancel out without the folder existing. The
    // expected text joins the canonical form of the existing folder to the missing file's name.
    EXPECT_EQ(MakeCanonicalPath(root / "Other" / ".." / "Bank" / "New.ext", false),
              (fs::canonical(root / "Bank") / "New.ext").string());

    // A missing file that must exist keeps its own text rather than failing.
    const fs::path missing = root / "Gone" / ".." / "x.ext";
    EXPECT_EQ(MakeCanonicalPath(missing, true), missing.string());
    // Two spellings that differ only in the drive letter's case would otherwise count as two
    // files.
    EXPECT_EQ(MakeCanonicalPath("c:/Presets/x", true), "C:/Presets/x");
}

} // namespace
