// The preset manager's own edits on a controller without a host: conversions refused during
// a load, the instrument-60 rule, slot properties, part removal, SysEx names, store product
// groups, the samples check and the forwards that answer for a missing controller.

#include "wrapperlib/src/Preset/PresetManager.h"

#include "basictools/resources/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"
#include "wrapperlib/src/CorvellProcessor/StreamingAudioReader.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Preset/ISysExImporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::eMode_Multi;
using Corvell::JuceCorvellLib::eMode_Single;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::JuceCorvellLib::PresetLoadRequest;
namespace fs = std::filesystem;

namespace
{
// The one instrument whose single presets turn into multis when certain parameters are edited.
constexpr uint32_t kContainerKey = 60;

// The values are positions in the instrument's descriptor table, so they must follow the order of
// the rows in RegisterContainerInstrument. Reordering one without the other makes the tests edit
// the wrong parameter.
enum ContainerParam : uint32_t
{
    kPartMappable,  ///< mappable, mapped once: stays in a single
    kNotMappable,   ///< only a multi has it
    kPerPartMapped, ///< mapped per part (4 mappings): only a multi has it
};

// Rows are added only when RegisterInstrument returns true, so the fixture can call this before
// each test without appending them again.
void RegisterContainerInstrument()
{
    if (!KeystrandTest::RegisterInstrument(kContainerKey))
        return;
    auto& table = *FindInstrumentParamDesc(kContainerKey);
    const struct
    {
        const char* name;
        uint32_t roles;
        int32_t mappings;
    } rows[] = {
        { "PartMappable", ParamFlags::kMappingRoleMappable, 1 },
        { "NotMappable", 0, 1 },
        { "PerPartMapped", ParamFlags::kMappingRoleMappable, 4 },
    };
    for (const auto& row : rows)
    {
        // The current size of the table is the index of the new row, giving 0, 1 and 2 in turn.
        // The reference is used only until the next row is added, because growing the table may
        // move its elements.
        ParameterDescriptor& d =
            KeystrandTest::AddVstDescriptor(table, row.name, static_cast<int32_t>(table.mVstParamDescriptors.size()));
        d.mFlags = ParamFlags::kDefaultFlags;
        d.mMappingRoles = row.roles;
        d.mNbMapping = row.mappings;
    }
}

class PresetManagerEditsTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the controller and the manager already exist
    // when the container instrument is registered.
    PresetManagerEditsTest() : mFolder(KeystrandTest::MakeTempFolder("edits"))
    {
        RegisterContainerInstrument();
        // The controller reads the log set-up when it starts: the capture's comes after it.
        mLog.Start({ "preset warning" });
    }

    /** A stored single preset of the container, with its two parts. */
    void EditContainerSingle()
    {
        // Assigning a fresh preset through the reference replaces all that earlier edits left, so
        // a test may call this again to start over.
        PresetData& edited = mManager.GetEditedPreset();
        edited = PresetData(PresetDataId("Bank", "Layered"));
        edited.mId.mInstrumentKey = kContainerKey;
        edited.mId.mInstrumentKeyPart1 = 82;
        edited.mId.mInstrumentKeyPart2 = 82;
        edited.mChildren = { PresetDataId("Bank", "Lower"), PresetDataId("Bank", "Upper") };
        // One slot entry for each of the two children set above.
        edited.mSlotChildren.resize(2);
        edited.mId.mMode = eMode_Single;
    }
    /** Leaves the loader with a prepared request that was not handed over. */
    void StartPreparingALoad()
    {
        PresetData preset(PresetDataId("Bank", "Pending"));
        preset.mId.mInstrumentKey = 82;
        const std::string path = (mFolder / "Pending").string();
        ASSERT_TRUE(PresetData::WritePresetFile(path, preset));
        PresetLoadRequest request;
        request.mPath = path;
        request.mInstrumentKey = 82;
        PresetData read;
        // Marks the request as in progress. Nothing here applies or ends it, so the mark stays and
        // the conversions under test meet a load that is still being prepared.
        mManager.GetLoader().InitPresetToLoad(request, read, true);
        ASSERT_TRUE(mManager.GetLoader().IsRequestInProgress());
    }

