/*
 * Keeps a component's text equal to the value of its bound parameter: Create() binds it and shows
 * the first text, and UpdateViewFromModel() then has GetParameterText() derive the text anew.
 */
#include "jucecorvelllib/src/widgets/displays/ParamTextDisplay.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

namespace Corvell::JuceCorvellLib
{

ParamTextDisplay::ParamTextDisplay(const std::string& name, const DeclarativeUI::ParametersAttributes& parameters)
    : SmartComponent(name), IViewControlled(parameters.mGenerator, parameters.mId, this)
{
}

ParamTextDisplay::~ParamTextDisplay()
{
    EndSlotLifetime();
}

std::unique_ptr<ParamTextDisplay> ParamTextDisplay::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared)
{
    const auto parameters = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto display = std::make_unique<ParamTextDisplay>(title, parameters);
    DeclarativeUI::BindParametersAttributes(element, title, shared, parameters, *display, false);
    DeclarativeUI::ApplyParametersAttributes(*display, *display, shared.mParamTooltipManager, parameters);
    // Shows the text without waiting for the parameter to change; the id is ignored, so -1 will
    // do.
    display->UpdateViewFromModel(-1);
    return display;
}

std::string ParamTextDisplay::GetParameterText() const
{
    const BoundParameters& bound = GetBoundParameters();
    // No bound parameter, or an entry without a controller, gives an empty text instead of an
    // error.
    if (bound.empty() || bound.front().mController == nullptr)
        return {};
    const DeclarativeUI::IParameterController& controller = *bound.front().mController;
    if (const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&controller);
        data != nullptr && data->IsDataParameter())
    {
        std::string text = data->GetValueData();
        // find() returns npos when there is no zero, and min() then keeps the full size: the bytes
        // A, B, 0, 0 shrink to 2 characters, A, B, C, D stay at 4.
        text.resize(std::min(text.size(), text.find('\0')));
        return text;
    }
    return controller.GetValueText();
}

void ParamTextDisplay::UpdateViewFromModel(std::int32_t)
{
    SetText(GetParameterText());
    repaint();
}

} // namespace Corvell::JuceCorvellLib
