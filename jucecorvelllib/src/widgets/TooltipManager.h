#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <set>

namespace Corvell::JuceCorvellLib
{

/** The common part of the tooltip managers: the components they show tooltips for, the one
    under the mouse, and the display they show them on (a `Tooltip` bubble or a message
    manager). Adding a component makes the manager listen to it. GUI thread only. */
class TooltipManager : public DeclarativeUI::ISmartComponentListener
{
public:
    /** `owner` is the display; it outlives the manager. */
    explicit TooltipManager(DeclarativeUI::SmartComponent& owner, std::string name);
    ~TooltipManager() override;

    void AddComponent(DeclarativeUI::SmartComponent& component);
    bool IsComponentAdded(const DeclarativeUI::SmartComponent& component) const;

    /** The display; none once it is gone (it lives in the component tree). */
    DeclarativeUI::SmartComponent* GetOwner() const noexcept { return mOwner.getComponent(); }
    DeclarativeUI::SmartComponent* GetCurrentComponent() const noexcept { return mCurrent; }

    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

protected:
    void SetCurrentComponent(DeclarativeUI::SmartComponent* component) noexcept { mCurrent = component; }

private:
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mOwner;
    DeclarativeUI::SmartComponent* mCurrent = nullptr;
    std::set<const DeclarativeUI::SmartComponent*> mAdded;
};

} // namespace Corvell::JuceCorvellLib
