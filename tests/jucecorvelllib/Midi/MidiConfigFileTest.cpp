/*
 * Checks how MIDI assignment configurations are read from XML, written back to it and kept on disk
 * by MidiConfigManager. Small helpers turn assignment elements into configurations and
 * configurations into text, so reading and writing rules can be tested on plain strings. Two
 * fixture classes then run whole load, save, import and export rounds: one names its files in a
 * temporary folder, the other sets up a fake bundle and the shared data root and lets the manager
 * choose its own paths. Several rounds end with a second, fresh manager reading the result, which
 * shows what reached the file and not just what stayed in memory.
 */
#include "jucecorvelllib/src/Midi/MidiConfigFile.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include "basictools/resources/Resources.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "tests/support/FakeBundle.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>

using namespace Corvell::JuceCorvellLib;

namespace
{

// The folder of the fixture files comes in as a macro from the build, and paths are made by
// appending a slash and a name.
const std::string kFixtures = KEYSTRAND_TEST_FIXTURES;

// Wraps the given elements in one configuration named T, so the result holds one entry even when
// its assignments are refused. Tests can then tell a dropped assignment from a dropped
// configuration. Without a resolver argument an empty one is passed, and assignments that give a
// parameter by name can't be resolved.
std::vector<MidiAssignmentConfig> Read(const std::string& assignments, const ParamNameResolver& resolver = {})
{
    const auto document = xml_tools::ParseString("<rootnode><midiconfig name=\"T\">" + assignments + "</midiconfig></rootnode>", false);
    std::vector<MidiAssignmentConfig> configs;
    GetMidiConfigsFromXmlDocument(configs, document->mRoot, resolver);
    return configs;
}

// Prints just the midiconfig node, without the root around it. The text is returned as a string of
// its own, because the nodes end with the local document.
std::string Written(const MidiAssignmentConfig& config, bool controllerFileForm)
{
    xml_tools::Document document;
    xml_tools::Element* root = xml_tools::CreateDocument(&document);
    WriteMidiConfigNode(document, *root, config, controllerFileForm);
    return xml_tools::PrintNode(root->first_node("midiconfig"));
}

// Reads in binary mode so that line ends reach the comparisons as they are on disk. A file that
// can't be opened gives an empty string, so a later search for expected text fails instead of the
// read.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

//==============================================================================
// Reading one assignment

struct ReadCase
{
    const char* name;
    std::string element;
    // False means the element must be refused as a whole. The fields after it are then not looked
    // at, which is why such cases fill them with zeros.
    bool stored;
    int32_t cc;
    int32_t ch;
    int32_t paramId;
    // Ranges are compared after rounding to steps of 1/127, so a case lists the rounded fraction
    // and not the number in its XML.
    float min;
    float max;
    int32_t takeover;
    bool relative;
};

class ReadAssignment : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadAssignment, TakesOrSkipsTheElement)
{
    const ReadCase& c = GetParam();
    const auto configs = Read(c.element);
    // A refused assignment leaves its configuration in place, just empty.
    ASSERT_EQ(configs.size(), 1u);
    const MidiAssignmentConfig& config = configs.front();
    EXPECT_EQ(config.ccTable.size(), c.stored ? 1u : 0u);
    if (!c.stored)
        return;
    const MidiAssignmentInfo info = config.GetAssignment(c.cc, c.ch);
    ASSERT_TRUE(info.found);
    EXPECT_EQ(info.paramId, c.paramId);
    EXPECT_FLOAT_EQ(info.min, c.min);
    EXPECT_FLOAT_EQ(info.max, c.max);
    EXPECT_EQ(info.takeover, c.takeover);
    EXPECT_EQ(info.relative, c.relative);
}

