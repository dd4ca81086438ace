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

namespace ParamsTest
{

/** Switches a fresh process log on (every category down to "notice") for the lifetime of the
    object and keeps the lines it writes; standard output is held back. */
class ScopedLogCapture : public Corvell::CLog::Output
{
public:
    ScopedLogCapture()
    {
        mPreviousCout = std::cout.rdbuf(mConsole.rdbuf());
        Corvell::DestroyLogSingleton();
        const auto conf = KeystrandTest::MakeTempFolder("paramslog") / "log.conf";
        std::ofstream(conf) << "LogInRelease 1\nLogOutputColors 0\ngui notice\ninternal notice\nparameters notice\n";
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

    /** Everything written so far. */
    std::string Text()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::string all;
        for (const auto& line : mLines)
            all += line;
        return all;
    }

    bool Contains(std::string_view text) { return Text().find(text) != std::string::npos; }

    /** Whether a message of the category and level holds `text`. */
    bool HasLine(std::string_view category, std::string_view level, std::string_view text)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const auto& line : mLines)
            if (line.find("| " + std::string(category) + " ") != std::string::npos
                && line.find("| " + std::string(level) + " ") != std::string::npos && line.find(text) != std::string::npos)
                return true;
        return false;
    }

    size_t LineCount()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines.size();
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.clear();
    }

private:
    std::stringstream mConsole;
    std::streambuf* mPreviousCout = nullptr;
    std::mutex mMutex;
    std::vector<std::string> mLines;
};

} // namespace ParamsTest
