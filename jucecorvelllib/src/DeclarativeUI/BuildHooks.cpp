#include "jucecorvelllib/src/DeclarativeUI/BuildHooks.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <limits>

namespace Corvell::JuceCorvellLib::DeclarativeUI::BuildHooks
{

namespace
{

const juce::Identifier& GuiFlagsKey()
{
    static const juce::Identifier key("keystrand-gui-flags");
    return key;
}

int EvaluateOr(std::string_view name, const XmlNode& element, const XmlNode* style, const SShared& shared, int current)
{
    constexpr int kLimit = std::numeric_limits<int>::max();
    const std::optional<int> value = GetOptionalAttribute<int>(name, &element, style, shared.mNumericConstants, kLimit);
    return value.value_or(current);
}

} // namespace

void ApplyComponentAttributes(SmartComponent& component, const XmlNode& element, SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const juce::Rectangle<int> bounds = component.getBounds();
    component.setBounds(EvaluateOr("x", element, style, shared, bounds.getX()),
                        EvaluateOr("y", element, style, shared, bounds.getY()),
                        std::max(0, EvaluateOr("w", element, style, shared, bounds.getWidth())),
                        std::max(0, EvaluateOr("h", element, style, shared, bounds.getHeight())));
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
    component.getProperties().set(GuiFlagsKey(), static_cast<int>(flags));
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
