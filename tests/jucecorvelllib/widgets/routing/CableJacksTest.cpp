/*
 * Checks the four cable jack components on their own, without a manager. The first two tests build
 * one jack from XML in a fresh view and read its settings back, so they cover how attributes,
 * predefined styles and constants combine. The remaining tests construct the stackable jacks
 * directly and exercise their cable count, their highlight colour slot and their painting. Both
 * input kinds are looked up through the plain input type, and both output kinds through the plain
 * output type, so each table can mix them.
 */
#include "tests/jucecorvelllib/widgets/routing/CableBayTestSupport.h"

#include "jucecorvelllib/src/widgets/routing/CableInput.h"
#include "jucecorvelllib/src/widgets/routing/CableOutput.h"
#include "jucecorvelllib/src/widgets/routing/StackableCableInput.h"
#include "jucecorvelllib/src/widgets/routing/StackableCableOutput.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// The style "out" also carries an out-target, which an output is expected to ignore: the case
// using it on a plain output reads back an empty target but the style's cable colour ff00ff00.
const char* const kStyles = R"(<predefined-style title="in" none-index="2" bypass-index="3" highlight-color="ff0000ff"/>
    <predefined-style title="out" cable-color="ff00ff00" stack-max="4" highlight-color="ffffff00" out-target="Osc3"/>)";

TEST(CableJacksTest, InputsReadTheirParameterAndIndexesFromTheNodeThenTheStyle)
{
    struct Case
    {
        const char* mXml;
        std::int32_t mParamId, mNone, mBypass;
        bool mStackable;
    };
    // An index or parameter that neither the node nor the style gives reads as -1. The fourth case
    // mixes both sources: the node's none-index 1 wins over the style's 2, while the bypass index
    // 3 still comes from the style.
    const Case cases[] = {
        {R"(<cableinput title="j" x="0" y="0" w="10" h="10" param="1"/>)", 1, -1, -1, false},
        {R"(<cableinput title="j" x="0" y="0" w="10" h="10" param="2" none-index="0" bypass-index="1"/>)", 2, 0, 1, false},
        {R"(<cableinput title="j" x="0" y="0" w="10" h="10" param="2" predefined-style="in"/>)", 2, 2, 3, false},
        {R"(<cableinput title="j" x="0" y="0" w="10" h="10" param="2" predefined-style="in" none-index="1"/>)", 2, 1, 3, false},
        {R"(<cableinput title="j" x="0" y="0" w="10" h="10"/>)", -1, -1, -1, false},
        {R"(<stackable_cableinput title="j" x="0" y="0" w="10" h="10" param="3" none-index="0"/>)", 3, 0, -1, true},
        {R"(<stackable_cableinput title="j" x="0" y="0" w="10" h="10" param="3" predefined-style="in"/>)", 3, 2, 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mXml);
        CableBayView view;
        const ViewBuildResult built = view.Build(c.mXml, kStyles);
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& jack = view.Find<CableInput>("j");
        EXPECT_EQ(jack.GetParamId(), c.mParamId);
        EXPECT_EQ(jack.GetNoneIndex(), c.mNone);
        EXPECT_EQ(jack.GetBypassIndex(), c.mBypass);
        // The lookup above accepts both kinds of input, so only this cast tells whether the tag
        // built the stackable one.
        EXPECT_EQ(dynamic_cast<StackableCableInput*>(&jack) != nullptr, c.mStackable);
    }
}

TEST(CableJacksTest, OutputsReadTheirTargetAndColours)
{
    struct Case
    {
        const char* mXml;
        const char* mTarget;
        juce::uint32 mCableColour;
        std::int32_t mStackMax; // 0: not stackable
        juce::uint32 mHighlight;
    };
    // Expected for stackable outputs that name no highlight colour; plain outputs have none, so
    // their rows hold an unused 0.
    const juce::uint32 green = StackableCableOutput::DefaultHighlightColour().getARGB();
    const Case cases[] = {
        {R"(<cableoutput title="j" x="0" y="0" w="10" h="10" out-target="Osc1" cable-color="ffcc3333"/>)", "Osc1", 0xffcc3333u, 0, 0},
        {R"(<cableoutput title="j" x="0" y="0" w="10" h="10"/>)", "", 0u, 0, 0},
        {R"(<cableoutput title="j" x="0" y="0" w="10" h="10" out-target="Osc${N}"/>)", "Osc2", 0u, 0, 0},
        // The target is the node's own; the colours come from the style too.
        {R"(<cableoutput title="j" x="0" y="0" w="10" h="10" predefined-style="out"/>)", "", 0xff00ff00u, 0, 0},
        {R"(<stackable_cableoutput title="j" x="0" y="0" w="10" h="10" out-target="Lfo"/>)", "Lfo", 0u, 1, green},
        {R"(<stackable_cableoutput title="j" x="0" y="0" w="10" h="10" out-target="Lfo" stack-max="N + 1"/>)", "Lfo", 0u, 3, green},
        {R"(<stackable_cableoutput title="j" x="0" y="0" w="10" h="10" predefined-style="out"/>)", "", 0xff00ff00u, 4, 0xffffff00u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mXml);
        CableBayView view;
        // The constants must exist before the build, since the XML is resolved there. The text
        // constant turns "Osc${N}" into "Osc2", and the numeric one makes "N + 1" a stack of 3.
        view.mBuilder.GetShared().mTextConstants["N"] = "2";
        view.mBuilder.GetShared().mNumericConstants["N"] = 2.0;
        view.mBuilder.GetShared().mReferenceSyntax = true;
        const ViewBuildResult built = view.Build(c.mXml, kStyles);
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& jack = view.Find<CableOutput>("j");
        EXPECT_EQ(jack.GetOutTarget(), c.mTarget);
        EXPECT_EQ(jack.GetCableColour().getARGB(), c.mCableColour);
        auto* stackable = dynamic_cast<StackableCableOutput*>(&jack);
        ASSERT_EQ(stackable != nullptr, c.mStackMax != 0);
        if (stackable != nullptr)
        {
            EXPECT_EQ(stackable->GetStackMax(), c.mStackMax);
            EXPECT_EQ(stackable->GetHighlightColour().getARGB(), c.mHighlight);
        }
    }
}

