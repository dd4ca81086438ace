#pragma once

/** Builds a controller screen tree from its screen description (SYXML): the constants, the
    components under the root, the actions and connections, then the initialisation hooks.

    The file is outside input: it is refused past 1 MiB and past 64 levels of nesting, loops
    and fan-outs are bounded, and names are never registered twice.
    @code
    auto root = std::make_unique<SysexComponent>("Marvox mk3");
    SysexShared shared(&host, controller, root.get());
    if (!SysexUIBuilder::BuildSysexBrowserFromFile(shared, path))
        ... // the log says why; throw the tree and the registry away together
    @endcode
    Failures are CExceptions whose text begins "[SYXML]" (or those of the shared readers);
    BuildSysexBrowserFromFile catches and logs them. Message thread only. */

#include "wrapperlib/src/Midi/Controllers/SysexUIBuilderUtils.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

class SysexComponent;

namespace SysexUIBuilder
{

/** Reads the file and builds; false, with one error line under "controllers", on any failure. */
bool BuildSysexBrowserFromFile(SysexShared& shared, const std::string& path);
/** Parses `text` and builds; false when there is no <rootnode>; other failures throw.
    `path` names the text in messages. */
bool BuildSysexBrowserFromXML(SysexShared& shared, std::string text, const std::string& path);
/** Defines IS_PATCHERY = 0, then the constants of `constants` (may be null). */
void BuildConstantsNode(SysexShared& shared, const JuceCorvellLib::XmlNode* constants);
/** Builds the children of `element` as components of `parent` at `level`. */
void BuildChildren(SysexShared& shared, const JuceCorvellLib::XmlNode& element, SysexComponent& parent, int level);
/** Builds one component element and, at level + 1, its children. */
void BuildSysexComponentNode(SysexShared& shared, const JuceCorvellLib::XmlNode& element, SysexComponent& parent,
                             int level);
/** The component of the tag; fails for a tag that names no class. */
std::unique_ptr<SysexComponent> CreateComponent(SysexShared& shared, const JuceCorvellLib::XmlNode& element,
                                                std::string_view tag, const std::string& title);
/** Attaches the component to `parent`, reads text, color and hide, and registers it. */
SysexComponent& AddComponentToTree(SysexShared& shared, SysexComponent& parent,
                                   std::unique_ptr<SysexComponent> component, const JuceCorvellLib::XmlNode& element);
/** Reads text, color and hide of `element` into `component`. */
void ReadCommonAttributes(SysexShared& shared, SysexComponent& component, const JuceCorvellLib::XmlNode& element);
/** Builds the actions of an <actions> element. */
void BuildActionsNode(SysexShared& shared, const JuceCorvellLib::XmlNode& actions);
/** One <connect>. */
void ConnectSignal(SysexShared& shared, const JuceCorvellLib::XmlNode& connect);
/** One <multi_connect>: every source to every destination of another name. */
void ParseConnections(SysexShared& shared, const JuceCorvellLib::XmlNode& multiConnect);

} // namespace SysexUIBuilder

} // namespace Corvell::WrapperLib
