#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/actions/ParamBlockFamilies.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Lets one panel show any of N identical parameter sets: the panel's widgets are declared
    on the parameters of block 0, and when the selector parameter changes every target is
    rebound by (new block − current block) × block size.
    @code
    <param_block_selector title="osc-sel" param="OSC_SELECT" block-start-param="OSC_BLOCK_IDX_PITCH">
      <smartcomponent title="osc-panel" include-children="1" exclude="osc-tabs"/>
    </param_block_selector>
    @endcode
    "BlockUpdating"(1) and (0) bracket every switch, then "BlockUpdated"() follows. Targets are
    not owned: a component target is dropped when it is deleted. GUI thread only. */
class ParamBlockSelector : public DeclarativeUI::ISmartComponentListener,
                           public DeclarativeUI::IViewControlled,
                           public DeclarativeUI::Signals
{
public:
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** Bound to the selector parameter; throws when a family times the selector's value count
        does not fit in 32 bits. */
    ParamBlockSelector(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                       std::int32_t selectorParamId, std::vector<ParamBlockFamily> families, bool firstItemNone,
                       bool ignoreParamsOutsideBlocks);
    ~ParamBlockSelector() override;

    /** Classifies the target's bound parameters by family; throws on a parameter in two
        families, or outside every family unless those are ignored. */
    void RegisterTarget(const std::string& elementTitle, DeclarativeUI::IViewControlled& target,
                        DeclarativeUI::SmartComponent* component = nullptr);
    /** Registers every IViewControlled below `component`, depth first; an excluded title
        leaves out its whole subtree. */
    void RegisterChildren(DeclarativeUI::SmartComponent& component, const std::vector<std::string>& exclude);

    void UpdateViewFromModel(std::int32_t paramId) override;
    /** Rebinds every target to block `block`. */
    void SelectBlock(std::int32_t block);

    void onAllGUILoaded() override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    /** -1: no limit. */
    void SetMaxBlockIndex(std::int32_t maxIndex) noexcept { mMaxBlockIndex = maxIndex; }
    std::int32_t GetCurrentBlock() const noexcept { return mCurrentBlock; }
    std::size_t GetTargetCount() const noexcept { return mTargets.size(); }

private:
    struct Target
    {
        DeclarativeUI::IViewControlled* mView = nullptr;
        /** The component looked up or walked to, none for an action. */
        DeclarativeUI::SmartComponent* mComponent = nullptr;
        /** Per bound index: the family holding its parameter. */
        std::vector<std::optional<std::size_t>> mFamilies;
    };

    std::string RangesText() const;
    std::string ParamName(std::int32_t paramId) const;

    boost::signals2::signal<void(int)> mBlockUpdating;
    boost::signals2::signal<void()> mBlockUpdated;
    std::vector<ParamBlockFamily> mFamilies;
    std::int32_t mCurrentBlock = 0;
    std::int32_t mMaxBlockIndex = -1;
    bool mFirstItemNone = false;
    bool mIgnoreParamsOutsideBlocks = false;
    std::vector<Target> mTargets;
};

} // namespace Corvell::JuceCorvellLib
