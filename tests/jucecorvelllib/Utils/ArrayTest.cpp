/*
 * Checks how array nodes in the GUI XML are unrolled into copies. ReplaceNodeGetListOfAliasMap
 * turns the replace children of an element into a list of entries, one per copy, with the aliases
 * of that copy and the element it belongs to. ApplyReplaceNode goes on from there: for each copy
 * it writes the aliases into the shared constants and calls back for the element's children. The
 * fixtures hold the parsed document and the shared constants, which a test must set before it runs
 * the XML.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/LogCapture.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// "N=1 M=x" for each entry, aliases in name order.
std::vector<std::string> Describe(const AliasMapList& list)
{
    // A copy without aliases gives an empty string, so "" in an expected list still stands for one
    // copy.
    std::vector<std::string> lines;
    for (const AliasMapEntry& entry : list)
    {
        std::string line;
        for (const auto& [name, value] : entry.mAliases)
            line += (line.empty() ? "" : " ") + name + "=" + value;
        lines.push_back(line);
    }
    return lines;
}

using Lines = std::vector<std::string>;

class ArrayTest : public testing::Test
{
protected:
    // Parses into mDocument because the entries point at its elements through mElement. The next
    // call replaces the document, so elements of an earlier list must not be used after it.
    AliasMapList Aliases(const std::string& xml)
    {
        mDocument = ParseXml(xml);
        return ReplaceNodeGetListOfAliasMap(mDocument->mRoot, mShared);
    }

    std::unique_ptr<xml_tools::XmlDocument> mDocument;
    BasicShared mShared;
};

TEST_F(ArrayTest, AliasRangesOfNumbersAndLetters)
{
    struct Case
    {
        const char* xml;
        Lines expected;
    };
    // The range of src sets the number of copies, and src2 and src3 step along with it: a to c
    // with from2 "x" gives x, y, z. A missing start counts from 0, and a start above the end
    // counts down. Letters take the case of the start, so B to d gives B, C, D. Without src the
    // copies are still made, but carry no alias. Two replace nodes add up (2 + 1 = 3 copies) and
    // do not multiply. No replace node at all means one plain copy.
    const Case cases[] = {
        { R"(<a><replace src="N" from="1" to="3"/></a>)", { "N=1", "N=2", "N=3" } },
        { R"(<a><replace src="N" from="3" to="1"/></a>)", { "N=3", "N=2", "N=1" } },
        { R"(<a><replace src="N" to="2"/></a>)", { "N=0", "N=1", "N=2" } },
        { R"(<a><replace src="L" from="a" to="c"/></a>)", { "L=a", "L=b", "L=c" } },
        { R"(<a><replace src="L" from="B" to="d"/></a>)", { "L=B", "L=C", "L=D" } },
        { R"(<a><replace src="L" from="a" to="c" src2="M" from2="x"/></a>)", { "L=a M=x", "L=b M=y", "L=c M=z" } },
        { R"(<a><replace src="L" from="a" to="b" src2="M" from2="Y"/></a>)", { "L=a M=Y", "L=b M=Z" } },
        { R"(<a><replace src="N" from="1" to="2" src2="P" from2="10" src3="Q"/></a>)",
          { "N=1 P=10 Q=0", "N=2 P=11 Q=1" } },
        { R"(<a><replace from="1" to="2"/></a>)", { "", "" } },
        { R"(<a><replace src="N" from="1" to="2"/><replace src="K" from="5" to="5"/></a>)", { "N=1", "N=2", "K=5" } },
        { R"(<a><knob/></a>)", { "" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(Aliases(c.xml)), c.expected) << c.xml;
}

TEST_F(ArrayTest, BoundsAreExpressionsOverNumericConstants)
{
    mShared.mNumericConstants["COUNT"] = 3.0;
    // COUNT - 1 is 2 and COUNT + 0.7 is 3.7. The end drops its fraction and becomes 3, not 4, so
    // there are two copies.
    EXPECT_EQ(Describe(Aliases(R"(<a><replace src="N" from="COUNT - 1" to="COUNT + 0.7"/></a>)")),
              (Lines { "N=2", "N=3" }));
}

TEST_F(ArrayTest, LettersMustStayInsideTheAlphabet)
{
    // Three steps from y would need y, z and a letter after z. The second case runs downwards: b,
    // a and then nothing before a.
    EXPECT_EQ(ThrownText([&] { Aliases(R"(<a><replace src="L" from="a" to="c" src2="M" from2="y"/></a>)"); }),
              "Can't use letters in array node because it would go after Z.");
    EXPECT_EQ(ThrownText([&] { Aliases(R"(<a><replace src="L" from="c" to="a" src2="M" from2="b"/></a>)"); }),
              "Can't use letters in array node because it would go before A.");
}

TEST_F(ArrayTest, ItemsAddOneEntryEachPerIteration)
{
    LogCapture log({ "gui notice" });
    // Three iterations with two items each make six entries. Within an item, src is set before
    // dest2 is resolved: in the first iteration NAME becomes lfo_1, so NAME_id gives lfo_1_id and
    // not osc_1_id. The entry K=2 NAME=osc_2 has no ID, which shows that nothing is carried over
    // from iteration 1.
    const AliasMapList list = Aliases(R"(<a>
        <replace src="K" from="1" to="3">
            <item src="NAME" dest="osc_K"/>
            <item src="NAME" dest="lfo_K" src2="ID" dest2="NAME_id"/>
        </replace>
    </a>)");
    // Each iteration starts a new map; a later item sees what earlier ones set.
    EXPECT_EQ(Describe(list), (Lines { "K=1 NAME=osc_1", "ID=lfo_1_id K=1 NAME=lfo_1", "K=2 NAME=osc_2",
                                       "ID=lfo_2_id K=2 NAME=lfo_2", "K=3 NAME=osc_3", "ID=lfo_3_id K=3 NAME=lfo_3" }));
    // The log shows dest as written in the XML (lfo_K), before K is replaced.
    EXPECT_THAT(log.AllLines(), testing::HasSubstr("[XML] Array - Duplicate node - Item - Add one duplicate. Src = NAME Dest = lfo_K"));
    EXPECT_THAT(log.AllLines(), testing::HasSubstr("[XML] Array - Duplicate node 6 times."));
}

TEST_F(ArrayTest, LogsEveryCopyWithoutItems)
{
    LogCapture log({ "gui notice" });
    Aliases(R"(<a><replace src="N" from="1" to="2"/></a>)");
    // Without items there is no dest text, so the log gives the value of the copy, here that of
    // the second one.
    EXPECT_THAT(log.AllLines(), testing::HasSubstr("[XML] Array - Duplicate node - No item - Add one duplicate. Src = N Dest = 2"));
    EXPECT_THAT(log.AllLines(), testing::HasSubstr("[XML] Array - Duplicate node 2 times."));
}

TEST_F(ArrayTest, ItemsNeedSourceAndDestination)
{
    struct Case
    {
        const char* item;
        std::string expected;
    };
    // dest2 becomes required once src2 is there; src and dest are needed in any case.
    const Case cases[] = {
        { R"(<item dest="x"/>)", "Attribute (src) required not defined" },
        { R"(<item src="x"/>)", "Attribute (dest) required not defined" },
        { R"(<item src="x" dest="y" src2="z"/>)", "Attribute (dest2) required not defined" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThrownText([&] { Aliases(std::string(R"(<a><replace src="N" from="1" to="1">)") + c.item + "</replace></a>"); }),
                  c.expected)
            << c.item;
}

TEST_F(ArrayTest, GroupsAreBuiltInTurn)
{
    const AliasMapList list = Aliases(R"(<a>
        <group><replace src="N" from="1" to="2"/><knob/></group>
        <group><label/></group>
    </a>)");
    // The first group gives two entries and the second, having no replace, gives one without
    // aliases. mElement is the group itself, and its replace node stays in the tree, so knob is
    // found as the second child.
    ASSERT_EQ(Describe(list), (Lines { "N=1", "N=2", "" }));
    EXPECT_STREQ(list[0].mElement->first_node()->next_sibling()->name(), "knob");
    EXPECT_STREQ(list[2].mElement->first_node()->name(), "label");
}

TEST_F(ArrayTest, RefusesOtherChildrenAfterAGroup)
{
    // ThrownMessage keeps the source location that is part of the message. The text is compared
    // without it, and the location is then checked for the name of the throwing function.
    const std::string message = ThrownMessage([&] { Aliases(R"(<panel><group/><knob/></panel>)"); });
    EXPECT_EQ(WithoutLocation(message),
              "Group failed in panel: as soon as there is a group, we cant have different children - move it to a group wihtout replace");
    EXPECT_THAT(message, testing::HasSubstr("(Corvell::JuceCorvellLib::ReplaceNodeGetListOfAliasMap:"));
}

TEST_F(ArrayTest, RefusesMoreCopiesThanTheBoundBeforeMakingAny)
{
    struct Case
    {
        const char* xml;
        const char* refusedPart; // null: accepted with exactly the bound of copies
    };
    // Both ends of a range count: 1 to 4096 is 4096 copies and still accepted, 0 to 4096 is 4097
    // and refused. The full int range is 2^32 copies, a number that does not fit in 32 bits, so
    // the count needs a wider type. Items multiply: 2048 * 2 = 4096 passes, 2049 * 2 = 4098 does
    // not. The groups add up to 4000 + 97 = 4097. The message names the element that holds the
    // replace node.
    const Case cases[] = {
        { R"(<a><replace src="N" from="1" to="4096"/></a>)", nullptr },
        { R"(<a><replace src="N" from="0" to="4096"/></a>)", "a" },
        { R"(<a><replace src="N" from="-2147483648" to="2147483647"/></a>)", "a" },
        { R"(<a><replace src="N" from="2000000000" to="0"/></a>)", "a" },
        { R"(<a><replace src="N" from="1" to="2048"><item src="A" dest="1"/><item src="B" dest="2"/></replace></a>)",
          nullptr },
        { R"(<a><replace src="N" from="0" to="2048"><item src="A" dest="1"/><item src="B" dest="2"/></replace></a>)",
          "a" },
        // The copies of every group count together.
        { R"(<a><group><replace src="N" from="1" to="4000"/></group><group><replace src="M" from="1" to="97"/></group></a>)",
          "group" },
    };
    for (const Case& c : cases)
    {
        if (c.refusedPart != nullptr)
            EXPECT_EQ(ThrownText([&] { Aliases(c.xml); }),
                      "Array node " + std::string(c.refusedPart) + ": more than 4096 copies")
                << c.xml;
        else
            EXPECT_EQ(Aliases(c.xml).size(), 4096u) << c.xml;
    }
}

// Runs ApplyReplaceNode and records its callbacks in order. A test has to declare N in
// mTextConstants first, because an alias that is not a declared constant is refused and the
// callback itself looks N up.
class ApplyReplaceNodeTest : public ArrayTest
{
protected:
    // Every callback call as "element:N" with the current value of the text constant N.
    std::vector<std::string> Apply(const std::string& xml, std::string_view filter, bool numeric)
    {
        mDocument = ParseXml(xml);
        std::vector<std::string> calls;
        ApplyReplaceNode(mDocument->mRoot, mShared, filter, [&](XmlNode& child) {
            calls.push_back(std::string(child.name()) + ":" + mShared.mTextConstants.at("N"));
        }, numeric);
        return calls;
    }
};

TEST_F(ApplyReplaceNodeTest, CallsBackForEveryChildOfEveryCopy)
{
    mShared.mTextConstants["N"] = "0";
    // The copies form the outer loop and the children the inner one. The replace node is a child
    // too, but gets no callback. An empty filter lets the other children through.
    EXPECT_EQ(Apply(R"(<a><replace src="N" from="1" to="3"/><knob/><label/></a>)", "", false),
              (Lines { "knob:1", "label:1", "knob:2", "label:2", "knob:3", "label:3" }));
    // The constants keep the last copy's values.
    EXPECT_EQ(mShared.mTextConstants.at("N"), "3");
}

TEST_F(ApplyReplaceNodeTest, FilterSelectsChildrenByName)
{
    mShared.mTextConstants["N"] = "0";
    // The filter limits the callbacks and not the copies, so N still runs from 1 to 2.
    EXPECT_EQ(Apply(R"(<a><replace src="N" from="1" to="2"/><knob/><label/></a>)", "label", false),
              (Lines { "label:1", "label:2" }));
}

TEST_F(ApplyReplaceNodeTest, NumericFlagSetsNumberValuedAliases)
{
    mShared.mTextConstants["N"] = "0";
    mShared.mTextConstants["L"] = "";
    // After the last copy N is "5" and L is "b". Both are written as text, but only N reads as a
    // number and so also becomes a numeric constant.
    Apply(R"(<a><replace src="N" from="4" to="5" src2="L" from2="a"/><knob/></a>)", "", true);
    EXPECT_EQ(mShared.mNumericConstants.at("N"), 5.0);
    EXPECT_EQ(mShared.mNumericConstants.count("L"), 0u);
    EXPECT_EQ(mShared.mTextConstants.at("L"), "b");
}

TEST_F(ApplyReplaceNodeTest, NumericFlagSkipsValuesThatAreNoDecimalNumbers)
{
    // Common number parsers accept several of these: inf and nan as special values, 0x10 as
    // hexadecimal, while 1e999 is too large for a double. None may become a numeric constant, yet
    // the text constant still receives the text unchanged.
    for (const char* text : { "inf", "nan", "-infinity", "1e999", "0x10", "" })
    {
        // Both maps are reset in each round, or a V left over from one text would spoil the check
        // of the next.
        mShared.mTextConstants = { { "N", "0" }, { "V", "" } };
        mShared.mNumericConstants.clear();
        Apply(std::string(R"(<a><replace src="N" from="1" to="1"><item src="V" dest=")") + text +
                  R"("/></replace><knob/></a>)",
              "", true);
        EXPECT_EQ(mShared.mNumericConstants.count("V"), 0u) << text;
        EXPECT_EQ(mShared.mTextConstants.at("V"), text);
    }
}

TEST_F(ApplyReplaceNodeTest, WithoutNumericFlagNumericConstantsStayUntouched)
{
    mShared.mTextConstants["N"] = "0";
    Apply(R"(<a><replace src="N" from="4" to="5"/><knob/></a>)", "", false);
    EXPECT_EQ(mShared.mNumericConstants.count("N"), 0u);
}

TEST_F(ApplyReplaceNodeTest, AliasesMustBeDeclaredConstants)
{
    // No constant is declared here, so the first alias already fails and no callback runs.
    EXPECT_EQ(ThrownText([&] { Apply(R"(<a><replace src="N" from="1" to="2"/><knob/></a>)", "", false); }),
              "Constants N has not be defined in constants");
}

TEST_F(ApplyReplaceNodeTest, AliasValuesAreSubstitutedWithTextConstants)
{
    mShared.mTextConstants["N"] = "0";
    mShared.mTextConstants["PREFIX"] = "osc";
    mShared.mTextConstants["NAME"] = "";
    // PREFIX comes from the text constants and N from the current copy, so PREFIX_N becomes osc_1.
    mDocument = ParseXml(R"(<a><replace src="N" from="1" to="1"><item src="NAME" dest="PREFIX_N"/></replace><knob/></a>)");
    std::string seen;
    // Reads NAME inside the callback, when the constants of the copy are in place.
    ApplyReplaceNode(mDocument->mRoot, mShared, "", [&](XmlNode&) { seen = mShared.mTextConstants.at("NAME"); }, false);
    EXPECT_EQ(seen, "osc_1");
}

TEST(ApplyAliasesToConstantsTest, ReferenceModeExpandsBracedNames)
{
    Corvell::TextConstants constants { { "A", "" }, { "B", "" }, { "SKIN", "dark" } };
    // The last argument turns on reference mode, where a name is replaced only inside ${...}. The
    // bare SKIN in B therefore stays as it is, unlike the bare names in the item texts above.
    ApplyAliasesToConstants({ { "A", "${SKIN}/1" }, { "B", "SKIN" } }, constants, true);
    EXPECT_EQ(constants.at("A"), "dark/1");
    EXPECT_EQ(constants.at("B"), "SKIN");
}

} // namespace
