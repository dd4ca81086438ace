/*
 * Turns one continuous mode value into either a band-pass or a position on a low-pass, notch,
 * high-pass morph, and computes the matching curve. OnParameterChanged splits the mode value into
 * mBandPass and mMorph; ComputeResponse combines them with the cutoff and resonance held by the
 * base class.
 */
#include "jucecorvelllib/src/widgets/displays/FilterScreen/ElmFilterScreen.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<ElmFilterScreen> ElmFilterScreen::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    return CreateFilterScreen<ElmFilterScreen>(element, title, shared);
}

ElmFilterScreen::ElmFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const DeclarativeUI::ParametersAttributes& parameters)
    : IFilterScreen(title, generator, parameters), mModeId(RoleId(FilterScreenNames::kMode))
{
}

void ElmFilterScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    if (paramId != mModeId)
        return;
    const float x = GetParameterController(paramId).GetValue();
    const bool bandPass = x < kBandPassEnd;
    // The factor is 1 / 0.825, which stretches the range above kBandPassEnd to 0..1: a mode of
    // 0.5875 gives 0.4125 * 1.2121212 = 0.5. Inside the band-pass range morph is pinned to 0, so
    // moves there do not raise dirty.
    const float morph = bandPass ? 0.0f : (x - kBandPassEnd) * 1.2121212f;
    if (bandPass != mBandPass || morph != mMorph)
    {
        mBandPass = bandPass;
        mMorph = morph;
        dirty = true;
    }
}

void ElmFilterScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    // A cutoff of 0 (the linear default mapping allows it) would divide by zero; the same
    // floor as the two-pole screen's keeps every point finite.
    const float cutoff = std::max(mCutoff, 20.001f);
    // Damping runs from 2 at resonance 0 to about 0.036 at resonance 1; the added constant keeps d
    // above zero at the cutoff.
    const float k = (1.0f - mResonance) * 1.9636412f + 0.036358833f;
    for (std::size_t i = 0; i < frequencies.size() && i < dB.size(); ++i)
    {
        const float w = frequencies[i] / cutoff;
        const float w2 = w * w;
        // Morph 0 gives -1 (low-pass), 0.5 gives 0.5 * (w2 - 1) (notch), and 1 gives w2
        // (high-pass).
        const float n = mBandPass ? w : mMorph * w2 + mMorph - 1.0f;
        const float d = (1.0f - w2) * (1.0f - w2) + k * k * w2;
        dB[i] = 10.0f * std::log10(n * n / d);
    }
}

} // namespace Corvell::JuceCorvellLib
