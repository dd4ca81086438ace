#include "jucecorvelllib/src/widgets/routing/CableManager.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{

/** The entry at `index` counted across every sub-menu in order; null when out of range. */
CableSubMenuEntry* EntryAcross(std::vector<CableSubMenu>& menus, std::int32_t index)
{
    if (index < 0)
        return nullptr;
    std::size_t rest = static_cast<std::size_t>(index);
    for (CableSubMenu& menu : menus)
    {
        if (rest < menu.mEntries.size())
            return &menu.mEntries[rest];
        rest -= menu.mEntries.size();
    }
    return nullptr;
}

void SetSubMenuEnabled(std::vector<CableSubMenu>& menus, std::int32_t index, bool enabled)
{
    if (index >= 0 && static_cast<std::size_t>(index) < menus.size())
        menus[static_cast<std::size_t>(index)].mEnabled = enabled;
}

} // namespace

std::unique_ptr<CableManager> CableManager::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    constexpr int kMax = std::numeric_limits<int>::max();
    const int nbInputs = GetRequiredAttribute<int>("nb-inputs", &element, nullptr, shared.mNumericConstants, "", kMax);
    const int nbOutputs = GetRequiredAttribute<int>("nb-outputs", &element, nullptr, shared.mNumericConstants, "", kMax);
    const int noneIndex = GetRequiredAttribute<int>("none-index", &element, nullptr, shared.mNumericConstants, "", kMax);
    auto manager = std::make_unique<CableManager>(title, parameters.mGenerator, parameters.mIds, nbInputs, nbOutputs,
                                                  noneIndex);
    for (const bool inputs : {true, false})
        for (const XmlNode* child = element.first_node(inputs ? "input-submenu" : "output-submenu"); child != nullptr;
             child = child->next_sibling(inputs ? "input-submenu" : "output-submenu"))
        {
            const XmlAttribute* menuTitle = FindAttributeNode("title", child, style);
            const XmlAttribute* order = FindAttributeNode("display-order", child, style);
            if (menuTitle == nullptr || order == nullptr)
                continue;
            if (inputs)
                manager->AddInputSubMenu(std::string(XMLUtilsInternal::ValueOf(menuTitle)),
                                         std::string(XMLUtilsInternal::ValueOf(order)));
            else
                manager->AddOutputSubMenu(std::string(XMLUtilsInternal::ValueOf(menuTitle)),
                                          std::string(XMLUtilsInternal::ValueOf(order)));
        }
    return manager;
}

CableManager::CableManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, std::int32_t nbInputs, std::int32_t nbOutputs,
                           std::int32_t noneIndex)
    : SmartComponent(name),
      ISmartComponentListener(name + "_Listener"),
      IViewControlled(generator, paramIds, this),
      mParamIds(paramIds),
      mNbInputs(nbInputs),
      mNbOutputs(nbOutputs),
      mNoneIndex(noneIndex)
{
    if (nbInputs < 0 || static_cast<std::size_t>(nbInputs) != paramIds.size())
        CORVELL_THROW("Cable Manager - The number of cable inputs does not match the number of parameters");
    for (std::int32_t id : mParamIds)
        CheckParamIsDiscrete(id);

    const auto registerFlagSlot = [this](const char* slotName, void (CableManager::*setter)(std::int32_t, bool)) {
        RegisterSlot<void(int, int)>(slotName, std::function<void(int, int)>([this, setter](int index, int enabled) {
                                         (this->*setter)(index, enabled != 0);
                                     }));
    };
    registerFlagSlot("SetInputMenuItemEnabled", &CableManager::SetInputMenuItemEnabled);
    registerFlagSlot("SetInputSubMenuEnabled", &CableManager::SetInputSubMenuEnabled);
    registerFlagSlot("SetOutputMenuItemEnabled", &CableManager::SetOutputMenuItemEnabled);
    registerFlagSlot("SetOutputSubMenuEnabled", &CableManager::SetOutputSubMenuEnabled);
}

CableManager::~CableManager()
{
    EndSlotLifetime();
}

std::int32_t CableManager::FirstParamValueCount() const
{
    return mParamIds.empty() ? 0 : GetParameterControllerAt(0).GetNbDiscreteValues();
}

std::vector<std::int32_t> CableManager::ParseDisplayOrder(const std::string& displayOrder, std::size_t maxParts) const
{
    const std::string prefix = "display-order " + displayOrder + " attribute on component " + getName().toStdString();
    std::vector<std::string> parts;
    SplitString(displayOrder, parts, "_");
    if (parts.size() > maxParts)
        CORVELL_THROW(prefix + " not well formed (idxVstX_idxVstY_...)");
    std::vector<std::int32_t> values;
    for (const std::string& part : parts)
    {
        // Read as the standard conversion reads it; a value beyond 32 bits is out of order anyway.
        const long long value = std::strtoll(part.c_str(), nullptr, 10);
        values.push_back(static_cast<std::int32_t>(
            std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
    }
    return values;
}

void CableManager::AddInputSubMenu(const std::string& title, const std::string& displayOrder)
{
    const std::int32_t valueCount = FirstParamValueCount();
    const std::vector<std::int32_t> values =
        ParseDisplayOrder(displayOrder, static_cast<std::size_t>(std::max(valueCount, 0)));
    CableSubMenu menu {title, {}, true};
    for (std::int32_t value : values)
    {
        if (value < 0 || static_cast<std::size_t>(value) >= mParamIds.size())
            CORVELL_THROW("display-order " + displayOrder + " attribute on component " + getName().toStdString()
                          + " out of order for indexParam " + std::to_string(value));
        menu.mEntries.push_back({value, true});
    }
    mInputSubMenus.push_back(std::move(menu));
}

void CableManager::AddOutputSubMenu(const std::string& title, const std::string& displayOrder)
{
    const std::int32_t valueCount = FirstParamValueCount();
    const std::vector<std::int32_t> values = ParseDisplayOrder(displayOrder, mParamIds.size());
    const std::string prefix = "display-order " + displayOrder + " attribute on component " + getName().toStdString();
    CableSubMenu menu {title, {}, true};
    for (std::size_t position = 0; position < values.size(); ++position)
    {
        const std::int32_t value = values[position];
        if (value < 0 || value >= valueCount)
            CORVELL_THROW(prefix + " out of order for indexParam " + std::to_string(value));
        if (position >= static_cast<std::size_t>(valueCount))
            CORVELL_THROW(prefix + " out of order for indexDisplay " + std::to_string(position));
        menu.mEntries.push_back({value, true});
    }
    mOutputSubMenus.push_back(std::move(menu));
}

void CableManager::SetInputMenuItemEnabled(std::int32_t index, bool enabled)
{
    if (CableSubMenuEntry* entry = EntryAcross(mInputSubMenus, index))
        entry->mEnabled = enabled;
}

void CableManager::SetInputSubMenuEnabled(std::int32_t index, bool enabled)
{
    SetSubMenuEnabled(mInputSubMenus, index, enabled);
}

void CableManager::SetOutputMenuItemEnabled(std::int32_t index, bool enabled)
{
    if (CableSubMenuEntry* entry = EntryAcross(mOutputSubMenus, index))
        entry->mEnabled = enabled;
}

void CableManager::SetOutputSubMenuEnabled(std::int32_t index, bool enabled)
{
    SetSubMenuEnabled(mOutputSubMenus, index, enabled);
}

void CableManager::UpdateViewFromModel(std::int32_t)
{
    // No cables are drawn yet: the routing is read when they are.
}

} // namespace Corvell::JuceCorvellLib
