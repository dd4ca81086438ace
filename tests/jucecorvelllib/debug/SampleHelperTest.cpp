/*
 * Checks how the sample entries of one instrument are read from an XML document and how that
 * document is located. Small documents are put together from string helpers, written to a
 * temporary folder and read back into a SampleHelper. An absent file gives false and a log line,
 * while a malformed document or a missing entry for an instrument with samples throws. The path
 * setting is shared by the whole process, so the cases that depend on it set or clear it first.
 */
#include "jucecorvelllib/src/debug/SampleHelper.h"

#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
// Key 82 has samples; key 2 has none.
constexpr std::uint32_t kSampled = 82;
constexpr std::uint32_t kPlain = 2;

// The unnamed stream is destroyed at the end of its statement, so the text is flushed and the file
// closed before the path is returned.
std::string WriteDocument(const std::string& text)
{
    const fs::path path = MakeTempFolder("samples-parameters") / "SamplesParameters.xml";
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// The attributes are glued on right after the closing quote of value, so a caller that passes some
// must start them with a space, as in " export-all=\"2\"".
std::string Manager(std::uint32_t key, const std::string& attributes, const std::string& children)
{
    return "<samplesmanager value=\"" + GetInstrumentTableName(key) + "\"" + attributes + ">" + children
           + "</samplesmanager>";
}

std::string Root(const std::string& body) { return "<rootnode>" + body + "</rootnode>"; }
} // namespace

// One document with the expected outcome. samples and subFolders run in parallel: entry i of one
// belongs to entry i of the other, and a sample without a sub-folder still takes an empty string.
struct SampleHelperCase
{
    const char* label;
    std::uint32_t key;
    std::string document;
    bool result;
    std::vector<std::pair<std::string, int>> samples;
    std::vector<std::string> subFolders;
    // Checked even when the result is false: a matching element with export-all="1" and no samples
    // returns false but still sets this.
    bool exportAll;
};

TEST(SampleHelper, ReadsTheInstrumentsEntries)
{
    const std::string twoSamples = "<sample param=\"SampleA\" preview=\"1\" export-subfolder=\"Keys\"/>"
                                   "<sample param=\"SampleB\"/>";
    // An absent or non-numeric preview counts as 0, and any tried non-zero export-all, such as 2,
    // counts as true. An empty matching element does not end the search, so "Late" is found in the
    // next one. A refused sub-folder drops the whole sample: "a/../../b" enters a, leaves it and
    // then climbs one level above the start, so only "Keys/Soft" remains.
    const std::vector<SampleHelperCase> cases{
        {"two samples in order", kSampled, Root(Manager(kSampled, "", twoSamples)), true,
         {{"SampleA", 1}, {"SampleB", 0}}, {"Keys", ""}, false},
        {"export-all 0", kSampled, Root(Manager(kSampled, " export-all=\"0\"", twoSamples)), true,
         {{"SampleA", 1}, {"SampleB", 0}}, {"Keys", ""}, false},
        {"export-all 2", kSampled, Root(Manager(kSampled, " export-all=\"2\"", twoSamples)), true,
         {{"SampleA", 1}, {"SampleB", 0}}, {"Keys", ""}, true},
        {"first matching element empty", kSampled,
         Root(Manager(kSampled, "", "") + Manager(kSampled, "", "<sample param=\"Late\" preview=\"x\"/>")), true,
         {{"Late", 0}}, {""}, false},
        {"other elements and other instruments ignored", kSampled,
         Root("<other value=\"" + GetInstrumentTableName(kSampled) + "\"><sample param=\"No\"/></other>"
              + Manager(kPlain, "", "<sample param=\"Wrong\"/>")
              + Manager(kSampled, "", "<note/><sample param=\"Yes\"/>")),
         true, {{"Yes", 0}}, {""}, false},
        {"key outside the table matches an empty value", 150,
         Root(Manager(kSampled, "", "<sample param=\"No\"/>") + "<samplesmanager><sample param=\"Any\"/></samplesmanager>"),
         true, {{"Any", 0}}, {""}, false},
        {"instrument without samples and no element", kPlain, Root(Manager(kSampled, "", twoSamples)), false, {}, {},
         false},
        {"matching element without samples", kPlain, Root(Manager(kPlain, " export-all=\"1\"", "")), false, {}, {},
         true},
        {"climbing sub-folders refused", kSampled,
         Root(Manager(kSampled, "",
                      "<sample param=\"Up\" export-subfolder=\"../outside\"/>"
                      "<sample param=\"Deep\" export-subfolder=\"a/../../b\"/>"
                      "<sample param=\"Abs\" export-subfolder=\"/etc\"/>"
                      "<sample param=\"Nested\" export-subfolder=\"Keys/Soft\"/>")),
         true, {{"Nested", 0}}, {"Keys/Soft"}, false},
    };
    for (const auto& c : cases)
    {
        SampleHelper helper;
        // Filled in beforehand to show that reading replaces what an earlier use of the same
        // helper left behind.
        helper.mFolderName = "stale";
        EXPECT_EQ(ReadSampleHelper(WriteDocument(c.document), c.key, helper), c.result) << c.label;
        // Flattened into pairs so that one comparison covers the values, their number and their
        // order.
        std::vector<std::pair<std::string, int>> samples;
        for (const auto& entry : helper.mSamples)
            samples.emplace_back(entry.mParam, entry.mPreview);
        EXPECT_EQ(samples, c.samples) << c.label;
        EXPECT_EQ(helper.mExportSubFolders, c.subFolders) << c.label;
        EXPECT_EQ(helper.mExportAll, c.exportAll) << c.label;
        EXPECT_NE(helper.mFolderName, "stale") << c.label;
    }
}

