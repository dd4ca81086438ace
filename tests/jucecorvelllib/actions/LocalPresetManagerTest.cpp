/*
 * Exercises saving, listing, loading and deleting local presets with real files in temporary
 * folders and a test model. The fixture redirects the manager's storage roots and fills the model
 * before the view is built from XML; tests that need existing presets write those files before the
 * build as well. A preset is addressed by one index that runs through the factory list and then
 * the user list. Inside a file a parameter is addressed by its place in the controlled list, not
 * by its model id. Results are checked in the model, on disk and through the manager's last error.
 */
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/actions/LocalPresetManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace KeystrandTest
{
namespace
{
namespace fs = std::filesystem;

// Places in the controlled list become the ids in a preset file: parameter 10 is id 0 and the data
// parameter 15 is id 5. Parameter 16 receives the preset's name and is not one of the six saved
// values. Build replaces $EXTRA with further attributes.
constexpr const char* kManager = R"(<localpresetmanager title="Local" extension="lp" path="env" $EXTRA>
  <controlled-block preset-name-param="16">
    <controlled param="10"/><controlled param="11"/><controlled param="12"/><controlled param="13"/>
    <controlled param="14"/><controlled param="15"/>
  </controlled-block>
</localpresetmanager>)";

/** A local preset file of `params` ("id value" pairs already written as elements). */
std::string PresetText(const std::string& flag, int size, const std::string& params)
{
    // The count is passed apart from the elements, so a test can write a file whose declared size
    // disagrees with its content.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><rootnode><protection flag=\"" + flag
        + "\"/><size nb-params=\"" + std::to_string(size) + "\"/>" + params + "</rootnode>";
}

class LocalPresetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The override is static and outlives the fixture object, so it has to be set before a
        // manager is built and taken back in TearDown, or later tests would inherit these folders.
        LocalPresetManager::SetRootsOverride(LocalPresetManager::Roots {mData.string(), mShared.string()});
        // Every value starts at 0.9 while the defaults run from 0.1 for parameter 10 to 0.5 for
        // 14, so a test can tell an untouched parameter from one reset to its default.
        for (int id = 10; id <= 14; ++id)
            mView.mModel.AddValue(id, "P" + std::to_string(id), 0.9f, 0.1f * static_cast<float>(id - 9));
        mView.mModel.AddData(15, "Blob", 4);
        mView.mModel.AddData(16, "Name", 8);
        mView.mBuilder.GetShared().mResourcesFolder = mResources.string();
    }
    void TearDown() override { LocalPresetManager::SetRootsOverride(std::nullopt); }

    // Turns a failed build into an exception, so a test stops there instead of going on without a
    // manager. The returned reference belongs to the fixture's view. Anything the build has to
    // find, such as preset files, must be in place before this call.
    LocalPresetManager& Build(const std::string& extra = "")
    {
        std::string actions = kManager;
        // 6 is the length of "$EXTRA"; with an empty argument the placeholder is simply removed.
        actions.replace(actions.find("$EXTRA"), 6, extra);
        const ViewBuildResult built = mView.Build("", actions);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return mView.Find<LocalPresetManager>("Local");
    }

    fs::path FactoryFile(const std::string& name) const { return mResources / "env" / "Factory" / (name + ".lp"); }
    fs::path UserFile(const std::string& name) const { return mData / "env" / "User" / (name + ".lp"); }
    float Value(int id) { return mView.mModel.mParameters[id].mValue; }

    fs::path mData = MakeTempFolder("local-data");
    fs::path mShared = MakeTempFolder("local-shared");
    fs::path mResources = MakeTempFolder("local-resources");
    PresetActionsView mView;
};

