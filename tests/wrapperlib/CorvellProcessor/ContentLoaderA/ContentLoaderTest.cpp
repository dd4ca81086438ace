/*
 * Checks how an instrument's XML description is read: version, root flags, constants, conditions
 * and includes. Most tests write a description to a file through ReadDescription and look at the
 * result (1 for accepted, 2 for failed), the log and the parameter table; others call the static
 * ContentLoader functions with a ParsingContext of their own. Results per path and the processor
 * descriptors outlive a single read, so tests that read repeatedly clear the descriptors in
 * between, and loaders get fresh instrument keys.
 */
#include "tests/wrapperlib/CorvellProcessor/ContentLoaderA/DescriptionTestSupport.h"

#include "basictools/xml_tools/XmlDocument.h"

#include <gmock/gmock.h>

using namespace KeystrandTest;
using Corvell::WrapperLib::ContentLoader;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{

// Adds nothing to DescriptionTest; it gives these tests their own suite name and IncludeTest a
// base.
class ContentLoaderTest : public DescriptionTest
{
};

// Relies on MakeDescription writing exactly version="1.0.0", which is the 15 characters replaced.
// If that text changed, find would return npos and replace would throw std::out_of_range.
std::string WithVersion(const std::string& version)
{
    std::string xml = MakeDescription("", "");
    xml.replace(xml.find("version=\"1.0.0\""), 15, "version=\"" + version + "\"");
    return xml;
}

struct VersionCase
{
    std::string version;
    std::string error; // empty: accepted
};

TEST_F(ContentLoaderTest, ChecksTheDescriptionVersion)
{
    // Covers both sides of the limit: 127 is accepted in all three parts, 128 is refused in each.
    // A missing dot and a negative part have messages of their own.
    const std::vector<VersionCase> cases = {
        { "127.127.127", "" },
        { "1.2.3", "" },
        { "128.0.0", "Version major should be inferior to 127" },
        { "1.128.0", "Version minor should be inferior to 127" },
        { "1.0.128", "Version bugfix should be inferior to 127" },
        { "1.0", "Version without 2 . : 1.0" },
        { "1", "Version without . : 1" },
        { "-1.0.0", "Version major should not be negative" },
    };
    for (const VersionCase& test : cases)
    {
        const DescriptionRead read = ReadDescription(WithVersion(test.version));
        if (test.error.empty())
        {
            EXPECT_EQ(read.mResult, 1) << test.version << mLog.AllLines();
            // The three parts are joined again and compared with the input, which shows that they
            // are stored in order and unclipped.
            const auto parts = read.Table().GetDescriptionVersion();
            EXPECT_EQ(std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]),
                      test.version);
        }
        else
        {
            EXPECT_EQ(read.mResult, 2) << test.version;
            EXPECT_THAT(ErrorLine(read), StartsWith(test.error)) << test.version;
        }
        // The descriptors belong to the process, not to the loader; uncleared, the processors of
        // this case would still be there for the next read.
        Corvell::WrapperLib::ProcessorDescriptors::GetInstance()->ClearForTesting();
    }
}

// The log line carries the qualified name of the function that reported the error, in parentheses
// after the message.
TEST_F(ContentLoaderTest, VersionErrorsNameTheReader)
{
    const DescriptionRead read = ReadDescription(WithVersion("128.0.0"));
    EXPECT_THAT(ErrorLine(read), HasSubstr("(Corvell::WrapperLib::ContentLoader::ReadContent:"));
}

// A document with another root and an entirely empty one end in the same error. An empty included
// file is different: that one counts as a parse failure.
TEST_F(ContentLoaderTest, FailsWithoutRootNode)
{
    const std::vector<std::string> documents = {
        "<other version=\"1.0.0\"/>",
        "",
    };
    for (const std::string& document : documents)
    {
        const DescriptionRead read = ReadDescription(document);
        EXPECT_EQ(read.mResult, 2);
        EXPECT_THAT(ErrorLine(read), StartsWith("Node (rootnode) required not defined ")) << mLog.AllLines();
    }
}

