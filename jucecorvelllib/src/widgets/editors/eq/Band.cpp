/*
 * Turns the bound parameters of one equaliser band into a magnitude for each column frequency. The
 * constructor sorts the ids by role, so that a role doubles as the index of its controller, then
 * picks the mappings and reads the starting values. After that, changes arrive either as parameter
 * reports or as a dragged point; both update the stored frequency, gain or Q in mapped units and
 * recompute the magnitudes, which notifies the owner. Column frequencies must be set before a
 * computation yields anything, because the result has one entry per column.
 */
#include "jucecorvelllib/src/widgets/editors/eq/Band.h"

#include "basictools/math/mapping/PotardMappingKinds.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/widgets/editors/eq/EqEditorNames.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = EqEditorNames::MultiBandEQ;

// Ids {7, 9} with roles {"Freq", "Gain"} give {7, 9, -1, -1, 7}: -1 marks an unbound role, and the
// last slot falls back to the "Freq" id. If a role name occurs twice, the later id wins. Ids
// without a matching role entry are dropped.
std::array<std::int32_t, Band::kRoleCount> IdsByRole(const std::vector<std::int32_t>& ids,
                                                     const std::vector<std::string>& roles)
{
    if (ids.size() > Band::kRoleCount)
        CORVELL_THROW("[MultiBandEQ] Too many parameters for a band.");
    std::array<std::int32_t, Band::kRoleCount> byRole;
    byRole.fill(-1);
    for (std::size_t k = 0; k < ids.size() && k < roles.size(); ++k)
    {
        const auto& names = Band::RoleNames();
        const auto found = std::find(names.begin(), names.end(), roles[k]);
        if (found != names.end())
            byRole[static_cast<std::size_t>(found - names.begin())] = ids[k];
    }
    if (byRole[Band::kFreq] == -1)
        CORVELL_THROW("[MultiBandEQ] Unable to find mandatory parameter(s) : " + Names::kFreq + ".");
    if (byRole[Band::kGain] == -1)
        CORVELL_THROW("[MultiBandEQ] Unable to find mandatory parameter(s) : " + Names::kGain + ".");
    if (byRole[Band::kFreqControl] == -1)
        byRole[Band::kFreqControl] = byRole[Band::kFreq];
    return byRole;
}
} // namespace

const std::vector<std::string>& Band::RoleNames()
{
    // The order must match the Role enum, because IdsByRole uses the position found here as the
    // role's index.
    static const std::vector<std::string> names {Names::kFreq, Names::kGain, Names::kQ, Names::kActive,
                                                 Names::kFreqControl};
    return names;
}

Band::Band(std::int32_t type, Owner* owner, std::size_t index, DeclarativeUI::IParameterControllerGenerator* generator,
           const std::vector<std::int32_t>& ids, const std::vector<std::string>& roles, bool defaultFreqMapping,
           bool defaultGainMapping, bool defaultQMapping)
    : IViewControlled(generator, std::vector<std::int32_t> {}, nullptr), mOwner(owner), mType(type), mIndex(index),
      mParamIds(IdsByRole(ids, roles))
{
    // The base starts with an empty list since mParamIds is built after it. Unbound roles are
    // passed as -1 rather than skipped, which keeps controller index and role equal.
    Init(std::vector<std::int32_t>(mParamIds.begin(), mParamIds.end()));
    const auto controller = [this](Role role) -> DeclarativeUI::IParameterController& {
        return GetParameterControllerAt(static_cast<std::int32_t>(role));
    };
    mFreqMapping = defaultFreqMapping ? MappingTools::PotardMappingHolder(20.0f, 20000.0f, MappingTools::kMappingExponential, 6.0f)
                                      : controller(kFreqControl).GetMapping();
    mGainMapping = defaultGainMapping ? MappingTools::PotardMappingHolder(-15.0f, 15.0f, MappingTools::kMappingLinear, 1.0f)
                                      : controller(kGain).GetMapping();
    // Without a bound Q the mapping stays default-constructed and mQ keeps 0.7.
    if (HasQ())
        mQMapping = defaultQMapping ? MappingTools::PotardMappingHolder(0.1f, 2.0f, MappingTools::kMappingLinear, 1.0f)
                                    : controller(kQ).GetMapping();
    // The curve shows the loaded sound from the start, not only after the first change.
    for (const Role role : {kFreq, kGain, kQ, kActive})
        ReadRole(role);
}

