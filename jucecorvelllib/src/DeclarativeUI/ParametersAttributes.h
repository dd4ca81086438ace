#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class ParamTooltipManager;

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

/** Reads one "multiple_params" element: its "param" joins `ids`; with a "title" attribute,
    the title joins `names`, or the entry of that title gets the new id. Titled lists may not
    follow untitled ones. (The title is also described as a child element; the attribute is
    what is read.) */
MultipleParamsResult ReadMultipleParams(const XmlNode& child, const std::string& componentName, SShared& shared,
                                        std::vector<std::int32_t>& ids, std::vector<std::string>& names);

/** Reads the "multiple_params" and "params" children of the node's style, then of the node.
    A node's titled list may replace one of its style's, never one of its own. */
void ReadParamAttributesFromStyle(const XmlNode& node, const std::string& componentName, SShared& shared,
                                  std::vector<std::int32_t>& ids, std::vector<std::string>& names);

/** One named parameter attribute of a node, resolved. */
struct ParamAttribute
{
    ParamAttribute() = default;
    /** Reads `attribute` (constants substituted) with the node's "internal" flag; a null
        attribute throws "No parameter attribute for node " + componentName. */
    ParamAttribute(const XmlNode& node, const std::string& componentName, const XmlAttribute* attribute,
                   const SShared& shared);

    std::string mName;
    std::int32_t mId = -1;
    bool mInternal = false;
};

/** Everything a component node says about its parameters and its parameter tooltip.

    Every creator of a bound widget runs, in this order:
    @code
    ParametersAttributes attributes = ReadParametersAttributes(node, name, shared, "param");
    auto widget = std::make_unique<Knob>(attributes.mGenerator, attributes.mId, name);
    BindParametersAttributes(node, name, shared, attributes, *widget, false);
    MidiAssignable::Init(*widget, midiManager, widget.get());
    ApplyParametersAttributes(*widget, *widget, tooltipManager, attributes);
    @endcode
*/
struct ParametersAttributes
{
    std::string mName;
    /** The main parameter; without a main attribute, the first of mIds. */
    std::int32_t mId = -1;
    bool mInternal = false;
    std::vector<std::int32_t> mIds;
    /** Names of the expanded range and titles of the titled lists, in reading order. */
    std::vector<std::string> mNames;
    bool mTooltip = true;
    /** 0 false, 1 true, 2 not given. */
    std::int32_t mTooltipPopup = 2;
    bool mTooltipDescription = true;
    IParameterControllerGenerator* mGenerator = nullptr;
};

/** Reads the node's parameters: its "multi-param" range (which leaves PARAM_MIN, PARAM_MAX
    and PARAM_IDX set), its and its style's "multiple_params" lists, its main attribute
    (`mainAttribute`; empty: the node's first attribute) and its tooltip flags. */
ParametersAttributes ReadParametersAttributes(const XmlNode& node, const std::string& componentName, SShared& shared,
                                              std::string_view mainAttribute);

/** Carries what the widget's constructor did not into its binding: the whole list (with
    `bindAll`), the "macro-param-id" controller, the tooltip name and colour. */
void BindParametersAttributes(const XmlNode& node, const std::string& componentName, const SShared& shared,
                              const ParametersAttributes& attributes, IViewControlled& view, bool bindAll);

/** Applies the tooltip flags and registers the widget with the tooltip manager (none: nothing). */
void ApplyParametersAttributes(SmartComponent& component, IViewControlled& view, ParamTooltipManager* manager,
                               const ParametersAttributes& attributes);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