// The third argument of SavePreset decides what happens to a name already in use: true refuses it
// with kAlreadyExisting, false overwrites the file. The second argument is the target, here the
// only controlled block.
TEST_F(LocalPresetManagerTest, SavesTheTargetAsAUserPreset)
{
    auto& manager = Build();
    mView.mModel.mParameters[10].mValue = 0.25f;
    // The four bytes 1, 2, 3, 4 appear in the file as the Base64 text AQIDBA==, under id 5.
    mView.mModel.mData[15] = {1, 2, 3, 4};
    ASSERT_TRUE(manager.SavePreset("Mine", 0, true)) << manager.GetLastErrorMessage();

    const std::string text = xml_tools::ReadFileToString(UserFile("Mine").string());
    for (const char* expected : {"<protection flag=\"User\"/>", "<size nb-params=\"6\"/>",
                                 "<param id=\"0\" value=\"0.250000\"/>", "<param id=\"4\" value=\"0.900000\"/>",
                                 "<param id=\"5\" value=\"AQIDBA==\"/>"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    EXPECT_LT(text.find("protection"), text.find("size"));
    EXPECT_EQ(manager.GetUserList(), std::vector<std::string> {"Mine"});
    EXPECT_EQ(mView.mModel.Text(16), "Mine");
    // "Mine" has four characters, but the name parameter keeps its fixed size of 8 bytes.
    EXPECT_EQ(mView.mModel.mData[16].size(), 8u);

    EXPECT_FALSE(manager.SavePreset("Mine", 0, true));
    EXPECT_EQ(manager.GetLastError(), LocalPresetManager::kAlreadyExisting);
    EXPECT_EQ(manager.GetLastErrorMessage(), "Preset already existing. Please choose another name.");
    EXPECT_TRUE(manager.SavePreset("Mine", 0, false));
    EXPECT_FALSE(fs::exists(mResources / "env" / "User")) << "nothing is written beside the resources";
}

// A name has to be a single plain file name, so empty names, separators, ".." and a leading space
// are refused even when overwriting is allowed.
TEST_F(LocalPresetManagerTest, SaveNamesThatAreNotOneFileNameAreRefused)
{
    auto& manager = Build();
    for (const std::string name : {"", "../Escape", "a/b", "..", " lead"})
    {
        EXPECT_FALSE(manager.SavePreset(name, 0, false)) << name;
        EXPECT_EQ(manager.GetLastError(), LocalPresetManager::kInvalidName) << name;
        EXPECT_EQ(manager.GetLastErrorMessage(), "Invalid file name.");
    }
    // is_empty throws for a path that does not exist, so this also shows that the user folder is
    // there although no save has succeeded.
    EXPECT_TRUE(fs::is_empty(mData / "env" / "User"));
    // This is where "../Escape" would have landed, one level above the User folder.
    EXPECT_FALSE(fs::exists(mData / "env" / "Escape.lp"));
    // The name is fine but the XML has one controlled block, so target 3 does not exist and the
    // error is kCannotCreate, not kInvalidName.
    EXPECT_FALSE(manager.SavePreset("Fine", 3, false));
    EXPECT_EQ(manager.GetLastError(), LocalPresetManager::kCannotCreate);
}

// "Default" leads its bank and the rest is sorted by name, with presets from subfolders after
// those directly in the bank. Files with another extension are left out.
TEST_F(LocalPresetManagerTest, ListsDefaultFirstThenSortedBanks)
{
    fs::create_directories(mResources / "env" / "Factory");
    for (const char* name : {"Bright", "Default", "Alpha"})
        WriteFile(FactoryFile(name), PresetText("Factory", 0, ""));
    fs::create_directories(mData / "env" / "User" / "Pads");
    for (const char* name : {"Zed", "Abc"})
        WriteFile(UserFile(name), PresetText("User", 0, ""));
    WriteFile(mData / "env" / "User" / "Pads" / "Soft.lp", PresetText("User", 0, ""));
    WriteFile(mData / "env" / "User" / "Other.txt", "");

    auto& manager = Build(R"(show-subfolders="1")");
    EXPECT_EQ(manager.GetFactoryList(), (std::vector<std::string> {"Default", "Alpha", "Bright"}));
    EXPECT_EQ(manager.GetUserList(), (std::vector<std::string> {"Abc", "Zed", "Pads/Soft"}));
    // The three factory presets take indices 0 to 2 and the user presets 3 to 5, so 5 is
    // "Pads/Soft". The name comes back without its subfolder, and 6 is the first index past the
    // end.
    EXPECT_EQ(manager.GetPresetNameFromIdx(5), "Soft");
    EXPECT_EQ(manager.GetPresetPathFromIdx(0), FactoryFile("Default").generic_string());
    EXPECT_EQ(manager.GetPresetNameFromIdx(6), "");
    EXPECT_EQ(manager.GetLastError(), LocalPresetManager::kFileNotFound);
}

TEST_F(LocalPresetManagerTest, AShortPresetSetsTheRestToDefaults)
{
    // The third element has no id and takes its position instead, so 0.75 goes to id 2, which is
    // parameter 12. The declared count of 3 matches the elements; a mismatch would refuse the
    // file.
    fs::create_directories(mData / "env" / "User");
    WriteFile(UserFile("Short"), PresetText("User", 3, R"(<param id="0" value="0.25"/><param id="1" value="0.5"/>
        <param value="0.75"/>)"));
    mView.mModel.mData[15] = {5, 5, 5, 5};
    auto& manager = Build();

    std::vector<int> signal;
    RegistryEntry entry;
    ASSERT_TRUE(manager.GetSignal("LocalPresetLoading", entry));
    boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([&](int v) { signal.push_back(v); });

    ASSERT_TRUE(manager.LoadPreset(0, 0)) << manager.GetLastErrorMessage();
    EXPECT_FLOAT_EQ(Value(10), 0.25f);
    EXPECT_FLOAT_EQ(Value(11), 0.5f);
    EXPECT_FLOAT_EQ(Value(12), 0.75f);
    EXPECT_FLOAT_EQ(Value(13), 0.4f) << "default";
    EXPECT_FLOAT_EQ(Value(14), 0.5f) << "default";
    EXPECT_EQ(mView.mModel.mData[15], (std::vector<std::uint8_t> {5, 5, 5, 5})) << "data keeps its value";
    EXPECT_EQ(mView.mModel.Text(16), "Short");
    // Listeners get 1 when a load begins and 0 when it ends. The pair must stay balanced on
    // failure too, or a listener would go on believing that a load is running.
    EXPECT_EQ(signal, (std::vector<int> {1, 0}));

    EXPECT_FALSE(manager.LoadPreset(1, 0));
    EXPECT_EQ(manager.GetLastError(), LocalPresetManager::kFileNotFound);
    EXPECT_EQ(signal, (std::vector<int> {1, 0, 1, 0})) << "a failed load still ends the loading signal";
}

// Short data is filled with zeros up to the parameter's size: "AQI=" holds the bytes 1 and 2, so
// the four-byte parameter becomes 1, 2, 0, 0. Data that cannot be decoded is logged and skipped,
// and the load still succeeds with the other values.
TEST_F(LocalPresetManagerTest, DataIsPaddedAndABadValueIsNotWritten)
{
    fs::create_directories(mData / "env" / "User");
    WriteFile(UserFile("A"), PresetText("User", 1, R"(<param id="5" value="AQI="/>)"));
    WriteFile(UserFile("B"), PresetText("User", 2, R"(<param id="0" value="0.3"/><param id="5" value="!!"/>)"));
    auto& manager = Build();

    ASSERT_TRUE(manager.LoadPreset(0, 0));
    EXPECT_EQ(mView.mModel.mData[15], (std::vector<std::uint8_t> {1, 2, 0, 0}));

    LogCapture log({"Local Preset Manager error"});
    ASSERT_TRUE(manager.LoadPreset(1, 0));
    EXPECT_FLOAT_EQ(Value(10), 0.3f);
    // These bytes come from preset A. The logged index 1 is the element's position in file B,
    // whereas its id is 5.
    EXPECT_EQ(mView.mModel.mData[15], (std::vector<std::uint8_t> {1, 2, 0, 0})) << "no garbage written";
    EXPECT_EQ(log.Count("Error while reading preset (bad data for param index 1 - name Blob)"), 1u) << log.AllLines();
}

// A sample path is saved without the samples folder in front and gets the folder back on loading,
// so the preset does not depend on where the samples lie.
TEST_F(LocalPresetManagerTest, SamplePathsAreStoredBelowTheSamplesFolder)
{
    const std::string folder = (mData / "samples").generic_string();
    RootedSamplesManager samples(folder);
    // The samples manager is registered only while the view is built. The save and load below
    // still convert paths, so it has to be picked up during the build, and the local object must
    // outlive those calls.
    SetSampleWidgetsManager(mView.mBuilder.GetShared(), &samples);
    mView.mModel.AddData(17, "Sample", 256, true);
    const ViewBuildResult built = mView.Build("", R"(<localpresetmanager title="Local" extension="lp" path="env">
        <controlled-block><controlled param="10"/><controlled param="17"/></controlled-block></localpresetmanager>)");
    SetSampleWidgetsManager(mView.mBuilder.GetShared(), nullptr);
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& manager = mView.Find<LocalPresetManager>("Local");

    const std::string sample = folder + "/Keys/Felt.wav";
    mView.mModel.mData[17].assign(sample.begin(), sample.end());
    ASSERT_TRUE(manager.SavePreset("WithSample", 0, false)) << manager.GetLastErrorMessage();
    const std::string text = xml_tools::ReadFileToString(UserFile("WithSample").string());
    EXPECT_NE(text.find(R"(<param id="1" value="/Keys/Felt.wav"/>)"), std::string::npos) << text;

    // Emptied first, so the full path found afterwards can only come from the load.
    mView.mModel.mData[17].clear();
    ASSERT_TRUE(manager.LoadPreset(0, 0)) << manager.GetLastErrorMessage();
    EXPECT_EQ(mView.mModel.Text(17), sample);
}

// A file is checked as a whole before anything is written. "NoValue" shows it: its first element
// is valid, yet parameter 10 keeps 0.9 because the second has no value.
TEST_F(LocalPresetManagerTest, RefusedFilesLeaveTheParametersAlone)
{
    fs::create_directories(mData / "env" / "User");
    struct Case
    {
        const char* mName;
        std::string mText;
        std::int32_t mError;
    };
    // The error tells the stage that failed: text that does not parse gives kCannotOpen, a missing
    // or wrong count kCorrupted, and an element without a value kCannotRead.
    const std::vector<Case> cases {
        {"Count", PresetText("User", 3, R"(<param id="0" value="0.2"/><param id="1" value="0.2"/>)"),
         LocalPresetManager::kCorrupted},
        {"NoSize", R"(<rootnode><param id="0" value="0.2"/></rootnode>)", LocalPresetManager::kCorrupted},
        {"NoValue", PresetText("User", 2, R"(<param id="0" value="0.2"/><param id="1"/>)"),
         LocalPresetManager::kCannotRead},
        {"Broken", "<rootnode><size", LocalPresetManager::kCannotOpen},
    };
    for (const Case& each : cases)
        WriteFile(UserFile(each.mName), each.mText);
    auto& manager = Build();
    for (const Case& each : cases)
    {
        // The list is sorted by name, so its order differs from the order of the cases and the
        // index has to be looked up. With no factory presets, the position in the user list is
        // also the preset index.
        const auto found = std::find(manager.GetUserList().begin(), manager.GetUserList().end(), each.mName);
        ASSERT_NE(found, manager.GetUserList().end());
        EXPECT_FALSE(manager.LoadPreset(static_cast<std::int32_t>(found - manager.GetUserList().begin()), 0));
        EXPECT_EQ(manager.GetLastError(), each.mError) << each.mName;
        EXPECT_FLOAT_EQ(Value(10), 0.9f) << each.mName;
        EXPECT_FALSE(manager.IsLoading());
    }
}

// Either sign protects a preset: "Shipped" lies in the factory folder though its flag says User,
// and "Locked" lies in the user folder with the flag Factory. Only "Mine", user by both, can be
// deleted.
TEST_F(LocalPresetManagerTest, FactoryPresetsCannotBeDeleted)
{
    fs::create_directories(mResources / "env" / "Factory");
    WriteFile(FactoryFile("Shipped"), PresetText("User", 0, ""));
    fs::create_directories(mData / "env" / "User");
    WriteFile(UserFile("Locked"), PresetText("Factory", 0, ""));
    WriteFile(UserFile("Mine"), PresetText("User", 0, ""));
    auto& manager = Build();

    EXPECT_FALSE(manager.DeletePreset(0));
    EXPECT_EQ(manager.GetLastErrorMessage(), "Removing factory presets is not allowed.");
    EXPECT_TRUE(fs::exists(FactoryFile("Shipped")));
    EXPECT_FALSE(manager.DeletePreset(1));
    EXPECT_EQ(manager.GetLastError(), LocalPresetManager::kFactoryProtected);
    EXPECT_TRUE(fs::exists(UserFile("Locked")));
    EXPECT_TRUE(manager.DeletePreset(2));
    EXPECT_FALSE(fs::exists(UserFile("Mine")));
    // The list follows the deletion at once, so the indices of later presets move down by one.
    EXPECT_EQ(manager.GetUserList(), std::vector<std::string> {"Locked"});
}

TEST_F(LocalPresetManagerTest, NextAndPreviousWrapAround)
{
    fs::create_directories(mData / "env" / "User");
    for (const char* name : {"A", "B", "C"})
        WriteFile(UserFile(name), PresetText("User", 1, std::string("<param id=\"0\" value=\"0.") + (name[0] == 'A' ? "1" : name[0] == 'B' ? "2" : "3") + "\"/>"));
    auto& manager = Build();
    const auto call = [&](const std::string& slot) {
        RegistryEntry entry;
        ASSERT_TRUE(manager.GetSlot(slot, entry));
        boost::any_cast<std::function<void()>>(entry.value)();
    };
    // Nothing has been loaded yet, so stepping back lands on the last of the three presets, index
    // 2. Stepping forward from there wraps to 0.
    call("LoadPrevious");
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 2);
    EXPECT_FLOAT_EQ(Value(10), 0.3f);
    call("LoadNext");
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 0);
    EXPECT_FLOAT_EQ(Value(10), 0.1f);
    RegistryEntry entry;
    ASSERT_TRUE(manager.GetSlot("LoadIdx", entry));
    // 7 is past the end; the refused load leaves the current index where it was.
    boost::any_cast<std::function<void(int)>>(entry.value)(7);
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 0);
}

