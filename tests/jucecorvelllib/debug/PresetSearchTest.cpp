/*
 * Drives the controller's searches and its bulk parameter change over presets written to a
 * temporary folder, and checks the result through the closing message, the browser's result list
 * and the files on disk. Tests write presets, start the browser, create a controller and, for
 * anything that works on a pack, load that pack first. Searches and changes run as tasks through
 * RunInBackground, which waits for them, so the assertions afterwards see the finished state.
 * Searches expected to find nothing are preceded by a marker in the result list that has to
 * survive.
 */
#include "SoundDesignFixture.h"

#include "jucecorvelllib/src/debug/ParameterComparison.h"
#include "tests/support/TestEnvironment.h"

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
using Controller = SoundDesignerModeController;
// Names the preset written without "Volume", which the comparisons must pass over and a bulk
// change may only fill when told to create.
constexpr const char* kNoParameter = "no parameter";
} // namespace

// Presets of several banks whose names and designers hold the characters a query pattern or a
// quoted text would take for its own: the searches must treat them as plain text.
class PresetSearchTest : public SoundDesignFixture
{
protected:
    struct Row
    {
        const char* bank;
        const char* name;
        const char* designer;
        float volume; ///< negative: the preset has no "Volume"
    };

    // The base class runs first because it prepares the fixture that mManager belongs to. mExport
    // already exists by then: member initialisers run when gtest constructs the fixture, before
    // SetUp. The property tells the controller where to put its parameter tables.
    void SetUp() override
    {
        SoundDesignFixture::SetUp();
        mManager.SetSlotProperty(Controller::kExportFolderProperty, mExport.string(), false, 0);
    }

    void WriteRows(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
        {
            PresetData preset = MakePreset(row.name, row.bank);
            preset.mId.mSoundDesigner = row.designer;
            // Drops whatever MakePreset filled in, so that a negative volume really leaves the
            // preset without the parameter.
            preset.mParameters.clear();
            if (row.volume >= 0.0f)
                preset.mParameters["Volume"] = row.volume;
            // A text parameter for the bulk change; since it is the same in each preset, an
            // unwanted write to it shows.
            preset.mStringParameters["Label"] = "plain";
            WritePreset(preset);
        }
    }

    // Builds the path itself, because the file has to lie under the "User" folder of the
    // instrument. A failed ASSERT in here leaves only this helper, not the calling test.
    void WriteUserPreset(const std::string& name, const std::string& bank, const std::string& designer)
    {
        PresetData preset = MakePreset(name, bank);
        preset.mId.mIsFactory = false;
        preset.mId.mSoundDesigner = designer;
        const fs::path path = mRoot / GetInstrumentFolderName(kKey) / "User" / bank / name;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));
    }

    void WriteCatalogue()
    {
        // Banks are deliberately not written in alphabetical order, so a sorted result cannot come
        // from the order of writing. The accented letters are spelled as UTF-8 bytes, which keeps
        // them independent of the source file's encoding.
        WriteRows({{"Beta", "Soft", "Adair Amsel", 0.25f},
                   {"Alpha", "Warm", "Adair Amsel", 0.5f},
                   {"Alpha", "Cold", "100%", 0.75f},
                   {"100% Pure", "Percent", "_", -1.0f},
                   {"O'Brien \"Q\"", "Quoted", "O'Brien \"Q\"", 0.5f},
                   {"Caf\xC3\xA9", "Accent", "Zo\xC3\xAB", 1.0f}});
        // Shares its designer with two factory presets: a search that also took user presets would
        // find three for that name instead of two.
        WriteUserPreset("Mine", "My Bank", "Adair Amsel");
        // Started last, when all seven presets are on disk.
        StartBrowser();
    }

    static std::vector<std::string> Names(const std::vector<PresetDataId>& ids)
    {
        std::vector<std::string> names;
        for (const PresetDataId& id : ids)
            names.push_back(id.mPackName + "/" + id.mName);
        return names;
    }

    std::vector<std::string> ResultNames()
    {
        std::vector<std::string> names;
        for (const BrowserPresetRecord& row : Browser().GetModel()->results)
            names.push_back(row.mPackName + "/" + row.mName);
        return names;
    }

    // Callers pass lambdas that capture their locals by reference, so the task has to end before
    // those locals go out of scope; the wait takes care of that.
    void RunInBackground(Controller& controller, const std::function<void()>& task)
    {
        controller.RunTask(task, true);
        ASSERT_TRUE(WaitForTask(controller));
    }

    // A result list the filters must leave alone when they find nothing.
    void SetResultList(const std::vector<std::string>& names)
    {
        // Writes straight into the browser's model. The row gets a name but no pack, which is why
        // ResultNames later shows it as "/left alone".
        auto& results = Browser().GetModel()->results;
        results.clear();
        for (const std::string& name : names)
        {
            BrowserPresetRecord row;
            row.mName = name;
            results.push_back(row);
        }
    }

    fs::path mExport = MakeTempFolder("preset-search-export");
};

