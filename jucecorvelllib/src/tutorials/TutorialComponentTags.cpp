#include "jucecorvelllib/src/tutorials/TutorialComponentTags.h"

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
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kTutorialTags {
    ComponentTag { TutorialPanelNames::kListTag, &CreateFromElement<TutoListComponent>, false },
    ComponentTag { TutorialPanelNames::kTextDisplayTag, &CreateFromElement<TutoTextDisplay>, false },
    // The tutorial editor's zone picker.
    ComponentTag { TutoZoneSelectionNames::kTag, &CreateFromElement<TutoZoneSelection>, false },
    // The overlay of a running tutorial.
    ComponentTag { TutoFocusComponent::kTag, &CreateFromElement<TutoFocusComponent>, false },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> TutorialComponentTags()
{
    return kTutorialTags;
}

} // namespace Corvell::JuceCorvellLib
