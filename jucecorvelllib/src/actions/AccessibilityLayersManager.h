#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "jucecorvelllib/src/actions/AccessibilityLayer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** The view's keyboard-navigation layers. The "accessibilitylayer" elements of the actions
    section define layers (members by component title, nested layers, shortcuts); once the
    GUI is built, AddLayer makes the layers, sets them on their members and registers them
    as UI actions, which stay owned here. A default layer "Main Layer" always exists as a
    definition; other top-level layers are only built when nested in it.
    @code
    <accessibilitylayer title="Main Layer">
      <smartcomponent title="Volume" shortcut="ctrl + V"/>
      <accessibilitylayer title="Effects"> <smartcomponent title="Reverb"/> </accessibilitylayer>
    </accessibilitylayer>
    @endcode */
class AccessibilityLayersManager
{
public:
    static constexpr const char* kMainLayer = "Main Layer";

    AccessibilityLayersManager();
    ~AccessibilityLayersManager();

    /** Collects the definition of the layer `name` (and of its nested layers); throws on an
        unknown child element. */
    void CreateLayersFromXml(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared,
                             const std::string& parent, std::int32_t order);
    /** Builds the layers from their definitions and registers them as actions; once per build. */
    void AddLayer(DeclarativeUI::SShared& shared);
    /** Takes the layers out of the action registry (before the registry's actions go). */
    void UnregisterLayers(DeclarativeUI::SShared& shared);

    AccessibilityLayer* FindLayer(const std::string& name) const;
    /** The first (or last) component of the layer tree from the main layer; none without one. */
    DeclarativeUI::SmartComponent* GetEdgeComponent(bool forward) const;

private:
    struct Definition
    {
        std::string mParent;
        std::int32_t mOrder = 0;
        std::vector<DeclarativeUI::SmartComponent*> mMembers;
        std::vector<std::pair<std::string, DeclarativeUI::SmartComponent*>> mShortcuts;
    };

    std::map<std::string, Definition> mDefinitions;
    std::map<std::string, std::unique_ptr<AccessibilityLayer>> mLayers;
};

} // namespace Corvell::JuceCorvellLib