TEST_F(PresetSearchTest, AllPresetsAreTheFactoryPresetsBankAfterBank)
{
    WriteCatalogue();
    Controller controller(&mManager, kKey);
    // Called directly and not as a task, since the test needs the returned list.
    const std::vector<PresetDataId> all = controller.GetAllPresets();
    // Bank names in byte order, the user bank left out; "%" and "_" match only themselves.
    EXPECT_EQ(Names(all), (std::vector<std::string>{"100% Pure/Percent", "Alpha/Cold", "Alpha/Warm", "Beta/Soft",
                                                    "Caf\xC3\xA9/Accent", "O'Brien \"Q\"/Quoted"}));
    EXPECT_EQ(controller.GetMessage(), Message("Getting all presets... ", Controller::Warning));
}

TEST_F(PresetSearchTest, DesignerSearchesMatchTheWholeNameOnly)
{
    WriteCatalogue();
    struct Case
    {
        std::string designer;
        // Empty means that the search must report no match and leave the result list as it was.
        std::vector<std::string> found;
    };
    // "ALL" in capitals selects every designer, while "all" is treated as an ordinary name. Read
    // as patterns, "_" would match any one character and "%" anything at all; here "_" finds only
    // the designer called that, and "%" finds nobody.
    const std::vector<Case> cases{
        {"ALL", {"100% Pure/Percent", "Alpha/Cold", "Alpha/Warm", "Beta/Soft", "Caf\xC3\xA9/Accent",
                 "O'Brien \"Q\"/Quoted"}},
        {"Adair Amsel", {"Alpha/Warm", "Beta/Soft"}},
        {"100%", {"Alpha/Cold"}},
        {"_", {"100% Pure/Percent"}},
        {"O'Brien \"Q\"", {"O'Brien \"Q\"/Quoted"}},
        {"Zo\xC3\xAB", {"Caf\xC3\xA9/Accent"}},
        // Patterns, other cases and parts of names find nothing.
        {"%", {}},
        {"Adair%", {}},
        {"adair amsel", {}},
        {"Adair", {}},
        {"all", {}},
        {"O''Brien \"Q\"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.designer);
        // The marker tells an untouched list from one that was cleared and left empty.
        SetResultList({"left alone"});
        Controller controller(&mManager, kKey);
        RunInBackground(controller, [&] { controller.FilterByDesigner(c.designer); });
        if (c.found.empty())
        {
            EXPECT_EQ(controller.GetMessage(), Message("No preset match", Controller::Warning));
            EXPECT_EQ(ResultNames(), std::vector<std::string>{"/left alone"});
            // The remaining checks look at found rows, and this case has none.
            continue;
        }
        EXPECT_EQ(controller.GetMessage(), Message(std::to_string(c.found.size()) + " presets match. See the result list",
                                                   Controller::Success));
        EXPECT_EQ(ResultNames(), c.found);
        for (const BrowserPresetRecord& row : Browser().GetModel()->results)
        {
            // A row put in by a search must carry the same path as the browser works out for it,
            // and a key that agrees with that path.
            EXPECT_EQ(row.filePath, Browser().GetPresetFilePath(row, true)) << row.mName;
            EXPECT_EQ(std::to_string(row.presetKey), Browser().GetModel()->GetPresetKeyFromPath(row.filePath));
            // For "ALL" the designer is compared with itself, so this says something only about
            // searches for a name.
            EXPECT_EQ(row.mSoundDesigner, c.designer == "ALL" ? row.mSoundDesigner : c.designer);
        }
        // The old rows are gone, so no index into them may remain.
        EXPECT_EQ(Browser().GetModel()->currentIndex, -1);
    }
}

TEST_F(PresetSearchTest, ParameterFilterListsAndTablesTheMatches)
{
    // Quarters are exact in binary, so the equality test is reliable and the values print as 0.25,
    // 0.5 and 0.75 without rounding.
    WriteRows({{kPack, "Quarter", "Adair Amsel", 0.25f},
               {kPack, "Half", "Adair Amsel", 0.5f},
               {kPack, "Most", "Adair Amsel", 0.75f},
               {kPack, kNoParameter, "Adair Amsel", -1.0f}});
    StartBrowser();
    struct Case
    {
        // A plain int, so that a code outside the known comparisons, 42, can be tried; it has to
        // match nothing.
        int code;
        float threshold;
        std::vector<std::string> found;
    };
    // The threshold 0.5 equals Half's value, which separates the strict comparisons from the
    // inclusive ones: at most 0.5 gives Half and Quarter, below 0.5 only Quarter. Matches are
    // listed by name, not by value or order of writing.
    const std::vector<Case> cases{
        {kParameterEqual, 0.5f, {"Half"}},
        {kParameterAtMost, 0.5f, {"Half", "Quarter"}},
        {kParameterBelow, 0.5f, {"Quarter"}},
        {kParameterAtLeast, 0.5f, {"Half", "Most"}},
        {kParameterAbove, 0.5f, {"Most"}},
        // Every preset with another value, none without the parameter.
        {kParameterNotEqual, 0.5f, {"Most", "Quarter"}},
        {kParameterAbove, 1.0f, {}},
        {42, 0.5f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.threshold));
        // A table left by an earlier row would defeat the check that no match writes no file.
        KeystrandTest::RemoveTestPath(mExport / "Volume.csv");
        SetResultList({"left alone"});
        Controller controller(&mManager, kKey);
        ASSERT_TRUE(controller.LoadPack(kPack));
        RunInBackground(controller, [&] { controller.FilterByParameterValue("Volume", c.code, c.threshold); });
        if (c.found.empty())
        {
            EXPECT_EQ(controller.GetMessage(), Message("No preset match", Controller::Warning));
            EXPECT_EQ(ResultNames(), std::vector<std::string>{"/left alone"});
            EXPECT_FALSE(fs::exists(mExport / "Volume.csv"));
            continue;
        }
        EXPECT_EQ(controller.GetMessage(), Message(std::to_string(c.found.size()) + " presets match. See the result list",
                                                   Controller::Success));
        std::vector<std::string> found;
        // The expected table is rebuilt from the result list, so its lines must come in the same
        // order as the rows, each with the full file path and the value, such as 0.25 for Quarter.
        std::string table = "Preset,Value\n";
        for (const BrowserPresetRecord& row : Browser().GetModel()->results)
        {
            found.push_back(row.mName);
            PresetData preset;
            // Read from the path stored in the row, which also proves that the path leads to a
            // real preset.
            ASSERT_TRUE(PresetData::ReadPresetFile(row.filePath, preset, 0));
            std::ostringstream value;
            value << preset.mParameters.at("Volume");
            table += row.filePath + "," + value.str() + "\n";
        }
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(ReadAll(mExport / "Volume.csv"), table);
    }
}

