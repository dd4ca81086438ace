/*
 * Turns a gate mode and a level into a low-pass curve in decibels. A parameter change updates the
 * stored mode or level, maps the level to a position above the mode's floor, and maps that
 * position to a corner frequency and an offset through piecewise formulas. ComputeResponse reads
 * only the stored corner, so OnParameterChanged has to run first for a new setting to show.
 */
#include "tincto_shared/gui/LPGFilterScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"
#include "tincto_shared/gui/FilterResponseTables.h"
#include "tincto_shared/gui/FilterScreenRoles.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared
{

namespace Tables = FilterResponseTables;
namespace Roles = FilterScreenRoles;

std::unique_ptr<LPGFilterScreen> LPGFilterScreen::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    return CreateFilterScreen<LPGFilterScreen>(element, title, shared);
}

LPGFilterScreen::LPGFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const DeclarativeUI::ParametersAttributes& parameters)
    : IFilterScreen(title, generator, parameters), mModeId(RoleId(FilterScreenNames::kMode)),
      mLevelId(RoleId(Roles::kLevel)), mLevelContId(RoleId(Roles::kLevelCont))
{
}

std::optional<float> LPGFilterScreen::LevelPosition(int mode, float level) noexcept
{
    if (mode < 0 || mode >= static_cast<int>(Tables::kLPGLevelFloor.size()))
        return std::nullopt;
    const float bottom = Tables::kLPGLevelFloor[static_cast<std::size_t>(mode)];
    return bottom + (1.0f - bottom) * level;
}

std::optional<LPGFilterScreen::Corner> LPGFilterScreen::CornerAt(int mode, float position) noexcept
{
    const float l = position;
    Corner corner;
    switch (mode)
    {
        case 0:
            // The pieces nearly meet where they change over: at l = 0.25 the first gives 1136.75
            // Hz and the second about 1136.6 Hz. The added 1 makes the corner 1 Hz at l = 0, so
            // ComputeResponse does not divide by zero there.
            corner.mCorner = l < 0.25f ? 4543.0f * l + 1.0f : (75925.0f - 36314.0f * l) * l - 15575.0f;
            corner.mOffset = l < 0.5f   ? 427.0f * l - 130.0f - 377.0f * l * l
                           : l < 0.8f ? 30.8f * l - 26.6f
                                      : 10.0f * l - 10.0f;
            return corner;
        case 1:
            if (l < 0.6f)
            {
                corner.mCorner = 5831.66f * l + 1.0f;
                corner.mOffset = l < 0.3f ? 654.0f * l - 132.0f - 785.0f * l * l : l < 0.5f ? 32.3f * l - 16.1f : 0.0f;
            }
            else
            {
                corner.mCorner = 28750.0f * l - 13750.0f;
                corner.mOffset = 0.0f;
            }
            return corner;
        case 2:
            corner.mCorner = l < 0.25f ? 163.0f * l + 1.0f : (17884.0f * l - 7844.0f) * l + 885.0f;
            // The std::max keeps the argument of log10 positive. At l = 0.5 the quadratic is 1.01,
            // about 0.09 dB, close to the 0 dB that follows.
            corner.mOffset = l <= 0.25f ? 568.0f * l - 130.78f - 503.0f * l * l
                           : l <= 0.5f  ? 20.0f * std::log10(std::max((11.9f - 11.0f * l) * l - 2.19f, 0.000001f))
                                        : 0.0f;
            return corner;
        default: return std::nullopt;
    }
}

void LPGFilterScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    if (TakeDiscreteIndex(paramId, mModeId, mMode))
        dirty = true;
    else if (paramId == mLevelId)
    {
        const float level = GetParameterController(paramId).GetValue();
        if (level != mLevel)
        {
            mLevel = level;
            dirty = true;
        }
    }
    // Also when a change before this one asked for the redraw.
    if (!dirty)
        return;
    // Mode and level both feed the corner, so a change of either recomputes it. A mode without a
    // curve leaves the previous corner in place.
    if (const auto position = LevelPosition(mMode, mLevel))
        if (const auto corner = CornerAt(mMode, *position))
            mCorner = *corner;
}

void LPGFilterScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    // The model's damping term: the largest float below 2.
    constexpr float kDamping = 1.9999999f;
    for (std::size_t i = 0; i < frequencies.size() && i < dB.size(); ++i)
    {
        // At the corner a is 1 and the power gain 1/2, so the curve reads -3.01 dB plus the
        // offset. One octave higher a is 4 and the gain about 1/17, or -12.3 dB.
        const float w = frequencies[i] / mCorner.mCorner;
        const float a = w * w;
        dB[i] = 10.0f * std::log10(1.0f / ((1.0f - a) * (1.0f - a) + kDamping * a)) + mCorner.mOffset;
    }
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
