#pragma once

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "tests/support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

namespace KeystrandTest
{

using Corvell::JuceCorvellLib::XmlNode;

/** A parsed snippet; Root() is its first element. */
inline std::unique_ptr<xml_tools::XmlDocument> ParseXml(const std::string& text)
{
    return xml_tools::ParseString(text, false);
}

/** The message of the CException that `action` raises; fails the test when none is raised. */
inline std::string ThrownMessage(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const Corvell::CException& exception)
    {
        return exception.what();
    }
    ADD_FAILURE() << "no CException was raised";
    return {};
}

/** The thrower's text of a CException message, without the "(file:line)" that follows it. */
inline std::string WithoutLocation(const std::string& message)
{
    const auto open = message.rfind('(');
    return open == std::string::npos ? message : message.substr(0, open);
}

/** ThrownMessage without the location. */
inline std::string ThrownText(const std::function<void()>& action)
{
    return WithoutLocation(ThrownMessage(action));
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/** Turns the "gui" category on at notice level and captures what the log writes. */
class GuiLogCapture
{
public:
    /** `extraCategories`: more "category level" lines for the log.conf. */
    explicit GuiLogCapture(const std::string& extraCategories = {})
    {
        mPrevious = std::cout.rdbuf(mCapture.rdbuf());
        Corvell::DestroyLogSingleton();
        const auto folder = MakeTempFolder("guilog");
        const auto conf = folder / "log.conf";
        WriteFile(conf, "LogInRelease 1\nLogOutputColors 0\ngui notice\n" + extraCategories);
        auto* log = Corvell::CLog::GetInstance();
        log->SetLogFolder(folder.string());
        std::lock_guard<std::mutex> lock(log->GetMutex());
        log->InitLog(conf.string(), {}, true);
        mCapture.str({});
    }

    ~GuiLogCapture()
    {
        Corvell::DestroyLogSingleton();
        std::cout.rdbuf(mPrevious);
    }

    GuiLogCapture(const GuiLogCapture&) = delete;
    GuiLogCapture& operator=(const GuiLogCapture&) = delete;

    std::string Text() const { return mCapture.str(); }

private:
    std::stringstream mCapture;
    std::streambuf* mPrevious = nullptr;
};

} // namespace KeystrandTest
