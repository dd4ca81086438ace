/*
 * Drives a customable preset parameter through the fake manager and checks which values it writes
 * back. The fixture holds one discrete selector, two affected parameters and a lock; Create builds
 * the action from XML, and Select and Move then play the user. Both go through
 * FakeParamManager::Edit, which notifies listeners before it returns but adds nothing to mWrites,
 * so mWrites holds just the action's own writes. Create has to run first in a test, because
 * without an action nothing reacts to the edits.
 */
#include "ActionsTestSupport.h"

#include "wrapperlib/src/actions/CustomablePresetParam.h"

#include <gtest/gtest.h>

namespace ActionsTest
{
namespace
{

constexpr uint32_t kEditor = 20;

class CustomablePresetParamTest : public ::testing::Test, public ActionFixture
{
protected:
    CustomablePresetParamTest()
    {
        // Three items for the two preset nodes in Create: items 0 and 1 are the stored presets and
        // item 2, the last, is the custom one. Normalized 0, 0.5 and 1 select them.
        mPreset = mManager.AddFloat("Voicing", MakeVstParamId(0, 1), 0.0f, 3);
        mFirst = mManager.AddFloat("Bright", MakeVstParamId(0, 2), 0.5f);
        mSecond = mManager.AddFloat("Warm", MakeVstParamId(0, 3), 0.5f);
        mLock = mManager.AddFloat("Lock", MakeVstParamId(0, 4), 0.0f);
    }

    void Create(const std::string& attributes = "", const std::string& extra = "<lock_param name=\"Lock\"/>")
    {
        XmlSnippet xml("<customablepresetparam " + attributes +
                       "><preset_param name=\"Voicing\"/><param name=\"Bright\"/><param name=\"Warm\"/>" + extra +
                       "<preset values=\"0.1,0.2\"/><preset values=\"0.3,0.4\"/></customablepresetparam>");
        mAction = CustomablePresetParam::Create(Context(xml));
    }

    void Select(float value) { mManager.Edit(mPreset, ParamValue(value), kEditor); }
    void Move(uint32_t id, float value) { mManager.Edit(id, ParamValue(value), kEditor); }
    std::pair<float, float> Affected() const { return { mManager.Float(mFirst), mManager.Float(mSecond) }; }