    fs::path mFolder;
    // Declared before the controller and the manager, so it outlives both and can still take what
    // they log while being destroyed.
    KeystrandTest::LogCapture mLog{ "preset error", "preset warning" };
    KeystrandTest::BareControllerHolder mController;
    // Built from the controller and declared last, so it is destroyed before it.
    PresetManager mManager{ mController.mController };
};

// A refused conversion returns false, logs a warning and leaves the edited preset as it was.
TEST_F(PresetManagerEditsTest, ConversionsAreRefusedWhileALoadIsPrepared)
{
    EditContainerSingle();
    StartPreparingALoad();

    EXPECT_FALSE(mManager.ConvertToMulti());
    EXPECT_EQ(mManager.GetEditedPreset().mId.mMode, eMode_Single);
    EXPECT_TRUE(mLog.HasLine("preset", "warning", "Cannot convert to multi during a preset load")) << mLog.AllLines();

    // The mode is set by hand because ConvertToMulti is refused here. The name must stay Layered;
    // a conversion that went through would have replaced it with a part's name.
    mManager.GetEditedPreset().mId.mMode = eMode_Multi;
    EXPECT_FALSE(mManager.ConvertToSingle(2));
    EXPECT_EQ(mManager.GetEditedPreset().mId.mMode, eMode_Multi);
    EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Layered");
    EXPECT_TRUE(mLog.HasLine("preset", "warning", "Cannot come back to single during a preset load"))
        << mLog.AllLines();
    // A refusal must not end the pending request either.
    EXPECT_TRUE(mManager.GetLoader().IsRequestInProgress());
}

// The counterpart of the refused case: the same preset goes to multi and back with no load in
// progress.
TEST_F(PresetManagerEditsTest, ConversionsOutsideALoadChangeTheModeAndEndTheRequestMark)
{
    EditContainerSingle();
    ASSERT_TRUE(mManager.ConvertToMulti());
    const PresetDataId& id = mManager.GetEditedPreset().mId;
    EXPECT_EQ(id.mMode, eMode_Multi);
    EXPECT_TRUE(id.mConvertedToMulti);
    EXPECT_TRUE(id.mConvertedPartsToMulti);
    EXPECT_TRUE(mManager.IsCurrentPresetModified());

    // With argument 2 the resulting single takes its name from the first child, Lower, and not
    // from the container.
    ASSERT_TRUE(mManager.ConvertToSingle(2));
    EXPECT_EQ(mManager.GetEditedPreset().mId.mMode, eMode_Single);
    EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Lower");
    EXPECT_FALSE(mManager.GetLoader().IsRequestInProgress());
}

// The switch to multi needs all of it together: the container instrument, a parameter of part 0,
// and one that is either not mappable or mapped per part. Each row that stays single lacks one of
// these, and kNoParamId, which names no parameter, does not switch either.
TEST_F(PresetManagerEditsTest, EditingAPartOnlyParameterOfTheContainerMakesItMulti)
{
    struct Case
    {
        const char* name;
        uint32_t key;
        int32_t mode;
        uint32_t id;
        int32_t modeAfter;
    };
    const Case cases[] = {
        { "mappable once", kContainerKey, eMode_Single, MakeVstParamId(0, kPartMappable), eMode_Single },
        { "not mappable", kContainerKey, eMode_Single, MakeVstParamId(0, kNotMappable), eMode_Multi },
        { "mapped per part", kContainerKey, eMode_Single, MakeVstParamId(0, kPerPartMapped), eMode_Multi },
        { "parameter of part 1", kContainerKey, eMode_Single, MakeVstParamId(1, kNotMappable), eMode_Single },
        { "whole preset", kContainerKey, eMode_Single, Corvell::JuceCorvellLib::IPresetManager::kNoParamId,
          eMode_Single },
        { "other instrument", 82, eMode_Single, MakeVstParamId(0, kNotMappable), eMode_Single },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Run on each pass, so a multi left by one case does not reach the next. It sets key and
        // mode itself, which is why the case's own values are written after it.
        EditContainerSingle();
        mManager.GetEditedPreset().mId.mInstrumentKey = c.key;
        mManager.GetEditedPreset().mId.mMode = c.mode;
        mManager.SetPresetModified(c.id, 0, -1);
        EXPECT_EQ(mManager.GetEditedPreset().mId.mMode, c.modeAfter);
        EXPECT_TRUE(mManager.IsCurrentPresetModified());
    }
}