bool Band::ReadRole(Role role)
{
    // An unbound role keeps its member's starting value and never counts as a change.
    if (mParamIds[role] == -1)
        return false;
    const float value = GetParameterControllerAt(static_cast<std::int32_t>(role)).GetValue();
    const auto store = [](float& member, float read) {
        if (read == member)
            return false;
        member = read;
        return true;
    };
    switch (role)
    {
    case kFreq:
        return store(mFreq, mFreqMapping.Map(value));
    case kGain:
        return store(mGain, mGainMapping.Map(value));
    case kQ:
        return store(mQ, mQMapping.Map(value));
    case kActive:
        // Exactly 0.5 counts as inactive.
        if ((value > 0.5f) == mActive)
            return false;
        mActive = value > 0.5f;
        return true;
    default:
        return false;
    }
}

void Band::UpdateViewFromModel(std::int32_t paramId)
{
    bool changed = false;
    // ReadRole stands before the || so that it still runs once a change was found; one id may
    // serve several roles. "FreqControl" is written but not read back here.
    for (const Role role : {kFreq, kGain, kQ, kActive})
        if (paramId != -1 && paramId == mParamIds[role])
            changed = ReadRole(role) || changed;
    if (changed)
        ComputeMagnitudes(true);
}

void Band::SetFromPoint(float frequency, float gainDb)
{
    // The members hold mapped units, so the clamp works on those and Unmap converts back for the
    // controllers.
    mFreq = std::clamp(frequency, mFreqMapping.GetMin(), mFreqMapping.GetMax());
    mGain = std::clamp(gainDb, mGainMapping.GetMin(), mGainMapping.GetMax());
    // Through the controllers of the roles, which hold the drag's gesture: found by id, an
    // unbound "FreqControl" would write through the "Freq" controller instead.
    GetParameterControllerAt(static_cast<std::int32_t>(kFreqControl)).SetValue(mFreqMapping.Unmap(mFreq), false);
    GetParameterControllerAt(static_cast<std::int32_t>(kGain)).SetValue(mGainMapping.Unmap(mGain), false);
    ComputeMagnitudes(true);
}

void Band::SetColumnFrequencies(const std::vector<float>& frequencies)
{
    // Only stores the columns: the magnitudes keep their old size and values until
    // ComputeMagnitudes runs.
    mFreqs = frequencies;
}

void Band::ComputeMagnitudes(bool notify)
{
    mMagnitudes.resize(mFreqs.size());
    // The factor is ln(10) / 40, so a is the square root of the linear gain: +12 dB gives a of
    // about 2 and a * a of about 4.
    const float a = std::exp(0.057564627f * mGain);
    const float q2 = mQ * mQ;
    for (std::size_t k = 0; k < mFreqs.size(); ++k)
    {
        // The formulas divide by mFreq and q2, so neither may be zero. At e = 1 a peak reaches the
        // full gain a * a, while a shelf reaches a, half the gain in dB. Far from the centre a
        // shelf tends to a * a on its own side and to 1 on the other. An unknown type stays flat
        // at 1.
        const float ratio = mFreqs[k] / mFreq;
        const float e = ratio * ratio;
        float magnitude = 1.0f;
        switch (mType)
        {
        case kLowShelf:
            magnitude = a * std::sqrt(((a - e) * (a - e) + a * e / q2) / ((1.0f - a * e) * (1.0f - a * e) + a * e / q2));
            break;
        case kHiShelf:
            magnitude = a * std::sqrt(((1.0f - a * e) * (1.0f - a * e) + a * e / q2) / ((a - e) * (a - e) + a * e / q2));
            break;
        case kPeak:
            magnitude = std::sqrt(((1.0f - e) * (1.0f - e) + a * a * e / q2) / ((1.0f - e) * (1.0f - e) + e / (a * a * q2)));
            break;
        default:
            break;
        }
        mMagnitudes[k] = magnitude;
    }
    if (notify && mOwner != nullptr)
        mOwner->BandChanged(*this, mIndex);
}

} // namespace Corvell::JuceCorvellLib
