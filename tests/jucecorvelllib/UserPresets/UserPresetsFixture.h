#pragma once

// A populated presets root (factory and user banks of the product's instrument) with its
// browser controller, and helpers to read playlist and tag files back.

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/Json/TagFile.h"

#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/support/TestEnvironment.h"

#include <fstream>
#include <set>
#include <iterator>

namespace KeystrandTest
{

class UserPresetsTest : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        // Posted work is dropped unless the message manager exists when it is posted.
        juce::MessageManager::getInstance();
        BrowserControllerTest::SetUp();
        StartController();
    }

    static std::string Product() { return GetProductName(); }
    /** Playlists live in the folder of the product's own name, beside the banks' folder. */
    fs::path PlaylistFolder(const std::string& name) const { return mRoot / Product() / "Playlists" / name; }

    static std::string ReadText(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void WriteText(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    /** Every regular file below the root, relative, for checking that nothing else changed. */
    std::set<std::string> FilesBelowRoot() const
    {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(mRoot))
            if (entry.is_regular_file())
                files.insert(fs::relative(entry.path(), mRoot).generic_string());
        return files;
    }

    /** A fresh database over the same files: the controller is rebuilt and populated again. */
    void RebuildDatabase()
    {
        mController.reset();
        for (const char* suffix : { "", "-wal", "-shm" })
            KeystrandTest::RemoveTestPath(mRoot / (std::string("db.db3") + suffix));
        StartController();
    }
};

} // namespace KeystrandTest
