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

void ModulationDragDestComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    InitSourceEditorRef(shared);
}

} // namespace Corvell::JuceCorvellLib
