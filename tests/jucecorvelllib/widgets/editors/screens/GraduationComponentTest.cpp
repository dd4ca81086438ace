/*
 * Checks where a scale puts its ticks, which values label them and how both are painted. Most
 * tests build a scale from an attribute string and compare its ticks, rounded to whole pixels,
 * with a list of position and value pairs. The painting tests look at single pixels or count lit
 * ones. The rest feed in steps that cannot advance, contradictory attributes and numbers beyond
 * the int or float range, which must end in a bounded result or a creation error.
 */
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/screens/GraduationComponent.h"

#include "basictools/math/mapping/PotardMappingKinds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::GraduationComponent;

/** A 40 x 100 scale. */
class GraduationComponentTest : public EditorFixture
{
protected:
    std::unique_ptr<GraduationComponent> Make(const std::string& attributes, int width = 40, int height = 100)
    {
        return BuildStyled<GraduationComponent>("<graduation " + attributes + "/>", width, height);
    }
    /** Positions rounded to whole pixels, and label values. */
    static std::vector<std::pair<int, float>> Ticks(const GraduationComponent& graduation)
    {
        // Rounded because positions are fractional: 0.3 of a 0.95 range on 100 pixels lies at
        // about 68.4 and is compared as 68.
        std::vector<std::pair<int, float>> ticks;
        for (const auto& [position, value] : graduation.GetTicks())
            ticks.emplace_back(static_cast<int>(std::lround(position)), value);
        return ticks;
    }
    static void ExpectTicks(const GraduationComponent& graduation, const std::vector<std::pair<int, float>>& expected,
                            const std::string& what)
    {
        const auto ticks = Ticks(graduation);
        // Guards the indexing below. It leaves only this helper, so a loop over cases goes on with
        // the next one, and the text in what tells which case failed.
        ASSERT_EQ(ticks.size(), expected.size()) << what;
        for (std::size_t i = 0; i < ticks.size(); ++i)
        {
            EXPECT_EQ(ticks[i].first, expected[i].first) << what << ", tick " << i;
            EXPECT_NEAR(ticks[i].second, expected[i].second, 1e-4f) << what << ", tick " << i;
        }
    }
};

TEST_F(GraduationComponentTest, TicksKeepTheirMinimumDistanceAndBothEnds)
{
    struct Case
    {
        std::string attributes;
        std::vector<std::pair<int, float>> ticks;
    };
    // By default a tick stands every 0.1, 10 pixels apart here, and the default minimum distance
    // drops every second one. A padding of 10 leaves 80 pixels, so steps of 0.25 are 20 apart,
    // from 90 up to 10. In the last case 0.9 would fall at about 5, too close to the end at 0, so
    // 0.95 takes its place.
    const std::vector<Case> cases {
        {R"(min-distance="5")",
         {{100, 0}, {90, 0.1f}, {80, 0.2f}, {70, 0.3f}, {60, 0.4f}, {50, 0.5f}, {40, 0.6f}, {30, 0.7f}, {20, 0.8f},
          {10, 0.9f}, {0, 1}}},
        {"", {{100, 0}, {80, 0.2f}, {60, 0.4f}, {40, 0.6f}, {20, 0.8f}, {0, 1}}},
        {R"(factor="100")", {{100, 0}, {80, 20}, {60, 40}, {40, 60}, {20, 80}, {0, 100}}},
        {R"(style="top-to-bottom")", {{0, 0}, {20, 0.2f}, {40, 0.4f}, {60, 0.6f}, {80, 0.8f}, {100, 1}}},
        {R"(padding="10" graduation-step="0.25" min-distance="5")", {{90, 0}, {70, 0.25f}, {50, 0.5f}, {30, 0.75f}, {10, 1}}},
        {R"(mapping-min="-12" mapping-max="12" graduation-step="6")", {{100, -12}, {75, -6}, {50, 0}, {25, 6}, {0, 12}}},
        // The last step falls within the minimum distance of the end: the end replaces it.
        {R"(mapping-max="0.95" graduation-step="0.3")", {{100, 0}, {68, 0.3f}, {37, 0.6f}, {0, 0.95f}}},
    };
    for (const Case& c : cases)
        ExpectTicks(*Make(c.attributes), c.ticks, c.attributes);
}