// Numbers are read up to the first character that doesn't fit: "7x" is 7, "+12abc" is 12 and
// "0.5.5" is 0.5. A range end is clamped to 0..1 and rounded to the nearest 1/127: 0.25 * 127 =
// 31.75 gives 32, 0.75 * 127 = 95.25 gives 95, and 0.5 * 127 = 63.5 gives 64. The channel
// 4294967296 is 2 to the power of 32, which would wrap to the valid channel 0 if it were cut to 32
// bits before the range check. An isrelative of 2 doesn't count as set, and controllers go up to
// 129, beyond the 7-bit range.
INSTANTIATE_TEST_SUITE_P(
    Elements, ReadAssignment,
    ::testing::Values(
        ReadCase { "Plain", R"(<assignment controller="7" paramid="12" channel="0"/>)", true, 7, 0, 12, 0.0f, 1.0f, 0, false },
        ReadCase { "RangeClamped", R"(<assignment controller="7" paramid="12" channel="0" min="-0.5" max="2"/>)", true, 7, 0, 12, 0.0f, 1.0f, 0, false },
        ReadCase { "Range", R"(<assignment controller="7" paramid="12" channel="3" min="0.25" max="0.75" isrelative="1"/>)", true, 7, 3, 12, 32 / 127.0f, 95 / 127.0f, 0, true },
        ReadCase { "LeadingDigits", R"(<assignment controller="7x" paramid="+12abc" channel=" 2" min="0.5.5" isrelative="2"/>)", true, 7, 2, 12, 64 / 127.0f, 1.0f, 0, false },
        ReadCase { "TakeoverKeyword", R"(<assignment controller="7" paramid="12" channel="0" takeover="scale"/>)", true, 7, 0, 12, 0.0f, 1.0f, kTakeoverScale, false },
        ReadCase { "TakeoverCapitalised", R"(<assignment controller="7" paramid="12" channel="0" takeover="Hook"/>)", false, 0, 0, 0, 0, 0, 0, false },
        ReadCase { "PlaylistControllerStillAssigned", R"(<assignment controller="0" paramid="12" channel="0"/>)", true, 0, 0, 12, 0.0f, 1.0f, 0, false },
        ReadCase { "PitchBend", R"(<assignment controller="129" paramid="12" channel="15"/>)", true, 129, 15, 12, 0.0f, 1.0f, 0, false },
        ReadCase { "FirstAttributeCounts", R"(<assignment controller="7" controller="9" paramid="12" channel="0"/>)", true, 7, 0, 12, 0.0f, 1.0f, 0, false },
        ReadCase { "BothParamAndParamid", R"(<assignment controller="7" param="Volume" paramid="12" channel="0"/>)", false, 0, 0, 0, 0, 0, 0, false },
        ReadCase { "ParamNameWithoutResolver", R"(<assignment controller="7" param="Volume" channel="0"/>)", false, 0, 0, 0, 0, 0, 0, false },
        ReadCase { "ControllerAndRpn", R"(<assignment controller="7" rpn="1" paramid="12" channel="0"/>)", false, 0, 0, 0, 0, 0, 0, false },
        ReadCase { "ControllerTooLarge", R"(<assignment controller="130" paramid="12" channel="0"/>)", false, 0, 0, 0, 0, 0, 0, false },
        ReadCase { "ControllerNegative", R"(<assignment controller="-1" paramid="12" channel="0"/>)", false, 0, 0, 0, 0, 0, 0, false },
        ReadCase { "ChannelTooLarge", R"(<assignment controller="7" paramid="12" channel="16"/>)", false, 0, 0, 0, 0, 0, 0, false },
        ReadCase { "ChannelHuge", R"(<assignment controller="7" paramid="12" channel="4294967296"/>)", false, 0, 0, 0, 0, 0, 0, false },
        ReadCase { "ChannelMissing", R"(<assignment controller="7" paramid="12"/>)", false, 0, 0, 0, 0, 0, 0, false },
        ReadCase { "NoControl", R"(<assignment paramid="12" channel="0"/>)", false, 0, 0, 0, 0, 0, 0, false }),
    [](const auto& info) { return std::string(info.param.name); });

struct RpnReadCase
{
    const char* name;
    std::string element;
    // At most one of the two flags is true in a case, since one element never fills both tables.
    // Both false means that the element is refused.
    bool nrpnStored;
    bool rpnStored;
};

class ReadRpnAssignment : public ::testing::TestWithParam<RpnReadCase>
{
};

TEST_P(ReadRpnAssignment, ChecksTheNumberAndKind)
{
    const auto configs = Read(GetParam().element);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs.front().nrpnTable.size(), GetParam().nrpnStored ? 1u : 0u);
    EXPECT_EQ(configs.front().rpnTable.size(), GetParam().rpnStored ? 1u : 0u);
}

// The numbers have 14 bits, so 16383 is the last one accepted and 16384 is refused. When an
// element has both kinds, nrpn wins over rpn. A negative number counts as if the attribute weren't
// there: controller -1 beside rpn 5 is stored as an RPN, while a lone rpn of -2 leaves nothing to
// assign.
INSTANTIATE_TEST_SUITE_P(Elements, ReadRpnAssignment,
                         ::testing::Values(RpnReadCase { "Nrpn", R"(<assignment nrpn="300" paramid="12" channel="1"/>)", true, false },
                                           RpnReadCase { "Rpn", R"(<assignment rpn="16383" paramid="12" channel="15"/>)", false, true },
                                           RpnReadCase { "BothCountsAsNrpn", R"(<assignment rpn="3" nrpn="4" paramid="12" channel="0"/>)", true, false },
                                           RpnReadCase { "NrpnTooLarge", R"(<assignment nrpn="16384" paramid="12" channel="0"/>)", false, false },
                                           RpnReadCase { "RpnNegative", R"(<assignment rpn="-2" paramid="12" channel="0"/>)", false, false },
                                           RpnReadCase { "NrpnBadChannel", R"(<assignment nrpn="3" paramid="12" channel="16"/>)", false, false },
                                           RpnReadCase { "NegativeControllerNamesNone", R"(<assignment controller="-1" rpn="5" paramid="12" channel="0"/>)", false, true },
                                           RpnReadCase { "NegativeNrpnNamesNone", R"(<assignment rpn="5" nrpn="-1" paramid="12" channel="0"/>)", false, true }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MidiConfigFile, ParamNamesGoThroughTheResolver)
{
    // The resolver answers -1 for a name it doesn't know. The reader then drops that one
    // assignment and keeps its neighbour, so controller 7 gets parameter 77 and controller 8 stays
    // free.
    const ParamNameResolver resolver = [](const std::string& name) { return name == "Volume" ? 77 : -1; };
    const auto configs = Read(R"(<assignment controller="7" param="Volume" channel="0"/><assignment controller="8" param="Nope" channel="0"/>)",
                              resolver);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs.front().GetParamId(7, 0), 77);
    EXPECT_FALSE(configs.front().IsAssigned(8, 0));
}

