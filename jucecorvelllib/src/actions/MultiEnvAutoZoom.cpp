/*
 * Answers a request for the farthest last point among several envelope editors. Create checks that
 * the named components own draggable points and stores them through AddOwner. The slot then
 * recomputes the maximum on each request instead of caching it, so moved points need no
 * notification here.
 */
#include "jucecorvelllib/src/actions/MultiEnvAutoZoom.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<DeclarativeUI::ISmartComponentListener> MultiEnvAutoZoom::Create(const DeclarativeUI::ActionCreation& creation)
{
    auto zoom = std::make_unique<MultiEnvAutoZoom>(creation.mTitle);
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&creation.mElement, ""); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
    {
        const std::string childName(XMLUtilsInternal::NameOf(child));
        const XmlAttribute* name = XMLUtilsInternal::OwnAttribute(child, "name");
        // Stricter than a plain filter: a child with another tag, or a "comp" without a name,
        // aborts the creation.
        if (childName != "comp" || name == nullptr)
            CORVELL_THROW("[MultiEnvAutoZoom] Unknown node " + childName + ", or missing name attribute");
        const std::string title(XMLUtilsInternal::ValueOf(name));
        DeclarativeUI::SmartComponent* component = creation.mShared.FindComponent(title);
        if (component == nullptr)
            CORVELL_THROW("The component " + title + " has not been found.");
        // A cast across to a second base class of the same object; it gives null when the
        // component does not implement that interface.
        auto* owner = dynamic_cast<DraggablePoint::Owner*>(component);
        if (owner == nullptr)
            CORVELL_THROW("[MultiEnvAutoZoom] Node " + childName + " is not a DraggablePoint::Owner");
        zoom->AddOwner(*component, *owner);
    }
    return zoom;
}

MultiEnvAutoZoom::MultiEnvAutoZoom(const std::string& title) : ISmartComponentListener(title)
{
    RegisterSignal<void(double)>("SendLastPtPosition", &mSendLastPtPosition);
    // The answer is emitted inside the slot call itself, so the asker receives it before its own
    // signal returns.
    RegisterSlot<void()>("LastPtPositionAsked",
                         std::function<void()>([this] { mSendLastPtPosition(ComputeLastPointPosition()); }));
}

MultiEnvAutoZoom::~MultiEnvAutoZoom()
{
    EndSlotLifetime();
}

void MultiEnvAutoZoom::AddOwner(DeclarativeUI::SmartComponent& component, DraggablePoint::Owner& owner)
{
    // Both pointers refer to one object. The first becomes null when the component is deleted and
    // so tells whether the raw owner pointer may still be used.
    mOwners.push_back({ &component, &owner });
}

double MultiEnvAutoZoom::ComputeLastPointPosition() const
{
    // Starting from zero gives the lower bound and the result for an empty group: positions 1.5
    // and 3.25 yield 3.25, no editors yield 0.
    double last = 0.0;
    for (const Editor& editor : mOwners)
        // An editor the view has already deleted has no points left to fit.
        if (editor.mComponent != nullptr)
            last = std::max(last, static_cast<double>(editor.mOwner->GetAuxiliaryValue()));
    return last;
}

} // namespace Corvell::JuceCorvellLib
