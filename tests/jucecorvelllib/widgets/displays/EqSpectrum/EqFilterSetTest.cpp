/*
 * Checks which filter curves and fills of an equaliser display are drawn, how their colours fade
 * step by step and how pair texts are read. Except for the parser test, the tests start from
 * MakeThree, whose filter fades are at rest, so a fade seen running was started by the test.
 * Display, SetColour and FillBetween count filters from one, while GetFilter, StepFade and
 * ShouldDrawFilter count from zero. StepFade and StepFillFade move the fade on as well as return
 * its colour, so the number of calls matters.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqFilterSet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::EqFilterSet;

const juce::Colour kRed { 0xFFFF0000 };
const juce::Colour kBlue { 0xFF0000FF };
const juce::Colour kFill { 0x80FFFFFF };

/** Three filters in red, blue and red, fading over 3 steps, laid out without fills. */
EqFilterSet MakeThree()
{
    EqFilterSet set;
    set.SetFilterCount(3);
    set.GetFilter(0).colour = kRed;
    set.GetFilter(1).colour = kBlue;
    set.GetFilter(2).colour = kRed;
    set.SetFillColourAndSteps(kFill, 3);
    // Ten values each make the curves drawable in a view of exactly ten columns, the count the
    // tests pass to ShouldDrawFilter.
    for (std::size_t k = 0; k < 3; ++k)
        set.GetFilter(k).curveDb.assign(10, 0.0f);
    // As after the first resize.
    set.ResetFades();
    return set;
}

