/*
 * Checks how a preset manager saves parameters to XML files, loads them back, reports failures and
 * takes part in undo. Each test fills the fixture's model, builds the manager from markup and
 * drives it through direct calls or named slots. The outcome is then read from the model, the
 * saved file, the popup, the log or the history. Build has to come before the manager is used, as
 * it creates it and also allows saving to the view's folder.
 */
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"
#include "tests/support/LogCapture.h"

#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvelllib/src/actions/VaroPresetManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace KeystrandTest
{
namespace
{
namespace fs = std::filesystem;

// The names are parameter ids matching those added in SetUp. Parameter 1 carries the path to load,
// 2 is raised while a load runs, and "extra" is saved only while parameter 4 reads "Hard".
constexpr const char* kManager = R"(<varo_preset_manager title="Varo" load="1" preset-loading="2" undo-redo-transaction="1">
  <param key="gain" name="3"/>
  <param key="mode" name="4"/>
  <param key="blob" name="5"/>
  <param key="sample" name="6"/>
  <condition param="4" value="Hard"><param key="extra" name="7"/></condition>
</varo_preset_manager>)";

class VaroPresetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mView.mModel.AddData(1, "Load", 260);
        mView.mModel.AddValue(2, "Loading", 0.0f);
        // Gain starts at 0.25 but has a default of 0.5, so a test can tell an untouched value from
        // a reset one.
        mView.mModel.AddValue(3, "Gain", 0.25f, 0.5f);
        // The three names are spread evenly over 0 to 1: Soft is 0, Hard 0.5 and Wild 1.
        mView.mModel.AddValue(4, "Mode", 0.5f, 0.0f, {"Soft", "Hard", "Wild"});
        mView.mModel.AddData(5, "Blob", 4);
        mView.mModel.AddData(6, "Sample", 260, true);
        mView.mModel.AddValue(7, "Extra", 0.125f);
        // Not part of kManager; the condition tests use it for its one-letter names.
        mView.mModel.AddValue(8, "Letters", 0.0f, 0.0f, {"A", "B", "C", "X"});
    }

    VaroPresetManager& Build(const std::string& actions = kManager)
    {
        const ViewBuildResult built = mView.Build("", actions);
        // Throwing ends the test with the builder's own message, as there would be no manager to
        // return.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        // The lookup goes by title, so markup passed to Build has to use "Varo".
        auto& manager = mView.Find<VaroPresetManager>("Varo");
        // Saves outside the allowed folders are refused, so tests that write a preset depend on
        // this.
        manager.AddAllowedSaveFolder(mView.mFolder);
        return manager;
    }

    // The nodes go into the root as they stand, so the caller must pass well-formed markup. The
    // returned string is the full path, ready for a load.
    std::string Write(const std::string& name, const std::string& params)
    {
        const fs::path path = mView.mFolder / name;
        WriteFile(path, "<?xml version=\"1.0\" encoding=\"utf-8\"?><rootnode>" + params + "</rootnode>");
        return path.string();
    }

    static void CallSlot(VaroPresetManager& manager, const std::string& slot, const std::string& path)
    {
        RegistryEntry entry;
        // A failed assertion leaves only this helper, not the calling test, which goes on to its
        // own checks.
        ASSERT_TRUE(manager.GetSlot(slot, entry));
        // The cast throws unless the slot was registered with exactly this signature.
        boost::any_cast<std::function<void(const std::string&)>>(entry.value)(path);
    }

    PresetActionsView mView;
};

