#pragma once

/** Reads controller definition files ("controllers/controllers.prefmidi.xml" and the files
    its "include" nodes name) into ControllerDefinition records.

    Content errors raise Corvell::CException; a missing or empty file, or one without a
    "rootnode", is logged and read as "no definitions".
    @code
    auto names = ControllerDefinitionReader::ParseControllerNames(path);
    ControllerDefinitionReader reader(resolver, paramInfo);
    ControllerDefinitionSet set;
    if (reader.Read(root, path, set)) { ... }
    @endcode */

#include "wrapperlib/src/Midi/ControllerDefinition.h"
#include "wrapperlib/src/actions/ActionCreatorContext.h"

#include "basictools/xml_tools/xml_tools.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** What the item and value checks need to know of a parameter. */
struct ControllerParamInfo
{
    bool mDiscrete = false;
    /** Number of values of a discrete parameter. */
    int32_t mValueCount = 0;
    /** Number of value names of its descriptor. */
    int32_t mValueNameCount = 0;
};

/** A parameter id to its shape; none when unknown. An empty lookup skips the checks. */
using ControllerParamLookup = std::function<std::optional<ControllerParamInfo>(int32_t id)>;

/** What one full read produced. */
struct ControllerDefinitionSet
{
    std::vector<ControllerDefinition> mControllers;
    std::string mDefaultName;
};

class ControllerDefinitionReader
{
public:
    ControllerDefinitionReader(ParamNameResolver resolver, ControllerParamLookup paramInfo);

    /** The default controller's name, then every controller name of the file and of its
        includes (nested, relative to each including file). Empty for a missing file. */
    static std::vector<std::string> ParseControllerNames(const std::string& path);

    /** Reads a "rootnode" (or none) of the file at `path`. False when there is no root or
        no "controller" element. `standalone` keeps what was read before an error. */
    bool Read(const xml_tools::Element* root, const std::string& path, ControllerDefinitionSet& out,
              StandaloneMidiOptions& standalone) const;

private:
    void ParseControllerNodes(const xml_tools::Element* root, const std::string& path,
                              std::vector<ControllerDefinition>& controllers) const;
    void ParseControllerActions(const xml_tools::Element* controller, ControllerDefinition& definition) const;
    void ParseActionSettings(const xml_tools::Element* node, ControllerAction& action, uint64_t type,
                             int32_t subCommand, int32_t version, const ControllerDefinition& definition) const;
    uint32_t ParseParamAttribute(const xml_tools::Element* node, const ControllerDefinition& definition) const;

    ParamNameResolver mResolver;
    ControllerParamLookup mParamInfo;
};

/** Reads the "standalone" element (or none) and the default controller's
    "standaloneopenallinputs" attribute (or none) into `options`. */
void ParseStandaloneNode(const xml_tools::Element* standalone, const xml_tools::Attribute* openAllInputs,
                         StandaloneMidiOptions& options);

/** The path of an included file: `text` relative to the folder of `includingFile`. Raises
    when it leads out of `rootFolder` (the folder of the main definition file). */
std::string ResolveIncludePath(const std::string& includingFile, const std::string& text,
                               const std::string& rootFolder);

} // namespace Corvell::WrapperLib