TEST_F(GraduationComponentTest, HorizontalStylesLayOutAlongTheWidth)
{
    ExpectTicks(*Make(R"(style="left-to-right" graduation-step="0.25")", 200, 20),
                {{0, 0}, {50, 0.25f}, {100, 0.5f}, {150, 0.75f}, {200, 1}}, "left-to-right");
    ExpectTicks(*Make(R"(style="right-to-left" graduation-step="0.5")", 200, 20), {{200, 0}, {100, 0.5f}, {0, 1}},
                "right-to-left");
}

TEST_F(GraduationComponentTest, AResizeLaysTheTicksOutAgain)
{
    const auto graduation = Make("");
    graduation->setBounds(0, 0, 40, 200);
    graduation->UpdateChildrenBounds();
    // The minimum distance stays in pixels: every step is far enough apart now.
    std::vector<std::pair<int, float>> expected;
    // On 200 pixels a step of 0.1 is 20 pixels, which meets the minimum distance, so all eleven
    // ticks appear.
    for (int k = 0; k <= 10; ++k)
        expected.emplace_back(200 - 20 * k, 0.1f * static_cast<float>(k));
    ExpectTicks(*graduation, expected, "twice as tall");
}

TEST_F(GraduationComponentTest, AParameterGivesItsMapping)
{
    // The mapping has to be in the model before the scale is built. It runs linearly from 0 to
    // 1000, so a step of 250 is a quarter of the height, 25 pixels.
    mModel.mMappings[3] = Corvell::MappingTools::PotardMappingHolder(0.0f, 1000.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    ExpectTicks(*Make(R"(param="3" graduation-step="250")"), {{100, 0}, {75, 250}, {50, 500}, {25, 750}, {0, 1000}},
                "param 3");
}

TEST_F(GraduationComponentTest, AStepThatCannotAdvanceDrawsOnlyTheEnds)
{
    // A step of 0 never leaves the start, and one of 1e-10 is lost to rounding once it is added to
    // a much larger float. Repeated adding alone would therefore not reach the end, yet both end
    // ticks must be there.
    for (const char* step : {"0", "0.0000000001"})
    {
        const auto graduation = Make(std::string(R"(graduation-step=")") + step + "\"");
        const auto ticks = Ticks(*graduation);
        ASSERT_GE(ticks.size(), 2u) << step;
        EXPECT_EQ(ticks.front(), (std::pair<int, float> {100, 0.0f})) << step;
        EXPECT_EQ(ticks.back().first, 0) << step;
        EXPECT_FLOAT_EQ(ticks.back().second, 1.0f) << step;
    }
}

TEST_F(GraduationComponentTest, TheMappingIsGivenOnceAndTheStyleIsKnown)
{
    EXPECT_EQ(CreationError<GraduationComponent>(R"(<graduation param="3" mapping-max="2"/>)"),
              "Graduation component Editor: can't define mapping-type, mapping-min or mapping-max if param is defined.");
    EXPECT_EQ(CreationError<GraduationComponent>(R"(<graduation style="sideways"/>)"),
              "Graduation component Editor: unknown style 'sideways'.");
}

TEST_F(GraduationComponentTest, TicksAreDrawnAtBothEdgesWhenTheTextIsCentred)
{
    const auto graduation = Make(R"(draw-text="0" text-color="FF00FF00")");
    const juce::Image image = graduation->createComponentSnapshot(graduation->getLocalBounds(), false, 1.0f);
    // Row 80 holds the tick for 0.2. Columns 2 and 37 mirror each other across the 40 pixel width,
    // so a mark is seen at both sides.
    EXPECT_EQ(image.getPixelAt(2, 80), juce::Colour(0xFF00FF00));
    EXPECT_EQ(image.getPixelAt(37, 80), juce::Colour(0xFF00FF00));
    EXPECT_EQ(image.getPixelAt(20, 80).getAlpha(), 0) << "no text, no line across";
    EXPECT_EQ(image.getPixelAt(2, 70).getAlpha(), 0) << "no tick at 0.3";
}

TEST_F(GraduationComponentTest, EachTickIsLabelledBetweenItsMarksUnlessTextIsOff)
{
    const auto litBetweenTheMarks = [&](const std::string& attributes) {
        const auto graduation = Make(attributes + R"( text-color="FF00FF00")");
        const juce::Image image = graduation->createComponentSnapshot(graduation->getLocalBounds(), false, 1.0f);
        int lit = 0;
        // The window covers 16 rows around the tick at 80 and the columns between the two marks,
        // so only a label can light pixels in it.
        for (int y = 72; y < 88; ++y)
            for (int x = 9; x < 31; ++x)
                lit += image.getPixelAt(x, y).getGreen() > 128 ? 1 : 0;
        return lit;
    };
    // A low limit on the count, so that the check does not depend on the exact shapes of the font.
    EXPECT_GT(litBetweenTheMarks(R"(mapping-precision="1")"), 10) << "the label 0.2";
    EXPECT_EQ(litBetweenTheMarks(R"(draw-text="0")"), 0);
}

TEST_F(GraduationComponentTest, OutsizedPaddingsAndTickLengthsPaintWithinTheIntRange)
{
    struct Case
    {
        const char* attributes;
        int width;
        int height;
    };
    // Ticks far outside the view, and labels placed after an infinite tick, become whole
    // pixels that saturate.
    const Case cases[] = {
        {R"(padding="2147483647")", 40, 100},
        {R"(padding="-2147483647" style="top-to-bottom" text-justify="l")", 40, 100},
        {R"(padding="2147483647" text-justify="r")", 40, 100},
        {R"(padding="2147483647" style="left-to-right")", 200, 20},
        {R"(padding="-2147483647" style="right-to-left")", 200, 20},
        {R"(graduation-line-width="10 ^ 39" text-justify="l")", 40, 100},
        {R"(graduation-line-width="10 ^ 39" text-justify="r")", 40, 100},
        {R"(graduation-line-width="-10 ^ 39" text-justify="r")", 40, 100},
        {R"(graduation-line-distance="10 ^ 38" text-justify="l")", 40, 100},
    };
    for (const Case& c : cases)
    {
        const auto graduation = Make(std::string(c.attributes) + R"( text-color="FF00FF00")", c.width, c.height);
        // Doubling the size afterwards also puts the extreme values through a second set of bounds
        // before painting.
        graduation->setBounds(0, 0, c.width * 2, c.height * 2);
        EXPECT_NO_THROW(graduation->createComponentSnapshot(graduation->getLocalBounds(), false, 1.0f)) << c.attributes;
    }

    // An infinite tick is drawn across the view.
    for (const char* justify : {"l", "r", "c"})
    {
        const auto graduation = Make(std::string(R"(graduation-line-width="10 ^ 39" draw-text="0" text-color="FF00FF00" text-justify=")")
                                     + justify + "\"");
        const juce::Image image = graduation->createComponentSnapshot(graduation->getLocalBounds(), false, 1.0f);
        // Near the left edge, in the middle and near the right edge: the line must cross the whole
        // view, whichever side the text is justified to.
        for (const int x : {1, 20, 38})
            EXPECT_EQ(image.getPixelAt(x, 80), juce::Colour(0xFF00FF00)) << justify << " at " << x;
        EXPECT_EQ(image.getPixelAt(20, 70).getAlpha(), 0) << justify << ": no tick at 0.3";
    }
}

} // namespace

// Stands outside the unnamed namespace, whose names remain visible in the rest of this source, so
// the fixture can still be used.
TEST_F(GraduationComponentTest, HugeNumbersSaturateInsteadOfWrapping)
{
    for (const char* name : {"padding", "min-distance"})
    {
        const std::string attribute(name);
        // 10 ^ 12 does not fit an int. The ticks must equal those for the largest int, which a
        // wrapped value would not give.
        ExpectTicks(*Make(attribute + R"(="10 ^ 12")"), Ticks(*Make(attribute + R"(="2147483647")")), attribute);
    }
    // The line distance is held to the float range instead: 10 ^ 39 exceeds it and is refused with
    // an error, while 10 ^ 38 below is accepted.
    EXPECT_NE(CreationError<GraduationComponent>(R"(<graduation graduation-line-distance="10 ^ 39"/>)"), "")
        << "the line distance is at most the largest float";
    EXPECT_NO_THROW(Make(R"(graduation-line-distance="10 ^ 38")"));
}
