/*
 * Gives action tests a whole view to work in: a parameter model that keeps bytes, an undo history
 * that records, and a builder that can reach a preset manager. PresetActionsView owns these and
 * ties them together. A parameter write goes through DataParameterController, which reports it to
 * the history and then passes it to the base controller. The history is connected by UseUndo;
 * until then writes leave no entry and the builder has no preset manager to give.
 */
#pragma once

#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/support/TestMessagePopup.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A linear undo history: lambda changes and, while recording is on, one entry per parameter
    write made outside an undo or redo (as the host's history would record them). */
class RecordingUndoSystem : public Corvell::JuceCorvellLib::IUndoSystem
{
public:
    struct Entry
    {
        std::string mLabel;
        StepFunction mRedo;
        StepFunction mUndo;
    };

    bool AddLambdaChange(StepFunction redo, StepFunction undo, const std::string& label) override
    {
        // Refusing while mApplying keeps a running step that writes parameters from adding
        // entries. Otherwise the resize below could destroy the very function being run.
        if (!mEnabled || mApplying)
            return false;
        // Drops the undone steps, which can then no longer be redone. With three entries and
        // mState 1, entries 1 and 2 go, the new one takes index 1 and mState becomes 2.
        mEntries.resize(static_cast<std::size_t>(mState));
        mEntries.push_back({label, std::move(redo), std::move(undo)});
        ++mState;
        return true;
    }
    /** A parameter write as the history sees it. */
    void ParameterWritten(const std::string& what)
    {
        // Outside a transaction a write gets its own entry, or is dropped while disabled or
        // applying. The steps of that entry do nothing, so undoing it moves mState but does not
        // bring the old value back.
        if (mEnabled && !mApplying && !mInTransaction)
            AddLambdaChange([] { return true; }, [] { return true; }, what);
        else if (mInTransaction)
            mTransactionWrites.push_back(what);
    }
    bool IsEnabled() const override { return mEnabled; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    int32_t GetCurrentState() const override { return mState; }
    int64_t GetTransactionCount() const override { return static_cast<int64_t>(mEntries.size()); }
    std::string GetTransactionName(int32_t state) const override
    {
        // State n is the point after n entries, so it takes its name from entry n - 1. at() throws
        // for a state past the end.
        return state == 0 ? "Initial State" : mEntries.at(static_cast<std::size_t>(state - 1)).mLabel;
    }
    bool Undo() override
    {
        if (mState == 0)
            return false;
        mApplying = true;
        // mState goes down first and is then the index of the step to undo: from 2 it becomes 1
        // and entry 1 runs. It stays there even if the step returns false.
        const bool done = mEntries[static_cast<std::size_t>(--mState)].mUndo();
        mApplying = false;
        return done;
    }
    bool CanUndo() const override { return mState > 0; }
    bool Redo() override
    {
        if (mState >= static_cast<int32_t>(mEntries.size()))
            return false;
        mApplying = true;
        // Entry mState is the next one to redo, and mState has moved past it by the time the step
        // runs.
        const bool done = mEntries[static_cast<std::size_t>(mState++)].mRedo();
        mApplying = false;
        return done;
    }
    bool CanRedo() const override { return mState < static_cast<int32_t>(mEntries.size()); }
    bool IsApplying() const override { return mApplying; }
    void Clear() override
    {
        mEntries.clear();
        mState = 0;
    }
    bool GoToState(int32_t) override { return false; }
    void BeginTransaction(const std::string& name, bool reverseUndoOrder) override
    {
        mInTransaction = true;
        mTransactionName = name;
        mTransactionReversed = reverseUndoOrder;
        // The list is emptied here and not in EndTransaction, so a test can still read the writes
        // after the transaction has ended.
        mTransactionWrites.clear();
    }
    void EndTransaction(bool) override
    {
        mInTransaction = false;
        // The whole transaction becomes one entry, even if nothing was written. With recording off
        // it is refused like other changes.
        AddLambdaChange([] { return true; }, [] { return true; }, mTransactionName);
    }
    void SetNextTransactionName(const std::string&) override {}
    void ExtendLastTransaction() override {}
    void TouchMergeWindow() override {}
    bool IsInTransaction() const override { return mInTransaction; }
    bool HasPendingTransactionName() const override { return false; }
    bool WouldStartNewTransaction() const override { return true; }
    void SetReverseUndoOrder(bool) override {}

    std::vector<Entry> mEntries;
    // Number of entries in effect, from 0 to mEntries.size(). Those below it can be undone, those
    // from it on redone.
    int32_t mState = 0;
    bool mEnabled = true;
    bool mApplying = false;
    bool mInTransaction = false;
    bool mTransactionReversed = false;
    std::string mTransactionName;
    std::vector<std::string> mTransactionWrites;
};

class DataParameterController;

/** The test model with data parameters (bytes kept per id) and an optional undo history that
    hears every write. */
class DataParameterModel : public TestParameterModel
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override;

    /** A data parameter of `size` bytes (a sample path when `path`). */
    void AddData(std::int32_t id, const std::string& name, std::int32_t size, bool path = false)
    {
        // No bytes are stored here, so Text gives an empty string until mData has an entry for the
        // id.
        mParameters[id].mName = name;
        mParameters[id].mMaxTextLength = size;
        mDataIds.insert(id);
        if (path)
            mPathIds.insert(id);
    }
    void AddValue(std::int32_t id, const std::string& name, float value, float defaultValue = 0.0f,
                  std::vector<std::string> items = {})
    {
        // Sets the fields directly, past the controller, so the undo history does not hear of it.
        mParameters[id].mName = name;
        mParameters[id].mValue = value;
        mParameters[id].mDefault = defaultValue;
        mParameters[id].mItems = std::move(items);
    }
    std::string Text(std::int32_t id) const
    {
        const auto found = mData.find(id);
        if (found == mData.end())
            return {};
        const std::string all(found->second.begin(), found->second.end());
        // Stops at the first zero byte: the bytes a, b, 0, c give "ab". Without one, find returns
        // npos and substr keeps everything.
        return all.substr(0, all.find('\0'));
    }

    std::map<std::int32_t, std::vector<std::uint8_t>> mData;
    std::set<std::int32_t> mDataIds;
    std::set<std::int32_t> mPathIds;
    // An id that is not in this set counts as stored in presets.
    std::set<std::int32_t> mNotInPresets;
    bool mPresetLoading = false;
    RecordingUndoSystem* mUndo = nullptr;
};

class DataParameterController : public TestParameterController,
                                public Corvell::JuceCorvellLib::DeclarativeUI::IDataParameterController
{
public:
    DataParameterController(DataParameterModel& model, std::int32_t paramId, IViewControlled* view)
        : TestParameterController(model, paramId, view), mData(model)
    {
    }

    void SetValue(float value, bool notify) override
    {
        if (mData.mUndo != nullptr)
            mData.mUndo->ParameterWritten("value " + std::to_string(mParamId));
        TestParameterController::SetValue(value, notify);
    }
    void SetValueData(const std::uint8_t* bytes, std::size_t size, bool notify) override
    {
        if (mData.mUndo != nullptr)
            mData.mUndo->ParameterWritten("data " + std::to_string(mParamId));
        TestParameterController::SetValueData(bytes, size, notify);
        // Replaces the former bytes as a whole, so a shorter write leaves no old tail behind.
        mData.mData[mParamId].assign(bytes, bytes + size);
    }
    bool IsLoadingPreset() const override { return mData.mPresetLoading; }

    bool IsDataParameter() const override { return mData.mDataIds.count(mParamId) != 0; }
    std::string GetValueData() const override { return mData.Text(mParamId); }
    std::vector<std::uint8_t> GetValueBytes() const override
    {
        // Gives the bytes with their zeros, where GetValueData stops at the first one.
        const auto found = mData.mData.find(mParamId);
        return found != mData.mData.end() ? found->second : std::vector<std::uint8_t> {};
    }
    bool IsAudioSamplePath() const override { return mData.mPathIds.count(mParamId) != 0; }
    bool IsStoredInPresets() const override { return mData.mNotInPresets.count(mParamId) == 0; }

private:
    DataParameterModel& mData;
};

// Defined after DataParameterController because make_unique needs the complete type; inline allows
// the header in several sources.
inline std::unique_ptr<IParameterController> DataParameterModel::CreateParameterController(std::int32_t paramId,
                                                                                            SmartComponent*,
                                                                                            IViewControlled* view)
{
    return std::make_unique<DataParameterController>(*this, paramId, view);
}

/** A preset manager that only hands out an undo history. */
class UndoPresetManager : public Corvell::JuceCorvellLib::IPresetManager
{
public:
    Corvell::JuceCorvellLib::IUndoSystem* GetUndoSystem() override { return mUndo; }
    RecordingUndoSystem* mUndo = nullptr;
};

/** The actions builder over the data model, reaching a preset manager. */
class PresetActionsBuilder : public ActionsBuilder
{
public:
    using ActionsBuilder::ActionsBuilder;
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() override { return mPresetManager; }
    Corvell::JuceCorvellLib::IPresetManager* mPresetManager = nullptr;
};

/** A view of an actions section over the data model, with a test "MessagePopup" under its root. */
class PresetActionsView
{
public:
    PresetActionsView()
    {
        mRoot.setSize(400, 300);
        auto popup = std::make_unique<TestMessagePopup>();
        // Taken before the move, which leaves popup empty. mRoot owns the popup from then on, so
        // this pointer is good while mRoot keeps it.
        mPopup = popup.get();
        mRoot.AddOwnedChild(std::move(popup));
        mUndoManager.mUndo = &mUndo;
    }

    ViewBuildResult Build(const std::string& components, const std::string& actions)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components>" + components + "</components><actions>" + actions
                            + "</actions></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    /** Routes parameter writes and the builder's preset manager to the undo history. */
    void UseUndo()
    {
        mModel.mUndo = &mUndo;
        mBuilder.mPresetManager = &mUndoManager;
    }

    template <typename T>
    T& Find(const std::string& title)
    {
        // An action of another type gives null just as a null result does, so the one exception
        // stands for both.
        auto* found = dynamic_cast<T*>(mBuilder.FindAction(title));
        if (found == nullptr)
            throw std::runtime_error("not found: " + title);
        return *found;
    }

    std::filesystem::path mFolder = MakeTempFolder("preset-actions");
    DataParameterModel mModel;
    RecordingUndoSystem mUndo;
    UndoPresetManager mUndoManager;
    SmartComponent mRoot {"root"};
    TestMessagePopup* mPopup = nullptr;
    // Declared after mRoot and mModel because it is built from them. Members are destroyed in
    // reverse order, so the builder goes before what it refers to.
    PresetActionsBuilder mBuilder {&mRoot, mModel};
};

} // namespace KeystrandTest
