/*
 * Checks the text of a parameter label: the value, from 0 to 1, is scaled between min-val and
 * max-val, cut to an integer and followed by a space and the unit. The fixture puts the value in
 * its model and builds the label from a tag bound to parameter 1. Other tests change the value
 * from the host side, leave out a bound, take both from a predefined style, or go through the
 * whole view builder.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "jucecorvelllib/src/widgets/displays/ParamLabel.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ParamLabel;

/** A label bound to parameter 1. */
class ParamLabelTest : public EditorFixture
{
protected:
    std::unique_ptr<ParamLabel> Make(const std::string& attributes, float value)
    {
        // Set before the build, so that the new label has the value to show without a later
        // change.
        mModel.mParameters[1].mValue = value;
        return Build<ParamLabel>("<param-label param=\"1\" " + attributes + "/>", 60, 16);
    }
};

TEST_F(ParamLabelTest, TheTextIsTheTruncatedValueInItsRangeAndTheUnit)
{
    struct Case
    {
        const char* attributes;
        float value;
        const char* text;
    };
    // With bounds -12 and 12, 0.25 gives -12 + 0.25 x 24 = -6; a reversed range counts down, 100
    // to 0 giving 75.
    const Case cases[] {
        {R"(min-val="0" max-val="100" unit="ms")", 0.5f, "50 ms"},
        {R"(min-val="0" max-val="100" unit="ms")", 0.999f, "99 ms"},
        {R"(min-val="0" max-val="100")", 0.5f, "50 "},
        {R"(min-val="-12" max-val="12" unit="dB")", 0.25f, "-6 dB"},
        {R"(min-val="100" max-val="0" unit="%")", 0.25f, "75 %"},
        {R"(min-val="-2147483648" max-val="2147483647")", 1.0f, "2147483647 "},
        // Bounds past the int range stop at its limits instead of wrapping.
        {R"(min-val="-99999999999" max-val="99999999999")", 0.0f, "-2147483648 "},
        {R"(min-val="0" max-val="4294967306")", 1.0f, "2147483647 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Make(c.attributes, c.value)->GetText(), c.text) << c.attributes << " at " << c.value;
}

TEST_F(ParamLabelTest, TheTextFollowsTheParameterWhoeverChangesIt)
{
    const auto label = Make(R"(min-val="0" max-val="10" unit="st")", 0.0f);
    EXPECT_EQ(label->GetText(), "0 st");
    mModel.HostChange(1, 0.75f);
    EXPECT_EQ(label->GetText(), "7 st");
    label->UpdateViewFromModel(42);
    EXPECT_EQ(label->GetText(), "7 st") << "any id shows the bound parameter";
}

TEST_F(ParamLabelTest, TheBoundsAreRequiredAndTheStyleIsReadToo)
{
    EXPECT_EQ(CreationError<ParamLabel>(R"(<param-label param="1" max-val="1"/>)"),
              "Attribute (min-val) required not defined");
    EXPECT_EQ(CreationError<ParamLabel>(R"(<param-label param="1" min-val="1"/>)"),
              "Attribute (max-val) required not defined");
    // The tag itself has no bounds, which alone would be the error above; the style supplies both,
    // and the value 1 gives its max-val.
    mDocuments.push_back(ParseXml(R"(<s min-val="0" max-val="4" unit="oct"/>)"));
    mShared.mPredefinedStyles["range"] = mDocuments.back()->mRoot;
    EXPECT_EQ(Make(R"(predefined-style="range")", 1.0f)->GetText(), "4 oct");
}

TEST_F(ParamLabelTest, TheBuilderCreatesItFromItsTag)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<param-label title=\"Value\" param=\"1\" min-val=\"0\" max-val=\"100\" unit=\"%\" x=\"0\" y=\"0\" w=\"60\" h=\"16\"/>"
        "</components></rootnode>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Only the end of the text is compared, since the test sets no value for the parameter.
    EXPECT_EQ(FindBuilt<ParamLabel>(*view.mBuilder, "Value").GetText().back(), '%');
}

} // namespace
