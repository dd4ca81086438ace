/*
 * Pairs the free roll element tags with the functions that create their widgets, in a table fixed
 * at compile time.
 */
#include "jucecorvelllib/src/widgets/rolls/FreeRollComponentTags.h"

#include "jucecorvelllib/src/widgets/rolls/FreePianoRoll.h"
#include "jucecorvelllib/src/widgets/rolls/FreeVelocityRoll.h"
#include "jucecorvelllib/src/widgets/rolls/VelocityRollWithFloatParams.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kFreeRollTags {
    ComponentTag { "freepianoroll", &CreateFromElement<FreePianoRoll<1024>> },
    ComponentTag { "freevelocityroll", &CreateFromElement<FreeVelocityRoll<1024>> },
    ComponentTag { "velocityroll", &CreateFromElement<VelocityRollWithFloatParams> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> FreeRollComponentTags()
{
    // The array has static storage, so the span stays valid for the whole run and callers need no
    // copy.
    return kFreeRollTags;
}

} // namespace Corvell::JuceCorvellLib