    uint32_t mPreset = 0, mFirst = 0, mSecond = 0, mLock = 0;
    // Declared in the derived class, so it is destroyed before the manager in the ActionFixture
    // base, while the notifier it unregisters from still exists.
    std::unique_ptr<IParamAction> mAction;
};

TEST_F(CustomablePresetParamTest, StoredItemsWriteTheirValuesAndCustomIsRemembered)
{
    Create();
    Select(0.5f); // item 1
    EXPECT_EQ(Affected(), std::make_pair(0.3f, 0.4f));
    // The action passes on the source of the edit that caused the write instead of using one of
    // its own.
    EXPECT_EQ(mManager.mWrites.back().mSource, kEditor);

    Move(mFirst, 0.9f); // selects the custom item
    EXPECT_FLOAT_EQ(mManager.Float(mPreset), 1.0f);
    EXPECT_EQ(Affected(), std::make_pair(0.9f, 0.4f));

    Select(0.0f);
    EXPECT_EQ(Affected(), std::make_pair(0.1f, 0.2f));
    // The custom item brings back the whole pair as it stood after the move: 0.9 from the user and
    // 0.4 left by stored item 1, not the 0.2 that item 0 has just written.
    Select(1.0f);
    EXPECT_EQ(Affected(), std::make_pair(0.9f, 0.4f));
}

TEST_F(CustomablePresetParamTest, NoRecallWritesNothingForTheCustomItem)
{
    mConstants.mNumericConstants["RECALL_OFF"] = 1.2;
    Create("no-recall=\"RECALL_OFF\"");
    Select(0.5f);
    Move(mFirst, 0.9f);
    const size_t writes = mManager.mWrites.size();
    Select(0.0f);
    Select(1.0f);
    EXPECT_EQ(Affected(), std::make_pair(0.1f, 0.2f));
    // Both writes come from item 0, one for each affected parameter; choosing the custom item adds
    // none.
    EXPECT_EQ(mManager.mWrites.size(), writes + 2);
}

TEST_F(CustomablePresetParamTest, LockFreezesTheAffectedParameters)
{
    Create();
    mManager.Edit(mLock, ParamValue(0.5f), kEditor);
    Select(0.5f);
    // The lock holds at 0.5 and is open at 0.49 further down, so the threshold lies between them.
    // The pair keeps its starting values of 0.5.
    EXPECT_EQ(Affected(), std::make_pair(0.5f, 0.5f));
    Move(mFirst, 0.7f);
    EXPECT_FLOAT_EQ(mManager.Float(mPreset), 1.0f);

    mManager.Edit(mLock, ParamValue(0.49f), kEditor);
    Select(0.0f);
    EXPECT_EQ(Affected(), std::make_pair(0.1f, 0.2f));
}

TEST_F(CustomablePresetParamTest, IgnoresChangesWhileTheControllerIsBusy)
{
    struct Case
    {
        const char* label;
        bool FakeController::*flag; ///< null: the change source alone
        uint32_t source;
    };
    const std::vector<Case> cases = {
        { "PresetLoadSource", nullptr, 4 },
        { "StateRestoreSource", nullptr, 1 },
        { "PresetLoading", &FakeController::mPresetLoading, kEditor },
        { "RestoringState", &FakeController::mRestoringState, kEditor },
        { "BuildingGui", &FakeController::mBuildingGui, kEditor },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        mController = FakeController {};
        // Each case starts with a new action, so no custom values remembered by the previous one
        // can blur the result. Parameter values carry over, but Select and Move overwrite them.
        Create();
        Select(0.5f);
        Move(mFirst, 0.9f); // remembered: 0.9, 0.4
        mManager.mWrites.clear();
        if (c.flag != nullptr)
            mController.*c.flag = true;
        mManager.Edit(mPreset, ParamValue(0.0f), c.source);
        EXPECT_TRUE(mManager.mWrites.empty());
        mController = FakeController {};
        Select(1.0f); // custom values were cleared
        EXPECT_EQ(Affected(), std::make_pair(0.0f, 0.0f));
    }
}

TEST_F(CustomablePresetParamTest, DoesNothingDuringUndo)
{
    Create();
    mController.mUndoApplying = true;
    Select(0.5f);
    Move(mFirst, 0.9f);
    EXPECT_TRUE(mManager.mWrites.empty());
}

TEST_F(CustomablePresetParamTest, DestroyedActionNoLongerListens)
{
    Create();
    mAction.reset();
    Select(0.5f);
    EXPECT_TRUE(mManager.mWrites.empty());
    EXPECT_EQ(mManager.mNotifier.GetListenerCount(mPreset), 0u);
    EXPECT_EQ(mManager.mNotifier.GetListenerCount(mFirst), 0u);
}

TEST_F(CustomablePresetParamTest, RefusesInvalidDeclarations)
{
    mManager.AddFloat("Continuous", MakeVstParamId(0, 9), 0.0f);
    // Four items need three preset nodes besides the custom item, so the two in NotEnoughPresets
    // fall short.
    mManager.AddFloat("Four", MakeVstParamId(0, 10), 0.0f, 4);
    struct Case
    {
        const char* label;
        const char* xml;
        const char* error;
    };
    // UnknownAffectedParameter shows how a wrong name surfaces: the resolver returns kNoParamId,
    // which is 4294967295 as an unsigned 32-bit number, and the manager's lookup throws with it.
    const std::vector<Case> cases = {
        { "NoPresetParam", R"(<customablepresetparam><param name="Bright"/></customablepresetparam>)",
          "[CustomablePresetParam] should declare one preset_param node(" },
        { "PresetParamWithoutName", R"(<customablepresetparam><preset_param/></customablepresetparam>)",
          "Attribute (name) required not defined(" },
        { "TooManyValues",
          R"(<customablepresetparam><preset_param name="Voicing"/><param name="Bright"/><param name="Warm"/><preset values="1,2,3"/></customablepresetparam>)",
          "[CustomablePresetParam] not enough or too many values given in preset node according to the number of affected parameter given(" },
        { "MissingValues",
          R"(<customablepresetparam><preset_param name="Voicing"/><param name="Bright"/><preset/></customablepresetparam>)",
          "[CustomablePresetParam] not enough or too many values given in preset node" },
        { "NotDiscrete",
          R"(<customablepresetparam><preset_param name="Continuous"/><param name="Bright"/></customablepresetparam>)",
          "[CustomablePresetParam] preset param must be discrete(" },
        { "NotEnoughPresets",
          R"(<customablepresetparam><preset_param name="Four"/><param name="Bright"/><preset values="1"/><preset values="2"/></customablepresetparam>)",
          "[CustomablePresetParam] not enough preset nodes were given(" },
        { "UnknownAffectedParameter",
          R"(<customablepresetparam><preset_param name="Voicing"/><param name="Nope"/></customablepresetparam>)",
          "ParamInterface 4294967295 not found" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        XmlSnippet xml(c.xml);
        const std::string error = ThrownMessage([&] { CustomablePresetParam::Create(Context(xml)); });
        // rfind with position 0 tests for a prefix, so the text after the opening parenthesis is
        // left open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        // A refused action leaves no registration behind.
        EXPECT_EQ(mManager.mNotifier.GetListenerCount(mFirst), 0u);
    }
}

TEST(CustomablePresetParamValues, ReadsCommaSeparatedNumbers)
{
    // Empty fields are skipped, so these four fields yield two values. Text that is not a number
    // reads as 0 and still counts toward the expected number.
    EXPECT_EQ(CustomablePresetParam::ReadValues("0.5,,0.25,", 2), (std::vector<float> { 0.5f, 0.25f }));
    EXPECT_EQ(CustomablePresetParam::ReadValues("abc,1", 2), (std::vector<float> { 0.0f, 1.0f }));
    EXPECT_EQ(CustomablePresetParam::ReadValues("", 0), std::vector<float> {});
}

} // namespace
} // namespace ActionsTest
