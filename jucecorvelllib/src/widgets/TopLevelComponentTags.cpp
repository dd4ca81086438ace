/*
 * Maps the "toplevel" tag to a creator that passes the element, title and shared data to
 * ATopLevelComponent::Create, and hands out the one-entry table as a span.
 */
#include "jucecorvelllib/src/widgets/TopLevelComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/ATopLevelComponent.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> CreateTopLevel(const ComponentCreation& creation)
{
    return ATopLevelComponent::Create(creation.mElement, creation.mTitle, creation.mShared);
}

constexpr std::array kTopLevelTags {
    ComponentTag { "toplevel", &CreateTopLevel },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> TopLevelComponentTags()
{
    // The table has static storage, so the returned span stays valid.
    return kTopLevelTags;
}

} // namespace Corvell::JuceCorvellLib
