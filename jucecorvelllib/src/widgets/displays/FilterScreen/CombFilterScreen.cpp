/*
 * Draws the response of a comb whose teeth repeat at multiples of one frequency. The constructor
 * resolves the parameter ids and picks the display mappings, OnParameterChanged turns parameter
 * values into the stored frequency, gain and direction, and ComputeResponse reads those three
 * fields. The mappings must be in place before the first parameter is read, since the stored
 * values are already mapped.
 */
#include "jucecorvelllib/src/widgets/displays/FilterScreen/CombFilterScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace Names = FilterScreenNames;

std::unique_ptr<CombFilterScreen> CombFilterScreen::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared)
{
    // The flag is looked up with the element and its predefined style before construction, because
    // the constructor takes it as an argument; it is false when absent.
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const bool withQ = GetBoolAttributeOrDefault(Names::kWithQ, &element, style, false, shared.mNumericConstants);
    auto screen = std::make_unique<CombFilterScreen>(title, shared.mParameterControllerGenerator,
                                                     ReadScreenParameters(element, title, shared), withQ);
    screen->InitFromXML(element, shared);
    return screen;
}

CombFilterScreen::CombFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const DeclarativeUI::ParametersAttributes& parameters, bool withQ)
    : IFilterScreen(title, generator, parameters), mFreqParamId(RoleId(Names::kFreq)),
      mFreqContParamId(RoleId(Names::kFreqCont)), mGainParamId(RoleId(Names::kGain)),
      mGainContParamId(RoleId(Names::kGainCont)), mWithQ(withQ), mFeedFwdParamId(RoleId(Names::kFeedFwd))
{
    // The drag companion's range is the one shown when both are bound.
    const auto mappingOf = [this](std::int32_t cont, std::int32_t plain, MappingTools::PotardMappingHolder& target) {
        const std::int32_t source = DeclarativeUI::IsBoundParamId(cont) ? cont : plain;
        // With neither parameter bound, the mapping keeps its default range.
        if (DeclarativeUI::IsBoundParamId(source))
            target = GetParameterController(source).GetMapping();
    };
    mappingOf(mFreqContParamId, mFreqParamId, mFreqMapping);
    mappingOf(mGainContParamId, mGainParamId, mGainMapping);
}

void CombFilterScreen::UpdateAfterChildrenLoading()
{
    IFilterScreen::UpdateAfterChildrenLoading();
    // The two drag companions are left out because OnParameterChanged has no branch for them: they
    // supply a range and a drag target, not a displayed value.
    ReadOwnRoles({mFreqParamId, mGainParamId, mFeedFwdParamId});
}

// Raises dirty on a real change and never clears it, so a flag already set by the caller survives.
void CombFilterScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    // Without this test, an unbound id could match the member of a role that is itself unbound,
    // and a controller would be fetched for it.
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    const auto store = [&dirty](float value, float& stored) {
        if (value != stored)
        {
            stored = value;
            dirty = true;
        }
    };
    // With mWithQ the gain bypasses its mapping and stops at 0.99, so the feedback power at a
    // tooth bottoms out near 1 + 0.9801 - 1.98 = 0.0001 instead of reaching zero.
    if (paramId == mFreqParamId)
        store(MappedValue(paramId, mFreqMapping), mFreq);
    else if (paramId == mGainParamId)
        store(mWithQ ? 0.99f * GetParameterController(paramId).GetValue() : MappedValue(paramId, mGainMapping), mGain);
    else if (paramId == mFeedFwdParamId)
    {
        // Index 1 means feed-forward; any other index is shown as feedback.
        const bool feedForward = GetParameterController(paramId).GetDiscreteIndex() == 1;
        if (feedForward != mFeedForward)
        {
            mFeedForward = feedForward;
            dirty = true;
        }
    }
}

void CombFilterScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    const std::size_t count = std::min(frequencies.size(), dB.size());
    // Without a comb frequency (not reported yet, or a range reaching 0 Hz) there are no teeth
    // to place: the curve lies flat instead of dividing by zero.
    if (!(mFreq > 0.0f) || !std::isfinite(mFreq))
    {
        std::fill_n(dB.begin(), count, 0.0f);
        return;
    }
    const float g2 = mGain * mGain;
    for (std::size_t i = 0; i < count; ++i)
    {
        // One full turn per mFreq. With mFreq = 100, gain 0.5 and a point at 250 Hz, phi is 2.5
        // turns and c = -1: feed-forward gives 1.25 - 1 = 0.25, about -6 dB, and feedback gives 1
        // / 2.25, about -3.5 dB.
        const float phi = frequencies[i] * 6.2831855f / mFreq;
        const float c = 2.0f * mGain * std::cos(phi);
        // A gain of 1 makes exact zeros (feed-forward notches, feedback poles): floored.
        dB[i] = mFeedForward ? 10.0f * std::log10(std::max(1.0f + g2 + c, kPowerFloor))
                             : 10.0f * std::log10(1.0f / std::max(1.0f + g2 - c, kPowerFloor));
    }
}

} // namespace Corvell::JuceCorvellLib
