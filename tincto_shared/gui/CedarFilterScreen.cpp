/*
 * Draws the curve of a four-pole filter with feedback for seven types. The type parameter sets
 * mType and marks the screen dirty; ComputeResponse then picks a numerator n per type over a
 * mostly shared denominator. Both are powers, so the logarithm is multiplied by 10, and the floor
 * on the ratio limits a notch to -120 dB.
 */
#include "tincto_shared/gui/CedarFilterScreen.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"
#include "tincto_shared/gui/FilterResponseTables.h"
#include "tincto_shared/gui/InterpolateKnots.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared
{

namespace Tables = FilterResponseTables;

std::unique_ptr<CedarFilterScreen> CedarFilterScreen::Create(const XmlNode& element, const std::string& title,
                                                             DeclarativeUI::SShared& shared)
{
    return CreateFilterScreen<CedarFilterScreen>(element, title, shared);
}

CedarFilterScreen::CedarFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                     const DeclarativeUI::ParametersAttributes& parameters)
    : IFilterScreen(title, generator, parameters), mTypeId(RoleId(FilterScreenNames::kType))
{
}

float CedarFilterScreen::Feedback(float resonance) noexcept
{
    // The scale puts resonance 1 on the last knot, 0.984127, where k is 3.8615.
    return InterpolateKnots(Tables::kCedarKnotsX, Tables::kCedarKnotsY, resonance * Tables::kCedarResonanceScale);
}

void CedarFilterScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    if (TakeDiscreteIndex(paramId, mTypeId, mType))
        dirty = true;
}

void CedarFilterScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    const float cutoff = std::max(mCutoff, Tables::kLowestCutoff);
    const float k = Feedback(mResonance);
    for (std::size_t i = 0; i < frequencies.size() && i < dB.size(); ++i)
    {
        const float w = frequencies[i] / cutoff;
        const float x = w * w;
        const float x1 = x + 1.0f;
        const float x1Squared = x1 * x1;
        // The squared magnitude of (1 + jw)^4 + k. At the cutoff (x = 1) it is (4 - k)^2, so the
        // peak grows steeply towards k = 4; the table's last value, 3.8615, still leaves about
        // 0.019.
        const float d1 = (2.0f * x * (x - 6.0f) + k + 2.0f) * k + x1Squared * x1Squared;
        float n = 1.0f;
        float d = d1;
        switch (mType)
        {
            case 0: n = (0.0025f * x + 2.4426565f) * x1Squared; break;
            case 1: n = 1.7857f; break;
            // The only type that replaces the denominator: it uses the three-pole form, so n and d
            // both grow as x^3 and the curve levels off near 0 dB at high frequencies.
            case 2:
                n = ((x1 * x + 0.08f) * x + 0.0016f);
                d = x1Squared * x1 - (6.0f * x - k - 2.0f) * k;
                break;
            case 3: n = x1Squared * x; break;
            case 4: n = (x + 0.09f) * (x + 0.09f); break;
            // Equals (x - 1)^2 * (x + 1).
            case 5: n = ((x - 1.0f) * x - 1.0f) * x + 1.0f; break;
            // Stays just above zero, with its dip near x = 3.04, about 1.74 times the cutoff.
            case 6: n = ((x - 6.0726738f) * x + 9.2205706f) * x + 0.0010530025f; break;
            // An index outside 0..6 draws 1 / d1.
            default: break;
        }
        // Type 5 is exactly zero at the cutoff.
        dB[i] = 10.0f * std::log10(std::max(n / d, Tables::kNotchFloor));
    }
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
