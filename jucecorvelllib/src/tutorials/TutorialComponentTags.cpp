#include "jucecorvelllib/src/tutorials/TutorialComponentTags.h"

#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelectionNames.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kTutorialTags {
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
