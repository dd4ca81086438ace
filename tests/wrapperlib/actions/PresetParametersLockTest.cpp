/*
 * Tests an action that remembers the values of listed parameters and writes them back after a
 * preset load if its lock parameter is on. Values are recorded at creation, when the lock is
 * switched on and on later editor edits. Each edit carries a source number, which decides whether
 * it is recorded. The usual order is Create, an edit of the lock, LoadPreset and then ApplyLocks,
 * which compares the current values with the recorded ones and writes back those that differ.
 */
#include "ActionsTestSupport.h"

#include "wrapperlib/src/actions/PresetParametersLock.h"

#include <gtest/gtest.h>

namespace ActionsTest
{
namespace
{

constexpr uint32_t kEditor = 20;
constexpr uint32_t kPresetLoad = 4;

class PresetParametersLockTest : public ::testing::Test, public ActionFixture
{
protected:
    // Reverb belongs to slot 0 and Table to slot 1, so the tests can check that each change is
    // reported with its own slot.
    PresetParametersLockTest()
    {
        mLockParam = mManager.AddFloat("LockFx", MakeVstParamId(0, 1), 0.0f);
        mReverb = mManager.AddFloat("Reverb", MakeVstParamId(0, 2), 0.3f);
        mTable = mManager.AddData("Table", MakeInternalParamId(1, 3), { 1, 2, 3, 4 });
    }

    // Reverb is listed twice on purpose; it must still give one recorded value and one report. On
    // a repeated call the new lock is built before the old one is destroyed.
    void Create()
    {
        XmlSnippet xml(R"(<preset_parameters_lock lock="LockFx"><param name="Reverb"/><param name="Table"/>)"
                       R"(<param name="Reverb"/></preset_parameters_lock>)");
        mLock = PresetParametersLock::Create(Context(xml));
    }

    /** A preset load: values set with source 4 while the loading flag is up. */
    void LoadPreset(float reverb, std::vector<uint8_t> table)
    {
        mController.mPresetLoading = true;
        mManager.Edit(mReverb, ParamValue(reverb), kPresetLoad);
        mManager.Edit(mTable, ParamValue(table.data(), table.size()), kPresetLoad);
        mController.mPresetLoading = false;
        // Drops the load's own edits, so that mWrites afterwards holds just what ApplyLocks
        // writes.
        mManager.mWrites.clear();
    }

