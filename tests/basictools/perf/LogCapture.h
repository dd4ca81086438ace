/*
 * Diverts the process log into memory for the length of a test. Start redirects standard output,
 * rebuilds the log singleton from a temporary configuration and registers this object as the log's
 * output; Write then gathers the lines that Count and AllLines search. Stop undoes these steps and
 * also runs from the destructor.
 */
#pragma once

#include "basictools/log/CLog.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A fresh process log that passes every level of the performance categories and hands each
    line to the test; standard output is captured meanwhile. */
class LogCapture : public Corvell::CLog::Output
{
public:
    void Start()
    {
        mPrevious = std::cout.rdbuf(mStdout.rdbuf());
        Corvell::DestroyLogSingleton();
        const auto folder = MakeTempFolder("perf-log");
        const auto conf = folder / "log.conf";
        std::ofstream(conf) << "LogInRelease 1\nLogOutputColors 0\nperformance debug\ntiming debug\nremote debug\n";
        auto* log = Corvell::CLog::GetInstance();
        {
            std::lock_guard<std::mutex> lock(log->GetMutex());
            log->InitLog(conf.string(), {}, true);
        }
        log->SetOutput(this);
    }

    void Stop()
    {
        // A null mPrevious means not started or already stopped, so the destructor does nothing
        // after an explicit Stop.
        if (mPrevious == nullptr)
            return;
        // Detach first, so the log no longer points at this object when it is destroyed.
        Corvell::CLog::GetInstance()->SetOutput(nullptr);
        Corvell::DestroyLogSingleton();
        // std::cout must get its own buffer back before mStdout dies, or later output would go to
        // a destroyed buffer.
        std::cout.rdbuf(mPrevious);
        mPrevious = nullptr;
    }

    ~LogCapture() override { Stop(); }

    void Write(const std::string& line) override
    {
        // Lines may arrive from another thread while the test counts them.
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.push_back(line);
    }

    /** Lines that contain `text`. */
    size_t Count(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        size_t count = 0;
        for (const auto& line : mLines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::string AllLines()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::string all;
        for (const auto& line : mLines)
            all += line;
        return all;
    }

private:
    std::mutex mMutex;
    std::vector<std::string> mLines;
    std::stringstream mStdout;
    std::streambuf* mPrevious = nullptr;
};

} // namespace KeystrandTest
