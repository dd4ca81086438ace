// One OpenGL frame of each shared filter response screen: the curve lies where its response
// values put it on the dB axis, with the fill below and nothing above.

#include "tests/jucecorvelllib/widgets/displays/FilterScreen_gl/ScreenRenderFixture.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/PhaserFilterScreen.h"
#include "tincto_shared/gui/BirchFilterScreen.h"
#include "tincto_shared/gui/CedarFilterScreen.h"
#include "tincto_shared/gui/FirFilterScreen.h"
#include "tincto_shared/gui/FormantFilterScreen.h"
#include "tincto_shared/gui/LPGFilterScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::TinctoShared;
using namespace KeystrandTest;

/** The screens on the default axis (-80 .. 60 dB, 20 Hz .. 20 kHz), cutoff and resonance bound. */
class FilterResponseRenderTest : public ScreenRenderTest
{
protected:
    template <typename T>
    std::unique_ptr<IFilterScreen> MakeScreen(const std::string& tag, const std::string& own)
    {
        return Make<T>("<" + tag + R"( default-cutoff-mapping="1" line-thickness="2">)"
                       R"(<multiple_params param="1" title="Cutoff"/>)"
                       R"(<multiple_params param="2" title="Resonance"/>)"
                       + own + "</" + tag + ">");
    }
};

/** The row from the top at which `dB` lies on the default axis of a 64-row screen. */
double RowOf(float dB)
{
    return 64.0 - 64.0 * (static_cast<double>(dB) + 80.0) / 140.0;
}

TEST_F(FilterResponseRenderTest, EachScreenDrawsItsCurveWhereItsResponseLies)
{
    using Factory = std::function<std::unique_ptr<IFilterScreen>()>;
    const std::string own = R"(<multiple_params param="3" title="Type"/><multiple_params param="4" title="Order"/>)"
                            R"(<multiple_params param="5" title="FreqShift"/><multiple_params param="6" title="Q"/>)"
                            R"(<multiple_params param="7" title="Vowel"/><multiple_params param="8" title="Level"/>)"
                            R"(<multiple_params param="9" title="Mode"/><multiple_params param="10" title="Drive"/>)";
    struct Case
    {
        const char* mName;
        Factory mMake;
    };
    const Case cases[] = {
        {"birch", [&] { return MakeScreen<BirchFilterScreen>("filterscreen_birch", own); }},
        {"fir", [&] { return MakeScreen<FirFilterScreen>("filterscreen_fir", own); }},
        {"cedar", [&] { return MakeScreen<CedarFilterScreen>("filterscreen_cedar", own); }},
        {"phaser", [&] { return MakeScreen<PhaserFilterScreen>("filterscreen_phaser", own); }},
        {"formant", [&] { return MakeScreen<FormantFilterScreen>("filterscreen_formant", own); }},
        {"lpg", [&] { return MakeScreen<LPGFilterScreen>("filterscreen_lpg", own); }},
    };
    mModel.mParameters[1].mValue = 0.5f; // about 968 Hz
    mModel.mParameters[2].mValue = 0.3f;
    mModel.mParameters[3].mItems = {"0", "1", "2"};
    mModel.mParameters[3].mValue = 0.5f; // type 1
    mModel.mParameters[4].mItems = {"2", "4"};
    mModel.mParameters[4].mValue = 0.0f; // two notches
    // Shift and Q on the default 0 .. 1 mapping: 0.5 and 0.5.
    mModel.mParameters[5].mValue = 0.5f;
    mModel.mParameters[6].mValue = 0.5f;
    mModel.mParameters[7].mValue = 0.25f;
    mModel.mParameters[8].mValue = 0.6f;
    mModel.mParameters[9].mItems = {"0", "1", "2"};
    mModel.mParameters[9].mValue = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const auto screen = c.mMake();
        for (int id = 3; id <= 10; ++id)
            screen->UpdateViewFromModel(id);
        RenderFrame();
        const std::vector<float>& dB = screen->GetDbValues();
        ASSERT_EQ(dB.size(), static_cast<std::size_t>(2 * kSize));
        int probed = 0;
        for (int x = 2; x < kSize - 2; x += 3)
        {
            const auto point = static_cast<std::size_t>(2 * x);
            const double row = RowOf(dB[point]);
            // Only where the curve is inside the axis and nearly level over the column.
            if (!std::isfinite(dB[point]) || row < 4.0 || row > 60.0
                || std::abs(RowOf(dB[point - 2]) - row) > 0.6 || std::abs(RowOf(dB[point + 2]) - row) > 0.6)
                continue;
            const std::vector<int> rows = CurveRows(x);
            ASSERT_FALSE(rows.empty()) << "column " << x << " at " << dB[point] << " dB";
            EXPECT_NEAR((rows.front() + rows.back()) / 2.0, row, 1.5) << "column " << x;
            if (row > 8.0)
            {
                // Above the curve only the background or the 0 dB line.
                const juce::Colour above = Pixel(x, static_cast<int>(row) - 6);
                EXPECT_TRUE(IsBlack(above) || above == kLine) << "nothing above the curve at " << x;
            }
            ++probed;
        }
        EXPECT_GE(probed, 3) << "the curve crosses the screen";
        screen->OnOpenGLContextClosing();
        mRoot.removeChildComponent(screen.get());
    }
}

// The two-notch phaser's exact zero at the cutoff: the frame draws and the rest of the curve
// keeps its place.
TEST_F(FilterResponseRenderTest, TheNotchAtTheCutoffLeavesTheRestOfTheCurve)
{
    mModel.mParameters[1].mValue = 0.5f;
    const auto screen = MakeScreen<PhaserFilterScreen>("filterscreen_phaser", R"(<multiple_params param="4" title="Order"/>)");
    screen->UpdateViewFromModel(4);
    RenderFrame();
    for (const float value : screen->GetDbValues())
        ASSERT_TRUE(std::isfinite(value));
    // Far below the cutoff the level is 10 log10(2) - 2.99 = 0.02 dB.
    const std::vector<int> left = CurveRows(2);
    ASSERT_FALSE(left.empty());
    EXPECT_NEAR((left.front() + left.back()) / 2.0, RowOf(0.02f), 1.5);
}

} // namespace
