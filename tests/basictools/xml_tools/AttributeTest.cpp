/*
 * Checks how attributes are looked up and turned into booleans and version numbers, down to the
 * exact text of the errors. Most tests parse a short XML string, take an element or attribute
 * pointer from it and pass that to the function under test. The pointers belong to the parsed
 * document, which has to stay alive until their last use. CException failures go through
 * FailureOf, which turns them into comparable strings. The boolean tests build up in layers: plain
 * spellings, then named numeric constants, then text constants that are replaced before the
 * numeric lookup.
 */
#include "basictools/xml_tools/xml_tools.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <unordered_map>

using testing::StartsWith;

namespace
{
// The message of the CException a call raises, without its "(file:line)".
std::string FailureOf(const std::function<void()>& call)
{
    // Exceptions of other types are not caught here; they leave the function and gtest reports the
    // test as failed.
    try
    {
        call();
    }
    catch (const Corvell::CException& e)
    {
        const std::string what = e.what();
        // Cuts at the last opening parenthesis because the message may hold others: "Attribute
        // (name) required not defined(file:line)" keeps its "(name)".
        return what.substr(0, what.rfind('('));
    }
    // A call that returns normally gives a text that differs from the expected messages, so a
    // missing exception shows as a mismatch.
    return "no error";
}

// Holds one document at a time. Several suites use this fixture through an alias, which gives them
// a suite name of their own.
class XmlElement : public testing::Test
{
protected:
    xml_tools::Element* Parse(const std::string& text)
    {
        // Assigning destroys the document of an earlier call, so element pointers from that call
        // must not be used any more.
        mDocument = xml_tools::ParseString(text, false);
        return mDocument->mRoot;
    }
    std::unique_ptr<xml_tools::XmlDocument> mDocument;
};
} // namespace

TEST(GetAttributeNameForId, NamesTheFourIdentifiers)
{
    EXPECT_EQ("item", xml_tools::GetAttributeNameForId(0));
    EXPECT_EQ("path", xml_tools::GetAttributeNameForId(1));
    EXPECT_EQ("id", xml_tools::GetAttributeNameForId(2));
    EXPECT_EQ("name", xml_tools::GetAttributeNameForId(3));
}

TEST(GetAttributeNameForId, RefusesOtherIdentifiers)
{
    EXPECT_EQ("Attribute name not defined for id 4", FailureOf([] { xml_tools::GetAttributeNameForId(4); }));
    EXPECT_EQ("Attribute name not defined for id -1", FailureOf([] { xml_tools::GetAttributeNameForId(-1); }));
}

using GetRequiredAttribute = XmlElement;

// Names are compared with case, so "Name" is passed over, and of two equal names the earlier one
// wins. An attribute with an empty value counts as present.
TEST_F(GetRequiredAttribute, TakesFirstExactlyNamedAttribute)
{
    auto* e = Parse("<e Name=\"upper\" name=\"first\" name=\"second\" empty=\"\"/>");
    EXPECT_EQ("first", xml_tools::GetRequiredAttribute(e, "name"));
    EXPECT_EQ("", xml_tools::GetRequiredAttribute(e, "empty"));
}

// "nam" is shorter than the wanted name and "names" longer, so a comparison over the common length
// alone would wrongly match.
TEST_F(GetRequiredAttribute, FailsWhenAbsent)
{
    auto* e = Parse("<e nam=\"x\" names=\"y\"/>");
    EXPECT_EQ("Attribute (name) required not defined", FailureOf([&] { xml_tools::GetRequiredAttribute(e, "name"); }));
}

struct BoolCase
{
    const char* value;
    bool valid;
    // Read only when valid is true.
    bool expected;
};

class ParseBool : public testing::TestWithParam<BoolCase>
{
};

TEST_P(ParseBool, AcceptsOnlyTheFourExactSpellings)
{
    const BoolCase& c = GetParam();
    if (c.valid)
    {
        EXPECT_EQ(c.expected, xml_tools::ParseBool(c.value, "knob", "visible"));
        return;
    }
    // The refused value is quoted unchanged, so for an empty value the message ends right after
    // the colon and its space.
    EXPECT_EQ(std::string("Invalid argument for attribute visible in node knob: required one of 0, false, 1, true "
                          "instead of : ")
                  + c.value,
              FailureOf([&] { xml_tools::ParseBool(c.value, "knob", "visible"); }));
}

// There is no trimming and no case folding: " 1" and "True" are refused. "2" is refused too,
// although it is a nonzero number.
INSTANTIATE_TEST_SUITE_P(Values, ParseBool,
                         testing::Values(BoolCase { "0", true, false }, BoolCase { "false", true, false },
                                         BoolCase { "1", true, true }, BoolCase { "true", true, true },
                                         BoolCase { "True", false, false }, BoolCase { "yes", false, false },
                                         BoolCase { " 1", false, false }, BoolCase { "", false, false },
                                         BoolCase { "2", false, false }));

using BoolAttribute = XmlElement;

