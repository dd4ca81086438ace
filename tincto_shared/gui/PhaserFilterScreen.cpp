/*
 * Computes a comb-like curve around the cutoff from the cosine of a multiplied phase.
 * OnParameterChanged sets the multiplier from the order index, and ComputeResponse combines it
 * with the inherited cutoff.
 */
#include "tincto_shared/gui/PhaserFilterScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "tincto_shared/gui/FilterResponseTables.h"
#include "tincto_shared/gui/FilterScreenRoles.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared
{

std::unique_ptr<PhaserFilterScreen> PhaserFilterScreen::Create(const XmlNode& element, const std::string& title,
                                                               DeclarativeUI::SShared& shared)
{
    return CreateFilterScreen<PhaserFilterScreen>(element, title, shared);
}

PhaserFilterScreen::PhaserFilterScreen(const std::string& title,
                                       DeclarativeUI::IParameterControllerGenerator* generator,
                                       const DeclarativeUI::ParametersAttributes& parameters)
    : IFilterScreen(title, generator, parameters), mOrderId(RoleId(FilterScreenRoles::kOrder))
{
}

void PhaserFilterScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    if (!DeclarativeUI::IsBoundParamId(paramId) || paramId != mOrderId)
        return;
    const int notches = 2 * GetParameterController(paramId).GetDiscreteIndex() + 2;
    if (notches != mNotchCount)
    {
        // The count starts at 0, so the first index of 0 or more registers as a change.
        mNotchCount = notches;
        dirty = true;
    }
}

void PhaserFilterScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    const float fc = mCutoff;
    const float n = static_cast<float>(mNotchCount);
    for (std::size_t i = 0; i < frequencies.size() && i < dB.size(); ++i)
    {
        const float f = frequencies[i];
        // The phase falls from pi at 0 Hz through pi/2 at the cutoff towards 0. With a multiplier
        // of 2 the cutoff gives cos(pi) = -1, a dip whose depth kNotchFloor limits; with 4 it
        // gives cos(2 pi) = 1, a peak of about 0.02 dB.
        const float phase = std::atan2(2.0f * fc * f, f * f - fc * fc);
        dB[i] = 10.0f * std::log10(std::max(std::cos(n * phase) + 1.0f, FilterResponseTables::kNotchFloor)) - 2.9896998f;
    }
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
