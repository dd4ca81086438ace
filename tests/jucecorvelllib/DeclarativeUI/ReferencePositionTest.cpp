/*
 * Checks how a component is positioned relative to a named reference component. An alignment text
 * is parsed into a code, the code and padding give a position in the placed component's parent,
 * and the initial placement turns that position into fractions of the parent's size. The tests
 * follow the same path: parsing, placing, clamping, initial placement with its errors, finding the
 * reference and finally reading it all from a node's attributes. Explicit coordinates are the
 * alternative to an alignment.
 */
#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"
#include "jucecorvelllib/src/DeclarativeUI/ReferencePosition.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// An empty error means that the text must parse to the given code; otherwise the code is ignored
// and the error text is compared.
struct AlignmentCase
{
    std::string text;
    std::int32_t code;
    std::string error;
};

class AlignmentTextTest : public testing::TestWithParam<AlignmentCase>
{
};

TEST_P(AlignmentTextTest, Parses)
{
    const AlignmentCase& c = GetParam();
    if (!c.error.empty())
        EXPECT_EQ(ThrownText([&] { ReferencePosition::ParseAlignment(c.text); }), c.error) << c.text;
    else
        EXPECT_EQ(ReferencePosition::ParseAlignment(c.text), c.code) << c.text;
}

// The code is the vertical part plus eight times the horizontal part. Vertically C is 0, TO 1, TI
// 2, BO 3 and BI 4; horizontally C is 0, LO 1, LI 2, RI 3 and RO 4. BIRO is thus 4 + 8 * 4 = 36. A
// missing horizontal part counts as centred, and text after a complete pair is ignored. The code
// 128 for "0" lies outside this scheme and means no alignment. An error in the second part quotes
// only the rest of the text, as in "Qx".
INSTANTIATE_TEST_SUITE_P(Texts, AlignmentTextTest, testing::Values(
    AlignmentCase { "C", 0, "" },
    AlignmentCase { "CC", 0, "" },
    AlignmentCase { "0", 128, "" },
    AlignmentCase { "BOC", 3, "" },
    AlignmentCase { "BO", 3, "" },
    AlignmentCase { "TOLO", 9, "" },
    AlignmentCase { "TILI", 18, "" },
    AlignmentCase { "BIRO", 36, "" },
    AlignmentCase { "CRI", 24, "" },
    AlignmentCase { "TOLOxyz", 9, "" },
    AlignmentCase { "TOCxyz", 1, "" },
    AlignmentCase { "", 0, "bad alignment syntax for reference position: \"\"" },
    AlignmentCase { "X", 0, "bad alignment syntax for reference position: \"X\"" },
    AlignmentCase { "TOL", 0, "bad alignment syntax for reference position: \"TOL\"" },
    AlignmentCase { "QO", 0, "bad alignment syntax for reference position: \"QO\"" },
    AlignmentCase { "TOQx", 0, "bad alignment syntax for reference position: \"Qx\"" }));

// A 400 x 300 parent holding the reference at (100, 100), 50 x 20, and a 40 x 10 placed component.
class PlacementTest : public testing::Test
{
protected:
    PlacementTest()
    {
        parent.setBounds(0, 0, 400, 300);
        holder.setBounds(60, 80, 300, 200);
        parent.addAndMakeVisible(holder);
        reference.setName("Anchor");
        // Nested one level down, so a correct result requires converting the reference's bounds
        // through the holder: 60 + 40 and 80 + 20.
        reference.setBounds(40, 20, 50, 20);  // (100, 100) in the parent
        holder.addAndMakeVisible(reference);
        placed.setBounds(0, 0, 40, 10);
        parent.addAndMakeVisible(placed);
    }

    // The same padding is used for both axes. The result is a position in pixels within the
    // parent, not yet a fraction.
    juce::Point<float> Place(std::int32_t alignment, std::int32_t padding = 0)
    {
        ReferencePosition record;
        record.mReference = &reference;
        record.mAlignment = alignment;
        record.mHorizontalPadding = record.mVerticalPadding = padding;
        record.ComputeRefBounds(placed);
        return { record.mX, record.mY };
    }

    juce::Component parent, holder, reference, placed;
};

struct PlacementCase
{
    const char* alignment;
    std::int32_t padding;
    float x;
    float y;
};

