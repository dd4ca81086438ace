/*
 * Turns a numeric kind and up to two parameters into a curve object, and gives access to it
 * through the common interface. Construction runs MakeCurve, whose result is stored in a variant;
 * Get then finds the active alternative, whether it is stored inline or referenced.
 */
#include "basictools/math/mapping/PotardMapping.h"

#include "basictools/stlutils/CException.h"

#include <type_traits>

namespace Corvell::MappingTools
{

PotardMapping::PotardMapping(int kind, float order)
    : PotardMapping(kind, order, kDefaultMappingCenter)
{
}

// If a curve refuses its parameters, the exception leaves this constructor and no object exists.
PotardMapping::PotardMapping(int kind, float order, float center)
    : mCurve(MakeCurve(kind, order, center))
    , mKind(kind)
{
}

PotardMapping::PotardMapping(const IPotardMappingCustom& custom) noexcept
    : mCurve(&custom)
    , mKind(kMappingCustom)
{
}

const IPotardMapping& PotardMapping::Get() const noexcept
{
    // For an inline curve the address lies inside this object, so a copy returns a different one;
    // a custom curve gives the same address from every copy.
    return *std::visit(
        [](const auto& curve) -> const IPotardMapping* {
            // decltype(curve) is a reference to const, so it must be decayed before the pointer
            // test.
            if constexpr (std::is_pointer_v<std::decay_t<decltype(curve)>>)
                return curve;
            else
                return &curve;
        },
        mCurve);
}

PotardMapping::Curve PotardMapping::MakeCurve(int kind, float order, float center)
{
    switch (kind)
    {
        case kMappingNone:
        case kMappingLinear: return LinearPotardMapping();
        case kMappingPolynomial: return PolynomialPotardMapping(order);
        case kMappingInvPolynomial: return InvPolynomialPotardMapping(order);
        case kMappingExponential: return ExponentialPotardMapping(order);
        case kMappingBipolarExp: return BipolarExpPotardMapping(order);
        case kMappingBipolarPolynomial: return BipolarPolynomialPotardMapping(order);
        case kMappingBipolarVariableCenterInvPow: return BipolarVariableCenterInvPowPotardMapping(order, center);
        // The order and center are ignored here; the curve is fixed by two constants.
        case kMappingPotA: return ExponentialPotardMapping(kPotACurvature, kPotAScale);
        case kMappingEnveloppeTime: return EnveloppeTimeMapping();
        case kMappingMixerTime: return MixerTimeMapping();
        case kMappingVuMeter: return VuMeterMapping();
        case kMappingHarmonic: return HarmonicMapping(order);
        case kMappingReverse: return ReversePotardMapping();
        case kMappingPiecewiseLinear: return PiecewiseLinearPotardMapping(order);
        // Order and center serve as lo and hi, so the two-argument constructor makes hi 0.5 and
        // accepts only an order above 0 and below 0.5.
        case kMappingInverse: return InversePotardMapping(order, center);
        case kMappingSemiToneToFreq: return SemiToneToFreqMapping(order, center - 1.0f);
        default: break;
    }
    // kMappingCustom has no case either: a custom curve comes in through the reference
    // constructor.
    CORVELL_THROW("Potard Mapping not found.");
}

} // namespace Corvell::MappingTools