// The whole load forms a single history entry, so one undo takes it back. The entry is named by
// the history description followed by the preset's name.
TEST_F(LocalPresetManagerTest, ALoadIsOneUndoTransaction)
{
    mView.UseUndo();
    fs::create_directories(mData / "env" / "User");
    WriteFile(UserFile("Warm"), PresetText("User", 1, R"(<param id="0" value="0.5"/>)"));
    auto& manager = Build(R"(history-description="Envelope")");
    bool flagDuringLoad = false;
    RegistryEntry entry;
    ASSERT_TRUE(manager.GetSignal("LocalPresetLoading", entry));
    boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([&](int v) {
        // The flag is read inside the signal because it is set only during the load; it must
        // already be up when listeners hear the 1.
        if (v == 1)
            flagDuringLoad = mView.mUndoManager.IsLocalPresetLoading();
    });
    ASSERT_TRUE(manager.LoadPreset(0, 0));
    ASSERT_EQ(mView.mUndo.mEntries.size(), 1u);
    EXPECT_EQ(mView.mUndo.GetTransactionName(1), "Envelope Warm");
    EXPECT_FALSE(mView.mUndo.mTransactionWrites.empty());
    EXPECT_TRUE(flagDuringLoad);
    EXPECT_FALSE(mView.mUndoManager.IsLocalPresetLoading());
}