class AlignedPlacementTest : public PlacementTest, public testing::WithParamInterface<PlacementCase>
{
};

TEST_P(AlignedPlacementTest, PlacesAgainstTheReference)
{
    const PlacementCase& c = GetParam();
    const juce::Point<float> at = Place(ReferencePosition::ParseAlignment(c.alignment), c.padding);
    EXPECT_FLOAT_EQ(at.x, c.x) << c.alignment;
    EXPECT_FLOAT_EQ(at.y, c.y) << c.alignment;
}

// Centring gives 100 + (50 - 40) / 2 = 105 across and 100 + (20 - 10) / 2 = 105 down. The outer
// forms put the component next to the named edge: BO starts at 120 and TO at 100 - 10 = 90. The
// inner forms end at the opposite edge: TI gives 120 - 10 = 110 and BI gives 100, while LI gives
// 150 - 40 = 110 and RI gives 100. Padding pulls an outer placement towards the reference, so BO
// with 4 gives 116 and TO gives 94.
INSTANTIATE_TEST_SUITE_P(Alignments, AlignedPlacementTest, testing::Values(
    PlacementCase { "C", 0, 105.0f, 105.0f },
    PlacementCase { "BOC", 0, 105.0f, 120.0f },
    PlacementCase { "TOC", 0, 105.0f, 90.0f },
    PlacementCase { "TIC", 0, 105.0f, 110.0f },
    PlacementCase { "BIC", 0, 105.0f, 100.0f },
    PlacementCase { "TOLO", 0, 60.0f, 90.0f },
    PlacementCase { "CLI", 0, 110.0f, 105.0f },
    PlacementCase { "CRO", 0, 150.0f, 105.0f },
    PlacementCase { "CRI", 0, 100.0f, 105.0f },
    PlacementCase { "BO", 4, 105.0f, 116.0f },
    PlacementCase { "TO", 4, 105.0f, 94.0f },
    PlacementCase { "CLO", 4, 64.0f, 105.0f },
    PlacementCase { "CRO", 4, 146.0f, 105.0f }));

TEST_F(PlacementTest, ClampsIntoTheParent)
{
    reference.setTopLeftPosition(320, 270);  // (380, 350) in the parent: right of and below it
    // Unclamped this would be x = 380 + 50 - 40 = 390 and y = 350 + 20 = 370. The largest position
    // that still fits is 400 - 40 = 360 and 300 - 10 = 290.
    const juce::Point<float> at = Place(ReferencePosition::ParseAlignment("BOLI"));
    EXPECT_FLOAT_EQ(at.x, 360.0f);
    EXPECT_FLOAT_EQ(at.y, 290.0f);
    reference.setTopLeftPosition(-100, -100);
    // The reference is now at (-40, -20) in the parent, which would put the component at (-80,
    // -30); both values are raised to zero.
    const juce::Point<float> corner = Place(ReferencePosition::ParseAlignment("TOLO"));
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
}

// Supplies only a scale factor, which the test sets through the base class member; the OpenGL
// hooks do nothing.
class ScaledRenderState : public IViewRenderState
{
public:
    float GetDisplayScale() const override { return 1.0f; }
    void RegisterOpenGLComponent(SmartComponent&) override {}
    void UnregisterOpenGLComponent(SmartComponent&) override {}
    void TriggerOpenGLRepaint() override {}
};

// Padding is given in unscaled units and multiplied by the scale of the placed component's render
// state: 4 * 2 = 8, so y is 120 - 8 = 112.
TEST_F(PlacementTest, PaddingFollowsTheViewScale)
{
    ScaledRenderState state;
    state.mScaleFactor = 2.0f;
    SmartComponent popup("Popup");
    popup.SetRenderState(&state);
    popup.setBounds(0, 0, 40, 10);
    parent.addAndMakeVisible(popup);
    ReferencePosition record;
    record.mReference = &reference;
    record.mAlignment = ReferencePosition::ParseAlignment("BO");
    record.mHorizontalPadding = record.mVerticalPadding = 4;
    record.ComputeRefBounds(popup);
    EXPECT_FLOAT_EQ(record.mY, 112.0f);  // 8 pixels above the reference's bottom edge
    // popup is a local that is destroyed before the fixture's parent, so it is detached first.
    parent.removeChildComponent(&popup);
}

