#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IAccessibilityLayer.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

class AccessibilityLayersManager;

/** What the "actions" section says of one layer, collected before the layers are built. */
struct LayerDefinition
{
    std::string mName;
    /** In document order. */
    std::vector<std::string> mComponentTitles;
    /** Empty for a top-level layer. */
    std::string mParentName;
    /** Position among the nested layers of the parent's node, from 0. */
    std::int32_t mOrder = 0;
    bool mKeepFocus = false;
};

/** One node of the keyboard-navigation tree: components in Tab order, then nested layers.
    Its current indices follow the focus; Tab asks NextComponent for the next stop, which
    walks into sub-layers, up to the parent and, at the end of the tree, wraps to the other
    edge; Shift+Tab walks the same order in reverse. Owned by the layers manager. */
class AccessibilityLayer : public DeclarativeUI::ISmartComponentListener, public DeclarativeUI::IAccessibilityLayer
{
public:
    AccessibilityLayer(AccessibilityLayersManager& manager, const LayerDefinition& definition);
    ~AccessibilityLayer() override;

    /** Appends the components of the definition's titles (the registry's, or the view's root);
        a title found nowhere throws. */
    void AddComponents(DeclarativeUI::SShared& shared);
    /** False for a null component or an index outside 0..size; a component already here throws. */
    bool AddComponent(DeclarativeUI::SmartComponent* component, std::int32_t index);
    /** Inserts `component` at `index` unless it is already here; false then, and for a null
        component or an index outside 0..size. For members that come and go after the build. */
    bool InsertComponent(DeclarativeUI::SmartComponent* component, std::int32_t index);
    /** The position of `component` among the layer's components; -1 when it is none of them. */
    std::int32_t IndexOfComponent(const DeclarativeUI::SmartComponent* component) const noexcept;
    void InsertSubLayer(AccessibilityLayer& layer, std::size_t index);
    void SetParentLayer(AccessibilityLayer* parent) noexcept { mParent = parent; }

    const std::vector<DeclarativeUI::SmartComponent*>& GetComponents() const noexcept { return mComponents; }
    const std::vector<AccessibilityLayer*>& GetSubLayers() const noexcept { return mSubLayers; }
    AccessibilityLayer* GetParentLayer() const noexcept { return mParent; }
    const std::string& GetParentName() const noexcept { return mParentName; }
    std::int32_t GetOrder() const noexcept { return mOrder; }
    bool IsKeepingFocus() const noexcept { return mKeepFocus; }

    /** The next stop after the layer's current position (see the class comment). */
    DeclarativeUI::SmartComponent* NextComponent(bool forwards);
    /** The key handling's name for NextComponent. */
    DeclarativeUI::SmartComponent* StepMember(bool forwards) override { return NextComponent(forwards); }
    void SetCurrentMember(DeclarativeUI::SmartComponent* member) override;
    DeclarativeUI::SmartComponent* FindShortcut(const juce::KeyPress& key) override;
    DeclarativeUI::SmartComponent* GetFirstFocusableOfCurrentLayer() override;

    void onSmartComponentFocusGained(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

private:
    bool HasShowingComponent() const;

    AccessibilityLayersManager& mManager;
    std::vector<DeclarativeUI::SmartComponent*> mComponents;
    std::vector<AccessibilityLayer*> mSubLayers;
    bool mKeepFocus = false;
    std::int32_t mOrder = 0;
    std::string mParentName;
    std::vector<std::string> mComponentTitles;
    AccessibilityLayer* mParent = nullptr;
    /** -1 while the position is among the layer's own components. */
    std::int32_t mCurrentSubLayer = -1;
    std::int32_t mCurrentComponent = 0;
    bool mEnterAtComponents = false;
    bool mEnterAtSubLayers = false;
};

} // namespace Corvell::JuceCorvellLib
