/*
 * Searches, splits, expands, compares and converts byte strings, mostly in one pass from left to
 * right. Several functions are thin layers over another: ReplaceAllCopy runs ReplaceAll on its own
 * copy, the set form of SplitString that yields strings copies the views of the other overload,
 * and the 32-bit AppendNumberText widens to the 64-bit one. Text that grows or shrinks is built in
 * a separate string, so positions found in the input stay valid throughout. The data shared
 * between functions is constant.
 */
#include "basictools/stlutils/utils.h"

#include "basictools/stlutils/CException.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <random>

namespace Corvell
{

namespace
{

constexpr std::string_view kReferenceStart = "${";

// Tests the ASCII range directly, so the locale plays no part and negative char values from UTF-8
// bytes are fine, which std::isdigit does not allow.
bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Gives 0 to 15, or -1 for anything else; HexToBytes relies on the negative result to tell a bad
// digit from the digit 0.
int HexDigitValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

[[noreturn]] void ThrowBracketsMismatch(std::string_view input)
{
    CORVELL_THROW("Brackets mismatch in string: " + std::string(input));
}

// Decimal texts of 0 to 255, computed at compile time. The entries have no terminating null, so a
// reader must take the length from sizes.
struct SmallNumberTable
{
    // Each entry holds up to three digits; sizes say how many are used.
    std::array<std::array<char, 3>, 256> digits {};
    std::array<unsigned char, 256> sizes {};

    constexpr SmallNumberTable()
    {
        for (unsigned n = 0; n < 256; ++n)
        {
            if (n >= 100)
            {
                // For 207 this gives 207 / 100 = 2, 207 / 10 % 10 = 0 and 207 % 10 = 7.
                digits[n] = { char('0' + n / 100), char('0' + n / 10 % 10), char('0' + n % 10) };
                sizes[n] = 3;
            }
            else if (n >= 10)
            {
                digits[n] = { char('0' + n / 10), char('0' + n % 10), 0 };
                sizes[n] = 2;
            }
            else
            {
                digits[n] = { char('0' + n), 0, 0 };
                sizes[n] = 1;
            }
        }
    }
};

constexpr SmallNumberTable kSmallNumberTexts;

} // namespace

bool ReplaceAll(std::string& text, std::string_view search, std::string_view replacement)
{
    // An empty search string would be found at every position without moving forward, and the loop
    // below would not end.
    if (search.empty())
        return false;

    std::size_t position = text.find(search);
    if (position == std::string::npos)
        return false;

    // Built beside the text: replacing in place moves the tail once per occurrence.
    std::string replaced;
    replaced.reserve(text.size());
    std::size_t copied = 0;
    // The search goes on after the whole match, so matches do not overlap: "aa" in "aaa" is
    // replaced once and the last "a" is kept. The text stays untouched until the loop is over, so
    // the search and replacement views may even point into it.
    for (; position != std::string::npos; position = text.find(search, copied))
    {
        replaced.append(text, copied, position - copied);
        replaced.append(replacement);
        copied = position + search.size();
    }
    replaced.append(text, copied);
    text = std::move(replaced);
    return true;
}

std::string ReplaceAllCopy(std::string text, std::string_view search, std::string_view replacement)
{
    ReplaceAll(text, search, replacement);
    return text;
}

void SplitString(std::string_view text, std::vector<std::string>& tokens, std::string_view separators,
                 bool wholeSeparator)
{
    if (! wholeSeparator)
    {
        std::vector<std::string_view> views;
        SplitString(text, views, separators);
        tokens.insert(tokens.end(), views.begin(), views.end());
        return;
    }

    // An empty separator would never advance: the whole text is the only token.
    if (separators.empty())
    {
        tokens.emplace_back(text);
        return;
    }

    // Only one leading separator is dropped: ",,a" on "," still gives an empty token before "a".
    std::size_t start = 0;
    if (text.substr(0, separators.size()) == separators)
        start = separators.size();

    for (;;)
    {
        const std::size_t next = text.find(separators, start);
        if (next == std::string_view::npos)
        {
            // After a trailing separator start equals text.size(), which substr accepts, so the
            // last token is then empty. An empty text also gives one empty token.
            tokens.emplace_back(text.substr(start));
            return;
        }
        tokens.emplace_back(text.substr(start, next - start));
        start = next + separators.size();
    }
}

void SplitString(std::string_view text, std::vector<std::string_view>& views, std::string_view separators)
{
    if (separators.empty())
    {
        if (! text.empty())
            views.push_back(text);
        return;
    }

    // Jumping to the next character outside the set passes a whole run of separators at once, so
    // no empty view arises; a text made only of separators adds nothing.
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos)
    {
        const std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos)
        {
            views.push_back(text.substr(start));
            return;
        }
        views.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
}

