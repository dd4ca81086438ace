#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstdint>
#include <memory>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class SShared;

/** The builder's calls into a component, in one place: what the pipeline does to every
    component it creates (attributes, ownership, the after-build passes, listeners).
    GUI thread only. */
namespace BuildHooks
{

/** Applies the element's common component attributes (GetSmartComponentAttribute):
    geometry, images, colours, switches, then the widget's own. Throws CException. */
void ApplyComponentAttributes(SmartComponent& component, const XmlNode& element, SShared& shared);

/** Hands `child` (already a child of `parent`) to `parent`, which deletes it with itself. */
void AdoptChild(SmartComponent& parent, std::unique_ptr<SmartComponent> child);

/** After the component's children were built. */
void ChildrenLoaded(SmartComponent& component);
/** After the whole view was built. */
void AllGuiLoaded(SmartComponent& component, SShared& shared);
/** The last pass of a build. */
void InitAtTheEnd(SmartComponent& component);

/** The builder's GUI flags become the component's debug flags (bit 0: the debug outline). */
void SetGuiFlags(SmartComponent& component, std::int32_t flags);

/** Adds or removes a builder-wide listener. */
void AddListener(SmartComponent& component, ISmartComponentListener* listener);
void RemoveListener(SmartComponent& component, ISmartComponentListener* listener);

} // namespace BuildHooks

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
