#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A chain of effect slots ("stomps"). The first "nb-effects" bound parameters choose, as
    discrete indexes, which panel each slot shows; an effect sits in at most one slot, so
    choosing for a slot the effect another slot shows hands that slot this one's former effect.
    @code
    <stomps title="Chain" nb-effects="3" empty-index="4" ...>
      <multiple_params param="Slot1" title="Slot 1"/> ... <multiple_params param="Load" title="Start Loading Stomps"/>
      <smartcomponent title="Effect1" .../>   <!-- panel 0 of slot 0 -->
      <smartcomponent title="Effect2" .../>   <!-- panel 0 of slot 1 -->
    </stomps>
    @endcode
    Panel k of a slot is the k-th child whose name begins with "Effect" and ends in the slot's
    digit. The parameters whose roles are "Start Loading Stomps" and "Stop Loading Stomps"
    bracket a preset load; when it closes, empty slots take unused effects and unused effects
    go back to their defaults. Inert until its children are loaded. GUI thread only.
*/
class Stomps : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    /** Throws on a missing "nb-effects". */
    static std::unique_ptr<Stomps> Create(const XmlNode& element, const std::string& title,
                                          DeclarativeUI::SShared& shared);

    /** `roles[i]` names the role of `paramIds[i]` (it may be shorter). Throws when `nbEffects`
        is negative or more than the parameters. */
    Stomps(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
           const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& roles, std::int32_t nbEffects,
           std::int32_t emptyIndex);

    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    std::int32_t GetNbEffects() const noexcept { return mNbEffects; }
    std::int32_t GetEmptyIndex() const noexcept { return mEmptyIndex; }
    std::int32_t GetStartLoadingParamId() const noexcept { return mStartLoadingParamId; }
    std::int32_t GetStopLoadingParamId() const noexcept { return mStopLoadingParamId; }
    bool IsLoading() const noexcept { return mLoading; }
    /** The panels of `slot`, in panel order; empty for a slot out of range. */
    const std::vector<DeclarativeUI::SmartComponent*>& GetSlotPanels(std::int32_t slot) const;

private:
    /** The bound controller of `paramId`; null when the id is not bound. */
    DeclarativeUI::IParameterController* Controller(std::int32_t paramId) const;
    std::int32_t DiscreteIndexOf(std::int32_t paramId) const;
    bool IsUsedByAnySlot(std::int32_t index) const;
    void CloseLoadingBracket();
    void TakeOverSlotChange(std::size_t slot, std::int32_t paramId);
    void SwitchOnEffectButton(DeclarativeUI::SmartComponent& panel) const;
    /** Every bound child of panel `index` of the first slot back to its defaults. */
    void ResetEffect(std::int32_t index) const;
    void UpdateVisibleStomps();

    std::vector<std::vector<DeclarativeUI::SmartComponent*>> mSlotPanels;
    std::int32_t mNbEffects;
    std::vector<std::int32_t> mSlotParamIds;
    std::map<std::int32_t, float> mLastValues;
    bool mReady = false;
    bool mLoading = false;
    std::int32_t mStartLoadingParamId = -1;
    std::int32_t mStopLoadingParamId = -1;
    std::int32_t mEmptyIndex;
};

} // namespace Corvell::JuceCorvellLib
