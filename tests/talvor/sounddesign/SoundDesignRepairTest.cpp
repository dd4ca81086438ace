// The sound-design repairs that go through the running instrument, on a real instance: a Fix of
// a macro range out of bounds, Fix All, and Reset Macros. A repair the instrument cannot make
// is never reported as done and leaves the preset's file as it was.

#include "../controller/ControllerTestSupport.h"
#include "../controller/Eventually.h"
#include "../controller/RunOnMessageThread.h"

#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/Preset/PresetMappingValue.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/GroupPresetToValidate.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "tests/support/LogCapture.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>

namespace
{
using namespace std::chrono_literals;
using namespace Corvell::JuceCorvellLib;
using Corvell::JuceCorvellLib::SoundDesignManager::GroupPresetToValidate;
using KeystrandTest::RunOnMessageThread;
namespace fs = std::filesystem;

using Message = std::pair<std::string, int>;
// Stores presets with chosen macro ranges on disk, repairs them through a
// SoundDesignerModeController on a live instance and reads the files back. SetUp writes the files
// before the controller starts. The repair tests then let ValidateMacroRanges select a pack and
// collect its findings, and hand those to a GroupPresetToValidate; the reset test calls the
// controller directly. Results are judged twice, by the status message with its kind and by the
// file, so a repair that is reported but not saved fails.
constexpr auto kError = SoundDesignerModeController::Error;
constexpr auto kSuccess = SoundDesignerModeController::Success;

/** A version above the product's: the instrument refuses to load the preset. */
constexpr const char* kNewerVersion = "99.0.0";

// An aggregate that kPresets fills by position, so the order of the fields matters. Rows that stop
// after the third value leave `version` null.
struct StoredPreset
{
    const char* pack;
    const char* name;
    float maxValue;               ///< Macro1_MaxValue1
    const char* version = nullptr; ///< instrument version; the product's when null
};

// Each pack serves one test, and its rows fix the number of findings that test expects: one for
// "Repairs" and "Refused", three for "Repairs All". The maxima of 1.5 and 2.0 lie above the limit
// of 1.0, while 0.8 lies within it.
const StoredPreset kPresets[] = {
    { "Repairs", "Wide Range", 1.5f },
    { "Repairs All", "Wide One", 1.5f },
    { "Repairs All", "Wide Two", 2.0f },
    { "Repairs All", "Wide Refused", 1.5f, kNewerVersion },
    { "Refused", "Too New", 1.5f, kNewerVersion },
    { "Resets", "Mapped Keys", 0.8f },
};

class SoundDesignRepair : public KeystrandTest::InitializedControllerTest
{
protected:
    // The order is part of the setup: resources first, then the preset files, then the controller,
    // whose preset manager the sound-design controller needs.
    void SetUp() override
    {
        KeystrandTest::SetUpControllerResources();
        // The browser's instruments come from the GUI description; a bare one names none.
        static const bool guiAdded = [] {
            KeystrandTest::AddResourcesFolder("repair-gui", [](const fs::path& folder) {
                std::ofstream(folder / (KeystrandTest::ModuleResourceName() + "_gui.xml")) << "<rootnode/>\n";
            });
            return true;
        }();
        (void) guiAdded;
        mRoot = fs::path(GetPresetsRootFolder()) / GetInstrumentFolderName(kKey);
        // Runs for every test, so a file repaired by an earlier one is written again with its
        // starting values.
        for (const StoredPreset& stored : kPresets)
        {
            PresetData preset = MakePreset(stored);
            const fs::path path = PathOf(stored.pack, stored.name);
            fs::create_directories(path.parent_path());
            ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
        }
        // A fatal failure inside StartController returns only from that function. The wrapper ends
        // SetUp as well, before mController is used.
        ASSERT_NO_FATAL_FAILURE(StartController());
        mPresets = mController->GetOwnPresetManager();
        ASSERT_NE(mPresets, nullptr);
        RunOnMessageThread([this] {
            mSoundDesign = std::make_unique<SoundDesignerModeController>(mPresets, kKey);
            return true;
        });
    }

    // gtest calls this even when SetUp stopped early, hence the check of mInstance. mSoundDesign
    // goes first because it was built on the preset manager taken from the controller, which must
    // still be there.
    void TearDown() override
    {
        RunOnMessageThread([this] {
            mSoundDesign.reset();
            return true;
        });
        if (mInstance)
        {
            // Detached before terminate, so the controller has no handler left to call while it
            // shuts down.
            mInstance->mController->setComponentHandler(nullptr);
            RunOnMessageThread([this] { mInstance->mComponent->terminate(); });
        }
    }

