/*
 * Keeps the effect chain consistent while slot parameters change and presets load.
 * UpdateAfterChildrenLoading sorts the panels by slot and records the slot values; until then
 * model changes are ignored. UpdateViewFromModel then sends a changed id down one of two paths: a
 * slot change goes to TakeOverSlotChange, which trades effects between slots, and the end of a
 * load goes to CloseLoadingBracket, which fills empty slots and resets unused effects. Both end by
 * refreshing the visible panels. The shared mLastValues holds what a slot had before its parameter
 * moved, which the controller can no longer tell.
 */
#include "jucecorvelllib/src/widgets/routing/Stomps.h"

#include "jucecorvelllib/src/DeclarativeUI/ComputeStepRatio.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/routing/StompNames.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <limits>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<Stomps> Stomps::Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    constexpr int kMax = std::numeric_limits<int>::max();
    const int nbEffects =
        GetRequiredAttribute<int>(StompNames::kNbEffects, &element, style, shared.mNumericConstants, "", kMax);
    // Without the attribute the empty index is -1, which the searches in CloseLoadingBracket never
    // reach, so no effect is held back as the empty one.
    const int emptyIndex = JuceCorvellLib::GetAttribute<int>(StompNames::kEmptyIndex, &element, style, -1, shared.mNumericConstants, kMax);
    return std::make_unique<Stomps>(title, parameters.mGenerator, parameters.mIds, parameters.mNames, nbEffects,
                                    emptyIndex);
}

Stomps::Stomps(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
               const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& roles, std::int32_t nbEffects,
               std::int32_t emptyIndex)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mNbEffects(nbEffects), mEmptyIndex(emptyIndex)
{
    // Slot i reads the i-th id: a count beyond the list would read ids that are not there.
    if (nbEffects < 0 || static_cast<std::size_t>(nbEffects) > paramIds.size())
        CORVELL_THROW("Stomps " + name + ": nb-effects (" + std::to_string(nbEffects)
                      + ") must lie between 0 and the number of bound parameters (" + std::to_string(paramIds.size())
                      + ")");
    mSlotPanels.resize(static_cast<std::size_t>(nbEffects));
    // The range check above must come first, as begin() + nbEffects past the end would be
    // undefined. From here on slot i, panel list i and id i share one index.
    mSlotParamIds.assign(paramIds.begin(), paramIds.begin() + nbEffects);
    // Roles are matched over the whole id list, up to the shorter of the two lists. When a role
    // occurs twice the last id wins; an absent one leaves its member at -1.
    for (std::size_t i = 0; i < roles.size() && i < paramIds.size(); ++i)
    {
        if (roles[i] == StompNames::kStopLoadingRole)
            mStopLoadingParamId = paramIds[i];
        else if (roles[i] == StompNames::kStartLoadingRole)
            mStartLoadingParamId = paramIds[i];
    }
}

const std::vector<DeclarativeUI::SmartComponent*>& Stomps::GetSlotPanels(std::int32_t slot) const
{
    // A static empty list gives the returned reference something that outlives the call.
    static const std::vector<DeclarativeUI::SmartComponent*> kNone;
    return slot >= 0 && static_cast<std::size_t>(slot) < mSlotPanels.size() ? mSlotPanels[static_cast<std::size_t>(slot)]
                                                                           : kNone;
}

DeclarativeUI::IParameterController* Stomps::Controller(std::int32_t paramId) const
{
    if (paramId == -1)
        return nullptr;
    for (const BoundParameter& parameter : GetBoundParameters())
        if (parameter.mParamId == paramId && parameter.mController)
            return parameter.mController.get();
    return nullptr;
}

// Reads the controller's current index, not a remembered one. The -1 for an id without a
// controller makes UpdateVisibleStomps leave that slot hidden.
std::int32_t Stomps::DiscreteIndexOf(std::int32_t paramId) const
{
    const DeclarativeUI::IParameterController* controller = Controller(paramId);
    return controller != nullptr ? controller->GetDiscreteIndex() : -1;
}

bool Stomps::IsUsedByAnySlot(std::int32_t index) const
{
    // The map serves here as the list of slot ids; its stored values play no part, since the live
    // index decides.
    return std::any_of(mLastValues.begin(), mLastValues.end(),
                       [&](const auto& entry) { return DiscreteIndexOf(entry.first) == index; });
}

void Stomps::UpdateAfterChildrenLoading()
{
    for (std::size_t k = 0; k < GetOwnedChildCount(); ++k)
    {
        SmartComponent* child = GetOwnedChild(static_cast<int>(k));
        if (child == nullptr)
            continue;
        const std::string childName = child->getName().toStdString();
        if (!childName.starts_with(StompNames::kEffectPanelPrefix))
            continue;
        // A name without a trailing digit belongs to no slot.
        const char last = childName.back();
        if (last < '0' || last > '9')
            continue;
        // A single digit is read, so slots 1 to 9 can be named. With nb-effects 3, "Effect2" and
        // "Effect12" both go to mSlotPanels[1], while "Effect10" and "Effect4" are skipped.
        const std::int32_t digit = last - '0';
        if (digit < 1 || digit > mNbEffects)
            continue;
        mSlotPanels[static_cast<std::size_t>(digit - 1)].push_back(child);
        child->setVisible(false);
        child->setAlwaysOnTop(true);
    }
    // These are the values the first swap hands over; without an entry, TakeOverSlotChange would
    // pass on 0 as the former value.
    for (std::int32_t id : mSlotParamIds)
        if (const DeclarativeUI::IParameterController* controller = Controller(id))
            mLastValues[id] = controller->GetValue();
    mReady = true;
}

void Stomps::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // -1 stands for an unbound loading role: with one unbound, a resize runs its step.
    if (mNbEffects > 0)
        UpdateViewFromModel(-1);
}

