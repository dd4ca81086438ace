/*
 * Collects a component node's parameters and tooltip flags into one record, then carries that
 * record to the widget's binding and the tooltip manager. ReadParametersAttributes gathers ids in
 * a fixed order: the multi-param range, the lists of the style, the node's own lists, and last the
 * main attribute. Range and main names become ids through ParamAttribute and list entries through
 * ReadMultipleParams, both ending in ResolveParamId, where -1 stands for an unresolved name. The
 * ids and names lists are shared by all these steps, and their lengths decide whether a titled
 * entry may still be added. The read also changes constants in the shared state, which later reads
 * can see.
 */
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamTooltipManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

std::int32_t ResolveParamId(const std::string& componentName, const SShared& shared, const std::string& name,
                            bool internal)
{
    // The resolver's own -1 and a missing resolver are treated alike: both go on to the strict
    // check and the number fallback.
    const std::int32_t resolved = shared.mParameterResolver ? shared.mParameterResolver(componentName, name, internal) : -1;
    if (resolved != -1)
        return resolved;
    if (shared.mStrictParameterNames)
        CORVELL_THROW("Param id not found " + name);
    // A node may give a parameter id as a number.
    char* end = nullptr;
    // strtol sets errno only on failure, so a stale ERANGE from an earlier call would make a valid
    // number look out of range.
    errno = 0;
    const long value = std::strtol(name.c_str(), &end, 10);
    // No digits, as in "gain", leaves end at the start of the text. The limits matter where long
    // has 64 bits: 3000000000 parses there without ERANGE but does not fit the id type.
    if (end == name.c_str() || errno == ERANGE || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<std::int32_t>(value);
}

MultipleParamsResult ReadMultipleParams(const XmlNode& child, const std::string& componentName, SShared& shared,
                                        std::vector<std::int32_t>& ids, std::vector<std::string>& names)
{
    // The id is resolved before the title is looked at, so with strict names an unknown parameter
    // throws first, whatever the title says.
    const std::string parameter = shared.GetRequiredStringAttribute("param", &child, nullptr, "");
    const std::int32_t id = ResolveParamId(componentName, shared, parameter, false);
    const XmlAttribute* titleAttribute = OwnAttribute(&child, "title");
    if (titleAttribute == nullptr)
    {
        // An untitled entry grows only the ids. From then on the two lists differ in length, and
        // the check below refuses each later titled entry.
        ids.push_back(id);
        return {};
    }
    // Equal lengths mean that names[k] belongs to ids[k]; the replacement below relies on this
    // pairing.
    if (names.size() != ids.size())
        CORVELL_THROW("Component " + componentName
                      + " : You cannot add multiple_params with a title after multiple_params without title.");
    const std::string title = shared.ReplaceConstants(ValueOf(titleAttribute));
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == title)
        {
            // The entry keeps its place and only its id changes: with names A, B and ids 5, 6, a
            // new A with id 9 gives ids 9, 6 and the result index 0.
            ids[k] = id;
            return { static_cast<std::int32_t>(k), true };
        }
    names.push_back(title);
    ids.push_back(id);
    return {};
}