// The target here is another view, "Varo", whose parameters are taken over. Parameter 11 is marked
// as not in presets, which leaves three of the four.
TEST_F(LocalPresetManagerTest, AViewTargetPutsItsPrioritarySlotFirst)
{
    mView.mModel.mNotInPresets.insert(11);
    const ViewBuildResult built = mView.Build("", R"(<varo_preset_manager title="Varo">
        <param key="a" name="10"/><param key="b" name="11"/><param key="c" name="12"/><param key="d" name="13"/>
      </varo_preset_manager>
      <localpresetmanager title="Local" extension="lp" path="env" prioritary-param="2">
        <controlled-block><controlled name="Varo"/></controlled-block></localpresetmanager>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& manager = mView.Find<LocalPresetManager>("Local");
    // Parameter 12 stands at place 2 of Varo's list, counted from 0 with 11 included. The others
    // hold 0.9, so 0.75 under id 0 proves that 12 was moved to the front.
    mView.mModel.mParameters[12].mValue = 0.75f;
    ASSERT_TRUE(manager.SavePreset("View", 0, false));
    const std::string text = xml_tools::ReadFileToString(UserFile("View").string());
    EXPECT_NE(text.find("<size nb-params=\"3\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<param id=\"0\" value=\"0.750000\"/>"), std::string::npos) << text;

    mView.mModel.mParameters[12].mValue = 0.0f;
    // Loading has to use the same reordered list as saving; otherwise id 0 would go to parameter
    // 10.
    ASSERT_TRUE(manager.LoadPreset(0, 0));
    EXPECT_FLOAT_EQ(Value(12), 0.75f);
}

TEST_F(LocalPresetManagerTest, HandlersHearPresetNameChanges)
{
    struct Handler : LocalPresetManager::GuiHandler
    {
        void OnPresetNameChanged(std::int32_t target, const std::string& name) override
        {
            mHeard.push_back(std::to_string(target) + " " + name);
        }
        std::vector<std::string> mHeard;
    };
    auto& manager = Build();
    {
        Handler handler;
        manager.AddHandler(handler);
        // The name ends at the first zero byte, so the "x" after it is not part of what the
        // handler hears.
        mView.mModel.mData[16] = {'H', 'i', 0, 'x'};
        manager.UpdateViewFromModel(16);
        // Parameter 10 does not hold the name, so this call adds nothing to the heard list.
        manager.UpdateViewFromModel(10);
        EXPECT_EQ(handler.mHeard, std::vector<std::string> {"0 Hi"});
        EXPECT_EQ(manager.GetPresetNames()[0], "Hi");
    }
    manager.UpdateViewFromModel(16) /* the handler is gone: nothing is called */;
}

// The name is the preset's while the target holds its values: a value changed from elsewhere
// (an undo, another preset, a drag) clears it, in the name parameter too.
TEST_F(LocalPresetManagerTest, AValueChangedFromElsewhereClearsTheTargetsName)
{
    fs::create_directories(mResources / "env" / "Factory");
    WriteFile(FactoryFile("Soft"), PresetText("Factory", 1, R"(<param id="0" value="0.5"/>)"));
    auto& manager = Build();
    const auto name = [&] { return manager.GetPresetNames()[0]; };

    ASSERT_TRUE(manager.LoadPreset(0, 0)) << manager.GetLastErrorMessage();
    ASSERT_EQ(name(), "Soft");
    // Updates may arrive after the load has finished. They carry the values the preset wrote, so a
    // comparison by value keeps the name, where clearing on every update would lose it.
    for (int id = 10; id <= 16; ++id)
        manager.UpdateViewFromModel(id);
    EXPECT_EQ(name(), "Soft") << "the values the load wrote, told late";
    // The load put parameter 11 at its default of 0.2, so 0.33 no longer matches the preset.
    mView.mModel.mParameters[11].mValue = 0.33f;
    manager.UpdateViewFromModel(11);
    EXPECT_EQ(name(), "");
    EXPECT_EQ(mView.mModel.Text(16), "");

    ASSERT_TRUE(manager.SavePreset("Mine", 0, true));
    ASSERT_EQ(name(), "Mine");
    // Saving makes the current values the new reference, so 0.33 now belongs to "Mine" and the
    // same update that cleared "Soft" changes nothing.
    manager.UpdateViewFromModel(11);
    EXPECT_EQ(name(), "Mine") << "the values it saved";
    mView.mModel.mData[15] = {9, 9, 9, 9};
    manager.UpdateViewFromModel(15);
    EXPECT_EQ(name(), "Mine") << "data parameters are not compared";
    mView.mModel.mParameters[14].mValue = 0.1f;
    manager.UpdateViewFromModel(14);
    EXPECT_EQ(name(), "");
}

TEST_F(LocalPresetManagerTest, NodeFaultsStopTheBuild)
{
    const std::vector<std::pair<std::string, std::string>> cases {
        {R"(<localpresetmanager title="L" extension="lp" path=""/>)", "Local Preset Manager : The preset path is empty."},
        {R"(<localpresetmanager title="L" extension="lp" path="../up"/>)", "The preset path is invalid."},
        {R"(<localpresetmanager title="L" extension="lp" path="/abs"/>)", "The preset path is invalid."},
        {R"(<localpresetmanager title="L" extension="lp"/>)", "Attribute (path) required not defined"},
        {R"(<localpresetmanager title="L" extension="lp" path="p" handler="Nobody"/>)",
         "Local Preset Manager : handler Nobody not found."},
        {R"(<localpresetmanager title="L" extension="lp" path="p"><controlled-block><controlled name="a" param="10"/></controlled-block></localpresetmanager>)",
         "L: controlled can't have both 'name' and 'param' attribute."},
        {R"(<localpresetmanager title="L" extension="lp" path="p"><controlled-block><controlled/></controlled-block></localpresetmanager>)",
         "L: controlled requires either 'name' or 'param' attribute."},
    };
    for (const auto& [actions, message] : cases)
    {
        // Each case gets a view of its own, so a failed build leaves nothing behind for the next;
        // only the parameter table is borrowed, to let param 10 resolve. The message is searched
        // as a part of the error, because some expected texts leave out the prefix.
        PresetActionsView view;
        view.mModel.mParameters = mView.mModel.mParameters;
        const ViewBuildResult built = view.Build("", actions);
        EXPECT_NE(built.mError.find(message), std::string::npos) << actions << " -> " << built.mError;
    }
    // "../up" joined to the data root would be this folder, so the path must be refused before any
    // folder is created.
    EXPECT_FALSE(fs::exists(mData.parent_path() / "up"));
}

TEST_F(LocalPresetManagerTest, SharedBanksLieInTheSharedFolder)
{
    auto& manager = Build(R"(path_shared="1")");
    ASSERT_TRUE(manager.SavePreset("S", 0, false));
    EXPECT_EQ(manager.GetUserFolder().parent_path().filename(), "env");
    EXPECT_TRUE(fs::exists(manager.GetUserFolder() / "S.lp"));
    EXPECT_TRUE(fs::is_directory(manager.GetFactoryFolder()));
    // rfind with position 0 matches only at the start, so this tests that the user folder lies
    // below the shared root and not the data root.
    EXPECT_EQ(manager.GetUserFolder().string().rfind(mShared.string(), 0), 0u) << manager.GetUserFolder();
}

} // namespace
} // namespace KeystrandTest
