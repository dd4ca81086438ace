/*
 * Draws the low-pass curve of a four-pole filter with feedback. The resonance becomes k through a
 * knot table, and ComputeResponse evaluates one fixed formula per frequency. A drive change is
 * stored and marks the screen dirty, but the formula reads only cutoff and resonance.
 */
#include "tincto_shared/gui/FirFilterScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "tincto_shared/gui/FilterResponseTables.h"
#include "tincto_shared/gui/FilterScreenRoles.h"
#include "tincto_shared/gui/InterpolateKnots.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared
{

namespace Tables = FilterResponseTables;

std::unique_ptr<FirFilterScreen> FirFilterScreen::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    return CreateFilterScreen<FirFilterScreen>(element, title, shared);
}

FirFilterScreen::FirFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const DeclarativeUI::ParametersAttributes& parameters)
    : IFilterScreen(title, generator, parameters), mDriveId(RoleId(FilterScreenRoles::kDrive))
{
}

float FirFilterScreen::Feedback(float resonance) noexcept
{
    return InterpolateKnots(Tables::kFirKnotsX, Tables::kFirKnotsY, resonance);
}

void FirFilterScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    // The bound check comes first, so an id without a parameter leaves before any controller is
    // asked for.
    if (!DeclarativeUI::IsBoundParamId(paramId) || paramId != mDriveId)
        return;
    const float drive = MappedValue(paramId, GetParameterController(paramId).GetMapping());
    // Marks the screen only when the mapped value differs, so a repeated notification causes no
    // redraw.
    if (drive != mDrive)
    {
        mDrive = drive;
        dirty = true;
    }
}

void FirFilterScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    // Keeps the division below defined when the cutoff maps to 0 Hz.
    const float cutoff = std::max(mCutoff, Tables::kLowestCutoff);
    const float k = Feedback(mResonance);
    for (std::size_t i = 0; i < frequencies.size() && i < dB.size(); ++i)
    {
        const float w = frequencies[i] / cutoff;
        const float x = w * w;
        const float x1Squared = (x + 1.0f) * (x + 1.0f);
        // Equals (1 + k)^2 at 0 Hz and (4 - k)^2 at the cutoff. With the table's top value k =
        // 3.7758 that is about 22.8 and 0.05, so the curve runs from about -22 dB at the bottom to
        // about +31 dB at the cutoff.
        const float d = (2.0f * x * (x - 6.0f) + k + 2.0f) * k + x1Squared * x1Squared;
        // 20 here: the amplitude form of the fraction Cedar's type 1 takes as a power.
        dB[i] = 20.0f * std::log10(1.7857f / d);
    }
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
