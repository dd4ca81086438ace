/*
 * Imports preset bundles in two ways, as the single Default preset and as a whole factory bank,
 * and compares the controller's final message with the files on disk. A test usually writes a
 * bundle, hands its path and a bank name to a controller, runs the import and reads the presets
 * back. The cases cover replacing, unreadable bundles, failed writes, cancelling, odd names and
 * the relinking of samples. Some settings are global to the process, so the fixture resets them
 * after each test.
 */
#include "SoundDesignFixture.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/debug/FactorySamples.h"
#include "jucecorvelllib/src/debug/SampleHelper.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "ziptool/src/ZipFile.h"

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
using Controller = SoundDesignerModeController;
} // namespace

class ImportAsFactoryTest : public SoundDesignFixture
{
protected:
    void SetUp() override
    {
        SoundDesignFixture::SetUp();
        StartBrowser();
    }

    // The resources folder, the factory root and the samples parameters path outlive a test, so a
    // value left here would reach the tests that run next.
    void TearDown() override
    {
        // Empty means the test never replaced the resources folder. Restoring without this check
        // would overwrite the real folder with an empty path.
        if (!mResourcesFolder.empty())
            Corvell::Resources::GetInstance()->SetResourcesFolder(mResourcesFolder);
        SetFactoryInstrumentsRoot("");
        SetSamplesParametersPath("");
    }

    // Builds presets of the pack "Source", lets the callback alter each one, and exports them
    // together. An empty callback leaves them as MakePreset made them.
    fs::path WriteBundle(const std::vector<std::string>& names, const std::function<void(PresetData&)>& change = {})
    {
        std::vector<PresetData> presets;
        for (const std::string& name : names)
        {
            presets.push_back(MakePreset(name, "Source"));
            if (change)
                change(presets.back());
        }
        // The counter gives each bundle its own file (bundle1.ksp, bundle2.ksp), so a test can
        // hold several at once.
        const fs::path path = mBundles / ("bundle" + std::to_string(++mBundleCount) + ".ksp");
        const ExportResult result = Export(path, presets, {});
        // EXPECT and not ASSERT, because gtest's ASSERT macros only work in functions that return
        // void.
        EXPECT_TRUE(result.mSuccess) << result.mMessage;
        return path;
    }

    PresetData ReadBack(const fs::path& path)
    {
        PresetData preset;
        EXPECT_TRUE(PresetData::ReadPresetFile(path.string(), preset, 0)) << path;
        return preset;
    }

    // Takes the import as a member pointer, so one helper serves both kinds. A background run is
    // waited for, since the task holds a reference to the caller's controller.
    void Run(Controller& controller, void (Controller::*import)(), bool inBackground = false)
    {
        controller.RunTask([&controller, import] { (controller.*import)(); }, inBackground);
        if (inBackground)
        {
            // A failed ASSERT leaves only this helper; the calling test goes on.
            ASSERT_TRUE(WaitForTask(controller));
        }
    }

    fs::path mBundles = MakeTempFolder("import-bundles");
    int mBundleCount = 0;
    std::string mResourcesFolder; ///< set when a test points the resources elsewhere
};

TEST_F(ImportAsFactoryTest, DefaultReplacesTheOldDefaultWithTheBundlesPreset)
{
    const fs::path target = PresetPath("Default", "Factory");
    // An old default has to exist first, otherwise the test would show writing but not replacing.
    WritePreset([] {
        PresetData old = MakePreset("Default", "Factory");
        old.mId.mComment = "The old default.";
        return old;
    }());
    Controller controller(&mManager, kKey);
    controller.SetImportPath(WriteBundle({"Warm Keys"}, [](PresetData& p) {
        // Gives the source preset a characteristic, so that the empty list expected below shows it
        // was removed.
        p.mId.mCharacteristics = {{"Characteristics", {"Bright"}}};
        p.mId.mComment = "The new default.";
    }).string());
    // In the background the bundle is read on the message thread.
    Run(controller, &Controller::ImportAsDefault, true);
    EXPECT_EQ(controller.GetMessage(), Message("Successfully imported as Default preset", Controller::Success));
    const PresetData written = ReadBack(target);
    // Name, pack and type are set by the import: "Warm Keys" from "Source" becomes "Default" in
    // "Factory". The comment still comes from the bundle.
    EXPECT_EQ(written.mId.mName, "Default");
    EXPECT_EQ(written.mId.mPackName, "Factory");
    EXPECT_EQ(written.mId.mType, "Template");
    EXPECT_EQ(written.mId.mSubtype, "");
    EXPECT_TRUE(written.mId.mCharacteristics.empty());
    EXPECT_TRUE(written.mId.mIsFactory);
    EXPECT_EQ(written.mId.mComment, "The new default.");
}