TEST_F(PresetSearchTest, ParameterTableNamesStayInTheExportFolder)
{
    WriteRows({{kPack, "Half", "Adair Amsel", 0.5f}});
    StartBrowser();
    // Joined to the export folder as file names, these would climb out of it, name a subfolder or
    // be no plain name at all.
    for (const std::string name : {"../Volume", "a/b", ".."})
    {
        SCOPED_TRACE(name);
        PresetData preset;
        Controller controller(&mManager, kKey);
        ASSERT_TRUE(controller.LoadPack(kPack));
        // The preset gets the odd parameter first, so that the filter finds it.
        RunInBackground(controller, [&] { controller.SetParameterForAll(name, "0.5", true); });
        RunInBackground(controller, [&] { controller.FilterByParameterValue(name, kParameterEqual, 0.5f); });
        // The list is filled; the table is refused, not written beside the folder.
        EXPECT_EQ(controller.GetMessage(), Message("1 presets match. See the result list", Controller::Success));
        EXPECT_EQ(ResultNames(), std::vector<std::string>{std::string(kPack) + "/Half"});
    }
    // Checked after all three names, so none of them may leave anything in the folder. The next
    // line looks for the place where "../Volume" would have ended up.
    EXPECT_TRUE(fs::is_empty(mExport));
    EXPECT_FALSE(fs::exists(mExport.parent_path() / "Volume.csv"));
}

