/*
 * Implements the checked conversions of a tagged attribute value. Each conversion switches on the
 * variant's index, so the case numbers must follow the order of the alternatives in Storage. The
 * narrow conversions go through the wide ones and then check their own range, while equality
 * converts the other operand to this value's alternative. Refusals go through helpers that never
 * return and put the value's text in the exception.
 */
#include "jucecorvelllib/src/DeclarativeUI/AttributeValue.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{
// Both powers of two are exact as doubles, whereas the largest 64-bit integers are not and would
// round up to them; hence range checks against these use a strict less-than.
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

std::string ColourText(juce::Colour colour)
{
    // Hex conversion drops leading zeros, so a colour with zero alpha such as 0x00FF8000 is padded
    // back to 00FF8000.
    return juce::String::toHexString(static_cast<int>(colour.getARGB())).paddedLeft('0', 8).toUpperCase().toStdString();
}

[[noreturn]] void DoesNotFit(const std::string& value, std::string_view what)
{
    throw std::out_of_range("Attribute value '" + value + "' doesn't fit in " + std::string(what) + ".");
}
} // namespace

std::string AttributeValue::Describe() const
{
    switch (mValue.index())
    {
    case 0: return std::get<0>(mValue) ? "1" : "0";
    case 1: return std::to_string(std::get<1>(mValue));
    case 2: return std::to_string(std::get<2>(mValue));
    case 3: return std::to_string(std::get<3>(mValue));
    case 6: return ColourText(std::get<6>(mValue));
    // Only the string alternatives arrive here. ToString calls Describe for the other alternatives
    // alone, so the two never recurse endlessly.
    default: return ToString();
    }
}

// Call this only on a string value: for another alternative, ToString would throw its own message
// first.
void AttributeValue::RefuseNumberFromText(std::string_view target, std::string_view use) const
{
    throw std::invalid_argument("std::string attribute '" + ToString() + "' can't implicitly convert to "
                                + std::string(target) + ". Use " + std::string(use) + "()");
}

void AttributeValue::RefuseColour(std::string_view target) const
{
    throw std::invalid_argument("Colour attribute '" + Describe() + "' can't convert to " + std::string(target));
}

bool AttributeValue::ToBool() const
{
    switch (mValue.index())
    {
    case 0: return std::get<0>(mValue);
    case 1: return std::get<1>(mValue) != 0;
    case 2: return std::get<2>(mValue) != 0;
    // Zero of either sign is false, and so is NaN, because both comparisons fail for it.
    case 3: return std::get<3>(mValue) < 0.0 || std::get<3>(mValue) > 0.0;
    // RefuseColour never returns, so control does not fall into the string case below.
    case 6: RefuseColour("bool");
    default: throw std::invalid_argument("std::string attribute '" + ToString() + "' can't convert to bool.");
    }
}

std::int64_t AttributeValue::ToInt64() const
{
    switch (mValue.index())
    {
    case 0: return std::get<0>(mValue) ? 1 : 0;
    case 1: return std::get<1>(mValue);
    case 2:
        // Compared as unsigned, so that a value above the signed maximum is caught before the cast
        // could make it negative.
        if (std::get<2>(mValue) > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            DoesNotFit(Describe(), "an int64");
        return static_cast<std::int64_t>(std::get<2>(mValue));
    case 3:
    {
        const double value = std::get<3>(mValue);
        // 2^63 itself does not fit; NaN fits nowhere.
        if (!(value >= -kTwoPow63 && value < kTwoPow63))
            DoesNotFit(Describe(), "an int64");
        return static_cast<std::int64_t>(value);
    }
    case 6: RefuseColour("int");
    default: RefuseNumberFromText("int", "ToInt");
    }
}

std::uint64_t AttributeValue::ToUInt64() const
{
    switch (mValue.index())
    {
    case 0: return std::get<0>(mValue) ? 1 : 0;
    case 1:
        if (std::get<1>(mValue) < 0)
            DoesNotFit(Describe(), "an uint64");
        return static_cast<std::uint64_t>(std::get<1>(mValue));
    case 2: return std::get<2>(mValue);
    case 3:
    {
        const double value = std::get<3>(mValue);
        // Written as a negated range so that NaN is refused too. The check comes before
        // truncation: -0.5 throws instead of becoming 0.
        if (!(value >= 0.0 && value < kTwoPow64))
            DoesNotFit(Describe(), "an uint64");
        return static_cast<std::uint64_t>(value);
    }
    case 6: RefuseColour("int");
    default: RefuseNumberFromText("unsigned", "ToUnsigned");
    }
}

int AttributeValue::ToInt() const
{
    // A double is already truncated here, so 2147483647.5 passes as 2147483647, while 3000000000
    // fits 64 bits but throws below.
    const std::int64_t value = ToInt64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        DoesNotFit(Describe(), "an int");
    return static_cast<int>(value);
}

unsigned AttributeValue::ToUnsigned() const
{
    // Negative input has already been refused by ToUInt64, which leaves only the upper bound to
    // check.
    const std::uint64_t value = ToUInt64();
    if (value > std::numeric_limits<unsigned>::max())
        DoesNotFit(Describe(), "an unsigned");
    return static_cast<unsigned>(value);
}

double AttributeValue::ToDouble() const
{
    switch (mValue.index())
    {
    case 0: return std::get<0>(mValue) ? 1.0 : 0.0;
    case 1: return static_cast<double>(std::get<1>(mValue));
    case 2: return static_cast<double>(std::get<2>(mValue));
    case 3: return std::get<3>(mValue);
    case 6: RefuseColour("double");
    default: RefuseNumberFromText("double", "ToDouble");
    }
}

float AttributeValue::ToFloat() const
{
    const double value = ToDouble();
    // Infinity exceeds the limit and throws; NaN compares false and passes through as a float NaN.
    if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        DoesNotFit(Describe(), "a float");
    return static_cast<float>(value);
}

const std::string& AttributeValue::ToString() const
{
    if (mValue.index() == 4)
        return std::get<4>(mValue);
    // The returned reference is to the outside string itself, so it is valid only while that
    // string lives.
    if (mValue.index() == 5)
        return std::get<5>(mValue).get();
    if (IsColour())
        throw std::invalid_argument("Colour attribute '" + Describe()
                                    + "' can't implicitly convert to string. Use ToString().");
    throw std::invalid_argument("Number attribute '" + Describe() + "' can't implicitly convert to string. Use ToString().");
}

juce::Colour AttributeValue::ToColour() const
{
    if (IsColour())
        return std::get<6>(mValue);
    if (IsString())
        RefuseNumberFromText("Colour", "ToColour");
    throw std::invalid_argument("Number attribute '" + Describe() + "' can't convert to juce::Colour.");
}

// The left side decides how the comparison is done: integer 3 equals double 3.9, which truncates
// to 3, but 3.9 on the left does not equal 3. An operand that cannot be converted throws instead
// of comparing unequal, so check the types first where they may differ.
bool AttributeValue::operator==(const AttributeValue& other) const
{
    switch (mValue.index())
    {
    case 0: return std::get<0>(mValue) == other.ToBool();
    case 1: return std::get<1>(mValue) == other.ToInt64();
    case 2: return std::get<2>(mValue) == other.ToUInt64();
    case 3: return std::get<3>(mValue) == other.ToDouble();
    case 6: return std::get<6>(mValue) == other.ToColour();
    default: return ToString() == other.ToString();
    }
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
