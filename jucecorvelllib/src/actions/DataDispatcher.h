#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** Copies a source parameter to other parameters whenever it changes.
    With "data_block" children the source is a data parameter cut into consecutive blocks,
    each written to its own target (1 byte: value / 255; 4 bytes: a float; other sizes: data);
    without children its value goes to the one "forward_to" parameter.
    @code
    <data_dispatcher title="d" param="Record" build_data_when_children_changed="1">
      <data_block forward_to="Gain"/><data_block skip="4"/><data_block forward_to="Mode" block_size="1"/>
    </data_dispatcher>
    @endcode
    A block list longer than the data logs an error and leaves the remaining targets alone.
    GUI thread only. */
class DataDispatcher : public DeclarativeUI::IViewControlled, public DeclarativeUI::ISmartComponentListener
{
public:
    struct Block
    {
        /** -1 for a skipped range. */
        std::int32_t mParamId = -1;
        std::int32_t mSize = 4;
    };

    /** Reads a "data_dispatcher" node; every refusal throws. */
    static std::unique_ptr<DataDispatcher> Create(const XmlNode& node, const std::string& name,
                                                  DeclarativeUI::SShared& shared);
    /** One block and one check flag per "data_block" child, in order. A negative "skip" or a
        "block_size" below 1 throws: such a block has no place in the data. */
    static void GetDispatchDataBlocks(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared,
                                      std::vector<Block>& blocks, std::vector<std::uint8_t>& checks);

    /** `destCondition` -1 means none. */
    DataDispatcher(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   std::int32_t sourceParamId, bool blockMode, std::vector<Block> blocks,
                   std::vector<std::uint8_t> checks, float destCondition, float destOffset);
    ~DataDispatcher() override;

    void UpdateViewFromModel(std::int32_t paramId) override;

    void SetRebuildData(bool rebuild) noexcept { mRebuildData = rebuild; }
    bool GetRebuildData() const noexcept { return mRebuildData; }
    bool IsBlockMode() const noexcept { return mBlockMode; }
    const std::vector<Block>& GetBlocks() const noexcept { return mBlocks; }

private:
    /** Calls visit(block, offset, size, target) for every bound block, in order, while the
        blocks fit in `dataSize` bytes; the first that does not logs the error and ends it. */
    template <typename Visit>
    void ForEachBlock(std::size_t dataSize, Visit visit);
    void DispatchBlocks();
    void Forward();
    /** Writes the targets' values back into the source's data. */
    void UpdateViewWhenChildrenChange(std::int32_t paramId);
    /** The controller of a bound entry; null while it is unbound. */
    DeclarativeUI::IParameterController* ControllerAt(std::size_t entry) const;
    std::vector<std::uint8_t> SourceBytes() const;

    std::int32_t mSourceParamId;
    bool mBlockMode;
    std::vector<Block> mBlocks;
    std::vector<std::uint8_t> mChecks;
    /** The binding entry of each block's target; 0 (the source) for a skipped range. */
    std::vector<std::size_t> mEntries;
    float mDestCondition;
    float mDestOffset;
    bool mRebuildData = false;
    bool mBusy = false;
};

} // namespace Corvell::JuceCorvellLib
