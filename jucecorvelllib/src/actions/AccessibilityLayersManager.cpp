#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

using namespace XMLUtilsInternal;

AccessibilityLayersManager::AccessibilityLayersManager()
{
    mDefinitions[kMainLayer];
}

AccessibilityLayersManager::~AccessibilityLayersManager() = default;

void AccessibilityLayersManager::CreateLayersFromXml(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared, const std::string& parent,
                                                     std::int32_t order)
{
    Definition& definition = mDefinitions[name];
    definition.mParent = parent;
    definition.mOrder = order;
    std::int32_t childOrder = 0;
    DeclarativeUI::ExpandNodeChildren(&node, shared, "", [&](XmlNode& child) {
        const std::string element(NameOf(&child));
        if (element == "smartcomponent")
        {
            const std::string title = shared.GetRequiredStringAttribute("title", &child, nullptr, "");
            DeclarativeUI::SmartComponent* component = shared.FindComponent(title);
            if (component == nullptr)
                return;
            component->SetAccessibilityTexts(shared.GetOptionalStringAttribute("accessibility-title", &child, nullptr, ""),
                                             shared.GetOptionalStringAttribute("description", &child, nullptr, ""),
                                             shared.GetOptionalStringAttribute("help", &child, nullptr, ""), false);
            Definition& own = mDefinitions[name];
            own.mMembers.push_back(component);
            if (const XmlAttribute* shortcut = OwnAttribute(&child, "shortcut"))
                own.mShortcuts.emplace_back(shared.ReplaceConstants(ValueOf(shortcut)), component);
        }
        else if (element == "accessibilitylayer")
            CreateLayersFromXml(child, shared.GetRequiredStringAttribute("title", &child, nullptr, ""), shared, name,
                                childOrder++);
        else
            CORVELL_THROW("[AccessibilityLayersManager] Unknown node " + element + " ");
    }, 0);
}

void AccessibilityLayersManager::AddLayer(DeclarativeUI::SShared& shared)
{
    UnregisterLayers(shared);
    mLayers.clear();
    for (auto& [name, definition] : mDefinitions)
    {
        if (definition.mParent.empty() && name != kMainLayer)
            continue;
        auto layer = std::make_unique<AccessibilityLayer>(*this, name, definition.mOrder);
        for (DeclarativeUI::SmartComponent* member : definition.mMembers)
            layer->AddMember(*member);
        for (auto& [key, member] : definition.mShortcuts)
            layer->AddShortcut(key, *member);
        mLayers.emplace(name, std::move(layer));
    }
    // Nested layers in their document order under their parent.
    std::vector<AccessibilityLayer*> ordered;
    for (auto& [name, layer] : mLayers)
        ordered.push_back(layer.get());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const AccessibilityLayer* a, const AccessibilityLayer* b) { return a->GetOrder() < b->GetOrder(); });
    for (AccessibilityLayer* layer : ordered)
    {
        const Definition& definition = mDefinitions[layer->GetListenerName()];
        if (AccessibilityLayer* parent = FindLayer(definition.mParent))
            parent->AddSubLayer(*layer);
    }
    for (auto& [name, layer] : mLayers)
        if (shared.FindComponent(name) == nullptr)
            shared.RegisterAction(name, layer.get());
}

void AccessibilityLayersManager::UnregisterLayers(DeclarativeUI::SShared& shared)
{
    for (auto& [name, layer] : mLayers)
        if (const auto found = shared.mActions.find(name); found != shared.mActions.end() && found->second == layer.get())
            shared.mActions.erase(found);
}

AccessibilityLayer* AccessibilityLayersManager::FindLayer(const std::string& name) const
{
    const auto found = mLayers.find(name);
    return found != mLayers.end() ? found->second.get() : nullptr;
}

DeclarativeUI::SmartComponent* AccessibilityLayersManager::GetEdgeComponent(bool forward) const
{
    const AccessibilityLayer* layer = FindLayer(kMainLayer);
    while (layer != nullptr)
    {
        const auto& members = layer->GetMembers();
        if (!members.empty())
            return forward ? members.front() : members.back();
        const auto& sub = layer->GetSubLayers();
        layer = sub.empty() ? nullptr : (forward ? sub.front() : sub.back());
    }
    return nullptr;
}

} // namespace Corvell::JuceCorvellLib