// A missing main file is reported as a missing root node, with the path in the message, and not as
// a file that was not found.
TEST_F(ContentLoaderTest, FailsForMissingFile)
{
    const auto path = MakeTempFolder("missing") / "absent.xml";
    ContentLoader loader(NextInstrumentKey(), true, {});
    EXPECT_EQ(loader.Load(path.string(), "TestHost"), 2);
    EXPECT_TRUE(mLog.HasLine("description", "error",
                             "[XML] Error on parse file " + path.string() + " : Node (rootnode) required not defined "));
}

TEST_F(ContentLoaderTest, LogsTheParseErrorOfMalformedFile)
{
    // The last tag lacks its closing bracket, so the parser fails at the very end of the text.
    const DescriptionRead read = ReadDescription("<rootnode version=\"1.0.0\"><vst></rootnode");
    EXPECT_EQ(read.mResult, 2);
    EXPECT_THAT(ErrorLine(read), StartsWith("Failed to parse file: "));
}

// ReadContent is called without Load, so the loader has no path yet. It logs a notice and returns
// the failure code.
TEST_F(ContentLoaderTest, EmptyPathFailsWithoutReading)
{
    ContentLoader loader(NextInstrumentKey(), true, {});
    EXPECT_EQ(loader.ReadContent(std::string("TestHost")), 2);
    EXPECT_TRUE(mLog.HasLine("description", "notice", "[XML] File not initialized, unlock and exit."));
}

TEST_F(ContentLoaderTest, ReadsEachPathOncePerProcess)
{
    DescriptionRead first = ReadDescription(MakeDescription("<param name=\"Gain\"/>", ""));
    ASSERT_EQ(first.mResult, 1) << mLog.AllLines();

    // A second loader on the same path answers the first result without reading the file.
    WriteTextFile(first.mPath, "not xml at all");
    ContentLoader second(NextInstrumentKey(), true, {});
    EXPECT_EQ(second.Load(first.mPath.string(), "TestHost"), 1);
    // The remembered answer is just the result code. The second loader has no document, and no
    // parameter table is registered under its key, so a caller must not expect either after a
    // repeated path.
    EXPECT_EQ(second.mRootNode, nullptr);
    EXPECT_FALSE(Corvell::WrapperLib::InstrumentParamDescArray::GetInstance()->Contains(second.mInstrumentKey));
}

// Failures are remembered like successes: the file is valid by the second Load, but its path still
// answers 2 within this process.
TEST_F(ContentLoaderTest, AFailedPathKeepsFailing)
{
    DescriptionRead first = ReadDescription("<broken");
    ASSERT_EQ(first.mResult, 2);
    WriteTextFile(first.mPath, MakeDescription("", ""));
    ContentLoader second(NextInstrumentKey(), true, {});
    EXPECT_EQ(second.Load(first.mPath.string(), "TestHost"), 2);
}

TEST_F(ContentLoaderTest, LogsTheReadAndItsTiming)
{
    const DescriptionRead read = ReadDescription(MakeDescription("", ""));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    EXPECT_TRUE(mLog.HasLine("description", "notice", "Parsing processor contents file " + read.mPath.string()));
    EXPECT_TRUE(mLog.HasLine("description", "info", "[XML] Check Internal Params Mandatory."));
    // The expected text stops where the measured time would follow, as that differs from run to
    // run.
    EXPECT_TRUE(mLog.HasLine("timing", "info", "Read Parameter XML instrument.xml : "));
}

