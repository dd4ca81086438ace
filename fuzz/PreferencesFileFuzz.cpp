// A slot's preferences file below the data root, which any program of the user can rewrite:
// read, then written back with a change and read again.

#include "wrapperlib/src/Params/Preferences.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{
std::filesystem::path PrefsPath()
{
    std::error_code ignored;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(ignored) / ("keystrand-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, ignored);
    return folder / "plugin.pref.xml";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Corvell::WrapperLib::Preferences;
    static const std::filesystem::path path = PrefsPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Preferences preferences;
    preferences.SetFilePath(path.string());
    if (!preferences.Load())
        return 0;
    // A change of its own makes the save read the file again and write it with the change,
    // then what was written is read again.
    preferences.SetFloat("fuzz", 0.5f);
    preferences.mGuiStrings["fuzz"] = "fuzz";
    if (preferences.Save())
        preferences.Load();
    return 0;
}
