/*
 * Checks the exports of the sound designer mode from preset files on disk to the finished CSV and
 * YAML files. The fixture writes four presets, lets a real preset browser index them and then
 * spoils one file, so that the index and the disk disagree. Each case loads a pack into a
 * controller, runs an export as a task and checks the status message and the files left in the
 * export folder. The export folder comes from a stub preset manager, which lets a case change it,
 * or take it away, between calls.
 */
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "basictools/resources/Paths.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/debug/PackDescriptionFile.h"
#include "tests/support/TestEnvironment.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace KeystrandTest
{
using namespace Corvell;
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
constexpr int kKey = 82;
const std::string kPack = "Night Keys";

// Stands in for the host and answers a single question, the export folder at slot 0. Any other key
// or slot is reported as not available, and value is then left untouched.
class ExportingPresetManager : public IPresetManager
{
public:
    bool GetSlotProperty(const std::string& key, std::string& value, std::int32_t slot) override
    {
        if (key != SoundDesignerModeController::kExportFolderProperty || slot != 0 || !exportFolder)
            return false;
        value = *exportFolder;
        return true;
    }
    // Without a value the property lookup fails, which is how a case reaches the fallback folder.
    std::optional<std::string> exportFolder;
};

using Message = std::pair<std::string, int>;
} // namespace

class SoundDesignExportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // getInstance creates JUCE's message manager on first use, so it is in place before the
        // browser and controllers are built.
        juce::MessageManager::getInstance();
        mManager.SetPresetFolder(mRoot.string());
        mManager.exportFolder = mExport.string();

        // The texts are chosen to strain CSV quoting: commas, a name that begins with an equals
        // sign, double quotes, a line break inside a comment and UTF-8 characters.
        Write("Soft Keys", "Adair Amsel", "Warm, soft, and round.", {{"Genres", {"Ambient", "Pop"}}, {"Moods", {"Calm"}}});
        Write("=Formula", "Smith, Jo", "Says \"hi\"\nthen goes.", {});
        Write("Caf\xC3\xA9 Pad", "Mono", "Na\xC3\xAFve.", {{"Genres", {"Jazz"}}});
        Write("Broken Body", "Mono", "Unreadable after indexing.", {});
        StartBrowser();
        // This must follow StartBrowser. The preset is indexed while it can still be read, and
        // only then is its file overwritten, so the pack lists four presets of which three can be
        // loaded.
        std::ofstream(Path("Broken Body"), std::ios::binary) << "22 serialization::archive 10 0 5 garbage";
    }

    // Mirrors the folder layout the indexing expects: root, instrument folder, Factory, pack,
    // preset name.
    fs::path Path(const std::string& name) const
    {
        return mRoot / GetInstrumentFolderName(kKey) / "Factory" / kPack / name;
    }

    // The preset is marked as factory with key 82 to agree with the folder that Path builds. A
    // failed ASSERT returns from this helper only, and SetUp carries on with the next call.
    void Write(const std::string& name, const std::string& designer, const std::string& comment,
               const CharacteristicsMap& styles)
    {
        PresetData preset(PresetDataId(kPack, name, "Keys", designer));
        preset.mId.mSubtype = "Bells";
        preset.mId.mInstrumentKey = kKey;
        preset.mId.mIsFactory = true;
        preset.mId.mComment = comment;
        preset.mId.mCharacteristics = styles;
        fs::create_directories(Path(name).parent_path());
        ASSERT_TRUE(PresetData::WritePresetFile(Path(name).string(), preset)) << name;
    }

    void StartBrowser()
    {
        auto browser = std::make_unique<PresetBrowserController>(
            (mRoot / "db.db3").string(), &mManager, std::vector<std::string>{GetInstrumentDisplayName(kKey, false)});
        ASSERT_NE(browser->GetModel(), nullptr);
        browser->Init(false);
        // The list update below works on the model's instrument keys, so the key is filled in when
        // Init has left them empty.
        if (browser->GetModel()->instrumentKeys.empty())
            browser->GetModel()->instrumentKeys = {std::to_string(kKey)};
        browser->UpdatePresetList(true, false);
        // The manager takes ownership of the browser, which itself holds a pointer to that
        // manager. The browser must therefore not be used through the local variable after this
        // line.
        mManager.SetPresetBrowserController(std::move(browser));
    }

    // The cases read the message, the progress and the files right after this call, so the task
    // has to be finished when RunTask returns.
    static void Run(SoundDesignerModeController& controller, std::function<void()> task)
    {
        controller.RunTask(std::move(task), false);
    }

    fs::path mRoot = MakeTempFolder("sound-design-exports");
    fs::path mExport = MakeTempFolder("sound-design-export-folder");
    ExportingPresetManager mManager;
};

