/*
 * Copies the parameters of one or more equal-sized blocks into a clipboard held in memory and
 * pastes them into other blocks. Create expands a short parameter list into the bound list that
 * the other methods index: one selector per block, then the blocks' parameters, then one index
 * parameter. The slots registered in the constructor drive everything; copying appends entries and
 * advances mStoredCount, and pasting reads whole blocks back. PasteFirst and PasteLast put a
 * series of pastes into one undo transaction.
 */
#include "jucecorvelllib/src/actions/ParamCopier.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/actions/PresetFileValues.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <algorithm>
#include <climits>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::IDataParameterController;
using DeclarativeUI::IParameterController;

namespace
{

// Only the value 1 switches a flag on; a missing attribute reads as 0.
bool ReadFlag(const DeclarativeUI::ActionCreation& creation, std::string_view name)
{
    return GetAttribute<int>(name, &creation.mElement, nullptr, 0, creation.mShared.mNumericConstants, INT_MAX) == 1;
}

} // namespace

// The parameter list holds selectors_count selectors, the first and last id of block 0, and the
// index parameter, hence the count + 3. Later blocks are not listed but computed from jump.
std::unique_ptr<DeclarativeUI::ISmartComponentListener> ParamCopier::Create(const DeclarativeUI::ActionCreation& creation)
{
    const DeclarativeUI::SShared& shared = creation.mShared;
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(creation.mElement, creation.mTitle, creation.mShared, "param");
    const std::vector<std::int32_t>& list = attributes.mIds;
    const int count = GetAttribute<int>("selectors_count", &creation.mElement, nullptr, 0, shared.mNumericConstants, INT_MAX);
    const int jump = GetAttribute<int>("jump", &creation.mElement, nullptr, 0, shared.mNumericConstants, INT_MAX);
    if (count < 0 || list.size() != static_cast<std::size_t>(count) + 3)
        CORVELL_THROW("[ParamCopier] invalid number of parameters :" + std::to_string(list.size()));

    Settings settings;
    settings.mBlockCount = count;
    const std::int32_t first = list[static_cast<std::size_t>(count)];
    const std::int32_t last = list[static_cast<std::size_t>(count) + 1];
    const std::int64_t perBlock = static_cast<std::int64_t>(last) - first + 1;
    if (first < 0 || perBlock < 1)
        CORVELL_THROW("[ParamCopier] the last parameter of a block must not come before its first one");
    // Checked before the loops below, which would otherwise grow the bound list without limit.
    if (perBlock * count > kMaxEntries)
        CORVELL_THROW("[ParamCopier] " + std::to_string(count) + " blocks of " + std::to_string(perBlock)
                      + " parameters are more than the " + std::to_string(kMaxEntries) + " the clipboard holds");
    settings.mParamsPerBlock = static_cast<std::int32_t>(perBlock);
    settings.mDataMode = ReadFlag(creation, "is_data");
    settings.mCopyAsReset = ReadFlag(creation, "reset");
    settings.mPasteInSelected = ReadFlag(creation, "paste-in-selected");
    settings.mNotEmpty = ReadFlag(creation, "not-empty");
    settings.mTransactionName = shared.GetOptionalStringAttribute("transaction_name", &creation.mElement, nullptr, "");

    std::vector<std::int32_t> bound(list.begin(), list.begin() + count);
    for (std::int64_t j = 0; j < count; ++j)
        for (std::int64_t k = 0; k < perBlock; ++k)
        {
            // jump is the gap between blocks: with first id 10, 5 parameters per block and a jump
            // of 5, block 0 takes ids 10 to 14 and block 1 takes 20 to 24.
            const std::int64_t id = first + j * (jump + perBlock) + k;
            if (id < 0 || id > INT32_MAX)
                CORVELL_THROW("[ParamCopier] block " + std::to_string(j) + " lies outside the parameter ids");
            bound.push_back(static_cast<std::int32_t>(id));
        }
    bound.push_back(list.back());
    return std::make_unique<ParamCopier>(creation.mTitle, &creation.mBuilder, bound, std::move(settings));
}

