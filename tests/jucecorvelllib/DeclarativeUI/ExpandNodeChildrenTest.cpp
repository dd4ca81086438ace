#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"

#include <stdexcept>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

using Calls = std::vector<std::string>;

// Records every element handed over as its name followed by its substituted "title".
class ExpandNodeChildrenTest : public testing::Test
{
protected:
    Calls Expand(const std::string& xml, std::int32_t flags = 0, std::string_view filter = "")
    {
        mDocument = ParseXml(xml);
        Calls calls;
        ExpandNodeChildren(mDocument->mRoot, mShared, filter, [&](XmlNode& child) {
            const XmlAttribute* title = child.first_attribute("title");
            calls.push_back(std::string(child.name()) +
                            (title != nullptr ? " " + mShared.ReplaceConstants(title->value()) : std::string()));
        }, flags);
        return calls;
    }

    std::unique_ptr<xml_tools::XmlDocument> mDocument;
    BasicShared mShared;
};

TEST_F(ExpandNodeChildrenTest, PlainChildrenInDocumentOrderThroughTheFilter)
{
    const std::string xml = R"(<r><knob title="a"/><attribute title="skip"/><label title="b"/><knob title="c"/></r>)";
    EXPECT_EQ(Expand(xml), (Calls { "knob a", "label b", "knob c" }));
    EXPECT_EQ(Expand(xml, 0, "knob"), (Calls { "knob a", "knob c" }));
}

TEST_F(ExpandNodeChildrenTest, LoopsRepeatTheirChildrenAndNest)
{
    EXPECT_EQ(Expand(R"(<r><for src="I" from="1" to="2"><for src="J" from="a" to="b"><knob title="k_I_J"/></for></for></r>)"),
              (Calls { "knob k_1_a", "knob k_1_b", "knob k_2_a", "knob k_2_b" }));
    EXPECT_EQ(mShared.mTextConstants.count("I") + mShared.mTextConstants.count("J"), 0u);
}

TEST_F(ExpandNodeChildrenTest, NumericFlagLetsInnerLoopsUseOuterCounters)
{
    EXPECT_EQ(Expand(R"(<r><for src="I" from="1" to="2"><for src="J" from="0" to="I - 1"><knob title="k_I_J"/></for></for></r>)",
                     kExpandNumericConstants),
              (Calls { "knob k_1_0", "knob k_2_0", "knob k_2_1" }));
    EXPECT_EQ(mShared.mNumericConstants.count("I"), 0u);
}

TEST_F(ExpandNodeChildrenTest, RunawayLoopIsRefusedAndLeavesNoConstant)
{
    EXPECT_EQ(ThrownText([&] { Expand(R"(<r><for src="I" from="1" to="4097"><knob/></for></r>)", kExpandNumericConstants); }),
              "<for>: more than 4096 passes");
    EXPECT_EQ(mShared.mTextConstants.count("I") + mShared.mNumericConstants.count("I"), 0u);
    EXPECT_EQ(Expand(R"(<r><for src="I" from="1" to="4096"><knob/></for></r>)").size(), 4096u);
}

TEST_F(ExpandNodeChildrenTest, FailingChildEndsTheLoopsItIsIn)
{
    // The holder outlives a failed build: a loop constant left set would refuse the next loop.
    mDocument = ParseXml(R"(<r><for src="I" from="1" to="3"><for src="J" from="a" to="b"><knob/></for></for></r>)");
    const auto failOnSecond = [count = 0](XmlNode&) mutable {
        if (++count == 2)
            throw std::runtime_error("bad child");
    };
    EXPECT_THROW(ExpandNodeChildren(mDocument->mRoot, mShared, "", failOnSecond, kExpandNumericConstants),
                 std::runtime_error);
    EXPECT_EQ(mShared.mTextConstants.count("I") + mShared.mTextConstants.count("J") +
                  mShared.mNumericConstants.count("I"),
              0u);
    EXPECT_EQ(Expand(R"(<r><for src="I" from="1" to="2"><knob title="k_I"/></for></r>)"), (Calls { "knob k_1", "knob k_2" }));
}

TEST_F(ExpandNodeChildrenTest, BadIncrementIsRefusedNotLoopedForever)
{
    EXPECT_EQ(ThrownText([&] { Expand(R"(<r><for src="I" from="1" to="2" inc="0"><knob/></for></r>)"); }),
              "<for>: inc of src I must be at least 1, not 0.");
}

