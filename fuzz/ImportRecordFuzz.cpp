// The record of imported legacy project folders ("ProjectsImported.txt" in the data root),
// read before every import. Whatever it holds, an import either finds its folder as a whole line
// and does nothing, or runs and appends that one line: the lines already there are never
// rewritten, and nothing is written outside the data root.

#include "fuzz/support/FuzzHost.h"

#include "basictools/constants/LegacyPlaylistImport.h"
#include "jucecorvelllib/src/UserPresets/PlaylistLegacyImporter.h"
#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib::UserPresets;
namespace Names = Corvell::JuceCorvellLib::UserPresets;

struct ImportTarget
{
    ImportTarget()
    {
        KeystrandFuzz::StartProcess();
        fs::create_directories(projects);
        std::ofstream(projects / Names::LegacyProjectInfoFileName) << "<project/>";
        // The one project is the skipped demo: an import runs to its backup and record without
        // unpacking anything.
        std::ofstream(projects / (std::string(PlaylistLegacyImporter::kSkippedProject)
                                  + PlaylistLegacyImporter::kProjectExtension))
            << "demo";
        fs::create_directories(dataRoot);
        fs::create_directories(temporary);
        folder = fs::canonical(projects).generic_string();
    }
    fs::path root = KeystrandFuzz::FreshFolder("ImportRecord");
    fs::path resources = root / "resources";
    fs::path projects = resources / Names::LegacyProjectsFolderName;
    fs::path dataRoot = root / "data";
    fs::path temporary = root / "tmp";
    std::string folder;
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool HasLine(const std::string& text, const std::string& line)
{
    std::istringstream in(text);
    for (std::string each; std::getline(in, each);)
        if (each == line)
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ImportTarget target;
    // "@FOLDER@" in an input stands for this run's folder, so that inputs can name it.
    std::string before = KeystrandFuzz::Bytes(data, size);
    for (std::size_t at; (at = before.find("@FOLDER@")) != std::string::npos;)
        before.replace(at, 8, target.folder);
    const fs::path record = target.dataRoot / Names::ImportedProjectsRecordFileName;
    std::ofstream(record, std::ios::binary | std::ios::trunc) << before;

    const auto import = [&] {
        LegacyPlaylistsByProject result;
        const bool done = PlaylistLegacyImporter::ImportLegacyQXV(result, target.resources, target.root / "presets",
                                                                  "Keystrand", target.dataRoot, target.temporary);
        if (!done || !result.empty())
            std::abort(); // the record alone never makes an import fail, and the demo is skipped
        return ReadAll(record);
    };
    const fs::path backup = target.dataRoot / Names::ProjectsBackupFileName;
    const std::string after = import();
    if (HasLine(before, target.folder))
    {
        if (after != before || fs::exists(backup))
            std::abort(); // a recorded folder is imported again
    }
    else
    {
        const std::string separator = before.empty() || before.back() == '\n' ? "" : "\n";
        if (after != before + separator + target.folder + "\n" || !fs::exists(backup))
            std::abort(); // earlier lines rewritten, or the import not recorded
        KeystrandTest::RemoveTestPath(backup);
        if (import() != after || fs::exists(backup))
            std::abort(); // the import just recorded runs again
    }

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(target.dataRoot, ec))
    {
        const auto name = entry.path().filename().string();
        if (name != Names::ImportedProjectsRecordFileName && name != Names::ProjectsBackupFileName)
            std::abort(); // something else written into the data root
    }
    KeystrandTest::RemoveTestPath(backup);
    return 0;
}
