/*
 * Stands in for the parameter model, controller and preset manager that value actions work with,
 * all held in memory. A controller made by the model first records a placeholder entry in the
 * preset manager's history on a write, then hands the change to the base test controller.
 * Controllers and the builder keep references to the model, so it must outlive them. Tests set up
 * and read the model's public maps, log and history directly.
 */
#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <boost/any.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A linear history of lambda changes; Undo and Redo run them with IsApplying true. */
class ValueActionsUndo : public IUndoSystem
{
public:
    struct Entry
    {
        StepFunction mRedo;
        StepFunction mUndo;
        std::string mLabel;
    };

    // Stores the steps without running them, so the caller makes the change itself. Recording is
    // refused while the history is disabled or a step is running, which keeps writes made by an
    // undo or redo from adding entries.
    bool AddLambdaChange(StepFunction redo, StepFunction undo, const std::string& label) override
    {
        if (!mEnabled || mApplying)
            return false;
        // Recording after an undo drops the undone tail: with 3 entries and a state of 1, the last
        // two go and the new entry becomes the second.
        mEntries.resize(static_cast<std::size_t>(mState));
        mEntries.push_back({ std::move(redo), std::move(undo), label });
        ++mState;
        return true;
    }
    bool IsEnabled() const override { return mEnabled; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    int32_t GetCurrentState() const override { return mState; }
    int64_t GetTransactionCount() const override { return static_cast<int64_t>(mEntries.size()); }
    std::string GetTransactionName(int32_t state) const override
    {
        // State n is named after entry n - 1, because state 0 lies before the first entry. A state
        // outside the history makes at() throw.
        return state == 0 ? "Initial State" : mEntries.at(static_cast<std::size_t>(state - 1)).mLabel;
    }
    bool Undo() override
    {
        if (!CanUndo())
            return false;
        // Lowering the state first makes it the index of the entry to undo: from state 2 that is
        // mEntries[1]. The state stays lowered even when the step returns false.
        --mState;
        return Apply(mEntries[static_cast<std::size_t>(mState)].mUndo);
    }
    bool CanUndo() const override { return mState > 0; }
    bool Redo() override
    {
        if (!CanRedo())
            return false;
        ++mState;
        return Apply(mEntries[static_cast<std::size_t>(mState - 1)].mRedo);
    }
    bool CanRedo() const override { return static_cast<std::size_t>(mState) < mEntries.size(); }
    bool IsApplying() const override { return mApplying; }
    void Clear() override
    {
        mEntries.clear();
        mState = 0;
    }
    // Jumps, transactions and merging have no effect here, so each accepted change stays an entry
    // of its own.
    bool GoToState(int32_t) override { return false; }
    void BeginTransaction(const std::string&, bool) override {}
    void EndTransaction(bool) override {}
    void SetNextTransactionName(const std::string&) override {}
    void ExtendLastTransaction() override {}
    void TouchMergeWindow() override {}
    bool IsInTransaction() const override { return false; }
    bool HasPendingTransactionName() const override { return false; }
    bool WouldStartNewTransaction() const override { return true; }
    void SetReverseUndoOrder(bool) override {}

    std::vector<Entry> mEntries;

private:
    // Raises the flag only around the step, so that AddLambdaChange can refuse what the step tries
    // to record.
    bool Apply(const StepFunction& step)
    {
        mApplying = true;
        const bool done = step();
        mApplying = false;
        return done;
    }

    bool mEnabled = true;
    bool mApplying = false;
    // Counts the applied entries, and so is also the index of the next entry to redo.
    int32_t mState = 0;
};

/** A preset manager with a history and a busy flag the test sets. */
class ValueActionsPresets : public IPresetManager
{
public:
    // With mHasUndo off, callers meet a manager without a history, while the entries in mUndo stay
    // as they are.
    IUndoSystem* GetUndoSystem() override { return mHasUndo ? &mUndo : nullptr; }
    bool IsControllerBusy() override { return mBusy; }
    void SetPresetLoadingState(bool loading, uint32_t part) override
    {
        mLog.push_back(std::string(loading ? "loading on " : "loading off ") + std::to_string(part));
    }

    std::vector<std::string> mLog;
    ValueActionsUndo mUndo;
    bool mHasUndo = true;
    bool mBusy = false;
};

// Declared early because the controller refers to the model and the model creates controllers.
class ValueActionsModel;

/** A test controller that also carries a data block when its parameter is a data parameter. */
class ValueActionsController : public TestParameterController, public IDataParameterController
{
public:
    ValueActionsController(ValueActionsModel& model, std::int32_t paramId, IViewControlled* view);

