/*
 * Walks XML children and resolves the generating elements, so that the callback sees only the
 * plain elements they produce. ExpandNodeChildren picks a helper by element name, and the loop,
 * template, condition and scope helpers call it again on their own content, with the same filter,
 * callback and flags. Constants live in the shared holder: a scope adds its own before descending
 * and removes them afterwards, so the order of the walk decides which names an element can use.
 */
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"
#include "jucecorvelllib/src/DeclarativeUI/RunForPasses.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <memory>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

namespace
{

constexpr std::string_view kTemplatePrefix = "template:";

bool HasChildElement(const XmlNode* element, std::string_view name) noexcept
{
    return FirstChildElement(element, name) != nullptr;
}

// Looks only at direct children for the mix of loops and replacements. Both refusals throw before
// anything of the array has been expanded.
void CheckArrayAllowed(const XmlNode* array, std::int32_t flags)
{
    if ((flags & kExpandNoArrays) != 0)
        CORVELL_THROW("<array> and <replace> nodes are not supported in this context. Use <for> instead.");
    if (HasChildElement(array, "for"))
        CORVELL_THROW("Can't mix <for> and <replace> inside the same node");
}

std::string_view TitleOf(const XmlNode* element) noexcept
{
    const XmlAttribute* title = OwnAttribute(element, "title");
    return title != nullptr ? ValueOf(title) : std::string_view();
}

// Times a titled loop or array for the whole of its expansion when asked to.
std::unique_ptr<CTiming> StartBuildTiming(const XmlNode* construct, const XmlNode* parent, std::int32_t flags)
{
    // Needs both the flag and a title; otherwise the caller holds a null pointer and nothing is
    // timed.
    if ((flags & kExpandTimeArrays) == 0 || OwnAttribute(construct, "title") == nullptr)
        return nullptr;
    return std::make_unique<CTiming>(
        "Build Array " + std::string(TitleOf(construct)) + " - parent : " + std::string(TitleOf(parent)), kLogInfo,
        "timing");
}

// Runs the loop's content once per pass. Each pass walks the same children again, with the
// constants of that pass in the holder.
void ExpandForNode(const XmlNode* loop, const XmlNode* parent, BasicShared& holder, std::string_view filter,
                   const XmlNodeCallback& callback, std::int32_t flags)
{
    const auto timing = StartBuildTiming(loop, parent, flags);
    // The sources are read once, before the first pass, so the passes don't evaluate the bounds
    // again.
    std::vector<ForSource> sources = ReadForSources(loop, holder);
    // A null pointer means that loop constants are kept as text only, for callers that did not ask
    // for numeric ones.
    NumericConstantsHash* numeric = (flags & kExpandNumericConstants) != 0 ? &holder.mNumericConstants : nullptr;
    RunForPasses(sources, holder.mTextConstants, numeric,
                 [&] { ExpandNodeChildren(loop, holder, filter, callback, flags); });
}

void ExpandTemplateInstance(const XmlNode* instance, BasicShared& holder, std::string_view filter,
                            const XmlNodeCallback& callback, std::int32_t flags)
{
    // For "template:knob" the id is "knob".
    const std::string_view id = NameOf(instance).substr(kTemplatePrefix.size());
    // The holder may implement this interface beside BasicShared, hence the cast at run time. A
    // holder without it and an unknown id both lead to the exception below.
    auto* expander = dynamic_cast<ITemplateInstanceExpander*>(&holder);
    const bool expanded = expander != nullptr
        && expander->ExpandTemplateInstance(*instance, id, [&](const XmlNode& content) {
               // The content is expanded inside the expander's call, while the arguments of the
               // instance are still bound.
               ExpandNodeChildren(&content, holder, filter, callback, flags);
           });
    if (!expanded)
        CORVELL_THROW("template: invalid id: '" + std::string(id) + "' not found in the component template map");
}

void ExpandIfNode(const XmlNode* condition, BasicShared& holder, std::string_view filter,
                  const XmlNodeCallback& callback, std::int32_t flags)
{
    // Text constants are resolved first, then the result is evaluated as an expression with the
    // numeric constants.
    const std::string constant = holder.GetRequiredStringAttribute("constant", condition, nullptr, "if");
    const std::int32_t value =
        TruncateToInt32(ArithmeticExpression::EvaluateOrThrow(constant, holder.mNumericConstants));
    // Only the presence of the attribute counts, not its value. A constant of 3 skips the content
    // without it and expands the content with it; 1 passes both ways.
    const bool signOnly = OwnAttribute(condition, "positive_or_negative") != nullptr;
    if (signOnly ? value > 0 : value == 1)
        ExpandNodeChildren(condition, holder, filter, callback, flags);
}

// The constants are visible to the content of this element only: they are added before the descent
// and taken out after it, so later siblings don't see them.
void ExpandWithScope(const XmlNode* scope, BasicShared& holder, std::string_view filter,
                     const XmlNodeCallback& callback, std::int32_t flags)
{
    // All groups are evaluated before the first one is added, and the same list then drives the
    // removal.
    const WithConstants constants = ExpandWithNode(scope, holder);
    AddWithNodeConstants(constants, holder.mTextConstants, holder.mNumericConstants, holder.mColourConstants);
    ExpandNodeChildren(scope, holder, filter, callback, flags);
    RemoveWithNodeConstants(constants, holder.mTextConstants, holder.mNumericConstants, holder.mColourConstants);
}

void LogMessageNode(const XmlNode* message, const BasicShared& holder)
{
    // Tested first, so that with this log level off no text is resolved and a faulty expression in
    // "eval" can't throw.
    if (!CLog::GetInstance()->IsLogEnabled("gui", kLogNotice))
        return;
    const std::string text = holder.GetOptionalStringAttribute("text", message, nullptr, "");
    const XmlAttribute* title = OwnAttribute(message, "title");
    std::string line = "[XML][DEBUG] Message node " + std::string(title != nullptr ? ValueOf(title) : "") + ": " + text;
    // The presence of "eval" asks for the number as well; the expression itself is taken from
    // "text".
    if (OwnAttribute(message, "eval") != nullptr)
        line += ". Evaluated to: " +
                std::to_string(TruncateToInt32(ArithmeticExpression::EvaluateOrThrow(text, holder.mNumericConstants)));
    CLog::Log("gui", kLogNotice, line);
}

} // namespace

