/*
 * Holds the block kernels to the scalar Map of the curves, calling each kernel set directly
 * instead of through MapBlock. A case pairs a curve with a call that passes the matching raw
 * parameters; the test copies the positions, lets the kernel overwrite a buffer in place and
 * compares the results value by value. Table lookups get their own parameterised test with
 * scattered positions, and NaN, infinities, signed zeros and a denormal are checked one lane at a
 * time. The eight-lane set is run only after EightLanesSupported has agreed.
 */
#include "basictools/math/mapping/MappingBlockKernels.h"
#include "tests/basictools/math/mapping/CurveSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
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
    // Calls one kernel with its parameters already filled in. They are written out by hand, so
    // they must describe the same shape as the curve beside them.
    std::function<void(const BlockKernels&, float*, uint32_t)> run;
};

std::vector<KernelCase> Cases()
{
    // Four values make three intervals, and the kernel is told 3. The repeated last value gives
    // position 1, which lands on index 3, an upper neighbour to read: 40 + 0 * (40 - 40) = 40.
    const std::vector<float> table = { 0.0f, 10.0f, 20.0f, 40.0f, 40.0f };
    // Some kernels take derived values. The exponentials get 1/(e^k - 1), which brings the curve
    // to 1 at position 1 and is negative for k = -2, about -1.157. SemiToneToFreq gets octaves, so
    // 24 semitones become 2. Inverse gets both reciprocals next to the range ends. The table is
    // captured by copy because the lambda outlives this function.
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
        { "BipolarPolynomial", std::make_shared<BipolarPolynomialPotardMapping>(2.5f),
          [](const BlockKernels& k, float* v, uint32_t n) { k.bipolarPolynomial(v, n, 2.5f); } },
        { "PiecewiseLinear", std::make_shared<PiecewiseLinearPotardMapping>(0.2f),
          [](const BlockKernels& k, float* v, uint32_t n) { k.piecewiseLinear(v, n, 0.2f); } },
        { "Inverse", std::make_shared<InversePotardMapping>(-8.0f, -2.0f),
          [](const BlockKernels& k, float* v, uint32_t n) { k.inverse(v, n, -8.0f, -2.0f, 1.0f / -8.0f, 1.0f / -2.0f); } },
        { "SemiToneToFreq", std::make_shared<SemiToneToFreqMapping>(440.0f, 24.0f),
          [](const BlockKernels& k, float* v, uint32_t n) { k.semitoneToFreq(v, n, 440.0f, 2.0f); } },
    };
}

