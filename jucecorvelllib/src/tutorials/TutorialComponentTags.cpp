#include "jucecorvelllib/src/tutorials/TutorialComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelectionNames.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

// The tutorial editor finds the picker through the builder.
std::unique_ptr<SmartComponent> CreateZoneSelection(const ComponentCreation& creation)
{
    auto picker = TutoZoneSelection::Create(creation.mElement, creation.mTitle, creation.mShared);
    if (picker != nullptr)
        creation.mBuilder.SetTutoZoneSelection(*picker);
    return picker;
}

constexpr std::array kTutorialTags {
    // The tutorial editor's zone picker.
    ComponentTag { TutoZoneSelectionNames::kTag, &CreateZoneSelection, false },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> TutorialComponentTags()
{
    return kTutorialTags;
}

} // namespace Corvell::JuceCorvellLib