TEST_F(VaroPresetManagerTest, SavesVersionThenTheHoldingEntriesInDeclarationOrder)
{
    auto& manager = Build();
    manager.SetBaseFolder("/samples/");
    mView.mModel.mData[5] = {1, 2, 3, 4};
    const std::string sample = "/samples/kit/a.wav";
    // The block gets the characters of the path alone, without a closing zero byte.
    mView.mModel.mData[6].assign(sample.begin(), sample.end());
    const std::string path = (mView.mFolder / "out" / "kit.xml").string();
    ASSERT_EQ(manager.SaveInternal(path), VaroPresetManager::kOk);

    xml_tools::Document document;
    std::string text;
    const xml_tools::Element* root = xml_tools::LoadRootNode(path, document, text);
    ASSERT_NE(root, nullptr) << text;
    const xml_tools::Element* version = root->first_node();
    ASSERT_STREQ(version->name(), "instrument_version");
    EXPECT_EQ(xml_tools::GetRequiredAttribute(version, "value"), std::string(kProductVersionText));

    struct Expected
    {
        const char* mKey;
        const char* mValue;
        // Null means that the saved node must not have the attribute at all, as is the case for
        // the two data entries.
        const char* mNormalized;
    };
    // Mode at 0.5 is the middle one of its three names, "Hard", which also meets the condition and
    // lets "extra" in. The blob is the bytes 1 to 4 in base64, and the sample path is saved
    // without the base folder "/samples/".
    const std::vector<Expected> expected {{"gain", "0.250000", "0.250000"},
                                          {"mode", "Hard", "0.500000"},
                                          {"blob", "AQIDBA==", nullptr},
                                          {"sample", "kit/a.wav", nullptr},
                                          {"extra", "0.125000", "0.125000"}};
    std::size_t index = 0;
    for (const auto* param = version->next_sibling(); param != nullptr; param = param->next_sibling(), ++index)
    {
        // Stops at a surplus node before it would index past the end of the list.
        ASSERT_LT(index, expected.size());
        EXPECT_STREQ(param->name(), "param");
        EXPECT_EQ(xml_tools::GetRequiredAttribute(param, "key"), expected[index].mKey);
        EXPECT_EQ(xml_tools::GetRequiredAttribute(param, "value"), expected[index].mValue);
        const auto* normalized = xml_tools::FindAttribute(param, "normalized");
        if (expected[index].mNormalized == nullptr)
            EXPECT_EQ(normalized, nullptr) << expected[index].mKey;
        else
            EXPECT_STREQ(normalized != nullptr ? normalized->value() : "", expected[index].mNormalized);
    }
    // Missing nodes simply end the loop early, so the count has to be checked as well.
    EXPECT_EQ(index, expected.size());

    // Mode Soft: the conditioned entry is left out.
    mView.mModel.mParameters[4].mValue = 0.0f;
    ASSERT_EQ(manager.SaveInternal(path), VaroPresetManager::kOk);
    // The path is the one saved to before, so this also needs the second save to replace the first
    // file's content.
    EXPECT_EQ(xml_tools::ReadFileToString(path).find("extra"), std::string::npos);
}

// Pairs the attributes spliced into a condition node with the values expected from them, in order.
struct ConditionCase
{
    const char* mAttributes;
    std::vector<std::string> mValues;
};

class VaroConditionValuesTest : public VaroPresetManagerTest, public ::testing::WithParamInterface<ConditionCase>
{
};

TEST_P(VaroConditionValuesTest, ReadsValueThenTheNumberedValues)
{
    // Parameter 8 has every letter used by the cases among its names; a value that is not one of
    // the names would stop the build.
    auto& manager = Build(std::string(R"(<varo_preset_manager title="Varo"><condition param="8" )")
                          + GetParam().mAttributes + R"(><param key="k" name="3"/></condition></varo_preset_manager>)");
    ASSERT_EQ(manager.GetEntries().size(), 1u);
    // The condition node encloses the param node in the markup, but the manager keeps it as part
    // of the entry.
    ASSERT_EQ(manager.GetEntries()[0].mConditions.size(), 1u);
    EXPECT_EQ(manager.GetEntries()[0].mConditions[0].mValues, GetParam().mValues);
}