    bool IsDataParameter() const override;
    std::string GetValueData() const override
    {
        // One local copy supplies both iterators, since each call of GetValueBytes returns a new
        // vector. The text ends at the first zero byte, so {97, 98, 0, 99} gives "ab"; without a
        // zero the whole block is used.
        const std::vector<std::uint8_t> bytes = GetValueBytes();
        return { bytes.begin(), std::find(bytes.begin(), bytes.end(), 0) };
    }
    std::vector<std::uint8_t> GetValueBytes() const override;
    bool HasExclusionFlag() const override;
    /** Writes record a history entry each while recording is on, as the plug-in's do. */
    void SetValue(float value, bool notify) override;
    void SetValueData(const std::uint8_t* bytes, std::size_t size, bool notify) override;

private:
    ValueActionsModel& mValueModel;
};

/** The test model with data blocks, excluded parameters and a preset manager. */
class ValueActionsModel : public TestParameterModel
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        // A data block alone is not enough: the id needs an entry in mParameters too.
        if (!mParameters.contains(paramId))
            return nullptr;
        return std::make_unique<ValueActionsController>(*this, paramId, view);
    }
    IPresetManager* GetPresetManager() override { return &mPresets; }

    /** The host writes a data block: every view of the parameter is told. */
    void HostData(std::int32_t paramId, std::vector<std::uint8_t> bytes)
    {
        // The block is stored before the change is announced, so views that read it then get the
        // new bytes. The plain value is passed on unchanged.
        mData[paramId] = std::move(bytes);
        HostChange(paramId, mParameters[paramId].mValue);
    }

    // An id with an entry here counts as a data parameter, even if its block has no bytes.
    std::map<std::int32_t, std::vector<std::uint8_t>> mData;
    std::set<std::int32_t> mExcluded;
    ValueActionsPresets mPresets;
};

// Defined after the model, whose complete type is needed to convert it to its base and to reach
// its members.
inline ValueActionsController::ValueActionsController(ValueActionsModel& model, std::int32_t paramId,
                                                      IViewControlled* view)
    : TestParameterController(model, paramId, view), mValueModel(model)
{
}

inline bool ValueActionsController::IsDataParameter() const
{
    return mValueModel.mData.contains(GetParamId());
}

inline std::vector<std::uint8_t> ValueActionsController::GetValueBytes() const
{
    // A lookup with operator[] would add an entry and so turn a plain parameter into a data
    // parameter.
    const auto found = mValueModel.mData.find(GetParamId());
    return found != mValueModel.mData.end() ? found->second : std::vector<std::uint8_t> {};
}

inline bool ValueActionsController::HasExclusionFlag() const
{
    return mValueModel.mExcluded.contains(GetParamId());
}

inline void ValueActionsController::SetValue(float value, bool notify)
{
    // The recorded steps do nothing and report success, so undoing this entry moves the history's
    // state but leaves the value alone. Tests can count the entries and read labels such as "param
    // 3".
    if (IUndoSystem* undo = mValueModel.mPresets.GetUndoSystem())
        undo->AddLambdaChange([] { return true; }, [] { return true; }, "param " + std::to_string(GetParamId()));
    TestParameterController::SetValue(value, notify);
}

inline void ValueActionsController::SetValueData(const std::uint8_t* bytes, std::size_t size, bool notify)
{
    if (IUndoSystem* undo = mValueModel.mPresets.GetUndoSystem())
        undo->AddLambdaChange([] { return true; }, [] { return true; }, "data " + std::to_string(GetParamId()));
    // A first write creates the block, which makes the parameter a data parameter from then on.
    // The block is in place before the base controller is called.
    mValueModel.mData[GetParamId()].assign(bytes, bytes + size);
    TestParameterController::SetValueData(bytes, size, notify);
}

/** The test builder over a ValueActionsModel, whose preset manager it hands out. */
class ValueActionsBuilder : public ModelBuilder<TestBuilder>
{
public:
    ValueActionsBuilder(SmartComponent* root, ValueActionsModel& model) : ModelBuilder(root, model), mValueModel(model) {}
    // This is the object the model hands out as well, so both routes lead to the same history, log
    // and busy flag.
    IPresetManager* GetPresetManager() override { return &mValueModel.mPresets; }

    ValueActionsModel& mValueModel;
};

/** A view of `components` and `actions` over the value model. */
using ValueActionsView = BasicActionsView<ValueActionsModel, ValueActionsBuilder>;

/** Runs the slot `name` of `target` without argument. */
inline bool RunSlot(Slots& target, const std::string& name)
{
    RegistryEntry entry;
    if (!target.GetSlot(name, entry))
        return false;
    // The cast needs this exact signature and throws for a slot that takes an argument; an unknown
    // name has already returned false.
    boost::any_cast<std::function<void()>>(entry.value)();
    return true;
}

} // namespace KeystrandTest