TEST(MidiConfigFile, ConfigurationsNeedANameAndMayBeEmpty)
{
    // The first configuration has a valid assignment but no name, and is skipped for that alone.
    // The second has no assignments and is kept. Its factory value of 2 reads as true, unlike
    // isrelative, where 2 reads as false.
    const auto document = xml_tools::ParseString(
        R"(<rootnode><midiconfig factory="1"><assignment controller="1" paramid="1" channel="0"/></midiconfig>)"
        R"(<midiconfig name="E" factory="2" readonly="1"/></rootnode>)",
        false);
    std::vector<MidiAssignmentConfig> configs;
    GetMidiConfigsFromXmlDocument(configs, document->mRoot, {});
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs.front().GetName(), "E");
    EXPECT_TRUE(configs.front().factory);
    EXPECT_TRUE(configs.front().readOnly);
    EXPECT_TRUE(configs.front().ccTable.empty());
}

TEST(MidiConfigFile, HostileFileKeepsOnlyItsValidAssignments)
{
    std::unique_ptr<xml_tools::XmlDocument> document;
    // The document is parsed without complaint, so refusing bad values is left to the step that
    // turns its nodes into configurations.
    ASSERT_TRUE(xml_tools::LoadXmlDocument(kFixtures + "/hostile.prefmidi.xml", document));
    std::vector<MidiAssignmentConfig> configs;
    GetMidiConfigsFromXmlDocument(configs, document->mRoot, {});
    ASSERT_EQ(configs.size(), 1u);
    const MidiAssignmentConfig& config = configs.front();
    EXPECT_TRUE(config.rpnTable.empty());
    EXPECT_TRUE(config.nrpnTable.empty());
    // Two assignments survive although their range texts aren't usable numbers: such a value
    // becomes 0 and doesn't cost the assignment.
    ASSERT_EQ(config.ccTable.size(), 2u);
    EXPECT_FLOAT_EQ(config.GetMinValue(11, 2), 0.0f) << "not a number reads as 0";
    EXPECT_FLOAT_EQ(config.GetMaxValue(11, 2), 0.0f) << "infinity reads as 0";
    EXPECT_FLOAT_EQ(config.GetMinValue(12, 2), 0.0f);
    EXPECT_FLOAT_EQ(config.GetMaxValue(12, 2), 0.0f);
}

//==============================================================================
// Writing

TEST(MidiConfigFile, WritesAttributesInTheirOrder)
{
    MidiAssignmentConfig config;
    config.SetName("Mine");
    // The arguments are controller, channel and parameter. The range, relative flag and takeover
    // mode are set afterwards, on the entry this call adds.
    config.AddCCAssignment(7, 3, 12, false, false);
    config.SetRange(7, 3, 0.25f, 0.75f);
    config.SetRelative(7, 3, true);
    config.SetTakeoverMode(7, 3, kTakeoverHook);
    config.AddCCAssignment(1, 0, 13, false, false);
    config.AddCCAssignment(2, 0, -1, false, false); // placeholder: not in the plain form
    // The last argument picks the table: true for NRPN, false for RPN. The plain form writes
    // neither, so this entry must be absent from the expected text.
    config.AddRpnNrpnAssignment(300, 0, 14, false, true);
    // Controller 1 comes before 7 although it was added later, so the order is that of the table.
    // The full range 0 to 1 is left out, while 0.25 and 0.75 appear as their rounded steps, 32/127
    // = 0.251969 and 95/127 = 0.748031. An isrelative attribute appears only where the flag is
    // set.
    EXPECT_EQ(Written(config, false),
              "<midiconfig name=\"Mine\" factory=\"0\">\n"
              "\t<assignment controller=\"1\" paramid=\"13\" channel=\"0\"/>\n"
              "\t<assignment controller=\"7\" paramid=\"12\" isrelative=\"1\" min=\"0.251969\" max=\"0.748031\" channel=\"3\"/>\n"
              "</midiconfig>\n");
}

TEST(MidiConfigFile, ControllerFormWritesEditableEntriesWithRpnAndNrpn)
{
    MidiAssignmentConfig config;
    config.SetName("Quillo mkII");
    config.factory = true;
    // A parameter of -1 keeps a controller in the table without assigning it. The controller form
    // writes such a placeholder when it is editable, so that the user can fill it later.
    config.AddCCAssignment(2, 0, -1, false, false);
    config.SetEditable(2, 0, true);
    config.AddCCAssignment(3, 0, 9, false, false); // not editable
    config.AddRpnNrpnAssignment(5, 1, 15, false, false);
    config.SetRpnNrpnRange(5, 1, 0.0f, 1.0f, false);
    config.SetRpnNrpnEditableFlag(5, 1, true, false);
    config.AddRpnNrpnAssignment(300, 0, 14, false, true);
    config.SetRpnNrpnRange(300, 0, 0.5f, 1.0f, true);
    config.SetRpnNrpnEditableFlag(300, 0, true, true);
    // Only editable entries appear, so controller 3 is missing, and NRPN entries come before RPN
    // ones. Their ranges use 14-bit steps: 0.5 * 16383 = 8191.5 is rounded to 8192, and 8192/16383
    // prints as 0.500031. With 7-bit steps it would have been 0.503937. Range ends at their
    // default, here a minimum of 0 or a maximum of 1, are left out.
    EXPECT_EQ(Written(config, true),
              "<midiconfig name=\"Quillo mkII\" factory=\"1\">\n"
              "\t<assignment controller=\"2\" paramid=\"-1\" channel=\"0\" editable=\"1\"/>\n"
              "\t<assignment nrpn=\"300\" paramid=\"14\" min=\"0.500031\" channel=\"0\" editable=\"1\"/>\n"
              "\t<assignment rpn=\"5\" paramid=\"15\" channel=\"1\" editable=\"1\"/>\n"
              "</midiconfig>\n");
}

