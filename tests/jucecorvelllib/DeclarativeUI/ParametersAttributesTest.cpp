/*
 * Checks the path from a node's parameter attributes to a knob that is bound and has its tooltip
 * set up. Reading turns names, numbers, ranges and style entries into ids and flags; binding then
 * attaches parameters to the knob, and applying transfers the tooltip flags and registers the
 * knob. A fake resolver with predictable ids stands in for real parameters, so an expected id can
 * be worked out from its name. The shared constants and any predefined styles must be set up
 * before a node is read, since reading consults both.
 */
#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamTooltipManager.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// Names "P<n>" resolve to n + 100; "Macro" to 77.
void UseTestResolver(SShared& shared)
{
    // An internal "P3" gives 3 + 200 = 203, an ordinary one 103. A name without the "P" prefix
    // gives -1, the id expected for an unbound knob. After "P" the text must start with a number,
    // because std::stoi throws otherwise.
    shared.mParameterResolver = [](const std::string&, const std::string& name, bool internal) {
        if (name == "Macro")
            return 77;
        return name.rfind("P", 0) == 0 ? std::stoi(name.substr(1)) + (internal ? 200 : 100) : -1;
    };
}

// One node and its expected reading. A non-empty error means that reading must throw exactly that
// text, and the other expectations are then ignored.
struct ReadCase
{
    const char* what;
    std::string xml;
    std::int32_t id;
    std::vector<std::int32_t> ids;
    std::vector<std::string> names;
    // One digit for each flag in this order. The popup digit can also be 2, which means that the
    // attribute was absent.
    std::string flags;  // tooltip, popup, description
    std::string error;
};

class ReadParametersTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadParametersTest, ReadsTheNode)
{
    const ReadCase& c = GetParam();
    SShared shared;
    UseTestResolver(shared);
    // A range needs this constant to exist as text beforehand; its initial value does not matter,
    // since the range overwrites it for each index.
    shared.mTextConstants["PARAM_IDX"] = "";
    shared.mTextConstants["BAND"] = "P3";
    shared.mNumericConstants["ON"] = 1;
    auto document = ParseXml(c.xml);
    // Styles are built first so that a knob's predefined-style can be found when the knob is read.
    if (const XmlNode* styles = document->mRoot->first_node("predefined-styles"))
        BuildPredefinedStylesNode(*styles, shared);
    const XmlNode* node = document->mRoot->first_node("knob");
    if (!c.error.empty())
    {
        EXPECT_EQ(ThrownText([&] { ReadParametersAttributes(*node, "Knob", shared, "param"); }), c.error) << c.what;
        return;
    }
    const ParametersAttributes attributes = ReadParametersAttributes(*node, "Knob", shared, "param");
    EXPECT_EQ(attributes.mId, c.id) << c.what;
    EXPECT_EQ(attributes.mIds, c.ids) << c.what;
    EXPECT_EQ(attributes.mNames, c.names) << c.what;
    EXPECT_EQ(std::to_string(attributes.mTooltip) + std::to_string(attributes.mTooltipPopup)
                  + std::to_string(attributes.mTooltipDescription),
              c.flags)
        << c.what;
}

