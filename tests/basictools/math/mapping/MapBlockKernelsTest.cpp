#include "basictools/math/mapping/MappingBlockKernels.h"
#include "tests/basictools/math/mapping/CurveSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace MappingTest;
using Corvell::MappingTools::Simd::BlockKernels;

namespace
{
// The curves' MapBlock runs the widest set the processor has; this holds each set to the scalar
// curve on its own, so that the set a machine without AVX2 runs is tested on one with it.
struct KernelCase
{
    const char* name;
    std::shared_ptr<const IPotardMapping> curve;
    std::function<void(const BlockKernels&, float*, uint32_t)> run;
};

std::vector<KernelCase> Cases()
{
    const std::vector<float> table = { 0.0f, 10.0f, 20.0f, 40.0f, 40.0f };
    return {
        { "Exponential", std::make_shared<ExponentialPotardMapping>(3.0f),
          [](const BlockKernels& k, float* v, uint32_t n) { k.exponential(v, n, 3.0f, 1.0f / (std::exp(3.0f) - 1.0f)); } },
        { "BipolarExp", std::make_shared<BipolarExpPotardMapping>(-2.0f),
          [](const BlockKernels& k, float* v, uint32_t n) { k.bipolarExp(v, n, -2.0f, 1.0f / (std::exp(-2.0f) - 1.0f)); } },
        { "Polynomial", std::make_shared<PolynomialPotardMapping>(0.3f),
          [](const BlockKernels& k, float* v, uint32_t n) { k.polynomial(v, n, 0.3f); } },
        { "InvPolynomial", std::make_shared<InvPolynomialPotardMapping>(3.0f),
          [](const BlockKernels& k, float* v, uint32_t n) { k.invPolynomial(v, n, 3.0f); } },
        { "CenteredInvPow", std::make_shared<BipolarVariableCenterInvPowPotardMapping>(2.0f, 0.3f),
          [](const BlockKernels& k, float* v, uint32_t n) { k.centeredInvPow(v, n, 2.0f, 0.3f); } },
        { "Reverse", std::make_shared<ReversePotardMapping>(),
          [](const BlockKernels& k, float* v, uint32_t n) { k.reverse(v, n); } },
        { "Harmonic", std::make_shared<HarmonicMapping>(4.0f),
          [](const BlockKernels& k, float* v, uint32_t n) { k.harmonic(v, n, 4.0f); } },
        { "Table", std::make_shared<TablePotardMapping>(std::vector<float> { 0.0f, 10.0f, 20.0f, 40.0f }),
          [table](const BlockKernels& k, float* v, uint32_t n) { k.table(v, n, table.data(), 3); } },
    };
}

void ExpectSetMatchesMap(const char* setName, const BlockKernels& kernels)
{
    for (const KernelCase& each : Cases())
    {
        // 37 values: whole groups of either width and a partial one, positions off the grid.
        std::vector<float> values(37);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float>(i) / 36.0f;
        const std::vector<float> positions = values;
        each.run(kernels, values.data(), static_cast<uint32_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
        {
            const float expected = each.curve->Map(positions[i]);
            EXPECT_NEAR(expected, values[i], 1e-7f + 1e-6f * std::fabs(expected))
                << setName << " " << each.name << " at " << positions[i];
        }
    }
}
} // namespace

TEST(MapBlockKernels, EachLaneWidthMatchesTheScalarCurves)
{
    ExpectSetMatchesMap("four lanes", Corvell::MappingTools::Simd::kFourLaneKernels);
    if (Corvell::MappingTools::Simd::EightLanesSupported())
        ExpectSetMatchesMap("eight lanes", Corvell::MappingTools::Simd::kEightLaneKernels);
    else
        GTEST_LOG_(INFO) << "this processor has no AVX2 and FMA: the eight-lane set is not run";
}

TEST(MapBlockKernels, TheCurvesRunTheWidestSetTheProcessorHas)
{
    const BlockKernels& expected = Corvell::MappingTools::Simd::EightLanesSupported()
                                     ? Corvell::MappingTools::Simd::kEightLaneKernels
                                     : Corvell::MappingTools::Simd::kFourLaneKernels;
    EXPECT_EQ(&expected, &Corvell::MappingTools::Simd::Kernels());
}
