#pragma once

/** What the controller screen builder shares: the limits that keep a screen description
    (outside input) from exhausting the stack, the memory or the message thread, and the walker
    of <for> and <if>. Attributes are read with SysexShared's own readers (whole names).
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

/** The tag of `node`. */
std::string_view NameOf(const JuceCorvellLib::XmlNode& node) noexcept;

/** The deepest element nesting of the XML text, or kMaxElementDepth + 1 as soon as it goes
    deeper; comments, CDATA, declarations and quoted attribute values are skipped. */
std::size_t MeasureElementDepth(std::string_view text) noexcept;

/** Walks the children of `element` in document order: a <for> walks its children once per
    pass with its loop constants set, an <if> walks its children when its condition holds,
    and every other element goes to `callback`. Returns true. */
bool VisitChildNodes(const JuceCorvellLib::XmlNode& element, SysexShared& shared,
                     const std::function<void(JuceCorvellLib::XmlNode&)>& callback);

} // namespace SysexUIBuilder

} // namespace Corvell::WrapperLib