TEST(CableJacksTest, AStackableOutputTakesUpToItsStackMaxAndAnInputOne)
{
    // AddCable returns the new cable's position in the stack, so with a maximum of 3 the calls
    // give 0, 1 and 2 before the jack is full.
    StackableCableOutput output("o", "Osc1", juce::Colours::red, 3, StackableCableOutput::DefaultHighlightColour());
    for (int k = 0; k < 3; ++k)
    {
        ASSERT_TRUE(output.CanAcceptCable()) << k;
        EXPECT_EQ(output.AddCable(), k);
    }
    EXPECT_FALSE(output.CanAcceptCable()) << "the fourth is refused";
    EXPECT_EQ(output.GetNbCables(), 3);
    output.RemoveCable();
    EXPECT_TRUE(output.CanAcceptCable());
    EXPECT_EQ(output.GetNbCables(), 2);

    StackableCableInput input("i", 1, 0, -1, StackableCableInput::DefaultHighlightColour());
    EXPECT_TRUE(input.CanAcceptCable());
    EXPECT_EQ(input.GetNbCables(), 0);
    EXPECT_EQ(input.AddCable(), 0);
    EXPECT_FALSE(input.CanAcceptCable());
    EXPECT_EQ(input.GetNbCables(), 1);
    input.RemoveCable();
    EXPECT_TRUE(input.CanAcceptCable());
}

TEST(CableJacksTest, TheHighlightColourSlotTakesAColourTextAndKeepsTheOldOneForAMalformedText)
{
    LogCapture log({"gui error"});
    StackableCableInput input("i", 1, 0, -1, StackableCableInput::DefaultHighlightColour());
    StackableCableOutput output("o", "Osc1", juce::Colours::red, 1, StackableCableOutput::DefaultHighlightColour());
    for (SmartComponent* jack : std::initializer_list<SmartComponent*> {&input, &output})
    {
        auto slot = GetSlotOf<void(const std::string&)>(*jack, "SetHighlightColor");
        ASSERT_TRUE(slot) << jack->getName();
        // The valid text is sent first, so the malformed one has a colour to preserve that differs
        // from the default. Each jack logs one complaint, hence the two counted below.
        slot("ff123456");
        slot("no colour");
    }
    EXPECT_EQ(input.GetHighlightColour().getARGB(), 0xff123456u);
    EXPECT_EQ(output.GetHighlightColour().getARGB(), 0xff123456u);
    EXPECT_EQ(log.Count("malformed"), 2u) << log.AllLines();
}

TEST(CableJacksTest, AStackableJackDrawsItsRingOnlyWhileShownAndThickerAndLighterWhileHighlighted)
{
    // A 30 x 30 jack: ring of radius 10 around (15, 15), 2.4 px wide (3.6 highlighted).
    StackableCableOutput jack("o", "Osc1", juce::Colours::red, 1, juce::Colours::blue);
    jack.setSize(30, 30);
    // Paints the jack afresh on each call, so every probe sees the shown and highlighted state of
    // that moment.
    const auto probe = [&jack](int x, int y) { return PaintOverBlack(jack).getPixelAt(x, y); };
    EXPECT_EQ(probe(25, 15), juce::Colours::black) << "hidden";
    jack.SetShown(true);
    const juce::Colour ring = probe(25, 15);
    EXPECT_GT(ring.getBlue(), 200) << ColourText(ring);
    EXPECT_LT(ring.getRed(), 30) << ColourText(ring);
    EXPECT_EQ(probe(15, 15), juce::Colours::black) << "only the outline";
    EXPECT_EQ(probe(27, 15), juce::Colours::black) << ColourText(probe(27, 15));
    // Pixel 26 spans 26 to 27 and tells the two widths apart. The normal ring ends at 15 + 10 +
    // 1.2 = 26.2 and covers about a fifth of it; the highlighted one ends at 26.8 and covers about
    // four fifths. Neither reaches pixel 27, which stays black.
    const juce::Colour edge = probe(26, 15);
    jack.SetHighlighted(true);
    const juce::Colour lit = probe(25, 15);
    EXPECT_GT(lit.getRed(), 80) << "mixed towards white: " << ColourText(lit);
    EXPECT_GT(probe(26, 15).getBlue(), edge.getBlue() + 60) << "thicker: " << ColourText(probe(26, 15));
    EXPECT_EQ(probe(27, 15), juce::Colours::black) << ColourText(probe(27, 15));
}

} // namespace