ParamCopier::ParamCopier(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                         const std::vector<std::int32_t>& paramIds, Settings settings)
    : IViewControlled(generator, paramIds, nullptr), ISmartComponentListener(title), mSettings(std::move(settings))
{
    // Checks the sizes again because BlockParam and IndexState depend on this exact layout: 2
    // blocks of 5 need 2 + 10 + 1 = 13 ids.
    const std::int64_t entries = static_cast<std::int64_t>(mSettings.mBlockCount) * mSettings.mParamsPerBlock;
    if (mSettings.mBlockCount < 0 || mSettings.mParamsPerBlock < 1 || entries > kMaxEntries
        || static_cast<std::int64_t>(paramIds.size()) != mSettings.mBlockCount + entries + 1)
        CORVELL_THROW("[ParamCopier] invalid number of parameters :" + std::to_string(paramIds.size()));
    // Only the store of the active mode gets a size; the other stays empty. CopyAtIndex relies on
    // this when it takes the larger of the two as the capacity.
    if (mSettings.mDataMode)
        mData.resize(static_cast<std::size_t>(entries));
    else
        mValues.resize(static_cast<std::size_t>(entries));

    RegisterSignal<void(int)>("CopySignal", &mCopySignal);
    RegisterSignal<void(int)>("PasteSignal", &mPasteSignal);
    RegisterSignal<void()>("CopySignalVoid", &mCopySignalVoid);
    RegisterSignal<void()>("PasteSignalVoid", &mPasteSignalVoid);
    RegisterSlot<void()>("Copy", std::function<void()>([this] { CopySelected(mSettings.mCopyAsReset); }));
    RegisterSlot<void()>("CopyAsReset", std::function<void()>([this] { CopySelected(true); }));
    RegisterSlot<void()>("Paste", std::function<void()>([this] { PasteCurrent(); }));
    // Opens the transaction and leaves it open: Paste may follow any number of times, and
    // PasteLast closes it after its own paste.
    RegisterSlot<void()>("PasteFirst", std::function<void()>([this] {
                             BeginPasteTransaction();
                             PasteCurrent();
                         }));
    RegisterSlot<void()>("PasteLast", std::function<void()>([this] {
                             PasteCurrent();
                             EndPasteTransaction();
                         }));
    // Clears first because CopyAtIndex appends to what is already stored.
    RegisterSlot<void(int)>("CopyAtIndex", std::function<void(int)>([this](int block) {
                                ClearClipboard();
                                CopyAtIndex(block, mSettings.mCopyAsReset, true);
                            }));
    RegisterSlot<void(int)>("CopyAtIndexAsReset", std::function<void(int)>([this](int block) {
                                ClearClipboard();
                                CopyAtIndex(block, true, true);
                            }));
    RegisterSlot<void(int)>("PasteAtIndex", std::function<void(int)>([this](int block) { PasteAt(block, true); }));
}

// The slots capture a raw this, so their lifetime is ended here, before the members they use are
// destroyed.
ParamCopier::~ParamCopier()
{
    EndSlotLifetime();
}

IParameterController* ParamCopier::ControllerAt(std::int64_t position) const
{
    if (position < 0 || position >= static_cast<std::int64_t>(GetBoundParameters().size()))
        return nullptr;
    return GetBoundParameters()[static_cast<std::size_t>(position)].mController.get();
}

// With 2 blocks of 5, parameter 3 of block 1 sits at 2 + 5 + 3 = 10. Callers must keep block and k
// in range, since a larger position may still hit another bound parameter.
IParameterController* ParamCopier::BlockParam(std::int32_t block, std::int32_t k) const
{
    return ControllerAt(mSettings.mBlockCount + static_cast<std::int64_t>(block) * mSettings.mParamsPerBlock + k);
}

// Copying asks for exactly 1, while pasting accepts any value but 0: a selector at 0.5 is pasted
// into but not copied from.
bool ParamCopier::IsBlockSelected(std::int32_t block, bool exactlyOne) const
{
    const IParameterController* selector = ControllerAt(block);
    if (selector == nullptr)
        return false;
    return exactlyOne ? selector->GetValue() == 1.0f : selector->GetValue() != 0.0f;
}

std::int32_t ParamCopier::IndexState() const
{
    const IParameterController* index = ControllerAt(static_cast<std::int64_t>(GetBoundParameters().size()) - 1);
    return index != nullptr ? index->GetDiscreteIndex() : 0;
}

// Appends one block at mStoredCount. A failure partway leaves the entries already stored and sends
// no signal; PasteAt later rounds down to whole blocks, so 8 entries with 5 per block count as
// one. A parameter whose kind does not match the mode is such a failure.
bool ParamCopier::CopyAtIndex(std::int32_t block, bool asReset, bool announce)
{
    const std::int32_t b = mSettings.mParamsPerBlock;
    if (block < 0 || block >= mSettings.mBlockCount)
        return false;
    for (std::int32_t k = 0; k < b; ++k)
    {
        const auto entry = static_cast<std::size_t>(mStoredCount);
        IParameterController* parameter = BlockParam(block, k);
        if (parameter == nullptr || entry >= std::max(mValues.size(), mData.size()))
            return false;
        const IDataParameterController* data = PresetFileValues::DataFace(*parameter);
        if (mSettings.mDataMode)
        {
            if (data == nullptr)
                return false;
            std::vector<std::uint8_t> bytes = data->GetValueBytes();
            if (bytes.size() > kMaxDataBytes)
            {
                CORVELL_LOG_ERROR("parameters", "[Param Copier] : param data is bigger than max allowed : ", bytes.size());
                return false;
            }
            mData[entry] = std::move(bytes);
        }
        else
        {
            if (data != nullptr)
                return false;
            // A reset copy puts the default value into the clipboard and leaves the source
            // parameter as it is.
            mValues[entry] = asReset && parameter->CanReset() ? parameter->GetDefaultValue() : parameter->GetValue();
        }
        ++mStoredCount;
    }
    mCopySignal(block);
    if (announce)
        mCopySignalVoid();
    return true;
}

