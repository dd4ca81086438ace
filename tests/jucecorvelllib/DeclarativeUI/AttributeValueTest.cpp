/*
 * Checks what an attribute value gives for each conversion and what it says when it refuses. One
 * table drives the conversion test: each row runs a conversion, turns its result or its exception
 * message into text, and compares that text and the kind of failure. Equality is tested
 * separately, because it converts the right-hand value to the type of the left one and so isn't
 * symmetric.
 */
#include "jucecorvelllib/src/DeclarativeUI/AttributeValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

namespace
{

using Corvell::JuceCorvellLib::DeclarativeUI::AttributeValue;

struct ConversionCase
{
    const char* what;
    std::function<std::string()> convert;
    /** The result as text, or the exception's message. */
    std::string expected;
    /** 0: no exception, 1: std::invalid_argument, 2: std::out_of_range. */
    int failure;
};

// Returns the text to compare and reports through failure which of the two expected exceptions was
// thrown. Any other exception passes through and fails the test.
std::string Convert(const ConversionCase& c, int& failure)
{
    failure = 0;
    try
    {
        return c.convert();
    }
    catch (const std::invalid_argument& error)
    {
        failure = 1;
        return error.what();
    }
    catch (const std::out_of_range& error)
    {
        failure = 2;
        return error.what();
    }
}

// Wraps a conversion so that rows with different result types fit in one table. Numbers go through
// std::to_string, so a bool shows as "0" or "1" and a float with six decimals, as in "1.000000".
template <typename F>
std::function<std::string()> Text(F convert)
{
    return [convert] {
        // The choice has to be made at compile time, since std::to_string has no overload for
        // strings and the other branch would not compile.
        if constexpr (std::is_same_v<decltype(convert()), std::string>
                      || std::is_same_v<decltype(convert()), const std::string&>)
            return std::string(convert());
        else
            return std::to_string(convert());
    };
}

// Opaque red, with alpha in the top byte. The messages print it as the eight hex digits FFFF0000.
const juce::Colour kRed(0xFFFF0000);

// Failure 2 is a number outside the target's range, failure 1 a kind of value that the conversion
// doesn't accept. Doubles are cut towards zero, so 1.9 gives 1 and -1.9 gives -1, yet -0.5 is
// refused for uint64 instead of becoming 0. 2^31 is one above the largest int, while -2^31 is the
// smallest and fits. Strings are refused even when they hold digits, as "12" shows. NaN fits no
// int64 but counts as false for bool.
const ConversionCase kConversions[] = {
    { "int of 2^31", Text([] { return AttributeValue(std::int64_t(2147483648LL)).ToInt(); }),
      "Attribute value '2147483648' doesn't fit in an int.", 2 },
    { "int of -2^31", Text([] { return AttributeValue(std::int64_t(-2147483648LL)).ToInt(); }), "-2147483648", 0 },
    { "int64 of 1.9", Text([] { return AttributeValue(1.9).ToInt64(); }), "1", 0 },
    { "int64 of -1.9", Text([] { return AttributeValue(-1.9).ToInt64(); }), "-1", 0 },
    { "int64 of 1e19", Text([] { return AttributeValue(1e19).ToInt64(); }),
      "Attribute value '10000000000000000000.000000' doesn't fit in an int64.", 2 },
    { "int64 of a large unsigned", Text([] { return AttributeValue(std::uint64_t(1) << 63).ToInt64(); }),
      "Attribute value '9223372036854775808' doesn't fit in an int64.", 2 },
    { "int64 of NaN", Text([] { return AttributeValue(std::numeric_limits<double>::quiet_NaN()).ToInt64(); }),
      "Attribute value 'nan' doesn't fit in an int64.", 2 },
    { "unsigned of -1", Text([] { return AttributeValue(-1).ToUnsigned(); }),
      "Attribute value '-1' doesn't fit in an uint64.", 2 },
    { "unsigned of 2^32", Text([] { return AttributeValue(std::uint64_t(4294967296ULL)).ToUnsigned(); }),
      "Attribute value '4294967296' doesn't fit in an unsigned.", 2 },
    { "uint64 of -0.5", Text([] { return AttributeValue(-0.5).ToUInt64(); }),
      "Attribute value '-0.500000' doesn't fit in an uint64.", 2 },
    { "bool of 0.0", Text([] { return AttributeValue(0.0).ToBool(); }), "0", 0 },
    { "bool of 0.5", Text([] { return AttributeValue(0.5).ToBool(); }), "1", 0 },
    { "bool of NaN", Text([] { return AttributeValue(std::numeric_limits<double>::quiet_NaN()).ToBool(); }), "0", 0 },
    { "bool of \"1\"", Text([] { return AttributeValue("1").ToBool(); }),
      "std::string attribute '1' can't convert to bool.", 1 },
    { "bool of a colour", Text([] { return AttributeValue(kRed).ToBool(); }),
      "Colour attribute 'FFFF0000' can't convert to bool", 1 },
    { "int of a string", Text([] { return AttributeValue("12").ToInt(); }),
      "std::string attribute '12' can't implicitly convert to int. Use ToInt()", 1 },
    { "unsigned of a string", Text([] { return AttributeValue("12").ToUnsigned(); }),
      "std::string attribute '12' can't implicitly convert to unsigned. Use ToUnsigned()", 1 },
    { "double of a string", Text([] { return AttributeValue("x").ToDouble(); }),
      "std::string attribute 'x' can't implicitly convert to double. Use ToDouble()", 1 },
    { "colour of a string", Text([] { return AttributeValue("red").ToColour().getARGB(); }),
      "std::string attribute 'red' can't implicitly convert to Colour. Use ToColour()", 1 },
    { "int of a colour", Text([] { return AttributeValue(kRed).ToInt(); }),
      "Colour attribute 'FFFF0000' can't convert to int", 1 },
    { "unsigned of a colour", Text([] { return AttributeValue(kRed).ToUnsigned(); }),
      "Colour attribute 'FFFF0000' can't convert to int", 1 },
    { "double of a colour", Text([] { return AttributeValue(kRed).ToDouble(); }),
      "Colour attribute 'FFFF0000' can't convert to double", 1 },
    { "string of a colour", Text([] { return AttributeValue(kRed).ToString(); }),
      "Colour attribute 'FFFF0000' can't implicitly convert to string. Use ToString().", 1 },
    { "string of a number", Text([] { return AttributeValue(3).ToString(); }),
      "Number attribute '3' can't implicitly convert to string. Use ToString().", 1 },
    { "colour of a number", Text([] { return AttributeValue(3.5).ToColour().getARGB(); }),
      "Number attribute '3.500000' can't convert to juce::Colour.", 1 },
    { "float of 1e39", Text([] { return AttributeValue(1e39).ToFloat(); }),
      "Attribute value '999999999999999939709166371603178586112.000000' doesn't fit in a float.", 2 },
    { "float of true", Text([] { return AttributeValue(true).ToFloat(); }), "1.000000", 0 },
    { "referred string", Text([] {
          // Static storage keeps the string alive longer than the value that refers to it.
          static const std::string text = "held";
          return AttributeValue::Referring(text).ToString();
      }), "held", 0 },
};

TEST(AttributeValueTest, ConversionsConvertOrRefuseWithTheirMessage)
{
    for (const ConversionCase& c : kConversions)
    {
        int failure = 0;
        // This call fills failure, so it has to stay ahead of the check on the next line.
        EXPECT_EQ(Convert(c, failure), c.expected) << c.what;
        EXPECT_EQ(failure, c.failure) << c.what;
    }
}

TEST(AttributeValueTest, EqualityConvertsTheOtherValue)
{
    // The left value decides the type. Here 1.7 is cut to the int 1 and matches, and below 5
    // becomes true. With the double on the left nothing is cut, so 1.5 is compared with 1.0 and
    // differs.
    EXPECT_TRUE(AttributeValue(1) == AttributeValue(1.7));
    EXPECT_TRUE(AttributeValue(true) == AttributeValue(5));
    EXPECT_FALSE(AttributeValue(1.5) == AttributeValue(1));
    const std::string held = "abc";
    EXPECT_TRUE(AttributeValue("abc") == AttributeValue::Referring(held));
    EXPECT_TRUE(AttributeValue(kRed) == AttributeValue(juce::Colour(0xFFFF0000)));
    // Comparing a string with a number throws instead of giving false, because the number refuses
    // to become a string. Callers that mix kinds have to expect this.
    EXPECT_THROW((void) (AttributeValue("abc") == AttributeValue(1)), std::invalid_argument);
    // A referring string has its own tag even though it compares equal to an owned one above.
    EXPECT_EQ(AttributeValue::Referring(held).GetTag(), 5u);
    EXPECT_EQ(AttributeValue(3u).GetTag(), 2u);
}

} // namespace
