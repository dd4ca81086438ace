#include "wrapperlib/src/Midi/Controllers/SysexUIBuilderUtils.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/RunForPasses.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "wrapperlib/src/Midi/Controllers/SysexShared.h"

#include <cmath>
#include <vector>

namespace Corvell::WrapperLib::SysexUIBuilder
{

using JuceCorvellLib::XmlAttribute;
using JuceCorvellLib::XmlNode;

std::string_view NameOf(const XmlNode& node) noexcept
{
    return { node.name(), node.name_size() };
}

namespace
{

// Index just past the first occurrence of `end` at or after `from`; npos when missing.
std::size_t SkipPast(std::string_view text, std::size_t from, std::string_view end) noexcept
{
    const std::size_t found = text.find(end, from);
    return found == std::string_view::npos ? found : found + end.size();
}

void CountWalkedElement(SysexShared& shared)
{
    if (++shared.mWalkedElements > kMaxWalkedElements)
        CORVELL_THROW("[SYXML] More than " + std::to_string(kMaxWalkedElements) + " elements to build");
}

void WalkForNode(const XmlNode& loop, SysexShared& shared, const std::function<void(XmlNode&)>& callback)
{
    using namespace JuceCorvellLib;
    std::vector<ForSource> sources = ReadForSources(&loop, shared);
    DeclarativeUI::RunForPasses(sources, shared.mTextConstants, &shared.mNumericConstants,
                                [&] { VisitChildNodes(loop, shared, callback); });
}

bool IfConditionHolds(const XmlNode& condition, const SysexShared& shared)
{
    using namespace JuceCorvellLib;
    const std::string constant = shared.GetRequiredStringAttribute("constant", &condition, nullptr, {});
    const double value = ArithmeticExpression::EvaluateOrThrow(constant, shared.mNumericConstants);
    // Checked before the truncation: NaN or a value past the 32-bit range has no integer.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0)
        CORVELL_THROW("[SYXML] <if> constant " + constant + " is not an integer in range");
    const auto truncated = static_cast<std::int32_t>(value);
    const bool signOnly =
        GetBoolAttributeOrDefault("positive_or_negative", &condition, nullptr, false, shared.mNumericConstants);
    return signOnly ? truncated > 0 : truncated == 1;
}

} // namespace

std::size_t MeasureElementDepth(std::string_view text) noexcept
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos)
    {
        const std::string_view rest = text.substr(i);
        if (rest.substr(0, 4) == "<!--")
            i = SkipPast(text, i + 4, "-->");
        else if (rest.substr(0, 9) == "<![CDATA[")
            i = SkipPast(text, i + 9, "]]>");
        else if (rest.substr(0, 2) == "<?")
            i = SkipPast(text, i + 2, "?>");
        else if (rest.substr(0, 2) == "<!")
            i = SkipPast(text, i + 2, ">");
        else if (rest.substr(0, 2) == "</")
        {
            if (depth > 0)
                --depth;
            i = SkipPast(text, i + 2, ">");
        }
        else
        {
            // An opening tag: find its end outside quoted attribute values.
            char quote = 0;
            std::size_t j = i + 1;
            for (; j < text.size(); ++j)
            {
                const char c = text[j];
                if (quote != 0)
                    quote = c == quote ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
            }
            const bool selfClosing = j < text.size() && text[j - 1] == '/';
            deepest = std::max(deepest, depth + 1);
            if (!selfClosing)
                ++depth;
            i = j < text.size() ? j + 1 : std::string_view::npos;
        }
        if (deepest > kMaxElementDepth)
            return kMaxElementDepth + 1;
        if (i == std::string_view::npos)
            break;
    }
    return deepest;
}

bool VisitChildNodes(const XmlNode& element, SysexShared& shared, const std::function<void(XmlNode&)>& callback)
{
    for (XmlNode* child = element.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        CountWalkedElement(shared);
        const std::string_view name = NameOf(*child);
        if (name == "for")
            WalkForNode(*child, shared, callback);
        else if (name == "if")
        {
            if (IfConditionHolds(*child, shared))
                VisitChildNodes(*child, shared, callback);
        }
        else
            callback(*child);
    }
    return true;
}

} // namespace Corvell::WrapperLib::SysexUIBuilder