TEST_F(ImportAsFactoryTest, BundlesThatCannotBeImported)
{
    WriteAll(mBundles / "garbage.ksp", "not a zip at all");
    // A bundle whose member no longer matches its CRC.
    std::string corrupt = ReadAll(WriteBundle({"One"}));
    // The search runs over the raw bytes of the bundle, so it relies on the member's text being
    // stored uncompressed. The ASSERT below stops the test if the text is not found.
    const auto at = corrupt.find("serialization::archive");
    ASSERT_NE(at, std::string::npos);
    // Changes one letter and keeps the length, so the zip structure still holds and only the
    // checksum disagrees.
    corrupt[at] = 'S';
    WriteAll(mBundles / "corrupt.ksp", corrupt);
    struct Case
    {
        const char* label;
        fs::path bundle;
        void (Controller::*import)();
        std::pair<std::string, int> message;
    };
    // The two-preset bundle can be read and fails on its count. The others cannot be read and must
    // give the open error, whichever import is used.
    const std::vector<Case> cases{
        {"default from two presets", WriteBundle({"One", "Two"}), &Controller::ImportAsDefault,
         {"Should have only one preset", Controller::Error}},
        // Not a zip: unreadable, not a bundle without presets.
        {"default from garbage", mBundles / "garbage.ksp", &Controller::ImportAsDefault,
         {"Error when trying to open file", Controller::Error}},
        {"factory from garbage", mBundles / "garbage.ksp", &Controller::ImportAsFactory,
         {"Error when trying to open file", Controller::Error}},
        {"default from a corrupt bundle", mBundles / "corrupt.ksp", &Controller::ImportAsDefault,
         {"Error when trying to open file", Controller::Error}},
        {"factory from a corrupt bundle", mBundles / "corrupt.ksp", &Controller::ImportAsFactory,
         {"Error when trying to open file", Controller::Error}},
        {"factory from a missing file", mBundles / "missing.ksp", &Controller::ImportAsFactory,
         {"Error when trying to open file", Controller::Error}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Controller controller(&mManager, kKey);
        controller.SetImportPath(c.bundle.string());
        controller.SetImportBankName("Imported");
        Run(controller, c.import);
        EXPECT_EQ(controller.GetMessage(), c.message);
        // "Default" is where the first kind of import would write, and "One" in "Imported" is
        // where the corrupt bundle's preset would go. Neither may appear after any row.
        EXPECT_FALSE(fs::exists(PresetPath("Default", "Factory")));
        EXPECT_FALSE(fs::exists(PresetPath("One", "Imported")));
    }
}

TEST_F(ImportAsFactoryTest, FactoryWritesEveryPresetIntoTheBankAndReplacesOnlyThere)
{
    // Name clashes: the same name in the target bank is replaced, in another bank it stays.
    PresetData clash = MakePreset("Alpha", "Imported");
    // Bundled presets carry MakePreset's own comment, so a comment that differs tells whether this
    // file was overwritten.
    clash.mId.mComment = "Replaced.";
    WritePreset(clash);
    PresetData other = MakePreset("Alpha", "Other");
    other.mId.mComment = "Untouched.";
    WritePreset(other);

    Controller controller(&mManager, kKey);
    controller.SetImportPath(WriteBundle({"Alpha", "Beta", "Gamma"}).string());
    controller.SetImportBankName("Imported");
    // Runs in the background, so the result must be complete once the wait is over.
    Run(controller, &Controller::ImportAsFactory, true);
    EXPECT_EQ(controller.GetMessage(), Message("Successfully imported as Factory", Controller::Success));
    EXPECT_DOUBLE_EQ(controller.GetProgress(), 1.0);
    for (const char* name : {"Alpha", "Beta", "Gamma"})
    {
        SCOPED_TRACE(name);
        const PresetData written = ReadBack(PresetPath(name, "Imported"));
        EXPECT_TRUE(written.mId.mIsFactory);
        // The bundle was made from the pack "Source", so the bank name has to come from the
        // controller's setting.
        EXPECT_EQ(written.mId.mPackName, "Imported");
        EXPECT_EQ(written.mId.mComment, "A preset written by the test.");
    }
    EXPECT_EQ(ReadBack(PresetPath("Alpha", "Other")).mId.mComment, "Untouched.");
}

TEST_F(ImportAsFactoryTest, APresetThatCannotBeWrittenIsNotReportedAsImported)
{
    // A folder holding a file stands where one preset's file would go.
    WriteAll(PresetPath("Nowhere", "Imported") / "kept.txt", "kept");
    Controller controller(&mManager, kKey);
    controller.SetImportPath(WriteBundle({"Alpha", "Nowhere"}).string());
    controller.SetImportBankName("Imported");
    Run(controller, &Controller::ImportAsFactory);
    // One preset was written and one was not, so the outcome is a warning and not an error. The
    // failure must not undo "Alpha".
    EXPECT_EQ(controller.GetMessage(),
              Message("Some presets were not imported, please check the logs", Controller::Warning));
    EXPECT_TRUE(fs::exists(PresetPath("Alpha", "Imported")));
    EXPECT_EQ(ReadAll(PresetPath("Nowhere", "Imported") / "kept.txt"), "kept");
}

TEST_F(ImportAsFactoryTest, CancelKeepsThePresetsWrittenSoFar)
{
    Controller controller(&mManager, kKey);
    controller.SetImportPath(WriteBundle({"Alpha", "Beta", "Gamma"}).string());
    controller.SetImportBankName("Imported");
    // Cancel arrives while the bundle is read: the first preset is still written.
    mManager.cancelling = &controller;
    // Cancels at the first request the manager counts.
    mManager.cancelAt = 1;
    Run(controller, &Controller::ImportAsFactory);
    // The manager belongs to the fixture and outlives the local controller, so it must not keep
    // the pointer.
    mManager.cancelling = nullptr;
    EXPECT_EQ(controller.GetMessage(), Message("Import cancelled", Controller::Warning));
    // A cancelled import still ends with full progress.
    EXPECT_EQ(controller.GetProgress(), 1.0);
    std::size_t written = 0;
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        written += fs::exists(PresetPath(name, "Imported")) ? 1 : 0;
    EXPECT_EQ(written, 1u);
}

TEST_F(ImportAsFactoryTest, HostileBankAndPresetNamesWriteNothingOutsideTheirFolder)
{
    const fs::path instrumentFolder = mRoot / GetInstrumentFolderName(kKey);
    // Each name is refused as it stands: " Padded" is not trimmed, and the empty one gives the
    // message with nothing after its last blank.
    for (const std::string bank : {"../Escape", "..", "a/b", "", " Padded"})
    {
        SCOPED_TRACE(bank);
        Controller controller(&mManager, kKey);
        controller.SetImportPath(WriteBundle({"Alpha"}).string());
        controller.SetImportBankName(bank);
        Run(controller, &Controller::ImportAsFactory);
        EXPECT_EQ(controller.GetMessage(), Message("Invalid bank name " + bank, Controller::Error));
    }
    // "../Escape" below the Factory folder would resolve to the instrument folder, hence the first
    // check. The second covers a name whose dots were dropped.
    EXPECT_FALSE(fs::exists(instrumentFolder / "Escape"));
    EXPECT_FALSE(fs::exists(instrumentFolder / "Factory" / "Escape"));

    // A bundle member whose preset name climbs: the bundle is refused as a whole.
    PresetData hostile = MakePreset("../../../Evil", "Source");
    std::ostringstream text;
    // Packs the member by hand, so the zip entry gets the plain name "Source/Evil" while only the
    // preset inside carries the climbing name.
    PresetData::ToTextArchive(text, hostile);
    Corvell::zip::ZipFile zip;
    std::istringstream member(text.str());
    ASSERT_TRUE(zip.AddFile("Source/Evil", member));
    std::ostringstream packed;
    zip.Write(packed);
    WriteAll(mBundles / "hostile.ksp", packed.str());
    Controller controller(&mManager, kKey);
    controller.SetImportPath((mBundles / "hostile.ksp").string());
    controller.SetImportBankName("Imported");
    Run(controller, &Controller::ImportAsFactory);
    EXPECT_EQ(controller.GetMessage(), Message("Error when trying to open file", Controller::Error));
    // Three steps up from the instrument's Factory/Imported folder lead to mRoot, so this is where
    // the name would have landed.
    EXPECT_FALSE(fs::exists(mRoot / "Evil"));
    EXPECT_FALSE(fs::exists(instrumentFolder / "Factory" / "Evil"));
    // Not even the bank's folder may be created for a refused bundle.
    EXPECT_FALSE(fs::exists(instrumentFolder / "Factory" / "Imported"));
}

TEST_F(ImportAsFactoryTest, FactoryImportMovesSamplesOntoTheFactoryFiles)
{
    // The instrument's samples declaration, its factory folder and the user's samples.
    const fs::path declaration = MakeTempFolder("import-samples-parameters") / "SamplesParameters.xml";
    // Declares "Sample" as a sample parameter of this instrument; the presets below store their
    // sample under that name.
    WriteAll(declaration, "<rootnode><samplesmanager value=\"" + GetInstrumentTableName(kKey)
                              + "\"><sample param=\"Sample\"/><sample param=\"Preview\" preview=\"1\"/>"
                                "</samplesmanager></rootnode>");
    SetSamplesParametersPath(declaration.string());
    // Saved before the folder is replaced, because TearDown restores it from here.
    mResourcesFolder = Corvell::Resources::GetInstance()->GetResourcesFolder();
    Corvell::Resources::GetInstance()->SetResourcesFolder(MakeTempFolder("import-resources").string() + "/");
    const fs::path factoryRoot = MakeTempFolder("import-factory-root");
    SetFactoryInstrumentsRoot(factoryRoot.string());
    // Asked for only after both the resources folder and the factory root are set, since the
    // folders depend on them.
    const FactorySampleFolders folders =
        GetFactorySampleFolders(kKey, Corvell::Resources::GetInstance()->GetResourcesFolder());
    // With an empty folder the writes below would use relative paths and end up in the working
    // directory.
    ASSERT_FALSE(folders.mUserSampleFolder.empty());
    // Both files share their name and content but lie in different subfolders. The import should
    // turn "Mine/Found.wav" into "Keys/Found.wav".
    WriteAll(folders.mFactorySampleFolder / "Keys" / "Found.wav", "same");
    WriteAll(folders.mUserSampleFolder / "Mine" / "Found.wav", "same");

    // Returns a callback for WriteBundle. The path is captured by value, so the callback does not
    // depend on the argument that made it.
    const auto withSample = [](const std::string& path) {
        return [path](PresetData& p) {
            ISamplesManager::AudioSample sample;
            sample.SetPath(path);
            p.mStringParameters["Sample"] = ISamplesManager::SerializeSamples(sample);
        };
    };
    Controller controller(&mManager, kKey);
    // Set once for all rows, since they share this controller; only the import path changes.
    controller.SetImportBankName("Imported");
    struct Case
    {
        const char* name;
        std::string samplePath;
        std::string storedPath;
        std::pair<std::string, int> message;
    };
    // A sample that is not found does not stop the import: "Lost" is written with its old path,
    // and the message becomes a warning.
    std::vector<Case> cases{
        {"Moved", "Mine/Found.wav", "Keys/Found.wav", {"Successfully imported as Factory", Controller::Success}},
        {"Lost", "Mine/Lost.wav", "Mine/Lost.wav",
         {"Samples not found in imported presets, please check the logs", Controller::Warning}},
    };
    // Without the instrument's factory folder nothing is checked.
    cases.push_back({"Unchecked", "Mine/Lost.wav", "Mine/Lost.wav", {"Successfully imported as Factory", Controller::Success}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The comparison needs std::string, as two char pointers would compare addresses. This row
        // must stay last, because the root is not set back for rows after it.
        if (c.name == std::string("Unchecked"))
            SetFactoryInstrumentsRoot(MakeTempFolder("import-no-factory").string());
        controller.SetImportPath(WriteBundle({c.name}, withSample(c.samplePath)).string());
        Run(controller, &Controller::ImportAsFactory);
        EXPECT_EQ(controller.GetMessage(), c.message);
        const PresetData written = ReadBack(PresetPath(c.name, "Imported"));
        // Reads the stored text back through the samples manager, so the test does not depend on
        // how the text is laid out.
        EXPECT_EQ(ISamplesManager::DeserializeSamples(written.mStringParameters.at("Sample")).GetPathText(),
                  c.storedPath);
    }
}

} // namespace KeystrandTest
