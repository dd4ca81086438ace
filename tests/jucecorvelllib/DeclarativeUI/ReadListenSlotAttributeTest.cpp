/*
 * Checks how the listen-slot attribute becomes a slot number. The fixture supplies one text and
 * one numeric constant, parses a one-node document and reads the attribute from its root, either
 * comparing the number or catching the error text.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ReadListenSlotAttribute.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

class ReadListenSlotAttributeTest : public testing::Test
{
protected:
    ReadListenSlotAttributeTest()
    {
        mShared.mTextConstants["EVERY"] = "all";
        mShared.mNumericConstants["SLOT"] = 2.0;
    }

    std::int64_t Read(const std::string& xml)
    {
        // Kept in the fixture so that the document stays alive while its root is read.
        mDocument = ParseXml(xml);
        return ReadListenSlotAttribute(*mDocument->mRoot, mShared);
    }

    BasicShared mShared;
    std::unique_ptr<xml_tools::XmlDocument> mDocument;
};

struct ListenCase
{
    const char* xml;
    std::int64_t slot;
};

// The fraction is cut towards zero: 7 / 2 = 3.5 gives 3, and 0 - 2.9 gives -2, not -3. EVERY
// expands to "all" before the comparison.
TEST_F(ReadListenSlotAttributeTest, AllMeansEverySlotAndAnythingElseIsATruncatedExpression)
{
    const ListenCase cases[] = {
        {R"(<v listen-slot="all"/>)", -1},
        {R"(<v listen-slot="EVERY"/>)", -1},
        {R"(<v listen-slot="3"/>)", 3},
        {R"(<v listen-slot="SLOT + 1"/>)", 3},
        {R"(<v listen-slot="7 / 2"/>)", 3},
        {R"(<v listen-slot="0 - 2.9"/>)", -2},
    };
    for (const ListenCase& c : cases)
        EXPECT_EQ(Read(c.xml), c.slot) << c.xml;
}

TEST_F(ReadListenSlotAttributeTest, MissingMalformedAndHugeValuesThrow)
{
    EXPECT_EQ(ThrownText([&] { Read("<v/>"); }), "Attribute (listen-slot) required not defined");
    // The keyword is case sensitive, so "All" is taken as an expression and fails.
    EXPECT_FALSE(ThrownText([&] { Read(R"(<v listen-slot="All"/>)"); }).empty());
    // Infinity and 10 ^ 30 do not fit a 64-bit integer, so they are refused before conversion.
    EXPECT_EQ(ThrownText([&] { Read(R"(<v listen-slot="1 / 0"/>)"); }), "Attribute (listen-slot) out of range: 1 / 0");
    EXPECT_EQ(ThrownText([&] { Read(R"(<v listen-slot="10 ^ 30"/>)"); }),
              "Attribute (listen-slot) out of range: 10 ^ 30");
}

} // namespace
