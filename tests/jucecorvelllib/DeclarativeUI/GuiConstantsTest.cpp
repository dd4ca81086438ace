/*
 * Checks how a constants section of the GUI XML fills the text, numeric and colour tables of the
 * shared state. Each table case parses a snippet, runs SetConstants on its root over a few
 * constants set beforehand, and compares either what was added or the error text. Fakes stand in
 * for the parameter side, so that a constant can pick its value by a parameter's current index.
 * Two further tests cover an unknown element type and the calls made to the builder's sections for
 * built-ins and settings files.
 */
#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/GuiConstants.h"

#include <map>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// A discrete parameter with `mCount` items at index `mIndex`, for parameter-driven constants.
class FakeController : public IParameterController
{
public:
    // The count is what a constant's number of value nodes is checked against, and the index picks
    // which of them applies.
    FakeController(std::int32_t count, std::int32_t index) : mCount(count), mIndex(index) {}
    float GetValue() const override { return 0.0f; }
    std::int32_t GetNbDiscreteValues() const override { return mCount; }
    std::int32_t GetDiscreteIndex() const override { return mIndex; }
    float GetDefaultValue() const override { return 0.0f; }
    const std::string& GetName() const override { return mName; }
    void SetValue(float, bool) override {}

    std::int32_t mCount;
    std::int32_t mIndex;
    std::string mName = "Mode";
};

class FakeGenerator : public IParameterControllerGenerator
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t id, SmartComponent*,
                                                                     IViewControlled*) override
    {
        mLastId = id;
        // Whatever id is asked for, the controller has three values and stands at index 1, so
        // parameter-driven constants take their second value node.
        return std::make_unique<FakeController>(3, 1);
    }
    std::int32_t mLastId = -2;
};

struct ConstantsCase
{
    const char* what;
    std::string xml;
    /** "kind name=value" lines of the constants the section added, in kind then name order. */
    std::vector<std::string> constants;
    // Empty when the section must be accepted. If it is set, the test stops after comparing the
    // message, and the constants list is not looked at.
    std::string error;
};

class GuiConstantsTest : public testing::TestWithParam<ConstantsCase>
{
protected:
    void SetUp() override
    {
        UseFixtureResources();
        // These existing constants give the cases something to refer to, to collide with and to
        // leave unchanged.
        mShared.mTextConstants = { { "THEME", "dark" } };
        mShared.mNumericConstants = { { "VIEW_W", 800 } };
        mShared.mColourConstants = { { "panel", 0xFF101010u } };
        mShared.mParameterControllerGenerator = &mGenerator;
        // Only "Mode" resolves to a parameter id; other names give -1.
        mShared.mParameterResolver = [](const std::string&, const std::string& name, bool) {
            return name == "Mode" ? 42 : -1;
        };
    }

    // The constants from SetUp are left out so that a case lists only its own additions. VIEW_W
    // and panel are left out only while they hold their original value, so an overwrite would show
    // up as an extra line.
    std::vector<std::string> Constants() const
    {
        std::vector<std::string> lines;
        for (const auto& [name, value] : mShared.mTextConstants)
            if (name != "THEME")
                lines.push_back("string " + name + "=" + value);
        // Copied into a std::map so that the lines come out sorted by name, independent of the
        // order in which the shared table iterates.
        std::map<std::string, double> numeric(mShared.mNumericConstants.begin(), mShared.mNumericConstants.end());
        for (const auto& [name, value] : numeric)
            if (name != "VIEW_W" || value != 800)
                lines.push_back("double " + name + "=" + std::to_string(value));
        // The cast to int keeps the bit pattern, so 0x80101010 prints as its eight hex digits.
        for (const auto& [name, value] : mShared.mColourConstants)
            if (name != "panel" || value != 0xFF101010u)
                lines.push_back("color " + name + "=" + juce::String::toHexString(static_cast<int>(value)).toStdString());
        return lines;
    }

    SShared mShared;
    FakeGenerator mGenerator;
};

