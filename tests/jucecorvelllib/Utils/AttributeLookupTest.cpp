/*
 * Checks how an attribute is looked up on an element with an optional second element as fallback.
 * The lookups try the element first and turn to the fallback when it has no match. The tests share
 * one small document whose elements overlap on purpose, so the value found tells which element
 * answered.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

class AttributeLookupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // width is on both knob and style with different values, height on style alone, and bare
        // has no attributes. The element pointers belong to mDocument and last as long as it does.
        mDocument = ParseXml(R"(<r>
            <knob title="k" width="10" hover-color="red"/>
            <style width="20" height="30" hover-x="1"/>
            <bare/>
        </r>)");
        mKnob = mDocument->mRoot->first_node("knob");
        mStyle = mDocument->mRoot->first_node("style");
        mBare = mDocument->mRoot->first_node("bare");
    }

    static std::string ValueOf(const XmlAttribute* attribute)
    {
        return attribute == nullptr ? std::string("<none>") : std::string(attribute->value());
    }

    std::unique_ptr<xml_tools::XmlDocument> mDocument;
    XmlNode* mKnob = nullptr;
    XmlNode* mStyle = nullptr;
    XmlNode* mBare = nullptr;
};

TEST_F(AttributeLookupTest, ElementWinsOverFallbackAndFallbackFillsGaps)
{
    EXPECT_EQ(ValueOf(FindAttributeNode("width", mKnob, mStyle)), "10");
    EXPECT_EQ(ValueOf(FindAttributeNode("height", mKnob, mStyle)), "30");
    EXPECT_EQ(ValueOf(FindAttributeNode("height", mKnob, nullptr)), "<none>");
    EXPECT_EQ(ValueOf(FindAttributeNode("depth", mKnob, mStyle)), "<none>");
}

TEST_F(AttributeLookupTest, EmptyNameMatchesFirstAttribute)
{
    EXPECT_EQ(ValueOf(FindAttributeNode("", mKnob, mStyle)), "k");
    // bare has no first attribute to offer, so the first one of style answers, which is width.
    EXPECT_EQ(ValueOf(FindAttributeNode("", mBare, mStyle)), "20");
}

TEST_F(AttributeLookupTest, NameMustMatchExactly)
{
    EXPECT_EQ(ValueOf(FindAttributeNode("widt", mKnob, nullptr)), "<none>");
    EXPECT_EQ(ValueOf(FindAttributeNode("width2", mKnob, nullptr)), "<none>");
}

TEST_F(AttributeLookupTest, ByPartsJoinsPrefixAndSuffix)
{
    // The prefix is the second argument but comes first in the name: "color" and "hover-" look for
    // hover-color. The joined name must match in full, so hover-col finds nothing.
    EXPECT_EQ(ValueOf(FindAttributeByParts("color", "hover-", mKnob, mStyle)), "red");
    EXPECT_EQ(ValueOf(FindAttributeByParts("x", "hover-", mKnob, mStyle)), "1");
    EXPECT_EQ(ValueOf(FindAttributeByParts("col", "hover-", mKnob, mStyle)), "<none>");
    EXPECT_EQ(ValueOf(FindAttributeByParts("", "width", mKnob, nullptr)), "10");
}

TEST_F(AttributeLookupTest, PrefixTestLooksAtElementThenFallback)
{
    EXPECT_TRUE(HasAttributeWithPrefix("hover-", mKnob, nullptr));
    EXPECT_TRUE(HasAttributeWithPrefix("hover-", mBare, mStyle));
    // A null element is accepted here and simply has no match, while the two find functions raise
    // an error for it.
    EXPECT_TRUE(HasAttributeWithPrefix("hover-", nullptr, mStyle));
    EXPECT_FALSE(HasAttributeWithPrefix("disable-", mKnob, mStyle));
    EXPECT_FALSE(HasAttributeWithPrefix("hover-", mBare, nullptr));
    EXPECT_FALSE(HasAttributeWithPrefix("hover-", nullptr, nullptr));
}

TEST_F(AttributeLookupTest, NullElementIsAnError)
{
    EXPECT_EQ(ThrownText([] { FindAttributeNode("width", nullptr, nullptr); }),
              "Node null when accessing to attribute width");
    // The message gives the joined name, not the two parts.
    EXPECT_EQ(ThrownText([] { FindAttributeByParts("color", "hover-", nullptr, nullptr); }),
              "Node null when accessing to attribute hover-color");
}

} // namespace
