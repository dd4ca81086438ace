#pragma once

#include "tests/jucecorvelllib/actions/BuildErrorCases.h"
#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A history that writes its transaction brackets into the model's event log, between the
    writes they hold. */
class TransactionUndo : public ValueActionsUndo
{
public:
    explicit TransactionUndo(std::vector<std::string>& log) : mLog(log) {}

    void BeginTransaction(const std::string& name, bool reverseUndoOrder) override
    {
        mOpen = true;
        mLog.push_back("undo begin " + name + (reverseUndoOrder ? "" : " (in order)"));
    }
    void EndTransaction(bool) override
    {
        mOpen = false;
        mLog.push_back("undo end");
    }
    bool IsInTransaction() const override { return mOpen; }

    bool mOpen = false;

private:
    std::vector<std::string>& mLog;
};

class BlockPresets : public IPresetManager
{
public:
    explicit BlockPresets(std::vector<std::string>& log) : mUndo(log) {}
    IUndoSystem* GetUndoSystem() override { return mHasUndo ? &mUndo : nullptr; }

    TransactionUndo mUndo;
    bool mHasUndo = true;
};

/** The value model (data parameters, default values) whose preset manager keeps a
    transaction-aware history. */
class BlockModel : public ValueActionsModel
{
public:
    IPresetManager* GetPresetManager() override { return &mBlockPresets; }

    /** Value parameters `first` … `first + count − 1`, named `prefix` + id, with value
        id / 1000 and default 0.5. */
    void AddValues(std::int32_t first, std::int32_t count, const std::string& prefix = "P")
    {
        for (std::int32_t id = first; id < first + count; ++id)
        {
            mParameters[id].mName = prefix + std::to_string(id);
            mParameters[id].mValue = static_cast<float>(id) / 1000.0f;
            mParameters[id].mDefault = 0.5f;
        }
    }
    /** A discrete parameter of `count` items, on item `item`. */
    void AddDiscrete(std::int32_t id, const std::string& name, std::int32_t count, std::int32_t item = 0)
    {
        mParameters[id].mName = name;
        mParameters[id].mItems.clear();
        for (std::int32_t k = 0; k < count; ++k)
            mParameters[id].mItems.push_back("item " + std::to_string(k));
        mParameters[id].mValue = ItemValue(item, count);
    }
    static float ItemValue(std::int32_t item, std::int32_t count)
    {
        return (static_cast<float>(item) + 0.5f) / static_cast<float>(count);
    }
    /** The events that wrote something (values, data) or bracketed a transaction. */
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> writes;
        for (const std::string& event : mEvents)
            if (event.rfind("perform", 0) == 0 || event.rfind("quiet", 0) == 0 || event.rfind("data", 0) == 0
                || event.rfind("undo", 0) == 0)
                writes.push_back(event);
        return writes;
    }
    /** The ids the writes went to, in order. */
    std::vector<std::int32_t> WrittenIds() const
    {
        std::vector<std::int32_t> ids;
        for (const std::string& event : Writes())
            if (event.rfind("undo", 0) != 0)
                ids.push_back(std::stoi(event.substr(event.find(' ') + 1)));
        return ids;
    }

    BlockPresets mBlockPresets { mEvents };
};

/** The test builder over a BlockModel: parameter names resolve to the model's ids. */
class BlockBuilder : public ModelBuilder<TestBuilder>
{
public:
    BlockBuilder(SmartComponent* root, BlockModel& model) : ModelBuilder(root, model), mBlockModel(model) {}

    IPresetManager* GetPresetManager() override { return &mBlockModel.mBlockPresets; }
    std::int32_t ResolveParameter(const std::string& componentTitle, const std::string& reference, bool& found) override
    {
        (void) componentTitle;
        for (const auto& [id, parameter] : mBlockModel.mParameters)
            if (parameter.mName == reference)
            {
                found = true;
                return id;
            }
        // Like the product's builder, an unknown name resolves to no parameter: the actions' own
        // checks then report it.
        return ParseParameterId(reference, found);
    }

    BlockModel& mBlockModel;
};

using BlockView = BasicActionsView<BlockModel, BlockBuilder>;

/** Calls the slot `name` of `target` with `arguments`; false when there is no such slot. */
template <typename... Args>
bool CallSlot(Slots& target, const std::string& name, Args... arguments)
{
    const auto slot = GetSlotOf<void(Args...)>(target, name);
    if (!slot)
        return false;
    slot(arguments...);
    return true;
}

/** Ids `first` … `first + count − 1`. */
inline std::vector<std::int32_t> IdRange(std::int32_t first, std::int32_t count)
{
    std::vector<std::int32_t> ids;
    for (std::int32_t k = 0; k < count; ++k)
        ids.push_back(first + k);
    return ids;
}

} // namespace KeystrandTest
