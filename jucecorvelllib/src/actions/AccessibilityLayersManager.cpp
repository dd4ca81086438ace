/*
 * Turns layer elements read from XML into a tree of linked layers and answers lookups on it. The
 * work has two phases: CreateLayersFromXml recurses through the elements and gathers definitions,
 * component texts and shortcuts, then AddLayer builds the layer objects and links them. The
 * definitions stay in place between the phases and afterwards, so AddLayer can run again from the
 * same input. The layers are owned here while the shared action registry refers to them by
 * address, so they must leave the registry before they are destroyed.
 */
#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/PresetBrowser/FilterListView.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

using namespace XMLUtilsInternal;
using DeclarativeUI::SmartComponent;

AccessibilityLayersManager::AccessibilityLayersManager()
{
    // With at least eight buckets and a load factor of 1, the first eight shortcuts fit without a
    // rehash.
    mShortcuts.max_load_factor(1.0f);
    mShortcuts.rehash(8);
}

// Does not touch the registry, so UnregisterLayers has to run first while the registry is still in
// use.
AccessibilityLayersManager::~AccessibilityLayersManager() = default;

void AccessibilityLayersManager::CreateLayersFromXml(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared, const std::string& parent,
                                                     std::int32_t order)
{
    LayerDefinition definition;
    definition.mName = name;
    definition.mParentName = parent;
    definition.mOrder = order;
    definition.mKeepFocus = GetBoolAttributeOrDefault("keep-focus", &node, nullptr, false, shared.mNumericConstants);
    // Counts nested layers only: for the children component, layer, component, layer the two
    // layers get orders 0 and 1.
    std::int32_t childOrder = 0;
    DeclarativeUI::ExpandNodeChildren(
        &node, shared, "", [&](XmlNode& child) { ReadLayerChild(child, definition, shared, childOrder); }, 0);
    // Stored after the children are read, so nested definitions enter the map before their parent.
    // AddLayer does not depend on that order.
    StoreDefinition(std::move(definition));
}

void AccessibilityLayersManager::ReadLayerChild(const XmlNode& child, LayerDefinition& definition,
                                                DeclarativeUI::SShared& shared, std::int32_t& childOrder)
{
    const std::string element(NameOf(&child));
    if (element == "accessibilitylayer")
    {
        CreateLayersFromXml(child, shared.GetRequiredStringAttribute("title", &child, nullptr, ""), shared,
                            definition.mName, childOrder++);
        return;
    }
    if (element != "smartcomponent")
        CORVELL_THROW("[AccessibilityLayersManager] Unknown node " + element + " ");

    const std::string title = shared.GetRequiredStringAttribute("title", &child, nullptr, "");
    // Recorded before the lookup, so a component that does not exist yet is still bound by title
    // in AddLayer. Its texts and shortcut are skipped here.
    definition.mComponentTitles.push_back(title);
    SmartComponent* component = shared.FindComponent(title);
    if (component == nullptr)
        return;
    const std::string accessibleName = shared.GetOptionalStringAttribute("name", &child, nullptr, "");
    const std::string description = shared.GetOptionalStringAttribute("description", &child, nullptr, "");
    std::string help = shared.GetOptionalStringAttribute("help", &child, nullptr, "");
    if (OwnAttribute(&child, "shortcut") != nullptr)
    {
        const std::string text = shared.GetOptionalStringAttribute("shortcut", &child, nullptr, "");
        const std::string key = ShortcutLookupKey(text);
        // Duplicates are judged by the lookup key, not by the spelling in the XML. Without the
        // check, emplace would silently keep the first component.
        if (mShortcuts.count(key) != 0)
            CORVELL_THROW("[AccessibilityLayersManager] The shortcut " + text + " is already used ");
        ShortcutEntry entry;
        entry.mShortcut.mText = text;
        entry.mShortcut.mComponent = component;
        ParseShortcutString(entry.mShortcut);
        entry.mComponent = component;
        mShortcuts.emplace(key, std::move(entry));
        // Puts the shortcut in front of the help text: "Ctrl+v" with "Master level" becomes
        // "Shortcut: Ctrl+v . Master level".
        help = "Shortcut: " + text + " . " + help;
    }
    component->SetAccessibilityTexts(accessibleName, description, help, false);
    if (auto* list = dynamic_cast<FilterListView*>(component))
    {
        list->SetArrowKeysNavigation(GetBoolAttributeOrDefault("simplefilled-arrow-keys-navigation", &child, nullptr,
                                                               false, shared.mNumericConstants));
        list->SetAccessibilityTitleEnd(
            shared.GetOptionalStringAttribute("simplefilled-accessibility-title-end", &child, nullptr, ""));
    }
}

void AccessibilityLayersManager::StoreDefinition(LayerDefinition definition)
{
    const auto found = mDefinitions.find(definition.mName);
    if (found == mDefinitions.end())
    {
        // The key is copied first, so it does not depend on a definition that is moved from in the
        // same call.
        const std::string name = definition.mName;
        mDefinitions.emplace(name, std::move(definition));
        return;
    }
    // One title may be filled at top level and placed in the tree elsewhere, in either order.
    LayerDefinition& stored = found->second;
    // A nested occurrence supplies the place in the tree. If "Effects" was filled at top level and
    // is then nested second in "Main Layer", it keeps its titles and gets that parent and order 1.
    if (!definition.mParentName.empty())
    {
        stored.mParentName = definition.mParentName;
        stored.mOrder = definition.mOrder;
        return;
    }
    stored.mComponentTitles = std::move(definition.mComponentTitles);
    stored.mKeepFocus = stored.mKeepFocus || definition.mKeepFocus;
}

