/*
 * Checks how attribute readers turn XML attributes into text and flags. A reader looks in the node
 * itself, then in a fallback node, and then either replaces constant names in the value, returns a
 * default or throws with the attribute's name. The fixture parses one small document and fills the
 * constant tables the readers draw on; a test picks the node, the fallback and the syntax mode.
 * The last test needs no document and covers a switch that is read from a numeric constant alone.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

class TextReadersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The attributes are spread on purpose: image is on both nodes, so the knob's own value
        // has to win, while tooltip is only on the style, so it can only come through the
        // fallback.
        mDocument = ParseXml(R"(<r>
            <knob image="SKIN/knob.png" ref="${SKIN}/knob.png" flag="ON" plain="yes" raw="SKIN"/>
            <style image="style.png" tooltip="SKIN tip" flag="1"/>
        </r>)");
        mKnob = mDocument->mRoot->first_node("knob");
        mStyle = mDocument->mRoot->first_node("style");
        mShared.mTextConstants["SKIN"] = "dark";
        mShared.mNumericConstants["ON"] = 1.0;
        mShared.mNumericConstants["TWO"] = 2.0;
    }

    // Owns the parsed tree; the two node pointers below point into it and are valid only as long
    // as it lives.
    std::unique_ptr<xml_tools::XmlDocument> mDocument;
    XmlNode* mKnob = nullptr;
    XmlNode* mStyle = nullptr;
    BasicShared mShared;
};

TEST_F(TextReadersTest, RequiredStringIsSubstitutedInPlainNameMode)
{
    EXPECT_EQ(mShared.GetRequiredStringAttribute("image", mKnob, mStyle, "knob"), "dark/knob.png");
    // A value taken from the fallback node is substituted as well: "SKIN tip" becomes "dark tip".
    EXPECT_EQ(mShared.GetRequiredStringAttribute("tooltip", mKnob, mStyle, "knob"), "dark tip");
}

TEST_F(TextReadersTest, ReferenceModeExpandsOnlyBracedNames)
{
    // With this switch on, a bare SKIN is ordinary text and only ${SKIN} is a reference.
    mShared.mReferenceSyntax = true;
    EXPECT_EQ(mShared.GetRequiredStringAttribute("ref", mKnob, nullptr, ""), "dark/knob.png");
    EXPECT_EQ(mShared.GetRequiredStringAttribute("image", mKnob, nullptr, ""), "SKIN/knob.png");
}

TEST_F(TextReadersTest, MissingRequiredStringNamesAttributeAndContext)
{
    EXPECT_EQ(ThrownText([&] { mShared.GetRequiredStringAttribute("size", mKnob, mStyle, "knob k1"); }),
              "knob k1: Attribute (size) required not defined");
    // With an empty context the separating colon goes too, not just the name.
    EXPECT_EQ(ThrownText([&] { mShared.GetRequiredStringAttribute("size", mKnob, mStyle, ""); }),
              "Attribute (size) required not defined");
}

TEST_F(TextReadersTest, OptionalDefaultIsReturnedUnsubstituted)
{
    // The default spells a constant's name and still comes back as it is, while the same text read
    // from the XML on the next line turns into "dark".
    EXPECT_EQ(mShared.GetOptionalStringAttribute("size", mKnob, mStyle, "SKIN"), "SKIN");
    EXPECT_EQ(mShared.GetOptionalStringAttribute("raw", mKnob, mStyle, "x"), "dark");
}

TEST_F(TextReadersTest, RawValueIgnoresConstantsAndFallback)
{
    EXPECT_EQ(GetRequiredAttributeValue("raw", mKnob, "ctx"), "SKIN");
    // The tooltip exists on the style node, but this reader is given a single node and so reports
    // it as missing.
    EXPECT_EQ(ThrownText([&] { GetRequiredAttributeValue("tooltip", mKnob, "ctx"); }),
              "ctx: Attribute (tooltip) required not defined");
}

TEST_F(TextReadersTest, StringAliasComesFromTextConstants)
{
    EXPECT_EQ(GetConstStringAlias(mShared, "SKIN"), "dark");
    const std::string message = ThrownMessage([&] { GetConstStringAlias(mShared, "NOPE"); });
    // rfind with position 0 tests for a prefix, so whatever follows the function name in the
    // message is left open.
    EXPECT_EQ(message.rfind("String constant is missing : NOPE(Corvell::JuceCorvellLib::GetConstStringAlias:", 0), 0u)
        << message;
}

TEST_F(TextReadersTest, BoolReaderUsesDefaultConstantsAndFallback)
{
    // The text ON is no number; it is true because the numeric constant of that name is 1. The
    // style's flag below gives the number directly.
    EXPECT_TRUE(GetBoolAttributeOrDefault("flag", mKnob, nullptr, false, mShared.mNumericConstants));
    EXPECT_TRUE(GetBoolAttributeOrDefault("flag", mStyle, nullptr, false, mShared.mNumericConstants));
    // Both defaults are tried, so a reader that returned a fixed value for an absent attribute
    // would fail one of the two.
    EXPECT_TRUE(GetBoolAttributeOrDefault("absent", mKnob, mStyle, true, mShared.mNumericConstants));
    EXPECT_FALSE(GetBoolAttributeOrDefault("absent", mKnob, mStyle, false, mShared.mNumericConstants));
    const std::string message = ThrownText([&] {
        GetBoolAttributeOrDefault("plain", mKnob, nullptr, false, mShared.mNumericConstants);
    });
    EXPECT_THAT(message, testing::HasSubstr("plain"));
}

TEST(IsUsingPlaylistsTest, FalseOnlyForAConstantOtherThanOne)
{
    struct Case
    {
        const char* label;
        bool defined;
        double value;
        bool expected;
    };
    // An absent constant counts as on. The row with 2.0 shows that the rule is equality with one,
    // not merely a value other than zero.
    const Case cases[] = {
        { "absent", false, 0.0, true },
        { "one", true, 1.0, true },
        { "zero", true, 0.0, false },
        { "two", true, 2.0, false },
    };
    for (const Case& c : cases)
    {
        // A new object for each row, so a constant set by one row cannot reach the next.
        BasicShared shared;
        if (c.defined)
            shared.mNumericConstants["IS_USING_PLAYLISTS"] = c.value;
        EXPECT_EQ(shared.IsUsingPlaylists(), c.expected) << c.label;
    }
}

} // namespace
