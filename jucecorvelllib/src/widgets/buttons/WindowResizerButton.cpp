/*
 * Builds a toggle button that passes its own state on to the root view's size. Create reads the
 * attributes and fills the button; after the GUI is loaded the button registers as its own
 * listener, and from then on a state change leads to Resize with the current scale, root view and
 * toggle state.
 */
#include "jucecorvelllib/src/widgets/buttons/WindowResizerButton.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonKeys.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

WindowResizerButton::WindowResizerButton(const std::string& name, const ToggleAttributes& toggle)
    : Button(name, toggle.mLatching), ISmartComponentListener(name)
{
    SetToggleAttributes(toggle);
}

WindowResizerButton::~WindowResizerButton() = default;

std::unique_ptr<WindowResizerButton> WindowResizerButton::Create(const XmlNode& node, const std::string& name,
                                                                 SShared& shared)
{
    // Steps and toggle attributes are both read before the button exists, so a faulty one throws
    // with nothing half built.
    const ResizerAttributes steps = ReadResizerAttributes(node, shared);
    auto button = std::make_unique<WindowResizerButton>(name, Button::GetToggleAttribute(node, shared));
    // Assigns only the ResizerAttributes base of the button; the rest of the object is untouched.
    static_cast<ResizerAttributes&>(*button) = steps;
    if (GetBoolAttributeOrDefault(ButtonKeys::kIsIcon, &node, shared.GetPredefinedStyle(&node), false, shared.mNumericConstants))
        button->ApplyIconAttributes(GetIconAttribute(node, shared));
    return button;
}

juce::Component* WindowResizerButton::FindRootView(const SmartComponent& component)
{
    // The cast gives null both for a missing render state and for one of another type, so callers
    // must expect null.
    const auto* state = dynamic_cast<const SmartComponentRenderState*>(component.GetRenderState());
    return state != nullptr ? state->GetRootView() : nullptr;
}

void WindowResizerButton::InitAfterAllGUILoaded(SShared& shared)
{
    Button::InitAfterAllGUILoaded(shared);
    // Listening starts only here, so state changes during loading do not reach Resize. The call
    // after it then accounts for the state the button has ended up with.
    AddListener(this);
    ReapplyResize();
}

void WindowResizerButton::onSmartComponentStateChanged(SmartComponent* component)
{
    if (component == this)
        Resize(GetResizeScale(), GetResizeRootView(), GetToggleState());
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
