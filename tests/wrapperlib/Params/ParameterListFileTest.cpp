/*
 * Fills one table in the process-wide registry and checks the XML that WriteParameterListXML makes
 * of it: the exact text, the names read back by a parser, the replacement of an older file and the
 * answer on failure. The tests share the table under kListKey, so each calls FillListTable first
 * and can run alone or in any order.
 */
#include "wrapperlib/src/Params/ParameterListFile.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/Params/ParamsLogCapture.h"
#include "tests/wrapperlib/Params/ParamsTestTables.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/MidiCCParams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Corvell::WrapperLib;
using ParamsTest::AddInternal;
using ParamsTest::AddVst;
using ParamsTest::MakeDescriptor;

namespace
{
// Must not be a key that other tests in the same process register, since FillListTable takes a
// table found under it for its own.
constexpr int32_t kListKey = 9301;

// Binary mode keeps the line ends as they are on disk, so the exact comparison covers them too. A
// file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fills the table only once per process. The registry keeps it between tests, and a second fill
// would append each parameter again and break the exact layout.
void FillListTable()
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    if (registry->Contains(kListKey))
        return;
    registry->Add(kListKey);
    InstrumentParamDesc& table = registry->Find(kListKey);
    ParameterDescriptor volume = MakeDescriptor("Volume");
    volume.mDisplayName = "Main Volume";
    AddVst(table, volume);
    ParameterDescriptor quoted = MakeDescriptor("Drive");
    // Holds the five characters that XML has predefined entities for, so one name covers the whole
    // escaping.
    quoted.mDisplayName = "Say \"A\" & <B> 'C'";
    AddVst(table, quoted);
    ParameterDescriptor helper = MakeDescriptor("MIDI CC helper 0 [1]");
    // The expected file has no entry for this one: a VST parameter with this host flag is left out
    // of the list.
    helper.mHostFlags = ParamFlags::kHostMidiCCHelper;
    AddVst(table, helper);
    ParameterDescriptor internal = MakeDescriptor("Hidden");
    internal.mHostFlags = ParamFlags::kHostMidiCCHelper; // internal parameters are all listed
    AddInternal(table, internal);
    AddInternal(table, MakeDescriptor("Other"));
}
} // namespace

TEST(ParameterListFileTest, WritesTheExactLayoutWithNamesEscaped)
{
    FillListTable();
    const auto path = KeystrandTest::MakeTempFolder("paramlist") / "params.xml";
    ASSERT_TRUE(WriteParameterListXML(path.string(), kListKey));
    EXPECT_EQ(ReadFile(path), "<rootnode>\n"
                              "<vst>\n"
                              "<param name=\"Volume\" display_name=\"Main Volume\"/>\n"
                              "<param name=\"Drive\" display_name=\"Say &quot;A&quot; &amp; &lt;B&gt; &apos;C&apos;\"/>\n"
                              "</vst>\n"
                              "<internal>\n"
                              "<param name=\"Hidden\" display_name=\"Hidden\"/>\n"
                              "<param name=\"Other\" display_name=\"Other\"/>\n"
                              "</internal>\n"
                              "</rootnode>\n"
                              "\n");
}

TEST(ParameterListFileTest, WrittenFileParsesBackToTheOriginalNames)
{
    FillListTable();
    const auto path = KeystrandTest::MakeTempFolder("paramlist") / "params.xml";
    ASSERT_TRUE(WriteParameterListXML(path.string(), kListKey));
    auto document = xml_tools::ParseString(ReadFile(path), false);
    ASSERT_NE(document->mRoot, nullptr);
    // Drive is the second entry under vst because the file keeps the order of the table.
    const auto* drive = document->mRoot->first_node("vst")->first_node("param")->next_sibling("param");
    ASSERT_NE(drive, nullptr);
    EXPECT_STREQ(drive->first_attribute("display_name")->value(), "Say \"A\" & <B> 'C'");
}

TEST(ParameterListFileTest, ReplacesAnExistingFile)
{
    FillListTable();
    const auto path = KeystrandTest::MakeTempFolder("paramlist") / "params.xml";
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the list is written.
    std::ofstream(path) << "old content that is much longer than nothing at all, surely";
    ASSERT_TRUE(WriteParameterListXML(path.string(), kListKey));
    // With position 0, rfind can match only at the very start, so new text appended after the old
    // would fail.
    EXPECT_EQ(ReadFile(path).rfind("<rootnode>", 0), 0u);
}

TEST(ParameterListFileTest, ReportsFailuresWithoutThrowing)
{
    FillListTable();
    ParamsTest::ScopedLogCapture log;
    const auto folder = KeystrandTest::MakeTempFolder("paramlist");
    // The parent folder does not exist. The call must answer false and must not create the folder
    // on the way.
    EXPECT_FALSE(WriteParameterListXML((folder / "missing" / "params.xml").string(), kListKey));
    EXPECT_GT(log.Count("Failed to write the parameter list file "), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));

    const auto unknown = folder / "unknown.xml";
    // For a key without a table the call has to fail before it creates the file, or an empty one
    // would stay behind.
    EXPECT_FALSE(WriteParameterListXML(unknown.string(), -31));
    EXPECT_FALSE(std::filesystem::exists(unknown));
}