void AccessibilityLayersManager::AddLayer(DeclarativeUI::SShared& shared)
{
    // The registry entries go before the layers do, otherwise they would point to destroyed
    // objects.
    UnregisterLayers(shared);
    mMainLayer = nullptr;
    mLayers.clear();
    // All layers are created before any is linked, because the map runs in name order and a parent
    // may come after its child.
    for (const auto& [name, definition] : mDefinitions)
    {
        if (definition.mParentName.empty() && name != kMainLayer)
            continue;
        auto layer = std::make_unique<AccessibilityLayer>(*this, definition);
        AccessibilityLayer* raw = layer.get();
        if (!mLayers.emplace(name, std::move(layer)).second)
            CORVELL_THROW("[AccessibilityLayersManager] The name " + name + " is already taken by an other layer ");
        shared.RegisterAction(name, raw);
    }

    std::map<AccessibilityLayer*, std::vector<AccessibilityLayer*>> groups;
    for (auto& [name, layer] : mLayers)
    {
        layer->AddComponents(shared);
        const std::string& parentName = layer->GetParentName();
        if (parentName.empty())
        {
            if (name == kMainLayer)
                mMainLayer = layer.get();
            continue;
        }
        AccessibilityLayer* parent = FindLayer(parentName);
        if (parent == nullptr)
            continue;
        // Layers nested in each other would send Tab round for ever: the loop is left open.
        bool loops = false;
        // Walks up from the intended parent; meeting the layer itself means the link would close a
        // circle. With A placed in B and B in A, A is linked first, then the walk for B goes A, B
        // and stops, so B stays without a parent. The walk ends because the links made so far are
        // free of circles.
        for (const AccessibilityLayer* up = parent; up != nullptr && !loops; up = up->GetParentLayer())
            loops = up == layer.get();
        if (loops)
        {
            CLog::Log("gui", kLogError, "[AccessibilityLayersManager] The layer ", name, " is nested in itself");
            continue;
        }
        // Set at once, since the loop check for later layers follows these links.
        layer->SetParentLayer(parent);
        groups[parent].push_back(layer.get());
    }
    for (auto& [parent, children] : groups)
    {
        // Restores document order after the walk by name: "Alpha" with order 1 comes after "Zeta"
        // with order 0. Equal orders keep the name order.
        std::stable_sort(children.begin(), children.end(), [](const AccessibilityLayer* a, const AccessibilityLayer* b) {
            return a->GetOrder() < b->GetOrder();
        });
        for (std::size_t i = 0; i < children.size(); ++i)
            parent->InsertSubLayer(*children[i], i);
    }
}

void AccessibilityLayersManager::UnregisterLayers(DeclarativeUI::SShared& shared)
{
    // An entry is erased only if it still refers to this layer, so another action registered under
    // the same name stays.
    for (auto& [name, layer] : mLayers)
        if (const auto found = shared.mActions.find(name); found != shared.mActions.end() && found->second == layer.get())
            shared.mActions.erase(found);
}

AccessibilityLayer* AccessibilityLayersManager::FindLayer(const std::string& name) const
{
    const auto found = mLayers.find(name);
    return found != mLayers.end() ? found->second.get() : nullptr;
}

SmartComponent* AccessibilityLayersManager::GetEdgeComponent(bool forward) const
{
    return FindEdgeComponent(mMainLayer, forward);
}

SmartComponent* AccessibilityLayersManager::FindEdgeComponent(const AccessibilityLayer* layer, bool first)
{
    // Follows a single branch and never backs up to a sibling. It ends because AddLayer refuses to
    // link layers in a circle.
    while (layer != nullptr)
    {
        const auto components = layer->GetComponents();
        if (!components.empty())
            return first ? components.front() : components.back();
        const auto subLayers = layer->GetSubLayers();
        if (subLayers.empty())
            return nullptr;
        layer = first ? subLayers.front() : subLayers.back();
    }
    return nullptr;
}

SmartComponent* AccessibilityLayersManager::FindShortcut(const juce::KeyPress& key) const
{
    // A default-constructed KeyPress has key code 0 and can match no shortcut.
    if (key.getKeyCode() <= 0)
        return nullptr;
    // The raw flags also carry mouse-button state, which would change the lookup string if it were
    // left in.
    const int modifiers = key.getModifiers().getRawFlags()
                          & (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier
                             | juce::ModifierKeys::altModifier);
    // This string has to agree with the key that ShortcutLookupKey gave when the shortcut was
    // filed.
    const auto found = mShortcuts.find(MakeShortcutString(modifiers, key.getKeyCode()));
    // The safe pointer turns null when its component is deleted, so an entry may outlive the
    // component.
    return found != mShortcuts.end() ? found->second.mComponent.getComponent() : nullptr;
}

} // namespace Corvell::JuceCorvellLib
