/*
 * Tests reading a samplesmanager XML node into parallel lists of sample parameters, processor
 * parameters and export subfolders, plus the extension and ignore lists. Most tests go through
 * ReadNode, which parses the text and calls the reader once in its constructor, so a test only has
 * to look at the fields. The last test covers the lookup of an instrument's samples folder under
 * the data root.
 */
#include "wrapperlib/src/Samples/SampleExportHelper.h"

#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "tests/wrapperlib/Samples/SamplesTestSupport.h"

#include <gtest/gtest.h>

using namespace Corvell::WrapperLib;

namespace
{
/** One parsed samplesmanager node and the lists read from it. */
struct ReadNode
{
    // Names resolve to themselves here, so the lists can be compared as text. The made-up
    // instrument has no samples folder, which makes the user folder come back empty. A malformed
    // node throws out of this constructor.
    explicit ReadNode(const std::string& xml, const Corvell::TextConstants& constants = {}) : mText(xml)
    {
        // The parser works on a writable buffer, so the text is copied into a member that lives as
        // long as the document.
        mDocument.parse<0>(mText.data());
        mNode = mDocument.first_node();
        SampleExportHelper::GetAllParametersAndExtensions(
            mNode, constants, mSamples, mProcessors, mExtensions, mUserFolder,
            [](const std::string& name) { return name; }, "NoSuchInstrument", mIgnoredExt, mIgnoredFolders, mSubfolders,
            mFullInApp);
    }

    std::string mText;
    xml_tools::Document mDocument;
    xml_tools::Element* mNode = nullptr;
    std::vector<std::string> mSamples, mProcessors, mExtensions, mIgnoredExt, mIgnoredFolders, mSubfolders;
    // Starts with a value the reader does not produce here, so that an empty result proves it was
    // written.
    std::string mUserFolder = "unset";
    bool mFullInApp = true;
};
} // namespace

TEST(SampleExportHelper, ReadsParametersListsAndSubfolders)
{
    // A separator at the end adds no item, but one at the start does: ".wav;${ext};" gives two
    // extensions, ";.aif" gives an empty item and .aif. Constants are replaced in both attributes
    // and children, and the unknown attribute causes no error.
    const ReadNode read(
        R"(<samplesmanager extension=".wav;${ext};" ignore-export-ext=";.aif" ignore-export-folders="Tmp;Old" unknown="x">
        <sample param="Sample1" processor_param="Path1" export-subfolder="${sub}"/>
        <sample param="Sample2" processor_param="Path2"/>
      </samplesmanager>)",
        { { "ext", ".flac" }, { "sub", "Drums" } });
    EXPECT_EQ(read.mSamples, (std::vector<std::string>{ "Sample1", "Sample2" }));
    EXPECT_EQ(read.mProcessors, (std::vector<std::string>{ "Path1", "Path2" }));
    // A sample without a subfolder adds an empty string, which keeps the three lists aligned by
    // index.
    EXPECT_EQ(read.mSubfolders, (std::vector<std::string>{ "Drums", "" }));
    EXPECT_EQ(read.mExtensions, (std::vector<std::string>{ ".wav", ".flac" }));
    EXPECT_EQ(read.mIgnoredExt, (std::vector<std::string>{ "", ".aif" }));
    EXPECT_EQ(read.mIgnoredFolders, (std::vector<std::string>{ "Tmp", "Old" }));
    EXPECT_TRUE(read.mUserFolder.empty());
}

TEST(SampleExportHelper, NoExtensionAttributeGivesEmptyList)
{
    const ReadNode read("<samplesmanager/>");
    EXPECT_TRUE(read.mExtensions.empty());
    EXPECT_TRUE(read.mSamples.empty());
}

// The flag is on when the leading integer is above zero: "  1abc" reads as 1, while "word" and an
// empty value count as 0 and -3 is below it.
TEST(SampleExportHelper, FullInAppExportReadsLeadingInteger)
{
    struct Case
    {
        const char* mValue;
        bool mExpected;
    };
    const std::vector<Case> cases = {
        { "0", false }, { "word", false }, { "-3", false }, { "2", true }, { "  1abc", true }, { "", false },
    };
    for (const Case& c : cases)
    {
        const ReadNode read(std::string("<samplesmanager full-inapp-export=\"") + c.mValue + "\"/>");
        EXPECT_EQ(read.mFullInApp, c.mExpected) << c.mValue;
    }
}

TEST(SampleExportHelper, RefusesBadChildren)
{
    struct Case
    {
        const char* mXml;
        const char* mMessage;
    };
    const std::vector<Case> cases = {
        { "<samplesmanager><other param=\"a\" processor_param=\"b\"/></samplesmanager>",
          "[SAMPLES MANAGER] unknown tag name other" },
        { "<samplesmanager><sample param=\"a\"/></samplesmanager>",
          "[SAMPLES MANAGER] missing param id for sample and/or processor path sample" },
        { "<samplesmanager><sample processor_param=\"a\"/></samplesmanager>",
          "[SAMPLES MANAGER] missing param id for sample and/or processor path sample" },
    };
    for (const Case& c : cases)
    {
        try
        {
            ReadNode read(c.mXml);
            ADD_FAILURE() << "no exception for " << c.mXml;
        }
        catch (const Corvell::CException& e)
        {
            const std::string what = e.what();
            // Searching backwards from position 0 can only match at the start, so the message must
            // begin with this text; the function name may follow anywhere.
            EXPECT_EQ(what.rfind(c.mMessage, 0), 0u) << what;
            EXPECT_NE(what.find("GetAllParametersAndExtensions"), std::string::npos) << what;
        }
    }
}

// The lists can also hold numeric identifiers, which come from the resolver passed in: A becomes 7
// and B becomes 8.
TEST(SampleExportHelper, IdentifierFormUsesResolver)
{
    std::string text = R"(<samplesmanager><sample param="A" processor_param="B"/></samplesmanager>)";
    xml_tools::Document document;
    document.parse<0>(text.data());
    std::vector<int32_t> samples, processors;
    std::vector<std::string> extensions, ignoredExt, ignoredFolders, subfolders;
    std::string userFolder;
    bool fullInApp = false;
    SampleExportHelper::GetAllParametersAndExtensions(
        document.first_node(), {}, samples, processors, extensions, userFolder,
        [](const std::string& name) { return name == "A" ? 7 : 8; }, "X", ignoredExt, ignoredFolders, subfolders,
        fullInApp);
    EXPECT_EQ(samples, (std::vector<int32_t>{ 7 }));
    EXPECT_EQ(processors, (std::vector<int32_t>{ 8 }));
}

TEST(GetUserSamplesFolder, FindsNonEmptyFolderUnderDataRoot)
{
    const std::string& dataRoot = Corvell::Resources::GetInstance()->GetDataRoot();
    // With an empty root the test would create its folders relative to the working directory.
    ASSERT_FALSE(dataRoot.empty());
    const SamplesTest::fs::path folder = SamplesTest::fs::path(dataRoot) / "Samples" / "Piano One";
    SamplesTest::fs::create_directories(folder);
    // This check has to run before a.wav is written, because the same folder counts as soon as it
    // holds a file.
    EXPECT_EQ(GetUserSamplesFolder("Piano One"), "") << "an empty folder is no samples folder";
    SamplesTest::WriteFile(folder / "a.wav");
    EXPECT_EQ(GetUserSamplesFolder("Piano One"), folder.generic_string());
    EXPECT_EQ(GetUserSamplesFolder("../Piano One"), "");
    EXPECT_EQ(GetUserSamplesFolder(""), "");
}
