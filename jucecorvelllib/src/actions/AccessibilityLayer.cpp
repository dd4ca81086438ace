#include "jucecorvelllib/src/actions/AccessibilityLayer.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

AccessibilityLayer::AccessibilityLayer(AccessibilityLayersManager& manager, const LayerDefinition& definition)
    : ISmartComponentListener(definition.mName),
      mManager(manager),
      mKeepFocus(definition.mKeepFocus),
      mOrder(definition.mOrder),
      mParentName(definition.mParentName),
      mComponentTitles(definition.mComponentTitles)
{
}

AccessibilityLayer::~AccessibilityLayer()
{
    const auto components = mComponents;
    for (SmartComponent* component : components)
    {
        component->RemoveListener(this);
        component->setWantsKeyboardFocus(false);
        if (component->GetAccessibilityLayer() == this)
            component->SetAccessibilityLayer(nullptr);
    }
}

void AccessibilityLayer::AddComponents(DeclarativeUI::SShared& shared)
{
    for (const std::string& title : mComponentTitles)
    {
        SmartComponent* component = shared.FindComponent(title);
        if (component == nullptr && shared.mRootComponent != nullptr
            && shared.mRootComponent->getName().toStdString() == title)
            component = shared.mRootComponent;
        if (component == nullptr)
            CORVELL_THROW("[AccessibilityLayer] The component " + title + ", child of the accessibility layer "
                          + GetListenerName() + " has not been found.");
        AddComponent(component, static_cast<std::int32_t>(mComponents.size()));
    }
}

bool AccessibilityLayer::AddComponent(SmartComponent* component, std::int32_t index)
{
    if (component == nullptr || index < 0 || index > static_cast<std::int32_t>(mComponents.size()))
        return false;
    if (std::find(mComponents.begin(), mComponents.end(), component) != mComponents.end())
        CORVELL_THROW("[AccessibilityLayer] The component " + component->getName().toStdString()
                      + " is already a child of " + GetListenerName());
    if (index == mCurrentComponent)
        ++mCurrentComponent;
    mComponents.insert(mComponents.begin() + index, component);
    component->SetAccessibilityLayer(this);
    component->AddListener(this);
    component->setWantsKeyboardFocus(true);
    return true;
}

bool AccessibilityLayer::InsertComponent(SmartComponent* component, std::int32_t index)
{
    if (IndexOfComponent(component) >= 0)
        return false;
    return AddComponent(component, index);
}

std::int32_t AccessibilityLayer::IndexOfComponent(const SmartComponent* component) const noexcept
{
    const auto found = std::find(mComponents.begin(), mComponents.end(), component);
    return found == mComponents.end() ? -1 : static_cast<std::int32_t>(found - mComponents.begin());
}

void AccessibilityLayer::InsertSubLayer(AccessibilityLayer& layer, std::size_t index)
{
    mSubLayers.insert(mSubLayers.begin() + static_cast<std::ptrdiff_t>(std::min(index, mSubLayers.size())), &layer);
}

bool AccessibilityLayer::HasShowingComponent() const
{
    return std::any_of(mComponents.begin(), mComponents.end(),
                       [](const SmartComponent* component) { return component->isShowing(); });
}