// The attribute is optional, and its absence gives an empty string, not an error.
TEST_F(ContentLoaderTest, StoresTheGeneratedVersion)
{
    const DescriptionRead with =
        ReadDescription(MakeDescription("", "", "instrument_version_generated=\"2.3.4-abc\""));
    ASSERT_EQ(with.mResult, 1) << mLog.AllLines();
    EXPECT_EQ(with.Table().GetGeneratedInstrumentVersion(), "2.3.4-abc");

    Corvell::WrapperLib::ProcessorDescriptors::GetInstance()->ClearForTesting();
    const DescriptionRead without = ReadDescription(MakeDescription("", ""));
    EXPECT_EQ(without.Table().GetGeneratedInstrumentVersion(), "");
}

// Attributes to put on the root node and the three loader flags expected from them.
struct RootFlagCase
{
    std::string attributes;
    bool patchery;
    bool allowAssignable;
    bool midiByDefault;
};

TEST_F(ContentLoaderTest, ReadsTheRootFlags)
{
    // The first row shows the defaults, and each later row flips a single flag, so a mix-up
    // between attributes would show. Both the digit and the word spelling of a boolean occur.
    const std::vector<RootFlagCase> cases = {
        { "", true, false, true },
        { "patchery_params=\"0\"", false, false, true },
        { "allow-assignable-internal-param=\"true\"", true, true, true },
        { "midi-assignable-by-default=\"false\"", true, false, false },
    };
    for (const RootFlagCase& test : cases)
    {
        Corvell::WrapperLib::ProcessorDescriptors::GetInstance()->ClearForTesting();
        const DescriptionRead read = ReadDescription(MakeDescription("", "", test.attributes));
        ASSERT_EQ(read.mResult, 1) << test.attributes << mLog.AllLines();
        EXPECT_EQ(read.mLoader->mPatcheryParams, test.patchery) << test.attributes;
        EXPECT_EQ(read.mLoader->mAllowAssignableInternalParam, test.allowAssignable) << test.attributes;
        EXPECT_EQ(read.mLoader->mMidiAssignableByDefault, test.midiByDefault) << test.attributes;
    }
}

// A value outside the four accepted spellings fails the read and does not fall back to the
// default, which is true for this flag.
TEST_F(ContentLoaderTest, RefusesRootFlagsThatAreNotBooleans)
{
    const DescriptionRead read = ReadDescription(MakeDescription("", "", "patchery_params=\"yes\""));
    EXPECT_EQ(read.mResult, 2);
    EXPECT_THAT(ErrorLine(read), StartsWith("Invalid argument for attribute patchery_params in node rootnode: "
                                            "required one of 0, false, 1, true instead of : yes"));
}

TEST_F(ContentLoaderTest, FailsWithoutMainProcessorInstanceWhenSingleProcessorLacksIt)
{
    // The processor has its library attributes but no instance, so the error has to name that
    // attribute.
    const std::string xml = R"(<rootnode version="1.0.0"><processor libname="e" libpath="." libpath64="."/>
        <vst/><internal/></rootnode>)";
    const DescriptionRead read = ReadDescription(xml, false);
    EXPECT_EQ(read.mResult, 2);
    EXPECT_THAT(ErrorLine(read), StartsWith("Attribute (instance) required not defined"));
}

TEST_F(ContentLoaderTest, LogsWhenNoProcessorIsMain)
{
    // Two processors are declared and neither is marked as the main one. The mandatory vst
    // parameters are included so that their absence is not what fails the read.
    const std::string xml = std::string(R"(<rootnode version="1.0.0">
        <processor instance="A" libname="a" libpath="." libpath64="."/>
        <processor instance="B" libname="b" libpath="." libpath64="."/>
        <vst>)") + kMandatoryVstParams + "</vst><internal/></rootnode>";
    const DescriptionRead read = ReadDescription(xml);
    EXPECT_EQ(read.mResult, 2);
    EXPECT_TRUE(mLog.HasLine("description", "error", "ProcessorDescriptors: main processor not found."));
    EXPECT_EQ(read.mLoader->mMainProcessorInstance, "");
}

//==============================================================================
// Constants

std::string WithConstants(const std::string& constants)
{
    // The first three arguments stay empty, which leaves out extra parameters and root attributes;
    // the constants go in as the fourth.
    return MakeDescription("", "", "", "<constants>" + constants + "</constants>");
}

