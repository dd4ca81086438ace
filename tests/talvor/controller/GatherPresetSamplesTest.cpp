// The controller's gathering of a preset's samples: which declaration it takes for the
// preset's instrument, what it lists and rewrites, and that a failing collection leaves the
// preset and the list as they were.

#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/Samples/SamplesTestSupport.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "wrapperlib/src/Samples/SampleExportParameters.h"
#include "wrapperlib/src/Samples/SamplesManager.h"
#include "wrapperlib/src/Preset/PresetManager.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::FileToExport;
using Corvell::JuceCorvellLib::FileToImport;
using Corvell::JuceCorvellLib::ISamplesManager;
using Corvell::JuceCorvellLib::PresetData;
namespace fs = std::filesystem;

namespace
{

// The three keys lead to three outcomes in the lookup of a samples declaration: found in the
// actions file, actions file without one, and no name to find a file by.
constexpr int32_t kPadKey = 61;        // an instrument that runs in no slot, declared by its actions file
constexpr int32_t kPlainKey = 62;      // an instrument whose actions file declares no samples
constexpr int32_t kUnknownKey = 63;    // an instrument without a name
constexpr const char* kPadName = "GatherPad";
constexpr const char* kPlainName = "GatherPlain";

/** A controller without a host that knows the names of the test's instruments. */
class NamingController : public BaseController
{
public:
    // The name returned here is also the stem of the actions file that GatherResources writes, so
    // "GatherPad" leads to "GatherPad_actions.xml". An unlisted key gets an empty name.
    std::string GetInstrumentDisplayName(int32_t instrumentKey, bool) const override
    {
        if (instrumentKey == kPadKey)
            return kPadName;
        if (instrumentKey == kPlainKey)
            return kPlainName;
        return {};
    }
};

/** The actions files of the test's instruments, and the pad's user samples folder. */
struct GatherResources
{
    fs::path mUserFolder;

    static const GatherResources& Get()
    {
        // Built on the first call and kept for the rest of the process, so the files are written
        // and the resources path is added once, however many tests run.
        static const GatherResources resources;
        return resources;
    }

private:
    GatherResources()
    {
        // Reading a volatile pointer cannot be optimised away, so this keeps a real reference to
        // the interface id in the program and the linker has to resolve it.
        static const void* volatile plugViewIid = &Steinberg::IPlugView::iid;
        (void) plugViewIid;
        const fs::path folder = KeystrandTest::MakeTempFolder("gather-samples-resources");
        // Declares two samples, each pairing a preset parameter with a processor parameter, and
        // names "Drums" as a folder that exports leave out. Tests below depend on both the order
        // and the ignored folder.
        SamplesTest::WriteFile(folder / (std::string(kPadName) + "_actions.xml"),
                               R"(<rootnode><samplesmanager ignore-export-folders="Drums">)"
                               R"(<sample param="Sample1" processor_param="Path1"/>)"
                               R"(<sample param="Sample2" processor_param="Path2"/>)"
                               R"(</samplesmanager></rootnode>)");
        SamplesTest::WriteFile(folder / (std::string(kPlainName) + "_actions.xml"), "<rootnode></rootnode>");
        Corvell::Resources::GetInstance()->AddNewResourcesPath(folder.string() + "/");

        const std::string& dataRoot = Corvell::Resources::GetInstance()->GetDataRoot();
        // A constructor cannot use the ASSERT macros, since they return from a void function. An
        // empty root is therefore reported as a failure and the construction goes on.
        EXPECT_FALSE(dataRoot.empty());
        mUserFolder = fs::path(dataRoot) / "Samples" / kPadName;
        // The folder counts only when something is in it.
        SamplesTest::WriteFile(mUserFolder / "Drums" / "snare.wav");
        // Must follow the write, because canonical throws for a path that does not exist.
        // Resolving links here lets the tests compare full paths as text.
        mUserFolder = fs::canonical(mUserFolder);
    }
};

class GatherPresetSamplesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mUserFolder = GatherResources::Get().mUserFolder;
        // Reference counted: TearDown gives it back with release instead of deleting it.
        mController = new NamingController();
        mOutside = fs::canonical(KeystrandTest::MakeTempFolder("gather-samples-outside"));
        mKick = mOutside / "kick.wav";
        SamplesTest::WriteFile(mKick);
        // The preset starts as the pad's, and tests of other instruments overwrite the key. The
        // pack name turns up as a folder in stored names, as in "User/Bank/kick.wav".
        mPreset.mId.mInstrumentKey = kPadKey;
        mPreset.mId.mPackName = "Bank";
    }
    void TearDown() override
    {
        // Empties slot 0 while the controller still exists. Resetting an empty pointer does
        // nothing, so tests that already did this can pass through here as well.
        mController->GetSlotLookup(0).mSlot->mActions.mSamplesManager.reset();
        mController->release();
    }

    void SetSample(const std::string& name, const std::string& path, int32_t slot = 0)
    {
        // Replaces an earlier record of the same name. The tests pass slot -1 with a full path and
        // slot 0 with a path relative to the samples folder.
        mPreset.mStringParameters[name] = ISamplesManager::SerializeSamples(SamplesTest::MakeRecord(path, slot));
    }
    std::string SamplePath(const std::string& name)
    {
        // The subscript adds an empty entry for a name the preset lacks, so ask just for
        // parameters that were set, or later comparisons of the whole map will differ.
        const auto record = ISamplesManager::DeserializeSamples(mPreset.mStringParameters[name]);
        return record.GetPathText();
    }

    static std::vector<std::string> Describe(const std::vector<FileToExport>& files)
    {
        std::vector<std::string> text;
        // Generic strings use forward slashes on each platform. An empty third path leaves the
        // text ending in "in ", which one test below relies on.
        for (const FileToExport& file : files)
            text.push_back(file.mSourcePath.generic_string() + " -> " + file.mStoredPath.generic_string() + " in " +
                           file.mThirdPath.generic_string());
        return text;
    }

    NamingController* mController = nullptr;
    fs::path mUserFolder;
    fs::path mOutside;
    fs::path mKick;
    PresetData mPreset;
};

} // namespace

