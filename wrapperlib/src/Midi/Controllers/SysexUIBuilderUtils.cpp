/*
 * Walks the children of an element for the builder, unrolling <for> and <if> so that the callback
 * sees only real elements. Loops and conditions recurse into the walker with the same callback,
 * and a callback may start a walk of its own. Every walk adds to one counter in SysexShared, which
 * bounds the work of nested loops.
 */
#include "wrapperlib/src/Midi/Controllers/SysexUIBuilderUtils.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/XmlNesting.h"
#include "jucecorvelllib/src/DeclarativeUI/RunForPasses.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "wrapperlib/src/Midi/Controllers/SysexShared.h"

#include <cmath>
#include <vector>

namespace Corvell::WrapperLib::SysexUIBuilder
{

using JuceCorvellLib::XmlAttribute;
using JuceCorvellLib::XmlNode;

// The view points into the parsed document and lives no longer than it. The length is passed
// because rapidxml does not promise a terminated name.
std::string_view NameOf(const XmlNode& node) noexcept
{
    return { node.name(), node.name_size() };
}

namespace
{

// The 65536th element still passes and the next one throws. <for> and <if> count as well: a loop
// of 3 passes over 2 plain elements costs 1 + 6 = 7.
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
    // The fraction is already gone: 1.9 counts as 1 and holds, 0.9 counts as 0 and does not. With
    // the flag every value from 1 up holds, while 0 and negative values do not.
    return signOnly ? truncated > 0 : truncated == 1;
}

} // namespace

std::size_t MeasureElementDepth(std::string_view text) noexcept
{
    return xml_tools::MeasureElementDepth(text, kMaxElementDepth);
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
            // When the condition fails, the contents are neither visited nor counted.
            if (IfConditionHolds(*child, shared))
                VisitChildNodes(*child, shared, callback);
        }
        else
            callback(*child);
    }
    return true;
}

} // namespace Corvell::WrapperLib::SysexUIBuilder
