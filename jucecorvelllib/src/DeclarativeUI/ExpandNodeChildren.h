#pragma once

#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <cstdint>
#include <string_view>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Flags of ExpandNodeChildren. */
enum ExpandFlags : std::int32_t
{
    /** Loop constants and number-valued array aliases also become numeric constants. */
    kExpandNumericConstants = 1,
    /** Time arrays and loops that carry a title. */
    kExpandTimeArrays = 2,
    /** Arrays are refused: only loops may generate elements here. */
    kExpandNoArrays = 4
};

/** The most passes one <for> makes: a bound written wrong must not hang the editor. */
inline constexpr int kMaxForPasses = 4096;

/** Throws "<for>: more than 4096 passes". */
[[noreturn]] void ThrowTooManyForPasses();

/** A holder that can instantiate "template:" elements implements this next to BasicShared;
    ExpandNodeChildren finds it with a dynamic_cast. */
class ITemplateInstanceExpander
{
public:
    virtual ~ITemplateInstanceExpander() = default;

    /** Binds the arguments of `instance` (template `id`), calls `expandContent` with the
        template's content element, then unbinds. False when `id` is unknown. */
    virtual bool ExpandTemplateInstance(const XmlNode& instance, std::string_view id,
                                        const std::function<void(const XmlNode&)>& expandContent) = 0;
};

/** Walks the children of `element` in document order, resolving the generating elements
    (<for>, <with>, arrays, <if>, <message>, "template:" instances) and calling `callback` with
    every resulting plain element whose name equals `filter` (all when empty).
    @code
    ExpandNodeChildren(actionsNode, shared, "", [&](XmlNode& child) { BuildAction(child); },
                       kExpandNumericConstants | kExpandNoArrays);
    @endcode
*/
void ExpandNodeChildren(const XmlNode* element, BasicShared& holder, std::string_view filter,
                        const XmlNodeCallback& callback, std::int32_t flags);

/** The scoped constants of a <with> element: groups "src"/"string"/"double"/"color", then
    the same names followed by 2, 3, ... up to the first group without its source. */
WithConstants ExpandWithNode(const XmlNode* withElement, const BasicShared& holder);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