TEST_F(GatherPresetSamplesTest, ListsSamplesAndMovesFullPathsIntoTheUserFolder)
{
    // A full path outside the samples folder and a relative one inside it: the first must be given
    // a stored name and rewritten, the second kept.
    SetSample("Sample1", mKick.generic_string(), -1);
    SetSample("Sample2", "Drums/snare.wav", 0);
    std::vector<FileToExport> files;
    mController->GatherPresetSamples(mPreset, files);

    const std::string root = mUserFolder.generic_string();
    // Entries come in the order of the declaration. The kick's source stays the outside file while
    // its stored name is under "User/Bank"; the snare is listed although "Drums" is an ignored
    // folder, since this gathering does not apply that rule.
    const std::vector<std::string> expected { mKick.generic_string() + " -> User/Bank/kick.wav in " + root,
                                              root + "/Drums/snare.wav -> Drums/snare.wav in " + root };
    EXPECT_EQ(Describe(files), expected);
    EXPECT_EQ(SamplePath("Sample1"), "User/Bank/kick.wav");
    EXPECT_EQ(SamplePath("Sample2"), "Drums/snare.wav");
}

TEST_F(GatherPresetSamplesTest, AppendsToTheListAndSkipsWhatItAlreadyHolds)
{
    SetSample("Sample1", "Drums/snare.wav", 0);
    SetSample("Sample2", "Drums/snare.wav", 0);
    // One entry unrelated to the preset is already there. Two parameters name the same file and
    // the gathering runs twice, so four chances to list the snare must give one new entry, two in
    // total.
    std::vector<FileToExport> files { { "/elsewhere/a.wav", "User/a.wav", "" } };
    mController->GatherPresetSamples(mPreset, files);
    mController->GatherPresetSamples(mPreset, files);

    ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(Describe(files));
    EXPECT_EQ(files[0].mSourcePath, fs::path("/elsewhere/a.wav"));
    EXPECT_EQ(files[1].mStoredPath, fs::path("Drums/snare.wav"));
}

