/*
 * Merges the enter and exit events of a component and its descendants into one hover state. The
 * helper hears an event, Record keeps the latest one and triggers an async update, and Deliver
 * calls a hook if the state differs from the one last reported.
 */
#include "jucecorvelllib/src/DeclarativeUI/MouseEnterGroup.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

namespace Corvell::JuceCorvellLib
{

MouseEnterGroup::MouseEnterGroup(DeclarativeUI::SmartComponent& component) : mComponent(&component), mHelper(*this)
{
    mComponent->addMouseListener(&mHelper, true);
}

MouseEnterGroup::~MouseEnterGroup() = default;

void MouseEnterGroup::Record(const juce::MouseEvent& event, bool entered)
{
    mPending = entered;
    mLastEvent.reset();
    mLastEvent.emplace(event.getEventRelativeTo(mComponent));
    mHelper.triggerAsyncUpdate();
}

void MouseEnterGroup::Deliver()
{
    // An exit followed by an enter before delivery leaves both flags true, so no hook runs.
    if (mPending == mDelivered || !mLastEvent.has_value())
        return;
    // Set before the hook runs, so IsMouseInGroup already gives the new state inside it.
    mDelivered = mPending;
    const juce::MouseEvent event = *mLastEvent;
    if (mDelivered)
        MouseEnteredGroup(event);
    else
        MouseExitedGroup(event);
}

MouseEnterGroup::Helper::Helper(MouseEnterGroup& group) : mGroup(group) {}

MouseEnterGroup::Helper::~Helper()
{
    mGroup.mComponent->removeMouseListener(this);
    cancelPendingUpdate();
}

void MouseEnterGroup::Helper::mouseEnter(const juce::MouseEvent& event)
{
    mGroup.Record(event, true);
}

void MouseEnterGroup::Helper::mouseExit(const juce::MouseEvent& event)
{
    mGroup.Record(event, false);
}

void MouseEnterGroup::Helper::handleAsyncUpdate()
{
    mGroup.Deliver();
}

} // namespace Corvell::JuceCorvellLib