// The first place goes to "value" if it names something, and "value1" is then ignored; otherwise
// "value1" takes it. The numbering must have no gap: with "value1" and "value3" alone, reading
// ends before "C".
INSTANTIATE_TEST_SUITE_P(Cases, VaroConditionValuesTest,
                         ::testing::Values(ConditionCase {R"(value="A" value2="B")", {"A", "B"}},
                                           ConditionCase {R"(value1="A" value2="B")", {"A", "B"}},
                                           ConditionCase {R"(value="A" value1="X" value2="B")", {"A", "B"}},
                                           ConditionCase {R"(value="" value1="A")", {"A"}},
                                           ConditionCase {R"(value1="A" value3="C")", {"A"}}));

TEST_F(VaroPresetManagerTest, NodeFaultsStopTheBuildWithTheirTexts)
{
    // Each text only has to occur somewhere in the build error. Parameter 3 has no value names and
    // so is not discrete, while parameter 4 is discrete but has no "Loud".
    const std::vector<std::pair<std::string, std::string>> cases {
        {R"(<param key="a" name="3"/><param key="a" name="4"/>)", "[VaroPresetManager] Key: a already found. [Varo]"},
        {R"(<condition param="4"><param key="a" name="3"/></condition>)", "Condition values are undefined."},
        {R"(<condition param="3" value="x"/>)", "[VaroPresetManager] Condition parameter must be discrete: 3 [Varo]"},
        {R"(<condition param="4" value="Loud"/>)",
         "[VaroPresetManager] Condition value Loud not valid for parameter 4 [Varo]"},
        {R"(<param name="3"/>)", "Attribute (key) required not defined"},
    };
    for (const auto& [children, message] : cases)
    {
        // A new view for each case keeps a failed build from affecting the next. It gets copies of
        // the fixture's parameters and data ids, so that the node under test is what fails.
        PresetActionsView view;
        view.mModel.mParameters = mView.mModel.mParameters;
        view.mModel.mDataIds = mView.mModel.mDataIds;
        const ViewBuildResult built = view.Build("", "<varo_preset_manager title=\"Varo\">" + children
                                                         + "</varo_preset_manager>");
        EXPECT_NE(built.mError.find(message), std::string::npos) << children << " -> " << built.mError;
    }
    PresetActionsView view;
    view.mModel.mParameters = mView.mModel.mParameters;
    // Parameter 3 holds a plain number, which cannot carry a file path.
    const ViewBuildResult built = view.Build("", R"(<varo_preset_manager title="Varo" load="3"/>)");
    EXPECT_NE(built.mError.find("[VaroPresetManager] Load param should be a data representing a file path. [3]"),
              std::string::npos)
        << built.mError;
}

TEST_F(VaroPresetManagerTest, DataIsPaddedOrCutToItsSize)
{
    auto& manager = Build();
    // The blob holds 4 bytes. "AQI=" decodes to 1, 2 and is filled up with zeros, "AQIDBAUG"
    // decodes to 1 to 6 and loses the last two, and "AQIDBA==" fits exactly.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases {
        {"AQI=", {1, 2, 0, 0}},
        {"AQIDBAUG", {1, 2, 3, 4}},
        {"AQIDBA==", {1, 2, 3, 4}},
    };
    for (const auto& [text, bytes] : cases)
    {
        EXPECT_EQ(manager.LoadInternal(Write("blob.xml", "<param key=\"blob\" value=\"" + text + "\"/>")),
                  VaroPresetManager::kOk);
        EXPECT_EQ(mView.mModel.mData[5], bytes) << text;
    }
}

TEST_F(VaroPresetManagerTest, SamplePathsAreCutAt256BytesWithoutSplittingACharacter)
{
    auto& manager = Build();
    // The last character takes two bytes, making 257 in all. A plain cut at 256 would keep half of
    // it, so the whole character has to go and 255 bytes remain.
    const std::string longName = std::string(255, 'a') + "\xc3\xa9";
    ASSERT_EQ(manager.LoadInternal(Write("p.xml", "<param key=\"sample\" value=\"" + longName + "\"/>")),
              VaroPresetManager::kOk);
    EXPECT_EQ(mView.mModel.Text(6), std::string(255, 'a'));

    // With a base folder set, a relative path is stored with the folder in front, and its
    // backslash becomes a slash.
    manager.SetBaseFolder("/samples/");
    ASSERT_EQ(manager.LoadInternal(Write("p.xml", R"(<param key="sample" value="kit\a.wav"/>)")),
              VaroPresetManager::kOk);
    EXPECT_EQ(mView.mModel.Text(6), "/samples/kit/a.wav");
}