TEST_F(SoundDesignExportsTest, PresetListMatchesTheGoldenFile)
{
    SoundDesignerModeController controller(&mManager, kKey);
    ASSERT_TRUE(controller.LoadPack(kPack));
    // The spoiled preset is still counted, because the selection comes from the index and not from
    // the files.
    ASSERT_EQ(controller.GetPresetsToValidate().size(), 4u);
    Run(controller, [&] { controller.ExportCsv(); });
    EXPECT_EQ(controller.GetMessage(), Message("Successfully exported to CSV", SoundDesignerModeController::Success));
    // The unreadable preset adds nothing, not even progress.
    EXPECT_DOUBLE_EQ(controller.GetProgress(), 0.75);
    const std::string golden = xml_tools::ReadFileToString(std::string(KEYSTRAND_TEST_FIXTURES) + "/Night Keys.csv");
    // Guards the comparison below: an empty golden text would match an export that wrote nothing.
    ASSERT_FALSE(golden.empty());
    // The whole text is compared, so a change in quoting, column order or line ends shows up here.
    EXPECT_EQ(xml_tools::ReadFileToString((mExport / "Night Keys.csv").string()), golden);
}

TEST_F(SoundDesignExportsTest, PackDescriptionIsWrittenAndReadsBack)
{
    SoundDesignerModeController controller(&mManager, kKey);
    ASSERT_TRUE(controller.LoadPack(kPack));
    Run(controller, [&] { controller.ExportPackInfoYaml(); });
    EXPECT_EQ(controller.GetMessage(),
              Message("Successfully exported " + kPack + " to .YAML", SoundDesignerModeController::Success));
    // Unlike the CSV export, which stops at 3 of 4 steps or 0.75, this one completes and counts
    // all four presets, including the one whose file can no longer be read.
    EXPECT_DOUBLE_EQ(controller.GetProgress(), 1.0);
    const std::optional<PackDescription> back = ReadPackDescriptionFile((mExport / "Night Keys_info.yml").string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mName, kPack);
    EXPECT_EQ(back->mPresetNames.size(), 4u);
    // Each designer is followed by " , ", the last one included. A name with its own comma, such
    // as "Smith, Jo", is kept whole.
    for (const char* designer : {"Adair Amsel , ", "Smith, Jo , ", "Mono , "})
        EXPECT_NE(back->mSoundDesigners.find(designer), std::string::npos) << designer;
    ASSERT_EQ(back->mPluginsDistribution.size(), 1u);
    EXPECT_EQ(back->mPluginsDistribution[0].mCount, 4u);
    // The presets were written with type "Keys", but the distribution lists the type in lower
    // case.
    EXPECT_EQ(back->mSoundsDistribution, (std::vector<PackDescription::TypeCount>{{"keys", 4}}));
}

TEST_F(SoundDesignExportsTest, CancelKeepsTheRowsSoFarAsAWholeFile)
{
    SoundDesignerModeController controller(&mManager, kKey);
    ASSERT_TRUE(controller.LoadPack(kPack));
    // The cancel request is made inside the task and ahead of the export, so the outcome does not
    // depend on timing: the export sees it before it has written a single preset.
    Run(controller,
        [&]
        {
            controller.RequestCancel();
            controller.ExportCsv();
        });
    EXPECT_EQ(controller.GetMessage(), Message("Export cancelled", SoundDesignerModeController::Warning));
    // A cancelled export still ends with full progress, so the message is what tells it apart from
    // a finished one.
    EXPECT_DOUBLE_EQ(controller.GetProgress(), 1.0);
    // The header line is written all the same, which leaves a valid CSV file without rows.
    EXPECT_EQ(xml_tools::ReadFileToString((mExport / "Night Keys.csv").string()),
              "Preset,Designer,Bank,Instrument,Type,Subtype,Artist,Comment,Styles\n");
}

