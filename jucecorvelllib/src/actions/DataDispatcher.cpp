/*
 * Keeps a source parameter and its targets in step. Create turns the node into a block list (block
 * mode) or a single target (forward mode), and the constructor binds the source as entry 0 with
 * the targets after it. A change then enters through UpdateViewFromModel, which sends the source's
 * bytes or value out or, when rebuilding is on, packs the targets back into the source's data.
 * Both block directions walk the list through ForEachBlock, so they agree on the offsets. mBusy
 * spans a whole pass, so the writes of one direction can't start the other.
 */
#include "jucecorvelllib/src/actions/DataDispatcher.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

using namespace DeclarativeUI;
using namespace XMLUtilsInternal;

namespace
{

// One step of a byte on the 0 to 1 scale, 1 / 255: byte 128 becomes about 0.502.
constexpr float kByteScale = 0.003921569f;
constexpr const char* kTooManyBlocks = "Data Dispatcher : there is more target blocks than available data !";

// Throws when the node has no "forward_to", so a block that forgets its target is refused here
// instead of passing for a skipped range.
std::int32_t ForwardTarget(const XmlNode& node, const std::string& name, const SShared& shared)
{
    const XmlAttribute* attribute = OwnAttribute(&node, "forward_to");
    if (attribute == nullptr)
        CORVELL_THROW("No parameter attribute for node " + std::string(NameOf(&node)));
    return ParamAttribute(node, name, attribute, shared).mId;
}

// The raw text through std::stof; its refusals end with their standard texts.
float ReadFloat(const XmlNode& node, const std::string& name, std::string_view attribute, float defaultValue)
{
    const XmlAttribute* found = OwnAttribute(&node, attribute);
    if (found == nullptr)
        return defaultValue;
    const std::string text(ValueOf(found));
    const std::string where = "[DATA DISPATCHER] " + name + ": " + std::string(attribute) + " \"" + text + "\": ";
    try
    {
        // stof stops at the first character that can't belong to the number, so "0.5x" reads as
        // 0.5. It also accepts "nan" and "inf", which Forward has to handle before its integer
        // cast.
        return std::stof(text);
    }
    catch (const std::invalid_argument&)
    {
        CORVELL_THROW(where + "invalid stof argument");
    }
    catch (const std::out_of_range&)
    {
        CORVELL_THROW(where + "stof argument out of range");
    }
}

} // namespace

void DataDispatcher::GetDispatchDataBlocks(const XmlNode& node, const std::string& name, SShared& shared,
                                           std::vector<Block>& blocks, std::vector<std::uint8_t>& checks)
{
    const auto& constants = shared.mNumericConstants;
    ExpandNodeChildren(&node, shared, "", [&](XmlNode& child) {
        const std::string_view tag = NameOf(&child);
        if (tag != "data_block")
            CORVELL_THROW("[DATA DISPATCHER] Unknown node " + std::string(tag));
        Block block;
        std::uint8_t check = 1;
        const int skip = GetAttribute<int>("skip", &child, nullptr, 0, constants, INT_MAX);
        if (skip < 0)
            CORVELL_THROW("[DATA DISPATCHER] " + name + ": skip can't be negative (" + std::to_string(skip) + ").");
        // A skip leaves the id at -1, which ForEachBlock steps over; "forward_to", "block_size"
        // and "check_value" are not read for it.
        if (skip != 0)
            block.mSize = skip;
        else
        {
            block.mParamId = ForwardTarget(child, name, shared);
            block.mSize = GetAttribute<int>("block_size", &child, nullptr, 4, constants, INT_MAX);
            if (block.mSize < 1)
                CORVELL_THROW("[DATA DISPATCHER] " + name + ": block_size must be at least 1 ("
                              + std::to_string(block.mSize) + ").");
            // Only the low byte is kept: 256 is stored as 0, which means write without comparing.
            check = static_cast<std::uint8_t>(GetAttribute<int>("check_value", &child, nullptr, 1, constants, INT_MAX) & 0xFF);
        }
        blocks.push_back(block);
        checks.push_back(check);
    }, kExpandNumericConstants);
}