TEST_F(GatherPresetSamplesTest, DoesNothingWithoutASamplesDeclaration)
{
    struct Case
    {
        const char* mWhat;
        int32_t mKey;
    };
    // Product presets look to slot 0, which holds no samples manager in this test; the other two
    // rows fail at the actions file and at the name.
    const Case cases[] = { { "product instrument, slot 0 without samples manager", BaseController::kProductInstrumentKey },
                           { "actions file without samplesmanager", kPlainKey },
                           { "instrument without a name", kUnknownKey } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        mPreset.mId.mInstrumentKey = static_cast<uint32_t>(c.mKey);
        SetSample("Sample1", mKick.generic_string(), -1);
        const PresetData before = mPreset;
        std::vector<FileToExport> files;
        bool called = false;
        // The collector must not run at all when there is no declaration, hence a flag instead of
        // a look at the list alone.
        mController->WithSampleExportParameters(mPreset, files, false,
                                                [&](PresetData&, std::vector<FileToExport>&,
                                                    const SampleExportParameters&, const std::string&,
                                                    bool) { called = true; });
        mController->GatherPresetSamples(mPreset, files);
        EXPECT_FALSE(called);
        EXPECT_TRUE(files.empty());
        EXPECT_EQ(mPreset.mStringParameters, before.mStringParameters);

        // Importing is checked the same way: the entry stays in the list with its relative path,
        // not placed under a samples folder.
        std::vector<FileToImport> imported { { "User/Bank/kick.wav", "RIFF" } };
        mController->ImportPresetSamplesFor(mPreset, imported, false);
        ASSERT_EQ(imported.size(), 1u);
        EXPECT_EQ(imported[0].mPath, fs::path("User/Bank/kick.wav"));
        EXPECT_EQ(mPreset.mStringParameters, before.mStringParameters);
    }
}

TEST_F(GatherPresetSamplesTest, ImportPlacesTheFilesWithTheInstrumentsDeclaration)
{
    SetSample("Sample1", "User/Bank/new.wav", 0);
    // Only the first file is named by a parameter of the preset, so only its path becomes a full
    // one under the samples folder; the second stays relative.
    std::vector<FileToImport> imported { { "User/Bank/new.wav", "RIFF" }, { "User/Bank/other.wav", "RIFF" } };
    mController->ImportPresetSamplesFor(mPreset, imported, false);
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(imported[0].mPath, mUserFolder / "User/Bank/new.wav") << "written into the user samples folder";
    EXPECT_EQ(imported[1].mPath, fs::path("User/Bank/other.wav")) << "no sample of the preset names it";
}

TEST_F(GatherPresetSamplesTest, HandsTheInstrumentsDeclarationToTheCollector)
{
    SampleExportParameters seen;
    // Starting values differ from the expected ones, so an empty prefix and a true flag prove that
    // the collector ran and received them.
    std::string prefix = "unset";
    bool flag = false;
    std::vector<FileToExport> files;
    mController->WithSampleExportParameters(mPreset, files, true,
                                            [&](PresetData&, std::vector<FileToExport>&,
                                                const SampleExportParameters& parameters, const std::string& p,
                                                bool f) {
                                                seen = parameters;
                                                prefix = p;
                                                flag = f;
                                            });
    // Both lists keep the order of the actions file, so equal positions belong together: "Sample1"
    // with "Path1".
    EXPECT_EQ(seen.mSampleParams, (std::vector<std::string> { "Sample1", "Sample2" }));
    EXPECT_EQ(seen.mProcessorParams, (std::vector<std::string> { "Path1", "Path2" }));
    EXPECT_EQ(fs::path(seen.mUserSamplesFolder), mUserFolder);
    EXPECT_EQ(prefix, "");
    EXPECT_TRUE(flag);
}

