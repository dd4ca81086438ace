/*
 * Draws a vowel-like curve as the sum of four resonant bands. Parameter changes store shift, Q or
 * vowel position and mark the screen dirty. ComputeResponse has DeriveFormants blend two
 * neighbouring table rows into a centre, gain and quality per band, then adds the bands'
 * amplitudes at each frequency.
 */
#include "tincto_shared/gui/FormantFilterScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "tincto_shared/gui/FilterScreenRoles.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared
{

namespace Tables = FilterResponseTables;
namespace Roles = FilterScreenRoles;

std::unique_ptr<FormantFilterScreen> FormantFilterScreen::Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    return CreateFilterScreen<FormantFilterScreen>(element, title, shared);
}

FormantFilterScreen::FormantFilterScreen(const std::string& title,
                                         DeclarativeUI::IParameterControllerGenerator* generator,
                                         const DeclarativeUI::ParametersAttributes& parameters)
    : IFilterScreen(title, generator, parameters), mShiftId(RoleId(Roles::kFreqShift)),
      mShiftContId(RoleId(Roles::kFreqShiftCont)), mQId(RoleId(Roles::kQ)), mQContId(RoleId(Roles::kQCont)),
      mVowelId(RoleId(Roles::kVowel))
{
}

void FormantFilterScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    // Each branch picks a member and its new value, so the comparison and the dirty mark exist
    // once. An id that matches none leaves target null and changes nothing.
    float* target = nullptr;
    float value = 0.0f;
    if (paramId == mShiftId)
    {
        target = &mShift;
        value = MappedValue(paramId, GetParameterController(paramId).GetMapping());
    }
    else if (paramId == mQId)
    {
        target = &mQ;
        value = MappedValue(paramId, GetParameterController(paramId).GetMapping());
    }
    else if (paramId == mVowelId)
    {
        target = &mVowel;
        // Stretches the controller value over the five table rows: 0.3 becomes 1.2, a fifth of the
        // way from row 1 to row 2.
        value = 4.0f * GetParameterController(paramId).GetValue();
    }
    if (target != nullptr && value != *target)
    {
        *target = value;
        dirty = true;
    }
}

FormantFilterScreen::Formants FormantFilterScreen::DeriveFormants(float shift, float q, float vowel) noexcept
{
    constexpr int kLastVowel = Tables::kVowelCount - 1;
    // Inside 0..4 the vowel pair is a valid row pair whatever the parameter's value.
    const float position = std::isnan(vowel) ? 0.0f : std::clamp(vowel, 0.0f, static_cast<float>(kLastVowel));
    // position is never NaN here, which matters because converting NaN to int is undefined.
    const int d = std::min(static_cast<int>(std::floor(position)), kLastVowel);
    // At position 4 the second row wraps to 0, but t is then 0 and that row adds nothing. At 1.25
    // the rows are 1 and 2 with t = 0.25, so the first centre is 400 - 110 * 0.25 = 372.5 Hz.
    const int e = (d + 1) % Tables::kVowelCount;
    const float t = position - static_cast<float>(d);
    const auto lerp = [t](float a, float b) { return a + (b - a) * t; };
    Formants formants;
    for (int k = 0; k < Tables::kFormantCount; ++k)
    {
        const auto ku = static_cast<std::size_t>(k);
        const auto du = static_cast<std::size_t>(d);
        const auto eu = static_cast<std::size_t>(e);
        const float frequency = lerp(Tables::kFormantFrequencies[du][ku], Tables::kFormantFrequencies[eu][ku]);
        formants[ku].mCentre = shift * frequency;
        // The blend is done in dB and then turned into an amplitude factor, so -6 dB gives about
        // 0.5.
        formants[ku].mGain = std::pow(10.0f, 0.05f * lerp(Tables::kFormantGains[du][ku], Tables::kFormantGains[eu][ku]));
        // Uses the unshifted frequency, so a shift moves a band without changing its quality. Row
        // 0 gives 650 / 80 = 8.125 for the first band at q = 1.
        formants[ku].mQuality
            = q * frequency / lerp(Tables::kFormantBandwidths[du][ku], Tables::kFormantBandwidths[eu][ku]);
    }
    return formants;
}

void FormantFilterScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    // A shift or Q of 0 puts every centre at 0 Hz or every band at zero width: no finite
    // curve, so the points stay at 0 dB.
    if (!(mShift > 0.0f) || !(mQ > 0.0f) || !std::isfinite(mShift) || !std::isfinite(mQ))
        return;
    // Derived once per curve, since the bands do not depend on the frequency being drawn.
    const Formants formants = DeriveFormants(mShift, mQ, mVowel);
    for (std::size_t i = 0; i < frequencies.size() && i < dB.size(); ++i)
    {
        float sum = 0.0f;
        for (const Formant& band : formants)
        {
            const float r = frequencies[i] / band.mCentre;
            const float r2 = r * r;
            const float q2 = band.mQuality * band.mQuality;
            // At the band's centre r is 1 and the root is 1 / mQuality, so the quality cancels and
            // the band contributes exactly mGain.
            sum += r * band.mGain / (band.mQuality * std::sqrt(r2 / q2 + (1.0f - r2) * (1.0f - r2)));
        }
        // The bands are summed as amplitudes, hence the factor 20. The constant lifts the whole
        // curve, so a sum of 1 is drawn at +15 dB.
        dB[i] = 20.0f * std::log10(sum) + 15.0f;
    }
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