namespace
{
// A style may name itself through a "params" child, and styles naming styles multiply the
// lists read: the walk ends at a depth and a count that no GUI file comes near.
constexpr int kMaxParamsDepth = 32;
constexpr std::size_t kMaxParamNodes = 4096;

// Passed by reference through one whole walk. The depth falls again when a node is done, while the
// node count only grows, so it also bounds wide, shallow nesting.
struct ParamsWalk
{
    int depth = 0;
    std::size_t nodes = 0;
};

void ReadParams(const XmlNode& node, const std::string& componentName, SShared& shared,
                std::vector<std::int32_t>& ids, std::vector<std::string>& names, ParamsWalk& walk);

void VisitParameterChildren(const XmlNode& node, const std::string& componentName, SShared& shared,
                            std::vector<std::int32_t>& ids, std::vector<std::string>& names, bool ownPass,
                            ParamsWalk& walk)
{
    // Titles at or past this index were added during this pass. If the style left two titles,
    // ownFirst is 2: a match at index 0 overrides the style, a match at index 2 is a repeat within
    // the node and throws.
    const std::size_t ownFirst = names.size();
    ExpandNodeChildren(&node, shared, "", [&](XmlNode& child) {
        const std::string_view name = NameOf(&child);
        if (name != "multiple_params" && name != "params")
            return;
        // Counted before the test, so node 4096 is still read and node 4097 throws.
        if (++walk.nodes > kMaxParamNodes)
            CORVELL_THROW("Component " + componentName + " : more than " + std::to_string(kMaxParamNodes)
                          + " multiple_params and params nodes.");
        if (name == "multiple_params")
        {
            const MultipleParamsResult result = ReadMultipleParams(child, componentName, shared, ids, names);
            // The style's pass skips this test, so a title repeated inside a style replaces the
            // earlier id without an error.
            if (ownPass && result.mReplaced && static_cast<std::size_t>(result.mIndex) >= ownFirst)
                CORVELL_THROW("Component " + componentName
                              + " : There are multiple_params nodes sharing the same title, this seems to be a typo.");
        }
        else
            ReadParams(child, componentName, shared, ids, names, walk);
    }, 0);
}

void ReadParams(const XmlNode& node, const std::string& componentName, SShared& shared,
                std::vector<std::int32_t>& ids, std::vector<std::string>& names, ParamsWalk& walk)
{
    if (walk.depth >= kMaxParamsDepth)
        CORVELL_THROW("Component " + componentName + " : params nested deeper than "
                      + std::to_string(kMaxParamsDepth) + " levels, a predefined style may include itself.");
    // An exception leaves the depth raised, which does no harm because the walk object belongs to
    // the outermost call and goes with it.
    ++walk.depth;
    // The style goes first so that the node's own titled entries find the style's titles in the
    // list and can replace them.
    if (const XmlNode* style = shared.GetPredefinedStyle(&node))
        VisitParameterChildren(*style, componentName, shared, ids, names, false, walk);
    VisitParameterChildren(node, componentName, shared, ids, names, true, walk);
    --walk.depth;
}
} // namespace

void ReadParamAttributesFromStyle(const XmlNode& node, const std::string& componentName, SShared& shared,
                                  std::vector<std::int32_t>& ids, std::vector<std::string>& names)
{
    ParamsWalk walk;
    ReadParams(node, componentName, shared, ids, names, walk);
}

namespace
{
// A range this long is a typo in the GUI file, not a widget: refuse it before it exhausts memory.
constexpr std::int64_t kMaxMultiParamCount = 4096;

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// Leading blanks and a sign, then digits up to the first other character; 0 for none.
std::int64_t LeadingInteger(const std::string& text)
{
    // Cleared so that only an overflow in this call counts. "3 px" gives 3, and a number too long
    // for 64 bits gives 0.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return errno == ERANGE ? 0 : value;
}
} // namespace

ParamAttribute::ParamAttribute(const XmlNode& node, const std::string& componentName, const XmlAttribute* attribute,
                               const SShared& shared)
{
    if (attribute == nullptr)
        CORVELL_THROW("No parameter attribute for node " + componentName);
    mName = shared.ReplaceConstants(ValueOf(attribute));
    // Has to be known before the id, since the resolver receives the flag. A missing, zero or
    // negative value means not internal.
    mInternal = GetAttribute<int>("internal", &node, nullptr, 0, shared.mNumericConstants, kMaxInt) > 0;
    mId = ResolveParamId(componentName, shared, mName, mInternal);
}

