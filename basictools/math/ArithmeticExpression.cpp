/*
 * Evaluates an expression by recursive descent straight from the text, with no token list or tree:
 * each binary level gets its operands from the next tighter level and folds them from left to
 * right. The levels share one cursor, whose read position records what has been consumed. A level
 * stops at the first character that is not its operator and leaves it to its caller. Failures are
 * thrown from the point of the fault, so no partial value comes back.
 */
#include "basictools/math/ArithmeticExpression.h"

#include "basictools/stlutils/CException.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace Corvell
{

namespace
{

// Failures carry these fixed locations, so the reports read the same whatever the build;
// log readers and tools match them.
constexpr const char* kSourceFileName = "ArithmeticExpression.cpp";

enum class Failure
{
    UnknownCharacter,
    MissingOperand,
    UnknownConstant,
    MismatchedParentheses,
    UnexpectedEnd,
    UnknownOperator,
    NestedTooDeeply,
};

// The numbers are labels and do not follow the lines of this source, so moving code must not
// change them. A new enumerator needs its own case, or its report carries 0.
constexpr int FailureLine(Failure failure) noexcept
{
    switch (failure)
    {
        case Failure::UnknownCharacter: return 46;
        case Failure::MissingOperand: return 133;
        case Failure::UnknownConstant: return 140;
        case Failure::MismatchedParentheses: return 192;
        case Failure::UnexpectedEnd: return 203;
        case Failure::UnknownOperator: return 372;
        case Failure::NestedTooDeeply: return 210;
    }
    return 0;
}

// Nesting (parentheses and unary operators) is bounded so that a hostile attribute cannot
// exhaust the stack; real GUI expressions stay far below this.
constexpr int kMaxNestingDepth = 256;

bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

/** The one piece of evaluation state: the text and the read position. */
class ExpressionCursor
{
public:
    ExpressionCursor(std::string_view text, ArithmeticExpression::Lookup lookup, const void* table) noexcept
        : mText(text), mLookup(lookup), mTable(table)
    {
    }

    // The levels stop quietly at a character they do not know, so the check after them is what
    // rejects "2)" instead of returning 2.
    double EvaluateWhole()
    {
        const double value = EvaluateOr();
        SkipBlanks();
        if (! AtEnd())
            Fail(Failure::UnknownCharacter, "Unknown character or missing operator");
        return value;
    }

private:
    bool AtEnd() const noexcept { return mPosition >= mText.size(); }
    char Peek() const noexcept { return mText[mPosition]; }

    void SkipBlanks() noexcept
    {
        while (! AtEnd() && Peek() == ' ')
            ++mPosition;
    }

    // The index of the next non-blank character at or after the position.
    std::size_t NextNonBlank() const noexcept
    {
        // Leaves mPosition alone, so a lookahead that finds nothing consumes nothing. Gives the
        // text's size when only blanks remain.
        std::size_t i = mPosition;
        while (i < mText.size() && mText[i] == ' ')
            ++i;
        return i;
    }

    [[noreturn]] void Fail(Failure failure, const std::string& message) const
    {
        std::string report = message;
        report += " in expression:\n";
        report.append(mText);
        report += '\n';
        // The caret lines up because the read position is also the column: "2 $ 3" fails at
        // position 2, so two spaces go before it.
        report.append(mPosition, ' ');
        report += "^\n";
        throw CException(report, kSourceFileName, FailureLine(failure));
    }

    // The first character of a multi-character operator has been seen: the rest must follow,
    // blanks allowed between its characters.
    void ExpectOperator(std::string_view op)
    {
        const std::size_t start = mPosition;
        ++mPosition;
        for (std::size_t i = 1; i < op.size(); ++i)
        {
            SkipBlanks();
            // The position has already passed the blanks, so the quoted text includes them: in "3
            // & 4" it starts at 2 and stops before 4, giving "& ".
            if (AtEnd() || Peek() != op[i])
                Fail(Failure::UnknownOperator, "Unknown operator '" + std::string(mText.substr(start, mPosition - start))
                                                   + "', did you mean '" + std::string(op) + "' ?");
            ++mPosition;
        }
    }

    // Both sides are always evaluated, since evaluating is also what moves the position; an
    // unknown constant on the right fails even when the left is already true. A lone operand
    // passes through unchanged, so "5" stays 5.
    double EvaluateOr()
    {
        double left = EvaluateAnd();
        for (;;)
        {
            SkipBlanks();
            if (AtEnd())
                return left;
            if (Peek() == 'o')
                ExpectOperator("or");
            else if (Peek() == '|')
                ExpectOperator("||");
            else
                return left;
            const double right = EvaluateAnd();
            left = (left != 0.0 || right != 0.0) ? 1.0 : 0.0;
        }
    }

    double EvaluateAnd()
    {
        double left = EvaluateEquality();
        for (;;)
        {
            SkipBlanks();
            if (AtEnd())
                return left;
            if (Peek() == 'a')
                ExpectOperator("and");
            else if (Peek() == '&')
                ExpectOperator("&&");
            else
                return left;
            const double right = EvaluateEquality();
            left = (left != 0.0 && right != 0.0) ? 1.0 : 0.0;
        }
    }

    // A chain compares the truth value so far with the next operand: "2 == 2 == 2" becomes 1 == 2
    // and gives 0.
    double EvaluateEquality()
    {
        double left = EvaluateComparison();
        for (;;)
        {
            SkipBlanks();
            if (AtEnd())
                return left;
            const char c = Peek();
            if (c == '=')
                ExpectOperator("==");
            else if (c == '!')
                ExpectOperator("!=");
            else
                return left;
            const double right = EvaluateComparison();
            const bool equal = left == right;
            left = (c == '=' ? equal : ! equal) ? 1.0 : 0.0;
        }
    }

    double EvaluateComparison()
    {
        double left = EvaluateSum();
        for (;;)
        {
            SkipBlanks();
            if (AtEnd())
                return left;
            const char c = Peek();
            if (c != '<' && c != '>')
                return left;
            ++mPosition;
            bool orEqual = false;
            // The "=" is looked for past blanks, so "< =" also counts as "<=". Without one, the
            // position stays just after the "<" or ">".
            const std::size_t next = NextNonBlank();
            if (next < mText.size() && mText[next] == '=')
            {
                orEqual = true;
                mPosition = next + 1;
            }
            const double right = EvaluateSum();
            bool result = false;
            if (c == '<')
                result = orEqual ? left <= right : left < right;
            else
                result = orEqual ? left >= right : left > right;
            left = result ? 1.0 : 0.0;
        }
    }

    // Folding left to right makes "10 - 4 - 3" equal 3. A second sign belongs to the operand, so
    // "5 - -2" is 7.
    double EvaluateSum()
    {
        double left = EvaluateProduct();
        for (;;)
        {
            SkipBlanks();
            if (AtEnd())
                return left;
            const char c = Peek();
            if (c != '+' && c != '-')
                return left;
            ++mPosition;
            const double right = EvaluateProduct();
            left = c == '+' ? left + right : left - right;
        }
    }

    static double RoundedDownQuotient(double left, double right) noexcept
    {
        const double quotient = left / right;
        // Outside the 64-bit range (and for NaN) the quotient is returned as it is.
        constexpr double kLimit = 9223372036854775808.0;
        // Converting a double outside the range of int64_t is undefined, so such values must not
        // reach the cast. The test is negated because NaN fails both comparisons.
        if (! (quotient >= -kLimit && quotient < kLimit))
            return quotient;
        auto whole = static_cast<std::int64_t>(quotient);
        if (quotient < 0.0 && static_cast<double>(whole) != quotient)
            --whole;
        return static_cast<double>(whole);
    }

    // These operators share one level, so "2 * 3 ^ 2" is (2 * 3) ^ 2, or 36.
    double EvaluateProduct()
    {
        double left = EvaluateUnary();
        for (;;)
        {
            SkipBlanks();
            if (AtEnd())
                return left;
            const char c = Peek();
            switch (c)
            {
                case '*':
                case '/':
                case '%':
                case '\\':
                case '^':
                case 'm':
                case 'M':
                    break;
                default:
                    return left;
            }
            ++mPosition;
            const double right = EvaluateUnary();
            switch (c)
            {
                case '*': left = left * right; break;
                case '/': left = left / right; break;
                case '%': left = std::fmod(left, right); break;
                case '\\': left = RoundedDownQuotient(left, right); break;
                case '^': left = std::pow(left, right); break;
                case 'm': left = right < left ? right : left; break;
                default: left = left < right ? right : left; break;
            }
        }
    }

    // Reads one operand with its prefixes, which bind tighter than any binary operator: "-2 ^ 2"
    // is (-2) ^ 2, or 4.
    double EvaluateUnary()
    {
        SkipBlanks();
        // Any number of plus signs, read without recursion.
        while (! AtEnd() && Peek() == '+')
        {
            ++mPosition;
            SkipBlanks();
        }
        if (AtEnd())
            Fail(Failure::UnexpectedEnd, "Unexpected end");

        const char c = Peek();
        if (c == '.' || IsDigit(c))
            return ReadNumber();
        if (c != '!' && c != '-' && c != '(')
            return ReadConstant();

        // Checked before the character is consumed, so the caret points at it. The 256th open
        // level is accepted and the 257th fails.
        if (mDepth >= kMaxNestingDepth)
            Fail(Failure::NestedTooDeeply, "Expression nested too deeply");
        ++mDepth;
        ++mPosition;
        double value = 0.0;
        switch (c)
        {
            case '!': value = EvaluateUnary() == 0.0 ? 1.0 : 0.0; break;
            case '-': value = -EvaluateUnary(); break;
            default:
                // Parentheses restart at the loosest level, which returns at ")" because no level
                // takes it as an operator.
                value = EvaluateOr();
                SkipBlanks();
                if (AtEnd() || Peek() != ')')
                    Fail(Failure::MismatchedParentheses, "Mismatched parentheses");
                ++mPosition;
                break;
        }
        --mDepth;
        return value;
    }

    // Consumes the next digit, blanks before it allowed; false (nothing consumed) otherwise.
    bool ReadDigit(int& digit) noexcept
    {
        const std::size_t next = NextNonBlank();
        if (next >= mText.size() || ! IsDigit(mText[next]))
            return false;
        digit = mText[next] - '0';
        mPosition = next + 1;
        return true;
    }

    double ReadNumber() noexcept
    {
        // Blanks between digits are dropped, so "1 000" is 1000. Exponents are not read: "1e3"
        // ends after the 1 and the "e" is left over.
        double value = 0.0;
        int digit = 0;
        while (ReadDigit(digit))
            value = value * 10.0 + digit;

        const std::size_t next = NextNonBlank();
        if (next < mText.size() && mText[next] == '.')
        {
            mPosition = next + 1;
            // Each digit weighs a tenth of the one before: .25 is 2 * 0.1 + 5 * 0.01. A "." with
            // no digits around it gives 0.
            double factor = 0.1;
            while (ReadDigit(digit))
            {
                value += digit * factor;
                factor *= 0.1;
            }
        }
        return value;
    }

    double ReadConstant()
    {
        const std::string_view rest = mText.substr(mPosition);
        const std::size_t length = ArithmeticExpression::NameLength(rest);
        if (length == 0)
            Fail(Failure::MissingOperand, "Missing operand");
        const std::string_view name = rest.substr(0, length);
        double value = 0.0;
        // A null lookup makes every name unknown. The position moves only after success, so the
        // caret marks the start of the name.
        if (mLookup == nullptr || ! mLookup(mTable, name, value))
            Fail(Failure::UnknownConstant, "Unknown constant: " + std::string(name));
        mPosition += length;
        return value;
    }

    std::string_view mText;
    ArithmeticExpression::Lookup mLookup;
    const void* mTable;
    std::size_t mPosition = 0;
    int mDepth = 0;
};

} // namespace

double ArithmeticExpression::Evaluate(std::string_view expression, Lookup lookup, const void* table)
{
    ExpressionCursor cursor(expression, lookup, table);
    return cursor.EvaluateWhole();
}

std::size_t ArithmeticExpression::NameLength(std::string_view text) noexcept
{
    std::size_t position = 0;
    for (;;)
    {
        // For "gain{a b}+1" the search stops at the "{" at 4, resumes at 9 after the "}" at 8, and
        // stops at the "+", so the length is 9.
        const std::size_t reserved = text.find_first_of(kReservedCharacters, position);
        if (reserved == std::string_view::npos)
            return text.size();
        if (text[reserved] != '{')
            return reserved;
        // A braced part belongs to the name; an unclosed "{" is an ordinary character.
        const std::size_t close = text.find('}', reserved + 1);
        // The position always moves past the "{", so the loop ends. In "a{b c" the search resumes
        // at 2 and the length is 3.
        position = close == std::string_view::npos ? reserved + 1 : close + 1;
    }
}

} // namespace Corvell
