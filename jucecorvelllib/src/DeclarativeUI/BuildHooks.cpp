/*
 * Forwards each build step to the component, or to the attribute reader, one call per function and
 * with no state of its own.
 */
#include "jucecorvelllib/src/DeclarativeUI/BuildHooks.h"

#include "jucecorvelllib/src/DeclarativeUI/CommonComponentAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI::BuildHooks
{

void ApplyComponentAttributes(SmartComponent& component, const XmlNode& element, SShared& shared)
{
    // The component should already have its name and parent: the reader takes layout variables
    // from the parent and puts the name in its errors.
    GetSmartComponentAttribute(&element, component, shared);
}

void AdoptChild(SmartComponent& parent, std::unique_ptr<SmartComponent> child)
{
    parent.AddOwnedChild(std::move(child));
}

void ChildrenLoaded(SmartComponent& component)
{
    component.UpdateAfterChildrenLoading();
}

void AllGuiLoaded(SmartComponent& component, SShared& shared)
{
    component.InitAfterAllGUILoaded(shared);
}

void InitAtTheEnd(SmartComponent& component)
{
    component.InitAsynchronouslyAtTheEnd();
}

void SetGuiFlags(SmartComponent& component, std::int32_t flags)
{
    // The cast keeps the bit pattern, so a flags value of -1 sets all 32 bits.
    component.SetDebugFlags(static_cast<std::uint32_t>(flags));
}

void AddListener(SmartComponent& component, ISmartComponentListener* listener)
{
    component.AddListener(listener);
}

void RemoveListener(SmartComponent& component, ISmartComponentListener* listener)
{
    component.RemoveListener(listener);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI::BuildHooks
