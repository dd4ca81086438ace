#pragma once

#include "basictools/math/mapping/BipolarExpPotardMapping.h"
#include "basictools/math/mapping/BipolarPolynomialPotardMapping.h"
#include "basictools/math/mapping/BipolarVariableCenterInvPowPotardMapping.h"
#include "basictools/math/mapping/EnveloppeTimeMapping.h"
#include "basictools/math/mapping/ExponentialPotardMapping.h"
#include "basictools/math/mapping/HarmonicMapping.h"
#include "basictools/math/mapping/IPotardMapping.h"
#include "basictools/math/mapping/InvPolynomialPotardMapping.h"
#include "basictools/math/mapping/InversePotardMapping.h"
#include "basictools/math/mapping/LinearPotardMapping.h"
#include "basictools/math/mapping/MixerTimeMapping.h"
#include "basictools/math/mapping/PiecewiseLinearPotardMapping.h"
#include "basictools/math/mapping/PolynomialPotardMapping.h"
#include "basictools/math/mapping/PotardMappingKinds.h"
#include "basictools/math/mapping/ReversePotardMapping.h"
#include "basictools/math/mapping/SemiToneToFreqMapping.h"
#include "basictools/math/mapping/VuMeterMapping.h"

#include <variant>

namespace Corvell::MappingTools
{

/** Holds exactly one curve by value: a built-in curve stored inline (no allocation), or a
    reference to a custom curve owned elsewhere, which must outlive every copy.

    Copying copies an inline curve and shares a referenced one. A default PotardMapping holds
    a LinearPotardMapping.
    @code
    PotardMapping mapping(kMappingExponential, 3.0f);
    float y = mapping.Get().Map(0.5f);
    @endcode
*/
class PotardMapping
{
public:
    /** A LinearPotardMapping. */
    PotardMapping() = default;
    /** The curve of the kind; the center is 0.5 for the kinds that use one. Throws CException
        "Potard Mapping not found." for an unknown kind, or the curve's own refusal. */
    PotardMapping(int kind, float order);
    /** The curve of the kind with an explicit center (lo = order, hi = center for kind 15;
        span = center - 1 for kind 16). */
    PotardMapping(int kind, float order, float center);
    /** Refers to a custom curve without owning it. */
    explicit PotardMapping(const IPotardMappingCustom& custom) noexcept;

    /** The curve held; valid while this object lives and is not assigned to. */
    const IPotardMapping& Get() const noexcept;
    /** The kind it was built with; kMappingCustom for a referenced custom curve. */
    int GetKind() const noexcept { return mKind; }
    /** True when it refers to a custom curve. */
    bool IsCustom() const noexcept { return mKind == kMappingCustom; }

private:
    using Curve = std::variant<LinearPotardMapping,
                               ReversePotardMapping,
                               PolynomialPotardMapping,
                               InvPolynomialPotardMapping,
                               BipolarPolynomialPotardMapping,
                               BipolarVariableCenterInvPowPotardMapping,
                               ExponentialPotardMapping,
                               BipolarExpPotardMapping,
                               HarmonicMapping,
                               PiecewiseLinearPotardMapping,
                               InversePotardMapping,
                               SemiToneToFreqMapping,
                               EnveloppeTimeMapping,
                               MixerTimeMapping,
                               VuMeterMapping,
                               const IPotardMappingCustom*>;

    static Curve MakeCurve(int kind, float order, float center);

    Curve mCurve;
    int mKind = kMappingLinear;
};

} // namespace Corvell::MappingTools
