/*
 * Binds each screen's XML tag to the function that builds it, in one compile-time table that
 * FilterScreenTags hands out as a read-only view. The screen headers are included here because
 * every row instantiates CreateFromElement for a concrete class.
 */
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenTags.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/AlderFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/CombFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/ElmFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/GrainShapeScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/LfoShapeScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/MultiModeBiquadScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/PhaserFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/SurgeonFilterScreen.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The element type and count are deduced from the rows, so a new screen needs just its tag
// constant, its header and a row. Each row has to spell out ComponentTag, as deduction does not
// work from bare braces.
constexpr std::array kFilterScreenTags {
    ComponentTag {FilterScreenNames::kElmTag, &CreateFromElement<ElmFilterScreen>},
    ComponentTag {FilterScreenNames::kSurgeonTag, &CreateFromElement<SurgeonFilterScreen>},
    ComponentTag {FilterScreenNames::kAlderTag, &CreateFromElement<AlderFilterScreen>},
    ComponentTag {FilterScreenNames::kLfoTag, &CreateFromElement<LfoShapeScreen>},
    // The response screens of the comb, multi-mode and phaser filters.
    ComponentTag {FilterScreenNames::kCombTag, &CreateFromElement<CombFilterScreen>},
    // The multi-mode screen reads its "mode" child itself.
    ComponentTag {FilterScreenNames::kMultiModeTag, &CreateFromElement<MultiModeBiquadScreen>, false},
    ComponentTag {FilterScreenNames::kPhaserTag, &CreateFromElement<PhaserFilterScreen>},
    ComponentTag {FilterScreenNames::kGrainShapeTag, &CreateFromElement<GrainShapeScreen>},
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> FilterScreenTags()
{
    // The span points into an array with static storage, so it stays valid after the return and
    // the caller owns nothing.
    return kFilterScreenTags;
}

} // namespace Corvell::JuceCorvellLib