// In a range the index constant is replaced inside the name: "PPARAM_IDX" with indices 1 to 3
// becomes P1, P2 and P3, hence ids 101 to 103 with 101 as the main one. An entry titled "P2" that
// points to P9 takes over the slot of the range's own P2, which turns 101, 102 into 101, 109.
// Minimum above maximum is an empty range and binds nothing, while a range longer than 4096 is
// refused.
INSTANTIATE_TEST_SUITE_P(Snippets, ReadParametersTest, testing::Values(
    ReadCase { "main parameter with constants", R"(<r><knob param="BAND"/></r>)", 103, {}, {}, "121", "" },
    ReadCase { "internal main parameter", R"(<r><knob param="P3" internal="1"/></r>)", 203, {}, {}, "121", "" },
    ReadCase { "a number is an id", R"(<r><knob param="1203"/></r>)", 1203, {}, {}, "121", "" },
    ReadCase { "a name that resolves nowhere binds nothing", R"(<r><knob param="Volume"/></r>)", -1, {}, {}, "121", "" },
    ReadCase { "a range of parameters", R"(<r><knob multi-param="PPARAM_IDX" param-idx-min="1" param-idx-max="3"/></r>)",
               101, { 101, 102, 103 }, { "P1", "P2", "P3" }, "121", "" },
    ReadCase { "an empty range", R"(<r><knob multi-param="PPARAM_IDX" param-idx-min="3" param-idx-max="1"/></r>)",
               -1, {}, {}, "121", "" },
    ReadCase { "a titled list replaces a range entry of that name",
               R"(<r><knob multi-param="PPARAM_IDX" param-idx-min="1" param-idx-max="2"><multiple_params param="P9" title="P2"/></knob></r>)",
               101, { 101, 109 }, { "P1", "P2" }, "121", "" },
    ReadCase { "without main attribute the first of the style's lists",
               R"(<r><predefined-styles><predefined-style title="s"><multiple_params param="P4"/><multiple_params param="P5"/></predefined-style></predefined-styles>
                  <knob predefined-style="s"/></r>)",
               104, { 104, 105 }, {}, "121", "" },
    ReadCase { "tooltip flags from the node", R"(<r><knob param="P1" param-tooltip="0" param-tooltip-popup="true" param-tooltip-desc="false"/></r>)",
               101, {}, {}, "010", "" },
    ReadCase { "tooltip flags from the style",
               R"(<r><predefined-styles><predefined-style title="s" param-tooltip-popup="ON" param-tooltip-desc="0"/></predefined-styles>
                  <knob param="P1" predefined-style="s"/></r>)",
               101, {}, {}, "110", "" },
    ReadCase { "tooltip is a number: true reads as off", R"(<r><knob param="P1" param-tooltip="true"/></r>)", 101, {}, {}, "021", "" },
    ReadCase { "tooltip 1 stays on", R"(<r><knob param="P1" param-tooltip="1"/></r>)", 101, {}, {}, "121", "" },
    ReadCase { "range without minimum", R"(<r><knob multi-param="PPARAM_IDX" param-idx-max="3"/></r>)", -1, {}, {}, "",
               "Attribute (param-idx-min) required not defined" },
    ReadCase { "range without maximum", R"(<r><knob multi-param="PPARAM_IDX" param-idx-min="3"/></r>)", -1, {}, {}, "",
               "Attribute (param-idx-max) required not defined" },
    ReadCase { "a range no widget has", R"(<r><knob multi-param="PPARAM_IDX" param-idx-min="0" param-idx-max="2000000000"/></r>)",
               -1, {}, {}, "", "Component Knob : multi-param range 0 to 2000000000 is longer than 4096" }));

// The range works by setting shared constants, and they stay set afterwards: the bounds as numbers
// and the index as the text of its last value, here "3". Later expressions that use these names
// see those values.
TEST(ReadParametersRangeTest, RangeLeavesItsConstantsSet)
{
    SShared shared;
    UseTestResolver(shared);
    shared.mTextConstants["PARAM_IDX"] = "";
    auto document = ParseXml(R"(<r><knob multi-param="PPARAM_IDX" param-idx-min="1" param-idx-max="3"/></r>)");
    ReadParametersAttributes(*document->mRoot->first_node("knob"), "Knob", shared, "param");
    EXPECT_EQ(shared.mNumericConstants["PARAM_MIN"], 1.0);
    EXPECT_EQ(shared.mNumericConstants["PARAM_MAX"], 3.0);
    EXPECT_EQ(shared.mTextConstants["PARAM_IDX"], "3");
}

