#pragma once

#include "basictools/log/CLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

namespace KeystrandTest
{

inline void WriteTextFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadTextFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/** Captures standard output and gives every test a fresh process log, a temporary folder and
    a log folder inside it. */
class LogFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        Corvell::DestroyLogSingleton();
        mFolder = MakeTempFolder("log");
        mLogFolder = mFolder / "logs";
        std::filesystem::create_directories(mLogFolder);
        Log()->SetLogFolder(mLogFolder.string());
    }

    void TearDown() override { Corvell::DestroyLogSingleton(); }

    static Corvell::CLog* Log() { return Corvell::CLog::GetInstance(); }

    /** Writes `text` as a log.conf in the temp folder and initializes the log from it. */
    void InitFrom(const std::string& text, const std::string& outputOverride = {})
    {
        const auto conf = mFolder / "log.conf";
        WriteTextFile(conf, text);
        std::lock_guard<std::mutex> lock(Log()->GetMutex());
        Log()->InitLog(conf.string(), outputOverride, true);
    }

    /** Standard output written so far; clears the capture. */
    std::string TakeOutput() { return mStdout.Take(); }

    // Declared first: standard output is held back before SetUp and given back after TearDown.
    StdoutCapture mStdout;
    std::filesystem::path mFolder;
    std::filesystem::path mLogFolder;
};

} // namespace KeystrandTest