/** Decimal commas for C++ streams and, when the system has one, for the C library too. */
class CommaDecimals : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
};

TEST(MidiConfigFile, NumbersIgnoreTheLocale)
{
    // The new locale takes ownership of the facet, so there is no delete for it. The former global
    // locale is kept to be put back at the end.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // A null name only asks for the current setting. The answer is copied into a string because a
    // later setlocale call may overwrite the buffer it points to.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // The first installed locale of these is used. On a system with none of them the C library
    // keeps its setting, and the test still covers the C++ streams through the facet.
    for (const char* name : { "de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR" })
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
            break;

    EXPECT_EQ(FormatFixed6(64 / 127.0), "0.503937");
    EXPECT_DOUBLE_EQ(ParseLeadingDecimal("0.25"), 0.25);
    EXPECT_DOUBLE_EQ(ParseLeadingDecimal("0,25"), 0.0) << "a comma ends the number";
    MidiConfigManager manager;
    // The manager takes the parameter first, then controller and channel, while AddCCAssignment of
    // a configuration takes the parameter last. The range call below likewise puts the two limits
    // before the controller.
    manager.SetMIDICCAssigned(12, 7, 0, false);
    manager.SetRange(0.25f, 0.75f, 7, 0, false);
    const std::string text = manager.SaveCurrentConfigToString();
    MidiConfigManager other;
    ASSERT_TRUE(other.LoadCurrentConfigFromString(text));
    // The table holds steps from 0 to 127, so 0.25 is kept as 32. A decimal comma in the saved
    // text would end the number early and give 0 here.
    EXPECT_EQ(other.GetConfig(false).FindCC(7, 0)->min, 32);
    EXPECT_EQ(other.GetConfig(false).FindCC(7, 0)->max, 95);

    // Both settings belong to the whole process, so tests that run later would see decimal commas
    // if they were left in place.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
}

//==============================================================================
// Files through the manager

class MidiConfigFiles : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so a test begins with its own manager
    // and asks for its folder anew.
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("midiconfig");
    MidiConfigManager mManager;

    std::string Copy(const std::string& fixture, const std::string& as)
    {
        std::filesystem::copy_file(kFixtures + "/" + fixture, mFolder / as, std::filesystem::copy_options::overwrite_existing);
        return (mFolder / as).string();
    }
};

TEST_F(MidiConfigFiles, FactoryFileStopsAtAnUnknownLayout)
{
    // A false result doesn't mean that nothing was loaded. Configurations ahead of the unknown
    // layout are listed and usable, and those behind it are missing.
    EXPECT_FALSE(mManager.LoadMIDIConfigs(kFixtures + "/factory.prefmidi.xml", true));
    EXPECT_TRUE(mManager.HasConfig({ "Generic", true })) << "Default is listed as Generic";
    EXPECT_TRUE(mManager.HasConfig({ "Marvox", true }));
    EXPECT_FALSE(mManager.HasConfig({ "Quillo 3", true })) << "after the unknown one";
    EXPECT_FALSE(mManager.HasConfig({ "Empty", true })) << "the load ended early";
    EXPECT_EQ(mManager.FindConfig({ "Generic", true }).FindCC(1, 0)->takeover, kTakeoverHook);
}

TEST_F(MidiConfigFiles, UserFileSelectsItsStartConfigurationAndSkipsEmpty)
{
    ASSERT_TRUE(mManager.LoadMIDIConfigs(kFixtures + "/user.prefmidi.xml", false));
    // The file itself names the configuration to start with. Loading selects it, so no
    // SelectConfig call is needed here.
    EXPECT_EQ(mManager.GetCurrentConfigName(), "Mine");
    EXPECT_EQ(mManager.GetConfig(false).GetParamId(21, 3), 30);
    EXPECT_FALSE(mManager.HasConfig({ "Empty", false }));
    EXPECT_EQ(mManager.GetControllerDefaultConfigNames()[11], "Mine");
    // Naming a missing file directly is a failure, whereas LoadAllMIDIConfigs accepts missing
    // files.
    EXPECT_FALSE(mManager.LoadMIDIConfigs((mFolder / "missing.xml").string(), false));
}