// The index constant is not created on demand, so a range without it is an error. The second check
// covers a node without the single parameter attribute and without a style to supply it.
TEST(ReadParametersRangeTest, RangeNeedsItsIndexConstant)
{
    SShared shared;
    auto document = ParseXml(R"(<r><knob multi-param="PPARAM_IDX" param-idx-min="1" param-idx-max="3"/></r>)");
    EXPECT_EQ(ThrownText([&] { ReadParametersAttributes(*document->mRoot->first_node("knob"), "Knob", shared, "param"); }),
              "PARAM_IDX need to be defined as string when using multi-param");
    EXPECT_EQ(ThrownText([&] { ParamAttribute(*document->mRoot->first_node("knob"), "Knob", nullptr, shared); }),
              "No parameter attribute for node Knob");
}

class BoundKnob : public SmartComponent, public IViewControlled
{
public:
    // SmartComponent is the first base, so it is already constructed when this is handed to
    // IViewControlled.
    BoundKnob(TestParameterModel& model, std::int32_t id) : SmartComponent("Knob"), IViewControlled(&model, id, this) {}
    // Runs while the knob is still whole: a derived destructor's body executes before either base
    // is destroyed.
    ~BoundKnob() override { EndSlotLifetime(); }
    void UpdateViewFromModel(std::int32_t) override {}
};

// Stands in for the tooltip manager and identifies components by address. Register does not filter
// duplicates, so a caller that registers a component twice shows up as two entries.
class RecordingTooltips : public ParamTooltipManager
{
public:
    bool IsRegistered(const SmartComponent& component) const override
    {
        return std::find(mComponents.begin(), mComponents.end(), &component) != mComponents.end();
    }
    void Register(SmartComponent& component, IViewControlled&) override { mComponents.push_back(&component); }
    std::vector<const SmartComponent*> mComponents;
};

class BindParametersTest : public testing::Test
{
protected:
    BindParametersTest()
    {
        UseTestResolver(shared);
        shared.mTextConstants["PARAM_IDX"] = "";
        shared.mTextConstants["NAME"] = "Cutoff";
        shared.mParameterControllerGenerator = &model;
    }

    // Runs the creator sequence on the node of `xml` with a knob built from the main parameter.
    std::unique_ptr<BoundKnob> Create(const std::string& xml, bool bindAll)
    {
        // The document is held by the fixture because the nodes used below point into it. The next
        // call replaces it, so no node reference may be kept between calls.
        document = ParseXml(xml);
        if (const XmlNode* styles = document->mRoot->first_node("predefined-styles"))
            BuildPredefinedStylesNode(*styles, shared);
        const XmlNode& node = *document->mRoot->first_node("knob");
        const ParametersAttributes attributes = ReadParametersAttributes(node, "Knob", shared, "param");
        // The knob starts on the main id alone; the binding step then adds the rest of the list
        // when bindAll is set, along with the macro and tooltip details.
        auto knob = std::make_unique<BoundKnob>(model, attributes.mId);
        BindParametersAttributes(node, "Knob", shared, attributes, *knob, bindAll);
        MidiAssignable::Init(*knob, nullptr, knob.get());
        ApplyParametersAttributes(*knob, *knob, &tooltips, attributes);
        return knob;
    }

    SShared shared;
    TestParameterModel model;
    RecordingTooltips tooltips;
    std::unique_ptr<xml_tools::XmlDocument> document;
};

// With bindAll the list P1, P2, P3 is bound in its own order and the current index moves to the
// main parameter: P2 is at index 1, and index -1 yields the current controller, id 102. Without
// bindAll the list is ignored and only the main parameter remains.
TEST_F(BindParametersTest, BindAllCoversTheWholeListKeepingTheMainCurrent)
{
    auto knob = Create(R"(<r><knob param="P2"><multiple_params param="P1"/><multiple_params param="P2"/><multiple_params param="P3"/></knob></r>)", true);
    ASSERT_EQ(knob->GetBoundParameters().size(), 3u);
    EXPECT_EQ(knob->GetCurrentIndex(), 1);
    EXPECT_EQ(knob->GetParameterController(-1).GetParamId(), 102);
    auto single = Create(R"(<r><knob param="P2"><multiple_params param="P1"/><multiple_params param="P3"/></knob></r>)", false);
    EXPECT_EQ(single->GetBoundParameters().size(), 1u);
}