void Stomps::UpdateViewFromModel(std::int32_t paramId)
{
    if (!mReady)
        return;
    // Opening the bracket just raises the flag: slot changes that arrive meanwhile are still taken
    // over, but SwitchOnEffectButton leaves the buttons alone.
    if (paramId == mStartLoadingParamId)
        mLoading = true;
    else if (paramId == mStopLoadingParamId)
    {
        mLoading = false;
        CloseLoadingBracket();
        return;
    }
    const auto slot = std::find(mSlotParamIds.begin(), mSlotParamIds.end(), paramId);
    if (paramId != -1 && slot != mSlotParamIds.end())
        TakeOverSlotChange(static_cast<std::size_t>(slot - mSlotParamIds.begin()), paramId);
}

void Stomps::TakeOverSlotChange(std::size_t slot, std::int32_t paramId)
{
    DeclarativeUI::IParameterController* controller = Controller(paramId);
    if (controller == nullptr)
        return;
    const std::int32_t index = controller->GetDiscreteIndex();
    const std::vector<SmartComponent*>& panels = mSlotPanels[slot];
    // The discrete index doubles as the panel number, so an index past the last panel has no
    // button to switch on.
    if (!controller->IsLoadingPreset() && index >= 0 && static_cast<std::size_t>(index) < panels.size())
        SwitchOnEffectButton(*panels[static_cast<std::size_t>(index)]);

    // Several slots may be empty at once, so the empty index is not traded.
    if (index != mEmptyIndex)
    {
        // The slot that showed this effect takes over the one this slot showed before.
        const float previous = mLastValues[paramId];
        // With slots at 0, 1 and 2, choosing 2 for the first finds the third still at 2. The third
        // gets the first slot's former value, and the chain reads 2, 1, 0.
        for (auto& [id, value] : mLastValues)
        {
            // The changed parameter already reports the new index itself, so it has to be skipped.
            if (id == paramId || DiscreteIndexOf(id) != index)
                continue;
            value = previous;
            if (DeclarativeUI::IParameterController* other = Controller(id))
                other->SetValue(previous, false);
        }
    }
    // Stored after the loop, which still needed the former value.
    mLastValues[paramId] = controller->GetValue();
    UpdateVisibleStomps();
}

void Stomps::SwitchOnEffectButton(SmartComponent& panel) const
{
    if (mLoading || panel.GetLastAddedChildName().empty())
        return;
    // The child added last is taken as the effect's button; the cast leaves a last child of
    // another type untouched.
    if (auto* button = dynamic_cast<Button*>(panel.FindChildComponent(panel.GetLastAddedChildName(), false)))
        button->SetToggleState(true);
}

void Stomps::CloseLoadingBracket()
{
    // Empty slots take the first effect nobody uses; that effect starts from its defaults.
    for (std::int32_t id : mSlotParamIds)
    {
        DeclarativeUI::IParameterController* controller = Controller(id);
        if (controller == nullptr || controller->GetDiscreteIndex() != mEmptyIndex)
            continue;
        const std::int32_t count = controller->GetNbDiscreteValues();
        // With five values, empty index 4 and slots at 0, 4, 4, the second slot takes 1 and the
        // third 2, because the search looks again after the earlier SetValue. If no effect is
        // free, the slot stays empty.
        for (std::int32_t j = 0; j < count; ++j)
        {
            if (j == mEmptyIndex || IsUsedByAnySlot(j))
                continue;
            const float value = DeclarativeUI::ComputeStepRatio(j, count);
            mLastValues[id] = value;
            controller->SetValue(value, false);
            ResetEffect(j);
            break;
        }
    }
    // Effects left out of the chain start from their defaults when they come back.
    if (const DeclarativeUI::IParameterController* first = mSlotParamIds.empty() ? nullptr : Controller(mSlotParamIds[0]))
    {
        // The first slot's value count stands for the whole effect list. Effects just handed to a
        // slot now count as used, so this pass does not reset them again.
        const std::int32_t count = first->GetNbDiscreteValues();
        for (std::int32_t j = 0; j < count; ++j)
            if (j != mEmptyIndex && !IsUsedByAnySlot(j))
                ResetEffect(j);
    }
    UpdateVisibleStomps();
}

void Stomps::ResetEffect(std::int32_t index) const
{
    if (mSlotPanels.empty() || index < 0 || static_cast<std::size_t>(index) >= mSlotPanels[0].size())
        return;
    // The first slot's panel is used even when another slot shows the effect. The loop covers
    // direct children, not components nested deeper.
    SmartComponent& panel = *mSlotPanels[0][static_cast<std::size_t>(index)];
    for (int k = 0; k < panel.getNumChildComponents(); ++k)
        if (auto* bound = dynamic_cast<IViewControlled*>(panel.getChildComponent(k));
            bound != nullptr && bound->HasController())
            bound->ResetAllParamsToDefault(true);
}

void Stomps::UpdateVisibleStomps()
{
    // Hiding everything first saves remembering which panel a slot showed before.
    for (const std::vector<SmartComponent*>& panels : mSlotPanels)
        for (SmartComponent* panel : panels)
            panel->setVisible(false);
    for (std::size_t slot = 0; slot < mSlotPanels.size(); ++slot)
    {
        const std::int32_t index = DiscreteIndexOf(mSlotParamIds[slot]);
        // An index without a panel, such as an empty index of 4 with panels 0 to 3, leaves the
        // slot blank.
        if (index >= 0 && static_cast<std::size_t>(index) < mSlotPanels[slot].size())
            mSlotPanels[slot][static_cast<std::size_t>(index)]->setVisible(true);
    }
}

} // namespace Corvell::JuceCorvellLib