TEST_F(MidiConfigFiles, IncludesAreFollowedOnceAndStayInTheirFolder)
{
    // The main file pulls in others through include elements. One that leads outside the main
    // file's own folder is not followed, and it doesn't make the load fail either.
    ASSERT_TRUE(mManager.LoadFallbackMIDIConfigs(kFixtures + "/includes/main.prefmidi.xml", {}, false));
    EXPECT_TRUE(mManager.HasControllerConfig("Quillo mkII"));
    EXPECT_TRUE(mManager.HasControllerConfig("Marvox"));
    EXPECT_FALSE(mManager.HasControllerConfig("Hostile")) << "outside the including file's folder";
    EXPECT_EQ(mManager.GetControllerConfigName(), "Quillo mkII");
    EXPECT_EQ(mManager.GetAssignmentForCC(16, 0, true).paramId, 40);
}

TEST_F(MidiConfigFiles, UserControllerFileMergesEditableEntries)
{
    ASSERT_TRUE(mManager.LoadFallbackMIDIConfigs(kFixtures + "/includes/main.prefmidi.xml", {}, false));
    mManager.SelectControllerConfig("Marvox");
    // The last argument addresses the controller configuration instead of the plain one. The call
    // reports success, which is asserted because the rest of the test depends on this edit being
    // in the saved file.
    ASSERT_TRUE(mManager.SetMIDICCAssigned(50, 17, 0, true));
    const std::string path = (mFolder / "controllers.prefmidi.xml").string();
    ASSERT_TRUE(mManager.SaveMIDIConfigs(path, true));

    MidiConfigManager fresh;
    ASSERT_TRUE(fresh.LoadFallbackMIDIConfigs(kFixtures + "/includes/main.prefmidi.xml", {}, false));
    fresh.SelectControllerConfig("Marvox");
    // Passing true merges the file into the controller configurations already loaded instead of
    // setting up new ones. The factory file therefore has to be read first, as in the lines above.
    ASSERT_TRUE(fresh.LoadFallbackMIDIConfigs(path, {}, true));
    EXPECT_EQ(fresh.GetConfig(true).GetParamId(17, 0), 50);
    int32_t paramId = -1;
    ASSERT_TRUE(fresh.GetConfig(true).FindNrpnAssignment(300, 1, paramId));
    EXPECT_EQ(paramId, 42);
    // Controller 18 still has no parameter after the merge, and -1 is the answer for that.
    EXPECT_EQ(fresh.GetConfig(true).GetParamId(18, 0), -1);
    EXPECT_TRUE(fresh.GetConfig(true).readOnly) << "the factory file's flags stay";
}

TEST_F(MidiConfigFiles, SavedConfigurationsComeBackWithoutTemporaryFiles)
{
    ASSERT_TRUE(mManager.LoadMIDIConfigs(kFixtures + "/user.prefmidi.xml", false));
    mManager.SetMIDICCAssigned(33, 5, 1, false);
    mManager.StoreCurrentConfig(false);
    // Nothing here creates the tmp folder, so the save has to make it.
    const std::string path = (mFolder / "tmp" / "plugin.prefmidi.xml").string();
    ASSERT_TRUE(mManager.SaveMIDIConfigs(path, false));
    ASSERT_TRUE(mManager.SaveMIDIConfigs(path, false)) << "replacing an existing file";
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(mFolder / "tmp"))
        ++files;
    // A temporary file left over from either save would show up as a second entry.
    EXPECT_EQ(files, 1u);
    const std::string text = ReadText(path);
    EXPECT_NE(text.find("<rootnode version=\"2\">"), std::string::npos);
    EXPECT_NE(text.find("<defaultmidiconfig deprecated=\"1\" name=\"Mine\" factory=\"0\"/>"), std::string::npos);
    EXPECT_NE(text.find("<defaultconfigcontrollers midicontrollername=\"Quillo mkII\" config=\"Mine\"/>"), std::string::npos);

    MidiConfigManager fresh;
    ASSERT_TRUE(fresh.LoadMIDIConfigs(path, false));
    EXPECT_EQ(fresh.GetCurrentConfigName(), "Mine");
    EXPECT_EQ(fresh.GetConfig(false).GetParamId(5, 1), 33);
    EXPECT_EQ(fresh.GetConfig(false).GetParamId(21, 3), 30);
}

TEST_F(MidiConfigFiles, SavingIntoAnUnwritablePlaceFailsAndKeepsTheLists)
{
    EXPECT_FALSE(mManager.SaveMIDIConfigs("", false));
    // A folder with the name of the target file can't be replaced by a file, which makes the save
    // fail without depending on access rights.
    std::filesystem::create_directories(mFolder / "blocked.xml");
    EXPECT_FALSE(mManager.SaveMIDIConfigs((mFolder / "blocked.xml").string(), false));
}

TEST_F(MidiConfigFiles, TheUserFileNamesTheConfigurationInUseAndAReloadKeepsIt)
{
    // A manager that never read a user file, as on a first start.
    MidiAssignmentConfig config;
    config.SetName("Fresh");
    mManager.AddConfig({ "Fresh", false }, config, false);
    // Adding alone isn't relied on to select the configuration. The save then has to take the name
    // from the selection in use, since no file has ever supplied one.
    mManager.SelectConfig({ "Fresh", false });
    const std::string path = (mFolder / "plugin.prefmidi.xml").string();
    ASSERT_TRUE(mManager.SaveMIDIConfigs(path, false));
    EXPECT_NE(ReadText(path).find("<defaultmidiconfig deprecated=\"1\" name=\"Fresh\" factory=\"0\"/>"), std::string::npos)
        << ReadText(path);
    ASSERT_TRUE(mManager.LoadMIDIConfigs(path, false));
    EXPECT_EQ(mManager.GetCurrentConfigName(), "Fresh");

    // Earlier builds wrote an empty name: reading it keeps the selection.
    std::ofstream(path, std::ios::trunc) << R"(<rootnode version="2"><defaultmidiconfig deprecated="1" name="" factory="0"/>
        <midiconfig name="Fresh" factory="0"/></rootnode>)";
    ASSERT_TRUE(mManager.LoadMIDIConfigs(path, false));
    EXPECT_EQ(mManager.GetCurrentConfigName(), "Fresh");
}

