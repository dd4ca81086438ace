#include "jucecorvelllib/src/DeclarativeUI/BuildHooks.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <limits>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI::BuildHooks
{

namespace
{

// Owned children live in a property of their parent, so they are deleted with it whatever
// the parent's class: the property set is destroyed after the component's own destructor.
class OwnedChildren : public juce::ReferenceCountedObject
{
public:
    std::vector<std::unique_ptr<SmartComponent>> mChildren;

    ~OwnedChildren() override
    {
        // Last added goes first, as a tree is torn down.
        while (!mChildren.empty())
            mChildren.pop_back();
    }
};

const juce::Identifier& OwnedChildrenKey()
{
    static const juce::Identifier key("keystrand-owned-children");
    return key;
}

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
    auto& properties = parent.getProperties();
    auto* owned = dynamic_cast<OwnedChildren*>(properties[OwnedChildrenKey()].getObject());
    if (owned == nullptr)
    {
        owned = new OwnedChildren();
        properties.set(OwnedChildrenKey(), juce::var(owned));
    }
    owned->mChildren.push_back(std::move(child));
}

void ChildrenLoaded(SmartComponent& component)
{
    (void) component;
}

void AllGuiLoaded(SmartComponent& component, SShared& shared)
{
    (void) component;
    (void) shared;
}

void InitAtTheEnd(SmartComponent& component)
{
    (void) component;
}

void SetGuiFlags(SmartComponent& component, std::int32_t flags)
{
    component.getProperties().set(GuiFlagsKey(), static_cast<int>(flags));
}

void AddListener(SmartComponent& component, ISmartComponentListener* listener)
{
    (void) component;
    (void) listener;
}

void RemoveListener(SmartComponent& component, ISmartComponentListener* listener)
{
    (void) component;
    (void) listener;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI::BuildHooks
