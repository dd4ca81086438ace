#include "jucecorvelllib/src/widgets/ButtonControlled.h"

namespace Corvell::JuceCorvellLib
{

ButtonControlled::ButtonControlled(const std::string& name, const ToggleAttributes& toggle,
                                   const DeclarativeUI::ParametersAttributes& parameters)
    : Button(name, toggle.mLatching), IViewControlled(parameters.mGenerator, parameters.mId, this)
{
    SetToggleAttributes(toggle);
    Button::SetToggleState(GetParameterController(-1).GetValue() >= 0.5f);
}

ButtonControlled::~ButtonControlled() = default;

DeclarativeUI::IParameterController* ButtonControlled::Controller() const noexcept
{
    // A slot may unbind the entry later; mouse and model callbacks must not throw then.
    const BoundParameters& parameters = GetBoundParameters();
    return parameters.empty() ? nullptr : parameters.front().mController.get();
}

void ButtonControlled::UpdateViewFromModel(std::int32_t /*paramId*/)
{
    if (const auto* controller = Controller())
        Button::SetToggleState(controller->GetValue() >= 0.5f);
}

void ButtonControlled::OnClickedToState(bool state)
{
    // The view shows the click at once; the echo of the write then finds nothing to change.
    Button::SetToggleState(state);
    DeclarativeUI::IParameterController* controller = Controller();
    if (controller == nullptr)
        return;
    controller->BeginGesture();
    controller->SetValue(state ? 1.0f : 0.0f, true);
    controller->EndGesture();
}

} // namespace Corvell::JuceCorvellLib
