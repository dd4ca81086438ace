/*
 * Turns a discrete stage count and the cutoff into the notched curve of a phaser.
 * OnParameterChanged derives the count from "Order" and raises the dirty flag; ComputeResponse
 * combines that count with the cutoff held by the base class. UpdateAfterChildrenLoading lets the
 * base finish before it reads the role added here.
 */
#include "jucecorvelllib/src/widgets/displays/FilterScreen/PhaserFilterScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<PhaserFilterScreen> PhaserFilterScreen::Create(const XmlNode& element, const std::string& title,
                                                               DeclarativeUI::SShared& shared)
{
    return CreateFilterScreen<PhaserFilterScreen>(element, title, shared);
}

PhaserFilterScreen::PhaserFilterScreen(const std::string& title,
                                       DeclarativeUI::IParameterControllerGenerator* generator,
                                       const DeclarativeUI::ParametersAttributes& parameters)
    : IFilterScreen(title, generator, parameters), mOrderParamId(RoleId(FilterScreenNames::kOrder))
{
}

void PhaserFilterScreen::UpdateAfterChildrenLoading()
{
    IFilterScreen::UpdateAfterChildrenLoading();
    ReadOwnRoles({mOrderParamId});
}

void PhaserFilterScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    if (!DeclarativeUI::IsBoundParamId(paramId) || paramId != mOrderParamId)
        return;
    // Index 0 gives 2 stages and index 3 gives 8, so a bound "Order" keeps the count even.
    const int stages = 2 * GetParameterController(paramId).GetDiscreteIndex() + 2;
    if (stages != mNbStages)
    {
        mNbStages = stages;
        dirty = true;
    }
}

void PhaserFilterScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    // Without stages (no "Order" bound) the curve is the flat 1 + cos 0 line; the two-stage
    // notch at the cutoff is an exact zero, floored to stay finite.
    const float fc = mCutoff;
    const float n = static_cast<float>(mNbStages);
    for (std::size_t i = 0; i < frequencies.size() && i < dB.size(); ++i)
    {
        const float f = frequencies[i];
        // The phase falls from pi at 0 Hz through pi/2 at the cutoff towards 0 far above it. With
        // an even count both ends reach cos = 1, and four stages put notches where the phase is
        // 3pi/4 and pi/4.
        const float phase = std::atan2(2.0f * fc * f, f * f - fc * fc);
        dB[i] = 10.0f * std::log10(std::max(std::cos(n * phase) + 1.0f, kPowerFloor)) - 2.9896998f;
    }
}

} // namespace Corvell::JuceCorvellLib
