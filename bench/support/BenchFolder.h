#pragma once

#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <string>

namespace KeystrandBench
{

/** A fresh folder inside the process's own temporary folder, removed with this object; that
    temporary folder goes at the exit. */
class BenchFolder
{
public:
    explicit BenchFolder(const std::string& prefix) : mPath(KeystrandTest::MakeTempFolder(prefix.c_str())) {}
    ~BenchFolder() { KeystrandTest::RemoveTestPath(mPath); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

/** Made before any folder, so it outlives them all: removes the process's temporary folder. */
inline const struct BenchHome
{
    BenchHome() { KeystrandTest::TestHome(); }
    ~BenchHome() { KeystrandTest::RemoveTestHome(); }
} kBenchHome;

} // namespace KeystrandBench
