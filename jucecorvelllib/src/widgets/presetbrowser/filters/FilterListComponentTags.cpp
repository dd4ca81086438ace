#include "jucecorvelllib/src/widgets/presetbrowser/filters/FilterListComponentTags.h"

#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ActiveFiltersComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/EditableSmartFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kFilterListTags {
    // The base lists.
    ComponentTag { "simplefilledcomponent", &CreateFromElement<SimpleFilledComponent> },
    // The controller-bound lists.
    ComponentTag { "smartfilledcomponent", &CreateFromElement<SmartFilledComponent> },
    ComponentTag { "activefilterscomponent", &CreateFromElement<ActiveFiltersComponent> },
    ComponentTag { "editablesmartfilledcomponent", &CreateFromElement<EditableSmartFilledComponent> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> FilterListComponentTags()
{
    return kFilterListTags;
}

} // namespace Corvell::JuceCorvellLib
