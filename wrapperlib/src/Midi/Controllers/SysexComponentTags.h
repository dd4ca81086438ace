#pragma once

/** The tags of controller screen descriptions: component tags (children of <syxcomponents>)
    and action tags (children of <actions>), each with the creator of its class. Creators read
    the attributes their class reads at creation; the builder reads the common ones after.
    @code
    const auto found = GetSysexComponentTags().find("syxcomponent");
    auto component = found->second(shared, node, "title");
    @endcode */

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

class ISysexAction;
class SysexComponent;
class SysexShared;

using SysexComponentCreator = std::unique_ptr<SysexComponent> (*)(SysexShared& shared,
                                                                  const JuceCorvellLib::XmlNode& node,
                                                                  const std::string& title);
using SysexActionCreator = std::unique_ptr<ISysexAction> (*)(SysexShared& shared, const JuceCorvellLib::XmlNode& node,
                                                             const std::string& title);

/** Component tag text to creator. */
const std::map<std::string_view, SysexComponentCreator>& GetSysexComponentTags();
/** Action tag text to creator, for the actions that are objects (not connections). */
const std::map<std::string_view, SysexActionCreator>& GetSysexActionTags();

} // namespace Corvell::WrapperLib
