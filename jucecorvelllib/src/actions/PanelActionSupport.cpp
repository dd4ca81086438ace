/*
 * Looks up panels and bound controllers, writes a parameter inside a gesture and keeps one panel
 * of a list open. The lookups differ in how they miss: a missing component throws, while a missing
 * attribute or controller comes back as empty text or null. No state is kept between calls.
 */
#include "jucecorvelllib/src/actions/PanelActionSupport.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"


namespace Corvell::JuceCorvellLib
{

std::string OwnAttributeText(const XmlNode* element, std::string_view name)
{
    const XmlAttribute* attribute = XMLUtilsInternal::OwnAttribute(element, name);
    return attribute != nullptr ? std::string(XMLUtilsInternal::ValueOf(attribute)) : std::string();
}

DeclarativeUI::SmartComponent& FindPanelComponent(const DeclarativeUI::SShared& shared, const std::string& name,
                                                  std::string_view context)
{
    DeclarativeUI::SmartComponent* found =
        shared.mRootComponent != nullptr ? shared.mRootComponent->FindChildComponent(name, true) : nullptr;
    if (found == nullptr)
        CORVELL_THROW(std::string(context) + " Component " + name + " does not exist.");
    return *found;
}

DeclarativeUI::IParameterController* BoundControllerAt(const DeclarativeUI::IViewControlled& view, std::size_t index)
{
    const auto& parameters = view.GetBoundParameters();
    return index < parameters.size() ? parameters[index].mController.get() : nullptr;
}

void WriteInGesture(DeclarativeUI::IParameterController& controller, float value)
{
    // A local object, so the gesture begins before the write and ends after it, at the closing
    // brace.
    DeclarativeUI::ParamGesture gesture(controller);
    controller.SetValue(value, true);
}

void OpenOnePanel(const std::vector<PanelPointer>& panels, std::size_t open)
{
    // A deleted panel reads as null and is skipped. An `open` past the end matches no index, so
    // the remaining panels are all closed.
    for (std::size_t j = 0; j < panels.size(); ++j)
        if (DeclarativeUI::SmartComponent* panel = panels[j].getComponent())
            panel->OpenOrClose(j == open ? 1 : 0);
}

} // namespace Corvell::JuceCorvellLib
