/*
 * Exercises ControllerDefinitionReader on fixture files and on small XML files written by the
 * tests. Two passes are covered: Read, reached through Load, fills the controller set and
 * standalone options from the main file and its direct includes, while ParseControllerNames
 * collects only names but follows nested includes. Resolve and Info stand in for the parameter
 * lookups handed to the reader. Faults in the XML surface as CException, which ErrorOf turns into
 * text that the tests compare.
 */
#include "wrapperlib/src/Midi/ControllerDefinitionReader.h"

#include "basictools/stlutils/CException.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Corvell::WrapperLib;
namespace fs = std::filesystem;

namespace
{

std::string Fixture(const std::string& name)
{
    return std::string(KEYSTRAND_TEST_FIXTURES) + "/" + name;
}

// Gives the ids that the tests later use as keys of mParamActions. 0xFFFFFFFF means the name is
// unknown, which the reader reports as a "bad parameter name" error.
uint32_t Resolve(const std::string& name)
{
    if (name == "Volume")
        return 1;
    if (name == "Pan")
        return 2;
    if (name == "Mode")
        return 3;
    return 0xFFFFFFFFu;
}

// Parameter 3, Mode, is the one with a fixed number of items, two, so an action that lists one
// item for it is refused. Other ids get a default ControllerParamInfo, not an empty optional.
std::optional<ControllerParamInfo> Info(int32_t id)
{
    if (id == 3)
        return ControllerParamInfo { true, 2, 2 };
    return ControllerParamInfo {};
}

struct Loaded
{
    bool mResult = false;
    ControllerDefinitionSet mSet;
    StandaloneMidiOptions mStandalone;
};

Loaded Load(const std::string& path)
{
    Loaded loaded;
    xml_tools::Document document;
    std::string text;
    const xml_tools::Element* root = xml_tools::LoadRootNode(path, document, text);
    loaded.mResult = ControllerDefinitionReader(&Resolve, &Info).Read(root, path, loaded.mSet, loaded.mStandalone);
    return loaded;
}

/** Writes a one-controller file around `body` and returns its path. */
std::string WriteController(const std::string& body, const std::string& attributes = "midiname=\"P\"")
{
    // Created on the first call and shared by later ones, which all write to the same case file. A
    // path must therefore be loaded before the next call overwrites its content.
    static const fs::path folder = KeystrandTest::MakeTempFolder("midi_reader");
    const fs::path path = folder / "case.prefmidi.xml";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the path is returned. The controller carries the default's name, so a load yields
    // just one controller.
    std::ofstream(path) << "<rootnode><defaultcontroller name=\"C\"/><controller name=\"C\" " << attributes << ">"
                        << body << "</controller></rootnode>";
    return path.string();
}

// Gives the message of a failed load. A load that succeeds gives "(no error)", which matches none
// of the expected texts, so a missing error shows up as a failed comparison. Exceptions other than
// CException pass through and fail the test.
std::string ErrorOf(const std::string& path)
{
    try
    {
        (void) Load(path);
    }
    catch (const Corvell::CException& error)
    {
        return error.what();
    }
    return "(no error)";
}

} // namespace