// Values are expressions evaluated in document order: A is 2*3 = 6, then B is A+1 = 7. A name in
// braces may hold characters such as + that are refused in a bare name.
TEST_F(ContentLoaderTest, NumericConstantsSeeTheEarlierOnes)
{
    const DescriptionRead read = ReadDescription(
        WithConstants(R"(<double name="A" value="2*3"/><double name="B" value="A+1"/><double name="{x+y}" value="1"/>)"));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    EXPECT_DOUBLE_EQ(read.mLoader->mContext.mNumericConstants.at("A"), 6.0);
    EXPECT_DOUBLE_EQ(read.mLoader->mContext.mNumericConstants.at("B"), 7.0);
    EXPECT_TRUE(read.mLoader->mContext.mNumericConstants.contains("{x+y}"));
}

// Names are replaced inside longer text, and later constants see values already substituted: Shade
// turns from "dark Colour" into "dark red", and Alias, whose value is Shade, ends up the same.
TEST_F(ContentLoaderTest, StringConstantsAreSubstituted)
{
    const DescriptionRead read = ReadDescription(WithConstants(
        R"(<string name="Colour" value="red"/><string name="Shade" value="dark Colour"/><string name="Alias" value="Shade"/>)"));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    EXPECT_EQ(read.mLoader->mContext.mStringConstants.at("Shade"), "dark red");
    EXPECT_EQ(read.mLoader->mContext.mStringConstants.at("Alias"), "dark red");
}

