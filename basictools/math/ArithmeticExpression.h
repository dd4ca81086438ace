#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Corvell
{

/** Hash of names that also accepts string views, so hash tables are searched without a copy. */
struct ConstantNameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

/** Numeric constants of the XML readers: name to value, ordered. */
using NumericConstants = std::map<std::string, double, std::less<>>;

/** Numeric constants of the XML readers: name to value, hashed. */
using NumericConstantsHash = std::unordered_map<std::string, double, ConstantNameHash, std::equal_to<>>;

/** Evaluates the small arithmetic expressions that numeric XML attributes may hold, over a
    table of named numeric constants.

    Seven levels, loosest first: "or"/"||", "and"/"&&", "=="/"!=", "<" "<=" ">" ">=",
    "+" "-", then one level for "*" "/" "%" "\" (rounded-down quotient) "^" "m" (min) "M" (max),
    and the unary "!" "-" "+", parentheses, numbers and constant names. Blanks (spaces only)
    may appear anywhere, even inside numbers. Truth values are 1 and 0.
    @code
    NumericConstants constants { { "width", 100.0 } };
    double x = ArithmeticExpression::EvaluateOrThrow("width / 2 + 3 m 10", constants);   // 53
    @endcode

    Failures raise CException with a message that shows the expression and a caret under
    the place of the fault. Evaluation works on a view of the text and allocates nothing
    unless it fails; it is re-entrant.
*/
class ArithmeticExpression
{
public:
    /** Reads a value of `name` from a caller's table into `value`; false when absent. */
    using Lookup = bool (*)(const void* table, std::string_view name, double& value);

    /** The value of `expression`; works with any map from name to number (ordered or hashed). */
    template <typename Table>
    static double EvaluateOrThrow(std::string_view expression, const Table& constants)
    {
        return Evaluate(expression, &LookUpIn<Table>, &constants);
    }

    /** The value of `expression` with constants read through `lookup`. */
    static double Evaluate(std::string_view expression, Lookup lookup, const void* table);

    /** The length of the constant name that begins `text`: up to the first reserved character
        (kReservedCharacters), where a "{" takes everything up to its "}" into the name.
        A new name is valid when NameLength covers all of it. */
    static std::size_t NameLength(std::string_view text) noexcept;

    /** The characters that end a constant name ("{" opens a braced part instead). */
    static constexpr std::string_view kReservedCharacters = " ()*/\\%+-<>=!&|{";

private:
    template <typename Table>
    static bool LookUpIn(const void* table, std::string_view name, double& value)
    {
        const auto& constants = *static_cast<const Table*>(table);
        if constexpr (requires { constants.find(name); })
        {
            const auto found = constants.find(name);
            if (found == constants.end())
                return false;
            value = static_cast<double>(found->second);
        }
        else
        {
            const auto found = constants.find(std::string(name));
            if (found == constants.end())
                return false;
            value = static_cast<double>(found->second);
        }
        return true;
    }
};

} // namespace Corvell
