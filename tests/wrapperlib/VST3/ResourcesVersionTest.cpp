// The module's version against the version its GUI resources declare.

#include "tests/support/TestEnvironment.h"

#include "wrapperlib/src/VST3/ResourcesVersion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

using namespace Corvell::WrapperLib;

TEST(ResourcesVersion, IsDeclaredByTheGuiFileOrElseTheModulesOwn)
{
    const std::filesystem::path folder = KeystrandTest::MakeTempFolder("resources-version");
    struct Case
    {
        const char* mName;
        const char* mText; // null: no file
        const char* mExpected;
    };
    // No file declares 9.9, so that result can only be the fallback passed in. It is expected for
    // a root without the attribute, for broken XML, for a root element of another name and for a
    // file that does not exist.
    const Case cases[] = {
        { "declared", R"(<rootnode resources_version="1.7.1.5024"><xmlfile filename="a.xml"/></rootnode>)", "1.7.1.5024" },
        { "older", R"(<rootnode resources_version="1.6.0.1"/>)", "1.6.0.1" },
        { "undeclared", "<rootnode/>", "9.9" },
        { "broken", "<rootnode resources_version=", "9.9" },
        { "other root", R"(<view resources_version="1.0"/>)", "9.9" },
        { "missing", nullptr, "9.9" },
    };
    for (const Case& c : cases)
    {
        const std::filesystem::path path = folder / (std::string(c.mName) + ".xml");
        // The null text leaves the path without a file. Otherwise the temporary stream closes at
        // once, so the text is complete before it is read.
        if (c.mText != nullptr)
            std::ofstream(path) << c.mText;
        EXPECT_EQ(ReadResourcesVersion(path.string(), "9.9"), c.mExpected) << c.mName;
    }
    // An empty path counts as no file and gives the fallback as well.
    EXPECT_EQ(ReadResourcesVersion("", "9.9"), "9.9");
}

TEST(ResourcesVersion, AMismatchNamesBothVersionsAndTheRemedy)
{
    // Equal versions give an empty text, which means there is nothing to report.
    EXPECT_EQ(ResourcesVersionMismatchText("1.7.1.5024", "1.7.1.5024"), "");
    EXPECT_EQ(ResourcesVersionMismatchText("1.7.1.5024", "1.7.1"),
              "The instrument version (1.7.1.5024) does not match its resources version (1.7.1).\n\nTo resolve this "
              "issue:\n- Make sure the VST paths matches the plugin folder defined in your DAW.\n");
    // Byte for byte: a trailing blank is a mismatch.
    EXPECT_NE(ResourcesVersionMismatchText("1.7.1.5024", "1.7.1.5024 "), "");
}

} // namespace