TEST(ControllerDefinitionReader, ReadsControllersIncludesAndOptions)
{
    const Loaded loaded = Load(Fixture("main.prefmidi.xml"));
    ASSERT_TRUE(loaded.mResult);
    const auto& list = loaded.mSet.mControllers;
    // The name pass finds a fourth name, Third, from the same main file. It is absent here because
    // Read does not follow nested includes.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].mName, "Keys");
    EXPECT_EQ(list[1].mName, "Pads");
    // Placeholder comes first in the name pass, the place of the default controller's name, but
    // last here and without outputs.
    EXPECT_EQ(list[2].mName, "Placeholder");
    EXPECT_TRUE(list[2].mOutputNames.empty());

    const ControllerDefinition& keys = list[0];
    EXPECT_EQ(keys.mOutputNames, (std::vector<std::string> { "Keys Out", "Keys Out 2" }));
    // Both lists need the same length: two midiname attributes against one inputname are refused
    // in ContentErrors.
    EXPECT_EQ(keys.mInputNames, keys.mOutputNames);
    EXPECT_EQ(keys.mPatchIdSetValues, 16);
    EXPECT_EQ(keys.mMidiForward, 2);
    EXPECT_EQ(keys.mFlags, static_cast<uint32_t>(kFlagSendThirdLine));
    // Keyed by the ids from Resolve, so 1 is Volume and 2 is Pan. The count is asserted first
    // because at() throws on a missing key.
    ASSERT_EQ(keys.mParamActions.count(1), 1u);
    const ControllerAction& led = keys.mParamActions.at(1);
    EXPECT_EQ(led.mType, kActionSetLed);
    EXPECT_EQ(led.mOnValue, 127);
    EXPECT_EQ(led.mItemId, 7);
    EXPECT_EQ(led.mIndex, 0);
    EXPECT_EQ(keys.mParamActions.at(2).mIndex, 255);
    EXPECT_EQ(keys.mParamActions.at(2).mVersion, 2);
    ASSERT_EQ(keys.mCcActions.count(21), 1u);
    EXPECT_EQ(keys.mCcActions.at(21).mItems, (std::vector<uint32_t> { 4, 0 }));
    EXPECT_TRUE(keys.mCcActions.at(21).mOnlyIfChanged);
    ASSERT_EQ(keys.mInitActions.size(), 1u);
    EXPECT_EQ(keys.mInitActions[0].mIndex, 0);
    ASSERT_EQ(keys.mCloseActions.size(), 1u);
    EXPECT_EQ(keys.mCloseActions[0].mType, kActionLcd);

    EXPECT_TRUE(list[1].mMatchSubstring);
    EXPECT_EQ(list[1].mInputNames, (std::vector<std::string> { "Pads In" }));

    EXPECT_TRUE(loaded.mStandalone.mOpenAllInputs);
    EXPECT_TRUE(loaded.mStandalone.mEnableMidiOutput);
    EXPECT_EQ(loaded.mStandalone.mMidiInputs, (std::vector<std::string> { "In A", "In B" }));
    EXPECT_EQ(loaded.mStandalone.mExcludedMidiOutputs, (std::vector<std::string> { "Thru" }));
}

TEST(ControllerDefinitionReader, NamePassFollowsNestedIncludes)
{
    EXPECT_EQ(ControllerDefinitionReader::ParseControllerNames(Fixture("main.prefmidi.xml")),
              (std::vector<std::string> { "Placeholder", "Keys", "Pads", "Third" }));
    // A file that does not exist gives an empty list, whereas an include cycle throws.
    EXPECT_TRUE(ControllerDefinitionReader::ParseControllerNames(Fixture("absent.prefmidi.xml")).empty());
}

TEST(ControllerDefinitionReader, RefusesIncludeCyclesAndEscapes)
{
    for (const char* name : { "cycle_a.prefmidi.xml", "self_include.prefmidi.xml" })
    {
        SCOPED_TRACE(name);
        try
        {
            (void) ControllerDefinitionReader::ParseControllerNames(Fixture(name));
            ADD_FAILURE() << "no error";
        }
        catch (const Corvell::CException& error)
        {
            EXPECT_NE(std::string(error.what()).find("include cycle"), std::string::npos) << error.what();
        }
        // The full load does not follow nested includes, so a cycle reads once.
        EXPECT_TRUE(Load(Fixture(name)).mResult);
    }
    // Both passes have to refuse this include, since each one opens the includes of the main file
    // on its own.
    EXPECT_THROW((void) ControllerDefinitionReader::ParseControllerNames(Fixture("escaping_include.prefmidi.xml")),
                 Corvell::CException);
    EXPECT_THROW((void) Load(Fixture("escaping_include.prefmidi.xml")), Corvell::CException);
}

TEST(ControllerDefinitionReader, ReadsAFileOnceHoweverOftenItIsIncluded)
{
    // Each level includes the next twice: read along every path, the last file would be read
    // 2^6 times by the name pass.
    const fs::path folder = KeystrandTest::MakeTempFolder("midi_repeated_includes");
    constexpr int kLevels = 6;
    for (int level = 0; level < kLevels; ++level)
    {
        const std::string next = "level" + std::to_string(level + 1) + ".prefmidi.xml";
        std::ofstream(folder / ("level" + std::to_string(level) + ".prefmidi.xml"))
            << "<rootnode><defaultcontroller name=\"C" << level << "\"/><controller name=\"C" << level
            << "\" midiname=\"P\"/><include controllers=\"" << next << "\"/><include controllers=\"" << next
            << "\"/></rootnode>";
    }
    // The last level has no controller, so reading it logs the line counted below. One such line
    // means one read, however many include paths lead there.
    std::ofstream(folder / ("level" + std::to_string(kLevels) + ".prefmidi.xml")) << "<rootnode/>";

    KeystrandTest::LogCapture log({ "midi info" });
    const std::vector<std::string> names =
        ControllerDefinitionReader::ParseControllerNames((folder / "level0.prefmidi.xml").string());
    // C0 is listed twice: once as the main file's default name and once as its controller.
    // Included files add only their controllers, so C1 to C5 appear once although each is also a
    // default name.
    EXPECT_EQ(names, (std::vector<std::string> { "C0", "C0", "C1", "C2", "C3", "C4", "C5" }));
    EXPECT_EQ(log.Count(": no MIDI controller."), 1u) << log.AllLines();

    // The full load reads only the main file's includes: the one named twice gives its
    // controller once.
    const Loaded loaded = Load((folder / "level0.prefmidi.xml").string());
    ASSERT_TRUE(loaded.mResult);
    // C0 comes from the main file and C1 from its direct include. C2 to C5 sit deeper and are not
    // loaded.
    ASSERT_EQ(loaded.mSet.mControllers.size(), 2u);
    EXPECT_EQ(loaded.mSet.mControllers[1].mName, "C1");
    // The log has been open since before the name pass, which also met repeated includes, so a
    // count of 1 shows that the name pass adds no such line.
    EXPECT_EQ(log.Count("is included more than once; read once."), 1u) << log.AllLines();
}