std::string ReplaceVariables(std::string_view text, const StringVariables& variables)
{
    std::size_t reference = text.find(kReferenceStart);
    if (reference == std::string_view::npos)
        return std::string(text);

    // The input is read once, left to right: every delimiter lies in it, since inserted values
    // are never scanned. The references still open are a stack of positions in the output,
    // not a recursion, so that a text nested thousands of levels deep cannot exhaust the stack;
    // the reference that closes is always the last part of the output.
    std::string expanded;
    expanded.reserve(text.size() * 2);
    std::vector<std::size_t> openReferences;
    std::size_t position = 0;
    for (;;)
    {
        if (openReferences.empty())
        {
            // Outside a reference only "${" matters, so a lone "}" is copied as plain text.
            reference = text.find(kReferenceStart, position);
            if (reference == std::string_view::npos)
            {
                expanded.append(text.substr(position));
                return expanded;
            }
            expanded.append(text.substr(position, reference - position));
            // The stored position is that of the "$" in the output, not in the input, because
            // earlier expansions may have changed the length. With b = 1 and a1 = x, "${a${b}}"
            // stacks 0 and 3; closing the inner one leaves "${a1", and the outer one then looks up
            // "a1" and gives "x".
            openReferences.push_back(expanded.size());
            expanded.append(kReferenceStart);
            position = reference + kReferenceStart.size();
            continue;
        }

        std::size_t delimiter = position;
        while (delimiter < text.size() && text[delimiter] != '}'
               && ! (text[delimiter] == '$' && delimiter + 1 < text.size() && text[delimiter + 1] == '{'))
            ++delimiter;
        // The input ended while at least one reference was still open.
        if (delimiter == text.size())
            ThrowBracketsMismatch(text);

        expanded.append(text.substr(position, delimiter - position));
        if (text[delimiter] == '$')
        {
            openReferences.push_back(expanded.size());
            expanded.append(kReferenceStart);
            position = delimiter + kReferenceStart.size();
            continue;
        }

        const std::size_t referenceStart = openReferences.back();
        openReferences.pop_back();
        // This view points into the output, so the lookup must be finished before the output is
        // resized or appended to.
        const std::string_view name(expanded.data() + referenceStart + kReferenceStart.size(),
                                    expanded.size() - referenceStart - kReferenceStart.size());
        const auto found = variables.find(name);
        if (found == variables.end())
        {
            // The "${" and the name are already in the output, so adding the bracket restores the
            // reference text. Inside an outer reference that text becomes part of the outer name.
            expanded.push_back('}');
        }
        else
        {
            expanded.resize(referenceStart);
            expanded.append(found->second);
        }
        position = delimiter + 1;
    }
}

// For "${" the index is that of the "{", so the caller can tell an opening from a closing by the
// character at the result and can resume one past it.
std::size_t NextReferenceDelimiter(const std::string& text, std::size_t from) noexcept
{
    for (std::size_t i = from; i < text.size(); ++i)
    {
        if (text[i] == '}')
            return i;
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '{')
            return i + 1;
    }
    return std::string::npos;
}