TEST_F(PresetSearchTest, MultiSelectionsSearchTheFirstSlot)
{
    PresetData preset = MakePreset("Layered");
    // The two values differ so that the result shows which name was searched: 0.5 is found only
    // under "_Slot1_Volume", since the plain "Volume" holds 0.9.
    preset.mParameters = {{"_Slot1_Volume", 0.5f}, {"Volume", 0.9f}};
    WritePreset(preset);
    StartBrowser();
    Controller controller(&mManager, kKey);
    ASSERT_TRUE(controller.LoadPack(kPack));
    // No multi selection yet: the plain name.
    RunInBackground(controller, [&] { controller.FilterByParameterValue("Volume", kParameterEqual, 0.5f); });
    EXPECT_EQ(controller.GetMessage(), Message("No preset match", Controller::Warning));

    // The same preset is written again under a container key, so the parameter values stay equal
    // and only the kind of instrument changes.
    preset.mId.mInstrumentKey = kContainerKeySecondGeneration;
    WritePreset(preset);
    Controller multi(&mManager, static_cast<int>(kContainerKeySecondGeneration));
    ASSERT_TRUE(multi.LoadPack(kPack));
    // Runs after the pack is loaded and before the filter. The assertion that follows makes sure
    // the selection counts as multi; otherwise the search below would not exercise the slot name.
    multi.CheckSameInstrument();
    ASSERT_TRUE(multi.IsInstrumentMulti());
    RunInBackground(multi, [&] { multi.FilterByParameterValue("Volume", kParameterEqual, 0.5f); });
    EXPECT_EQ(multi.GetMessage(), Message("1 presets match. See the result list", Controller::Success));
    // The table is named after the parameter actually searched, prefix included, not after the
    // name passed in.
    EXPECT_TRUE(fs::exists(mExport / "_Slot1_Volume.csv"));
}

