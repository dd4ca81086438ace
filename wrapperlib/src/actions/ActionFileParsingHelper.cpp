/*
 * Fills the constants holder from the first "constants" child, in document order, so an expression
 * can use the numbers declared above it. The tag decides between the text map and the numeric map,
 * each with its own rule for repeated names. A CException leaves the constants read before it in
 * the holder.
 */
#include "wrapperlib/src/actions/ActionFileParsingHelper.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"

#include <string>
#include <string_view>

namespace Corvell::WrapperLib::ActionFileParsingHelper
{

namespace
{

// Only quoted in the error text. Which names pass is decided by ArithmeticExpression::NameLength,
// so editing this list changes the message and not the check.
constexpr std::string_view kReservedNameCharacters = " ()*/\\%+-<>=!&|";

bool IgnoreIfExists(const JuceCorvellLib::XmlNode& element)
{
    const auto* attribute = xml_tools::FindAttribute(&element, "ignore-if-exists");
    return attribute != nullptr && std::string_view(attribute->value(), attribute->value_size()) == "1";
}

void AddStringConstant(const JuceCorvellLib::XmlNode& element, const std::string& name,
                       JuceCorvellLib::BasicShared& holder)
{
    auto& constants = holder.mTextConstants;
    // With ignore-if-exists="1" the earlier value stays and "value" is not even read. A repeat
    // without it goes on to the loop below and fails there.
    if (constants.find(name) != constants.end() && IgnoreIfExists(element))
        return;
    std::string value = xml_tools::GetRequiredAttribute(&element, "value");
    // Plain-name substitution would replace one inside the other.
    for (const auto& [other, text] : constants)
    {
        // Either name may be the shorter one: with OSC stored, both OSC1 and SC are refused. A
        // name also contains itself, so plain duplicates are caught here too.
        if (name.find(other) != std::string::npos || other.find(name) != std::string::npos)
            CORVELL_THROW("Conflict in constant names (one is a substring of the other): " + name + " vs " + other +
                          " ");
    }
    constants.emplace(name, std::move(value));
}

void AddArithmeticConstant(const JuceCorvellLib::XmlNode& element, const std::string& name,
                           JuceCorvellLib::BasicShared& holder)
{
    auto& constants = holder.mNumericConstants;
    if (constants.find(name) != constants.end() && IgnoreIfExists(element))
        return;
    const std::string expression = xml_tools::GetRequiredAttribute(&element, "value");
    // Sees just the numbers stored so far: after N = 4, the expression N*2 gives 8.
    const double value = ArithmeticExpression::EvaluateOrThrow(expression, constants);
    if (ArithmeticExpression::NameLength(name) != name.size())
        CORVELL_THROW("Invalid arithmetic constant name \"" + name + "\": contains reserved characters (" +
                      std::string(kReservedNameCharacters) + ")");
    // emplace does not overwrite, so a refused duplicate leaves the first value in place.
    if (!constants.emplace(name, value).second)
        CORVELL_THROW("Arithmetic constant \"" + name + "\" already exists !");
}

} // namespace

bool ParseActionConstants(const JuceCorvellLib::XmlNode& node, JuceCorvellLib::BasicShared& holder)
{
    const JuceCorvellLib::XmlNode* constants = node.first_node("constants");
    if (constants == nullptr)
        return true;
    for (const auto* element = constants->first_node(); element != nullptr; element = element->next_sibling())
    {
        if (element->type() != rapidxml::node_element)
            continue;
        const std::string name = xml_tools::GetRequiredAttribute(element, "name");
        // The empty test must come first, since front() on an empty string is undefined.
        if (name.empty() || name.front() == '-' || (name.front() >= '0' && name.front() <= '9'))
            CORVELL_THROW("Constants can't begin with a '-' or a number: " + name);
        const std::string_view tag(element->name(), element->name_size());
        if (tag == "string")
            AddStringConstant(*element, name, holder);
        else if (tag == "double")
            AddArithmeticConstant(*element, name, holder);
        else
        {
            CLog::LogError("gui", "[XML] Constants Node not supported in param xml: ", tag, " title = ", name);
            return false;
        }
    }
    return true;
}

} // namespace Corvell::WrapperLib::ActionFileParsingHelper
