#pragma once

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib::EnvelopeEditorNames
{

/** The roles a multi-point envelope editor finds among its parameters' titles. */
enum class Role
{
    LastActivePointIndex,
    EditedPoint,
    EditedX,
    EditedY,
    FeedbackCurrentPhase,
    CurrentPhasePosition,
    Bipolar,
    AddedPoint,
    RemovedPoint,
    LinkFirstAndLast,
    Scale,
    SnapToGrid,
    Count
};

struct RoleName
{
    Role mRole;
    std::string_view mName;
};

/** In matching order: the first title is matched whole, the others where a title contains
    them. */
inline constexpr std::array kRoleNames {
    RoleName { Role::LastActivePointIndex, "EnvelopLastActivePointIndex" },
    RoleName { Role::EditedPoint, "Edited Point" },
    RoleName { Role::EditedX, "Edited X" },
    RoleName { Role::EditedY, "Edited Y" },
    RoleName { Role::FeedbackCurrentPhase, "Feedback Current Phase" },
    RoleName { Role::CurrentPhasePosition, "Current Phase Position" },
    RoleName { Role::Bipolar, "Bipolar" },
    RoleName { Role::AddedPoint, "Added Point" },
    RoleName { Role::RemovedPoint, "Removed Point" },
    RoleName { Role::LinkFirstAndLast, "LinkFirstAndLast" },
    RoleName { Role::Scale, "Scale" },
    RoleName { Role::SnapToGrid, "Snap To Grid" },
};

/** Title prefixes of a point's randomness ranges, followed by the point number from 1. */
inline constexpr std::string_view kRandomXPrefix = "RandX";
inline constexpr std::string_view kRandomYPrefix = "RandY";

inline constexpr std::string_view kMultiSegmentTag = "multisegment";
inline constexpr std::string_view kLoopableMultiSegmentTag = "loopablemultisegment";
inline constexpr std::string_view kRegenDrawingMultiSegmentTag = "regen-drawing_multisegment";
inline constexpr std::string_view kRegenDrawingLoopableMultiSegmentTag = "regen-drawing_loopablemultisegment";
inline constexpr std::string_view kNoteCurveEditorTag = "notecurveeditor";
/** The note curve editor's switch for its sampled curve. */
inline constexpr std::string_view kSendToProcessor = "send-to-processor";
inline constexpr std::string_view kAddingPoint = " : Adding Point";
inline constexpr std::string_view kRemovingPoint = " : Removing Point";


/** The loop's parameters, found where a title contains them, in this order of preference. */
inline constexpr std::string_view kSustainPoint = "Sustain Point";
inline constexpr std::string_view kLoopStart = "Loop Start";
inline constexpr std::string_view kDisplaySustainPoint = "Display Sust Point";
/** Logged (category "gui") with the loop end an out-of-range sustain point was pulled back to. */
inline constexpr std::string_view kLoopEndPulledBack = "[MSEG] Pt ";

/** The regeneration and drawing roles: "Regen On" and "Drawing Tool" whole titles, "Regen
    Amount" contained in one. */
inline constexpr std::string_view kRegenOn = "Regen On";
inline constexpr std::string_view kRegenAmount = "Regen Amount";
inline constexpr std::string_view kDrawingTool = "Drawing Tool";
/** The colour of the pen and eraser cursors and of the erase band. */
inline constexpr std::string_view kCursorColour = "cursor-color";

} // namespace Corvell::JuceCorvellLib::EnvelopeEditorNames