std::unique_ptr<DataDispatcher> DataDispatcher::Create(const XmlNode& node, const std::string& name, SShared& shared)
{
    const ParametersAttributes source = ReadParametersAttributes(node, name, shared, "param");
    const bool blockMode = FirstChildElement(&node, "") != nullptr;
    std::vector<Block> blocks;
    std::vector<std::uint8_t> checks;
    if (blockMode)
        GetDispatchDataBlocks(node, name, shared, blocks, checks);
    else
        blocks.push_back(Block { ForwardTarget(node, name, shared), 4 });
    // -1 marks "no condition", so a target value of -1 can't serve as one.
    const float condition = ReadFloat(node, name, "if_dest_equals", -1.0f);
    const float offset = ReadFloat(node, name, "dest_offset", 0.0f);
    auto dispatcher = std::make_unique<DataDispatcher>(name, source.mGenerator, source.mId, blockMode, std::move(blocks),
                                                       std::move(checks), condition, offset);
    dispatcher->SetRebuildData(GetBoolAttributeOrDefault("build_data_when_children_changed", &node, nullptr, false,
                                                         shared.mNumericConstants));
    return dispatcher;
}

DataDispatcher::DataDispatcher(const std::string& name, IParameterControllerGenerator* generator,
                               std::int32_t sourceParamId, bool blockMode, std::vector<Block> blocks,
                               std::vector<std::uint8_t> checks, float destCondition, float destOffset)
    : IViewControlled(generator, std::vector<std::int32_t> {}, nullptr), ISmartComponentListener(name),
      mSourceParamId(sourceParamId), mBlockMode(blockMode), mBlocks(std::move(blocks)), mChecks(std::move(checks)),
      mDestCondition(destCondition), mDestOffset(destOffset)
{
    // Gives every block a flag whatever list was passed, so mChecks[k] is in range for each k; an
    // added 0 writes without comparing.
    mChecks.resize(mBlocks.size(), 0);
    std::vector<std::int32_t> ids { sourceParamId };
    for (const Block& block : mBlocks)
    {
        // The size before the push is the index the target is about to get. Targets A, a skip,
        // then B give entries 1, 0, 2. Forward mode adds its id even when it is -1, so its target
        // is at entry 1 in any case.
        mEntries.push_back(block.mParamId == -1 && mBlockMode ? 0 : ids.size());
        if (block.mParamId != -1 || !mBlockMode)
            ids.push_back(block.mParamId);
    }
    // The base was built with an empty list because the ids are complete only here.
    Init(ids);
}

DataDispatcher::~DataDispatcher() = default;

IParameterController* DataDispatcher::ControllerAt(std::size_t entry) const
{
    const BoundParameters& parameters = GetBoundParameters();
    return entry < parameters.size() ? parameters[entry].mController.get() : nullptr;
}

// Returns an own copy, empty when the source is unbound or is not a data parameter. Callers may
// edit it or write to controllers while they read it.
std::vector<std::uint8_t> DataDispatcher::SourceBytes() const
{
    const auto* data = dynamic_cast<const IDataParameterController*>(ControllerAt(0));
    return data != nullptr ? data->GetValueBytes() : std::vector<std::uint8_t> {};
}

void DataDispatcher::UpdateViewFromModel(std::int32_t paramId)
{
    // A change reported during a pass is dropped, not queued.
    if (mBusy)
        return;
    // The writes below notify back into this binding; those calls end above.
    struct BusyScope
    {
        // The destructor clears the flag on a throw too; left set, it would block all later
        // updates.
        bool& mBusy;
        explicit BusyScope(bool& busy) : mBusy(busy) { mBusy = true; }
        ~BusyScope() { mBusy = false; }
    } scope(mBusy);
    if (paramId != mSourceParamId)
        UpdateViewWhenChildrenChange(paramId);
    else if (mBlockMode)
        DispatchBlocks();
    else
        Forward();
}

template <typename Visit>
void DataDispatcher::ForEachBlock(std::size_t dataSize, Visit visit)
{
    std::size_t offset = 0;
    for (std::size_t k = 0; k < mBlocks.size(); ++k)
    {
        const auto size = static_cast<std::size_t>(mBlocks[k].mSize);
        // offset never exceeds dataSize, so the unsigned subtraction can't wrap. With 6 bytes and
        // two blocks of 4, the first fits and the second (4 > 2) ends the walk; the first has
        // already been visited by then.
        if (size > dataSize - offset)
        {
            CORVELL_LOG_ERROR("parameters", kTooManyBlocks);
            return;
        }
        if (mBlocks[k].mParamId != -1)
            if (IParameterController* target = ControllerAt(mEntries[k]))
                visit(k, offset, size, *target);
        // Advances for skipped ranges and unbound targets as well, or the later blocks would read
        // the wrong bytes.
        offset += size;
    }
}