// Text and float properties live in separate maps, each kept per slot. A read returns false when
// its own map has no such key in that slot.
TEST_F(PresetManagerEditsTest, SlotPropertiesKeepTextAndFloatsApartPerSlot)
{
    mManager.SetSlotProperty("MidiController", "Keys 49", false, 0);
    mManager.SetSlotPropertyMove("Skin", "Dark", true, 2);
    mManager.SetSlotFloatProperty("Zoom", 1.25f, false, 1);

    std::string text;
    float number = 0.0f;
    EXPECT_TRUE(mManager.GetSlotProperty("MidiController", text, 0));
    EXPECT_EQ(text, "Keys 49");
    EXPECT_TRUE(mManager.GetSlotProperty("Skin", text, 2));
    EXPECT_EQ(text, "Dark");
    EXPECT_TRUE(mManager.GetSlotFloatProperty("Zoom", number, 1));
    EXPECT_FLOAT_EQ(number, 1.25f);

    // Absent keys, the other map and slots outside the three leave the out values alone.
    text = "kept";
    // The failed reads below share these two variables, and the last two checks of the test show
    // that none of them wrote to its output.
    number = -1.0f;
    // Skin was set in slot 2 only and Zoom is a float, so both text reads miss. The float read of
    // Skin in slot 2 misses because it was stored as text.
    EXPECT_FALSE(mManager.GetSlotProperty("Skin", text, 0));
    EXPECT_FALSE(mManager.GetSlotProperty("Zoom", text, 1));
    EXPECT_FALSE(mManager.GetSlotFloatProperty("Skin", number, 2));
    // Valid slots are 0 to 2, so this tries both neighbours and a far value. Setting there is
    // silently ignored: no throw, and nothing to read back.
    for (const int32_t slot : { -1, 3, 1000 })
    {
        mManager.SetSlotProperty("Far", "x", false, slot);
        mManager.SetSlotFloatProperty("Far", 2.0f, false, slot);
        EXPECT_FALSE(mManager.GetSlotProperty("Far", text, slot)) << slot;
        EXPECT_FALSE(mManager.GetSlotFloatProperty("Far", number, slot)) << slot;
        EXPECT_FALSE(mManager.GetPreferenceValue("Far", number, slot)) << slot;
    }
    // Slot properties are not preferences: a property is no preference of the same name.
    EXPECT_FALSE(mManager.GetPreferenceValue("Zoom", number, 1));
    EXPECT_EQ(text, "kept");
    EXPECT_FLOAT_EQ(number, -1.0f);
}