// The tooltip name is expanded through the text constants, so NAME becomes "Cutoff". Without that
// attribute the name comes from the model's parameter, and without a colour the knob keeps
// 0x00FFFFFF, whose alpha is zero.
TEST_F(BindParametersTest, MacroTooltipNameAndColour)
{
    auto knob = Create(R"(<r><predefined-styles><predefined-style title="s" param-tooltip-color="#FF00FF00"/></predefined-styles>
                          <knob param="P1" macro-param-id="Macro" param-tooltip-name="NAME" predefined-style="s"/></r>)", false);
    ASSERT_NE(knob->GetMacroController(), nullptr);
    EXPECT_EQ(knob->GetMacroController()->GetParamId(), 77);
    EXPECT_EQ(knob->mTooltipName, "Cutoff");
    EXPECT_EQ(knob->mTooltipColour, 0xFF00FF00u);
    model.mParameters[101].mName = "Resonance";
    auto plain = Create(R"(<r><knob param="P1"/></r>)", false);
    EXPECT_EQ(plain->GetMacroController(), nullptr);
    EXPECT_EQ(plain->mTooltipColour, 0x00FFFFFFu);
    EXPECT_EQ(plain->GetTooltipName(-1), "Resonance");
}

// The popup flag is given before and after applying, which makes it possible to tell "left alone"
// from "set".
struct TooltipCase
{
    const char* what;
    std::string attributes;
    bool popupBefore;
    bool popup;
    bool description;
    bool registered;
};

// Takes only the parameter interface, because BindParametersTest already derives from
// testing::Test; TestWithParam would add a second Test base and make its members ambiguous.
class ApplyTooltipTest : public BindParametersTest, public testing::WithParamInterface<TooltipCase>
{
};

TEST_P(ApplyTooltipTest, AppliesTheFlags)
{
    const TooltipCase& c = GetParam();
    document = ParseXml("<r><knob param=\"P1\" " + c.attributes + "/></r>");
    const XmlNode& node = *document->mRoot->first_node("knob");
    const ParametersAttributes attributes = ReadParametersAttributes(node, "Knob", shared, "param");
    BoundKnob knob(model, attributes.mId);
    knob.mTooltipPopup = c.popupBefore;
    ApplyParametersAttributes(knob, knob, &tooltips, attributes);
    EXPECT_EQ(knob.mTooltipPopup, c.popup) << c.what;
    EXPECT_EQ(knob.mTooltipDescription, c.description) << c.what;
    EXPECT_EQ(tooltips.IsRegistered(knob), c.registered) << c.what;
    // Applying again must not add a second entry. The bound is "at most one" because the case with
    // tooltips off registers nothing.
    ApplyParametersAttributes(knob, knob, &tooltips, attributes);
    EXPECT_LE(tooltips.mComponents.size(), 1u) << "registered once";
}

// The last case turns the tooltip off: popup and description stay true although their attributes
// say otherwise, because the main switch is tested before anything is applied.
INSTANTIATE_TEST_SUITE_P(Flags, ApplyTooltipTest, testing::Values(
    TooltipCase { "absent popup leaves the flag", "", true, true, true, true },
    TooltipCase { "false popup clears it", "param-tooltip-popup=\"false\"", true, false, true, true },
    TooltipCase { "true popup sets it", "param-tooltip-popup=\"1\" param-tooltip-desc=\"0\"", false, true, false, true },
    TooltipCase { "tooltip off: nothing applied", "param-tooltip=\"0\" param-tooltip-popup=\"false\" param-tooltip-desc=\"0\"",
                  true, true, true, false }));

} // namespace
