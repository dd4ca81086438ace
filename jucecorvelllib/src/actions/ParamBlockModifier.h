#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/actions/ParamBlockFamilies.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Copies, moves, swaps and resets whole blocks of parameters (one oscillator onto another,
    two envelopes exchanged). Blocks are found as for ParamBlockSelector, from templates holding
    BLOCK_IDX; "group" children list explicit blocks instead, one group per index.
    @code
    <param_block_modifier title="osc-edit" block-start-param="OSC_BLOCK_IDX_PITCH" max-block="4">
      <copy_ignore block-start-param="OSC_BLOCK_IDX_PITCH"><multiple_params param="OSC_1_MUTE"/></copy_ignore>
    </param_block_modifier>
    @endcode
    Slots "ResetBlock"(index), "CutPasteBlock"(from, to), "CopyPasteBlock"(from, to) and
    "SwapBlock"(left, right); the signals "BeforePaste", "AfterPaste", "BeforeSwap" and
    "AfterSwap" exist once something asks for them. Bad indices are logged, never thrown.
    GUI thread only. */
class ParamBlockModifier : public DeclarativeUI::ISmartComponentListener,
                           public DeclarativeUI::IViewControlled,
                           public DeclarativeUI::Slots,
                           public DeclarativeUI::Signals
{
public:
    /** One family of blocks with the block-0 ids that a paste and a swap leave alone. */
    struct Family
    {
        std::int32_t mFirst = -1;
        std::int32_t mSize = 0;
        /** Ascending. */
        std::vector<std::int32_t> mCopyIgnore;
        std::vector<std::int32_t> mSwapIgnore;
    };
    using Group = std::vector<Family>;

    /** The most parameters one modifier binds: max-block and the block sizes come from the
        view file. */
    static constexpr std::size_t kMaxBoundParams = 65536;

    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** `groups`: one group (block x of a family at first + x × size) or one group per index.
        `maxBlock`: the number of blocks or groups (0 or less refuses every operation);
        `blockSize`: the ids of each block touched, -1 for the whole family. */
    ParamBlockModifier(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                       std::vector<Group> groups, std::int32_t maxBlock, std::int32_t blockSize);
    ~ParamBlockModifier() override;

    void ResetBlock(std::int32_t index);
    void PasteBlock(std::int32_t source, std::int32_t destination, bool cut);
    void SwapBlock(std::int32_t left, std::int32_t right);

    void UpdateViewFromModel(std::int32_t) override {}
    bool CreateSignal(const std::string& name) override;
    using IViewControlled::CreateSignal;

    std::int32_t GetMaxIndex() const noexcept { return mMaxIndex; }
    const std::vector<Group>& GetGroups() const noexcept { return mGroups; }

private:
    /** The ids every family covers, in family and id order. */
    static std::vector<std::int32_t> BoundIds(const std::vector<Group>& groups, std::int32_t maxBlock,
                                              std::int32_t blockSize);

    bool IsMultiGroup() const noexcept { return mGroups.size() > 1; }
    /** The families that index `index` addresses; null when it names no group. */
    const Group* GroupOf(std::int32_t index) const;
    std::int32_t CoveredCount(const Family& family) const noexcept;
    /** Block `index`'s first id in `family` (block 0 in multi-group mode). */
    std::int64_t BlockStart(const Family& family, std::int32_t index) const noexcept;
    bool CheckIndex(std::int32_t index, const char* what) const;
    DeclarativeUI::IParameterController* ControllerOf(std::int64_t paramId) const;
    void Reset(DeclarativeUI::IParameterController& controller);
    void Emit(const std::unique_ptr<boost::signals2::signal<void()>>& signal) const;

    std::vector<Group> mGroups;
    std::int32_t mMaxIndex = -1;
    std::int32_t mBlockSizeOverride = -1;
    std::unordered_map<std::int32_t, std::size_t> mEntryOfId;
    std::unique_ptr<boost::signals2::signal<void()>> mBeforePaste;
    std::unique_ptr<boost::signals2::signal<void()>> mAfterPaste;
    std::unique_ptr<boost::signals2::signal<void()>> mBeforeSwap;
    std::unique_ptr<boost::signals2::signal<void()>> mAfterSwap;
};

} // namespace Corvell::JuceCorvellLib
