// A number attribute whose text gives no number fails the view with the builder's error naming
// the attribute and the text, whichever widget reads it.

#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using KeystrandTest::BuildOutcome;

// The tests build whole views from component text and look at the error, so each number is read by
// the real widget code.
class AttributeNumbersTest : public KeystrandTest::ComponentsViewTest<>
{
protected:
    AttributeNumbersTest() : ComponentsViewTest("attributenumbers") {}
};

// Puts the geometry and title in front of the given attributes, so a case spells out only what it
// tests.
std::string Widget(const std::string& tag, const std::string& attributes, const std::string& children = {})
{
    return "<" + tag + R"( title="W" x="0" y="0" w="100" h="100" )" + attributes + ">" + children + "</" + tag + ">";
}

TEST_F(AttributeNumbersTest, ATextThatIsNoNumberIsTheBuildersErrorNamingIt)
{
    // The xy widgets in the table get two parameters as children, and the pad also gets a
    // component whose title is the widget's title "W" followed by " Pin".
    const std::string pin = R"(<multiple_params param="1"/><multiple_params param="2"/>)";
    const std::string pad = pin + R"(<smartcomponent title="W Pin" x="0" y="0" w="20" h="20"/>)";
    // Most widgets appear with a good value first, which shows that the rest of their markup
    // builds and the number alone causes the failure. Digits too large for an int are reported
    // like a word, and an empty text is refused too. In the list "1,x" only the bad piece is
    // named. For max_time the message says "number" instead of "integer".
    const std::vector<BuildOutcome> cases {
        { Widget("droppresetcomponent", R"(slot="2")"), "" },
        { Widget("droppresetcomponent", R"(slot="two")"), "Attribute (slot) must be an integer: two" },
        { Widget("droppresetcomponent", R"(slot="99999999999")"), "Attribute (slot) must be an integer: 99999999999" },
        { Widget("buttoncontrolled", R"(param="1" automatic-reset-ms="200")"), "" },
        { Widget("buttoncontrolled", R"(param="1" automatic-reset-ms="soon")"),
          "Attribute (automatic-reset-ms) must be an integer: soon" },
        { Widget("xyparameterpin", R"(time-ms="100")", pin), "" },
        { Widget("xyparameterpin", R"(time-ms="")", pin), "Attribute (time-ms) must be an integer: " },
        { Widget("xypad", R"(force-lock="1")", pad), "" },
        { Widget("xypad", R"(force-lock="on")", pad), "Attribute (force-lock) must be an integer: on" },
        { Widget("circularbutton", R"(param="1" values-skipped="1,x")"), "Attribute (values-skipped) must be an integer: x" },
        { Widget("timeruler", R"(max_time="10" ruler_height="20")"), "" },
        { Widget("timeruler", R"(max_time="ten" ruler_height="20")"), "Attribute (max_time) must be a number: ten" },
    };
    KeystrandTest::ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml); });
}

} // namespace
