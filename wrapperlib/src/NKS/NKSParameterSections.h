#pragma once

/** What the controller tells NKS hosts about its host-visible parameters: the arrangement into
    groups and sections, the display hints (bipolar, toggle, waveform selector), the metadata
    record made of both with the performance page, and the plain-text listing of the same
    arrangement for sound designers.

    @code
    std::vector<const ParameterDescriptor*> descriptors = ...;  // index i: parameter id i
    const auto groups = BuildNKSSections(descriptors);
    const auto record = BuildNKSMetadata(performance, groups, descriptors);
    @endcode
    Pure functions over descriptors; the controller supplies them and writes the results. */

#include "wrapperlib/src/NKS/NKSMetadata.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::WrapperLib
{

class ParameterDescriptor;

struct NKSParameterEntry
{
    int32_t mId = 0;  ///< for slot 0's host-visible parameters, the parameter's index
    std::string mName;
};

struct NKSSection
{
    std::string mName;
    std::vector<NKSParameterEntry> mParameters;
};

struct NKSGroup
{
    std::string mName;
    std::vector<NKSSection> mSections;
};

/** The knobs of the performance page: (parameter id, name), at most 8. */
using NKSPerformanceAssignments = std::vector<std::pair<uint32_t, std::string>>;

/** Whether a descriptor takes part in the arrangement: not a MIDI controller helper, and saved
    in the state or in presets. */
bool TakesPartInNKSArrangement(const ParameterDescriptor& descriptor) noexcept;

/** Drops `prefix` from the start of `text` with the blanks after it, unless nothing or a digit
    would be left ("Filter Cutoff" less "Filter" is "Cutoff"; "Filter 2" stays). */
void StripNamePrefix(std::string& text, const std::string& prefix);

/** The groups and sections of the descriptors, in their order; "Master" and "Main" stand for
    empty names and go first. Null entries are skipped. */
std::vector<NKSGroup> BuildNKSSections(const std::vector<const ParameterDescriptor*>& descriptors);

/** The waveform vocabulary's value of one item text; none for "off" and "on". */
std::optional<std::string> NKSWaveformValue(const std::string& itemText);

/** The display hints of one descriptor, the first rule that applies; none when no rule does. */
std::optional<nks::metadata::v1::parameter_descriptive_info::Attributes>
NKSAttributesOf(const ParameterDescriptor& descriptor);

/** A parameter's name in the metadata: the part before "on/off" (any case), trimmed, when it
    is not empty. */
std::string NKSMetadataParameterName(const std::string& name);

/** The record: the performance page as one "Main" section, the groups with their names as
    NKSMetadataParameterName gives them, and the display hints of every taking-part descriptor.
    Each entry is logged at "info" in "parameters". */
nks::metadata::v1::Metadata BuildNKSMetadata(const NKSPerformanceAssignments& performance,
                                             const std::vector<NKSGroup>& groups,
                                             const std::vector<const ParameterDescriptor*>& descriptors);

/** The listing: "# PERFORMANCE" with a "--- id name" line per knob, then "# GROUPS" with
    "# group", "=== section" and "----- id name" lines. */
void WriteNKSTextFile(std::ostream& out, const NKSPerformanceAssignments& performance,
                      const std::vector<NKSGroup>& groups);

/** The listing's file name: the instrument's base display name and "_NKS2.txt". */
std::string NKSTextFileName(const std::string& instrumentDisplayName);

} // namespace Corvell::WrapperLib
