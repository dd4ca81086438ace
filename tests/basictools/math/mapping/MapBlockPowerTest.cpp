#include "tests/basictools/math/mapping/CurveSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace MappingTest;
using Corvell::MappingTools::Simd::BlockKernels;

namespace
{
// The four power curves hold their block forms to Map at both lane widths, for powers that the
// block form raises by products and a square root (0.5 to 4 in halves) and for powers that take
// the general exponential of a logarithm, over block sizes around both group widths, positions
// past both ends of the travel, and not-a-number.
struct PowerCurve
{
    const char* name;
    std::function<std::shared_ptr<const IPotardMapping>(float power, float center)> make;
    std::function<void(const BlockKernels&, float*, uint32_t, float power, float center)> run;
    bool usesCenter;
};

const std::vector<PowerCurve>& PowerCurves()
{
    static const std::vector<PowerCurve> curves = {
        { "Polynomial", [](float p, float) { return std::make_shared<PolynomialPotardMapping>(p); },
          [](const BlockKernels& k, float* v, uint32_t n, float p, float) { k.polynomial(v, n, p); }, false },
        { "InvPolynomial", [](float p, float) { return std::make_shared<InvPolynomialPotardMapping>(p); },
          [](const BlockKernels& k, float* v, uint32_t n, float p, float) { k.invPolynomial(v, n, p); }, false },
        { "BipolarPolynomial", [](float p, float) { return std::make_shared<BipolarPolynomialPotardMapping>(p); },
          [](const BlockKernels& k, float* v, uint32_t n, float p, float) { k.bipolarPolynomial(v, n, p); }, false },
        { "BipolarVariableCenterInvPow",
          [](float p, float c) { return std::make_shared<BipolarVariableCenterInvPowPotardMapping>(p, c); },
          [](const BlockKernels& k, float* v, uint32_t n, float p, float c) { k.centeredInvPow(v, n, p, c); }, true },
    };
    return curves;
}

struct PowerCase
{
    float power;
    bool smallForm; // 0.5 to 4 in halves
};

constexpr PowerCase kPowers[] = {
    { 0.5f, true }, { 1.0f, true },  { 1.5f, true },  { 2.0f, true },   { 2.5f, true },  { 3.0f, true },
    { 3.5f, true }, { 4.0f, true },  { 0.3f, false }, { 0.25f, false }, { 2.7f, false }, { 4.5f, false },
    { 0.75f, false }, { 1e-3f, false },
};
constexpr float kCenters[] = { 0.3f, 0.5f, 0.9f };
constexpr uint32_t kCounts[] = { 0, 1, 7, 8, 9, 64, 1000 };

// Positions spread over [-0.5, 1.5], the ends and the centres among them, with the special
// values written over some of them.
std::vector<float> Positions(uint32_t count, bool smallForm)
{
    std::vector<float> values(count);
    for (uint32_t i = 0; i < count; ++i)
        values[i] = count == 1 ? 0.37f : -0.5f + 2.0f * static_cast<float>(i) / static_cast<float>(count - 1);
    std::vector<float> specials = { 0.0f, -0.0f, 1.0f, 0.5f, 0.3f, 0.9f, std::nanf(""), 1e-30f, 0.99999994f, 3.0f };
    // The general form was never held to Map at huge values. Infinities are left out: std::pow of
    // -inf (a base the inverse curves reach from +inf) is +inf even for half powers, where a square
    // root gives NaN.
    if (smallForm)
        specials.insert(specials.end(), { 1e30f, -1e30f, 1e20f });
    for (size_t s = 0; s < specials.size() && count > 0; ++s)
        values[(s * 7 + 3) % count] = specials[s];
    return values;
}

// Within the travel, the tolerance of the other block form tests. Past it, 1 - (1 - x)^p and the
// like take the difference of two values near 1, so the tolerance is relative to 1 as well.
void ExpectSameAsMap(float position, float expected, float actual, const std::string& where)
{
    const bool inside = position >= 0.0f && position <= 1.0f;
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << where << ": " << actual;
    else if (std::isinf(expected))
        EXPECT_EQ(expected, actual) << where;
    else if (inside)
        EXPECT_NEAR(expected, actual, 1e-7f + 1e-6f * std::fabs(expected)) << where;
    else
        EXPECT_NEAR(expected, actual, 1e-6f * (1.0f + std::fabs(expected))) << where;
}
} // namespace

TEST(MapBlockPower, EveryPowerCurveMatchesMapAtBothLaneWidths)
{
    for (const PowerCurve& curve : PowerCurves())
    {
        for (const PowerCase& power : kPowers)
        {
            for (float center : kCenters)
            {
                if (!curve.usesCenter && center != kCenters[0])
                    continue;
                const auto scalar = curve.make(power.power, center);
                for (uint32_t count : kCounts)
                {
                    const std::vector<float> positions = Positions(count, power.smallForm);
                    for (const auto& [setName, set] : KernelSets())
                    {
                        // One more value past the count, which must stay as it is.
                        std::vector<float> values = positions;
                        values.push_back(0.125f);
                        curve.run(*set, values.data(), count, power.power, center);
                        EXPECT_EQ(0.125f, values[count]) << curve.name << " " << setName << " count " << count;
                        for (uint32_t i = 0; i < count; ++i)
                            ExpectSameAsMap(positions[i], scalar->Map(positions[i]), values[i],
                                            std::string(curve.name) + " power " + std::to_string(power.power)
                                                + " center " + std::to_string(center) + " " + setName + " count "
                                                + std::to_string(count) + " at " + std::to_string(positions[i]));
                    }
                    // And the curve's own MapBlock, which runs the widest set.
                    std::vector<float> values = positions;
                    scalar->MapBlock(values.data(), count);
                    for (uint32_t i = 0; i < count; ++i)
                        ExpectSameAsMap(positions[i], scalar->Map(positions[i]), values[i],
                                        std::string(curve.name) + " MapBlock power " + std::to_string(power.power)
                                            + " at " + std::to_string(positions[i]));
                }
            }
        }
    }
}

TEST(MapBlockPower, SmallPowersKeepZeroAndOneExact)
{
    // Holders and displays rely on the ends: 0 stays 0 and 1 stays 1 for every power.
    for (const PowerCase& power : kPowers)
    {
        for (const auto& [setName, set] : KernelSets())
        {
            std::vector<float> values = { 0.0f, 1.0f, -0.0f };
            set->polynomial(values.data(), 3, power.power);
            EXPECT_EQ(0.0f, values[0]) << setName << " power " << power.power;
            EXPECT_EQ(1.0f, values[1]) << setName << " power " << power.power;
            EXPECT_EQ(0.0f, values[2]) << setName << " power " << power.power;
            EXPECT_FALSE(std::signbit(values[2])) << setName << " power " << power.power;
        }
    }
}
