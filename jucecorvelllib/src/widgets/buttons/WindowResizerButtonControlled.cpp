/*
 * Joins a parameter-bound button to the resizing of the root view. It follows the same path as the
 * unbound resizer button, but its toggle state belongs to ButtonControlled, and Create also reads
 * the parameter and the MIDI learn settings.
 */
#include "jucecorvelllib/src/widgets/buttons/WindowResizerButtonControlled.h"

#include "jucecorvelllib/src/widgets/buttons/WindowResizerButton.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

// The generator and the parameter ids go straight to ButtonControlled, which must be built before
// the toggle attributes can be set in the body.
WindowResizerButtonControlled::WindowResizerButtonControlled(const std::string& name, const ToggleAttributes& toggle,
                                                             const ParametersAttributes& parameters)
    : ButtonControlled(name, toggle.mLatching, parameters.mGenerator, parameters.mId), ISmartComponentListener(name)
{
    SetToggleAttributes(toggle);
}

WindowResizerButtonControlled::~WindowResizerButtonControlled() = default;

std::unique_ptr<WindowResizerButtonControlled> WindowResizerButtonControlled::Create(const XmlNode& node,
                                                                                     const std::string& name,
                                                                                     MidiConfigManager* midi,
                                                                                     SShared& shared)
{
    // The three attribute sets are read before construction, since the constructor needs two of
    // them and a faulty one should leave no button behind.
    const ResizerAttributes steps = ReadResizerAttributes(node, shared);
    const ParametersAttributes parameters = ReadParametersAttributes(node, name, shared, "param");
    const ToggleAttributes toggle = Button::GetToggleAttribute(node, shared);
    auto button = std::make_unique<WindowResizerButtonControlled>(name, toggle, parameters);
    // Copies the steps into the ResizerAttributes base only.
    static_cast<ResizerAttributes&>(*button) = steps;
    // Icon, switch look, click options and learn state as any parameter-bound button.
    button->SetIconOrSwitchAttributes(node, name, midi, shared, toggle, parameters);
    return button;
}

juce::Component* WindowResizerButtonControlled::GetResizeRootView() const
{
    // The two resizer buttons are not related by inheritance, so the lookup is shared through a
    // static function. The result can be null when there is no view render state.
    return WindowResizerButton::FindRootView(*this);
}

void WindowResizerButtonControlled::InitAfterAllGUILoaded(SShared& shared)
{
    ButtonControlled::InitAfterAllGUILoaded(shared);
    // Registered after the base class has finished its own set-up, so that set-up does not trigger
    // a resize through this listener; ReapplyResize then covers the state reached by that time.
    AddListener(this);
    ReapplyResize();
}

void WindowResizerButtonControlled::onSmartComponentStateChanged(SmartComponent* component)
{
    // Notifications about any other component are ignored; only this button's own state sizes the
    // view.
    if (component == this)
        Resize(GetResizeScale(), GetResizeRootView(), GetToggleState());
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
