// The phaser screen: its stage count read when built, the flat line without stages, the
// floored notch of two stages at the cutoff and the vertical drag that steps the "Order".

#include "ScreenTestSupport.h"

#include "tests/jucecorvelllib/widgets/GestureChecks.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/PhaserFilterScreen.h"

#include "basictools/math/mapping/PotardMappingKinds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;

// Builds phaser screens from XML over a parameter model and checks how the stage count shapes the
// response and which parameters a drag writes. The model is filled before the build, because the
// stage count is read then; later host changes must update it too. Expected levels follow 10
// log10(1 + cos(n pi / 2)) at the cutoff for n stages, less a fixed offset.
constexpr int kCutoff = 1, kCutoffCont = 3, kResonanceCont = 4, kOrder = 10;

class PhaserFilterScreenTest : public ScreenFixture
{
protected:
    PhaserFilterScreenTest()
    {
        const Corvell::MappingTools::PotardMappingHolder cutoff(20.0f, 20000.0f,
                                                                Corvell::MappingTools::kMappingExponential, 6.0f);
        // Both cutoff parameters share one mapping, so they cover the same frequency range.
        mModel.mMappings[kCutoff] = cutoff;
        mModel.mMappings[kCutoffCont] = cutoff;
        mModel.mParameters[kCutoff].mValue = 0.5f;
        mModel.mParameters[kOrder].mItems = {"2", "4", "6", "8"};
        mModel.mParameters[kOrder].mValue = 0.125f; // index 0: two stages
    }
    // Only the Cutoff is wired by default; Order and the "_Cont" entries must be passed in, which
    // lets a test leave the Order out.
    std::unique_ptr<PhaserFilterScreen> MakePhaser(const std::string& roles)
    {
        return Make<PhaserFilterScreen>("<filterscreen_phaser>" + Role(kCutoff, "Cutoff") + roles
                                        + "</filterscreen_phaser>");
    }
};

TEST_F(PhaserFilterScreenTest, TheStagesAreReadWhenBuiltAndAtTheCutoffTwoStagesStayFinite)
{
    const auto screen = MakePhaser(Role(kOrder, "Order"));
    EXPECT_EQ(screen->GetNbStages(), 2) << "not the start value 0 until the host moves the Order";
    std::vector<float> dB(1, 0.0f);
    screen->ComputeResponse({screen->GetCutoff()}, dB);
    // 10 log10(1 + cos(2 pi / 2)) is minus infinity: floored below any axis.
    EXPECT_TRUE(std::isfinite(dB[0])) << dB[0];
    EXPECT_LT(dB[0], -100.0f);
    // 0.875 is 3.5 / 4, the middle of the last of four items, so the screen goes to 8 stages.
    mModel.HostChange(kOrder, 0.875f);
    EXPECT_EQ(screen->GetNbStages(), 8);
    screen->ComputeResponse({screen->GetCutoff()}, dB);
    // Eight stages give cos(4 pi) = 1 at the cutoff, so the notch becomes a peak: 3.0103 - 2.9897,
    // about 0.02 dB.
    EXPECT_NEAR(dB[0], 10.0f * std::log10(2.0f) - 2.9896998f, 1e-4f);
}

TEST_F(PhaserFilterScreenTest, WithoutAnOrderTheCurveIsFlat)
{
    const auto screen = MakePhaser("");
    EXPECT_EQ(screen->GetNbStages(), 0);
    screen->RebuildCurve();
    // With no stages the cosine is 1 at every frequency, so the whole line sits at the level of
    // the peak above.
    for (const float value : screen->GetDbValues())
        ASSERT_NEAR(value, 10.0f * std::log10(2.0f) - 2.9896998f, 1e-5f);
}

TEST_F(PhaserFilterScreenTest, AVerticalDragStepsTheOrderNotTheResonance)
{
    const auto screen = MakePhaser(Role(kOrder, "Order") + Role(kCutoffCont, "Cutoff_Cont")
                                   + Role(kResonanceCont, "Resonance_Cont"));
    // The Order takes the vertical drag even with a "Resonance_Cont" present, and "Cutoff_Cont" is
    // preferred to the plain Cutoff for the horizontal one.
    EXPECT_EQ(screen->GetVerticalDragParamId(), kOrder);
    EXPECT_EQ(screen->GetHorizontalDragParamId(), kCutoffCont);
    // Drops events recorded so far, so the checks below see this gesture alone.
    mModel.mEvents.clear();
    screen->mouseDown(Mouse(*screen, 50, 50));
    screen->mouseDrag(Mouse(*screen, 50, 34, juce::ModifierKeys::leftButtonModifier, {50, 50}));
    screen->mouseDrag(Mouse(*screen, 50, 4, juce::ModifierKeys::leftButtonModifier, {50, 50}));
    screen->mouseUp(Mouse(*screen, 50, 4, juce::ModifierKeys::leftButtonModifier, {50, 50}));
    // The pointer rises 16 and then 30 pixels, but only the second move counts: 0.125 + 30 / 750 =
    // 0.165. The value moves continuously and here still lies within the first item, which ends at
    // 0.25.
    EXPECT_NEAR(mModel.mParameters[kOrder].mValue, 0.125f + 30.0f / 750.0f, 1e-6f);
    // The pointer's x never changes, and the Order, id 10, must be the only parameter written.
    for (const std::string& line : Performs())
        EXPECT_EQ(line.rfind("perform 10 ", 0), 0u) << line;
    ExpectGesturesBalanced(mModel.mEvents);
}

} // namespace
