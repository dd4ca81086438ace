// The comb filter screen: its two comb formulas at their teeth and notches, the gain read as
// Q, the mappings it copies, its drags and a curve that stays finite before a frequency.

#include "ScreenTestSupport.h"

#include "tests/jucecorvelllib/widgets/GestureChecks.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/CombFilterScreen.h"

#include "basictools/math/mapping/PotardMappingKinds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
using Corvell::MappingTools::PotardMappingHolder;

// The two Cont ids are the drag companions: a drag edits them, while the curve is drawn from the
// values of the ids without Cont.
constexpr int kFreq = 10, kFreqCont = 11, kGain = 12, kGainCont = 13, kFeedFwd = 14;

/** Freq on 0 - 1000 Hz at 100 Hz, gain on 0 - 1 at 0.5, FeedFwd a two-value switch. */
class CombFilterScreenTest : public ScreenFixture
{
protected:
    // The companions get a value but no mapping, so a screen that binds them reads Freq and Gain
    // on a plain 0 - 1 range: Freq at 0.2 then reads 0.2 and not 200 Hz. Their value of 0.5 leaves
    // a drag room in both directions.
    CombFilterScreenTest()
    {
        mModel.mMappings[kFreq] = PotardMappingHolder(0.0f, 1000.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
        mModel.mMappings[kGain] = PotardMappingHolder(0.0f, 1.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
        mModel.mParameters[kFreq].mValue = 0.1f;
        mModel.mParameters[kGain].mValue = 0.5f;
        mModel.mParameters[kFeedFwd].mItems = {"Feedback", "FeedForward"};
        for (const int id : {kFreqCont, kGainCont})
            mModel.mParameters[id].mValue = 0.5f;
    }

    // 0.25 and 0.75 are the middles of the two halves that a two-item switch makes of 0 - 1, so
    // neither sits near the change-over at 0.5. This writes the model's field directly, so call it
    // before building the screen that should see it.
    void SetFeedForward(bool feedForward) { mModel.mParameters[kFeedFwd].mValue = feedForward ? 0.75f : 0.25f; }

    // The companions are left out unless asked for, because binding them changes the mapping
    // through which Freq and Gain are read.
    static std::string Roles(bool withConts = false)
    {
        std::string roles = Role(kFreq, "Freq") + Role(kGain, "Gain") + Role(kFeedFwd, "FeedFwd");
        if (withConts)
            roles += Role(kFreqCont, "Freq_Cont") + Role(kGainCont, "Gain_Cont");
        return roles;
    }
    std::unique_ptr<CombFilterScreen> MakeComb(const std::string& attributes = "", bool withConts = false)
    {
        return Make<CombFilterScreen>("<filterscreen_comb " + attributes + ">" + Roles(withConts)
                                      + "</filterscreen_comb>");
    }
};

// With gain g the feed-forward comb has power (1 + g)^2 at whole multiples of the comb frequency
// and (1 - g)^2 halfway between. The feedback comb has 1 / (1 - g)^2 and 1 / (1 + g)^2 at the same
// places. For g = 0.5 that is 2.25 and 0.25 against 4 and 0.444, which is why the feedback rows
// use the two figures swapped and negated.
TEST_F(CombFilterScreenTest, TeethAndNotchesOfBothCombsAtGainOneHalf)
{
    struct Case
    {
        bool mFeedForward;
        float mRatio; // of the comb frequency
        float mDb;
    };
    const float peak = 10.0f * std::log10(2.25f);
    const float dip = 10.0f * std::log10(0.25f);
    const Case cases[] = {
        {true, 1.0f, peak},   {true, 3.0f, peak},   {true, 0.5f, dip},    {true, 2.5f, dip},
        {false, 1.0f, -dip},  {false, 2.0f, -dip},  {false, 0.5f, -peak}, {false, 1.5f, -peak},
    };
    // These two pin the reference values to plain numbers, so a slip in the expressions above
    // would show here first.
    EXPECT_NEAR(peak, 3.52f, 0.005f);
    EXPECT_NEAR(dip, -6.02f, 0.005f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mFeedForward ? "feed-forward" : "feedback") + " at " + std::to_string(c.mRatio));
        SetFeedForward(c.mFeedForward);
        const auto screen = MakeComb();
        ASSERT_FLOAT_EQ(screen->GetFreq(), 100.0f) << "read when built";
        ASSERT_EQ(screen->IsFeedForward(), c.mFeedForward);
        // The output is sized before the call, one entry per frequency.
        std::vector<float> dB(1, 0.0f);
        screen->ComputeResponse({c.mRatio * 100.0f}, dB);
        EXPECT_NEAR(dB[0], c.mDb, 1e-3f);
    }
}