TEST_F(ExpandNodeChildrenTest, WithConstantsAreScopedToTheirChildren)
{
    mShared.mNumericConstants["W"] = 100.0;
    mShared.mTextConstants["SKIN"] = "dark";
    EXPECT_EQ(Expand(R"(<r><with src="NAME" string="SKIN_osc" src2="HALF" double2="W / 2"><knob title="NAME HALF"/></with><knob title="NAME"/></r>)"),
              (Calls { "knob dark_osc 50", "knob NAME" }));
    EXPECT_EQ(mShared.mTextConstants.count("NAME") + mShared.mTextConstants.count("HALF") +
                  mShared.mNumericConstants.count("HALF"),
              0u);
}

TEST_F(ExpandNodeChildrenTest, WithDoubleIsUsableInExpressionsInside)
{
    mDocument = ParseXml(R"(<r><with src="SIZE" double="3 * 4"><knob/></with></r>)");
    double seen = 0.0;
    ExpandNodeChildren(mDocument->mRoot, mShared, "", [&](XmlNode& child) {
        seen = GetAttribute<double>("w", &child, nullptr, 0.0, mShared.mNumericConstants, 1e9) +
               mShared.mNumericConstants.at("SIZE");
    }, 0);
    EXPECT_EQ(seen, 12.0);
}

