/*
 * Evaluates colour texts to 32-bit ARGB and keeps a table of named colours. The two halves are
 * separate: the static parsing functions read their constants from the holder passed in and do not
 * look into the instance's table. ParseColour takes an expression apart and calls itself on the
 * pieces until a constant, hexadecimal digits or a toolkit name is left. Malformed text ends in an
 * exception that quotes the expression being read.
 */
#include "jucecorvelllib/src/graphics/AColour.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/graphics/AColourDefaults.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Moves the ends of the view without copying, so the result points into the caller's text and is
// valid no longer than that text.
std::string_view TrimBlanks(std::string_view text) noexcept
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0)
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
        text.remove_suffix(1);
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) noexcept
{
    return text.substr(0, prefix.size()) == prefix;
}

[[noreturn]] void ThrowMalformed(std::string_view text)
{
    CORVELL_THROW("Attribute color malformed " + std::string(text));
}

// Splits at the commas outside parentheses; false when the parentheses do not balance.
bool SplitTopLevel(std::string_view text, char separator, std::vector<std::string_view>& pieces)
{
    // Depth counts the open parentheses. In "mix(a,b,0.5),white,0.2" the commas inside mix( ) are
    // seen at depth 1 and skipped, which gives three pieces and lets mixes nest.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth < 0)
            return false;
        else if (text[i] == separator && depth == 0)
        {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last separator is a piece too, even when empty: "" gives one piece and
    // "a," gives two.
    pieces.push_back(text.substr(start));
    return depth == 0;
}

// The position of the first `character` outside parentheses, or npos.
std::size_t FindTopLevel(std::string_view text, char character) noexcept
{
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')')
            --depth;
        else if (text[i] == character && depth == 0)
            return i;
    }
    return std::string_view::npos;
}

// A fraction between 0 and 1 of a colour expression.
double EvaluateFraction(const BasicShared& holder, std::string_view expression, std::string_view whole)
{
    const double value = ArithmeticExpression::EvaluateOrThrow(TrimBlanks(expression), holder.mNumericConstants);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(value >= 0.0 && value <= 1.0))
        ThrowMalformed(whole);
    return value;
}

// Decides only which error text ParseColour raises: a word such as "panel-bg" is reported as an
// unknown constant, anything else as malformed.
bool LooksLikeName(std::string_view text) noexcept
{
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) != 0 || text[0] == '_'))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
    });
}

} // namespace

AColour::AColour()
{
    for (const NamedColourDefault& entry : kNamedColourDefaults)
        mNamedColours.emplace(entry.name, entry.argb);
}

std::uint32_t AColour::GetColour(std::string_view name) const
{
    // The map's transparent comparison lets a string_view be looked up without building a string.
    if (const auto found = mNamedColours.find(name); found != mNamedColours.end())
        return found->second;
    CLog::Log("gui", kLogError, "Colour " + std::string(name) + " not found.");
    return 0xFFFF0000u;
}

void AColour::SetColour(std::string_view name, std::uint32_t colour)
{
    mNamedColours.insert_or_assign(std::string(name), colour);
}

bool AColour::ParseColourValue(std::string_view text, std::uint32_t& colour)
{
    std::string_view digits = TrimBlanks(text);
    if (StartsWith(digits, "#"))
        digits.remove_prefix(1);
    else if (StartsWith(digits, "0x") || StartsWith(digits, "0X"))
        digits.remove_prefix(2);
    const bool allHex = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
    // Other lengths are not read as digits; "fff" goes on to the name lookup below and fails there
    // unless the toolkit knows such a colour.
    if (allHex && (digits.size() == 6 || digits.size() == 8))
    {
        // Each digit shifts in four bits, so eight digits fill the 32 bits exactly and cannot
        // overflow.
        std::uint32_t value = 0;
        for (char c : digits)
            value = (value << 4) | static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(c)) != 0
                                                                  ? c - '0'
                                                                  : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        // Six digits carry no alpha and are made opaque: "FF8000" becomes 0xFFFF8000. Eight digits
        // keep the alpha they spell, even 00.
        colour = digits.size() == 6 ? (0xFF000000u | value) : value;
        return true;
    }

    // Toolkit colour names are plain ASCII words; other bytes may not even be valid UTF-8.
    const std::string_view trimmed = TrimBlanks(text);
    // The test runs on the text before its prefix was removed, so "#white" is refused here instead
    // of being read as "white".
    if (trimmed.empty() || !std::all_of(trimmed.begin(), trimmed.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ';
        }))
        return false;
    // The toolkit answers a default for unknown names: two different defaults tell them apart.
    const juce::String name(juce::CharPointer_UTF8(std::string(TrimBlanks(text)).c_str()));
    const juce::Colour first = juce::Colours::findColourForName(name, juce::Colour(0x00000001u));
    const juce::Colour second = juce::Colours::findColourForName(name, juce::Colour(0x00000002u));
    if (first != second)
        return false;
    colour = first.getARGB();
    return true;
}

std::uint32_t AColour::ParseColour(const BasicShared& holder, std::string_view text)
{
    const std::string_view value = TrimBlanks(text);
    if (value.empty())
        CORVELL_THROW("Attribute color empty");

    // Four characters for "mix(" and one for ")" are cut off. A text such as "mix(a,b,0.5)/0.5"
    // does not end in ")" and goes to the alpha branch, with the mix as its base.
    if (StartsWith(value, "mix(") && value.back() == ')')
    {
        std::vector<std::string_view> arguments;
        if (!SplitTopLevel(value.substr(4, value.size() - 5), ',', arguments) || arguments.size() != 3)
            ThrowMalformed(value);
        const juce::Colour first(ParseColour(holder, arguments[0]));
        const juce::Colour second(ParseColour(holder, arguments[1]));
        const double amount = EvaluateFraction(holder, arguments[2], value);
        // The amount is the share of the second colour: 0 gives the first one, 1 the second.
        return first.interpolatedWith(second, static_cast<float>(amount)).getARGB();
    }

    // The first slash outside parentheses splits the text, so further slashes belong to the alpha
    // expression. The base's own alpha is replaced, not multiplied.
    if (const std::size_t slash = FindTopLevel(value, '/'); slash != std::string_view::npos)
    {
        const juce::Colour base(ParseColour(holder, value.substr(0, slash)));
        const double alpha = EvaluateFraction(holder, value.substr(slash + 1), value);
        return base.withAlpha(static_cast<float>(alpha)).getARGB();
    }

    // Constants come before digits and toolkit names, so a constant called "facade" wins over the
    // hexadecimal reading of the same letters.
    if (const auto constant = holder.mColourConstants.find(value); constant != holder.mColourConstants.end())
        return constant->second;

    std::uint32_t colour = 0;
    if (ParseColourValue(value, colour))
        return colour;
    if (LooksLikeName(value))
        CORVELL_THROW(std::string(value) + " is not a valid color constant name.");
    ThrowMalformed(value);
}

std::uint32_t AColour::ColourFromAttribute(const XmlAttribute* attribute, const BasicShared& holder)
{
    if (attribute == nullptr)
        CORVELL_THROW("Attribute color empty - should be tested before calling function");
    return ParseColour(holder, std::string_view(attribute->value(), attribute->value_size()));
}

} // namespace Corvell::JuceCorvellLib