    // Gives each preset two mapped macros, a sound value and a macro name, so the tests can see
    // what a repair of Macro1 leaves alone. Without a stored version the one PresetData starts
    // with is kept.
    static PresetData MakePreset(const StoredPreset& stored)
    {
        PresetData preset(PresetDataId(stored.pack, stored.name, "Keys", "Tester"));
        preset.mId.mInstrumentKey = kKey;
        preset.mId.mVariationIndex = 0;
        if (stored.version != nullptr)
            preset.mId.mInstrumentVersion = stored.version;
        preset.mParameters = { { "Volume", 0.3f }, { "Macro1_MinValue1", 0.0f }, { "Macro1_MaxValue1", stored.maxValue },
                               { "Macro2_MaxValue1", 0.9f } };
        preset.mStringParameters = { { "Macro1_Mapped1", MakeMappingValue(0) }, { "Macro2_Mapped1", MakeMappingValue(1) },
                                     { "__Macro1_Name", "Mine" } };
        return preset;
    }

    // SetUp writes and ReadBack reads through this one path, so pack and preset names serve
    // unchanged as folder and file names.
    fs::path PathOf(const std::string& pack, const std::string& name) const
    {
        return mRoot / "User" / pack / name;
    }

    // A failed read marks the test as failed but still returns the preset, and a later at() on a
    // missing key would then throw.
    PresetData ReadBack(const std::string& pack, const std::string& name) const
    {
        PresetData preset;
        EXPECT_TRUE(PresetData::ReadPresetFile(PathOf(pack, name).string(), preset, 0)) << pack << "/" << name;
        return preset;
    }

    /** Selects the pack once the database lists it (the instance indexes in the background). */
    bool SelectPack(const std::string& pack)
    {
        // Tries for up to 20 seconds, 5 ms apart. The list is updated on every try, since a pack
        // indexed in the meantime would otherwise not show up.
        return KeystrandTest::Eventually(
            [&] {
                mPresets->GetPresetBrowserController().UpdatePresetList(true, false);
                return mSoundDesign->LoadPack(pack);
            },
            20s, 5ms);
    }

    /** The validator's macro range findings of the pack, as the validation tab shows them. */
    std::vector<PresetValidationIssue> ValidateMacroRanges(const std::string& pack)
    {
        EXPECT_TRUE(SelectPack(pack));
        return RunOnMessageThread([&] {
            // The findings are read in the same callback, right after the task. The caller gets a
            // copy, so a later repair that changes mWarnings does not alter the list it works
            // through.
            mSoundDesign->RunTask([this] { mSoundDesign->ValidatePack(); }, false);
            return mSoundDesign->mWarnings.mIssues[kIssueMacroBounds];
        });
    }

    Message StatusMessage()
    {
        return RunOnMessageThread([&] { return mSoundDesign->GetMessage(); });
    }

    // One key for the preset folder, the id in each preset and the sound-design controller. All
    // three have to name the same instrument.
    static constexpr int kKey = 82;
    fs::path mRoot;
    Corvell::WrapperLib::PresetManager* mPresets = nullptr;
    std::unique_ptr<SoundDesignerModeController> mSoundDesign;
};

TEST_F(SoundDesignRepair, FixBringsAMacroRangeIntoBoundsAndSavesIt)
{
    const std::vector<PresetValidationIssue> issues = ValidateMacroRanges("Repairs");
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].mPreset.mId.mName, "Wide Range");

    RunOnMessageThread([&] {
        // The group is a local of the callback, so it is built, used and destroyed on the message
        // thread.
        GroupPresetToValidate group(kIssueMacroBounds, issues, true, mSoundDesign.get(), 520.0f, 400.0f, nullptr);
        group.FixOne(group.mRecords.front());
        return true;
    });
    EXPECT_EQ(StatusMessage(), Message("Fixed Wide Range", kSuccess));
    const PresetData saved = ReadBack("Repairs", "Wide Range");
    // The stored 1.5 is brought down to the limit itself, and 1.0f is exact in a float, so no
    // tolerance is needed.
    EXPECT_EQ(saved.mParameters.at("Macro1_MaxValue1"), 1.0f);
    // The rest of the preset is kept as it was.
    EXPECT_EQ(saved.mParameters.at("Macro1_MinValue1"), 0.0f);
    EXPECT_FLOAT_EQ(saved.mParameters.at("Macro2_MaxValue1"), 0.9f);
    EXPECT_NEAR(saved.mParameters.at("Volume"), 0.3f, 1e-6f);
    EXPECT_EQ(saved.mStringParameters.at("__Macro1_Name"), "Mine");
    EXPECT_EQ(saved.mStringParameters.count("Macro1_Mapped1"), 1u);
    // Validated again, the pack has nothing left to fix.
    EXPECT_TRUE(ValidateMacroRanges("Repairs").empty());
}

