#pragma once

#include "basictools/log/CLog.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParsingContext.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ContentLoaderBTest
{

using Corvell::WrapperLib::InstrumentParamDesc;
using Corvell::WrapperLib::ItemList;
using Corvell::WrapperLib::ContentLoading::ParsingContext;

/** Switches a fresh process log on ("description" and "parameters" down to info) for the
    lifetime of the object and keeps the lines it writes; standard output is held back. */
class ScopedLogCapture : public Corvell::CLog::Output
{
public:
    ScopedLogCapture()
    {
        mPreviousCout = std::cout.rdbuf(mConsole.rdbuf());
        Corvell::DestroyLogSingleton();
        const auto conf = KeystrandTest::MakeTempFolder("descBlog") / "log.conf";
        std::ofstream(conf) << "LogInRelease 1\nLogOutputColors 0\ndescription info\nparameters info\n";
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

    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    void Write(const std::string& line) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.push_back(line);
    }

    /** Whether a line of the category and level holds `text`. */
    bool HasLine(std::string_view category, std::string_view level, std::string_view text)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const auto& line : mLines)
            if (line.find("| " + std::string(category) + " ") != std::string::npos
                && line.find("| " + std::string(level) + " ") != std::string::npos
                && line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    std::stringstream mConsole;
    std::streambuf* mPreviousCout = nullptr;
    std::mutex mMutex;
    std::vector<std::string> mLines;
};

/** An exception's text without the "(file:line)" that CException appends. */
inline std::string MessageOf(const std::exception& error)
{
    static const std::regex location(R"(\([^()]*:[0-9]+\)$)");
    return std::regex_replace(std::string(error.what()), location, "");
}

/** The message `action` throws, or "<no exception>". */
inline std::string ThrownMessage(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        return MessageOf(error);
    }
    return "<no exception>";
}

/** A parsed XML snippet whose first element is `Root()`. */
class Snippet
{
public:
    explicit Snippet(std::string text) : mDocument(xml_tools::ParseString(std::move(text), false)) {}
    const xml_tools::Element* Root() const { return mDocument->mRoot; }

private:
    std::unique_ptr<xml_tools::XmlDocument> mDocument;
};

/** A read context over a fresh descriptor set, without a loader. */
class ContextFixture : public ::testing::Test
{
protected:
    ContextFixture() { mContext.mDescriptorSet = &mDescriptors; }

    /** Parses `xml` and keeps it alive for the test. */
    const xml_tools::Element* Parse(const std::string& xml)
    {
        mSnippets.push_back(std::make_unique<Snippet>(xml));
        return mSnippets.back()->Root();
    }

    const ItemList* Registered(const std::string& name) const
    {
        const auto found = mContext.mItemLists.find(name);
        return found != mContext.mItemLists.end() ? found->second : nullptr;
    }

    InstrumentParamDesc mDescriptors;
    ParsingContext mContext;
    std::vector<std::unique_ptr<Snippet>> mSnippets;
};

inline std::vector<std::string> Names(const ItemList* list)
{
    return list != nullptr ? list->mItems : std::vector<std::string> {};
}

inline std::vector<int32_t> Values(const ItemList* list)
{
    return list != nullptr ? list->mProcessorValues : std::vector<int32_t> {};
}

} // namespace ContentLoaderBTest
