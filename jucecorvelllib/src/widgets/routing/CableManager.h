#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One entry of a cable sub-menu: an input or output index. */
struct CableSubMenuEntry
{
    std::int32_t mIndex = 0;
    bool mEnabled = true;
};

/** A titled group of the cable popup menus. */
struct CableSubMenu
{
    std::string mTitle;
    std::vector<CableSubMenuEntry> mEntries;
    bool mEnabled = true;
};

/** The patch bay ("cablemanager"): every bound parameter is one cable input whose discrete
    value names the output it is connected to.
    @code
    <cablemanager multi-param="Route${PARAM_IDX}" param-idx-min="1" param-idx-max="4"
                  nb-inputs="4" nb-outputs="6" none-index="0">
      <input-submenu title="Oscillators" display-order="0_1"/>
    </cablemanager>
    @endcode
    This form holds the bindings, the counts and the sub-menus of the cable popups with their
    enabled flags; jacks, cables and their drawing come with the patch bay itself.
    Slots, registered at construction, each (int index, int enabled): "SetInputMenuItemEnabled"
    (the index counts the entries of all input sub-menus in order), "SetInputSubMenuEnabled",
    "SetOutputMenuItemEnabled" and "SetOutputSubMenuEnabled". They only change flags, which the
    menus read when they are next built; an index out of range is ignored.
    GUI thread only.
*/
class CableManager : public DeclarativeUI::SmartComponent,
                     public DeclarativeUI::ISmartComponentListener,
                     public DeclarativeUI::IViewControlled
{
public:
    /** Throws on a missing count and on a malformed sub-menu. */
    static std::unique_ptr<CableManager> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);

    /** Throws unless there is one discrete parameter per input. */
    CableManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, std::int32_t nbInputs, std::int32_t nbOutputs,
                 std::int32_t noneIndex);
    ~CableManager() override;

    /** `displayOrder` lists input indexes separated by "_". */
    void AddInputSubMenu(const std::string& title, const std::string& displayOrder);
    /** `displayOrder` lists output indexes separated by "_". */
    void AddOutputSubMenu(const std::string& title, const std::string& displayOrder);

    void SetInputMenuItemEnabled(std::int32_t index, bool enabled);
    void SetInputSubMenuEnabled(std::int32_t index, bool enabled);
    void SetOutputMenuItemEnabled(std::int32_t index, bool enabled);
    void SetOutputSubMenuEnabled(std::int32_t index, bool enabled);

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    std::int32_t GetNbInputs() const noexcept { return mNbInputs; }
    std::int32_t GetNbOutputs() const noexcept { return mNbOutputs; }
    std::int32_t GetNoneIndex() const noexcept { return mNoneIndex; }
    const std::vector<std::int32_t>& GetParamIds() const noexcept { return mParamIds; }
    const std::vector<CableSubMenu>& GetInputSubMenus() const noexcept { return mInputSubMenus; }
    const std::vector<CableSubMenu>& GetOutputSubMenus() const noexcept { return mOutputSubMenus; }

private:
    std::vector<std::int32_t> ParseDisplayOrder(const std::string& displayOrder, std::size_t maxParts) const;
    std::int32_t FirstParamValueCount() const;

    std::vector<std::int32_t> mParamIds;
    std::int32_t mNbInputs;
    std::int32_t mNbOutputs;
    std::int32_t mNoneIndex;
    std::vector<CableSubMenu> mInputSubMenus;
    std::vector<CableSubMenu> mOutputSubMenus;
};

} // namespace Corvell::JuceCorvellLib