TEST_F(GatherPresetSamplesTest, FailingCollectionLeavesPresetAndListAsTheyWere)
{
    SetSample("Sample1", mKick.generic_string(), -1);
    const PresetData before = mPreset;
    std::vector<FileToExport> files { { "/elsewhere/a.wav", "User/a.wav", "" } };
    // Changes both arguments before throwing, so the checks below pass only if the controller lets
    // the collector work on copies or puts the old contents back.
    const auto failing = [](PresetData& preset, std::vector<FileToExport>& list, const SampleExportParameters&,
                            const std::string&, bool) {
        // Half-way through: one record rewritten, one entry listed.
        preset.mStringParameters["Sample1"] =
            ISamplesManager::SerializeSamples(SamplesTest::MakeRecord("User/Bank/kick.wav", 0));
        list.push_back({ "/x/kick.wav", "User/Bank/kick.wav", "" });
        throw fs::filesystem_error("canonical", std::make_error_code(std::errc::permission_denied));
    };
    EXPECT_THROW(mController->WithSampleExportParameters(mPreset, files, false, failing), fs::filesystem_error);
    EXPECT_EQ(mPreset.mStringParameters, before.mStringParameters);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].mSourcePath, fs::path("/elsewhere/a.wav"));

    // The declaration itself is not touched by a gathering, failed or not.
    SampleExportParameters declaration;
    ASSERT_TRUE(mController->GetSampleExportParameters(kPadKey, declaration));
    EXPECT_EQ(declaration.mSampleParams, (std::vector<std::string> { "Sample1", "Sample2" }));
    mController->GatherPresetSamples(mPreset, files);
    EXPECT_EQ(SamplePath("Sample1"), "User/Bank/kick.wav");
}

TEST_F(GatherPresetSamplesTest, ProductPresetsUseTheSamplesManagerOfSlotZero)
{
    SamplesTest::FakeHost host;
    auto manager = std::make_unique<SamplesManager>(std::vector<int32_t> { 10, 11 }, std::vector<int32_t> { 20, 21 },
                                                    mUserFolder.generic_string(), &host, &host,
                                                    BaseController::kProductInstrumentKey);
    // Ownership passes to the controller, which outlives the local host; without the reset at the
    // end the manager would be left with a dangling pointer.
    mController->GetSlotLookup(0).mSlot->mActions.mSamplesManager = std::move(manager);

    mPreset.mId.mInstrumentKey = static_cast<uint32_t>(BaseController::kProductInstrumentKey);
    SetSample("Sample1", mKick.generic_string(), -1);
    SetSample("Sample2", "Drums/snare.wav", 0);
    std::vector<FileToExport> files;
    mController->GatherPresetSamples(mPreset, files);

    ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(Describe(files));
    // The kick is stored and referenced by the same name as with an actions file, so the two
    // sources of a declaration agree on it.
    EXPECT_EQ(files[0].mStoredPath, fs::path("User/Bank/kick.wav"));
    EXPECT_EQ(SamplePath("Sample1"), "User/Bank/kick.wav");
    // The manager goes before the host it listens through.
    mController->GetSlotLookup(0).mSlot->mActions.mSamplesManager.reset();
}

TEST_F(GatherPresetSamplesTest, ThePresetManagerChecksTheSamplesOfAProductPresetWithoutChangingIt)
{
    SamplesTest::FakeHost host;
    mController->GetSlotLookup(0).mSlot->mActions.mSamplesManager = std::make_unique<SamplesManager>(
        std::vector<int32_t> { 10, 11 }, std::vector<int32_t> { 20, 21 }, mUserFolder.generic_string(), &host, &host,
        BaseController::kProductInstrumentKey);
    mPreset.mId.mInstrumentKey = static_cast<uint32_t>(BaseController::kProductInstrumentKey);
    SetSample("Sample1", mKick.generic_string(), -1);
    SetSample("Sample2", "Drums/snare.wav", 0);
    const PresetData before = mPreset;
    {
        Corvell::WrapperLib::PresetManager presets(mController);
        const std::vector<std::string> expected { mKick.generic_string(),
                                                  mUserFolder.generic_string() + "/Drums/snare.wav" };
        // The check adds what the list lacks, twice asked or not.
        std::vector<std::string> checked { mKick.generic_string() };
        presets.CheckPresetSamples(checked, mPreset);
        presets.CheckPresetSamples(checked, mPreset);
        EXPECT_EQ(checked, expected);

        // A missing file is listed too, so that the check reports it; one that climbs out of
        // the samples folder is not.
        PresetData missing = mPreset;
        missing.mStringParameters["Sample1"] =
            ISamplesManager::SerializeSamples(SamplesTest::MakeRecord("Drums/gone.wav", 0));
        missing.mStringParameters["Sample2"] =
            ISamplesManager::SerializeSamples(SamplesTest::MakeRecord("../../outside.wav", 0));
        std::vector<std::string> gone;
        presets.CheckPresetSamples(gone, missing);
        EXPECT_EQ(gone, std::vector<std::string> { mUserFolder.generic_string() + "/Drums/gone.wav" });

        // An instrument the check does not cover lists nothing.
        PresetData other = mPreset;
        // The pad has a declaration in its actions file, and still this check passes it over.
        other.mId.mInstrumentKey = kPadKey;
        std::vector<std::string> none;
        presets.CheckPresetSamples(none, other);
        EXPECT_TRUE(none.empty());
    }
    // Covers all the calls above: unlike gathering, the check must not rewrite the kick's full
    // path.
    EXPECT_EQ(mPreset.mStringParameters, before.mStringParameters);
    mController->GetSlotLookup(0).mSlot->mActions.mSamplesManager.reset();
}