// Parts count from 1, so 0 and -1 are refused and 2 empties mChildren[1]. The entry is cleared
// rather than erased, which keeps the other part at its index.
TEST_F(PresetManagerEditsTest, RemovePartOnlyTouchesAStoredContainerPreset)
{
    EditContainerSingle();
    EXPECT_FALSE(mManager.RemovePart(-1));
    EXPECT_FALSE(mManager.RemovePart(0));
    ASSERT_TRUE(mManager.RemovePart(2));
    EXPECT_EQ(mManager.GetEditedPreset().mChildren[1].mName, "");
    EXPECT_EQ(mManager.GetEditedPreset().mChildren[0].mName, "Lower");

    // Starts over because part 2 was emptied above. Without a name the container is refused, even
    // for a part number that is otherwise valid.
    EditContainerSingle();
    mManager.GetEditedPreset().mId.mName.clear();
    EXPECT_FALSE(mManager.RemovePart(1));
    EXPECT_EQ(mManager.GetEditedPreset().mChildren[0].mName, "Lower");
}

// A dump of several presets prefixes each name with its position, counted from 1 and padded to two
// digits: index 8 of 12 gives 09. A dump of one gets no prefix.
TEST(PresetManagerSysExNames, PrefixAndCleanedNameOrTheFileName)
{
    struct Case
    {
        size_t index;
        size_t count;
        const char* name;
        const char* expected;
    };
    // Characters that file names cannot hold and control characters are dropped, then outer
    // blanks. When nothing remains, the fallback takes the name's place and the prefix still
    // applies, as in 03 dump. Inner blanks and dots stay.
    const Case cases[] = {
        { 0, 1, "  A/B  ", "AB" },
        { 0, 12, "Pad", "01 Pad" },
        { 8, 12, "Pad", "09 Pad" },
        { 9, 12, "Pad", "10 Pad" },
        { 11, 12, "Pad", "12 Pad" },
        { 0, 1, "\\/:*?\"<>|", "dump" },
        { 2, 3, " \t ", "03 dump" },
        { 0, 1, "..", ".." },
        { 0, 2, "Lead: \"Hot\"", "01 Lead Hot" },
        { 0, 1, "Bell\x01\x1f\x7f", "Bell" },
        { 0, 1, "\t\n", "dump" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PresetManager::MakeSysExPresetName(c.index, c.count, c.name, "dump"), c.expected)
            << c.index << " of " << c.count << " '" << c.name << "'";
    // The length is passed because the string would otherwise end at the embedded null. The null
    // is dropped like other control characters and the x after it survives.
    EXPECT_EQ(PresetManager::MakeSysExPresetName(0, 1, std::string("nul\0x", 5), "dump"), "nulx");
}

// The whole text has to be the identifier: a blank, a letter or a sign around a known number
// matches nothing. The 23-digit row does not fit 64 bits and ends in a known number, so neither
// wrapping nor comparing the tail may make it match.
TEST_F(PresetManagerEditsTest, StoreProductGroupsCompareWholeDecimalIdentifiers)
{
    // The five flags are the expected answers of the group checks A to E, in that order.
    struct Case
    {
        const char* id;
        bool a, b, c, d, e;
    };
    const Case cases[] = {
        { "172", true, false, false, false, false }, { "431", true, false, false, false, false },
        { "601", false, true, false, false, false }, { "570", false, false, true, false, false },
        { "511", false, false, false, true, false }, { "155", false, false, false, false, true },
        { "0", false, false, false, false, false },  { "", false, false, false, false, false },
        { " 172", false, false, false, false, false }, { "172 ", false, false, false, false, false },
        { "172a", false, false, false, false, false }, { "-155", false, false, false, false, false },
        { "99999999999999999999172", false, false, false, false, false },
    };
    for (const Case& c : cases)
    {
        // The quotes make blanks around an identifier visible in a failure message.
        SCOPED_TRACE(std::string("'") + c.id + "'");
        EXPECT_EQ(mManager.IsInstrumentGroupA(c.id), c.a);
        EXPECT_EQ(mManager.IsInstrumentGroupB(c.id), c.b);
        EXPECT_EQ(mManager.IsInstrumentGroupC(c.id), c.c);
        EXPECT_EQ(mManager.IsInstrumentGroupD(c.id), c.d);
        EXPECT_EQ(mManager.IsInstrumentGroupE(c.id), c.e);
    }
}

// An instrument outside the check leaves no log line at all. For instrument 82 the missing file is
// reported on both calls, which shows that a failed lookup is not remembered.
TEST_F(PresetManagerEditsTest, SamplesCheckSkipsOtherInstrumentsAndRetriesAMissingDeclaration)
{
    std::vector<std::string> files;
    PresetData unchecked(PresetDataId("Bank", "Other"));
    unchecked.mId.mInstrumentKey = 1;
    mManager.CheckPresetSamples(files, unchecked);
    EXPECT_EQ(mLog.Count("Samples check"), 0u);

    // The bare controller's slot 0 has no samples manager: nothing is found, nothing kept.
    PresetData product(PresetDataId("Bank", "Mine"));
    product.mId.mInstrumentKey = 82;
    mManager.CheckPresetSamples(files, product);
    mManager.CheckPresetSamples(files, product);
    EXPECT_EQ(mLog.Count("Samples check : couldn't find the file "), 2u) << mLog.AllLines();
    EXPECT_TRUE(files.empty());
}

TEST_F(PresetManagerEditsTest, SamplesCheckNamesWhatIsWrongWithTheActionsFile)
{
    // One row for each way the declaration can be unusable. The message names the bare file while
    // the file is not found, and its full path once it has been located.
    struct Case
    {
        const char* label;
        int32_t key;
        const char* content; ///< null: no file
        const char* message;
        bool namesPath;      ///< the message ends with the file's path, else with its name
    };
    // Each row has its own instrument key and so its own file name, which keeps a file written for
    // one row from being found by another.
    const Case cases[] = {
        { "no file", 15, nullptr, "Samples check : couldn't find the file ", false },
        { "not XML", 22, "<rootnode><unclosed>", "Samples check : couldn't read the file ", true },
        { "empty file", 35, "", "Samples check : couldn't read the file ", true },
        { "no rootnode", 26, "<other/>", "Samples check : couldn't find the node rootnode in the file ", true },
        { "no samples manager", 34, "<rootnode><parameters/></rootnode>",
          "Samples check : couldn't find the node samplesmanager in the file ", true },
    };
    const fs::path resources = KeystrandTest::MakeTempFolder("samples-check-resources");
    // Added once before the loop; the files are written into the folder later, each before its own
    // check. The path is given with a trailing slash.
    Corvell::Resources::GetInstance()->AddNewResourcesPath(resources.string() + "/");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string file = mController->GetInstrumentDisplayName(c.key, true) + "_actions.xml";
        // Guards against a key without a display name, which would leave only the suffix as file
        // name.
        ASSERT_NE(file, "_actions.xml");
        // Null writes no file, while an empty text still creates an empty one; the two rows expect
        // different messages. The temporary stream closes at the end of the statement, so the
        // content is on disk before the check reads it.
        if (c.content != nullptr)
            std::ofstream(resources / file) << c.content;
        PresetData preset(PresetDataId("Bank", "Checked"));
        preset.mId.mInstrumentKey = static_cast<uint32_t>(c.key);
        std::vector<std::string> files;
        // Drops the lines of earlier rows, so the counts of 2 below belong to this row.
        mLog.Clear();
        // A failed declaration is looked for again at the next check.
        mManager.CheckPresetSamples(files, preset);
        mManager.CheckPresetSamples(files, preset);
        // Uses generic_string because the logged path is expected with forward slashes on every
        // platform.
        const std::string expected =
            std::string(c.message) + (c.namesPath ? (resources / file).generic_string() : file);
        // Together the two counts say that each check logs the expected message and no other
        // samples line.
        EXPECT_EQ(mLog.Count(expected), 2u) << mLog.AllLines();
        EXPECT_EQ(mLog.Count("Samples check"), 2u);
        EXPECT_TRUE(files.empty());
    }
}