TEST(SampleHelper, FailuresAreClear)
{
    LogCapture log({"sample error"});
    SampleHelper helper;
    // A file that cannot be found is an ordinary outcome, reported by false and a log line, unlike
    // the documents further down that exist and throw.
    EXPECT_FALSE(ReadSampleHelper((MakeTempFolder("samples-missing") / "SamplesParameters.xml").string(), kSampled, helper));
    EXPECT_FALSE(ReadSampleHelper("", kSampled, helper));
    // The log's source prefix, then the text as it stands.
    EXPECT_EQ(log.Count("SampleHelper.cpp:"), 2u) << log.AllLines();
    std::size_t missing = 0;
    for (std::string line : log.Lines())
    {
        // Line endings are stripped first, because the comparison below looks at the very end of
        // the line.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // The leading bracket closes the log prefix, so a match proves that nothing stands between
        // the prefix and the message.
        const std::string text = "] SamplesParameters.xml file not existing.";
        // The length test must come first: for a shorter line the unsigned subtraction would wrap
        // around and compare would throw out_of_range. The bool adds 0 or 1 to the count.
        missing += line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
    }
    EXPECT_EQ(missing, 2u) << log.AllLines();

    // A document cut off in mid-tag, one with another root element and one with no text all end in
    // the same message about the required root node.
    for (const std::string& document : {std::string("<rootnode><samplesmanager"), std::string("<other/>"), std::string()})
    {
        try
        {
            ReadSampleHelper(WriteDocument(document), kSampled, helper);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining documents are still tried.
            ADD_FAILURE() << document;
        }
        catch (const Corvell::CException& error)
        {
            EXPECT_NE(std::string(error.what()).find("Node (rootnode) required not defined "), std::string::npos)
                << error.what();
        }
    }

    try
    {
        // The document has an entry for key 2 only, while key 82 is known to have samples. That
        // mismatch throws, whereas the same gap for key 2 merely returns false.
        ReadSampleHelper(WriteDocument(Root(Manager(kPlain, "", "<sample param=\"A\"/>"))), kSampled, helper);
        ADD_FAILURE() << "an instrument with samples and no element goes on";
    }
    catch (const Corvell::CException& error)
    {
        EXPECT_NE(std::string(error.what())
                      .find("The instrument " + GetInstrumentTableName(kSampled)
                            + " has samples but no samplesmanager node defined in SamplesParameters.xml"),
                  std::string::npos)
            << error.what();
    }
    // The text is logged as well as thrown, so it can be found even if a caller swallows the
    // exception.
    EXPECT_TRUE(log.HasLine("sample", "error",
                            "] The instrument " + GetInstrumentTableName(kSampled)
                                + " has samples but no samplesmanager node defined in SamplesParameters.xml"))
        << log.AllLines();
}

TEST(SampleHelper, FileComesFromTheSettingOrTheResources)
{
    const std::string path = WriteDocument(Root(Manager(kSampled, "", "<sample param=\"Set\"/>")));
    // The setting outlives this call and is seen by every later lookup in the process until it is
    // replaced.
    SetSamplesParametersPath(path);
    EXPECT_EQ(FindSamplesParametersPath(), path);
    SampleHelper helper;
    EXPECT_TRUE(GetSampleHelper(kSampled, helper));
    ASSERT_EQ(helper.mSamples.size(), 1u);
    EXPECT_EQ(helper.mSamples[0].mParam, "Set");

    // Clearing the setting hands the lookup back to the resources search and keeps the temporary
    // path from leaking into later cases.
    SetSamplesParametersPath("");
    // Whether a file is found here depends on where the tests run, so an empty result is accepted
    // and only a non-empty one is checked.
    const std::string found = FindSamplesParametersPath();
    // Never a folder climbed to from the module: only what the resources search finds.
    if (!found.empty())
    {
        EXPECT_TRUE(fs::is_regular_file(found)) << found;
    }
}

TEST(SampleHelper, WithoutASettingTheFileIsReadFromTheSourceTreeBesideTheModule)
{
    const fs::path root = MakeTempFolder("samples-parameters-tree");
    // The expected file is beside the bundle, in the build folder. From the .so the way up goes
    // through x86_64-linux, Contents and keystrand_vst3.vst3 to build, and then down into
    // jucecorvelllib/data.
    const fs::path module = root / "build" / "keystrand_vst3.vst3" / "Contents" / "x86_64-linux" / "keystrand_vst3.so";
    // Only the folders are created. The module file itself does not exist, so the lookup must work
    // from its path alone.
    fs::create_directories(module.parent_path());
    Corvell::Resources resources(Corvell::Resources::Layout { module.string(), (root / "data").string() });
    // A path left in the setting could answer in place of the resources passed in below.
    SetSamplesParametersPath("");

    LogCapture log({ "sample error" });
    EXPECT_EQ(FindSamplesParametersPath(resources), "");
    const fs::path beside = root / "build" / "jucecorvelllib" / "data" / "resources" / "samples" / "SamplesParameters.xml";
    // A failed lookup names the full path it tried, and does so once.
    EXPECT_EQ(log.Count("SamplesParameters.xml not found, looked for at " + beside.string()), 1u) << log.AllLines();

    // The file is created only after the first lookup has failed. The same resources object then
    // finds it, so a miss is not remembered.
    fs::create_directories(beside.parent_path());
    std::ofstream(beside) << Root(Manager(kSampled, "", "<sample param=\"Set\"/>"));
    EXPECT_EQ(FindSamplesParametersPath(resources), beside.string());
}

} // namespace KeystrandTest