void ParamCopier::CopySelected(bool asReset)
{
    ClearClipboard();
    // Stops at the first failure: a block appended after a partial one would start off the block
    // boundary, and pasting would read shifted entries.
    for (std::int32_t i = 0; i < mSettings.mBlockCount; ++i)
        if (IsBlockSelected(i, true) && !CopyAtIndex(i, asReset, false))
            break;
    mCopySignalVoid();
}

void ParamCopier::PasteCurrent()
{
    // PasteAt makes the same test, but here it also holds back PasteSignalVoid when no whole block
    // is stored.
    if (mStoredCount < mSettings.mParamsPerBlock)
        return;
    // Without not-empty, item 0 of the index parameter stands before the blocks, so item 3 means
    // block 2. With it, item 3 is block 3.
    PasteAt(IndexState() - (mSettings.mNotEmpty ? 0 : 1), false);
    mPasteSignalVoid();
}

// Stored blocks go to consecutive destinations: with first 2 and two stored blocks, block 2 gets
// the first and block 3 the second, and what would lie past the last block is dropped. In
// paste-in-selected mode first is ignored and each selected block receives the first stored one.
void ParamCopier::PasteAt(std::int32_t first, bool announce)
{
    const std::int32_t b = mSettings.mParamsPerBlock;
    // Without one whole block there is nothing to paste, not even into the selected blocks.
    if (mStoredCount < b)
        return;
    const std::int64_t stored = mStoredCount / b;
    for (std::int32_t i = 0; i < mSettings.mBlockCount; ++i)
    {
        std::int64_t source = 0;
        if (mSettings.mPasteInSelected)
        {
            if (!IsBlockSelected(i, false))
                continue;
        }
        else
        {
            if (i < first)
                continue;
            // Computed in 64 bits, since first can be any int passed to the PasteAtIndex slot.
            if (i >= static_cast<std::int64_t>(first) + stored)
                break;
            source = i - static_cast<std::int64_t>(first);
        }
        for (std::int32_t k = 0; k < b; ++k)
        {
            IParameterController* parameter = BlockParam(i, k);
            if (parameter == nullptr)
                continue;
            const auto entry = static_cast<std::size_t>(source * b + k);
            if (mSettings.mDataMode)
                parameter->SetValueData(mData[entry].data(), mData[entry].size(), true);
            else
                parameter->SetValue(mValues[entry], true);
        }
        mPasteSignal(i);
    }
    if (announce)
        mPasteSignalVoid();
}

// The first '@' becomes the destination's number counted from 1: item 2 gives "2" without
// not-empty, where it is block 1, and "3" with it, where it is block 2. An empty setting falls
// back on the listener name.
std::string ParamCopier::TransactionName() const
{
    if (mSettings.mTransactionName.empty())
        return GetListenerName();
    std::string name = mSettings.mTransactionName;
    if (const std::size_t at = name.find('@'); at != std::string::npos)
        name.replace(at, 1, std::to_string(IndexState() + (mSettings.mNotEmpty ? 1 : 0)));
    return name;
}

void ParamCopier::BeginPasteTransaction()
{
    IPresetManager* presets = GetGenerator() != nullptr ? GetGenerator()->GetPresetManager() : nullptr;
    IUndoSystem* undo = presets != nullptr ? presets->GetUndoSystem() : nullptr;
    // An open transaction is joined: the one who opened it closes it.
    if (undo == nullptr || undo->IsInTransaction())
        return;
    undo->BeginTransaction(TransactionName(), true);
    mOwnsTransaction = true;
}

void ParamCopier::EndPasteTransaction()
{
    // Closes only a transaction that BeginPasteTransaction opened; a joined one stays open. The
    // flag is cleared first, so it does not linger when no undo system is found.
    if (!mOwnsTransaction)
        return;
    mOwnsTransaction = false;
    IPresetManager* presets = GetGenerator() != nullptr ? GetGenerator()->GetPresetManager() : nullptr;
    if (IUndoSystem* undo = presets != nullptr ? presets->GetUndoSystem() : nullptr)
        undo->EndTransaction(false);
}

} // namespace Corvell::JuceCorvellLib