bool NaturalLess(std::string_view first, std::string_view second) noexcept
{
    if (first.empty())
        return ! second.empty();
    if (second.empty())
        return false;

    std::size_t i = 0;
    while (i < first.size() && i < second.size() && first[i] == second[i])
        ++i;
    // One text is a prefix of the other, or both are equal; equal texts give false, as a strict
    // ordering needs.
    if (i == first.size() || i == second.size())
        return first.size() < second.size();

    // Plain char may be signed or unsigned depending on the platform. The cast fixes the order:
    // bytes from 0x80 up are negative and sort before ASCII.
    const auto firstChar = static_cast<signed char>(first[i]);
    const auto secondChar = static_cast<signed char>(second[i]);
    if (! IsDigit(first[i]) || ! IsDigit(second[i]))
        return firstChar < secondChar;

    // Digit runs compare as numbers of any length: drop leading zeros, then the longer run is
    // the larger number, and runs of equal length compare digit by digit.
    const auto digitRun = [i](std::string_view s) {
        std::size_t end = i;
        while (end < s.size() && IsDigit(s[end]))
            ++end;
        std::size_t start = i;
        // The last digit is kept even when it is zero, so a run such as "00" becomes "0" and not
        // an empty view.
        while (start + 1 < end && s[start] == '0')
            ++start;
        return s.substr(start, end - start);
    };
    const std::string_view firstRun = digitRun(first);
    const std::string_view secondRun = digitRun(second);
    if (firstRun.size() != secondRun.size())
        return firstRun.size() < secondRun.size();
    const int order = firstRun.compare(secondRun);
    if (order != 0)
        return order < 0;
    // The numbers are equal and differ only in leading zeros, so the first differing character
    // decides: "a01" sorts before "a1". Without this, two different texts would count as
    // equivalent.
    return firstChar < secondChar;
}

bool IsFloatString(const std::string& text)
{
    std::istringstream stream(text);
    // Without this the stream would skip leading blanks and accept " 1".
    stream >> std::noskipws;
    float value = 0.0f;
    stream >> value;
    // Stopping short of the end means that characters were left over, as in "1.5x".
    if (stream.fail() || ! stream.eof())
        return false;

    // The stream accepts values that underflow to zero or a denormal; they are no floats here.
    errno = 0;
    // Only errno matters here. strtof sets it on a range error but does not clear it on success,
    // hence the reset before the call; the caller's errno is lost.
    const float checked = std::strtof(text.c_str(), nullptr);
    (void) checked;
    return errno != ERANGE;
}

std::string HexToBytes(const std::string& hexText)
{
    std::string bytes;
    if (hexText.size() % 2 != 0)
        return bytes;

    bytes.reserve(hexText.size() / 2);
    for (std::size_t i = 0; i < hexText.size(); i += 2)
    {
        const int high = HexDigitValue(hexText[i]);
        const int low = HexDigitValue(hexText[i + 1]);
        int value = 0;
        // A bad first digit gives 0 whatever follows, and a bad second digit leaves the first one
        // unscaled: "4g" gives 4, not 64.
        if (high >= 0)
            value = low >= 0 ? high * 16 + low : high;
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

std::string& AppendNumberText(std::string& text, std::uint64_t number)
{
    // Besides being quick, this branch handles 0, for which the loop below would write no digit.
    if (number < 256)
    {
        const auto n = static_cast<std::size_t>(number);
        text.append(kSmallNumberTexts.digits[n].data(), kSmallNumberTexts.sizes[n]);
        return text;
    }

    // Twenty digits are enough for the largest 64-bit value, 18446744073709551615.
    char digits[20];
    std::size_t count = 0;
    while (number != 0)
    {
        // Digits come out lowest first, so 305 is stored as 5, 0, 3 and then appended from the
        // back.
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    while (count != 0)
        text.push_back(digits[--count]);
    return text;
}

std::string& AppendNumberText(std::string& text, std::uint32_t number)
{
    return AppendNumberText(text, static_cast<std::uint64_t>(number));
}

std::string FillRandomHex(std::string pattern)
{
    static constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::random_device device;
    std::mt19937 generator(device());
    for (char& c : pattern)
        if (c == '%')
            c = kHexDigits[generator() & 0xF];
    return pattern;
}

void UpperCaseDriveLetter(std::string& path)
{
    // The length test comes first because it guards the three indexed reads. A separator is
    // required, so "c:" and "c:name" stay as they are.
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/'))
        if (path[0] >= 'a' && path[0] <= 'z')
            path[0] = static_cast<char>(path[0] - 'a' + 'A');
}

} // namespace Corvell
