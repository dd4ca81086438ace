/*
 * Draws the curve of a three-pole filter with feedback, in dB per frequency. A change of the type
 * parameter updates mType and marks the screen dirty; ComputeResponse then turns cutoff, resonance
 * and type into points. It works on squared magnitudes throughout, which is why the logarithm is
 * multiplied by 10.
 */
#include "tincto_shared/gui/BirchFilterScreen.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"
#include "tincto_shared/gui/FilterResponseTables.h"
#include "tincto_shared/gui/InterpolateKnots.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared
{

namespace Tables = FilterResponseTables;

std::unique_ptr<BirchFilterScreen> BirchFilterScreen::Create(const XmlNode& element, const std::string& title,
                                                             DeclarativeUI::SShared& shared)
{
    return CreateFilterScreen<BirchFilterScreen>(element, title, shared);
}

BirchFilterScreen::BirchFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                     const DeclarativeUI::ParametersAttributes& parameters)
    : IFilterScreen(title, generator, parameters), mTypeId(RoleId(FilterScreenNames::kType))
{
}

float BirchFilterScreen::Feedback(float resonance) noexcept
{
    return InterpolateKnots(Tables::kBirchKnotsX, Tables::kBirchKnotsY, resonance);
}

void BirchFilterScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    // dirty is only ever raised here, so a mark set earlier by the caller survives.
    if (TakeDiscreteIndex(paramId, mTypeId, mType))
        dirty = true;
}

void BirchFilterScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    const float cutoff = std::max(mCutoff, Tables::kLowestCutoff);
    const float k = Feedback(mResonance);
    // Stops at the shorter vector; points of dB beyond it keep their values.
    for (std::size_t i = 0; i < frequencies.size() && i < dB.size(); ++i)
    {
        const float w = frequencies[i] / cutoff;
        const float x = w * w;
        const float x1 = x + 1.0f;
        float n = 1.0f;
        // Types other than 0 and 1 keep n at 1.
        if (mType == 0)
            n = (0.0025f * x + 2.4426565f) * x1 * x1;
        else if (mType == 1)
            n = 1.7857f;
        // The squared magnitude of (1 + jw)^3 + k. It reaches zero only at k = 8 with x = 3, and
        // the knot table ends at 3.525.
        const float d = x1 * x1 * x1 - (6.0f * x - k - 2.0f) * k;
        dB[i] = 10.0f * std::log10(n / d);
    }
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
