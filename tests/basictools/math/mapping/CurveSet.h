/*
 * Supplies the curve tests with a list of named curves, the block kernel sets that can run on this
 * processor, and a float tolerance. The curves are built on the first call of AllCurves and the
 * same const objects serve later calls, so tests loop over them or look one up by name. KernelSets
 * is worked out at run time, as its answer depends on the processor.
 */
#pragma once

// One instance of every curve class, with parameters that exercise its shape, shared by the
// curve tests.

#include "basictools/math/mapping/BipolarExpPotardMapping.h"
#include "basictools/math/mapping/BipolarPolynomialPotardMapping.h"
#include "basictools/math/mapping/BipolarVariableCenterInvPowPotardMapping.h"
#include "basictools/math/mapping/EnveloppeTimeMapping.h"
#include "basictools/math/mapping/ExponentialPotardMapping.h"
#include "basictools/math/mapping/HarmonicMapping.h"
#include "basictools/math/mapping/InvPolynomialPotardMapping.h"
#include "basictools/math/mapping/InversePotardMapping.h"
#include "basictools/math/mapping/LinearPotardMapping.h"
#include "basictools/math/mapping/MappingBlockKernels.h"
#include "basictools/math/mapping/MixerTimeMapping.h"
#include "basictools/math/mapping/PiecewiseLinearPotardMapping.h"
#include "basictools/math/mapping/PolynomialPotardMapping.h"
#include "basictools/math/mapping/PotardMappingKinds.h"
#include "basictools/math/mapping/ReversePotardMapping.h"
#include "basictools/math/mapping/SemiToneToFreqMapping.h"
#include "basictools/math/mapping/TablePotardMapping.h"
#include "basictools/math/mapping/VuMeterMapping.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace MappingTest
{

using namespace Corvell::MappingTools;

struct NamedCurve
{
    // Also a lookup key: MapBlockTest finds "Table", "VuMeter" and others by exact spelling, so
    // renaming an entry there fails the test.
    std::string name;
    std::shared_ptr<const IPotardMapping> curve;
    // A table of one value cannot be inverted, as nothing in its output tells two positions apart.
    bool invertible; // Unmap(Map(x)) == x on (0, 1)
};

// Hands out a reference to one static vector, so begin() and end() taken from two separate calls
// belong to the same range. The lookup in MapBlockTest depends on that; returning a copy would
// break it.
inline const std::vector<NamedCurve>& AllCurves()
{
    // An initializer list copies its elements, which shared_ptr allows and unique_ptr would not.
    // Curve constructors throw on parameters they refuse, so one bad entry fails every test that
    // calls this function.
    static const std::vector<NamedCurve> curves = {
        { "Linear", std::make_shared<LinearPotardMapping>(), true },
        { "Reverse", std::make_shared<ReversePotardMapping>(), true },
        { "Polynomial2", std::make_shared<PolynomialPotardMapping>(2.0f), true },
        { "Polynomial0_3", std::make_shared<PolynomialPotardMapping>(0.3f), true },
        { "InvPolynomial3", std::make_shared<InvPolynomialPotardMapping>(3.0f), true },
        { "BipolarPolynomial2_5", std::make_shared<BipolarPolynomialPotardMapping>(2.5f), true },
        { "BipolarVariableCenter2_0_3", std::make_shared<BipolarVariableCenterInvPowPotardMapping>(2.0f, 0.3f), true },
        { "Exponential3", std::make_shared<ExponentialPotardMapping>(3.0f), true },
        { "ExponentialMinus2", std::make_shared<ExponentialPotardMapping>(-2.0f), true },
        { "ExponentialSteep", std::make_shared<ExponentialPotardMapping>(40.0f), true },
        { "PotA", std::make_shared<ExponentialPotardMapping>(kPotACurvature, kPotAScale), true },
        { "BipolarExp3", std::make_shared<BipolarExpPotardMapping>(3.0f), true },
        { "Harmonic4", std::make_shared<HarmonicMapping>(4.0f), true },
        { "PiecewiseLinear0_2", std::make_shared<PiecewiseLinearPotardMapping>(0.2f), true },
        { "Inverse1_4", std::make_shared<InversePotardMapping>(1.0f, 4.0f), true },
        { "InverseNegative", std::make_shared<InversePotardMapping>(-8.0f, -2.0f), true },
        { "SemiToneToFreq440_12", std::make_shared<SemiToneToFreqMapping>(440.0f, 12.0f), true },
        { "EnveloppeTime", std::make_shared<EnveloppeTimeMapping>(), true },
        { "MixerTime", std::make_shared<MixerTimeMapping>(), true },
        { "VuMeter", std::make_shared<VuMeterMapping>(), false },
        { "Table", std::make_shared<TablePotardMapping>(std::vector<float>{ 0.0f, 10.0f, 20.0f, 40.0f }), true },
        { "TableOfOne", std::make_shared<TablePotardMapping>(std::vector<float>{ 7.0f }), false },
    };
    return curves;
}

/** The block kernel sets this processor can run, by name: four lanes always, eight with AVX2. */
inline std::vector<std::pair<const char*, const Simd::BlockKernels*>> KernelSets()
{
    std::vector<std::pair<const char*, const Simd::BlockKernels*>> sets { { "four lanes", &Simd::kFourLaneKernels } };
    // The check must come before the set is offered: running AVX2 instructions on a processor
    // without them ends the whole test program.
    if (Simd::EightLanesSupported())
        sets.emplace_back("eight lanes", &Simd::kEightLaneKernels);
    return sets;
}

/** Tolerance for values computed in double by hand, or by a different float formula. */
inline float Tolerance(float expected, float relative = 1e-6f)
{
    const float magnitude = expected < 0.0f ? -expected : expected;
    // Relative above 1 and absolute below it: 440 gives 4.4e-4, while 0.01 gives 1e-6 instead of
    // shrinking towards 0.
    return relative * (magnitude > 1.0f ? magnitude : 1.0f);
}

} // namespace MappingTest