// A manager may exist without a controller. Queries then give a neutral answer, commands do
// nothing, and output arguments keep their values, as the last two checks show.
TEST_F(PresetManagerEditsTest, WithoutAControllerEveryForwardIsNeutral)
{
    PresetManager alone(nullptr);
    std::string text = "kept";
    float number = 3.0f;
    EXPECT_EQ(alone.GetUndoSystem(), nullptr);
    EXPECT_NO_THROW(alone.BeginUndoablePresetChange(0));
    EXPECT_NO_THROW(alone.CommitPresetChangeUndo());
    EXPECT_NO_THROW(alone.EndPresetChangeUndo());
    EXPECT_FALSE(alone.GetSlotProperty("k", text, 0));
    EXPECT_FALSE(alone.GetSlotFloatProperty("k", number, 0));
    EXPECT_FALSE(alone.ApplyStateFromPresetData({}, 0));
    EXPECT_EQ(alone.GetControllerPresetData().mId.mName, "");
    EXPECT_FALSE(alone.IsEngineLoading());
    EXPECT_FALSE(alone.IsMidiAssignmentActive());
    EXPECT_FALSE(alone.CanImportSysEx());
    // The one query here that answers true: with no browser to object, a preset is accepted.
    EXPECT_TRUE(alone.CanBrowserAcceptPreset());
    EXPECT_NO_THROW(alone.RefreshPresetBrowser());
    EXPECT_NO_THROW(alone.SelectMidiControllerByName("Keys 49"));
    EXPECT_NO_THROW(alone.SetAudioPreviewUrl("https://example.org/a.mp3"));
    std::vector<PresetData> imported;
    alone.ImportSysEx((mFolder / "dump.syx").string(), imported, "User");
    EXPECT_TRUE(imported.empty());
    EXPECT_EQ(text, "kept");
    EXPECT_FLOAT_EQ(number, 3.0f);
}

