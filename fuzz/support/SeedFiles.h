#pragma once

// Where the seeds program writes: one folder per fuzz program below the output folder, and the
// fixtures of the repository it copies there.

#include "fuzz/support/FuzzHost.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KeystrandSeeds
{

namespace fs = std::filesystem;

inline fs::path gOutput;
inline int gCount = 0;

inline void Write(const char* program, const std::string& name, const std::string& bytes)
{
    const fs::path folder = gOutput / program;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ++gCount;
}

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/** Every file of `folder` (relative to the repository) whose name ends with `ending`. */
inline std::vector<fs::path> FixtureFiles(const char* folder, const std::string& ending = {})
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(KeystrandFuzz::SourceFolder() / folder))
    {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() >= ending.size()
            && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            files.push_back(entry.path());
    }
    return files;
}

inline void CopyFixtures(const char* program, const char* folder, const std::string& ending = {})
{
    for (const auto& path : FixtureFiles(folder, ending))
        Write(program, path.filename().string(), ReadFile(path));
}

} // namespace KeystrandSeeds
