#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "jucecorvelllib/src/actions/AccessibilityLayer.h"
#include "jucecorvelllib/src/dialogs/TextServices.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** The view's keyboard-navigation layers. The "accessibilitylayer" elements of the actions
    section define layers (components by title, nested layers, texts and shortcuts); once the
    GUI is built, AddLayer makes the layers, binds them to their components and registers them
    as UI actions, which stay owned here. Only "Main Layer" and nested layers are built: a
    top-level layer of another title only defines what a nesting of the same title holds.
    @code
    <accessibilitylayer title="Main Layer">
      <smartcomponent title="Volume" name="Volume" help="Master level" shortcut="Ctrl+v"/>
      <accessibilitylayer title="Effects" keep-focus="true"> <smartcomponent title="Reverb"/> </accessibilitylayer>
    </accessibilitylayer>
    @endcode */
class AccessibilityLayersManager
{
public:
    static constexpr const char* kMainLayer = "Main Layer";

    AccessibilityLayersManager();
    ~AccessibilityLayersManager();

    /** Collects the definition of the layer `name` (and of its nested layers), sets the texts
        of the components it names and files their shortcuts; throws on an unknown child
        element, a missing title or a shortcut used twice. */
    void CreateLayersFromXml(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared,
                             const std::string& parent, std::int32_t order);
    /** Builds the layers from their definitions, binds their components and registers them as
        actions; once per build. Throws for a component title found nowhere. */
    void AddLayer(DeclarativeUI::SShared& shared);
    /** Takes the layers out of the action registry (before the registry's actions go). */
    void UnregisterLayers(DeclarativeUI::SShared& shared);

    AccessibilityLayer* FindLayer(const std::string& name) const;
    AccessibilityLayer* GetMainLayer() const noexcept { return mMainLayer; }
    const std::map<std::string, LayerDefinition>& GetDefinitions() const noexcept { return mDefinitions; }
    /** The first (or last) component of the layer tree from the main layer; none without one. */
    DeclarativeUI::SmartComponent* GetEdgeComponent(bool forward) const;
    /** The first (or last) component of `layer`, else of its first (or last) sub-layer, and so
        on down; none when that branch ends without components. */
    static DeclarativeUI::SmartComponent* FindEdgeComponent(const AccessibilityLayer* layer, bool first);
    /** The live component whose shortcut the key press is, or null. */
    DeclarativeUI::SmartComponent* FindShortcut(const juce::KeyPress& key) const;

private:
    struct ShortcutEntry
    {
        ShortcutRecord mShortcut;
        juce::Component::SafePointer<DeclarativeUI::SmartComponent> mComponent;
    };

    void ReadLayerChild(const XmlNode& child, LayerDefinition& definition, DeclarativeUI::SShared& shared,
                        std::int32_t& childOrder);
    void StoreDefinition(LayerDefinition definition);

    std::map<std::string, std::unique_ptr<AccessibilityLayer>> mLayers;
    std::map<std::string, LayerDefinition> mDefinitions;
    AccessibilityLayer* mMainLayer = nullptr;
    std::unordered_map<std::string, ShortcutEntry> mShortcuts;
};

} // namespace Corvell::JuceCorvellLib
