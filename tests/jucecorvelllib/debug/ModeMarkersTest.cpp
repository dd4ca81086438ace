/*
 * Checks which file names, in which folder, switch the sound-design and validator modes on. Each
 * case gets a fresh temporary folder, directs the environment variables to it, writes one file and
 * then calls the reader, so the variables and the file have to be in place before that call.
 */
#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

TEST(ModeMarkers, OnlyTheExactNamesInTheUsersConfigurationSwitchModesOn)
{
    struct Case
    {
        const char* label;
        const char* folder; ///< "config" or "data", below the test's folders
        const char* file;
        bool soundDesign;
        bool validator;
    };
    const Case cases[] = {
        {"sound-design marker", "config", "sounddesignmode.txt", true, false},
        {"validator marker", "config", "validatormode.txt", false, true},
        {"a name ending like a marker", "config", "mysounddesignmode.txt", false, false},
        {"another mode file", "config", "mode.txt", false, false},
        {"a marker name with a prefix", "config", "xvalidatormode.txt", false, false},
        {"a marker in the shared data folder", "data", "sounddesignmode.txt", false, false},
    };
    for (const Case& c : cases)
    {
        const fs::path base = MakeTempFolder("markers");
        // Configuration and data get different folders below the same base. That is what lets the
        // last case show that a correct marker name under the data folder switches nothing on.
        const ScopedVariable config("XDG_CONFIG_HOME", (base / "config").string());
        const ScopedVariable data("XDG_DATA_HOME", (base / "data").string());
        const ScopedVariable root("KEYSTRAND_DATA_ROOT", (base / "data" / "Corvell" / "Keystrand").string());
        const fs::path folder = base / c.folder / "Corvell";
        fs::create_directories(folder);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the markers are read.
        std::ofstream(folder / c.file) << "1";

        const ModeMarkers markers = IPresetManager::ReadModeMarkerFiles();
        EXPECT_EQ(markers.mHasSoundDesignFile, c.soundDesign) << c.label;
        EXPECT_EQ(markers.mSoundDesignMode, c.soundDesign) << c.label;
        EXPECT_EQ(markers.mValidatorMode, c.validator) << c.label;
    }
}

} // namespace KeystrandTest
