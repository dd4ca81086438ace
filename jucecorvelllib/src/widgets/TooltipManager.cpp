/*
 * Keeps the set of components that tooltips are shown for and listens to each one, so that a
 * deleted component drops out of both the set and the current pointer.
 */
#include "jucecorvelllib/src/widgets/TooltipManager.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

namespace Corvell::JuceCorvellLib
{

TooltipManager::TooltipManager(DeclarativeUI::SmartComponent& owner, std::string name)
    : ISmartComponentListener(std::move(name)), mOwner(&owner)
{
}

TooltipManager::~TooltipManager() = default;

void TooltipManager::AddComponent(DeclarativeUI::SmartComponent& component)
{
    // A component added twice stops here, so the listener is registered once.
    if (!mAdded.insert(&component).second)
        return;
    component.AddListener(this);
}

bool TooltipManager::IsComponentAdded(const DeclarativeUI::SmartComponent& component) const
{
    return mAdded.count(&component) != 0;
}

void TooltipManager::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    mAdded.erase(component);
    // mCurrent is a raw pointer and would dangle if it were not cleared here.
    if (mCurrent == component)
        mCurrent = nullptr;
}

} // namespace Corvell::JuceCorvellLib
