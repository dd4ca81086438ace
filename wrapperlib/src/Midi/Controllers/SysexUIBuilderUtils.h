#pragma once

/** The readers shared by the controller screen builder: the limits that keep a screen
    description (outside input) from exhausting the stack, the memory or the message thread,
    the walker of <for> and <if>, and the attribute readers with the build's constants.
    @code
    SysexUIBuilder::VisitChildNodes(actions, shared, [&](XmlNode& child) { BuildAction(child); });
    @endcode
    Message thread only. */

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

class SysexShared;

namespace SysexUIBuilder
{

/** The largest screen description read. */
inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;
/** The deepest nesting of elements; the parser and the builder recurse once per level. */
inline constexpr std::size_t kMaxElementDepth = 64;
/** The most connections one <multi_connect> makes (sources times destinations). */
inline constexpr std::size_t kMaxFanOut = 4096;
/** The most elements one build walks, loops unrolled: nested loops multiply. */
inline constexpr std::size_t kMaxWalkedElements = 65536;
/** The longest text after substitution: constants built from constants double at each step. */
inline constexpr std::size_t kMaxTextBytes = 65536;

/** The deepest element nesting of the XML text, or kMaxElementDepth + 1 as soon as it goes
    deeper; comments, CDATA, declarations and quoted attribute values are skipped. */
std::size_t MeasureElementDepth(std::string_view text) noexcept;

/** `text` with each run of name characters (letters, digits, "_") that names a text constant
    replaced by its value, once; a text that is exactly a constant's name gives its value.
    Inserted values are not searched again. Fails past kMaxTextBytes. */
std::string ReplaceWholeNames(std::string_view text, const TextConstants& constants);

/** The attribute of `element` with the constants put in, or `defaultValue` when absent. */
std::string ReadText(const SysexShared& shared, const JuceCorvellLib::XmlNode& element, std::string_view name,
                     std::string_view defaultValue = {});
/** The same; fails with "Attribute (" + name + ") required not defined" when absent. */
std::string ReadRequiredText(const SysexShared& shared, const JuceCorvellLib::XmlNode& element,
                             std::string_view name);

/** Walks the children of `element` in document order: a <for> walks its children once per
    pass with its loop constants set, an <if> walks its children when its condition holds,
    and every other element goes to `callback`. Returns true. */
bool VisitChildNodes(const JuceCorvellLib::XmlNode& element, SysexShared& shared,
                     const std::function<void(JuceCorvellLib::XmlNode&)>& callback);

} // namespace SysexUIBuilder

} // namespace Corvell::WrapperLib