void ThrowTooManyForPasses()
{
    CORVELL_THROW("<for>: more than " + std::to_string(kMaxForPasses) + " passes");
}

// Elements are handled in document order and depth first: a loop's or scope's whole output reaches
// the callback before its next sibling is looked at.
void ExpandNodeChildren(const XmlNode* element, BasicShared& holder, std::string_view filter,
                        const XmlNodeCallback& callback, std::int32_t flags)
{
    if (element == nullptr)
        return;
    const bool numeric = (flags & kExpandNumericConstants) != 0;
    // An element that directly holds a replacement or group acts as an array itself. It is handed
    // over whole, and its children are not walked one by one below.
    if (HasChildElement(element, "replace") || HasChildElement(element, "group"))
    {
        CheckArrayAllowed(element, flags);
        const auto timing = StartBuildTiming(element, element, flags);
        ApplyReplaceNode(element, holder, filter, callback, numeric);
        return;
    }

    // The next sibling is looked up after the child has been handled, so a callback must not
    // remove its child from the tree.
    for (XmlNode* child = FirstChildElement(element, ""); child != nullptr; child = NextSiblingElement(child))
    {
        // Generating names are tested before the filter, so a filter of "child" still finds
        // children inside a loop. An "attribute" element is skipped even if the filter names it.
        const std::string_view name = NameOf(child);
        if (name == "for")
            ExpandForNode(child, element, holder, filter, callback, flags);
        else if (name.substr(0, kTemplatePrefix.size()) == kTemplatePrefix)
            ExpandTemplateInstance(child, holder, filter, callback, flags);
        else if (name == "attribute")
            continue;
        else if (name == "if")
            ExpandIfNode(child, holder, filter, callback, flags);
        else if (name == "with")
            ExpandWithScope(child, holder, filter, callback, flags);
        else if (name == "array")
        {
            CheckArrayAllowed(child, flags);
            const auto timing = StartBuildTiming(child, element, flags);
            ApplyReplaceNode(child, holder, filter, callback, numeric);
        }
        else if (name == "message")
            LogMessageNode(child, holder);
        else if (filter.empty() || name == filter)
            callback(*child);
    }
}

// Only collects and returns the constants; the holder is left unchanged and the caller decides how
// long they apply.
WithConstants ExpandWithNode(const XmlNode* withElement, const BasicShared& holder)
{
    WithConstants constants;
    // The first missing source ends the loop: with src, src2 and src4, the last one is not read.
    for (int k = 1;; ++k)
    {
        const std::string srcName = NumberedName("src", k);
        const XmlAttribute* src = OwnAttribute(withElement, srcName);
        if (src == nullptr)
            break;
        const std::string stringName = NumberedName("string", k);
        const std::string doubleName = NumberedName("double", k);
        const std::string colorName = NumberedName("color", k);
        const XmlAttribute* text = OwnAttribute(withElement, stringName);
        const XmlAttribute* number = OwnAttribute(withElement, doubleName);
        const XmlAttribute* colour = OwnAttribute(withElement, colorName);

        // Exactly one kind of value is allowed per source. The three pairwise tests below also
        // cover a group that has all three.
        auto refuseBoth = [&](const std::string& first, const std::string& second) {
            CORVELL_THROW("<with>: " + srcName + " can't have both " + first + " and " + second);
        };
        if (text != nullptr && number != nullptr)
            refuseBoth(stringName, doubleName);
        if (text != nullptr && colour != nullptr)
            refuseBoth(stringName, colorName);
        if (number != nullptr && colour != nullptr)
            refuseBoth(doubleName, colorName);

        std::string name(ValueOf(src));
        if (text != nullptr)
            constants.mTextConstants.emplace_back(std::move(name), holder.ReplaceConstants(ValueOf(text)));
        else if (number != nullptr)
        {
            // Text constants are put in before the arithmetic, and the holder's syntax setting
            // chooses how their names are recognised in the attribute.
            const std::string substituted = holder.mReferenceSyntax
                ? ReplaceVariables(ValueOf(number), holder.mTextConstants)
                : ReplaceConstantNamesInAttribute(ValueOf(number), holder.mTextConstants);
            // Names are looked up in the holder, not in the list being built. A second group
            // written as "a+1" therefore can't use an "a" defined by the first group of the same
            // element.
            constants.mNumericConstants.emplace_back(
                std::move(name), ArithmeticExpression::EvaluateOrThrow(substituted, holder.mNumericConstants));
        }
        else if (colour != nullptr)
            constants.mColourConstants.emplace_back(std::move(name), AColour::ParseColour(holder, ValueOf(colour)));
        else
            CORVELL_THROW("<with>: " + srcName + " needs " + stringName + " or " + doubleName + " or " + colorName + ".");
    }
    return constants;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
