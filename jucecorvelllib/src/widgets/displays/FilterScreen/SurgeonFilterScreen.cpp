/*
 * Draws a steep low-pass, high-pass, notch or band-pass curve from two fourth-power sections.
 * OnParameterChanged keeps the mode and the mapped width in step, and ComputeResponse spreads two
 * corner frequencies around the cutoff by that width. The width matters, and vertical drags have a
 * target, in modes 2 and 3 alone.
 */
#include "jucecorvelllib/src/widgets/displays/FilterScreen/SurgeonFilterScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<SurgeonFilterScreen> SurgeonFilterScreen::Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    return CreateFilterScreen<SurgeonFilterScreen>(element, title, shared);
}

SurgeonFilterScreen::SurgeonFilterScreen(const std::string& title,
                                         DeclarativeUI::IParameterControllerGenerator* generator,
                                         const DeclarativeUI::ParametersAttributes& parameters)
    : IFilterScreen(title, generator, parameters), mModeId(RoleId(FilterScreenNames::kMode)),
      mWidthId(RoleId(FilterScreenNames::kWidth)), mWidthContId(RoleId(FilterScreenNames::kWidthCont))
{
}

void SurgeonFilterScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    if (!DeclarativeUI::IsBoundParamId(paramId) || (paramId != mModeId && paramId != mWidthId))
        return;
    if (TakeDiscreteIndex(paramId, mModeId, mMode))
        dirty = true;
    if (!DeclarativeUI::IsBoundParamId(mWidthId))
        return;
    const float normalized = GetParameterController(mWidthId).GetValue();
    // The same normalized value means another width in the notch than in the band-pass, so it is
    // mapped again on a mode change too. Modes 0 and 1 store the width without asking for a
    // redraw.
    const float width = (mMode == 2 ? mNotchWidthMapping : mBandWidthMapping).Map(normalized);
    if (width != mWidth && HasWidth())
        dirty = true;
    mWidth = width;
}

std::int32_t SurgeonFilterScreen::GetVerticalDragParamId() const
{
    return HasWidth() ? mWidthContId : -1;
}

void SurgeonFilterScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    // An unknown mode leaves the caller's dB values as they were.
    if (mMode < 0 || mMode > 3)
        return;
    const float r = HasWidth() ? std::exp2(mWidth * 0.02f) : 1.0f;
    // a is the low-pass corner and b the high-pass one. Width 100 makes r = 4: at a cutoff of 1000
    // the band-pass gets a = 4000 and b = 250, so the passbands overlap; the notch divides where
    // this multiplies, which leaves a gap.
    const float a = mMode == 3 ? mCutoff * r : mCutoff / r;
    const float b = mMode == 3 ? mCutoff / r : mCutoff * r;
    const float a4 = a * a * a * a;
    const float b4 = b * b * b * b;
    for (std::size_t i = 0; i < frequencies.size() && i < dB.size(); ++i)
    {
        const float f2 = frequencies[i] * frequencies[i];
        const float f4 = f2 * f2;
        const float lowPass = a4 / (f4 + a4);
        const float highPass = f4 / (f4 + b4);
        float g = lowPass;
        if (mMode == 1)
            g = highPass;
        else if (mMode == 2)
            g = std::max(highPass, lowPass);
        else if (mMode == 3)
            g = highPass * lowPass;
        // At its own corner a section is 0.5, about -30 dB here; one octave further out 1/17 gives
        // about -123 dB.
        dB[i] = 100.0f * std::log10(g);
    }
}

} // namespace Corvell::JuceCorvellLib
