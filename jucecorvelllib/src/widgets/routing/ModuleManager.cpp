/*
 * Shows child components in a row of slots, each slot following the discrete index of its own
 * parameter. Loading first collects the children as modules, then runs UpdateViewFromModel once
 * per slot and hides what no slot selects. Later changes go through that same method, which
 * empties other slots holding the chosen module, hides the one that was replaced and places every
 * selected module again. The controllers hold the current choice, while mSlotModules remembers the
 * last index accepted for each slot, so that the former module can be found.
 */
#include "jucecorvelllib/src/widgets/routing/ModuleManager.h"

#include "jucecorvelllib/src/DeclarativeUI/ComputeStepRatio.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/routing/StompNames.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<ModuleManager> ModuleManager::Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const int emptyIndex = JuceCorvellLib::GetAttribute<int>(StompNames::kEmptyIndex, &element, style, 0, shared.mNumericConstants,
                                             std::numeric_limits<int>::max());
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    return std::make_unique<ModuleManager>(title, parameters.mGenerator, parameters.mIds, emptyIndex);
}

// Every slot starts out recorded as empty, so its first update has no former module to hide.
ModuleManager::ModuleManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds, std::int32_t emptyIndex)
    : SmartComponent(name),
      IViewControlled(generator, paramIds, this),
      mEmptyIndex(emptyIndex),
      mSlotParamIds(paramIds),
      mSlotModules(paramIds.size(), emptyIndex)
{
    // Requiring two slots also keeps the divisor of mSlotWidthFraction above zero.
    if (paramIds.size() < 2)
        CORVELL_THROW(std::string(StompNames::kTooFewModules));
    RegisterSignal<void(int, int)>(StompNames::kModuleChanged, &mModuleChangedSignal);
}

// A slot without a controller counts as empty. The slot number must be below the number of bound
// parameters, as it is not checked here.
std::int32_t ModuleManager::DiscreteIndexOf(std::size_t slot) const
{
    const BoundParameter& parameter = GetBoundParameters()[slot];
    return parameter.mController ? parameter.mController->GetDiscreteIndex() : mEmptyIndex;
}

bool ModuleManager::IsSelectedBySomeSlot(std::int32_t module) const
{
    // The empty index selects nothing, even where it is also a module's number.
    if (module == mEmptyIndex)
        return false;
    for (std::size_t slot = 0; slot < mSlotParamIds.size(); ++slot)
        if (DiscreteIndexOf(slot) == module)
            return true;
    return false;
}

// With 8 modules and empty index 4 the value is 4 / 7, about 0.57. With 4 modules, 4 / 3 is
// clamped to 1.
float ModuleManager::EmptyValue(const DeclarativeUI::IParameterController& controller) const
{
    // Over the module count, as stored views expect; with a single module that count gives no
    // scale, so the parameter's own items give it.
    const float value = mModules.size() > 1
                            ? static_cast<float>(mEmptyIndex) / static_cast<float>(mModules.size() - 1)
                            : DeclarativeUI::ComputeStepRatio(mEmptyIndex, controller.GetNbDiscreteValues());
    return std::clamp(value, 0.0f, 1.0f);
}

// The module number must be a valid position in mModules, which the callers ensure. The signal
// goes out on every call, even when the visibility does not change.
void ModuleManager::SetModuleShown(std::int32_t module, bool shown)
{
    mModules[static_cast<std::size_t>(module)]->setVisible(shown);
    mModuleChangedSignal(module, shown ? 1 : 0);
}

void ModuleManager::UpdateAfterChildrenLoading()
{
    for (std::size_t k = 0; k < GetOwnedChildCount(); ++k)
        if (SmartComponent* child = GetOwnedChild(static_cast<int>(k)))
        {
            // A module's number is its position here, so the order of the children decides which
            // index selects it. Null children take no number.
            mModules.push_back(child);
            child->setAlwaysOnTop(true);
        }
    mSlotWidthFraction = 1.0f / static_cast<float>(mSlotParamIds.size());
    // The modules must be collected by now, since an index is checked against their count.
    for (std::int32_t id : mSlotParamIds)
        UpdateViewFromModel(id);
    // Updating the slots only hides modules that were replaced, so those never selected are hidden
    // here.
    for (std::size_t module = 0; module < mModules.size(); ++module)
        if (!IsSelectedBySomeSlot(static_cast<std::int32_t>(module)))
            SetModuleShown(static_cast<std::int32_t>(module), false);
}

// Sends the state of every module again, 1 or 0, so that a listener connected after the children
// were loaded also learns it.
void ModuleManager::InitAfterAllGUILoaded(DeclarativeUI::SShared&)
{
    for (std::size_t module = 0; module < mModules.size(); ++module)
        mModuleChangedSignal(static_cast<int>(module), IsSelectedBySomeSlot(static_cast<std::int32_t>(module)) ? 1 : 0);
}

void ModuleManager::UpdateViewFromModel(std::int32_t paramId)
{
    const auto found = std::find(mSlotParamIds.begin(), mSlotParamIds.end(), paramId);
    const std::size_t slot = static_cast<std::size_t>(found - mSlotParamIds.begin());
    const std::int32_t moduleCount = static_cast<std::int32_t>(mModules.size());
    const std::int32_t index = found != mSlotParamIds.end() ? DiscreteIndexOf(slot) : -1;
    // The order of the tests matters: for an unknown parameter, slot is one past the end and must
    // not be used as a position. With 4 modules and empty index 4, indices up to 4 pass and 5 is
    // refused. A refused update leaves the record and the view unchanged.
    if (found == mSlotParamIds.end() || !GetBoundParameters()[slot].mController
        || (index > moduleCount - 1 && index != mEmptyIndex))
    {
        CORVELL_LOG_ERROR("parameters", StompNames::kIncorrectIndex);
        return;
    }

    const std::int32_t previous = mSlotModules[slot];
    // Recorded before other controllers are written, so a call back into this method finds this
    // slot already up to date.
    mSlotModules[slot] = index;
    if (index != mEmptyIndex && index != previous)
        for (std::size_t other = 0; other < mSlotParamIds.size(); ++other)
        {
            const BoundParameter& parameter = GetBoundParameters()[other];
            // Empties the slot that held the module, through its parameter, so model and view
            // agree that a module has one place.
            if (other != slot && parameter.mController && parameter.mController->GetDiscreteIndex() == index)
                parameter.mController->SetValue(EmptyValue(*parameter.mController), false);
        }
    // Hiding comes before placing: a former module that some slot still selects is shown again by
    // the loop below.
    if (previous != mEmptyIndex && index != previous && previous >= 0 && previous < moduleCount)
        SetModuleShown(previous, false);

    // Goes over all slots, not just the changed one, so each placed module is announced with 1
    // again.
    for (std::size_t j = 0; j < mSlotParamIds.size(); ++j)
    {
        const std::int32_t module = DiscreteIndexOf(j);
        if (module == mEmptyIndex || module < 0 || module >= moduleCount)
            continue;
        SmartComponent& child = *mModules[static_cast<std::size_t>(module)];
        // With 3 slots in a width of 600, the modules start at 0, 200 and 400. Only x changes; a
        // module keeps its own y and size.
        const int x = static_cast<int>(getWidth() * static_cast<double>(mSlotWidthFraction) * static_cast<double>(j));
        child.setBounds(x, child.getY(), child.getWidth(), child.getHeight());
        RecordChildBounds(&child, x, child.getY(), child.getWidth(), child.getHeight());
        SetModuleShown(module, true);
    }
    RepaintWithEffects();
}

} // namespace Corvell::JuceCorvellLib
