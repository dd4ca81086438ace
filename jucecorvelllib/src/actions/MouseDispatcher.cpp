/*
 * Relays the mouse events of a mask component to a list of targets chosen by mouse button. Create
 * finds the mask, registers as its listener and fills the list from the child nodes. Presses and
 * releases then go through Forward, which calls the matching handler on the targets, while drags
 * go through DispatchDrag, which also changes the stacking order. Once the mask is deleted, the
 * list is emptied and nothing more is relayed.
 */
#include "jucecorvelllib/src/actions/MouseDispatcher.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<MouseDispatcher> MouseDispatcher::Create(const XmlNode& node, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    const std::string name = shared.GetRequiredStringAttribute("mask-name", &node, nullptr, "");
    DeclarativeUI::SmartComponent* mask = shared.FindComponent(name);
    if (mask == nullptr)
        CORVELL_THROW("Maskcomponent " + name + " not found for MouseDispatcher " + title);
    auto dispatcher = std::make_unique<MouseDispatcher>(title, mask);
    // This can throw on a bad child. The dispatcher already listens to the mask by then, and its
    // destructor takes it off again.
    GetDispatcherTargets(node, shared, *dispatcher);
    return dispatcher;
}

void MouseDispatcher::GetDispatcherTargets(const XmlNode& node, DeclarativeUI::SShared& shared,
                                           MouseDispatcher& dispatcher)
{
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&node, ""); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
    {
        const std::string childName(XMLUtilsInternal::NameOf(child));
        if (childName != "smartcomponent")
            CORVELL_THROW("[MOUSE DISPATCHER] Unknown node " + childName);
        const std::string title = shared.GetRequiredStringAttribute("title", child, nullptr, "");
        MouseDispatcherTarget target;
        target.mComponent = shared.FindComponent(title);
        if (target.mComponent == nullptr)
            CORVELL_THROW("The MouseDispatcher target component " + title + " has not been found.");
        const std::string eventType = GetRequiredAttributeValue("event_type", child, "");
        // The attribute must be present, but only the exact text "right_click" selects the right
        // button; other values mean the left one.
        target.mKind = eventType == "right_click" ? MouseDispatcherTarget::kRightButton : MouseDispatcherTarget::kLeftButton;
        dispatcher.mTargets.push_back(target);
    }
}

MouseDispatcher::MouseDispatcher(const std::string& title, DeclarativeUI::SmartComponent* mask)
    : ISmartComponentListener(title), mMask(mask)
{
    // A null mask is accepted: the dispatcher then holds targets but receives no events.
    if (mMask != nullptr)
        mMask->AddListener(this);
}

MouseDispatcher::~MouseDispatcher()
{
    if (mMask != nullptr)
        mMask->RemoveListener(this);
}

// The loops run over a copy because a handler may delete the mask, which clears mTargets. The
// handler pointer names a virtual juce::Component method, so each target's own override runs.
void MouseDispatcher::Forward(Handler handler, const juce::MouseEvent& event)
{
    // Right-button targets first: an event with both buttons goes out twice. A target deleted
    // since creation, or by an earlier target's handler, is skipped.
    const auto targets = mTargets;
    if (event.mods.isRightButtonDown())
        for (const MouseDispatcherTarget& target : targets)
            if (target.mKind == MouseDispatcherTarget::kRightButton && target.mComponent != nullptr)
                (target.mComponent.getComponent()->*handler)(event);
    if (event.mods.isLeftButtonDown())
        for (const MouseDispatcherTarget& target : targets)
            if (target.mKind == MouseDispatcherTarget::kLeftButton && target.mComponent != nullptr)
                (target.mComponent.getComponent()->*handler)(event);
}

void MouseDispatcher::onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event)
{
    Forward(&juce::Component::mouseDown, event);
}

void MouseDispatcher::onSmartComponentMouseUp(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event)
{
    // In JUCE the modifiers of a release still show the button that was just let go, so the split
    // by button works here too.
    Forward(&juce::Component::mouseUp, event);
}

void MouseDispatcher::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        DispatchDrag(MouseDispatcherTarget::kRightButton, event);
    if (event.mods.isLeftButtonDown())
        DispatchDrag(MouseDispatcherTarget::kLeftButton, event);
}

void MouseDispatcher::DispatchDrag(std::int32_t kind, const juce::MouseEvent& event)
{
    // A copy for the same reason as in Forward: the mask may be deleted while a target handles the
    // drag.
    const auto targets = mTargets;
    for (const MouseDispatcherTarget& target : targets)
    {
        if (target.mKind != kind || target.mComponent == nullptr)
            continue;
        // Raising with true also asks for keyboard focus, which can run other code, so the target
        // is tested again before the drag.
        target.mComponent->toFront(true);
        if (target.mComponent != nullptr)
            target.mComponent->mouseDrag(event);
        // Tested on each round, as the drag may have deleted the mask. Raising it puts it back
        // above the target it was just placed under.
        if (mMask != nullptr)
            mMask->toFront(true);
    }
}

void MouseDispatcher::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    if (component != mMask)
        return;
    // No RemoveListener is needed for a mask being deleted; the null pointer makes the destructor
    // skip it.
    mTargets.clear();
    mMask = nullptr;
}

} // namespace Corvell::JuceCorvellLib