TEST_F(PresetManagerEditsTest, TheProductImportsNoSysExAndItsEngineIsIdleWithoutAudio)
{
    // This controller reports that it cannot import, and ImportSysEx then leaves the list empty
    // even though the dump file exists.
    EXPECT_FALSE(mManager.CanImportSysEx());
    std::vector<PresetData> imported;
    const std::string dump = (mFolder / "dump.syx").string();
    std::ofstream(dump) << "\xF0\x00\xF7";
    mManager.ImportSysEx(dump, imported, "User");
    EXPECT_TRUE(imported.empty());
    EXPECT_FALSE(mManager.IsEngineLoading());
    // Shows that the undo system is the controller's own object, passed through and not a second
    // one.
    EXPECT_EQ(mManager.GetUndoSystem(), mController->GetUndoSystem());
}

// The setter is static and works on the reader it is given, so no manager or controller is needed.
// An empty address clears the stored one.
TEST(PresetManagerAudioPreview, ANewAddressIsStoredAndTheSameOneIsLeftAlone)
{
    StreamingAudioReader reader;
    PresetManager::SetPreviewReaderUrl(reader, "https://example.org/a.mp3");
    EXPECT_EQ(reader.GetUrl(), "https://example.org/a.mp3");
    // Not playing: a new address waits for the next start instead of opening a stream.
    EXPECT_FALSE(reader.IsStartRequested());
    PresetManager::SetPreviewReaderUrl(reader, "https://example.org/a.mp3");
    EXPECT_EQ(reader.GetUrl(), "https://example.org/a.mp3");
    PresetManager::SetPreviewReaderUrl(reader, "");
    EXPECT_EQ(reader.GetUrl(), "");
}

} // namespace