TEST_P(GuiConstantsTest, SectionDefinesConstants)
{
    const ConstantsCase& c = GetParam();
    auto document = ParseXml(c.xml);
    // A failing section is expected to throw, so there is no return value to check.
    if (!c.error.empty())
    {
        EXPECT_EQ(ThrownText([&] { SetConstants(document->mRoot, false, mShared); }), c.error) << c.what;
        return;
    }
    EXPECT_TRUE(SetConstants(document->mRoot, false, mShared)) << c.what;
    EXPECT_EQ(Constants(), c.constants) << c.what;
}

// Text constants are replaced wherever their name occurs inside a string, as in "knob_THEME.png"
// giving "knob_dark.png". That is why THEME_2 conflicts with THEME, while numeric names are read
// as whole words and W may stand beside WW. In a colour, "/0.5" sets the alpha: half of 255 rounds
// to 0x80. Loop variables follow the same split: "K0" becomes "30" in a string, but K is an
// unknown constant in a numeric expression.
INSTANTIATE_TEST_SUITE_P(Snippets, GuiConstantsTest, testing::Values(
    ConstantsCase { "the three kinds",
                    R"(<c><double name="KNOB_W" value="VIEW_W / 16"/><string name="IMG" value="knob_THEME.png"/>
                       <color name="accent" value="panel/0.5"/></c>)",
                    { "string IMG=knob_dark.png", "double KNOB_W=50.000000", "color accent=80101010" }, "" },
    ConstantsCase { "numeric names may contain each other",
                    R"(<c><double name="W" value="1"/><double name="WW" value="W + 1"/></c>)",
                    { "double W=1.000000", "double WW=2.000000" }, "" },
    ConstantsCase { "ignore-if-exists set to 1 keeps the first",
                    R"(<c><double name="VIEW_W" value="1" ignore-if-exists="1"/><string name="THEME" value="x" ignore-if-exists="1"/></c>)",
                    {}, "" },
    ConstantsCase { "ignore-if-exists of another value has no effect",
                    R"(<c><double name="VIEW_W" value="1" ignore-if-exists="true"/></c>)", {},
                    "Arithmetic constant \"VIEW_W\" already exists !" },
    ConstantsCase { "a second colour is ignored", R"(<c><color name="panel" value="#FFFFFF"/></c>)", {}, "" },
    ConstantsCase { "a second string conflicts", R"(<c><string name="THEME" value="light"/></c>)", {},
                    "Conflict in constant names (one is a substring of the other): THEME vs THEME " },
    ConstantsCase { "overlapping string names", R"(<c><string name="THEME_2" value="x"/></c>)", {},
                    "Conflict in constant names (one is a substring of the other): THEME_2 vs THEME " },
    ConstantsCase { "the skin constant is kept", R"(<c><string name="__SKIN__" value="a"/><string name="__SKIN__" value="b"/></c>)",
                    { "string __SKIN__=a" }, "" },
    ConstantsCase { "block index macro", R"(<c><string name="IDX" value="x"/></c>)", {},
                    "Constant IDX conflicts with macro BLOCK_IDX reserved by ParamBlockSelector." },
    ConstantsCase { "reserved characters", R"(<c><double name="A-B" value="1"/></c>)", {},
                    "Invalid arithmetic constant name \"A-B\": contains reserved characters ( ()*/\\%+-<>=!&|)" },
    ConstantsCase { "digit first (double)", R"(<c><double name="1W" value="1"/></c>)", {},
                    "Constants can't begin with a '-' or a number: 1W" },
    ConstantsCase { "digit first (string)", R"(<c><string name="2S" value="1"/></c>)", {},
                    "Constants can't begin with a '-' or a number: 2S" },
    ConstantsCase { "dash first (color)", R"(<c><color name="-c" value="red"/></c>)", {},
                    "Constants can't begin with a '-' or a number: -c" },
    ConstantsCase { "empty name", R"(<c><double name="" value="1"/></c>)", {}, "Constants can't begin with a '-' or a number: " },
    ConstantsCase { "no name", R"(<c><double value="1"/></c>)", {}, "Attribute (name) required not defined" },
    ConstantsCase { "no value", R"(<c><string name="S"/></c>)", {}, "Attribute (value) required not defined" },
    ConstantsCase { "expression that does not read", R"(<c><double name="D" value="2 x"/></c>)", {},
                    "Unknown character or missing operator in expression:\n2 x\n  ^\n" },
    ConstantsCase { "loops inside the section", R"(<c><for src="K" from="3" to="3"><string name="COL" value="K0"/></for></c>)",
                    { "string COL=30" }, "" },
    ConstantsCase { "numeric values are evaluated as written",
                    R"(<c><for src="K" from="1" to="1"><double name="COL" value="K * 10"/></for></c>)", {},
                    "Unknown constant: K in expression:\nK * 10\n^\n" },
    ConstantsCase { "parameter-driven values",
                    R"(<c><double name="MODE_W" param="Mode"><v val="10"/><v val="VIEW_W"/><v val="30"/></double>
                       <string name="MODE_IMG" param="Mode"><v val="a"/><v val="img_THEME"/><v val="c"/></string></c>)",
                    { "string MODE_IMG=img_dark", "double MODE_W=800.000000" }, "" },
    ConstantsCase { "one value too many",
                    R"(<c><double name="MODE_W" param="Mode"><v val="1"/><v val="2"/><v val="3"/><v val="4"/></double></c>)", {},
                    "Number of values node of constant MODE_W doesn't match with nb of discrete values of param Mode : 4 vs 3 " },
    ConstantsCase { "a value without val",
                    R"(<c><double name="MODE_W" param="Mode"><v val="1"/><v/><v val="3"/></double></c>)", {},
                    "Attribute (val) required not defined" }));

