#pragma once

#include "basictools/log/CLog.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ZipTest
{

/** Switches a fresh process log on for the lifetime of the object and keeps every line it
    writes, with standard output held back so the console stays quiet. */
class ScopedLogCapture : public Corvell::CLog::Output
{
public:
    ScopedLogCapture()
    {
        mPreviousCout = std::cout.rdbuf(mConsole.rdbuf());
        Corvell::DestroyLogSingleton();
        const auto conf = KeystrandTest::MakeTempFolder("ziplog") / "log.conf";
        std::ofstream(conf) << "LogInRelease 1\nLogOutputColors 0\n";
        auto* log = Corvell::CLog::GetInstance();
        {
            std::lock_guard<std::mutex> lock(log->GetMutex());
            log->InitLog(conf.string(), {}, true);
        }
        log->SetOutput(this);
    }

    ~ScopedLogCapture() override
    {
        Corvell::CLog::GetInstance()->SetOutput(nullptr);
        Corvell::DestroyLogSingleton();
        std::cout.rdbuf(mPreviousCout);
    }

    void Write(const std::string& line) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.push_back(line);
    }

    /** Whether a line of `level` in category "common" holds `text`. */
    bool HasCommonLine(std::string_view level, std::string_view text)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const auto& line : mLines)
            if (line.find("| common ") != std::string::npos && line.find("| " + std::string(level)) != std::string::npos
                && line.find(text) != std::string::npos)
                return true;
        return false;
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
    std::stringstream mConsole;
    std::streambuf* mPreviousCout = nullptr;
    std::mutex mMutex;
    std::vector<std::string> mLines;
};

} // namespace ZipTest
