#pragma once

#include "basictools/log/CLog.h"
#include "tests/support/TestEnvironment.h"

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace XmlTest
{

/** Switches the log on for the given categories at "error" and keeps every line written
    while it lives; the log is deleted again afterwards. */
class LogCapture : public Corvell::CLog::Output
{
public:
    explicit LogCapture(std::initializer_list<const char*> categories)
    {
        const auto conf = KeystrandTest::MakeTempFolder("logconf") / "log.conf";
        {
            std::ofstream out(conf);
            out << "LogInRelease 1\nLogOutputColors 0\n";
            for (const char* category : categories)
                out << category << " error\n";
        }
        Corvell::CLog* log = Corvell::CLog::GetInstance();
        {
            std::lock_guard lock(log->GetMutex());
            log->InitLog(conf.string(), "", false);
        }
        log->SetOutput(this);
    }

    ~LogCapture() override
    {
        Corvell::CLog::GetInstance()->SetOutput(nullptr);
        Corvell::DestroyLogSingleton();
    }

    void Write(const std::string& line) override
    {
        std::lock_guard lock(mMutex);
        mLines.push_back(line);
    }

    /** The number of lines that hold `text`. */
    int Count(const std::string& text) const
    {
        std::lock_guard lock(mMutex);
        int n = 0;
        for (const auto& line : mLines)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    void Clear()
    {
        std::lock_guard lock(mMutex);
        mLines.clear();
    }

    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(mMutex);
        return mLines;
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
};

} // namespace XmlTest
