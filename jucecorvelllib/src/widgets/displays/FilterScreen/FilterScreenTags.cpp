#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenTags.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/AlderFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/ElmFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/LfoShapeScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/SurgeonFilterScreen.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kFilterScreenTags {
    ComponentTag {FilterScreenNames::kElmTag, &CreateFromElement<ElmFilterScreen>},
    ComponentTag {FilterScreenNames::kSurgeonTag, &CreateFromElement<SurgeonFilterScreen>},
    ComponentTag {FilterScreenNames::kAlderTag, &CreateFromElement<AlderFilterScreen>},
    ComponentTag {FilterScreenNames::kLfoTag, &CreateFromElement<LfoShapeScreen>},
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> FilterScreenTags()
{
    return kFilterScreenTags;
}

} // namespace Corvell::JuceCorvellLib