TEST_F(VaroPresetManagerTest, LoadResetsThenAppliesEveryValueKind)
{
    auto& manager = Build();
    // Differs from the default of 0.5, so the reset can be seen.
    mView.mModel.mParameters[3].mValue = 0.9f;
    // The file leaves out "gain" and has a key the manager does not know, which must be skipped
    // without failing the load. "extra" is applied although the file sets Mode to "Wild" and not
    // to the "Hard" its condition asks for.
    const std::string path = Write("all.xml", R"(<instrument_version value="1"/><param key="mode" value="Wild"/>
        <param key="unknown" value="zz"/><param key="extra" value="0.75"/>)");
    EXPECT_EQ(manager.LoadInternal(path), VaroPresetManager::kOk);
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.5f) << "missing key: reset to its default";
    // "Wild" is the third of three names: index 2 divided by 2 gives 1.
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[4].mValue, 1.0f);
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[7].mValue, 0.75f);
    EXPECT_EQ(manager.GetCurrentFile(), path);

    // A name that is not in the list still counts as a successful load, unlike text that is no
    // number given for a plain value, which is reported as corrupt.
    EXPECT_EQ(manager.LoadInternal(Write("all.xml", R"(<param key="mode" value="Nope"/>)")), VaroPresetManager::kOk);
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[4].mValue, 0.0f) << "an unknown value name gives 0";
}

TEST_F(VaroPresetManagerTest, FilesAreExpandedButNestedRepeatsAreRefused)
{
    auto& manager = Build();
    // The repeated node sets the same value each time, so the result shows that the repeat was
    // expanded, not how often.
    EXPECT_EQ(manager.LoadInternal(Write("for.xml", R"(<for src="I" from="0" to="1"><param key="mode" value="Wild"/></for>)")),
              VaroPresetManager::kOk);
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[4].mValue, 1.0f);

    // Together with the outer repeat this asks for 4000 * 4000 * 4000, or 64 billion, passes. The
    // load has to refuse it before expanding, and reports it like a file that cannot be opened.
    const std::string inner = R"(<for src="J" from="1" to="4000"><for src="K" from="1" to="4000"/></for>)";
    EXPECT_EQ(manager.LoadInternal(Write("bomb.xml", R"(<for src="I" from="1" to="4000">)" + inner + "</for>")),
              VaroPresetManager::kCannotOpen);
}

TEST_F(VaroPresetManagerTest, FailuresShowTheirTextsOnTheMessagePopup)
{
    auto& manager = Build();
    // Nothing writes this file, so opening it must fail.
    const std::string missing = (mView.mFolder / "missing.xml").string();
    const std::string corrupt = Write("bad.xml", R"(<param key="gain" value="abc"/><param key="mode" value="Soft"/>)");
    const std::string unwritable = (mView.mFolder / "no" / "such" / "x.xml").string();
    struct Case
    {
        std::function<void()> mAction;
        std::string mMessage;
    };
    // The actions refer to the locals above, so they have to run within this test. The failure to
    // create content is shown through ShowError directly, while the others come from real slot
    // calls.
    const std::vector<Case> cases {
        {[&] { CallSlot(manager, "LoadPreset", missing); },
         "An error occured when loading file " + missing + ". File could not be opened."},
        // The bad value comes first: the good node after it must not hide it.
        {[&] { CallSlot(manager, "LoadPreset", corrupt); },
         "An error occured when loading file " + corrupt + ". File content is corrupted."},
        {[&] { manager.ShowError(VaroPresetManager::kCannotCreate, "/x.xml"); },
         "An error occured when saving file /x.xml. File content could not be created."},
        {[&] { CallSlot(manager, "SavePreset", unwritable); },
         "An error occured when saving file " + unwritable + ". File could not be written on disk."},
    };
    for (const Case& each : cases)
    {
        // Closing the popup first makes each action open it anew, and the count then shows that it
        // opened exactly once.
        mView.mPopup->CloseComponent();
        const int opened = mView.mPopup->mOpenCalls;
        each.mAction();
        EXPECT_EQ(mView.mPopup->mOpenCalls, opened + 1) << each.mMessage;
        EXPECT_EQ(mView.mPopup->MessageText(), each.mMessage);
        EXPECT_EQ(mView.mPopup->TitleText(), "Error");
    }
}