TEST_F(SoundDesignExportsTest, AnEmptySelectionStillWritesWholeFiles)
{
    SoundDesignerModeController controller(&mManager, kKey);
    // LoadPack returns false because no preset matches, yet the controller keeps the pack name and
    // uses it for the file names below.
    EXPECT_FALSE(controller.LoadPack("Empty Pack"));
    Run(controller, [&] { controller.ExportCsv(); });
    EXPECT_EQ(controller.GetMessage(), Message("Successfully exported to CSV", SoundDesignerModeController::Success));
    EXPECT_EQ(xml_tools::ReadFileToString((mExport / "Empty Pack.csv").string()),
              "Preset,Designer,Bank,Instrument,Type,Subtype,Artist,Comment,Styles\n");
    Run(controller, [&] { controller.ExportPackInfoYaml(); });
    EXPECT_EQ(controller.GetMessage(),
              Message("Successfully exported Empty Pack to .YAML", SoundDesignerModeController::Success));
    const std::optional<PackDescription> back = ReadPackDescriptionFile((mExport / "Empty Pack_info.yml").string());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->mPresetNames.empty());
    // The hosts do not depend on the presets, so seven are listed even for an empty pack.
    EXPECT_EQ(back->mHosts.size(), 7u);
}

TEST_F(SoundDesignExportsTest, ExportFolderFallsBackToTheDesktop)
{
    SoundDesignerModeController controller(&mManager, kKey);
    EXPECT_EQ(controller.GetExportPath(), mExport.string());
    mManager.exportFolder.reset();
    std::string desktop;
    // The expected folder is asked from the system, since it differs between machines. If there is
    // none, the case ends here.
    ASSERT_TRUE(GetKnownFolderPath(KnownFolder::Desktop, desktop));
    EXPECT_EQ(controller.GetExportPath(), desktop);
    // The fallback returns a usable path and also sets an error message, so calling GetExportPath
    // can replace the message shown before.
    EXPECT_EQ(controller.GetMessage(),
              Message("Can't set export path ! Desktop by default", SoundDesignerModeController::Error));
}

TEST_F(SoundDesignExportsTest, RefusedNamesAndFoldersWriteNothing)
{
    // One refused export, with the message expected from each of the two formats.
    struct Case
    {
        const char* label;
        std::string pack;
        std::optional<std::string> folder;
        Message csv;
        Message yaml;
    };
    const fs::path missing = mExport / "missing";
    // The first two cases are turned down over the target name before a file is opened, and the
    // message shows the name without its folder. The third has an acceptable name and fails only
    // when the file is opened.
    const std::vector<Case> cases{
        {"a pack name that climbs out", "../Escape", mExport.string(),
         {"Cannot export to the file name ../Escape.csv", SoundDesignerModeController::Error},
         {"Cannot export to the file name ../Escape_info.yml", SoundDesignerModeController::Error}},
        {"a relative export folder", kPack, std::string("relative/folder"),
         {"Cannot export to the file name Night Keys.csv", SoundDesignerModeController::Error},
         {"Cannot export to the file name Night Keys_info.yml", SoundDesignerModeController::Error}},
        {"a folder that does not exist", kPack, missing.string(),
         {"Error when trying to open file", SoundDesignerModeController::Error},
         {"Error when trying to open file", SoundDesignerModeController::Error}},
    };
    for (const auto& test : cases)
    {
        mManager.exportFolder = test.folder;
        // A new controller for each case, so a message left by the previous one cannot satisfy the
        // check.
        SoundDesignerModeController controller(&mManager, kKey);
        // The result is ignored because "../Escape" holds no presets. What matters is the pack
        // name, which the exports turn into a file name.
        controller.LoadPack(test.pack);
        Run(controller, [&] { controller.ExportCsv(); });
        EXPECT_EQ(controller.GetMessage(), test.csv) << test.label;
        Run(controller, [&] { controller.ExportPackInfoYaml(); });
        EXPECT_EQ(controller.GetMessage(), test.yaml) << test.label;
    }
    // From the export folder, "../Escape.csv" would land in its parent, so that is where a stray
    // file is looked for.
    EXPECT_FALSE(fs::exists(mExport.parent_path() / "Escape.csv"));
    EXPECT_FALSE(fs::exists(mExport.parent_path() / "Escape_info.yml"));
    // The missing folder must not be created as a side effect of the failed export.
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(fs::is_empty(mExport));
}

} // namespace KeystrandTest
