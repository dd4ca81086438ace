/*
 * Builds component templates from one XML text, expands the instances found in a second one, and
 * compares the elements that come out, or the error text. BuildComponentTemplates has to run
 * first, because ExpandNodeChildren looks up instances in the table it fills in SShared. During
 * expansion an instance's arguments exist as "${name}" constants, so the tests read them inside
 * the callback. Afterwards they check that the keys are gone or hold their outer value again.
 */
#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTemplate.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// One row of the table: a templates text, a components text, and either the expected titles or the
// expected error.
struct TemplateCase
{
    const char* mName;
    std::string mTemplates;
    std::string mComponents;
    /** Every expanded element's "title" with constants put in, or the error text. */
    std::vector<std::string> mTitles;
    // Empty when the row must succeed. Otherwise the titles are not compared.
    std::string mError;
};

class ComponentTemplateTest : public testing::Test
{
protected:
    void SetUp() override { UseFixtureResources(); }

    // Reads the templates and expands the components; the titles seen, or the error.
    std::pair<std::vector<std::string>, std::string> Run(const TemplateCase& test)
    {
        std::vector<std::string> titles;
        std::string error;
        // The documents are kept in members, so their nodes stay alive for the whole build and
        // expansion.
        mTemplates = ParseXml(test.mTemplates);
        mComponents = ParseXml(test.mComponents);
        try
        {
            // Inside the try as well, because bad definitions already fail here: the rows with an
            // empty "<r/>" have no instance to expand and still expect an error.
            BuildComponentTemplates(*mTemplates->mRoot, mShared);
            // The callback runs once per expanded element, in document order, while the arguments
            // of the enclosing instance are still defined. Replacing constants after the expansion
            // would be too late.
            ExpandNodeChildren(mComponents->mRoot, mShared, "", [&](XmlNode& element) {
                // The title is used without a null check, so each element that reaches the
                // callback needs one.
                std::string title = mShared.ReplaceConstants(element.first_attribute("title")->value());
                // The number is optional. It is evaluated as an expression after the replacement
                // and added to the title, so an x of "5+1" in the first row gives "[]=6".
                if (const XmlAttribute* number = element.first_attribute("number"))
                    title += "=" + std::to_string(static_cast<int>(
                        Corvell::ArithmeticExpression::EvaluateOrThrow(mShared.ReplaceConstants(number->value()), mShared.mNumericConstants)));
                titles.push_back(title);
            }, 0);
        }
        catch (const Corvell::CException& exception)
        {
            // The location is stripped, so the expected texts do not depend on where the exception
            // was raised.
            error = WithoutLocation(exception.what());
        }
        return { titles, error };
    }

    // Shared by all rows of a test, so a constant that one expansion forgot to remove would show
    // up in the checks that follow it.
    SShared mShared;
    std::unique_ptr<xml_tools::XmlDocument> mTemplates;
    std::unique_ptr<xml_tools::XmlDocument> mComponents;
};

// Covers defaults, nesting, shadowing and the definition errors in one table, and checks the
// clean-up after each row, failed or not.
TEST_F(ComponentTemplateTest, InstancesExpandTheirBodyWithTheirArguments)
{
    // In the shadowing row the outer size is 3, the inner instance gets 3 * 2 = 6, and the element
    // after it sees 3 again. In the row with an earlier parameter, b is 5 * 3 = 15 with the
    // argument and 2 * 3 = 6 with the default. A string parameter without argument or default is
    // empty, while a double in the same position is an error. The template that names itself is
    // stopped by the limit of 64 levels.
    const std::vector<TemplateCase> cases {
        { "defaults and arguments",
          R"(<templates><template id="t"><attribute name="x" type="double" default="10"/><attribute name="label" type="string"/>
             <c title="[${label}]" number="${x}"/></template></templates>)",
          R"(<r><template:t x="5+1"/><template:t label="L"/></r>)", { "[]=6", "[L]=10" }, "" },
        { "arguments no parameter names are ignored",
          R"(<templates><template id="t"><attribute name="a" type="string" default="d"/><c title="${a}"/></template></templates>)",
          R"(<r><template:t other="x" id="ignored"/></r>)", { "d" }, "" },
        { "the body sits among its siblings",
          R"(<templates><template id="t"><c title="one"/><c title="two"/></template></templates>)",
          R"(<r><c title="before"/><template:t/><c title="after"/></r>)", { "before", "one", "two", "after" }, "" },
        { "an inner instance shadows only inside its body",
          R"(<templates><template id="inner"><attribute name="size" type="double"/><c title="inner" number="${size}"/></template>
             <template id="outer"><attribute name="size" type="double"/><c title="a" number="${size}"/>
             <template:inner size="${size} * 2"/><c title="b" number="${size}"/></template></templates>)",
          R"(<r><template:outer size="3"/></r>)", { "a=3", "inner=6", "b=3" }, "" },
        { "a default uses an earlier parameter of its instance",
          R"(<templates><template id="t"><attribute name="a" type="double" default="2"/>
             <attribute name="b" type="double" default="${a} * 3"/><c title="b" number="${b}"/></template></templates>)",
          R"(<r><template:t a="5"/><template:t/></r>)", { "b=15", "b=6" }, "" },
        { "the first of two ids wins",
          R"(<templates><template id="t"><c title="first"/></template><template id="t"><c title="second"/></template></templates>)",
          R"(<r><template:t/></r>)", { "first" }, "" },
        { "a template file child loads nothing without a builder",
          R"(<templates><template-xml-file filename="gui_xml/templates.xml"/><template id="t"><c title="x"/></template></templates>)",
          R"(<r><template:t/></r>)", { "x" }, "" },
        { "empty argument",
          R"(<templates><template id="t"><attribute name="a" type="string"/></template></templates>)",
          R"(<r><template:t a=""/></r>)", {}, "template:: attribute has no value" },
        { "number without value",
          R"(<templates><template id="t"><attribute name="n" type="double"/></template></templates>)",
          R"(<r><template:t/></r>)", {}, "template:: attribute n must be defined or have a default value" },
        { "name declared twice",
          R"(<templates><template id="t"><attribute name="n" type="string"/><attribute name="n" type="string"/></template></templates>)",
          R"(<r><template:t n="1"/></r>)", {},
          "template:: attribute ${n} is already defined in the map, probably declared twice in the definition node" },
        { "unsupported type",
          R"(<templates><template id="t"><attribute name="n" type="int"/></template></templates>)", "<r/>", {},
          "<attribute>: type int is not supported. Supported types: 'double', 'string', 'color'" },
        { "missing id", R"(<templates><template/></templates>)", "<r/>", {}, "Attribute (id) required not defined" },
        { "missing name", R"(<templates><template id="t"><attribute type="string"/></template></templates>)", "<r/>", {},
          "Attribute (name) required not defined" },
        { "missing type", R"(<templates><template id="t"><attribute name="n"/></template></templates>)", "<r/>", {},
          "Attribute (type) required not defined" },
        { "foreign child", R"(<templates><style/></templates>)", "<r/>", {}, "templates can only have template children" },
        { "unknown id", R"(<templates/>)", R"(<r><template:nope/></r>)", {},
          "template: invalid id: 'nope' not found in the component template map" },
        { "a template that names itself",
          R"(<templates><template id="loop"><template:loop/></template></templates>)", R"(<r><template:loop/></r>)", {},
          "template: instances nested deeper than 64 (loop)" },
    };
    for (const TemplateCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // Most rows reuse the id "t" and the first definition of an id wins, so a template left by
        // the previous row would hide the new one.
        mShared.mComponentTemplates.clear();
        const auto [titles, error] = Run(test);
        EXPECT_EQ(error, test.mError);
        // An error may come after some titles were already collected, so the list is compared just
        // for the rows that succeed.
        if (test.mError.empty())
        {
            EXPECT_EQ(titles, test.mTitles);
        }
        // Whatever happened, no parameter key stays defined and the flag is back.
        for (const auto& [key, value] : mShared.mTextConstants)
            EXPECT_EQ(key.find("${"), std::string::npos) << key;
        for (const auto& [key, value] : mShared.mNumericConstants)
            EXPECT_EQ(key.find("${"), std::string::npos) << key;
        // The flag must be back to false even when an exception left the expansion halfway.
        EXPECT_FALSE(mShared.mInTemplate);
    }
}

