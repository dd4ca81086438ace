/*
 * Compile-time spellings that the mapping file's elements, attributes and attribute values are
 * matched against, kept in one place so that a word has a single spelling. There is no logic or
 * state here: changing a literal changes which files are understood, and a file still using the
 * old word no longer matches. The inline constexpr definitions let any number of sources include
 * the header and share one object per word.
 */
#pragma once

/** The element and attribute names of the mapping configuration files ("mapping.pref.xml"),
    compared case-sensitively. */

#include <string_view>

namespace Corvell::WrapperLib::MappingConfigWords
{

// The same file name serves the main file in the resources folder and the per-instrument files,
// which differ only in their directory.
inline constexpr std::string_view kFileName = "mapping.pref.xml";

// Elements
inline constexpr std::string_view kRootNode = "rootnode";
// Repetitions of one block are capped by kMaxMappingBlockRepeat, 256.
inline constexpr std::string_view kBlock = "block";
inline constexpr std::string_view kParam = "param";
inline constexpr std::string_view kInstrument = "instrument";
inline constexpr std::string_view kSlot = "slot";
inline constexpr std::string_view kDest = "dest";
inline constexpr std::string_view kDefaultMappingMacro = "defaultmappingmacro";
inline constexpr std::string_view kMacro = "macro";
inline constexpr std::string_view kCondition = "condition";
// One loop may run at most kMaxMappingLoopLength passes, 1024, and its passes also count towards
// the total record limit of a load.
inline constexpr std::string_view kFor = "for";
inline constexpr std::string_view kLayout = "layout";
inline constexpr std::string_view kLink = "link";
inline constexpr std::string_view kNames = "names";
inline constexpr std::string_view kDisplay = "display";
inline constexpr std::string_view kBipolar = "bipolar";

// Family and page attributes
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kNbBlock = "nbblock";
inline constexpr std::string_view kDestSlot = "dest_slot";
// This word and the next are values rather than attribute names; the records hold the two choices
// as the negative numbers kDestSlotCurrent (-1) and kDestSlotAny (-2), so they cannot collide with
// a real slot number.
inline constexpr std::string_view kCurrent = "current";
inline constexpr std::string_view kAny = "any";
inline constexpr std::string_view kDefaultMapping = "default_mapping";
inline constexpr std::string_view kPrefixSlot = "prefix_slot";
inline constexpr std::string_view kId = "id";

// Definition attributes
inline constexpr std::string_view kDisplayName = "display_name";
inline constexpr std::string_view kDisplayParamName = "display_param_name";
inline constexpr std::string_view kSelectable = "selectable";
inline constexpr std::string_view kFrom = "from";
inline constexpr std::string_view kTo = "to";
inline constexpr std::string_view kIdx2 = "idx2";

// Range attributes
inline constexpr std::string_view kMin = "min";
// The range words name formula texts, which the records keep as strings, so a bound need not be a
// plain number.
inline constexpr std::string_view kMax = "max";
inline constexpr std::string_view kEnvYMin = "env_ymin";
inline constexpr std::string_view kEnvYMid = "env_ymid";
inline constexpr std::string_view kEnvXMid = "env_xmid";
inline constexpr std::string_view kEnvYMax = "env_ymax";
// Unlike the single-valued range words, steps accumulate: each one read is appended to envSteps,
// which holds at most 31.
inline constexpr std::string_view kEnvStep = "env_step";

// Condition attributes
inline constexpr std::string_view kIf = "if";
inline constexpr std::string_view kDiscreteValue = "discrete_value";
inline constexpr std::string_view kNotDiscreteValue = "not_discrete_value";
inline constexpr std::string_view kValue = "value";
inline constexpr std::string_view kGreaterThan = "greater_than";
inline constexpr std::string_view kLessThan = "less_than";
inline constexpr std::string_view kSampleActive = "sample_active";
inline constexpr std::string_view kAndIf = "and_if";
inline constexpr std::string_view kAndDiscreteValue = "and_discrete_value";
inline constexpr std::string_view kAndNotDiscreteValue = "and_not_discrete_value";
inline constexpr std::string_view kAndValue = "and_value";
// The three tests do not offer the same comparisons: a plain "not value" exists for the second and
// third but not for the first, and the third has no greater or less comparison. A new comparison
// needs its own word here and its own field in MappingCondition.
inline constexpr std::string_view kAndNotValue = "and_not_value";
inline constexpr std::string_view kAndGreaterThan = "and_greater_than";
inline constexpr std::string_view kAndLessThan = "and_less_than";
inline constexpr std::string_view kAnd2If = "and2_if";
inline constexpr std::string_view kAnd2Value = "and2_value";
inline constexpr std::string_view kAnd2NotValue = "and2_not_value";
inline constexpr std::string_view kAnd2DiscreteValue = "and2_discrete_value";
inline constexpr std::string_view kAnd2NotDiscreteValue = "and2_not_discrete_value";
inline constexpr std::string_view kElseParam = "else_param";
inline constexpr std::string_view kElseDisplayName = "else_display_name";

// List attributes
inline constexpr std::string_view kLinkedParam = "linked_param";
inline constexpr std::string_view kLinkedValue = "linked_value";
inline constexpr std::string_view kLinkedIfValue = "linked_if_value";
inline constexpr std::string_view kLinkedParam2 = "linked_param2";
inline constexpr std::string_view kLinkedValue2 = "linked_value2";
inline constexpr std::string_view kLinkedIfValue2 = "linked_if_value2";
inline constexpr std::string_view kCondParam = "cond_param";
inline constexpr std::string_view kCondDiscreteValue = "cond_discrete_value";

} // namespace Corvell::WrapperLib::MappingConfigWords
