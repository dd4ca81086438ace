// What the product's save and open dialogs are given and what their answers become: an export's
// name takes its kind's extension, a name typed without it is asked about before the file with it
// is replaced, and a dialog opens in a folder that exists.

#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace
{

namespace fs = std::filesystem;
using Corvell::JuceCorvellLib::ExistingDialogFolder;
using Corvell::JuceCorvellLib::GetProductDocumentsFolder;
using Corvell::JuceCorvellLib::ReplacesTheFileWithItsExtension;
using Corvell::JuceCorvellLib::WithExtension;
using KeystrandTest::MakeTempFolder;

juce::File FileOf(const fs::path& path) { return juce::File(juce::String::fromUTF8(path.string().c_str())); }

TEST(DialogFiles, AnExportsNameTakesItsKindsExtensionUnlessItEndsWithIt)
{
    const struct
    {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        { "/home/me/Keystrand_Preset_Night_20270103_01h04", ".ksp", "/home/me/Keystrand_Preset_Night_20270103_01h04.ksp" },
        { "/home/me/Live", ".zvlst", "/home/me/Live.zvlst" },
        { "/home/me/Live.zvlst", ".zvlst", "/home/me/Live.zvlst" },
        { "/home/me/Live.ZVLST", ".zvlst", "/home/me/Live.ZVLST" },
        // A dot in a preset's name is no extension of the archive's kind.
        { "/home/me/Keystrand_Preset_Keys v1.2_20270103_01h04", ".ksp",
          "/home/me/Keystrand_Preset_Keys v1.2_20270103_01h04.ksp" },
        // Another kind's extension would send the archive to that kind's import.
        { "/home/me/Night.ksb", ".ksp", "/home/me/Night.ksb.ksp" },
        // A folder's dot is not the file's.
        { "/home/me.ksp/Night", ".ksp", "/home/me.ksp/Night.ksp" },
        { "/home/me/Night", "", "/home/me/Night" },
        { "", ".ksp", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithExtension(c.path, c.extension), c.expected) << c.path << " + " << c.extension;
}

// The save dialog asks about the name as the user typed it; the export then writes it with its
// extension, which may be another, existing file.
TEST(DialogFiles, ANameTypedWithoutItsExtensionIsAskedAboutWhenTheFileWithItExists)
{
    const fs::path folder = MakeTempFolder("dialog-replace");
    std::ofstream(folder / "Night.ksp") << "earlier export";
    std::ofstream(folder / "Live") << "a file of the typed name";
    const struct
    {
        const char* name;
        const char* extension;
        bool asked;
    } cases[] = {
        { "Night", ".ksp", true },      // writes over Night.ksp
        { "Night.ksp", ".ksp", false }, // the dialog itself asked about it
        { "Dawn", ".ksp", false },      // nothing there
        { "Live", ".zvlst", false },    // Live.zvlst is new; the typed file stays
        { "Night", "", false },         // no extension added
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplacesTheFileWithItsExtension((folder / c.name).string(), c.extension), c.asked)
            << c.name << " + " << c.extension;
}

/** Points XDG_DOCUMENTS_DIR at `value` while it lives. */
class ScopedDocumentsVariable
{
public:
    explicit ScopedDocumentsVariable(const fs::path& value)
    {
        if (const char* old = std::getenv(kName))
            mOld = old;
        ::setenv(kName, value.c_str(), 1);
    }
    ~ScopedDocumentsVariable()
    {
        if (mOld)
            ::setenv(kName, mOld->c_str(), 1);
        else
            ::unsetenv(kName);
    }

private:
    static constexpr const char* kName = "XDG_DOCUMENTS_DIR";
    std::optional<std::string> mOld;
};

TEST(DialogFiles, ADialogOpensInAFolderThatExists)
{
    const fs::path root = MakeTempFolder("dialog-folders");
    const ScopedDocumentsVariable documents(root / "Documents");
    const fs::path product = root / "Documents" / "Corvell" / "Keystrand";
    ASSERT_EQ(GetProductDocumentsFolder(), FileOf(product));

    // The product's own folder is made, its parents with it.
    EXPECT_EQ(ExistingDialogFolder(FileOf(product)), FileOf(product));
    EXPECT_TRUE(fs::is_directory(product));

    // Any other folder is left unmade: the dialog opens in the nearest one above it.
    const fs::path gone = root / "Exports" / "Old";
    EXPECT_EQ(ExistingDialogFolder(FileOf(gone)), FileOf(root));
    EXPECT_FALSE(fs::exists(root / "Exports"));
    EXPECT_EQ(ExistingDialogFolder(FileOf(root)), FileOf(root));
}

TEST(DialogFiles, AProductFolderThatCannotBeMadeOpensTheNearestFolderAbove)
{
    const fs::path root = MakeTempFolder("dialog-blocked");
    // A file where the documents folder should be: nothing can be made below it.
    const fs::path blocked = root / "Documents";
    std::FILE* file = std::fopen(blocked.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const ScopedDocumentsVariable documents(blocked);
    EXPECT_EQ(ExistingDialogFolder(GetProductDocumentsFolder()), FileOf(root));
}

} // namespace
