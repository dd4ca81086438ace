/*
 * Links the XML tag of each filter list component to the function that creates it. The table is
 * fixed at compile time and handed out as a read-only span, so whoever builds components from XML
 * needs only this function and not the component classes.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/FilterListComponentTags.h"

#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ActiveFiltersComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/EditableSmartFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledBankImage.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledBankList.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledIcon.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledTypes.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledWithImage.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// A new component needs its header above and a row here; the array's size is deduced from the
// rows. CreateFromElement is instantiated for the class named in the row, so tag and class must be
// changed together. The two bank lists take their tag from the class's own kTag, which keeps that
// text in one place.
constexpr std::array kFilterListTags {
    // The base lists.
    ComponentTag { "simplefilledcomponent", &CreateFromElement<SimpleFilledComponent> },
    // The controller-bound lists.
    ComponentTag { "smartfilledcomponent", &CreateFromElement<SmartFilledComponent> },
    ComponentTag { "activefilterscomponent", &CreateFromElement<ActiveFiltersComponent> },
    ComponentTag { "editablesmartfilledcomponent", &CreateFromElement<EditableSmartFilledComponent> },
    // The variants that change how entries look.
    ComponentTag { "smartfilledicon", &CreateFromElement<SmartFilledIcon> },
    ComponentTag { "smartfilledwithimage", &CreateFromElement<SmartFilledWithImage> },
    ComponentTag { "smartfilledtypes", &CreateFromElement<SmartFilledTypes> },
    // The bank lists with their right-click menu.
    ComponentTag { SmartFilledBankImage::kTag, &CreateFromElement<SmartFilledBankImage> },
    ComponentTag { SmartFilledBankList::kTag, &CreateFromElement<SmartFilledBankList> },
};
} // namespace

// The span points into a constant with static storage, so it stays valid for the whole run and the
// caller has nothing to free.
std::span<const DeclarativeUI::ComponentTag> FilterListComponentTags()
{
    return kFilterListTags;
}

} // namespace Corvell::JuceCorvellLib
