/*
 * Collects the fixed texts the function editor uses as compile-time string views, along with
 * integer positions into its list of parameter roles. Nothing here runs or holds changing state.
 * The views point at string literals, so they stay valid for the whole program, and inline lets
 * many translation units include the header and share one object per constant. The only coupling
 * inside the header is between the role list and the index constants below it, which no
 * compile-time check enforces.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/** The tag, attributes, roles, slots, signal and menu texts of the function editor. */
namespace Corvell::JuceCorvellLib::FunctionEditorNames
{

inline constexpr std::string_view kParamDataFunctionEditorTag = "paramdata-functioneditor";
inline constexpr std::string_view kParam = "param";

// --- attributes ---
inline constexpr std::string_view kEdgeContinuity = "edge-continuity";
inline constexpr std::string_view kResetValue = "reset-value";
inline constexpr std::string_view kPointColor = "point-color";
inline constexpr std::string_view kUnselectedFillPointColor = "unselected-fill-point-color";
inline constexpr std::string_view kPointSpecificColor = "point-specific-color";
inline constexpr std::string_view kCurveColor = "curve-color";
inline constexpr std::string_view kGridColor = "grid-color";
// The renderer halves this size for a scanner: at scale 1 and point size 40, ScannerBounds returns
// a square 20 pixels wide.
inline constexpr std::string_view kPointSize = "point-size";
inline constexpr std::string_view kSegmentHandleSize = "segment-handle-size";
inline constexpr std::string_view kPointsLimit = "points-limit";
// The sign of a tension limit carries no meaning, as both ScannerBounds and
// FunctionPoint::SetTension take its absolute value before clamping.
inline constexpr std::string_view kMaxTension = "max-tension";
inline constexpr std::string_view kStereoFeedback = "stereo-feedback";
inline constexpr std::string_view kFeedbackColor = "feedback-color";
inline constexpr std::string_view kFeedbackWidth = "feedback-width";
inline constexpr std::string_view kFeedbackType = "feedback-type";
inline constexpr std::string_view kIsSamplePath = "is-sample-path";
// The loop pins' attributes are LooperPinAttributes' own.

inline constexpr std::array<std::string_view, 3> kFeedbackTypes {"smooth-scanner", "hard-scanner", "vertical-bar"};

// --- parameter roles, in binding order ---
inline constexpr std::array<std::string_view, 14> kRoles {
    "horizontal-grid", "vertical-grid", "snap-to-grid", "sustain-point", "loopstart-point", "tension-mode",
    "feedback-phase", "feedback-next-segment-index", "feedback-phase-additional",
    "feedback-next-segment-index-additional", "bipolar", "draw-mode", "current-preset-path", "function-data"};

// Each kRole constant is the zero-based position of its text in kRoles, so kRoles[kRoleSnapToGrid]
// is element 2, "snap-to-grid". Inserting, removing or moving a role means renumbering every
// constant after it and adjusting the array's size. Too many texts for that size fail to compile,
// but too few compile and leave empty views at the end.
inline constexpr std::int32_t kRoleHorizontalGrid = 0;
inline constexpr std::int32_t kRoleVerticalGrid = 1;
inline constexpr std::int32_t kRoleSnapToGrid = 2;
inline constexpr std::int32_t kRoleSustainPoint = 3;
inline constexpr std::int32_t kRoleLoopStartPoint = 4;
inline constexpr std::int32_t kRoleTensionMode = 5;
inline constexpr std::int32_t kRoleFeedbackPhase = 6;
inline constexpr std::int32_t kRoleFeedbackIndex = 7;
// The suffix 2 stands for "additional" in the text: 8 and 9 select "feedback-phase-additional" and
// "feedback-next-segment-index-additional", while 6 and 7 select the pair without it.
inline constexpr std::int32_t kRoleFeedbackPhase2 = 8;
inline constexpr std::int32_t kRoleFeedbackIndex2 = 9;
inline constexpr std::int32_t kRoleBipolar = 10;
inline constexpr std::int32_t kRoleDrawMode = 11;
inline constexpr std::int32_t kRoleCurrentPresetPath = 12;
// The highest valid index, one less than the array's size of 14. A role appended after it needs
// index 14 and a size of 15.
inline constexpr std::int32_t kRoleFunctionData = 13;

// --- slots and signal ---
inline constexpr std::string_view kDoubleCurve = "DoubleCurve";
inline constexpr std::string_view kShift = "Shift";
inline constexpr std::string_view kClear = "Clear";
inline constexpr std::string_view kSetFunctionMode = "SetFunctionMode";
inline constexpr std::string_view kMirrorVertical = "MirrorVertical";
inline constexpr std::string_view kMirrorHorizontal = "MirrorHorizontal";
// The text is longer than the constant's name suggests, and it is the text that has to match.
inline constexpr std::string_view kSetCurrentPreset = "SetCurrentPresetRelativeToPresetRootFolder";
inline constexpr std::string_view kSetCurveColor = "SetCurveColor";
inline constexpr std::string_view kSetPointColor = "SetPointColor";
inline constexpr std::string_view kSetSpecificPointColor = "SetSpecificPointColor";
inline constexpr std::string_view kSetLoopColor = "SetLoopColor";
inline constexpr std::string_view kSetPinColor = "SetPinColor";
inline constexpr std::string_view kFunctionReset = "FunctionReset";

// --- menus ---
inline constexpr std::string_view kMenuReset = "Reset";
inline constexpr std::string_view kMenuDuplicate = "Duplicate";
// Captions differ from the slot texts above ("Horizontal Flip" against "MirrorHorizontal"), so a
// caption cannot stand in for a slot name.
inline constexpr std::string_view kMenuHorizontalFlip = "Horizontal Flip";
inline constexpr std::string_view kMenuVerticalFlip = "Vertical Flip";
inline constexpr std::string_view kMenuSaveAs = "Save as...";
inline constexpr std::string_view kMenuCopyTo = "Copy to";
inline constexpr std::string_view kMenuDeleteSelected = "Delete selected points";
inline constexpr std::string_view kMenuDeletePoint = "Delete point";
inline constexpr std::string_view kMenuSetSustain = "Set sustain";
inline constexpr std::string_view kMenuSetLoopStart = "Set loop start";
inline constexpr std::string_view kMenuSetLoopEnd = "Set loop end";

} // namespace Corvell::JuceCorvellLib::FunctionEditorNames
