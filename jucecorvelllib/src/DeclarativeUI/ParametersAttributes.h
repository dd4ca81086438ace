#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The id of the parameter `name` names: the shared state's resolver first, else `name` read
    as a decimal number, else -1. With strict parameter names an unresolved name throws
    "Param id not found " + name. */
std::int32_t ResolveParamId(const std::string& componentName, const SShared& shared, const std::string& name,
                            bool internal);

/** Where ReadMultipleParams put a titled entry that was already in the list. */
struct MultipleParamsResult
{
    /** The replaced entry's index, -1 when nothing was replaced. */
    std::int32_t mIndex = -1;
    bool mReplaced = false;
};

/** Reads one "multiple_params" element: its "param" joins `ids`; with a "title", the title
    joins `names`, or the entry of that title gets the new id. Titled lists may not follow
    untitled ones. */
MultipleParamsResult ReadMultipleParams(const XmlNode& child, const std::string& componentName, SShared& shared,
                                        std::vector<std::int32_t>& ids, std::vector<std::string>& names);

/** Reads the "multiple_params" and "params" children of the node's style, then of the node.
    A node's titled list may replace one of its style's, never one of its own. */
void ReadParamAttributesFromStyle(const XmlNode& node, const std::string& componentName, SShared& shared,
                                  std::vector<std::int32_t>& ids, std::vector<std::string>& names);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
