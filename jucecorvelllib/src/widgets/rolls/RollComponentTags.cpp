/*
 * Binds the element tags of the roll and ruler widgets to the functions that build them. Each row
 * pairs a tag with an instantiation of CreateFromElement for its widget class, so a new tag needs
 * a row here and the include of its class.
 */
#include "jucecorvelllib/src/widgets/rolls/RollComponentTags.h"

#include "jucecorvelllib/src/widgets/rolls/FreePianoRoll.h"
#include "jucecorvelllib/src/widgets/rolls/FreeVelocityRoll.h"
#include "jucecorvelllib/src/widgets/rolls/SyncedTimeRuler.h"
#include "jucecorvelllib/src/widgets/rolls/TimeRuler.h"
#include "jucecorvelllib/src/widgets/rolls/VelocityRollWithFloatParams.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kRollTags {
    ComponentTag { "freepianoroll", &CreateFromElement<FreePianoRoll<1024>> },
    ComponentTag { "freevelocityroll", &CreateFromElement<FreeVelocityRoll<1024>> },
    ComponentTag { "velocityroll", &CreateFromElement<VelocityRollWithFloatParams> },
    ComponentTag { "timeruler", &CreateFromElement<TimeRuler> },
    ComponentTag { "syncedtimeruler", &CreateFromElement<SyncedTimeRuler> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> RollComponentTags()
{
    // The table has static storage duration, so the returned span stays valid after the call.
    return kRollTags;
}

} // namespace Corvell::JuceCorvellLib
