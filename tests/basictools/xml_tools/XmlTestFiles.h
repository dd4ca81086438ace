/*
 * Small file helpers for the xml tests that write, read and locate files, using binary mode so
 * line breaks stay unchanged.
 */
#pragma once

#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace XmlTest
{

inline std::string WriteFile(const std::filesystem::path& path, const std::string& contents)
{
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline std::string Fixture(const char* name)
{
    return std::string(KEYSTRAND_TEST_FIXTURES) + "/" + name;
}

} // namespace XmlTest
