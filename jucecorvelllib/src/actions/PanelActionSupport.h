#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The element's own attribute `name` as written (no constants), empty when absent. */
std::string OwnAttributeText(const XmlNode* element, std::string_view name);

/** A panel held by an action that does not own it: the view may delete it first. */
using PanelPointer = juce::Component::SafePointer<DeclarativeUI::SmartComponent>;

/** The component `name` under the view's root (recursive search); throws
    context + " Component " + name + " does not exist." when there is none. */
DeclarativeUI::SmartComponent& FindPanelComponent(const DeclarativeUI::SShared& shared, const std::string& name,
                                                  std::string_view context);

/** The controller of entry `index`, null when the entry is absent or unbound. */
DeclarativeUI::IParameterController* BoundControllerAt(const DeclarativeUI::IViewControlled& view, std::size_t index);

/** One user action's write of a bound parameter: a gesture of its own, views notified. */
void WriteInGesture(DeclarativeUI::IParameterController& controller, float value);

/** Opens panel `open` of `panels` and closes the others. */
void OpenOnePanel(const std::vector<PanelPointer>& panels, std::size_t open);

} // namespace Corvell::JuceCorvellLib