// Uses the parameterised fixture without a parameter, so GetParam must not be called here.
TEST_F(GuiConstantsTest, UnknownTypeIsLoggedAndReported)
{
    // Created before the section is read, so that the error line is captured.
    LogCapture log({ "gui error" });
    auto document = ParseXml(R"(<c><integer name="N" value="1"/><double name="D" value="2"/></c>)");
    EXPECT_FALSE(SetConstants(document->mRoot, false, mShared));
    EXPECT_EQ(log.Count("[XML] Constants Node not existing integer title = N"), 1u) << log.AllLines();
    // An unknown element makes the result false but does not end the section: the constant after
    // it is still defined.
    EXPECT_EQ(mShared.mNumericConstants.count("D"), 1u);
}

TEST_F(GuiConstantsTest, BuiltInsComeFirstAndSettingsFilesFeedTheBuilder)
{
    // Records the calls in order, so the comparison below checks their sequence as well as their
    // content.
    RecordingSections sections;
    mShared.mBuilderSections = &sections;
    // The built-ins are asked for by the second argument alone and need no XML node.
    EXPECT_TRUE(SetConstants(nullptr, true, mShared));
    // The second file does not exist, and the section must still succeed.
    auto document = ParseXml(R"(<c><xmlfile filename="gui_xml/settings.xml"/><xmlfile filename="gui_xml/absent.xml"/></c>)");
    EXPECT_TRUE(SetConstants(document->mRoot, false, mShared));
    EXPECT_EQ(mShared.mNumericConstants["SETTINGS_W"], 300);
    EXPECT_EQ(mShared.mNumericConstants["VIEW_W"], 800);
    EXPECT_EQ(sections.mCalls, (std::vector<std::string> { "builtins", "resolutions name=small", "lookandfeel" }));

    // A slot view reads no look-and-feel.
    SShared slotView;
    // The only difference that matters here is the builder index of 1: the same settings file now
    // passes on its resolutions but not its look-and-feel. The recorded calls are cleared first,
    // so the list holds this run alone.
    slotView.mBuilderIndex = 1;
    slotView.mBuilderSections = &sections;
    sections.mCalls.clear();
    auto again = ParseXml(R"(<c><xmlfile filename="gui_xml/settings.xml"/></c>)");
    SetConstants(again->mRoot, false, slotView);
    EXPECT_EQ(sections.mCalls, (std::vector<std::string> { "resolutions name=small" }));
}

} // namespace