TEST_F(GatherPresetSamplesTest, ThePresetManagersExportListStoresTheNamesThePresetNowReferences)
{
    SamplesTest::FakeHost host;
    mController->GetSlotLookup(0).mSlot->mActions.mSamplesManager = std::make_unique<SamplesManager>(
        std::vector<int32_t> { 10, 11 }, std::vector<int32_t> { 20, 21 }, mUserFolder.generic_string(), &host, &host,
        BaseController::kProductInstrumentKey);
    mPreset.mId.mInstrumentKey = static_cast<uint32_t>(BaseController::kProductInstrumentKey);
    SetSample("Sample1", mKick.generic_string(), -1);
    SetSample("Sample2", "Drums/snare.wav", 0);
    {
        Corvell::WrapperLib::PresetManager presets(mController);
        std::vector<FileToExport> files;
        presets.CollectPresetSampleFiles(mPreset, files, false);
        const std::string root = mUserFolder.generic_string();
        // Here the snare moves as well, from "Drums" to "User/Bank", whereas the gathering keeps
        // its name. The third path is empty for the kick, which lies outside the samples folder,
        // and the root for the snare.
        const std::vector<std::string> expected { mKick.generic_string() + " -> User/Bank/kick.wav in ",
                                                  root + "/Drums/snare.wav -> User/Bank/snare.wav in " + root };
        EXPECT_EQ(Describe(files), expected);
        // Each stored name is the one the exported preset references, where an import puts it.
        EXPECT_EQ(SamplePath("Sample1"), "User/Bank/kick.wav");
        EXPECT_EQ(SamplePath("Sample2"), "User/Bank/snare.wav");
    }
    mController->GetSlotLookup(0).mSlot->mActions.mSamplesManager.reset();
}

TEST_F(GatherPresetSamplesTest, ThePresetManagersExportLeavesIgnoredFoldersOutUnlessAnInAppExportLiftsThem)
{
    struct Case
    {
        const char* mWhat;
        std::string mPath;
        bool mInApp;
        bool mExported;
    };
    // The in-app flag makes a difference for one of the paths: "Drums" directly under the samples
    // folder stays out with or without it, while "Drums" inside the factory bank is exported when
    // it is set.
    const Case cases[] = {
        { "ignored folder", "Drums/snare.wav", false, false },
        { "ignored folder, in-app export", "Drums/snare.wav", true, false },
        { "ignored folder of the factory bank", "Factory/Bank/Drums/snare.wav", false, false },
        { "ignored folder of the factory bank, in-app export", "Factory/Bank/Drums/snare.wav", true, true },
    };
    Corvell::WrapperLib::PresetManager presets(mController);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Starts each row from an empty parameter map, so nothing from the row before is exported
        // with it.
        mPreset.mStringParameters.clear();
        SetSample("Sample1", c.mPath, 0);
        std::vector<FileToExport> files;
        presets.CollectPresetSampleFiles(mPreset, files, c.mInApp);
        const std::string root = mUserFolder.generic_string();
        const std::vector<std::string> expected = c.mExported
            ? std::vector<std::string> { root + "/" + c.mPath + " -> " + c.mPath + " in " + root }
            : std::vector<std::string> {};
        EXPECT_EQ(Describe(files), expected);
        // Whether the file is exported or left out, the preset keeps its reference, without a move
        // into "User/Bank".
        EXPECT_EQ(SamplePath("Sample1"), c.mPath);
    }
}