// The argument is the name of a colour constant. Its value is copied under the parameter's key for
// the length of the instance.
TEST_F(ComponentTemplateTest, AColourParameterTakesAColourConstantByName)
{
    mShared.mColourConstants["accent"] = 0xFF102030u;
    auto templates = ParseXml(R"(<templates><template id="t"><attribute name="c" type="color"/><e title="x"/></template></templates>)");
    auto components = ParseXml(R"(<r><template:t c="accent"/></r>)");
    BuildComponentTemplates(*templates->mRoot, mShared);
    std::uint32_t seen = 0;
    // Using at() makes the test fail with an exception if the key is missing, instead of quietly
    // adding a zero colour.
    ExpandNodeChildren(components->mRoot, mShared, "", [&](XmlNode&) { seen = mShared.mColourConstants.at("${c}"); }, 0);
    EXPECT_EQ(seen, 0xFF102030u);
    // The key had no earlier value, so it is erased and not left behind at some default.
    EXPECT_EQ(mShared.mColourConstants.count("${c}"), 0u);
}

// When the key already has a value, leaving the instance must restore that value and not just
// erase the key.
TEST_F(ComponentTemplateTest, AnOuterValueOfTheSameKeyComesBackAfterTheInstance)
{
    mShared.mTextConstants["${name}"] = "outer";
    // Together with the constant above, this puts the shared state as it would be inside the body
    // of an outer instance.
    mShared.mInTemplate = true;
    auto templates = ParseXml(R"(<templates><template id="t"><attribute name="name" type="string"/><e title="x"/></template></templates>)");
    auto components = ParseXml(R"(<r><template:t name="inner"/></r>)");
    BuildComponentTemplates(*templates->mRoot, mShared);
    std::string seen;
    ExpandNodeChildren(components->mRoot, mShared, "", [&](XmlNode&) { seen = mShared.mTextConstants.at("${name}"); }, 0);
    EXPECT_EQ(seen, "inner");
    EXPECT_EQ(mShared.mTextConstants.at("${name}"), "outer");
}

// Both files define "a", and the first one wins. Removing the second file's templates must
// therefore take out "c" but leave "a", which belongs to the first.
TEST_F(ComponentTemplateTest, RemovingAFilesTemplatesKeepsTheOthers)
{
    auto first = ParseXml(R"(<templates><template id="a"/><template id="b"/></templates>)");
    auto second = ParseXml(R"(<templates><template id="c"/><template id="a"/></templates>)");
    BuildComponentTemplates(*first->mRoot, mShared);
    BuildComponentTemplates(*second->mRoot, mShared);
    RemoveComponentTemplates(*second->mRoot, mShared);
    // Three ids were known before the removal, a, b and c, and two remain.
    EXPECT_EQ(mShared.mComponentTemplates.size(), 2u);
    EXPECT_EQ(mShared.mComponentTemplates.count("a"), 1u);
    EXPECT_EQ(mShared.mComponentTemplates.count("c"), 0u);
}

} // namespace
