/*
 * Checks how the preset manager groups its work into undo transactions when it converts a preset
 * to multi or loads a stored one into a child slot. UndoingManager hands out a RecordingUndo,
 * which writes each begin and end into a journal before passing it on to the real history. The
 * manager's own preset change hooks write to that same journal, so one list shows how both kinds
 * of call interleave.
 */
#include "tests/jucecorvelllib/Preset/ManagerTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/Undo/UndoSystem.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::eMode_Multi;

/** The history with its transaction boundaries written down. */
class RecordingUndo : public Corvell::WrapperLib::UndoSystem
{
public:
    void BeginTransaction(const std::string& name, bool reverse) override
    {
        // Written before the call is passed on, so the journal keeps the order in which calls
        // arrive.
        mJournal.push_back("begin " + name);
        UndoSystem::BeginTransaction(name, reverse);
    }
    void EndTransaction(bool allowMerge) override
    {
        // "merge" means a following change may still join the step, "apart" that it may not.
        mJournal.push_back(std::string("end ") + (allowMerge ? "merge" : "apart"));
        UndoSystem::EndTransaction(allowMerge);
    }
    std::vector<std::string> mJournal;
};

class UndoingManager : public TestManager
{
public:
    // The manager keeps ownership; callers get a pointer that is valid as long as the manager
    // lives.
    Corvell::JuceCorvellLib::IUndoSystem* GetUndoSystem() override { return &mUndo; }
    // Both hooks only leave a mark and record no preset change, so the tests see the calls without
    // their effect on the history.
    void BeginUndoablePresetChange(std::int32_t) override { mUndo.mJournal.push_back("preset change begins"); }
    void EndPresetChangeUndo() override { mUndo.mJournal.push_back("preset change ends"); }

    RecordingUndo mUndo;
};

// Answers every path request with mPath, whatever preset is asked for, so a test decides which
// file a load reads.
class PathBrowser : public NamesBrowser
{
public:
    std::string GetPresetFilePath(const PresetDataId&, bool) override { return mPath; }
    std::string mPath;
};

TEST(PresetManagerUndo, ConvertingToMultiIsOneTransactionAroundThePresetChange)
{
    UndoingManager manager;
    manager.SetCurrentPreset(PresetData(MakeId("Choir", "Bank", 13)), 0);
    manager.ConvertCurrentEditedPresetFromSingleToMulti(false);
    // The preset change begins before the transaction opens but ends while it is still open, so
    // that what it records lands inside "Convert to Multi".
    EXPECT_EQ(manager.mUndo.mJournal, (std::vector<std::string>{"preset change begins", "begin Convert to Multi",
                                                                "preset change ends", "end merge"}));
    EXPECT_FALSE(manager.mUndo.IsInTransaction());

    // Inside a transaction the conversion joins it.
    UndoingManager inside;
    inside.SetCurrentPreset(PresetData(MakeId("Choir", "Bank", 13)), 0);
    inside.mUndo.BeginTransaction("Outer", false);
    // Drops the "begin Outer" entry, so that anything found later comes from the conversion.
    inside.mUndo.mJournal.clear();
    inside.ConvertCurrentEditedPresetFromSingleToMulti(false);
    // Neither a nested transaction nor the preset change hooks appear, yet the mode below has
    // changed.
    EXPECT_TRUE(inside.mUndo.mJournal.empty());
    EXPECT_EQ(inside.GetEditedPreset().mId.mMode, eMode_Multi);
}

TEST(PresetManagerUndo, LoadingAStoredPresetIntoAChildIsOneTransactionAndEndsOnEveryPath)
{
    const auto folder = MakeTempFolder("child-load");
    PresetData stored(MakeId("Bright", "Pads", 13));
    // The stored single preset names its parameter after voice 1; loading it into another child
    // has to redirect that name.
    stored.mParameters["Voice1_Level"] = 0.75f;
    const std::string path = (folder / "Bright").string();
    ASSERT_TRUE(PresetData::WritePresetFile(path, stored));

    UndoingManager manager;
    auto browser = std::make_unique<PathBrowser>();
    // Ownership moves to the manager below, so this raw pointer is the way to change the path
    // later. It is valid while the manager keeps the browser.
    PathBrowser* paths = browser.get();
    manager.SetPresetBrowserController(std::move(browser));
    PresetData edited(MakeId("Choir", "Bank", 13));
    edited.mId.mMode = eMode_Multi;
    edited.mChildren.assign(12, MakeId("Voice"));
    manager.SetCurrentPreset(edited, 0);
    // Both voices start at 0, so a value written to the wrong one shows.
    manager.mWrapper->mParams = {{1, {"Voice1_Level", 0, 0.0f}}, {2, {"Voice2_Level", 1, 0.0f}}};

    paths->mPath = path;
    // The last argument is the zero-based child: 1 is the second voice, which the transaction name
    // shows as "Single 2".
    EXPECT_TRUE(manager.LoadPresetData(MakeId("Bright", "Pads", 13), -1, 1));
    EXPECT_EQ(manager.mWrapper->mParams[2].mValue, 0.75f) << "the stored first voice went to the second";
    EXPECT_EQ(manager.mWrapper->mParams[1].mValue, 0.0f);
    EXPECT_EQ(manager.GetEditedPreset().mChildren[1].mName, "Bright");
    EXPECT_EQ(manager.mUndo.mJournal, (std::vector<std::string>{"begin Single 2 Load : Bright", "end apart"}));
    EXPECT_EQ(manager.mLoadingJournal, (std::vector<std::string>{"on 0", "off 0"}));

    manager.mUndo.mJournal.clear();
    manager.mLoadingJournal.clear();
    // Nothing was written at this path, so the load fails after its transaction has been opened.
    paths->mPath = (folder / "missing").string();
    EXPECT_FALSE(manager.LoadPresetData(MakeId("Gone", "Pads", 13), 0, 2));
    // The child keeps its old name, since a failed load must not claim the slot.
    EXPECT_EQ(manager.GetEditedPreset().mChildren[2].mName, "Voice");
    EXPECT_EQ(manager.mUndo.mJournal, (std::vector<std::string>{"begin Single 3 Load : Gone", "end apart"}));
    // The loading state is switched off on failure too; left on, it would outlast the load.
    EXPECT_EQ(manager.mLoadingJournal, (std::vector<std::string>{"on 0", "off 0"}));
    EXPECT_FALSE(manager.mUndo.IsInTransaction());
}

} // namespace