// A range of 0 - 2 separates the two readings: at position 1.0 the plain gain is the mapped 2.0,
// while with Q it is 0.99 * 1.0 and the mapping plays no part. Over 0 - 1 the two would differ by
// only 0.01.
TEST_F(CombFilterScreenTest, WithQTheGainIsPointNineNineOfItsPosition)
{
    mModel.mMappings[kGain] = PotardMappingHolder(0.0f, 2.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    mModel.mParameters[kGain].mValue = 1.0f;
    struct Case
    {
        std::string mAttributes;
        bool mWithQ;
        float mGain;
    };
    const Case cases[] = {{"", false, 2.0f}, {R"(with-q="1")", true, 0.99f}, {R"(with-q="false")", false, 2.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mAttributes);
        const auto screen = MakeComb(c.mAttributes);
        EXPECT_EQ(screen->GetWithQ(), c.mWithQ);
        EXPECT_FLOAT_EQ(screen->GetGain(), c.mGain);
    }
    // Text that does not read as a boolean must stop the build. Create takes a node inside the
    // document, so the document is first stored in mDocuments, which keeps it alive.
    mDocuments.push_back(ParseXml("<filterscreen_comb with-q=\"sometimes\">" + Roles() + "</filterscreen_comb>"));
    EXPECT_THROW(CombFilterScreen::Create(*mDocuments.back()->mRoot, "Screen", mShared), std::exception);
}

// The range comes from the companion but the position still comes from the main parameter: 0.1 of
// 0 - 500 is 50 Hz and 0.5 of 0 - 0.5 is 0.25. The frequency companion's own position of 0.5 would
// give 250 Hz.
TEST_F(CombFilterScreenTest, TheDragCompanionsMappingIsTheOneShown)
{
    mModel.mMappings[kFreqCont] = PotardMappingHolder(0.0f, 500.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    mModel.mMappings[kGainCont] = PotardMappingHolder(0.0f, 0.5f, Corvell::MappingTools::kMappingLinear, 1.0f);
    const auto own = MakeComb();
    EXPECT_FLOAT_EQ(own->GetFreq(), 100.0f);
    EXPECT_FLOAT_EQ(own->GetGain(), 0.5f);
    const auto companions = MakeComb("", true);
    EXPECT_FLOAT_EQ(companions->GetFreq(), 50.0f);
    EXPECT_FLOAT_EQ(companions->GetGain(), 0.25f);
}

TEST_F(CombFilterScreenTest, ItsParametersRedrawOnlyWhenTheyChangeWhatIsDrawn)
{
    // Starting at feedback makes the later step of FeedFwd to 0.9 a real change. The steps run in
    // order on one screen: the second 0.2 repeats a value, and 0.8 after 0.9 still selects the
    // second item.
    SetFeedForward(false);
    const auto screen = MakeComb("", true);
    struct Step
    {
        int mId;
        float mValue;
        bool mDirty;
    };
    const Step steps[] = {
        {kFreq, 0.2f, true},     {kFreq, 0.2f, false},   {kGain, 0.7f, true},  {kFeedFwd, 0.9f, true},
        {kFeedFwd, 0.8f, false}, {kFreqCont, 0.9f, false}, {kGainCont, 0.9f, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.mId) + " to " + std::to_string(step.mValue));
        // Clearing the flag before each step ties a dirty screen to that step alone.
        screen->RebuildIfDirty();
        ASSERT_FALSE(screen->IsDirty());
        mModel.HostChange(step.mId, step.mValue);
        EXPECT_EQ(screen->IsDirty(), step.mDirty);
    }
    // Through the companion's range (its own, 0 - 1, here).
    EXPECT_FLOAT_EQ(screen->GetFreq(), 0.2f);
    EXPECT_FLOAT_EQ(screen->GetGain(), 0.7f);
    EXPECT_TRUE(screen->IsFeedForward());
}

// A pixel is worth 1 / 750 of the range. Of the 26 pixels moved, the first 16 only leave the dead
// zone, so 10 count and the companion goes from 0.5 to about 0.5133. Values are not reset between
// the cases, which works because each case edits a different companion.
TEST_F(CombFilterScreenTest, DragsMoveTheFrequencyAcrossAndTheGainUp)
{
    struct Case
    {
        const char* mName;
        int mX, mY;
        int mEdited;
    };
    const Case cases[] = {{"right", 126, 50, kFreqCont}, {"up", 100, 24, kGainCont}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mModel.mEvents.clear();
        const auto screen = MakeComb("", true);
        screen->setBounds(0, 0, 200, 100);
        screen->mouseDown(Mouse(*screen, 100, 50));
        // The first move leaves the dead zone, the second edits.
        const int firstX = c.mX == 100 ? 100 : 116;
        const int firstY = c.mY == 50 ? 50 : 34;
        screen->mouseDrag(Mouse(*screen, static_cast<float>(firstX), static_cast<float>(firstY),
                                juce::ModifierKeys::leftButtonModifier, {100, 50}));
        screen->mouseDrag(Mouse(*screen, static_cast<float>(c.mX), static_cast<float>(c.mY),
                                juce::ModifierKeys::leftButtonModifier, {100, 50}));
        screen->mouseUp(Mouse(*screen, static_cast<float>(c.mX), static_cast<float>(c.mY),
                              juce::ModifierKeys::leftButtonModifier, {100, 50}));
        EXPECT_NEAR(mModel.mParameters[c.mEdited].mValue, 0.5f + 10.0f / 750.0f, 1e-6f);
        const std::vector<std::string> performs = Performs();
        ASSERT_FALSE(performs.empty());
        // The space after the id matters: without it, 11 would also match a longer number that
        // starts with 11.
        for (const std::string& line : performs)
            EXPECT_EQ(line.rfind("perform " + std::to_string(c.mEdited) + " ", 0), 0u) << line;
        ExpectGesturesBalanced(mModel.mEvents);
    }
}

TEST_F(CombFilterScreenTest, TheCurveStaysFiniteWithoutAFrequencyAndAtFullGain)
{
    struct Case
    {
        const char* mName;
        std::string mRoles;
        float mGain;
        bool mFeedForward;
    };
    const Case cases[] = {
        // Nothing reports a frequency: 0 Hz, which the comb would divide by.
        {"no Freq bound", Role(kGain, "Gain"), 0.5f, true},
        {"Freq at 0 Hz", Role(kFreq, "Freq") + Role(kGain, "Gain"), 0.5f, false},
        // Gain 1: exact zeros of the feed-forward comb and poles of the feedback one.
        {"full gain, feed-forward", Roles(), 1.0f, true},
        {"full gain, feedback", Roles(), 1.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mModel.mParameters[kFreq].mValue = std::string(c.mName) == "Freq at 0 Hz" ? 0.0f : 0.1f;
        mModel.mParameters[kGain].mValue = c.mGain;
        SetFeedForward(c.mFeedForward);
        const auto screen = Make<CombFilterScreen>("<filterscreen_comb>" + c.mRoles + "</filterscreen_comb>");
        // 50 Hz steps put points on the teeth and the notches of a 100 Hz comb.
        std::vector<float> frequencies;
        // The points run from 50 to 400 Hz. With gain 1, odd k gives (1 - 1)^2 = 0 inside the
        // logarithm of the feed-forward comb, and even k gives a division by zero in the feedback
        // one.
        for (int k = 1; k <= 8; ++k)
            frequencies.push_back(50.0f * static_cast<float>(k));
        std::vector<float> dB(frequencies.size(), 0.0f);
        screen->ComputeResponse(frequencies, dB);
        for (const float value : dB)
            ASSERT_TRUE(std::isfinite(value)) << value;
        // Without a usable frequency the values are exactly 0 dB, hence a comparison without
        // tolerance.
        if (screen->GetFreq() <= 0.0f)
        {
            for (const float value : dB)
                EXPECT_EQ(value, 0.0f) << "a flat line";
        }
        // The same has to hold on the frequency list the screen makes for itself.
        screen->RebuildCurve();
        for (const float value : screen->GetDbValues())
            ASSERT_TRUE(std::isfinite(value));
    }
}

} // namespace