TEST_F(MidiConfigFiles, AFailedSaveOfTheCurrentConfigurationKeepsItUnsaved)
{
    ASSERT_TRUE(mManager.LoadMIDIConfigs(kFixtures + "/user.prefmidi.xml", false));
    mManager.SetMIDICCAssigned(33, 5, 1, false);
    ASSERT_TRUE(mManager.GetConfig(false).modified);
    std::filesystem::create_directories(mFolder / "blocked.xml");
    // The call returns no result that is checked here, so the modified flag is what tells whether
    // the write succeeded. It is cleared only by the second call, whose path can be written, and
    // the edit itself survives the failure.
    mManager.AddConfigAndSave(mManager.GetConfig(false), (mFolder / "blocked.xml").string(), false);
    EXPECT_TRUE(mManager.GetConfig(false).modified) << "nothing was written";
    EXPECT_EQ(mManager.GetConfig(false).GetParamId(5, 1), 33);

    const std::string path = (mFolder / "plugin.prefmidi.xml").string();
    mManager.AddConfigAndSave(mManager.GetConfig(false), path, false);
    EXPECT_FALSE(mManager.GetConfig(false).modified);
}

TEST_F(MidiConfigFiles, ImportGivesTakenNamesASuffix)
{
    const std::string path = (mFolder / "export.xml").string();
    mManager.SetMIDICCAssigned(12, 7, 0, false);
    ASSERT_TRUE(mManager.ExportCurrentMIDIConfigOnFile(path, "A"));
    EXPECT_NE(ReadText(path).find("<rootnode>"), std::string::npos) << "exports carry no version";

    std::string name;
    // The file holds the name A on each pass. The first import takes it as it is, the second finds
    // A taken and uses A_1. The third finds A and then A_1 taken and appends again, giving A_1_1
    // and not A_2.
    for (const char* expected : { "A", "A_1", "A_1_1" })
    {
        ASSERT_TRUE(mManager.ImportMIDIConfigFromFile(path, name));
        EXPECT_EQ(name, expected);
        EXPECT_EQ(mManager.FindConfig({ expected, false }).GetParamId(7, 0), 12);
    }
    ASSERT_TRUE(mManager.ImportMIDIConfigFromFile(kFixtures + "/two-configs.prefmidi.xml", name));
    // A file with two configurations has no single name to report, so the name from the loop above
    // is cleared.
    EXPECT_EQ(name, "");
    EXPECT_TRUE(mManager.HasConfig({ "B", false }));
    EXPECT_FALSE(mManager.FindConfig({ "B", false }).IsAssigned(8, 0)) << "names need a resolver";
    EXPECT_FALSE(mManager.ImportMIDIConfigFromFile((mFolder / "none.xml").string(), name));
}

TEST_F(MidiConfigFiles, ImportRefusesALongTakenNameInsteadOfOverwriting)
{
    const std::string longName(100, 'L');
    MidiAssignmentConfig mine;
    mine.SetName(longName);
    // The existing configuration uses controller 1 and the imported one controller 2, so an
    // overwrite would be visible in both checks at the end.
    mine.AddCCAssignment(1, 0, 1, false, false);
    mManager.AddConfig({ longName, false }, mine, false);

    const std::string path = (mFolder / "long.xml").string();
    mManager.SetMIDICCAssigned(2, 2, 0, false);
    ASSERT_TRUE(mManager.ExportCurrentMIDIConfigOnFile(path, longName));
    std::string name = "unchanged";
    // The import returns true although it adds nothing. A caller sees the refusal only by the name
    // it passed in being left as it was.
    ASSERT_TRUE(mManager.ImportMIDIConfigFromFile(path, name));
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(mManager.FindConfig({ longName, false }).GetParamId(1, 0), 1) << "the user's configuration stays";
    EXPECT_FALSE(mManager.FindConfig({ longName, false }).IsAssigned(2, 0));
}

