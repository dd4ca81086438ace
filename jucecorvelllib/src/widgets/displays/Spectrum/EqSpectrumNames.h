/*
 * Holds the exact strings that name the equaliser display to the outside: its tag, creation
 * attributes, parameter names, styling attributes and slots. The values are matched as text, so
 * changing one cuts off whatever still uses the old word. The arrays depend on position:
 * kModeWords is indexed by mode number, and kForceEqParamNames follows the field order of
 * ForceEqSettings.
 */
#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib::EqSpectrumNames
{

inline constexpr std::string_view kTag = "eq_spectrum";

// Creation.
inline constexpr std::string_view kNbSpectrumStreams = "nb-spectrum-streams";
inline constexpr std::string_view kEditedBandParam = "edited-band-param";
inline constexpr std::string_view kFilterCurveType = "filter-curve-type";
inline constexpr std::string_view kNbFilterFeedbacks = "nb-filter-feedbacks";

// The words of "filter-curve-type", by mode number.
inline constexpr std::string_view kModeWords[] = { "feedback", "force-eq", "force-filter", "simple-hp-lp" };

// Parameter names of the force modes.
inline constexpr std::string_view kForceEqParamNames[] = {
    "Low Shelf Frequency",  "Low Shelf Gain",  "Low Shelf Curve", "Bell Frequency",  "Bell Gain",
    "Bell Q",               "High Shelf Frequency", "High Shelf Gain", "High Shelf Curve",
};
// Low pass first, with each frequency directly before its resonance.
inline constexpr std::string_view kForceFilterParamNames[] = {
    "Low Pass Frequency", "Low Pass Resonance", "High Pass Frequency", "High Pass Resonance"
};
// High pass first here, the reverse of kForceFilterParamNames, so an index into one does not fit
// the other.
inline constexpr std::string_view kHpLpParamNames[] = { "High Pass Frequency", "Low Pass Frequency" };
// Spelled with an underscore, unlike the parameter names above, which use spaces.
inline constexpr std::string_view kEditedBandName = "Edited_Band";
inline constexpr std::string_view kSpectrumStreamPrefix = "Spectrum Stream";

// Attributes.
inline constexpr std::string_view kFilterColor = "filter-color";
inline constexpr std::string_view kFilterCurveThickness = "filter-curve-thickness";
inline constexpr std::string_view kFilterUseFillingAlpha = "filter-use-filling-alpha";
inline constexpr std::string_view kEnableRightClickControl = "enable-right-click-control";
inline constexpr std::string_view kFilterMinDb = "filter-min-db";
inline constexpr std::string_view kFilterMaxDb = "filter-max-db";
inline constexpr std::string_view kFilterLegendColor = "filter-legend-color";
inline constexpr std::string_view kFillBetweenFiltersColor = "fill-between-filters-color";
inline constexpr std::string_view kFilterControlPointsColor = "filter-control-points-color";
inline constexpr std::string_view kFillBetweenFiltersFadeIn = "fill-between-filters-fadein";
// The attribute spelling; the slot of the same purpose is kFillBetweenFiltersSlot, in another case
// style.
inline constexpr std::string_view kFillBetweenFilters = "fill-between-filters";

// Slots.
inline constexpr std::string_view kDisplayFilterSlot = "DisplayFilter";
// The text ends in "dB" although the constant says Db; the same holds for the maximum.
inline constexpr std::string_view kSetFilterMinDbSlot = "SetFilterMindB";
inline constexpr std::string_view kSetFilterMaxDbSlot = "SetFilterMaxdB";
inline constexpr std::string_view kFillBetweenFiltersSlot = "FillBetweenFilters";
inline constexpr std::string_view kSetFillBetweenFiltersColorSlot = "SetFillBetweenFiltersColor";
inline constexpr std::string_view kSetFilterColorSlot = "SetFilterColor";
inline constexpr std::string_view kSetControlPointsColorSlot = "SetControlPointsColor";

} // namespace Corvell::JuceCorvellLib::EqSpectrumNames