ParametersAttributes ReadParametersAttributes(const XmlNode& node, const std::string& componentName, SShared& shared,
                                              std::string_view mainAttribute)
{
    ParametersAttributes attributes;
    attributes.mGenerator = shared.mParameterControllerGenerator;

    if (const XmlAttribute* multi = OwnAttribute(&node, "multi-param"))
    {
        const int first = GetRequiredAttribute<int>("param-idx-min", &node, nullptr, shared.mNumericConstants, "", kMaxInt);
        // Stored before the upper bound is read, so PARAM_MIN is already among the constants given
        // to that read.
        shared.mNumericConstants["PARAM_MIN"] = first;
        const int last = GetRequiredAttribute<int>("param-idx-max", &node, nullptr, shared.mNumericConstants, "", kMaxInt);
        shared.mNumericConstants["PARAM_MAX"] = last;
        // The entry must already exist because the loop rewrites its text in place through this
        // iterator.
        const auto index = shared.mTextConstants.find(std::string_view("PARAM_IDX"));
        if (index == shared.mTextConstants.end())
            CORVELL_THROW("PARAM_IDX need to be defined as string when using multi-param");
        // Computed in 64 bits, so extreme bounds cannot overflow. 1 to 4096 is accepted and 1 to
        // 4097 throws; an upper bound below the lower one passes, and the loop then adds nothing.
        if (static_cast<std::int64_t>(last) - first + 1 > kMaxMultiParamCount)
            CORVELL_THROW("Component " + componentName + " : multi-param range " + std::to_string(first) + " to "
                          + std::to_string(last) + " is longer than " + std::to_string(kMaxMultiParamCount));
        // The 64-bit counter can step past the largest 32-bit upper bound, where a 32-bit one
        // would overflow.
        for (std::int64_t i = first; i <= last; ++i)
        {
            // The same attribute is substituted anew for each index: one that refers to PARAM_IDX,
            // over 1 to 3, yields three names and three ids. Both lists grow together, so titled
            // lists may still follow.
            index->second = std::to_string(i);
            const ParamAttribute parameter(node, componentName, multi, shared);
            attributes.mIds.push_back(parameter.mId);
            attributes.mNames.push_back(parameter.mName);
        }
    }

    ReadParamAttributesFromStyle(node, componentName, shared, attributes.mIds, attributes.mNames);

    const XmlAttribute* main = mainAttribute.empty() ? node.first_attribute() : OwnAttribute(&node, mainAttribute);
    if (main != nullptr)
    {
        const ParamAttribute parameter(node, componentName, main, shared);
        attributes.mName = parameter.mName;
        attributes.mId = parameter.mId;
        attributes.mInternal = parameter.mInternal;
    }
    else if (!attributes.mIds.empty())
        attributes.mId = attributes.mIds.front();

    // From here on the style counts too, whereas the multi-param and main attributes were taken
    // from the node alone.
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    // Read as a number, so "true" here switches the tooltip off.
    if (const XmlAttribute* tooltip = FindAttributeNode("param-tooltip", &node, style))
        attributes.mTooltip = LeadingInteger(shared.ReplaceConstants(ValueOf(tooltip))) > 0;
    // Asked for presence first, so that an absent attribute keeps the value 2 and
    // ApplyParametersAttributes can tell it from an explicit false.
    if (FindAttributeNode("param-tooltip-popup", &node, style) != nullptr)
        attributes.mTooltipPopup
            = GetBoolAttributeOrDefault("param-tooltip-popup", &node, style, false, shared.mNumericConstants) ? 1 : 0;
    attributes.mTooltipDescription
        = GetBoolAttributeOrDefault("param-tooltip-desc", &node, style, true, shared.mNumericConstants);
    return attributes;
}

void BindParametersAttributes(const XmlNode& node, const std::string& componentName, const SShared& shared,
                              const ParametersAttributes& attributes, IViewControlled& view, bool bindAll)
{
    // An empty list leaves the binding made by the widget's constructor as it is.
    if (bindAll && !attributes.mIds.empty())
        view.ReplaceParamIds(attributes.mIds);

    if (const XmlAttribute* macro = OwnAttribute(&node, "macro-param-id"); macro != nullptr && view.GetGenerator() != nullptr)
    {
        // Taken as written: no constants, no strict check, no number fallback.
        const std::string name(ValueOf(macro));
        // An unresolved name still creates a controller, with id -1.
        const std::int32_t id = shared.mParameterResolver ? shared.mParameterResolver(componentName, name, false) : -1;
        view.SetMacroController(view.GetGenerator()->CreateParameterController(id, view.GetComponent(), &view));
    }

    const XmlNode* style = shared.GetPredefinedStyle(&node);
    if (const XmlAttribute* name = FindAttributeNode("param-tooltip-name", &node, style))
        view.mTooltipName = shared.ReplaceConstants(ValueOf(name));
    const XmlAttribute* colour = FindAttributeNode("param-tooltip-color", &node, style);
    // Assigned even without the attribute, unlike the tooltip name above, which keeps its earlier
    // value.
    view.mTooltipColour = colour != nullptr ? AColour::ColourFromAttribute(colour, shared) : 0x00FFFFFFu;
}

void ApplyParametersAttributes(SmartComponent& component, IViewControlled& view, ParamTooltipManager* manager,
                               const ParametersAttributes& attributes)
{
    // With the tooltip off, the view's flags stay untouched and the widget is not registered here.
    if (manager == nullptr || !attributes.mTooltip)
        return;
    if (attributes.mTooltipPopup != 2)
        view.mTooltipPopup = attributes.mTooltipPopup == 1;
    view.mTooltipDescription = attributes.mTooltipDescription;
    // A widget that is already registered keeps its recorded binding; the flags above are updated
    // all the same.
    if (!manager->IsRegistered(component))
        manager->Register(component, view);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