TEST_F(VaroPresetManagerTest, OneLoadIsOneUndoableChange)
{
    mView.UseUndo();
    auto& manager = Build();
    // "CQk=" decodes to 9, 9, which the load fills up with two zeros.
    const std::string path = Write("kit.xml", R"(<param key="gain" value="0.75"/><param key="mode" value="Wild"/>
        <param key="blob" value="CQk="/>)");
    // Set to bytes the file does not produce, so that both the load and its undo show in the
    // block.
    mView.mModel.mData[5] = {7, 7, 7, 7};
    // Forgets what setup and build have logged, so that the first and last events belong to the
    // load.
    mView.mModel.mEvents.clear();

    CallSlot(manager, "LoadPreset", path);
    // The load writes several parameters, yet they must share one entry, labelled with the file
    // name without its extension.
    ASSERT_EQ(mView.mUndo.mEntries.size(), 1u);
    EXPECT_EQ(mView.mUndo.GetTransactionName(1), "Load kit");
    // The history must be left enabled after the load, whatever happened to it meanwhile.
    EXPECT_TRUE(mView.mUndo.IsEnabled());
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.75f);
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[4].mValue, 1.0f);
    EXPECT_EQ(mView.mModel.mData[5], (std::vector<std::uint8_t> {9, 9, 0, 0}));
    ASSERT_FALSE(mView.mModel.mEvents.empty());
    // Parameter 2 goes up before anything else is written and comes down last, so it covers the
    // whole load.
    EXPECT_EQ(mView.mModel.mEvents.front(), "quiet 2 1.000000");
    EXPECT_EQ(mView.mModel.mEvents.back(), "quiet 2 0.000000");

    ASSERT_TRUE(mView.mUndo.Undo());
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.25f);
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[4].mValue, 0.5f);
    EXPECT_EQ(mView.mModel.mData[5], (std::vector<std::uint8_t> {7, 7, 7, 7}));
    ASSERT_TRUE(mView.mUndo.Redo());
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.75f);
    // Redo repeats the load's changes without recording them a second time.
    EXPECT_EQ(mView.mUndo.mEntries.size(), 1u);
}

TEST_F(VaroPresetManagerTest, WithoutReloadsAnUndoneLoadIsReadAgainByRedoAndByTheSameLoad)
{
    mView.UseUndo();
    auto& manager = Build();
    // From here on, a file that is already the current one is not read again.
    manager.SetDontReload(true);
    const std::string path = Write("kit.xml", R"(<param key="gain" value="0.75"/>)");

    CallSlot(manager, "LoadPreset", path);
    ASSERT_TRUE(mView.mUndo.Undo());
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.25f);
    // Undo has to restore the current file along with the values. If the path were still current,
    // the redo and the repeated load below would both be skipped as reloads.
    EXPECT_TRUE(manager.GetCurrentFile().empty()) << "the file before the load is current again";
    ASSERT_TRUE(mView.mUndo.Redo());
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.75f) << "redo reads the file";

    ASSERT_TRUE(mView.mUndo.Undo());
    CallSlot(manager, "LoadPreset", path);
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.75f) << "the same load after an undo reads the file";
    EXPECT_EQ(manager.GetCurrentFile(), path);
}