SmartComponent* AccessibilityLayer::NextComponent(bool forwards)
{
    // A layer's Tab order is its components, then each sub-layer in turn (depth first);
    // Shift+Tab is the exact reverse. A current sub-layer of -1 means the position is among the
    // layer's own components. The tree is acyclic (the manager refuses loops), so every pass
    // returns, goes down into a sub-layer not passed yet or up to the parent.
    const auto enter = [](AccessibilityLayer* layer) { layer->mEnterAtComponents = layer->mEnterAtSubLayers = true; };
    bool wrapped = false;
    AccessibilityLayer* layer = this;
    for (;;)
    {
        const auto components = layer->mComponents;
        const auto subLayers = layer->mSubLayers;
        const auto count = static_cast<std::int32_t>(components.size());
        const auto subCount = static_cast<std::int32_t>(subLayers.size());
        if (layer->mEnterAtComponents || layer->mEnterAtSubLayers)
        {
            layer->mEnterAtComponents = layer->mEnterAtSubLayers = false;
            if (forwards && count > 0)
                return components.front();
            // Entered backwards, a layer starts at the end of its last sub-layer.
            if (subCount > 0)
            {
                layer->mCurrentSubLayer = forwards ? 0 : subCount - 1;
                layer = subLayers[static_cast<std::size_t>(layer->mCurrentSubLayer)];
                enter(layer);
                continue;
            }
            if (count > 0)
                return components.back();
            // An empty layer is passed over.
        }
        else if (forwards)
        {
            if (layer->mCurrentSubLayer < 0 && layer->mCurrentComponent + 1 < count)
                return components[static_cast<std::size_t>(layer->mCurrentComponent + 1)];
            if (layer->mCurrentSubLayer + 1 < subCount)
            {
                AccessibilityLayer* next = subLayers[static_cast<std::size_t>(++layer->mCurrentSubLayer)];
                enter(next);
                layer = next;
                continue;
            }
        }
        else if (layer->mCurrentSubLayer < 0)
        {
            // A deletion may leave the index past the end: step back from the last component.
            if (layer->mCurrentComponent > 0 && count > 0)
                return components[static_cast<std::size_t>(std::min(layer->mCurrentComponent, count) - 1)];
        }
        else if (layer->mCurrentSubLayer > 0 && subCount > 0)
        {
            layer->mCurrentSubLayer = std::min(layer->mCurrentSubLayer, subCount) - 1;
            AccessibilityLayer* previous = subLayers[static_cast<std::size_t>(layer->mCurrentSubLayer)];
            enter(previous);
            layer = previous;
            continue;
        }
        else if (count > 0)
        {
            // Up from the first sub-layer: the layer's own components come before it.
            return components.back();
        }
        if (layer->mKeepFocus && layer->HasShowingComponent())
        {
            enter(layer);
            continue;
        }
        if (layer->mParent != nullptr)
        {
            layer = layer->mParent;
            continue;
        }
        // The edge search takes a layer's last component before its sub-layers, which is not the
        // last stop of the order above: backwards, the main layer is entered from its end instead.
        AccessibilityLayer* mainLayer = mManager.GetMainLayer();
        if (forwards || mainLayer == nullptr)
            return mManager.GetEdgeComponent(forwards);
        if (wrapped)
            return nullptr;
        wrapped = true;
        enter(mainLayer);
        layer = mainLayer;
    }
}

void AccessibilityLayer::SetCurrentMember(SmartComponent* member)
{
    onSmartComponentFocusGained(member);
}

SmartComponent* AccessibilityLayer::FindShortcut(const juce::KeyPress& key)
{
    return mManager.FindShortcut(key);
}

SmartComponent* AccessibilityLayer::GetFirstFocusableOfCurrentLayer()
{
    return mManager.GetEdgeComponent(true);
}

void AccessibilityLayer::onSmartComponentFocusGained(SmartComponent* component)
{
    const auto found = std::find(mComponents.begin(), mComponents.end(), component);
    if (found != mComponents.end())
    {
        mCurrentComponent = static_cast<std::int32_t>(found - mComponents.begin());
        mCurrentSubLayer = -1;
    }
    const AccessibilityLayer* child = this;
    for (AccessibilityLayer* parent = mParent; parent != nullptr; parent = parent->mParent)
    {
        const auto place = std::find(parent->mSubLayers.begin(), parent->mSubLayers.end(), child);
        if (place == parent->mSubLayers.end())
            break;
        parent->mCurrentSubLayer = static_cast<std::int32_t>(place - parent->mSubLayers.begin());
        child = parent;
    }
}

void AccessibilityLayer::onSmartComponentDeleted(SmartComponent* component)
{
    const auto found = std::find(mComponents.begin(), mComponents.end(), component);
    if (found == mComponents.end())
        return;
    // The focus moves on while the component is still a stop of the tree.
    if (component->hasKeyboardFocus(true))
        component->SmartComponent::keyPressed(juce::KeyPress(juce::KeyPress::tabKey));
    component->setWantsKeyboardFocus(false);
    const auto place = std::find(mComponents.begin(), mComponents.end(), component);
    // The position keeps pointing at the focused component: Tab would otherwise stop there.
    if (place - mComponents.begin() < mCurrentComponent)
        --mCurrentComponent;
    mComponents.erase(place);
    if (component->GetAccessibilityLayer() == this)
        component->SetAccessibilityLayer(nullptr);
}

} // namespace Corvell::JuceCorvellLib