TEST_F(MidiConfigFiles, AFileOfManyConfigurationsGivesTheFirstOnes)
{
    // Every configuration read is looked up among the others: a file of a great many is cut.
    const std::size_t count = kMaxMidiConfigsRead + 6;
    std::string text = "<rootnode>";
    for (std::size_t i = 0; i < count; ++i)
        text += "<midiconfig name=\"C" + std::to_string(i) + "\"/>";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the manager opens it.
    std::ofstream(mFolder / "many.xml") << text << "</rootnode>";
    std::ofstream(mFolder / "includes.xml") << "<rootnode><include controllers=\"many.xml\"/>"
                                               "<include controllers=\"many.xml\"/></rootnode>";

    std::string name;
    ASSERT_TRUE(mManager.ImportMIDIConfigFromFile((mFolder / "many.xml").string(), name));
    // The manager starts out empty, so its count is exactly what the import let through. Reaching
    // the limit still counts as success.
    EXPECT_EQ(mManager.GetConfigCount(), kMaxMidiConfigsRead);
    EXPECT_TRUE(mManager.HasConfig({ "C" + std::to_string(kMaxMidiConfigsRead - 1), false }));
    EXPECT_FALSE(mManager.HasConfig({ "C" + std::to_string(kMaxMidiConfigsRead), false }));

    MidiConfigManager controllers;
    ASSERT_TRUE(controllers.LoadFallbackMIDIConfigs((mFolder / "includes.xml").string(), {}, false));
    EXPECT_TRUE(controllers.HasControllerConfig("C0"));
    EXPECT_FALSE(controllers.HasControllerConfig("C" + std::to_string(kMaxMidiConfigsRead))) << "across includes too";
}

TEST_F(MidiConfigFiles, ParseErrorsFailTheLoadAndLeaveTheLists)
{
    std::ofstream(mFolder / "broken.xml") << "<rootnode><midiconfig name=\"X\"><assignment";
    std::ofstream(mFolder / "noroot.xml") << "<other><midiconfig name=\"X\"/></other>";
    // The configuration ahead of the faulty include is valid, yet it must not be listed. This kind
    // of error rejects the whole file, unlike an unknown layout in a factory file, where the
    // earlier ones stay.
    std::ofstream(mFolder / "badinclude.xml") << "<rootnode><midiconfig name=\"X\"/><include/></rootnode>";
    std::string name;
    for (const char* file : { "broken.xml", "noroot.xml", "badinclude.xml" })
    {
        EXPECT_FALSE(mManager.LoadMIDIConfigs((mFolder / file).string(), false)) << file;
        EXPECT_FALSE(mManager.HasConfig({ "X", false })) << file;
    }
    EXPECT_FALSE(mManager.ImportMIDIConfigFromFile((mFolder / "broken.xml").string(), name));
    EXPECT_FALSE(mManager.ImportMIDIConfigFromFile((mFolder / "noroot.xml").string(), name));
    EXPECT_EQ(mManager.GetConfigCount(), 0u);
}

} // namespace

namespace
{

// Tests for the paths the manager picks by itself. They lie partly below a data root that these
// tests share, so leftovers are removed before and after each test. Otherwise a user file or saved
// factory file from one test would change which file the next one reads.
class MidiConfigFileLocations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KeystrandTest::RemoveTestPath(mPreferences);
        KeystrandTest::RemoveTestPath(mSavedFactory);
    }
    void TearDown() override { SetUp(); }

    void Copy(const char* fixture, const std::filesystem::path& target) const
    {
        mBundle.Write(target, ReadText(kFixtures + "/" + fixture));
    }
    // Within this class the name hides the free function ReadText above. The empty braces stand
    // for the end-of-stream iterator.
    static std::string ReadText(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    const KeystrandTest::FakeBundle mBundle { "midiconfig-bundle" };
    const std::filesystem::path mPreferences = KeystrandTest::DataRoot() / "preferences";
    // Once this file exists it takes the place of the factory file in the bundle, so it has to be
    // gone before a test that expects the bundle's path.
    const std::filesystem::path mSavedFactory = KeystrandTest::DataRoot() / "resources" / "plugin.prefmidi.xml";
};

TEST_F(MidiConfigFileLocations, FactoryFileInTheResourcesUserFilesAmongTheDataRootsPreferences)
{
    EXPECT_EQ(MidiConfigManager::GetFactoryConfigPath(), (mBundle.mResources / "plugin.prefmidi.xml").string());
    EXPECT_EQ(MidiConfigManager::GetUserConfigPath(), (mPreferences / "plugin.prefmidi.xml").string());
    EXPECT_EQ(MidiConfigManager::GetUserControllerConfigPath(), (mPreferences / "controllers.prefmidi.xml").string());
    EXPECT_EQ(MidiConfigManager::GetEarlierUserConfigPath(), (mBundle.mContents / "tmp" / "plugin.prefmidi.xml").string());
    EXPECT_EQ(MidiConfigManager::GetEarlierUserControllerConfigPath(),
              (mBundle.mContents / "tmp" / "controllers.prefmidi.xml").string());

    MidiConfigManager manager;
    EXPECT_TRUE(manager.LoadAllMIDIConfigs(true)) << "missing files are no failure";
    Copy("user.prefmidi.xml", mPreferences / "plugin.prefmidi.xml");
    Copy("factory.prefmidi.xml", mBundle.mResources / "plugin.prefmidi.xml");
    // The factory and user files are loaded independently, but one result covers both. False can
    // therefore come with a fully loaded user file.
    EXPECT_FALSE(manager.LoadAllMIDIConfigs(true)) << "the factory file holds an unknown layout";
    EXPECT_EQ(manager.GetCurrentConfigName(), "Mine") << "the user file was read all the same";
    EXPECT_TRUE(manager.HasConfig({ "Generic", true }));

    // The snapshot is taken after the fixtures are copied, so any difference later comes from the
    // manager's save.
    const KeystrandTest::FolderSnapshot before = mBundle.Snapshot();
    manager.SetMIDICCAssigned(44, 9, 0, false);
    manager.StoreCurrentConfig(false);
    ASSERT_TRUE(manager.SaveAllMIDIConfigs());
    EXPECT_TRUE(std::filesystem::exists(mPreferences / "controllers.prefmidi.xml"));
    EXPECT_EQ(mBundle.Snapshot(), before);
    MidiConfigManager fresh;
    // With false the factory file isn't read, so a factory configuration listed now could only
    // have come from the user file.
    fresh.LoadAllMIDIConfigs(false);
    EXPECT_EQ(fresh.GetConfig(false).GetParamId(9, 0), 44);
    EXPECT_FALSE(fresh.HasConfig({ "Generic", true })) << "factory configurations never reach the user file";
}

