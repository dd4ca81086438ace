/*
 * Links the two time ruler tags to the functions that create their widgets, and gives callers a
 * view of that table.
 */
#include "jucecorvelllib/src/widgets/TimeRuler/TimeRulerComponentTags.h"

#include "jucecorvelllib/src/widgets/SyncedTimeRuler/SyncedTimeRuler.h"
#include "jucecorvelllib/src/widgets/TimeRuler/TimeRuler.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// Lives as long as the program, as the returned span requires.
constexpr std::array kTimeRulerTags {
    ComponentTag { "timeruler", &CreateFromElement<TimeRuler> },
    ComponentTag { "syncedtimeruler", &CreateFromElement<SyncedTimeRuler> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> TimeRulerComponentTags()
{
    return kTimeRulerTags;
}

} // namespace Corvell::JuceCorvellLib
