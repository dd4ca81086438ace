#pragma once

#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "tests/support/TestEnvironment.h"

#include <cstddef>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace KeystrandTest
{

/** Holds standard output back while it lives, so the console stays quiet, and keeps what was
    written to it. */
class StdoutCapture
{
public:
    StdoutCapture() : mPrevious(std::cout.rdbuf(mText.rdbuf())) {}
    ~StdoutCapture() { std::cout.rdbuf(mPrevious); }

    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    /** What was written so far; clears it. */
    std::string Take()
    {
        std::string text = mText.str();
        mText.str({});
        return text;
    }

private:
    std::stringstream mText;
    std::streambuf* mPrevious;
};

/** A fresh process log with console output on and the categories the test opens, keeping
    every line written while it runs; standard output is held back meanwhile.
    @code
    LogCapture log({ "gui notice", "timing info" });
    ...
    EXPECT_EQ(log.Count("| gui         | error   | "), 1u) << log.AllLines();
    @endcode
    A category not named logs at the log's default level ("warning"). A fixture that has to
    start the capture in SetUp default-constructs it and calls Start and Stop. */
class LogCapture : public Corvell::CLog::Output
{
public:
    LogCapture() = default;

    /** `categoryLevels`: "category level" lines of the log.conf, such as "gui error". */
    explicit LogCapture(std::initializer_list<std::string_view> categoryLevels) { Start(categoryLevels); }

    ~LogCapture() override { Stop(); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Start(std::initializer_list<std::string_view> categoryLevels)
    {
        Stop();
        mStdout = std::make_unique<StdoutCapture>();
        // What an earlier test's audio paths logged is not this capture's.
        Corvell::AudioThreadLog::GetProcessLog().Drain([](const Corvell::AudioThreadLog::Record&) {});
        Corvell::AudioThreadLog::GetProcessLog().TakeDropped();
        std::string conf = "LogInRelease 1\nLogOutputColors 0\n";
        for (const std::string_view categoryLevel : categoryLevels)
            conf.append(categoryLevel).append("\n");
        Configure(conf);
        Corvell::CLog::GetInstance()->SetOutput(this);
    }

    /** Deletes the log and gives standard output back; does nothing when not started. */
    void Stop()
    {
        if (!mStdout)
            return;
        Corvell::AudioThreadLog::GetProcessLog().DrainToLog();
        Corvell::CLog::GetInstance()->SetOutput(nullptr);
        if (Corvell::GetProcessLogUserCount() > 0)
            Configure("LogInRelease 0\n");
        else
            Corvell::DestroyLogSingleton();
        mStdout.reset();
    }

    void Write(const std::string& line) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.push_back(line);
    }

    /** The number of lines that hold `text`. */
    size_t Count(std::string_view text) const
    {
        DrainAudioThreadLog();
        std::lock_guard<std::mutex> lock(mMutex);
        size_t count = 0;
        for (const auto& line : mLines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    /** Whether a line of `category` at `level` holds `text`. */
    bool HasLine(std::string_view category, std::string_view level, std::string_view text) const
    {
        DrainAudioThreadLog();
        const std::string categoryColumn = "| " + std::string(category) + " ";
        const std::string levelColumn = "| " + std::string(level);
        std::lock_guard<std::mutex> lock(mMutex);
        for (const auto& line : mLines)
            if (line.find(categoryColumn) != std::string::npos && line.find(levelColumn) != std::string::npos
                && line.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> Lines() const
    {
        DrainAudioThreadLog();
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines;
    }

    /** Every line so far, one after the other. */
    std::string AllLines() const
    {
        DrainAudioThreadLog();
        std::lock_guard<std::mutex> lock(mMutex);
        std::string all;
        for (const auto& line : mLines)
            all += line;
        return all;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.clear();
    }

private:
    /** A fresh log when nothing else logs; while a controller lives, its threads may be logging,
        so the log is reconfigured in place, which they can read through, never deleted. */
    static void Configure(const std::string& conf)
    {
        const auto path = MakeTempFolder("log-capture") / "log.conf";
        {
            std::ofstream out(path);
            out << conf;
        }
        if (Corvell::GetProcessLogUserCount() == 0)
            Corvell::DestroyLogSingleton();
        auto* log = Corvell::CLog::GetInstance();
        std::lock_guard<std::mutex> lock(log->GetMutex());
        log->InitLog(path.string(), {}, true);
    }

    // The message thread's timer writes what the audio paths logged; a test reads after it.
    static void DrainAudioThreadLog() { Corvell::AudioThreadLog::GetProcessLog().DrainToLog(); }

    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
    std::unique_ptr<StdoutCapture> mStdout;
};

} // namespace KeystrandTest
