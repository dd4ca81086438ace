/*
 * Supplies the constant table that pairs four tutorial tags with the functions creating their
 * views, handed out as a span. Three entries use the generic CreateFromElement; the zone picker
 * has its own function because the builder must also learn of the picker made.
 */
#include "jucecorvelllib/src/tutorials/TutorialComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"
#include "jucecorvelllib/src/tutorials/TutoListComponent.h"
#include "jucecorvelllib/src/tutorials/TutoTextDisplay.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelectionNames.h"
#include "jucecorvelllib/src/tutorials/TutorialPanelNames.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;
using DeclarativeUI::SmartComponent;

// The tutorial editor finds the picker through the builder.
std::unique_ptr<SmartComponent> CreateZoneSelection(const ComponentCreation& creation)
{
    auto picker = TutoZoneSelection::Create(creation.mElement, creation.mTitle, creation.mShared);
    // A null picker is not announced to the builder and goes back to the caller as it is. The
    // builder gets a reference only, while ownership leaves with the returned pointer.
    if (picker != nullptr)
        creation.mBuilder.SetTutoZoneSelection(*picker);
    return picker;
}

constexpr std::array kTutorialTags {
    ComponentTag { TutorialPanelNames::kListTag, &CreateFromElement<TutoListComponent>, false },
    ComponentTag { TutorialPanelNames::kTextDisplayTag, &CreateFromElement<TutoTextDisplay>, false },
    // The tutorial editor's zone picker.
    ComponentTag { TutoZoneSelectionNames::kTag, &CreateZoneSelection, false },
    // The overlay of a running tutorial.
    ComponentTag { TutoFocusComponent::kTag, &CreateFromElement<TutoFocusComponent>, false },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> TutorialComponentTags()
{
    // The span stays valid after the call because the table has static storage.
    return kTutorialTags;
}

} // namespace Corvell::JuceCorvellLib
