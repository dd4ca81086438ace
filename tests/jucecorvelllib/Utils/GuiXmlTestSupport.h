#pragma once

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "tests/support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

} // namespace KeystrandTest