TEST_F(PresetSearchTest, SetParameterForAllChangesWhatItMay)
{
    struct Expect
    {
        const char* label;
        std::string name;
        // Kept as the text a user would type, because the controller decides whether it is a
        // number or a text.
        std::string value;
        bool createMissing;
        std::string parameter; ///< the float parameter checked afterwards
        // nullopt demands that the parameter is absent, which is different from being 0.0.
        std::vector<std::optional<float>> after; ///< per preset: Half, Quarter, no parameter
        // Expected in each of the three presets, so rows about floats also prove that the text
        // parameter was left alone.
        std::string labelText;
    };
    // Numbers from 0 to 1 are taken: "0.8" is stored and "0" creates a parameter at 0.0. "1.5" and
    // "-0.1" change nothing, and not even createMissing adds them to the preset without "Volume".
    const std::vector<Expect> cases{
        {"existing float", "Volume", "0.8", false, "Volume", {0.8f, 0.8f, std::nullopt}, "plain"},
        {"created where missing", "Volume", "0.8", true, "Volume", {0.8f, 0.8f, 0.8f}, "plain"},
        {"new parameter", "Extra", "0", true, "Extra", {0.0f, 0.0f, 0.0f}, "plain"},
        {"missing, not created", "Extra", "0.3", false, "Extra", {std::nullopt, std::nullopt, std::nullopt}, "plain"},
        {"out of range", "Volume", "1.5", true, "Volume", {0.5f, 0.25f, std::nullopt}, "plain"},
        {"negative", "Volume", "-0.1", true, "Volume", {0.5f, 0.25f, std::nullopt}, "plain"},
        {"text into a text parameter", "Label", "Bright, \"new\"", false, "Volume", {0.5f, 0.25f, std::nullopt},
         "Bright, \"new\""},
        // A text for a parameter that exists only as a float.
        {"text into a float parameter", "Volume", "abc", true, "Volume", {0.5f, 0.25f, std::nullopt}, "plain"},
        {"empty text", "Label", "", false, "Volume", {0.5f, 0.25f, std::nullopt}, ""},
    };
    for (const Expect& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The previous row changed the files, so each row starts from a new folder. The manager
        // has to be given the new path as well, or it would keep pointing at the removed one.
        KeystrandTest::RemoveTestPath(mRoot);
        mRoot = MakeTempFolder("set-parameter");
        mManager.SetPresetFolder(mRoot.string());
        WriteRows({{kPack, "Half", "Adair Amsel", 0.5f},
                   {kPack, "Quarter", "Adair Amsel", 0.25f},
                   {kPack, kNoParameter, "Adair Amsel", -1.0f}});
        StartBrowser();
        Controller controller(&mManager, kKey);
        ASSERT_TRUE(controller.LoadPack(kPack));
        RunInBackground(controller, [&] { controller.SetParameterForAll(c.name, c.value, c.createMissing); });
        // The closing message names the value as typed, whatever became of each preset.
        EXPECT_EQ(controller.GetMessage(),
                  Message(c.name + "  changed to " + c.value + " for 3 presets", Controller::Success));
        // Must stay in the order used by the after lists, as both are read with the same index.
        const std::vector<std::string> names{"Half", "Quarter", kNoParameter};
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            PresetData preset;
            // Reads the file back, so a change made only in memory does not pass.
            ASSERT_TRUE(PresetData::ReadPresetFile(PresetPath(names[i]).string(), preset, 0)) << names[i];
            // find() and not operator[], which would insert 0.0 and hide a missing parameter.
            const auto found = preset.mParameters.find(c.parameter);
            const std::optional<float> value =
                found == preset.mParameters.end() ? std::nullopt : std::optional<float>(found->second);
            EXPECT_EQ(value, c.after[i]) << names[i];
            EXPECT_EQ(preset.mStringParameters["Label"], c.labelText) << names[i];
        }
    }
}

// StartBrowser is deliberately not called. The task must still come to an end, with an error
// message in place of a result, or the wait in RunInBackground would fail.
TEST_F(PresetSearchTest, WithoutABrowserTheSearchesEndWithAnError)
{
    Controller controller(&mManager, kKey);
    RunInBackground(controller, [&] { controller.FilterByDesigner("ALL"); });
    EXPECT_EQ(controller.GetMessage(),
              Message("The preset Browser Controller hasn't been created yet", Controller::Error));
}

} // namespace KeystrandTest