TEST(ControllerDefinitionReader, KeepsLongUtf8NamesWhole)
{
    const Loaded loaded = Load(Fixture("utf8_names.prefmidi.xml"));
    ASSERT_EQ(loaded.mSet.mControllers.size(), 1u);
    // A long name with multi-byte characters would show a cut at a fixed byte length.
    EXPECT_EQ(loaded.mSet.mControllers[0].mName, "Clavier à queue ♫ très très très long nom de contrôleur pour l'écran");
    EXPECT_EQ(loaded.mSet.mControllers[0].mOutputNames[0], "Port ♫ é");
}

TEST(ControllerDefinitionReader, MissingAttributesAndNodes)
{
    const std::string midiname = ErrorOf(Fixture("missing_midiname.prefmidi.xml"));
    // rfind with position 0 matches only at the start, so this tests how the message begins.
    EXPECT_EQ(midiname.rfind("Attribute (midiname) required not defined", 0), 0u) << midiname;

    const fs::path folder = KeystrandTest::MakeTempFolder("midi_reader");
    std::ofstream(folder / "nodefault.xml") << "<rootnode><controller name=\"C\" midiname=\"P\"/></rootnode>";
    const std::string noDefault = ErrorOf((folder / "nodefault.xml").string());
    EXPECT_EQ(noDefault.rfind("Node (defaultcontroller) required not defined ", 0), 0u) << noDefault;
}