namespace
{

/** A dump of fixed presets: names as the test gives them, one float and one text each. */
class FixedSysExImporter : public ISysExImporter
{
public:
    explicit FixedSysExImporter(std::vector<std::string> names) : mNames(std::move(names)) {}
    // An importer without names reports a failed read, which stands for a dump that holds nothing
    // usable.
    bool Read() override { return !mNames.empty(); }
    size_t GetPresetCount() const override { return mNames.size(); }
    // The index is not checked, so the caller must stay below GetPresetCount.
    std::string GetPresetName(size_t index) const override { return mNames[index]; }
    std::map<std::string, float> GetFloatParameters(size_t index) const override
    {
        // Grows with the index, 0.1 for the first preset and 0.5 for the fifth, so a value
        // attached to the wrong preset shows up.
        return { { "Level", 0.1f * static_cast<float>(index + 1) } };
    }
    std::map<std::string, std::string> GetTextParameters(size_t) const override { return { { "Patch", "raw" } }; }

private:
    std::vector<std::string> mNames;
};

class SysExController : public KeystrandTest::BareController
{
public:
    // Ignores the path, so the import under test needs no dump file on disk. Each importer gets
    // its own copy of the names.
    std::unique_ptr<ISysExImporter> CreateSysExImporter(const std::string&) override
    {
        return std::make_unique<FixedSysExImporter>(mNames);
    }
    std::vector<std::string> mNames = { "Pad" };
};

// The names are chosen to be awkward as file names: a separator, a parent folder, a path that
// climbs, an embedded null and an empty one. The test checks the presets returned and then the
// files written.
TEST(PresetManagerSysExImport, PresetsOfADumpJoinTheDatabaseUnderTheirBankAndStayInTheFolder)
{
    const fs::path folder = KeystrandTest::MakeTempFolder("sysex");
    // Reference-counted as a VST3 object, so it is given up with release() and not deleted.
    auto* controller = new SysExController();
    controller->mNames = { " Lead/One ", "..", "../../../escape", std::string("nul\0x", 5), "" };
    {
        // The inner block ends the manager's life before the controller it points to is released.
        PresetManager manager(controller);
        manager.SetPresetFolder(folder.string());
        ASSERT_TRUE(manager.CanImportSysEx());
        std::vector<PresetData> presets;
        manager.ImportSysEx((folder / "bank dump.syx").string(), presets, "User");

        ASSERT_EQ(presets.size(), 5u);
        const char* names[] = { "01 LeadOne", "02 ..", "03 ....escape", "04 nulx", "05 bank dump" };
        for (size_t i = 0; i < presets.size(); ++i)
        {
            SCOPED_TRACE(i);
            const PresetDataId& id = presets[i].mId;
            EXPECT_EQ(id.mName.substr(0, 4), std::string(names[i]).substr(0, 4));
            // The bank is made from the last argument of the import, User, with a suffix.
            EXPECT_EQ(id.mPackName, "User_Sysex");
            EXPECT_EQ(id.mSoundDesigner, "SysEx");
            EXPECT_EQ(id.mInstrumentKey, 82u);
            EXPECT_FLOAT_EQ(presets[i].mParameters.at("Level"), 0.1f * static_cast<float>(i + 1));
            EXPECT_EQ(presets[i].mStringParameters.at("Patch"), "raw");
        }
        EXPECT_EQ(presets[0].mId.mName, "01 LeadOne");
        EXPECT_EQ(presets[3].mId.mName, "04 nulx");
        // The fifth name is empty, so it falls back on the dump's file name without its extension;
        // the number prefix still applies.
        EXPECT_EQ(presets[4].mId.mName, "05 bank dump");
    }
    controller->release();

    // Whatever the names, every file written sits under the presets folder.
    size_t written = 0;
    // Both sides are made canonical before comparing, because a temporary folder can be reached
    // through a symbolic link and the plain paths would then differ.
    const fs::path root = fs::weakly_canonical(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
        {
            ++written;
            const fs::path file = fs::weakly_canonical(entry.path());
            // Compares component by component: reaching the end of root means that all its
            // components lead the file's path. A text prefix would also accept a sibling folder
            // whose name merely begins the same way.
            EXPECT_EQ(std::mismatch(root.begin(), root.end(), file.begin()).first, root.end()) << file;
        }
    // Without a written file the loop above would pass with nothing checked.
    EXPECT_GE(written, 1u);
    // From a bank folder directly under the presets folder, three steps up end here, so this is
    // where the climbing name would land if its separators were kept.
    EXPECT_FALSE(fs::exists(folder.parent_path().parent_path() / "escape"));
}

/** A browser that refuses presets and counts the list refreshes it is asked for. */
class RefusingBrowser : public Corvell::JuceCorvellLib::PresetBrowserController
{
public:
    bool CanAcceptPreset() const override { return false; }
    // Does not call the base, so the refresh needs no database and the count is its only effect.
    void RefreshPresetList() override { ++mRefreshes; }
    int mRefreshes = 0;
};

// Acceptance follows the browser's answer while one is set and falls back to true when there is
// none, both before one is set and after it is taken away.
TEST_F(PresetManagerEditsTest, TheBrowserDecidesAcceptanceAndIsRefreshedWhenThereIsOne)
{
    EXPECT_TRUE(mManager.CanBrowserAcceptPreset());
    auto browser = std::make_unique<RefusingBrowser>();
    // Taken before ownership moves to the manager. It is last used before the browser is removed,
    // as it must not be relied on after that.
    RefusingBrowser& refusing = *browser;
    mManager.SetPresetBrowserController(std::move(browser));
    EXPECT_FALSE(mManager.CanBrowserAcceptPreset());
    mManager.RefreshPresetBrowser();
    EXPECT_EQ(refusing.mRefreshes, 1);

    mManager.SetPresetBrowserController(nullptr);
    EXPECT_TRUE(mManager.CanBrowserAcceptPreset());
    // With a controller but no browser the refresh throws, whereas a manager without a controller
    // lets the same call pass quietly.
    EXPECT_THROW(mManager.RefreshPresetBrowser(), std::runtime_error);
}

// The mode is kept in a marker file, so a manager created later starts in the mode that an earlier
// one set.
TEST_F(PresetManagerEditsTest, SoundDesignModeIsWrittenForTheNextInstance)
{
    const fs::path makerFolder = Corvell::JuceCorvellLib::IPresetManager::GetModeMarkerFolder();
    // An empty folder would make the marker a path relative to the working directory.
    ASSERT_FALSE(makerFolder.empty());
    fs::create_directories(makerFolder);
    const fs::path marker = makerFolder / "sounddesignmode.txt";
    // The marker is shared by every instance of this process: it goes with the test.
    struct RemoveMarker
    {
        fs::path mPath;
        ~RemoveMarker() { KeystrandTest::RemoveTestPath(mPath); }
    } cleanup{ marker };

    mManager.SetSoundDesignMode(true);
    EXPECT_TRUE(mManager.IsSoundDesignMode());
    {
        // Built only after the mode was switched on, so it can know of it only through the file.
        // The validator mode must stay off, as the marker concerns sound design alone.
        PresetManager next(mController.mController);
        EXPECT_TRUE(next.HasSoundDesignModeFile());
        EXPECT_TRUE(next.IsSoundDesignMode());
        EXPECT_FALSE(next.IsValidatorMode());
    }
    // Switching off writes 0 and keeps the file. The new instance below therefore still reports
    // that the file exists, yet starts with the mode off, so presence and content have to be told
    // apart.
    mManager.SetSoundDesignMode(false);
    EXPECT_FALSE(mManager.IsSoundDesignMode());
    std::ifstream file(marker);
    std::string text;
    std::getline(file, text);
    EXPECT_EQ(text, "0");
    PresetManager next(mController.mController);
    EXPECT_TRUE(next.HasSoundDesignModeFile());
    EXPECT_FALSE(next.IsSoundDesignMode());
    EXPECT_FALSE(next.IsValidatorMode());
}

} // namespace
