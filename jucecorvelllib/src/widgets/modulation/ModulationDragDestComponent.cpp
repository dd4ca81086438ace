/*
 * Joins a plain component and the drop behaviour in one object built from an element. The two
 * attributes are read while the bases are being constructed, so a read that throws means that no
 * object comes into being. Hovering and dragging reach no editor until InitAfterAllGUILoaded has
 * looked it up.
 */
#include "jucecorvelllib/src/widgets/modulation/ModulationDragDestComponent.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{

std::int32_t ReadDestIndex(const XmlNode& element, const DeclarativeUI::SShared& shared)
{
    return GetAttribute<int>("dest-index", &element, shared.GetPredefinedStyle(&element), 0,
                             shared.mNumericConstants, std::numeric_limits<int>::max());
}

std::string ReadSourceEditorName(const XmlNode& element, const std::string& name, const DeclarativeUI::SShared& shared)
{
    return shared.GetRequiredStringAttribute("source-editor-name", &element, shared.GetPredefinedStyle(&element), name);
}

} // namespace

// SmartComponent is the first base, so it is complete when this object is handed to
// ModulationDragDest as the owner. Destruction runs the other way round, which lets the
// destination unregister from its editor while the owner's component part still exists.
ModulationDragDestComponent::ModulationDragDestComponent(const std::string& name, const XmlNode& element,
                                                         DeclarativeUI::SShared& shared)
    : SmartComponent(name),
      ModulationDragDest(this, ReadDestIndex(element, shared), ReadSourceEditorName(element, name, shared))
{
}

ModulationDragDestComponent::~ModulationDragDestComponent() = default;

std::unique_ptr<DeclarativeUI::SmartComponent> ModulationDragDestComponent::Create(const XmlNode& element,
                                                                                   const std::string& name,
                                                                                   DeclarativeUI::SShared& shared)
{
    return std::make_unique<ModulationDragDestComponent>(name, element, shared);
}

const DeclarativeUI::AttributesTable& ModulationDragDestComponent::GetAttributesTable() const
{
    using namespace DeclarativeUI;
    // Built once, on the first call, and shared by all instances afterwards. That is why the
    // getters take the object from their argument and not from a captured pointer.
    static const AttributesTable table = [this] {
        AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("modulation_drag_dest");
        const auto self = [](const AttributesHolder& h) -> const ModulationDragDestComponent& {
            return dynamic_cast<const ModulationDragDestComponent&>(h);
        };
        // Read-only: the displays and the editor's table were given the index once.
        t.Add(std::string_view("dest-index")) = AttributeEntry {AttributeType::Int, AttributeValue(0),
            [self](const AttributesHolder& h) { return AttributeValue(self(h).GetDestIndex()); }, {}, {},
            kAttributeReadOnly | kAttributeNotCopied};
        t.Add(std::string_view("source-editor-name")) = AttributeEntry {AttributeType::String, AttributeValue(std::string()),
            [self](const AttributesHolder& h) { return AttributeValue(self(h).GetSourceEditorName()); }, {}, {},
            kAttributeReadOnly | kAttributeNotCopied};
        return t;
    }();
    return table;
}

void ModulationDragDestComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    // The editor may be declared anywhere in the GUI, even after this component, so its name is
    // looked up only at this stage.
    SmartComponent::InitAfterAllGUILoaded(shared);
    InitSourceEditorRef(shared);
}

} // namespace Corvell::JuceCorvellLib