TEST(ControllerDefinitionReader, ContentErrors)
{
    struct Case
    {
        // mBody goes between the controller tags. When mAttributes is nullptr the controller gets
        // a plain midiname; a case with its own attributes has to include midiname, or its absence
        // would be reported instead.
        const char* mBody;
        const char* mAttributes;
        const char* mMessageStart;
    };
    // An itemid takes plain decimal digits: signs, hex, blanks, trailing letters and an empty
    // string are refused, 2147483648 is already too large, and the message quotes the text as
    // written. An onvalue is read as a number first, so -1 gives the range error and only x gives
    // "Bad onvalue". Assigning a parameter twice has two messages: a second action node reports
    // its name, an actions node after an action node reports its id.
    const Case cases[] = {
        { "", "midiname=\"P\" midiname=\"Q\" inputname=\"I\"", "there must be as much midi input names" },
        { "", "midiname=\"P\" midiforward=\"ALL\"", "midiforward: expected (0/1/all/parts), got 'ALL'." },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"1\" onvalue=\"128\"/>", nullptr,
          "C: onvalue must be between 0 and 127." },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"1\" onvalue=\"-1\"/>", nullptr,
          "C: onvalue must be between 0 and 127." },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"1\" onvalue=\"x\"/>", nullptr,
          "C: Bad onvalue: x" },
        { "<action type=\"set_led\" version=\"4\" param=\"Volume\" itemid=\"1\"/>", nullptr,
          "C: Bad version for action node: '4'. Max version is 3" },
        { "<action type=\"set_led_color\" version=\"1\" param=\"Volume\" itemid=\"1\"/>", nullptr,
          "C: Action 'set_led_color' not supported by protocol version 1" },
        { "<action type=\"lcd\" version=\"2\" init=\"1\"/>", nullptr, "C: lcd or soft_connect action can't be done at init." },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"1\"/>"
          "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"2\"/>", nullptr, "C: param Volume has been assigned twice." },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"1\"/>"
          "<actions type=\"set_led\" version=\"1\"><param param=\"Volume\" itemid=\"2\"/></actions>", nullptr,
          "C: paramid 1 have been assigned two times." },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\"><item itemid=\"0\"/></action>", nullptr,
          "C: cannot have itemid=0." },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\"><item all_items_off=\"true\"/></action>", nullptr,
          "C: noitem=1 is the only syntax" },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\"><item itemid=\"2\" all_items_off=\"1\"/></action>", nullptr,
          "C: must have EITHER" },
        { "<actions type=\"set_value\" version=\"1\"><param param=\"Volume\"/></actions>", nullptr,
          "C: action on param Volume: must have either an itemid attribute or a list of items'" },
        { "<action type=\"set_value\" version=\"1\" param=\"Volume\"/>", nullptr,
          "C: action on init : must have either an itemid attribute or a list of items'" },
        { "<action type=\"lcd\" version=\"2\" param=\"Volume\" itemid=\"1\"/>", nullptr,
          "C: lcd action can't have an itemid attribute or a list of items.'" },
        { "<action type=\"set_led\" version=\"1\" param=\"Nope\" itemid=\"1\"/>", nullptr, "C: bad parameter name: Nope" },
        { "<action type=\"blink\" version=\"1\" param=\"Volume\" itemid=\"1\"/>", nullptr, "C: Unknown midi message type 'blink'" },
        { "<action type=\"set_led\" version=\"1\" itemid=\"1\"/>", nullptr, "  C: single action node requires" },
        { "<actions type=\"set_led\" version=\"1\" param=\"Volume\"/>", nullptr, "  C: actions node can't have" },
        { "<action type=\"set_led\" version=\"1\" param=\"Mode\"><item itemid=\"1\"/></action>", nullptr,
          "C: nb items (1) MUST BE EQUAL to param nb items (2)" },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"99999999999\"/>", nullptr, "C: Bad itemid: 99999999999" },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"0x20\"/>", nullptr, "C: Bad itemid: 0x20" },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"+5\"/>", nullptr, "C: Bad itemid: +5" },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"-1\"/>", nullptr, "C: Bad itemid: -1" },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"12ab\"/>", nullptr, "C: Bad itemid: 12ab" },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\" 7\"/>", nullptr, "C: Bad itemid:  7" },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"\"/>", nullptr, "C: Bad itemid: " },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"4294967296\"/>", nullptr,
          "C: Bad itemid: 4294967296" },
        { "<action type=\"set_led\" version=\"1\" param=\"Volume\" itemid=\"2147483648\"/>", nullptr,
          "C: Bad itemid: 2147483648" },
        { "<action type=\"set_led\" version=\"1\" param=\"Mode\"><item itemid=\"0x1\"/><item itemid=\"2\"/></action>",
          nullptr, "C: Bad itemid: 0x1" },
        { "<action type=\"set_led\" version=\"1\" param=\"Mode\"><item itemid=\"1\"/><item itemid=\"2e\"/></action>",
          nullptr, "C: Bad itemid: 2e" },
        { "<actions type=\"set_led\" version=\"1\"><param param=\"Volume\"><item itemid=\"-3\"/></param></actions>", nullptr,
          "C: Bad itemid: -3" },
        { "<actions type=\"set_led\" version=\"1\"><control control=\"-3\" itemid=\"1\"/></actions>", nullptr, "C: Bad control: -3" },
        { "", "midiname=\"P\" synth=\"yes\"", "Invalid argument for attribute synth" },
    };
    for (const Case& c : cases)
    {
        const std::string message = ErrorOf(WriteController(c.mBody, c.mAttributes != nullptr ? c.mAttributes : "midiname=\"P\""));
        // The expected text may stand at any position in the message, not just at its start.
        EXPECT_NE(message.find(c.mMessageStart), std::string::npos) << c.mBody << c.mAttributes << "\n" << message;
    }
}

TEST(ControllerDefinitionReader, VersionlessTypesAndValueLists)
{
    const Loaded loaded = Load(WriteController(
        "<action type=\"rpn\" version=\"bad\" param=\"Volume\" itemid=\"5\"/>"
        "<action type=\"set_led_color_string\" version=\"2\" param=\"Pan\" itemid=\"1\">"
        "<value string=\"0xFF8000\"/><value string=\"red\"/><value string=\"0xABC\"/></action>"));
    const ControllerDefinition& c = loaded.mSet.mControllers.at(0);
    // For rpn the unreadable version "bad" is accepted and mVersion is 1, while set_led with
    // version 4 is refused in ContentErrors.
    EXPECT_EQ(c.mParamActions.at(1).mVersion, 1);
    // Six hex digits after 0x become three raw bytes: 0xFF8000 is FF 80 00. The explicit length 3
    // is needed because the last byte is zero and would end a plain C string early. Other text
    // such as red is kept, and 0xABC, with only three digits, becomes an empty entry, so the list
    // still has one entry per value node.
    EXPECT_EQ(c.mParamActions.at(2).mValues, (std::vector<std::string> { std::string("\xFF\x80\x00", 3), "red", "" }));
}