TEST_F(ContentLoaderTest, IgnoreIfExistsSkipsOnlyWithOne)
{
    // The first value wins when the repeat carries the attribute with "1". The spelling "true"
    // does not count here, as the table of bad constants shows.
    const DescriptionRead kept = ReadDescription(WithConstants(
        R"(<double name="A" value="1"/><double name="A" value="2" ignore-if-exists="1"/>
           <string name="Gain" value="x"/><string name="Gain" value="y" ignore-if-exists="1"/>)"));
    ASSERT_EQ(kept.mResult, 1) << mLog.AllLines();
    EXPECT_DOUBLE_EQ(kept.mLoader->mContext.mNumericConstants.at("A"), 1.0);
    EXPECT_EQ(kept.mLoader->mContext.mStringConstants.at("Gain"), "x");
}

struct ConstantErrorCase
{
    std::string constants;
    // The beginning expected in the error line. An empty text matches any line, so such a case
    // checks the result code alone.
    std::string error;
};

TEST_F(ContentLoaderTest, RefusesBadConstants)
{
    // String constants are replaced by plain text search, so a name contained in another would be
    // ambiguous. Gain is refused after GainMax for that reason, and a repeated Gain gets the same
    // message because a name contains itself. Numeric constants report a repeat as already
    // existing. An empty name falls under the rule for the first character.
    const std::vector<ConstantErrorCase> cases = {
        { R"(<double name="1A" value="1"/>)", "Constants can't begin with a '-' or a number: 1A" },
        { R"(<double name="-A" value="1"/>)", "Constants can't begin with a '-' or a number: -A" },
        { R"(<string name="" value="1"/>)", "Constants can't begin with a '-' or a number: " },
        { R"(<double value="1"/>)", "Attribute (name) required not defined" },
        { R"(<double name="A"/>)", "Attribute (value) required not defined" },
        { R"(<double name="A+B" value="1"/>)",
          "Invalid arithmetic constant name \"A+B\": contains reserved characters ( ()*/\\%+-<>=!&|)" },
        { R"(<double name="A" value="1"/><double name="A" value="2"/>)", "Arithmetic constant \"A\" already exists !" },
        { R"(<double name="A" value="1"/><double name="A" value="2" ignore-if-exists="true"/>)",
          "Arithmetic constant \"A\" already exists !" },
        { R"(<string name="GainMax" value="1"/><string name="Gain" value="2"/>)",
          "Conflict in constant names (one is a substring of the other): Gain vs GainMax " },
        { R"(<string name="Gain" value="1"/><string name="Gain" value="2"/>)",
          "Conflict in constant names (one is a substring of the other): Gain vs Gain " },
        { R"(<double name="A" value="2 +"/>)", "" },
        { R"(<int name="A" value="1"/>)", "[Param XML] Couldn't parse constants node." },
    };
    for (const ConstantErrorCase& test : cases)
    {
        Corvell::WrapperLib::ProcessorDescriptors::GetInstance()->ClearForTesting();
        const DescriptionRead read = ReadDescription(WithConstants(test.constants));
        EXPECT_EQ(read.mResult, 2) << test.constants;
        EXPECT_THAT(ErrorLine(read), StartsWith(test.error)) << test.constants;
    }
}

// Parsing stops at the first unsupported element and returns false, but keeps what it has read: A
// is in the context, B, which follows the int, is not. Callers that get false therefore hold a
// partly filled context.
TEST_F(ContentLoaderTest, UnsupportedConstantStopsTheConstants)
{
    Corvell::NumericConstantsHash numbers;
    ContentLoader::ParsingContext context;
    auto document = xml_tools::ParseString(
        R"(<rootnode><constants><double name="A" value="1"/><int name="N" value="1"/><double name="B" value="2"/></constants></rootnode>)",
        false);
    EXPECT_FALSE(ContentLoader::ParseConstants(document->mRoot, context));
    EXPECT_TRUE(context.mNumericConstants.contains("A"));
    EXPECT_FALSE(context.mNumericConstants.contains("B"));
    EXPECT_TRUE(mLog.HasLine("gui", "error", "[XML] Constants Node not supported in param xml: int title = N"));
    EXPECT_TRUE(mLog.HasLine("gui", "error", "ContentLoader.cpp:"));
}

//==============================================================================
// The if element

struct IfCase
{
    std::string element;
    int expected; // 1 kept, 0 dropped, -1 error
    std::string error;
};

// Calls EvaluateIf directly on a lone element, with constants set by hand, so no description file
// is involved.
TEST_F(ContentLoaderTest, EvaluatesIfConstants)
{
    ContentLoader::ParsingContext context;
    // Switch is a string constant whose text is the name of a numeric one, so it takes a
    // substitution and then an evaluation to reach 1.
    context.mNumericConstants = { { "On", 1.0 }, { "Almost", 0.9 }, { "Two", 2.0 } };
    context.mStringConstants = { { "Switch", "On" } };
    // The value is cut to a whole number before it is compared: 0.9 becomes 0 and drops, 1.7
    // becomes 1 and keeps. What remains outside 0 and 1, such as 2 or -1, is an error.
    const std::vector<IfCase> cases = {
        { R"(<if constant="On"/>)", 1, "" },
        { R"(<if constant="Switch"/>)", 1, "" },
        { R"(<if constant="Almost"/>)", 0, "" },
        { R"(<if constant="1.7"/>)", 1, "" },
        { R"(<if constant="On - 1"/>)", 0, "" },
        { R"(<if constant="Two"/>)", -1, "<if>: constant must evaluate to 0 or 1." },
        { R"(<if constant="-1"/>)", -1, "<if>: constant must evaluate to 0 or 1." },
        { R"(<if/>)", -1, "if: Attribute (constant) required not defined" },
    };
    for (const IfCase& test : cases)
    {
        auto document = xml_tools::ParseString(test.element, false);
        if (test.expected >= 0)
        {
            EXPECT_EQ(ContentLoader::EvaluateIf(document->mRoot, context,
                                                Corvell::WrapperLib::ContentLoading::IfWalkKind::kParameters),
                      test.expected == 1)
                << test.element;
            continue;
        }
        // Errors arrive as exceptions, since the result can say no more than kept or dropped.
        try
        {
            ContentLoader::EvaluateIf(document->mRoot, context, Corvell::WrapperLib::ContentLoading::IfWalkKind::kCount);
            ADD_FAILURE() << "no error for " << test.element;
        }
        catch (const std::exception& error)
        {
            EXPECT_THAT(error.what(), StartsWith(test.error)) << test.element;
        }
    }
}

// The same rule through a whole read: the constants are known by the time the parameters are
// walked, so 1 keeps its parameter and 0.9 drops the other. The second member of what FindByName
// returns tells whether the name was found.
TEST_F(ContentLoaderTest, IfKeepsOrDropsParameters)
{
    const DescriptionRead read = ReadDescription(MakeDescription(
        R"(<if constant="Yes"><param name="Kept"/></if><if constant="Nearly"><param name="Dropped"/></if>)", "", "",
        R"(<constants><double name="Yes" value="1"/><double name="Nearly" value="0.9"/></constants>)"));
    ASSERT_EQ(read.mResult, 1) << mLog.AllLines();
    EXPECT_TRUE(read.Table().FindByName("Kept").second);
    EXPECT_FALSE(read.Table().FindByName("Dropped").second);
}

//==============================================================================
// Includes

class IncludeTest : public ContentLoaderTest
{
protected:
    // Includes are resolved against the folder of mCurrentFile. The name main.xml alone is enough
    // for that: the tests that call ResolveInclude directly do not write the file.
    void SetUp() override
    {
        ContentLoaderTest::SetUp();
        mFolder = MakeTempFolder("include");
        mContext.mCurrentFile = (mFolder / "main.xml").wstring();
    }

    // Parses a one-element document and keeps it in mDocuments, so the node passed on stays valid
    // for the rest of the test. The real path of the included file comes back in canonical.
    const xml_tools::Element* Resolve(const std::string& fileName, std::filesystem::path& canonical)
    {
        mDocuments.push_back(xml_tools::ParseString("<xmlfile_parameters filename=\"" + fileName + "\"/>", false));
        return ContentLoader::ResolveInclude(mDocuments.back()->mRoot, mContext, canonical);
    }

    // Turns the exception into its message. The text "no error" matches none of the expected
    // messages, so a missing exception fails the check and says why.
    std::string ResolveError(const std::string& fileName)
    {
        try
        {
            std::filesystem::path canonical;
            Resolve(fileName, canonical);
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return "no error";
    }

    std::filesystem::path mFolder;
    // Shared by all Resolve calls of one test, so the include cache carries over between them;
    // each test starts with a new fixture and an empty one.
    ContentLoader::ParsingContext mContext;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
};

TEST_F(IncludeTest, LoadsAFileOncePerRead)
{
    WriteTextFile(mFolder / "sub" / "part.xml", "<?xml version=\"1.0\"?><part><param name=\"P\"/></part>");
    std::filesystem::path first;
    std::filesystem::path second;
    const xml_tools::Element* root = Resolve("sub/part.xml", first);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::string(root->name()), "part");
    // The detour through ".." names the same file. Getting the same pointer back shows that the
    // cache is keyed by the real path and that nothing was parsed again.
    EXPECT_EQ(Resolve("sub/../sub/part.xml", second), root);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, std::filesystem::canonical(mFolder / "sub" / "part.xml"));
    EXPECT_EQ(mContext.mIncludeCache.size(), 1u);
}