// Without an attribute there is no attribute name to report, so the message holds just the node
// name passed by the caller.
TEST_F(BoolAttribute, NullAttributeFailsWithTheCallersNodeName)
{
    const std::map<std::string, double, std::less<>> constants;
    const std::string expected = "Attribute empty for node knob";
    EXPECT_EQ(expected, FailureOf([] { xml_tools::ReadBoolAttribute(nullptr, "knob"); }));
    EXPECT_EQ(expected, FailureOf([&] { xml_tools::ReadBoolAttributeWithConstants(nullptr, "knob", constants); }));
}

TEST_F(BoolAttribute, ReadsValueAndNamesAttributeInMessage)
{
    auto* e = Parse("<knob on=\"true\" off=\"no\"/>");
    EXPECT_TRUE(xml_tools::ReadBoolAttribute(xml_tools::FindAttribute(e, "on"), "knob"));
    // The element is called knob but the caller passes "panel", and the message says panel: the
    // node name comes from the argument, the attribute name from the attribute itself.
    EXPECT_EQ("Invalid argument for attribute off in node panel: required one of 0, false, 1, true instead of : no",
              FailureOf([&] { xml_tools::ReadBoolAttribute(xml_tools::FindAttribute(e, "off"), "panel"); }));
}

struct ConstantCase
{
    double constant;
    bool valid;
    bool expected;
    // The rounded constant as the error message shows it; compared only for refused constants.
    const char* rounded;
};

class BoolWithConstants : public testing::TestWithParam<ConstantCase>
{
protected:
    // Has to be declared before mAttribute, whose initialiser reads it: members are initialised in
    // the order of their declaration.
    std::unique_ptr<xml_tools::XmlDocument> mDocument = xml_tools::ParseString("<knob visible=\"SHOW\"/>", false);
    const xml_tools::Attribute* mAttribute = xml_tools::FindAttribute(mDocument->mRoot, "visible");
};

// The value of the constant SHOW takes the place of the attribute text, is rounded to a whole
// number and must then be 0 or 1. So 0.5 becomes 1 and gives true, while -0.5 becomes -1 and is
// refused.
TEST_P(BoolWithConstants, RoundsConstantHalvesAwayFromZero)
{
    const ConstantCase& c = GetParam();
    const std::unordered_map<std::string, double> hashed { { "SHOW", c.constant } };
    const std::map<std::string, double> ordered { { "SHOW", c.constant } };
    if (c.valid)
    {
        EXPECT_EQ(c.expected, xml_tools::ReadBoolAttributeWithConstants(mAttribute, "knob", hashed));
        EXPECT_EQ(c.expected, xml_tools::ReadBoolAttributeWithConstants(mAttribute, "knob", ordered));
        return;
    }
    // The message quotes the rounded number, neither the name SHOW nor the raw constant: -0.5 is
    // reported as "-1".
    EXPECT_EQ(std::string("Invalid argument for attribute visible in node knob: required one of 0, false, 1, true "
                          "instead of : ")
                  + c.rounded,
              FailureOf([&] { xml_tools::ReadBoolAttributeWithConstants(mAttribute, "knob", hashed); }));
}

INSTANTIATE_TEST_SUITE_P(Constants, BoolWithConstants,
                         testing::Values(ConstantCase { 1.4, true, true, "1" }, ConstantCase { 0.49, true, false, "0" },
                                         ConstantCase { 0.5, true, true, "1" }, ConstantCase { -0.4, true, false, "0" },
                                         ConstantCase { 2.0, false, false, "2" }, ConstantCase { -0.5, false, false, "-1" }));

// "SHOWN" merely begins with the name of the constant. Names must match the whole value, so the
// text goes on to the plain boolean check and fails there.
TEST_F(BoolAttribute, ValueThatIsNoConstantIsParsedAsItStands)
{
    auto* e = Parse("<knob a=\"true\" b=\"SHOWN\"/>");
    const std::unordered_map<std::string, double> constants { { "SHOW", 1.0 } };
    EXPECT_TRUE(xml_tools::ReadBoolAttributeWithConstants(xml_tools::FindAttribute(e, "a"), "knob", constants));
    EXPECT_THROW(xml_tools::ReadBoolAttributeWithConstants(xml_tools::FindAttribute(e, "b"), "knob", constants),
                 Corvell::CException);
}

struct VersionCase
{
    const char* value;
    int major;
    int minor;
    int patch;
};

// Uses WithParamInterface because XmlElement already derives from testing::Test; TestWithParam
// would bring in that base a second time.
class ParseVersion : public XmlElement, public testing::WithParamInterface<VersionCase>
{
};

TEST_P(ParseVersion, ReadsThreeNumbersLikeStoi)
{
    auto* e = Parse(std::string("<rootnode version=\"") + GetParam().value + "\"/>");
    // No row expects -1, so an output that is left unwritten is noticed.
    int major = -1, minor = -1, patch = -1;
    EXPECT_TRUE(xml_tools::ParseVersion(e, major, minor, patch));
    EXPECT_EQ(GetParam().major, major);
    EXPECT_EQ(GetParam().minor, minor);
    EXPECT_EQ(GetParam().patch, patch);
}

