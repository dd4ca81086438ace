/*
 * Maps the two ruler tags of the XML to the functions that build their widgets.
 */
#include "jucecorvelllib/src/widgets/rolls/TimeRulerComponentTags.h"

#include "jucecorvelllib/src/widgets/rolls/SyncedTimeRuler.h"
#include "jucecorvelllib/src/widgets/rolls/TimeRuler.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kTimeRulerTags {
    ComponentTag { "timeruler", &CreateFromElement<TimeRuler> },
    ComponentTag { "syncedtimeruler", &CreateFromElement<SyncedTimeRuler> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> TimeRulerComponentTags()
{
    // The span points into a constant with static lifetime, so callers may keep it.
    return kTimeRulerTags;
}

} // namespace Corvell::JuceCorvellLib
