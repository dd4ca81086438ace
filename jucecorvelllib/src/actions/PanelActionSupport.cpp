#include "jucecorvelllib/src/actions/PanelActionSupport.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>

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

std::optional<std::size_t> PanelEntryToShow(const DeclarativeUI::IViewControlled& view,
                                            const std::vector<std::int32_t>& paramIds, std::int32_t paramId,
                                            std::int32_t envelopeCount, std::int32_t& selectedEnvelope,
                                            std::string_view context)
{
    const auto found = std::find(paramIds.begin(), paramIds.end(), paramId);
    if (found == paramIds.end())
        return std::nullopt;
    const auto entry = static_cast<std::size_t>(found - paramIds.begin());
    if (entry != 0)
    {
        if (static_cast<std::int32_t>(entry) > envelopeCount || static_cast<std::int32_t>(entry) != selectedEnvelope + 1)
            return std::nullopt;
        return entry;
    }

    const DeclarativeUI::IParameterController* selector = BoundControllerAt(view, 0);
    if (selector == nullptr)
        return std::nullopt;
    const std::int32_t state = selector->GetDiscreteIndex();
    selectedEnvelope = state - 1;
    // A selector with more states than envelopes names no envelope: keep the panels as they are.
    if (state < 0 || state > envelopeCount || static_cast<std::size_t>(state) >= paramIds.size())
    {
        CORVELL_LOG_WARNING("gui", std::string(context) + " selector state " + std::to_string(state)
                                       + " is above the envelope count " + std::to_string(envelopeCount));
        return std::nullopt;
    }
    return static_cast<std::size_t>(state);
}

void WriteInGesture(DeclarativeUI::IParameterController& controller, float value)
{
    DeclarativeUI::ParamGesture gesture(controller);
    controller.SetValue(value, true);
}

void OpenOnePanel(const std::vector<PanelPointer>& panels, std::size_t open)
{
    for (std::size_t j = 0; j < panels.size(); ++j)
        if (DeclarativeUI::SmartComponent* panel = panels[j].getComponent())
            panel->OpenOrClose(j == open ? 1 : 0);
}

} // namespace Corvell::JuceCorvellLib
