#pragma once

/** The XML form of MIDI configurations, shared by the configuration files, the controller
    files, exported files and the text kept in the plug-in state.
    @code
    std::vector<MidiAssignmentConfig> configs;
    GetMidiConfigsFromXmlDocument(configs, document->mRoot, {});   // every "midiconfig"
    WriteMidiConfigNode(doc, *root, configs.front(), false);        // one "midiconfig"
    @endcode
    Numbers are read and written the same way under every locale. Controller numbers, channels
    and RPN/NRPN numbers outside their ranges are refused at read time: the assignment is
    skipped and logged, never stored. */

#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Midi/MidiAssignmentConfig.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A parameter name to its id, -1 when no parameter has that name. */
using ParamNameResolver = std::function<int32_t(const std::string&)>;

/** A list holds at most this many configurations from files and states: every one read is
    looked up by name among the others, so a crafted file of many would cost their square. */
inline constexpr std::size_t kMaxMidiConfigsRead = 1024;

/** Appends one configuration per "midiconfig" child of `root` (null reads nothing), until
    `configs` holds kMaxMidiConfigsRead; never throws for bad content: what it can not take
    is logged in "midi" and skipped. */
void GetMidiConfigsFromXmlDocument(std::vector<MidiAssignmentConfig>& configs, const xml_tools::Element* root,
                                   const ParamNameResolver& resolver);

/** Appends one "midiconfig" element under `parent`: the plain form (entries with a parameter,
    no RPN/NRPN) or the controller-file form (editable entries, RPN/NRPN included). */
void WriteMidiConfigNode(xml_tools::Document& document, xml_tools::Element& parent, const MidiAssignmentConfig& config,
                         bool controllerFileForm);

/** The leading integer of a text (optional sign; 0 without digits), saturated to int32. */
int64_t ParseLeadingInteger(std::string_view text) noexcept;
/** The leading decimal number of a text (0 without one, or when it is not finite). */
double ParseLeadingDecimal(std::string_view text) noexcept;
/** "%f" of a value: six decimals and a point, whatever the locale. */
std::string FormatFixed6(double value);

} // namespace Corvell::JuceCorvellLib