INSTANTIATE_TEST_SUITE_P(Versions, ParseVersion,
                         testing::Values(VersionCase { "10.0.7", 10, 0, 7 }, VersionCase { "1.2.3b", 1, 2, 3 },
                                         VersionCase { " 1.+2.-3", 1, 2, -3 }, VersionCase { "1.2.3.4", 1, 2, 3 },
                                         VersionCase { "0.2147483647.-2147483648", 0, 2147483647, -2147483648 }));

using ParseVersionFailure = XmlElement;

TEST_F(ParseVersionFailure, NamesTheMissingPoints)
{
    int major = 0, minor = 0, patch = 0;
    auto* noPoint = Parse("<rootnode version=\"12\"/>");
    EXPECT_EQ("Version without . : 12", FailureOf([&] { xml_tools::ParseVersion(noPoint, major, minor, patch); }));
    // This destroys the document that noPoint points into, so each element is used up before the
    // next call to Parse.
    auto* onePoint = Parse("<rootnode version=\"1.2\"/>");
    EXPECT_EQ("Version without 2 . : 1.2", FailureOf([&] { xml_tools::ParseVersion(onePoint, major, minor, patch); }));
    auto* none = Parse("<rootnode/>");
    EXPECT_EQ("Attribute (version) required not defined",
              FailureOf([&] { xml_tools::ParseVersion(none, major, minor, patch); }));
}

// The outputs still hold 7 after both failures, although "1" is a valid number before "x" fails
// and "1.2" before the overflow. They may be written only once all three numbers are converted.
TEST_F(ParseVersionFailure, BadNumbersRaiseTheStoiErrorsAndWriteNothing)
{
    int major = 7, minor = 7, patch = 7;
    auto* letters = Parse("<rootnode version=\"1.x.3\"/>");
    // FailureOf does not help here, since it handles CException and these are standard exceptions.
    try
    {
        xml_tools::ParseVersion(letters, major, minor, patch);
        FAIL();
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ("invalid stoi argument", e.what());
    }
    // 2147483648 is one more than the largest 32-bit int.
    auto* huge = Parse("<rootnode version=\"1.2.2147483648\"/>");
    try
    {
        xml_tools::ParseVersion(huge, major, minor, patch);
        FAIL();
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ("stoi argument out of range", e.what());
    }
    EXPECT_EQ(7, major);
    EXPECT_EQ(7, minor);
    EXPECT_EQ(7, patch);
}

struct GetBoolCase
{
    const char* value;
    // When true, text constants are written as ${name} and may be part of a longer value; when
    // false, the whole value is taken as the name.
    bool referenceSyntax;
    bool expected;
};

class GetBoolAttribute : public testing::TestWithParam<GetBoolCase>
{
protected:
    // Text constants are replaced first and the result is then looked up here. "flag" becomes
    // "ON", then 1.0, hence true. "${pre}LF" becomes "HA" plus "LF", then 0.4, which rounds to 0,
    // hence false.
    const Corvell::NumericConstantsHash mNumbers { { "ON", 1.0 }, { "HALF", 0.4 } };
    const Corvell::TextConstants mTexts { { "yes", "true" }, { "flag", "ON" }, { "pre", "HA" }, { "true", "0" } };
};

TEST_P(GetBoolAttribute, SubstitutesTextThenNumericConstants)
{
    // Kept in a local variable because attribute points into this document.
    auto doc = xml_tools::ParseString(std::string("<knob v=\"") + GetParam().value + "\"/>", false);
    const xml_tools::Attribute* attribute = xml_tools::FindAttribute(doc->mRoot, "v");
    EXPECT_EQ(GetParam().expected,
              xml_tools::GetBoolAttribute(attribute, "knob", mNumbers, mTexts, GetParam().referenceSyntax));
}

INSTANTIATE_TEST_SUITE_P(
    Values, GetBoolAttribute,
    testing::Values(
        // The four plain spellings are never substituted, even when a constant has that name.
        GetBoolCase { "true", false, true }, GetBoolCase { "0", true, false },
        GetBoolCase { "yes", false, true }, GetBoolCase { "${yes}", true, true },
        GetBoolCase { "flag", false, true }, GetBoolCase { "${flag}", true, true },
        GetBoolCase { "${pre}LF", true, false }, GetBoolCase { "ON", true, true }));

TEST(GetBoolAttributeFailure, NamesNodeAndAttribute)
{
    auto doc = xml_tools::ParseString("<knob v=\"maybe\"/>", false);
    // The fixture above passes a NumericConstantsHash; this is the other table type the function
    // accepts.
    const Corvell::NumericConstants numbers;
    const Corvell::TextConstants texts;
    const xml_tools::Attribute* attribute = xml_tools::FindAttribute(doc->mRoot, "v");
    EXPECT_EQ("Invalid argument for attribute v in node knob: required one of 0, false, 1, true instead of : maybe",
              FailureOf([&] { xml_tools::GetBoolAttribute(attribute, "knob", numbers, texts, false); }));
    EXPECT_EQ("Attribute empty for node knob",
              FailureOf([&] { xml_tools::GetBoolAttribute(nullptr, "knob", numbers, texts, true); }));
}