TEST_F(SoundDesignRepair, AFixTheInstrumentCannotMakeIsNotReportedAsFixed)
{
    const std::vector<PresetValidationIssue> issues = ValidateMacroRanges("Refused");
    ASSERT_EQ(issues.size(), 1u);
    // Read after validation and before any repair, so a difference found later can only come from
    // the attempts to fix it.
    const PresetData before = ReadBack("Refused", "Too New");

    // FixIssue is called directly first to see its return value, on a copy because `issues` is
    // const. The group below then repeats the attempt to get the status message.
    const bool fixed = RunOnMessageThread([&] {
        PresetValidationIssue issue = issues[0];
        return mSoundDesign->FixIssue(issue);
    });
    EXPECT_FALSE(fixed);
    RunOnMessageThread([&] {
        GroupPresetToValidate group(kIssueMacroBounds, issues, true, mSoundDesign.get(), 520.0f, 400.0f, nullptr);
        group.FixOne(group.mRecords.front());
        return true;
    });
    EXPECT_EQ(StatusMessage(), Message("Error when trying to fix Too New", kError));
    // Compares the whole parameter map, so neither the maximum of 1.5 nor any other value may have
    // moved.
    EXPECT_EQ(ReadBack("Refused", "Too New").mParameters, before.mParameters);
    EXPECT_EQ(RunOnMessageThread([&] { return mSoundDesign->mWarnings.Count(kIssueMacroBounds); }), 1u)
        << "the finding stays";
}

TEST_F(SoundDesignRepair, FixAllCountsOnlyThePresetsItFixed)
{
    const std::vector<PresetValidationIssue> issues = ValidateMacroRanges("Repairs All");
    // The refused preset counts too: validation reports a finding even for a preset the instrument
    // will not load.
    ASSERT_EQ(issues.size(), 3u);
    RunOnMessageThread([&] {
        GroupPresetToValidate group(kIssueMacroBounds, issues, true, mSoundDesign.get(), 520.0f, 400.0f, nullptr);
        group.FixAll();
        return true;
    });
    // Of three findings, 1.5 and 2.0 both become 1.0 and the refused one stays at 1.5, which gives
    // two fixed and one not. A single failure is enough to make the whole message an error.
    EXPECT_EQ(StatusMessage(), Message("Fixed 2 Presets, 1 could not be fixed", kError));
    EXPECT_EQ(ReadBack("Repairs All", "Wide One").mParameters.at("Macro1_MaxValue1"), 1.0f);
    EXPECT_EQ(ReadBack("Repairs All", "Wide Two").mParameters.at("Macro1_MaxValue1"), 1.0f);
    EXPECT_EQ(ReadBack("Repairs All", "Wide Refused").mParameters.at("Macro1_MaxValue1"), 1.5f);
}

TEST_F(SoundDesignRepair, ResettingOneMacroGoesThroughTheInstrument)
{
    // Set up before the reset, so that load errors logged during it are caught.
    KeystrandTest::LogCapture log({ "preset error" });
    ASSERT_TRUE(SelectPack("Resets"));
    RunOnMessageThread([&] {
        // The macro index counts from zero: 0 takes out the Macro1 entries and leaves those of
        // Macro2.
        mSoundDesign->RunTask([this] { mSoundDesign->ResetMacros(std::uint32_t { 0 }); }, false);
        return true;
    });
    EXPECT_EQ(StatusMessage(), Message("Reset Macros Done", kSuccess));
    // The message alone would not show a load error logged on the way, so the log is searched as
    // well.
    EXPECT_EQ(log.AllLines().find("Error when loading preset"), std::string::npos) << log.AllLines();

    // Macro 1 is gone, macro 2 and the sound stay; the preset is still a single preset.
    const PresetData saved = ReadBack("Resets", "Mapped Keys");
    EXPECT_EQ(saved.mId.mInstrumentKey, static_cast<std::uint32_t>(kKey));
    // The entries must be absent from the file; a maximum put back to some default would still
    // count as one.
    EXPECT_EQ(saved.mParameters.count("Macro1_MaxValue1"), 0u);
    EXPECT_EQ(saved.mStringParameters.count("Macro1_Mapped1"), 0u);
    EXPECT_FLOAT_EQ(saved.mParameters.at("Macro2_MaxValue1"), 0.9f);
    EXPECT_NEAR(saved.mParameters.at("Volume"), 0.3f, 1e-6f);
}

} // namespace
