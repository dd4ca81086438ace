#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Combobox;

/** Keeps discrete parameters over the same value list from choosing the same value twice, in
    the editor only: every item one of them holds is greyed out in the target combo boxes'
    menus, except the "non-excl-values". No parameter is written.
    @code
    <exclusive_combobox title="x" non-excl-values="0">
      <multiple_params param="Src1"/><multiple_params param="Src2"/>
      <combobox title="Src1Combo"/><combobox title="Src2Combo"/>
    </exclusive_combobox>
    @endcode
    GUI thread only. */
class ExclusiveComboboxValue : public DeclarativeUI::IViewControlled, public DeclarativeUI::ISmartComponentListener
{
public:
    /** The creator of "exclusive_combobox"; configuration faults throw. */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** Binds the parameters; throws unless they all have as many items as the first one. */
    ExclusiveComboboxValue(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds);
    ~ExclusiveComboboxValue() override;

    /** Greys out the items in `combobox`'s menu from now on. */
    void AddTarget(Combobox& combobox);
    void AddNonExclusiveItem(std::int32_t item) { mNonExclusive.insert(item); }

    /** The item `paramId` holds now is disabled, the one it held before enabled again. */
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** Forgets a target that is being destroyed. */
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    /** The items held when the view opens. */
    void onAllGUILoaded() override;

    /** The item each parameter held at its last change, -1 before the first. */
    const std::map<std::int32_t, std::int32_t>& GetHeldItems() const noexcept { return mHeldItems; }
    const std::set<std::int32_t>& GetNonExclusiveItems() const noexcept { return mNonExclusive; }
    std::size_t GetTargetCount() const noexcept { return mTargets.size(); }

private:
    struct Target
    {
        /** Null once the combo box is gone. */
        Combobox* mCombobox = nullptr;
        /** The same object, compared while it is being destroyed. */
        const DeclarativeUI::SmartComponent* mComponent = nullptr;
        std::function<void(int, int)> mSetItemDisabled;
    };

    /** Whether a parameter other than `paramId` holds `item`. */
    bool IsHeldByAnother(std::int32_t paramId, std::int32_t item) const;

    std::map<std::int32_t, std::int32_t> mHeldItems;
    std::vector<Target> mTargets;
    std::set<std::int32_t> mNonExclusive;
};

} // namespace Corvell::JuceCorvellLib