TEST_F(MidiConfigFileLocations, TwoInstancesOverTheOneUserFileKeepTheirOwnConfigurationThroughReloads)
{
    Copy("user.prefmidi.xml", mPreferences / "plugin.prefmidi.xml");
    MidiConfigManager a;
    MidiConfigManager b;
    ASSERT_TRUE(a.LoadAllMIDIConfigs(false));
    ASSERT_TRUE(b.LoadAllMIDIConfigs(false));
    MidiAssignmentConfig studio;
    studio.SetName("Studio");
    studio.AddCCAssignment(40, 0, 50, false, false);
    // This one call lists the configuration, selects it and writes the user file. A doesn't hear
    // of it until it reads the file again.
    b.SaveConfigToFile(studio, false);
    ASSERT_EQ(b.GetCurrentConfigName(), "Studio") << "the file names B's configuration now";

    // A's reloads: the one before Import's chooser, then the one inside its own save.
    EXPECT_TRUE(a.LoadAllMIDIConfigs(false, true));
    EXPECT_EQ(a.GetCurrentConfigName(), "Mine");
    EXPECT_TRUE(a.HasConfig({ "Studio", false })) << "B's configuration is listed";
    a.SaveConfigToFile(a.GetConfig(false), false);
    EXPECT_EQ(a.GetCurrentConfigName(), "Mine");
    EXPECT_EQ(a.GetInitialConfigKey().name, "Mine") << "a state without a configuration brings back A's own";
    // The assignments used for audio must follow the same selection. Controller 21 on channel 3
    // belongs to A's own configuration and controller 40 to B's, so finding 40 would mean that the
    // reload had switched them.
    const MidiConfigManager::ScopedAudioAssignments audio(a);
    EXPECT_EQ(audio->Get(21, 3, false).paramId, 30);
    EXPECT_FALSE(audio->Get(40, 0, false).found);
    // A start reads the file's choice, the last saved.
    MidiConfigManager fresh;
    fresh.LoadAllMIDIConfigs(false);
    // A saved last, so the file's choice is A's configuration again.
    EXPECT_EQ(fresh.GetCurrentConfigName(), "Mine");
}

TEST_F(MidiConfigFileLocations, AnEarlierInstallsUserFileInTheBundleIsReadUntilTheDataRootHasOne)
{
    Copy("user.prefmidi.xml", mBundle.mContents / "tmp" / "plugin.prefmidi.xml");
    const KeystrandTest::FolderSnapshot before = mBundle.Snapshot();

    MidiConfigManager manager;
    // The data root has no user file yet, so the load falls back to the one in the bundle. Saving
    // below writes to the data root, and from then on that file is preferred.
    EXPECT_TRUE(manager.LoadAllMIDIConfigs(false));
    EXPECT_EQ(manager.GetCurrentConfigName(), "Mine");
    manager.SetMIDICCAssigned(45, 10, 0, false);
    manager.StoreCurrentConfig(false);
    ASSERT_TRUE(manager.SaveAllMIDIConfigs());

    EXPECT_EQ(mBundle.Snapshot(), before) << "the earlier file stays as it was";
    ASSERT_TRUE(std::filesystem::exists(mPreferences / "plugin.prefmidi.xml"));
    MidiConfigManager fresh;
    fresh.LoadAllMIDIConfigs(false);
    EXPECT_EQ(fresh.GetCurrentConfigName(), "Mine") << "the earlier configurations moved along";
    EXPECT_EQ(fresh.GetConfig(false).GetParamId(10, 0), 45) << "the data root's copy is read now";
}

TEST_F(MidiConfigFileLocations, FactoryConfigurationsAreSavedBelowTheDataRootAndReadFromThere)
{
    Copy("factory.prefmidi.xml", mBundle.mResources / "plugin.prefmidi.xml");
    const KeystrandTest::FolderSnapshot before = mBundle.Snapshot();

    MidiConfigManager manager;
    MidiAssignmentConfig config;
    config.SetName("Designed");
    config.factory = true;
    // Saving with true writes the factory file, which goes below the data root even though the
    // bundle has one of its own.
    manager.SaveConfigToFile(config, true);

    EXPECT_EQ(mBundle.Snapshot(), before);
    EXPECT_TRUE(std::filesystem::is_regular_file(mSavedFactory));
    // The path is worked out from the files present at the time of the call. The saved factory
    // file now exists, so it is returned in place of the bundle's.
    EXPECT_EQ(MidiConfigManager::GetFactoryConfigPath(), mSavedFactory.string());
}

} // namespace