TEST_F(IncludeTest, ReportsEveryFailure)
{
    // Three files that exist but are unusable in different ways: no text, mismatched tags, and a
    // declaration without an element. Each has its own message.
    WriteTextFile(mFolder / "empty.xml", "");
    WriteTextFile(mFolder / "broken.xml", "<part><x></part>");
    WriteTextFile(mFolder / "noroot.xml", "<?xml version=\"1.0\"?>");
    // This file exists and is valid, so a refusal is about its place and not its content. It is
    // tried by a relative and by an absolute path.
    WriteTextFile(mFolder.parent_path() / "outside.xml", "<part/>");
    // The messages are expected with forward slashes, which generic_string gives on every
    // platform.
    const std::string folder = mFolder.generic_string();

    EXPECT_THAT(ResolveError("absent.xml"), StartsWith("xml file '" + folder + "/absent.xml' not found."));
    EXPECT_THAT(ResolveError("empty.xml"), StartsWith("Failed to parse xml file '" + folder + "/empty.xml'"));
    EXPECT_THAT(ResolveError("broken.xml"), StartsWith("Failed to parse file: "));
    EXPECT_THAT(ResolveError("noroot.xml"), StartsWith("xml file '" + folder + "/noroot.xml' has no root node."));
    EXPECT_THAT(ResolveError("../outside.xml"), HasSubstr("is outside the instrument folder."));
    EXPECT_THAT(ResolveError((mFolder.parent_path() / "outside.xml").string()),
                HasSubstr("is outside the instrument folder."));

    // Without a filename there is no path to report, so just the fact of an exception is checked.
    mDocuments.push_back(xml_tools::ParseString("<xmlfile_parameters/>", false));
    std::filesystem::path canonical;
    EXPECT_THROW(ContentLoader::ResolveInclude(mDocuments.back()->mRoot, mContext, canonical), std::exception);
}