    uint32_t mLockParam = 0, mReverb = 0, mTable = 0;
    // Destroyed before mManager and mController, because members of a derived class go before its
    // base classes.
    std::unique_ptr<PresetParametersLock> mLock;
};

TEST_F(PresetParametersLockTest, RecordsAtCreation)
{
    Create();
    EXPECT_EQ(mLock->GetFloatValues().size(), 1u);
    EXPECT_FLOAT_EQ(mLock->GetFloatValues().at(mReverb), 0.3f);
    // Data parameters start from a zero block of the default's size.
    EXPECT_EQ(mLock->GetDataValues().at(mTable), std::vector<uint8_t>(4, 0));
}

TEST_F(PresetParametersLockTest, RestoresLockedValuesAfterAPresetLoad)
{
    Create();
    mManager.Edit(mLockParam, ParamValue(1.0f), kEditor); // re-records: 0.3 and 1,2,3,4
    // Edited while the lock is on, so the record moves from 0.3 to 0.6, and 0.6 is what must come
    // back.
    mManager.Edit(mReverb, ParamValue(0.6f), kEditor);
    LoadPreset(0.9f, { 9, 9, 9, 9 });

    EXPECT_TRUE(mLock->ApplyLocks());
    EXPECT_FLOAT_EQ(mManager.Float(mReverb), 0.6f);
    EXPECT_EQ(mManager.Data(mTable), (std::vector<uint8_t> { 1, 2, 3, 4 }));
    for (const auto& write : mManager.mWrites)
        EXPECT_EQ(write.mSource, kPresetLoad);
    ASSERT_EQ(mController.mModified.size(), 2u);
    EXPECT_EQ(mController.mModified[0].mId, mReverb);
    EXPECT_EQ(mController.mModified[0].mSlot, 0u);
    EXPECT_EQ(mController.mModified[1].mId, mTable);
    EXPECT_EQ(mController.mModified[1].mSlot, 1u);
}

TEST_F(PresetParametersLockTest, ApplyLocksTable)
{
    struct Case
    {
        const char* label;
        float lock;
        float presetReverb;
        std::vector<uint8_t> presetTable;
        bool wrote;
        size_t modified;
    };
    // The lock is on only above 0.5. Data is compared over the recorded length: 1,2,3,4,5 starts
    // with the recorded four bytes and counts as unchanged, while 1,2 is too short and is
    // replaced. With equal data and Reverb at 0.8 instead of 0.3, one parameter is written.
    const std::vector<Case> cases = {
        { "LockAtHalfDoesNothing", 0.5f, 0.9f, { 9, 9, 9, 9 }, false, 0 },
        { "SameValuesAreNotWritten", 1.0f, 0.3f, { 1, 2, 3, 4 }, false, 0 },
        { "LongerDataWithSamePrefixIsKept", 1.0f, 0.3f, { 1, 2, 3, 4, 5 }, false, 0 },
        { "ShorterDataIsWrittenBack", 1.0f, 0.3f, { 1, 2 }, true, 1 },
        { "OnlyTheChangedFloat", 1.0f, 0.8f, { 1, 2, 3, 4 }, true, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Puts back the values the previous case's preset left behind. This must precede Create
        // and the lock edit, which record whatever the manager holds.
        mManager.Edit(mReverb, ParamValue(0.3f), kEditor);
        const std::vector<uint8_t> table { 1, 2, 3, 4 };
        mManager.Edit(mTable, ParamValue(table.data(), table.size()), kEditor);
        // A fresh controller empties the list of reported changes, which would otherwise add up
        // over the cases.
        mController = FakeController {};
        Create();
        mManager.Edit(mLockParam, ParamValue(c.lock), kEditor);
        LoadPreset(c.presetReverb, c.presetTable);
        EXPECT_EQ(mLock->ApplyLocks(), c.wrote);
        EXPECT_EQ(mController.mModified.size(), c.modified);
    }
}

TEST_F(PresetParametersLockTest, RefusedWritesAreLoggedAndNotReported)
{
    Create();
    mManager.Edit(mLockParam, ParamValue(1.0f), kEditor);
    LoadPreset(0.9f, { 9, 9, 9, 9 });
    // Set after LoadPreset, since the preset's own edits have to succeed for there to be a
    // difference to restore.
    mManager.mRefuseWrites = true;
    KeystrandTest::LogCapture log({ "description notice" });
    EXPECT_FALSE(mLock->ApplyLocks());
    EXPECT_TRUE(mController.mModified.empty());
    // One line for each of the two locked parameters: a refusal on the first does not stop the
    // attempt on the second.
    EXPECT_EQ(log.Count("[PresetParametersLock] edit of parameter "), 2u) << log.AllLines();
}

TEST_F(PresetParametersLockTest, SwitchingTheLockOnReRecords)
{
    Create();
    // The edit still reaches the manager while a slot is busy; only the recording is skipped.
    // Switching the lock on then reads the current values, which brings in 0.7 and replaces the
    // zero block of Table.
    mController.mBusy = true;
    mManager.Edit(mReverb, ParamValue(0.7f), kEditor); // not recorded: a slot is busy
    mController.mBusy = false;
    EXPECT_FLOAT_EQ(mLock->GetFloatValues().at(mReverb), 0.3f);
    mManager.Edit(mLockParam, ParamValue(1.0f), kEditor);
    EXPECT_FLOAT_EQ(mLock->GetFloatValues().at(mReverb), 0.7f);
    EXPECT_EQ(mLock->GetDataValues().at(mTable), (std::vector<uint8_t> { 1, 2, 3, 4 }));
}

TEST_F(PresetParametersLockTest, IgnoresShortDataAndPresetLoads)
{
    Create();
    mManager.Edit(mLockParam, ParamValue(1.0f), kEditor);
    // Two bytes cannot fill the four-byte record, so it is left as it was.
    const std::vector<uint8_t> shorter { 7, 7 };
    mManager.Edit(mTable, ParamValue(shorter.data(), shorter.size()), kEditor);
    EXPECT_EQ(mLock->GetDataValues().at(mTable), (std::vector<uint8_t> { 1, 2, 3, 4 }));
    // The loading flag is down here, so the source number alone keeps these edits out of the
    // record; source 1 is ignored like source 4.
    mManager.Edit(mReverb, ParamValue(0.1f), kPresetLoad);
    mManager.Edit(mReverb, ParamValue(0.2f), 1);
    EXPECT_FLOAT_EQ(mLock->GetFloatValues().at(mReverb), 0.3f);
    // The record keeps its size of four, so the fifth byte, 9, is cut off.
    const std::vector<uint8_t> longer { 5, 6, 7, 8, 9 };
    mManager.Edit(mTable, ParamValue(longer.data(), longer.size()), kEditor);
    EXPECT_EQ(mLock->GetDataValues().at(mTable), (std::vector<uint8_t> { 5, 6, 7, 8 }));
}

TEST_F(PresetParametersLockTest, RefusesUnknownParameters)
{
    struct Case
    {
        const char* label;
        const char* xml;
        const char* error;
    };
    const std::vector<Case> cases = {
        { "NoLock", R"(<preset_parameters_lock/>)", "Attribute (lock) required not defined(" },
        { "UnknownLock", R"(<preset_parameters_lock lock="Nope"/>)", "[PresetParametersLock] Lock parameter not found(" },
        { "ParamWithoutName", R"(<preset_parameters_lock lock="LockFx"><param/></preset_parameters_lock>)",
          "Attribute (name) required not defined(" },
        { "UnknownLockable", R"(<preset_parameters_lock lock="LockFx"><param name="Nope"/></preset_parameters_lock>)",
          "[PresetParametersLock] Lockable parameter not found: Nope(" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        XmlSnippet xml(c.xml);
        const std::string error = ThrownMessage([&] { PresetParametersLock::Create(Context(xml)); });
        // A result of 0 means the message starts with the expected text; what follows the opening
        // bracket is left unchecked.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

} // namespace
} // namespace ActionsTest