TEST_F(ExpandNodeChildrenTest, WithColourBecomesAColourConstant)
{
    mDocument = ParseXml(R"(<r><with src="ACCENT" color="#80FF0000"><knob/></with></r>)");
    std::uint32_t seen = 0;
    ExpandNodeChildren(mDocument->mRoot, mShared, "", [&](XmlNode&) { seen = mShared.mColourConstants.at("ACCENT"); }, 0);
    EXPECT_EQ(seen, 0x80FF0000u);
    EXPECT_EQ(mShared.mColourConstants.count("ACCENT"), 0u);
}

TEST_F(ExpandNodeChildrenTest, WithNeedsExactlyOneValuePerSource)
{
    struct Case
    {
        const char* attributes;
        std::string expected;
    };
    const Case cases[] = {
        { R"(src="A" string="x" double="1")", "<with>: src can't have both string and double" },
        { R"(src="A" string="x" color="red")", "<with>: src can't have both string and color" },
        { R"(src="A" double="1" color="red")", "<with>: src can't have both double and color" },
        { R"(src="A")", "<with>: src needs string or double or color." },
        { R"(src="A" string="x" src2="B")", "<with>: src2 needs string2 or double2 or color2." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThrownText([&] { Expand(std::string("<r><with ") + c.attributes + "><knob/></with></r>"); }),
                  c.expected)
            << c.attributes;
}

TEST_F(ExpandNodeChildrenTest, WithReferenceModeUsesBracedNames)
{
    mShared.mReferenceSyntax = true;
    mShared.mTextConstants["SKIN"] = "dark";
    mShared.mTextConstants["COUNT"] = "4";
    mDocument = ParseXml(R"(<r><with src="P" string="${SKIN}/x" src2="D" double2="${COUNT} * 2"><knob/></with></r>)");
    std::string text;
    double number = 0.0;
    ExpandNodeChildren(mDocument->mRoot, mShared, "", [&](XmlNode&) {
        text = mShared.mTextConstants.at("P");
        number = mShared.mNumericConstants.at("D");
    }, 0);
    EXPECT_EQ(text, "dark/x");
    EXPECT_EQ(number, 8.0);
}

TEST_F(ExpandNodeChildrenTest, ConditionsExpandOnOneOrOnPositive)
{
    mShared.mNumericConstants["ON"] = 1.0;
    mShared.mNumericConstants["TWO"] = 2.0;
    struct Case
    {
        const char* condition;
        Calls expected;
    };
    const Case cases[] = {
        { R"(constant="ON")", { "knob" } },
        { R"(constant="TWO")", {} },
        { R"(constant="TWO" positive_or_negative="0")", { "knob" } },
        { R"(constant="ON - 1" positive_or_negative="1")", {} },
        { R"(constant="TWO - 1")", { "knob" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(std::string("<r><if ") + c.condition + "><knob/></if></r>"), c.expected) << c.condition;
    EXPECT_EQ(ThrownText([&] { Expand("<r><if><knob/></if></r>"); }), "if: Attribute (constant) required not defined");
}

TEST_F(ExpandNodeChildrenTest, ArraysRepeatTheirChildren)
{
    mShared.mTextConstants["N"] = "0";
    EXPECT_EQ(Expand(R"(<r><replace src="N" from="1" to="3"/><template title="t_N"/><knob title="k_N"/></r>)"),
              (Calls { "template t_1", "knob k_1", "template t_2", "knob k_2", "template t_3", "knob k_3" }));
    EXPECT_EQ(Expand(R"(<r><array><replace src="N" from="1" to="2"/><knob title="k_N"/></array><label/></r>)"),
              (Calls { "knob k_1", "knob k_2", "label" }));
}

TEST_F(ExpandNodeChildrenTest, ArraysAreRefusedWhereOnlyLoopsAreAllowed)
{
    mShared.mTextConstants["N"] = "0";
    const std::string refused = "<array> and <replace> nodes are not supported in this context. Use <for> instead.";
    EXPECT_EQ(ThrownText([&] { Expand(R"(<r><replace src="N" from="1" to="2"/><knob/></r>)", kExpandNoArrays); }), refused);
    EXPECT_EQ(ThrownText([&] { Expand(R"(<r><group/></r>)", kExpandNoArrays | kExpandNumericConstants); }), refused);
    EXPECT_EQ(ThrownText([&] { Expand(R"(<r><array><replace src="N"/></array></r>)", kExpandNoArrays); }), refused);
    EXPECT_EQ(ThrownText([&] { Expand(R"(<r><replace src="N"/><for src="I" from="0" to="1"/></r>)"); }),
              "Can't mix <for> and <replace> inside the same node");
}

TEST_F(ExpandNodeChildrenTest, MessagesAreLoggedAndNeverHandedOn)
{
    LogCapture log({ "gui notice" });
    mShared.mTextConstants["SIZE"] = "12";
    EXPECT_EQ(Expand(R"(<r><message title="m1" text="size is SIZE"/><message title="m2" text="SIZE / 5" eval="1"/><knob/></r>)"),
              (Calls { "knob" }));
    EXPECT_THAT(log.AllLines(), testing::HasSubstr("[XML][DEBUG] Message node m1: size is 12"));
    EXPECT_THAT(log.AllLines(), testing::HasSubstr("[XML][DEBUG] Message node m2: 12 / 5. Evaluated to: 2"));
}

TEST_F(ExpandNodeChildrenTest, TitledLoopsAndArraysAreTimedWhenAsked)
{
    mShared.mTextConstants["N"] = "0";
    const std::string xml = R"(<panel title="main"><for title="rows" src="I" from="1" to="2"><knob/></for>
        <array title="cols"><replace src="N" from="1" to="2"/><knob/></array></panel>)";
    {
        LogCapture log({ "gui notice", "timing info" });
        EXPECT_EQ(Expand(xml, kExpandTimeArrays).size(), 4u);
        EXPECT_THAT(log.AllLines(), testing::HasSubstr("Build Array rows - parent : main"));
        EXPECT_THAT(log.AllLines(), testing::HasSubstr("Build Array cols - parent : main"));
    }
    LogCapture log({ "gui notice", "timing info" });
    Expand(xml, 0);
    EXPECT_THAT(log.AllLines(), testing::Not(testing::HasSubstr("Build Array")));
}

TEST_F(ExpandNodeChildrenTest, UnknownTemplateIsAnError)
{
    EXPECT_EQ(ThrownText([&] { Expand(R"(<r><template:slider/></r>)"); }),
              "template: invalid id: 'slider' not found in the component template map");
}

// A holder with one template, "pair", whose content is its own child element.
class TemplateShared : public BasicShared, public ITemplateInstanceExpander
{
public:
    bool ExpandTemplateInstance(const XmlNode& instance, std::string_view id,
                                const std::function<void(const XmlNode&)>& expandContent) override
    {
        if (id != "pair")
            return false;
        mTextConstants["ARG"] = instance.first_attribute("arg")->value();
        expandContent(*mContent);
        mTextConstants.erase("ARG");
        return true;
    }

    const XmlNode* mContent = nullptr;
};

TEST(ExpandTemplateInstanceTest, TemplateContentIsExpandedInPlace)
{
    auto templates = ParseXml(R"(<content><knob title="ARG_a"/><for src="I" from="1" to="2"><label title="ARG_I"/></for></content>)");
    auto view = ParseXml(R"(<r><label title="before"/><template:pair arg="x"/><label title="after"/></r>)");
    TemplateShared shared;
    shared.mContent = templates->mRoot;
    Calls calls;
    ExpandNodeChildren(view->mRoot, shared, "", [&](XmlNode& child) {
        calls.push_back(shared.ReplaceConstants(child.first_attribute("title")->value()));
    }, 0);
    EXPECT_EQ(calls, (Calls { "before", "x_a", "x_1", "x_2", "after" }));
}

TEST_F(ExpandNodeChildrenTest, NullElementHandsOnNothing)
{
    int calls = 0;
    ExpandNodeChildren(nullptr, mShared, "", [&](XmlNode&) { ++calls; }, 0);
    EXPECT_EQ(calls, 0);
}

} // namespace
