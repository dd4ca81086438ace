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
inline constexpr std::string_view kNoteCurveEditorTag = "notecurveeditor";
/** The note curve editor's switch for its sampled curve. */
inline constexpr std::string_view kSendToProcessor = "send-to-processor";
inline constexpr std::string_view kAddingPoint = " : Adding Point";
inline constexpr std::string_view kRemovingPoint = " : Removing Point";

} // namespace Corvell::JuceCorvellLib::EnvelopeEditorNames