TEST_F(PlacementTest, InitialPlacementBecomesFractions)
{
    ReferencePosition record;
    record.mReference = &reference;
    record.mAlignment = ReferencePosition::ParseAlignment("BOC");
    // The position is computed in pixels as before and then divided by the parent's width and
    // height.
    record.InitRefPosition(placed);
    EXPECT_FLOAT_EQ(record.mX, 105.0f / 400.0f);
    EXPECT_FLOAT_EQ(record.mY, 120.0f / 300.0f);
    EXPECT_FALSE(record.mFixedPosition);

    // Keeps the default alignment and coordinates, which selects the fallback position: y is 100 -
    // 10 = 90.
    ReferencePosition none;
    none.mReference = &reference;
    none.InitRefPosition(placed);  // bottom-left corner on the reference's top-left corner
    EXPECT_FLOAT_EQ(none.mX, 100.0f / 400.0f);
    EXPECT_FLOAT_EQ(none.mY, 90.0f / 300.0f);

    // Explicit coordinates take precedence over the fallback and mark the position as fixed: 20 /
    // 400 = 0.05 and 30 / 300 = 0.1.
    ReferencePosition fixed;
    fixed.mReference = &reference;
    fixed.mX = 20.0f;
    fixed.mY = 30.0f;
    fixed.InitRefPosition(placed);
    EXPECT_TRUE(fixed.mFixedPosition);
    EXPECT_FLOAT_EQ(fixed.mX, 0.05f);
    EXPECT_FLOAT_EQ(fixed.mY, 0.1f);

    // The default coordinate of -1 stands for "not given" and is left untouched.
    ReferencePosition unplaced;  // no reference: nothing happens
    unplaced.InitRefPosition(placed);
    EXPECT_FLOAT_EQ(unplaced.mX, -1.0f);
}

struct InitErrorCase
{
    float x;
    float y;
    const char* message;
};

// Explicit coordinates are checked and refused, in contrast to computed ones, which are clamped.
class InitialPlacementErrorTest : public PlacementTest, public testing::WithParamInterface<InitErrorCase>
{
};

TEST_P(InitialPlacementErrorTest, RefusesPositionsOutsideTheParent)
{
    ReferencePosition record;
    record.mReference = &reference;
    record.mX = GetParam().x;
    record.mY = GetParam().y;
    EXPECT_EQ(ThrownText([&] { record.InitRefPosition(placed); }), GetParam().message);
}

// The far edge counts as well: 370 + 40 = 410 exceeds 400, and 295.5 + 10 = 305.5 exceeds 300. The
// component named in the message is the reference, not the one being placed.
INSTANTIATE_TEST_SUITE_P(Outside, InitialPlacementErrorTest, testing::Values(
    InitErrorCase { -5.0f, 10.0f, "Component not well positionned - x:-5.000000" },
    InitErrorCase { 370.0f, 10.0f, "Component too large - x:370.000000 w:40 pw:400 for component Anchor" },
    InitErrorCase { 10.0f, -2.0f, "Component not well positionned - y:-2.000000" },
    InitErrorCase { 10.0f, 295.5f, "Component too high - y:295.500000 h:10 ph:300 for component Anchor" }));

// "Anchor" is a grandchild of the parent, so a search of the direct children alone would miss it.
TEST_F(PlacementTest, FindsTheReferenceByNameAmongDescendants)
{
    ReferencePosition record;
    record.mReferenceName = "Anchor";
    record.FindReference(parent);
    EXPECT_EQ(record.mReference, &reference);
    record.mReferenceName = "Missing";
    EXPECT_EQ(ThrownText([&] { record.FindReference(parent); }),
              "The parent reference component Missing has not been found.");
}

struct AttributesCase
{
    const char* what;
    std::string xml;
    // The fields joined into one text, with the paddings as horizontal/vertical and the
    // coordinates with the six decimals that std::to_string prints.
    std::string read;  // alignment, paddings, x, y, change
    std::string error;
};

class RefAttributesTest : public testing::TestWithParam<AttributesCase>
{
};