TEST(EqFilterSet, PairTextIsTwoNumbersFromOne)
{
    using Pair = std::pair<std::size_t, std::size_t>;
    struct Case
    {
        std::string mText;
        std::optional<Pair> mExpected;
    };
    // Order is kept, so " 3 , 1 " gives { 2, 0 }, and a filter may pair with itself. Zero is
    // refused because numbers start at one, and the last text is too large for a 32-bit integer.
    const std::vector<Case> cases {
        { "1,2", Pair { 0, 1 } }, { " 3 , 1 ", Pair { 2, 0 } }, { "2,2", Pair { 1, 1 } },
        { "1;2", std::nullopt },  { "1,", std::nullopt },       { ",2", std::nullopt },
        { "0,1", std::nullopt },  { "-1,2", std::nullopt },     { "1,2,3", std::nullopt },
        { "a,b", std::nullopt },  { "", std::nullopt },         { "99999999999,1", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EqFilterSet::ParsePair(c.mText), c.mExpected) << '"' << c.mText << '"';
}

TEST(EqFilterSet, SlotNumbersOutsideTheFiltersChangeNothing)
{
    auto set = MakeThree();
    for (const int number : { 0, -1, 4, 1000 })
    {
        EXPECT_FALSE(set.Display(number, 0)) << number;
        EXPECT_FALSE(set.SetColour(number, kBlue)) << number;
    }
    // One number out of range refuses the whole pair, on either side and for adding (1) as well as
    // removing (0).
    EXPECT_FALSE(set.FillBetween("1,4", 1));
    EXPECT_FALSE(set.FillBetween("4,1", 0));
    EXPECT_FALSE(set.AddFillPair("0,1"));
    for (std::size_t k = 0; k < 3; ++k)
    {
        EXPECT_TRUE(set.GetFilter(k).shown);
        EXPECT_FALSE(set.GetFilter(k).fade.IsRunning());
    }
    EXPECT_EQ(set.GetFilter(0).colour, kRed);
    EXPECT_TRUE(set.GetFillPairs().empty());
}

TEST(EqFilterSet, HidingIsAtOnceShowingFadesIn)
{
    auto set = MakeThree();
    ASSERT_TRUE(set.Display(2, 0));
    EXPECT_FALSE(set.ShouldDrawFilter(1, 10));
    EXPECT_EQ(set.StepFade(1).getAlpha(), 0);
    ASSERT_TRUE(set.Display(2, 1));
    EXPECT_TRUE(set.ShouldDrawFilter(1, 10));
    std::vector<int> alphas;
    // Four calls for three steps: the first still returns the transparent start, the fourth the
    // opaque end.
    for (int i = 0; i < 4; ++i)
        alphas.push_back(set.StepFade(1).getAlpha());
    EXPECT_EQ(alphas.front(), 0);
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
    EXPECT_EQ(alphas.back(), 255);
    EXPECT_FALSE(set.GetFilter(1).fade.IsRunning());
}

TEST(EqFilterSet, FiltersAreDrawnOnlyWithOneValuePerColumn)
{
    auto set = MakeThree();
    EXPECT_TRUE(set.ShouldDrawFilter(0, 10));
    EXPECT_FALSE(set.ShouldDrawFilter(0, 11));
    // A feedback curve at 60 in all columns marks the filter as not present; a single lower value,
    // as in nearly, brings it back.
    const std::vector<float> loud(10, 60.0f);
    set.SetFeedbackCurve(0, loud);
    EXPECT_FALSE(set.GetFilter(0).present);
    EXPECT_FALSE(set.ShouldDrawFilter(0, 10));
    std::vector<float> nearly(10, 60.0f);
    nearly[3] = 59.0f;
    set.SetFeedbackCurve(0, nearly);
    EXPECT_TRUE(set.ShouldDrawFilter(0, 10));
}

TEST(EqFilterSet, FillPairsAreAddedOnceInEitherOrderAndRemovedWithTheirFade)
{
    auto set = MakeThree();
    ASSERT_TRUE(set.FillBetween("1,2", 1));
    EXPECT_TRUE(set.GetFillFade().IsRunning());
    ASSERT_TRUE(set.FillBetween("2,1", 1));
    EXPECT_EQ(set.GetFillPairs().size(), 1u);
    ASSERT_TRUE(set.FillBetween("3,1", 1));
    EXPECT_EQ(set.GetFillPairs().size(), 2u);
    // The removal finds { 0, 1 } although the text names it the other way round. The fade stops at
    // transparent even though the pair { 2, 0 } is still in the list.
    ASSERT_TRUE(set.FillBetween("2,1", 0));
    ASSERT_EQ(set.GetFillPairs().size(), 1u);
    EXPECT_EQ(set.GetFillPairs()[0], (std::pair<std::size_t, std::size_t> { 2, 0 }));
    EXPECT_FALSE(set.GetFillFade().IsRunning());
    EXPECT_EQ(set.StepFillFade().getAlpha(), 0);
}

TEST(EqFilterSet, AFillOfHiddenFiltersLastsWhileItsFadeRuns)
{
    auto set = MakeThree();
    ASSERT_TRUE(set.AddFillPair("1,2"));
    set.Display(1, 0);
    set.Display(2, 0);
    EXPECT_FALSE(set.ShouldDrawFill({ 0, 1 }));
    // Changing the fill colour starts the fill fade, and that alone keeps the fill of two hidden
    // filters drawable. StepFillFade has to be called for the fade to end.
    set.SetFillColour(kBlue);
    EXPECT_TRUE(set.ShouldDrawFill({ 0, 1 }));
    while (set.GetFillFade().IsRunning())
        set.StepFillFade();
    EXPECT_FALSE(set.ShouldDrawFill({ 0, 1 }));
    // A filter that is not present blocks the fill even when both filters are shown again.
    set.GetFilter(0).present = false;
    set.Display(1, 1);
    set.Display(2, 1);
    EXPECT_FALSE(set.ShouldDrawFill({ 0, 1 }));
}

TEST(EqFilterSet, ResetFadesStopsOnTheColoursAndHidesAnUnusedFill)
{
    auto set = MakeThree();
    // Leaves one filter hidden and another on its way from blue to red, so that ResetFades has two
    // unfinished states to settle. Both then return their full colour, the hidden one too.
    set.Display(1, 0);
    set.SetColour(2, kRed);
    set.ResetFades();
    EXPECT_EQ(set.StepFade(0), kRed);
    EXPECT_EQ(set.StepFade(1), kRed);
    EXPECT_FALSE(set.GetFilter(1).fade.IsRunning());
    EXPECT_EQ(set.StepFillFade().getAlpha(), 0);
    set.AddFillPair("1,3");
    set.ResetFades();
    EXPECT_EQ(set.StepFillFade(), kFill);
    EXPECT_EQ(set.GetFadeSteps(), 3);
}

} // namespace