TEST_F(VaroPresetManagerTest, AnUndoThatMeetsABadValueStopsThere)
{
    mView.UseUndo();
    // With reversed-undo at 0 the undo runs in declaration order: gain, then blob, then extra.
    // This puts the bad pair between one that is restored and one that is not.
    auto& manager = Build(R"(<varo_preset_manager title="Varo" undo-redo-transaction="1" reversed-undo="0">
        <param key="gain" name="3"/><param key="blob" name="5"/><param key="extra" name="7"/></varo_preset_manager>)");
    // Recorded while the blob is a plain value, its text cannot decode once it holds data again.
    mView.mModel.mDataIds.erase(5);
    CallSlot(manager, "LoadPreset", Write("u.xml", R"(<param key="gain" value="0.75"/><param key="extra" value="0.5"/>)"));
    ASSERT_EQ(mView.mUndo.mEntries.size(), 1u);
    // Makes parameter 5 data again between the load and the undo, so the number recorded as its
    // old value is now read as encoded bytes.
    mView.mModel.mDataIds.insert(5);

    // Undo still reports success here; the failure shows in the untouched third value and on the
    // popup.
    ASSERT_TRUE(mView.mUndo.Undo());
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.25f) << "restored before the bad pair";
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[7].mValue, 0.5f) << "left unapplied after it";
    EXPECT_EQ(mView.mPopup->MessageText(), "An error occured when loading file . File content is corrupted.");
}

TEST_F(VaroPresetManagerTest, LoadParameterChangesLoadUnlessAPresetIsApplied)
{
    auto& manager = Build();
    const std::string path = Write("p.xml", R"(<param key="gain" value="0.75"/>)");
    mView.mModel.mData[1].assign(path.begin(), path.end());
    // While this flag is set, the changed path is only noted as the current file and no value is
    // written.
    mView.mModel.mPresetLoading = true;
    manager.UpdateViewFromModel(1);
    EXPECT_EQ(manager.GetCurrentFile(), path);
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.25f);

    mView.mModel.mPresetLoading = false;
    // The path is already current, but it is read all the same because reloads are still allowed.
    manager.UpdateViewFromModel(1);
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.75f);

    manager.SetDontReload(true);
    // Neither the file's 0.75 nor the default, so a read of the file would show.
    mView.mModel.mParameters[3].mValue = 0.1f;
    manager.UpdateViewFromModel(1);
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.1f) << "the current file is not read again";
}

TEST_F(VaroPresetManagerTest, SampleFolderLoadsAndSavesStayInsideTheirFolders)
{
    auto& manager = Build();
    const fs::path samples = mView.mFolder / "samples";
    fs::create_directories(samples);
    manager.SetBaseFolder(samples.string());
    const std::string inside = Write("samples/kit.xml", R"(<param key="gain" value="0.75"/>)");
    // Exists and has valid content, so a load that reached it would change Gain to 0.9.
    Write("secret.xml", R"(<param key="gain" value="0.9"/>)");

    // Created before the slot is called, so that it can catch the error logged by the refused
    // load.
    LogCapture log({"VaroPresetManager error"});
    // From the sample folder, ".." leads up to the view's folder, where the file lies. The load
    // must change neither the values nor the current file.
    CallSlot(manager, "LoadPresetFromSampleFolder", "/../secret.xml");
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.25f);
    EXPECT_EQ(manager.GetCurrentFile(), "");
    EXPECT_EQ(log.Count("outside the sample folder"), 1u) << log.AllLines();

    // The leading slash does not make the path absolute: it is still taken from the sample folder.
    CallSlot(manager, "LoadPresetFromSampleFolder", "/kit.xml");
    EXPECT_FLOAT_EQ(mView.mModel.mParameters[3].mValue, 0.75f);
    EXPECT_EQ(manager.GetCurrentFile(), inside);

    // A separate temporary folder, since the view's own folder is allowed for saving.
    const fs::path outside = MakeTempFolder("varo-outside") / "x.xml";
    CallSlot(manager, "SavePreset", outside.string());
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(mView.mPopup->MessageText(),
              "An error occured when saving file " + outside.string() + ". File could not be written on disk.");
}

} // namespace
} // namespace KeystrandTest