TEST_P(RefAttributesTest, ReadsTheNode)
{
    const AttributesCase& c = GetParam();
    SShared shared;
    shared.mTextConstants["SIDE"] = "BO";
    shared.mNumericConstants["W"] = 10;
    auto document = ParseXml(c.xml);
    // The styles must be in the shared state before the lookup below asks for the popup's style.
    if (const XmlNode* styles = document->mRoot->first_node("predefined-styles"))
        BuildPredefinedStylesNode(*styles, shared);
    const XmlNode& node = *document->mRoot->first_node("popup");
    ReferencePosition record;
    if (!c.error.empty())
    {
        EXPECT_EQ(ThrownText([&] { record.ParseRefPositionAttributes(node, shared.GetPredefinedStyle(&node), "Popup", shared); }),
                  c.error)
            << c.what;
        return;
    }
    record.ParseRefPositionAttributes(node, shared.GetPredefinedStyle(&node), "Popup", shared);
    const std::string read = std::to_string(record.mAlignment) + " " + std::to_string(record.mHorizontalPadding) + "/"
                             + std::to_string(record.mVerticalPadding) + " " + std::to_string(record.mX) + " "
                             + std::to_string(record.mY) + " " + std::to_string(record.mChangeComponentPosition);
    EXPECT_EQ(read, c.read) << c.what;
}

// Without any attribute the alignment is 128 and both coordinates are -1. An explicit "0" gives
// the same code and so may be combined with coordinates, whereas a real alignment may not; an
// empty alignment is an error, unlike an absent one. The old relative forms set the alignment to
// centred and become paddings rounded half away from zero, so 2.5 gives 3 and -2.5 gives -3. A
// value that is not a number gives 0, and 3000000000 is limited to the largest 32-bit integer,
// 2147483647.
INSTANTIATE_TEST_SUITE_P(Snippets, RefAttributesTest, testing::Values(
    AttributesCase { "nothing given", "<r><popup/></r>", "128 0/0 -1.000000 -1.000000 1", "" },
    AttributesCase { "alignment with constants and padding", R"(<r><popup rf-alignment="SIDE" rf-padding-alignment="W / 2"/></r>)",
                     "3 5/5 -1.000000 -1.000000 1", "" },
    AttributesCase { "old names still work", R"(<r><popup custom-comp-placement="TOLO" padding-around-comp="2" change-comp-pos="0"/></r>)",
                     "9 2/2 -1.000000 -1.000000 0", "" },
    AttributesCase { "new names win over old ones", R"(<r><popup rf-alignment="C" custom-comp-placement="TOLO"/></r>)",
                     "0 0/0 -1.000000 -1.000000 1", "" },
    AttributesCase { "explicit coordinates from the style",
                     R"(<r><predefined-styles><predefined-style title="s" rf-x="W * 2" custom-comp-y="7.5"/></predefined-styles><popup predefined-style="s"/></r>)",
                     "128 0/0 20.000000 7.500000 1", "" },
    AttributesCase { "padding is read only with an alignment", R"(<r><popup rf-padding-alignment="4"/></r>)",
                     "128 0/0 -1.000000 -1.000000 1", "" },
    AttributesCase { "old relative forms select centring", R"(<r><popup custom-comp-x-rel="2.5" custom-comp-y-rel="-2.5"/></r>)",
                     "0 3/-3 -1.000000 -1.000000 1", "" },
    AttributesCase { "old relative forms that are not numbers are no padding",
                     R"(<r><popup custom-comp-x-rel="0/0" custom-comp-y-rel="0/0"/></r>)", "0 0/0 -1.000000 -1.000000 1", "" },
    AttributesCase { "outsized old relative forms saturate", R"(<r><popup custom-comp-x-rel="3000000000" custom-comp-y-rel="-3000000000"/></r>)",
                     "0 2147483647/-2147483648 -1.000000 -1.000000 1", "" },
    AttributesCase { "no alignment with coordinates is fine", R"(<r><popup rf-alignment="0" rf-x="3"/></r>)",
                     "128 0/0 3.000000 -1.000000 1", "" },
    AttributesCase { "alignment and coordinates exclude each other", R"(<r><popup rf-alignment="BO" rf-y="3"/></r>)", "",
                     "Popup : rf-alignment is not compatible with rf-{x|y}[-rel]" },
    AttributesCase { "empty alignment", R"(<r><popup rf-alignment=""/></r>)", "",
                     "bad alignment syntax for reference position: \"\"" }));

} // namespace
