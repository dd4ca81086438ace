#include "jucecorvelllib/src/widgets/DisplayComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/Glower.h"
#include "jucecorvelllib/src/widgets/ParamTextDisplay.h"
#include "jucecorvelllib/src/widgets/Shadower.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

template <typename T>
std::unique_ptr<SmartComponent> CreateFromXml(const ComponentCreation& creation)
{
    return T::Create(creation.mElement, creation.mTitle, creation.mShared);
}

constexpr std::array kDisplayTags {
    ComponentTag { "shadower", &CreateFromXml<Shadower> },
    ComponentTag { "glower", &CreateFromXml<Glower> },
    ComponentTag { "paramtext", &CreateFromXml<ParamTextDisplay> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> DisplayComponentTags()
{
    return kDisplayTags;
}

} // namespace Corvell::JuceCorvellLib