void ExpectSetMatchesMap(const char* setName, const BlockKernels& kernels)
{
    for (const KernelCase& each : Cases())
    {
        // 37 values: whole groups of either width and a partial one, positions off the grid.
        std::vector<float> values(37);
        // Positions run from 0 to 1 with both ends included. 37 values leave one after nine groups
        // of four, and five after four groups of eight.
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float>(i) / 36.0f;
        // The kernel writes over its input, so the positions are kept for the scalar side.
        const std::vector<float> positions = values;
        each.run(kernels, values.data(), static_cast<uint32_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
        {
            const float expected = each.curve->Map(positions[i]);
            // The absolute part carries the comparison near 0, where a purely relative tolerance
            // would vanish; at 1760 Hz the relative part allows about 1.8e-3.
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

// Compares addresses, not contents: Kernels() has to return a reference to one of the two set
// objects, and a copy with equal entries would fail.
TEST(MapBlockKernels, TheCurvesRunTheWidestSetTheProcessorHas)
{
    const BlockKernels& expected = Corvell::MappingTools::Simd::EightLanesSupported()
                                     ? Corvell::MappingTools::Simd::kEightLaneKernels
                                     : Corvell::MappingTools::Simd::kFourLaneKernels;
    EXPECT_EQ(&expected, &Corvell::MappingTools::Simd::Kernels());
}

namespace
{
// Tables of several lengths read at positions out of order, edges and outside values among
// them, so that every lane of a group lands in another interval than its neighbours.
struct TableCase
{
    // One less than the number of values in the table.
    size_t intervals;
    uint32_t count;
    uint32_t stride; // the position of value i is (i * stride) mod count, over count - 1
};

class TableKernelTest : public ::testing::TestWithParam<TableCase>
{
};

TEST_P(TableKernelTest, EveryLaneReadsItsOwnInterval)
{
    const TableCase& c = GetParam();
    std::vector<float> table;
    // Gives 0, 1.5, 4, 7.5 and so on. The steps differ from one interval to the next, so a lane
    // that interpolates in the wrong interval gets a visibly wrong value.
    for (size_t i = 0; i <= c.intervals; ++i)
        table.push_back(static_cast<float>(i * i) * 0.5f + static_cast<float>(i));
    // Built before the last value is repeated, because the constructor refuses a table that is not
    // strictly increasing. Only the kernel gets the padded table.
    const Corvell::MappingTools::TablePotardMapping curve(table);
    table.push_back(table.back());

    std::vector<float> positions(c.count);
    // With count 9 and stride 5 the numerators run 0, 5, 1, 6, 2, 7, 3, 8, 4. The product is taken
    // in 64 bits so that a large case cannot wrap before the modulo.
    for (uint32_t i = 0; i < c.count; ++i)
        positions[i] = static_cast<float>((static_cast<uint64_t>(i) * c.stride) % c.count) / static_cast<float>(c.count - 1);
    // These three replace ordinary positions at the start, middle and end. With counts such as 9
    // or 33 the NaN is in the partial group that follows the whole ones.
    positions[0] = -0.5f;
    positions[c.count / 2] = 1.5f;
    positions[c.count - 1] = std::nanf("");

    std::vector<const BlockKernels*> sets { &Corvell::MappingTools::Simd::kFourLaneKernels };
    if (Corvell::MappingTools::Simd::EightLanesSupported())
        sets.push_back(&Corvell::MappingTools::Simd::kEightLaneKernels);
    for (const BlockKernels* set : sets)
    {
        std::vector<float> values = positions;
        // Takes the interval count, not the vector's size, which is now two larger.
        set->table(values.data(), c.count, table.data(), c.intervals);
        for (uint32_t i = 0; i < c.count; ++i)
        {
            const float expected = curve.Map(positions[i]);
            // EXPECT_NEAR fails on NaN, so this also requires Map and the kernel to turn the NaN
            // position into a number.
            EXPECT_NEAR(expected, values[i], 1e-6f * (1.0f + std::fabs(expected)))
                << (set == sets.front() ? "four" : "eight") << " lanes, value " << i << " at " << positions[i];
        }
    }
}

// Each stride shares no factor with its count, so the walk visits every position once before some
// are overwritten. A new case should keep that, and needs a count of at least 2 because positions
// are divided by count - 1.
INSTANTIATE_TEST_SUITE_P(Tables, TableKernelTest,
                         ::testing::Values(TableCase { 1, 9, 5 }, TableCase { 3, 37, 11 }, TableCase { 7, 64, 29 },
                                           TableCase { 64, 512, 97 }, TableCase { 257, 203, 101 },
                                           TableCase { 1000, 33, 7 }));
} // namespace

namespace
{
// Lanes that the clamps inside the kernels decide: a number that is not one stays one through the
// exponential and the logarithm but becomes the first table value, infinities saturate, and zeros
// of either sign give the curve's value at 0. Each sits in the middle of a block of ordinary
// values, so that it goes through a whole group of either width.
enum class Expect
{
    // Compared with ==, so a result of -0 passes where 0 is expected.
    Exactly,
    NotANumber,
    // Asks only that the result is neither infinite nor NaN, without fixing a number for it.
    Finite,
};

struct SpecialLaneCase
{
    const char* name;
    std::function<void(const BlockKernels&, float*, uint32_t)> run;
    float position;
    Expect expect;
    float value; // for Exactly
};

std::vector<SpecialLaneCase> SpecialLaneCases()
{
    const float kNaN = std::nanf("");
    const float kInf = std::numeric_limits<float>::infinity();
    // Static, so the lambda that reads it needs no capture and its pointer stays valid after this
    // function returns.
    static const std::vector<float> table = { 0.0f, 10.0f, 20.0f, 40.0f, 40.0f };
    // About 0.0524. At -inf the exponential falls to 0, which leaves (0 - 1) * scale3, hence the
    // expected -scale3. With curvature -2 the same happens at +inf and gives -scaleMinus2, about
    // 1.157.
    const float scale3 = 1.0f / (std::exp(3.0f) - 1.0f);
    const float scaleMinus2 = 1.0f / (std::exp(-2.0f) - 1.0f);
    const auto exponential3 = [scale3](const BlockKernels& k, float* v, uint32_t n) { k.exponential(v, n, 3.0f, scale3); };
    const auto exponentialMinus2 = [scaleMinus2](const BlockKernels& k, float* v, uint32_t n) {
        k.exponential(v, n, -2.0f, scaleMinus2);
    };
    const auto bipolarExp3 = [scale3](const BlockKernels& k, float* v, uint32_t n) { k.bipolarExp(v, n, 3.0f, scale3); };
    const auto tableOf3 = [](const BlockKernels& k, float* v, uint32_t n) { k.table(v, n, table.data(), 3); };
    // 2.7 is not a multiple of one half, so it takes the general form, the exponential of a
    // logarithm, rather than products and a square root.
    const auto polynomial2_7 = [](const BlockKernels& k, float* v, uint32_t n) { k.polynomial(v, n, 2.7f); };
    const auto semitone = [](const BlockKernels& k, float* v, uint32_t n) { k.semitoneToFreq(v, n, 440.0f, 2.0f); };
    return {
        { "exponential NaN", exponential3, kNaN, Expect::NotANumber, 0.0f },
        { "exponential -inf", exponential3, -kInf, Expect::Exactly, -scale3 },
        { "exponential +inf", exponential3, kInf, Expect::Finite, 0.0f },
        { "exponential, negative curvature, +inf", exponentialMinus2, kInf, Expect::Exactly, -scaleMinus2 },
        { "exponential -0", exponential3, -0.0f, Expect::Exactly, 0.0f },
        { "bipolar exponential NaN", bipolarExp3, kNaN, Expect::NotANumber, 0.0f },
        { "semitones NaN", semitone, kNaN, Expect::NotANumber, 0.0f },
        { "semitones +inf", semitone, kInf, Expect::Exactly, kInf },
        { "table NaN", tableOf3, kNaN, Expect::Exactly, 0.0f },
        { "table -inf", tableOf3, -kInf, Expect::Exactly, 0.0f },
        { "table +inf", tableOf3, kInf, Expect::Exactly, 40.0f },
        { "table -0", tableOf3, -0.0f, Expect::Exactly, 0.0f },
        { "table past the end", tableOf3, 1.5f, Expect::Exactly, 40.0f },
        { "general power NaN", polynomial2_7, kNaN, Expect::NotANumber, 0.0f },
        { "general power -0", polynomial2_7, -0.0f, Expect::Exactly, 0.0f },
        { "general power of a denormal", polynomial2_7, 1e-40f, Expect::Finite, 0.0f },
    };
}
} // namespace

TEST(MapBlockKernels, SpecialLanesFollowTheClampRules)
{
    for (const SpecialLaneCase& each : SpecialLaneCases())
    {
        for (const auto& [setName, set] : KernelSets())
        {
            std::vector<float> values(32, 0.5f);
            // Index 13 lies inside group 12 to 15 at four lanes and 8 to 15 at eight, so indices
            // 12 and 14 share its group at both widths.
            values[13] = each.position;
            each.run(*set, values.data(), static_cast<uint32_t>(values.size()));
            const float got = values[13];
            switch (each.expect)
            {
            case Expect::Exactly: EXPECT_EQ(each.value, got) << setName << " " << each.name; break;
            case Expect::NotANumber: EXPECT_TRUE(std::isnan(got)) << setName << " " << each.name << ": " << got; break;
            case Expect::Finite: EXPECT_TRUE(std::isfinite(got)) << setName << " " << each.name << ": " << got; break;
            }
            // The neighbours are untouched by the special lane.
            std::vector<float> plain(32, 0.5f);
            // A second run without the special value gives the reference. Exact equality is fair
            // because the neighbours go through the same lanes with the same input.
            each.run(*set, plain.data(), static_cast<uint32_t>(plain.size()));
            EXPECT_EQ(plain[12], values[12]) << setName << " " << each.name;
            EXPECT_EQ(plain[14], values[14]) << setName << " " << each.name;
        }
    }
}