void DataDispatcher::DispatchBlocks()
{
    const std::vector<std::uint8_t> data = SourceBytes();
    ForEachBlock(data.size(), [&](std::size_t k, std::size_t offset, std::size_t size, IParameterController& target) {
        if (size == 1)
            target.SetValue(static_cast<float>(data[offset]) * kByteScale, true);
        else if (size == 4)
        {
            float value = 0.0f;
            // The block may start at any byte offset, so the float is copied out rather than read
            // through a cast pointer. The bytes are taken in the machine's own order.
            std::memcpy(&value, data.data() + offset, sizeof(value));
            // A nonzero flag spares the target a write of the value it already has; the comparison
            // is exact.
            if (mChecks[k] == 0 || target.GetValue() != value)
                target.SetValue(value, false);
        }
        else
            target.SetValueData(data.data() + offset, size, false);
    });
}

// Copies the source to the single target. A discrete target gets the source's index plus the
// offset, rescaled to 0 to 1; any other target gets the source's value as it is, without the
// offset.
void DataDispatcher::Forward()
{
    IParameterController* source = ControllerAt(0);
    IParameterController* target = ControllerAt(1);
    if (source == nullptr || target == nullptr)
        return;
    const std::int32_t n = target->GetNbDiscreteValues();
    if (n > 0)
    {
        const std::int32_t current = target->GetDiscreteIndex();
        // The condition is compared with the target's index here, but with its value in the
        // continuous case below.
        if (mDestCondition != -1.0f && static_cast<float>(current) != mDestCondition)
            return;
        // The offset is added before the cut toward zero; a number past the int32 range (the
        // text is free) is held at its ends and a NaN forwards nothing.
        const double shifted = std::trunc(static_cast<double>(source->GetDiscreteIndex()) + mDestOffset);
        if (std::isnan(shifted))
            return;
        const auto index = static_cast<std::int32_t>(std::clamp(shifted, -2147483648.0, 2147483647.0));
        if (index == current)
            return;
        // An offset past either end would write a value outside [0, 1].
        const float value = n > 1 ? static_cast<float>(index) / static_cast<float>(n - 1) : 0.0f;
        // With 5 states, source index 2 and offset 1, index 3 is written as 3 / 4 = 0.75. Index 6
        // would give 1.5 and is held at 1.
        target->SetValue(std::clamp(value, 0.0f, 1.0f), false);
        return;
    }
    if (mDestCondition != -1.0f && target->GetValue() != mDestCondition)
        return;
    if (source->GetValue() == target->GetValue())
        return;
    target->SetValue(source->GetValue(), false);
}

// Repacks every bound block, whichever target changed, and then writes the source once. The id is
// therefore not needed.
void DataDispatcher::UpdateViewWhenChildrenChange(std::int32_t)
{
    if (!mBlockMode || !mRebuildData)
        return;
    IParameterController* source = ControllerAt(0);
    if (source == nullptr)
        return;
    // Starts from the current data, so skipped ranges and unwritten bytes keep their values;
    // the position counts bytes, so blocks of any size move it.
    std::vector<std::uint8_t> buffer = SourceBytes();
    ForEachBlock(buffer.size(), [&](std::size_t, std::size_t position, std::size_t size, IParameterController& target) {
        if (size == 4)
        {
            const float value = target.GetValue();
            std::memcpy(buffer.data() + position, &value, sizeof(value));
        }
        else if (size == 1)
            buffer[position] = static_cast<std::uint8_t>(std::lround(std::clamp(target.GetValue(), 0.0f, 1.0f) * 255.0f));
        else if (const auto* data = dynamic_cast<const IDataParameterController*>(&target))
        {
            const std::vector<std::uint8_t> bytes = data->GetValueBytes();
            // Copies no more than the block holds, so long data can't run into the next block;
            // short data leaves the block's tail as it was.
            std::copy_n(bytes.begin(), std::min(bytes.size(), size), buffer.begin() + static_cast<std::ptrdiff_t>(position));
        }
    });
    // Runs even if the walk ended early, so the blocks that did fit are still stored. mBusy keeps
    // this write from being dispatched back to the targets.
    source->SetValueData(buffer.data(), buffer.size(), false);
}

} // namespace Corvell::JuceCorvellLib
