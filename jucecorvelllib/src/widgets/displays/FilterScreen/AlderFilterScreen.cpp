/*
 * Computes the curve of a two-type filter from the cutoff and resonance kept by IFilterScreen and
 * a type index kept here. OnParameterChanged stores a new type and raises the caller's dirty flag;
 * ComputeResponse is const and works from the stored values alone, so it sees a change only after
 * that store.
 */
#include "jucecorvelllib/src/widgets/displays/FilterScreen/AlderFilterScreen.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<AlderFilterScreen> AlderFilterScreen::Create(const XmlNode& element, const std::string& title,
                                                             DeclarativeUI::SShared& shared)
{
    return CreateFilterScreen<AlderFilterScreen>(element, title, shared);
}

AlderFilterScreen::AlderFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                     const DeclarativeUI::ParametersAttributes& parameters)
    : IFilterScreen(title, generator, parameters), mTypeId(RoleId(FilterScreenNames::kType))
{
}

void AlderFilterScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    if (TakeDiscreteIndex(paramId, mTypeId, mType))
        dirty = true;
}

void AlderFilterScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    // The floor keeps fc above zero; at fc = 0 the type 1 numerator would vanish and its logarithm
    // would be minus infinity.
    const double fc = std::max(static_cast<double>(mCutoff), 20.001);
    const double s = mType == 0 ? 0.75 : 0.5;
    // The resonance is first taken back through its own mapping, then placed on the Q mapping.
    const double q = mQMapping.Map(mResonanceMapping.Unmap(mResonance));
    // The cap keeps d from going negative: with type 0, a q of 2 gives c = 1.5 and d = 0.5, while
    // a q of 4 would give c = 3 and is held at 2.
    const double c = std::min(q * s, 2.0);
    const double d = 2.0 - c;
    const double fc2 = fc * fc;
    for (std::size_t i = 0; i < frequencies.size() && i < dB.size(); ++i)
    {
        const double f = frequencies[i];
        const double f2 = f * f;
        const double denominator = (fc2 - f2) * (fc2 - f2) + (d * f * fc) * (d * f * fc);
        double numerator = 0.0;
        if (mType == 0)
        {
            const double re = (1.0 - c) * f2 * fc2 + f2 * f2;
            const double im = ((1.0 - c) * f2 + fc2) * fc * f;
            numerator = std::sqrt(re * re + im * im);
        }
        else if (mType == 1)
        {
            // This numerator equals fc2 times the square root of the denominator, so the ratio
            // tends to 1, or 0 dB, towards 0 Hz.
            const double re = fc2 * fc * d * f;
            const double im = (f2 - fc2) * fc2;
            numerator = std::sqrt(re * re + im * im);
        }
        dB[i] = static_cast<float>(10.0 * std::log10(numerator / denominator));
    }
}

} // namespace Corvell::JuceCorvellLib
