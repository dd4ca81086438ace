#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A row of slots side by side ("modulemanager"). Every bound parameter drives one slot: its
    discrete index k shows the k-th child (module k) in that slot; "empty-index" (0 when absent)
    shows nothing. A module sits in at most one slot: choosing it for a slot empties the slot
    that showed it.
    @code
    <modulemanager title="Modules" empty-index="4" w="600" ...>
      <multiple_params param="Slot1"/><multiple_params param="Slot2"/><multiple_params param="Slot3"/>
      <smartcomponent title="Delay" .../> <smartcomponent title="Chorus" .../> ...
    </modulemanager>
    @endcode
    Signal "ModuleChanged"(int module, int shown): 1 for every module placed in a slot after
    a change, 0 for a module taken out. GUI thread only.
*/
class ModuleManager : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static std::unique_ptr<ModuleManager> Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared);

    /** Throws with fewer than two parameters. */
    ModuleManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                  const std::vector<std::int32_t>& paramIds, std::int32_t emptyIndex);

    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    std::int32_t GetEmptyIndex() const noexcept { return mEmptyIndex; }
    std::size_t GetNbModules() const noexcept { return mModules.size(); }

private:
    std::int32_t DiscreteIndexOf(std::size_t slot) const;
    bool IsSelectedBySomeSlot(std::int32_t module) const;
    /** The empty index as a value of the slot parameter `controller`. */
    float EmptyValue(const DeclarativeUI::IParameterController& controller) const;
    void SetModuleShown(std::int32_t module, bool shown);

    std::int32_t mEmptyIndex;
    float mSlotWidthFraction = 0.0f;
    std::vector<std::int32_t> mSlotParamIds;
    std::vector<DeclarativeUI::SmartComponent*> mModules;
    std::vector<std::int32_t> mSlotModules;
    boost::signals2::signal<void(int, int)> mModuleChangedSignal;
};

} // namespace Corvell::JuceCorvellLib