// The link sits inside the folder and its name has no "..", so comparing the written path would
// accept it. The refusal shows that the check is made on the path after links are followed.
TEST_F(IncludeTest, RefusesALinkLeadingOutOfTheFolder)
{
    WriteTextFile(mFolder.parent_path() / "secret.xml", "<part/>");
    std::filesystem::create_symlink(mFolder.parent_path() / "secret.xml", mFolder / "link.xml");
    EXPECT_THAT(ResolveError("link.xml"), HasSubstr("is outside the instrument folder."));
}

TEST_F(IncludeTest, IncludedFilesOfAReadAreCountedAndRead)
{
    // The included file brings its own constants, and they apply to the block beside them: nbblock
    // is Two = 2, so the block is repeated as Osc1 and Osc2, numbered from 1.
    WriteTextFile(mFolder / "params.xml", R"(<part><constants><double name="Two" value="2"/></constants>
        <block name="Osc" nbblock="Two"><param name="Level"/></block></part>)");
    const std::string xml = MakeDescription(R"(<xmlfile_parameters filename="params.xml"/>)", "");
    const auto path = WriteTextFile(mFolder / "main.xml", xml);
    // A full read with the loader's own context; the fixture's mContext plays no part here.
    ContentLoader loader(NextInstrumentKey(), true, {});
    ASSERT_EQ(loader.Load(path.string(), "TestHost"), 1) << mLog.AllLines();
    const auto& table = Corvell::WrapperLib::InstrumentParamDescArray::GetInstance()->Find(loader.mInstrumentKey);
    EXPECT_TRUE(table.FindByName("Osc1_Level").second);
    EXPECT_TRUE(table.FindByName("Osc2_Level").second);
    // The cache serves one read and is emptied at its end, so elements taken from included files
    // must not be kept beyond Load.
    EXPECT_TRUE(loader.mContext.mIncludeCache.empty());
}

// The refusal inside a full read: the exception does not leave Load but becomes result 2 and a log
// entry with the same message.
TEST_F(IncludeTest, IncludeOutsideTheInstrumentFolderFailsTheRead)
{
    WriteTextFile(mFolder.parent_path() / "elsewhere.xml", "<part><param name=\"Stolen\"/></part>");
    const auto path = WriteTextFile(mFolder / "main.xml",
                                    MakeDescription(R"(<xmlfile_parameters filename="../elsewhere.xml"/>)", ""));
    ContentLoader loader(NextInstrumentKey(), true, {});
    EXPECT_EQ(loader.Load(path.string(), "TestHost"), 2);
    EXPECT_THAT(mLog.AllLines(), HasSubstr("is outside the instrument folder."));
}

} // namespace
