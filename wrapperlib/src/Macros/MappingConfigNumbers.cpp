/*
 * Turns attribute text into int, unsigned long or float with std::from_chars, which ignores the
 * locale. Each reader first drops leading blanks and splits off one sign, then converts the
 * digits, then maps the error code to the exception type of the matching standard function. Text
 * after a valid number is ignored, so "12px" reads as 12.
 */
#include "wrapperlib/src/Macros/MappingConfigNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Corvell::WrapperLib
{
namespace
{

// The range from '\t' to '\r' covers tab, newline, vertical tab, form feed and carriage return,
// which with the space are the blanks of the C locale.
std::string_view SkipLeadingBlanks(std::string_view text) noexcept
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    return text.substr(i);
}

/** The sign and the digits that follow it; from_chars takes no '+'. */
struct SignedText
{
    bool negative = false;
    std::string_view digits;
};

SignedText SplitSign(std::string_view text) noexcept
{
    SignedText out;
    text = SkipLeadingBlanks(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        out.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A second sign is no number ("--1"), though from_chars would take it.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text = {};
    out.digits = text;
    return out;
}

} // namespace

int ParseMappingInt(std::string_view text)
{
    const SignedText split = SplitSign(text);
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(split.digits.data(), split.digits.data() + split.digits.size(), magnitude);
    if (error == std::errc::invalid_argument || end == split.digits.data())
        throw std::invalid_argument("invalid stoi argument");
    // A negative int reaches one further than a positive one: "-2147483648" has the magnitude
    // 2147483648, which passes with the limit raised by 1, while "2147483648" is out of range.
    const unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<int>::max()) + (split.negative ? 1 : 0);
    if (error == std::errc::result_out_of_range || magnitude > limit)
        throw std::out_of_range("stoi argument out of range");
    // Negating in long long keeps the lowest int representable on the way.
    const auto value = static_cast<long long>(magnitude);
    return static_cast<int>(split.negative ? -value : value);
}

unsigned long ParseMappingUnsigned(std::string_view text)
{
    const SignedText split = SplitSign(text);
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(split.digits.data(), split.digits.data() + split.digits.size(), value);
    // The minus sign is already split off, so without this test "-5" would read as 5.
    if (split.negative || error == std::errc::invalid_argument || end == split.digits.data())
        throw std::invalid_argument("invalid stoul argument");
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("stoul argument out of range");
    return value;
}

float ParseMappingFloat(std::string_view text)
{
    const SignedText split = SplitSign(text);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(split.digits.data(), split.digits.data() + split.digits.size(), value);
    if (error == std::errc::invalid_argument || end == split.digits.data())
        throw std::invalid_argument("invalid stof argument");
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("stof argument out of range");
    return split.negative ? -value : value;
}

} // namespace Corvell::WrapperLib
