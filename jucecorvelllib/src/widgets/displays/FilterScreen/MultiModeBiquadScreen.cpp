/*
 * Computes the response curve of a filter with 14 named modes, each standing for a family and a
 * slope. The mode comes from the XML, from the type parameter or, when mSlotModeOnly is set, from
 * the slot instead of the parameter; these paths end in SetType, which translates it into mFamily
 * and mSlope. Separate family and slope parameters can change those two directly. ComputeResponse
 * combines them with cutoff and resonance into dB values.
 */
#include "jucecorvelllib/src/widgets/displays/FilterScreen/MultiModeBiquadScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"

#include "basictools/log/CLog.h"
#include "basictools/math/mapping/PotardMappingKinds.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace Names = FilterScreenNames;

namespace
{
// The first two are mode indexes, compared with mType; the last is a family number, which SetType
// uses for an index outside the table.
constexpr int kLowPass6 = 0;
constexpr int kHighPass6 = 4;
constexpr int kNotchFamily = 3;
// The responses divide by the cutoff, and an unmapped parameter at 0 gives 0 Hz. This floor
// leaves every cutoff a filter is set to as it is and keeps w^4 finite in single precision.
constexpr float kLowestCutoff = 1.0e-3f;

/** Family and slope of each mode of the table; -1 leaves the slope as it is. */
struct ModeShape
{
    int mFamily;
    int mSlope;
};
// The row number is the mode index, in the order of Names::kBiquadModes. The static_assert
// compares sizes but not order, so both lists must be changed together. Rows 0 and 4 are the
// first-order modes, which ComputeResponse handles before it looks at the family.
constexpr ModeShape kModeShapes[] = {{3, -1}, {0, 0}, {0, 1}, {0, 2}, {3, -1}, {1, 0}, {1, 1},
                                     {1, 2},  {2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}};
static_assert(std::size(kModeShapes) == Names::kBiquadModes.size());
} // namespace

std::unique_ptr<MultiModeBiquadScreen> MultiModeBiquadScreen::Create(const XmlNode& element, const std::string& title,
                                                                     DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto flag = [&](std::string_view name) {
        return GetBoolAttributeOrDefault(name, &element, style, false, shared.mNumericConstants);
    };
    const bool withQ = flag(Names::kWithQ);
    const bool slotModeOnly = flag(Names::kSlotModeOnly);
    auto screen = std::make_unique<MultiModeBiquadScreen>(title, shared.mParameterControllerGenerator,
                                                          ReadScreenParameters(element, title, shared), withQ,
                                                          slotModeOnly);
    screen->InitFromXML(element, shared);
    // An unknown mode name throws out of Create, while the slot logs the same error instead.
    if (const XmlNode* mode = element.first_node(Names::kModeElement.data(), Names::kModeElement.size()))
        screen->SetModeByName(std::string(mode->value(), mode->value_size()));
    return screen;
}

MultiModeBiquadScreen::MultiModeBiquadScreen(const std::string& title,
                                             DeclarativeUI::IParameterControllerGenerator* generator,
                                             const DeclarativeUI::ParametersAttributes& parameters, bool withQ,
                                             bool slotModeOnly)
    : IFilterScreen(title, generator, parameters), mTypeParamId(RoleId(Names::kType)),
      mFamilyParamId(RoleId(Names::kFamily)), mSlopeParamId(RoleId(Names::kSlope)),
      mQMapping(0.1f, 15.0f, MappingTools::kMappingExponential, 5.0f), mWithQ(withQ), mSlotModeOnly(slotModeOnly)
{
    for (std::size_t k = 0; k < Names::kBiquadModes.size(); ++k)
        mModeByName.emplace(std::string(Names::kBiquadModes[k]), static_cast<int>(k));
}

bool MultiModeBiquadScreen::SetModeByName(const std::string& name)
{
    const auto mode = mModeByName.find(name);
    if (mode == mModeByName.end())
        throw CException(std::string(Names::kUnknownModeError) + name,
                         "jucecorvelllib/src/widgets/displays/FilterScreen/MultiModeBiquadScreen", __LINE__);
    return SetType(mode->second);
}

bool MultiModeBiquadScreen::SetType(int index)
{
    // A repeated index changes nothing, even if the family or slope parameter has altered mFamily
    // or mSlope since.
    if (index == mType)
        return false;
    mType = index;
    if (index < 0 || index >= static_cast<int>(std::size(kModeShapes)))
    {
        mFamily = kNotchFamily;
        return true;
    }
    const ModeShape& shape = kModeShapes[static_cast<std::size_t>(index)];
    mFamily = shape.mFamily;
    if (shape.mSlope >= 0)
        mSlope = shape.mSlope;
    return true;
}

void MultiModeBiquadScreen::UpdateAfterChildrenLoading()
{
    IFilterScreen::UpdateAfterChildrenLoading();
    ReadOwnRoles({mTypeParamId, mFamilyParamId, mSlopeParamId});
}

void MultiModeBiquadScreen::OnParameterChanged(std::int32_t paramId, bool& dirty)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    if (paramId == mTypeParamId)
    {
        if (!mSlotModeOnly && SetType(GetParameterController(paramId).GetDiscreteIndex()))
            dirty = true;
        return;
    }
    // These leave mType alone, so while it is kLowPass6 or kHighPass6 a new family or slope does
    // not alter the response.
    if (TakeDiscreteIndex(paramId, mFamilyParamId, mFamily) || TakeDiscreteIndex(paramId, mSlopeParamId, mSlope))
        dirty = true;
}

bool MultiModeBiquadScreen::CreateSlot(const std::string& name)
{
    if (name != Names::kSetModeSlot)
        return IFilterScreen::CreateSlot(name);
    RegisterSlot<void(const std::string&)>(
        name, std::function<void(const std::string&)>([this](const std::string& modeName) {
            if (!mSlotModeOnly)
                return;
            // A signal carries whatever text its sender has: an unknown name is the sender's
            // mistake, logged here rather than thrown through the signal layer.
            try
            {
                SetModeByName(modeName);
            }
            catch (const CException& error)
            {
                CORVELL_LOG_ERROR("gui", "Slot ", Names::kSetModeSlot, " of ", getName().toStdString(), ": ",
                                  error.what());
                return;
            }
            mDirty = true;
        }));
    return true;
}

void MultiModeBiquadScreen::ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const
{
    const float fc = std::max(mCutoff, kLowestCutoff);
    // With mWithQ the resonance is used as Q directly. Otherwise it is unmapped from its own range
    // and mapped onto mQMapping's 0.1 to 15. The floor keeps the division by q * q finite.
    const float q = std::max(mWithQ ? mResonance : mQMapping.Map(mResonanceMapping.Unmap(mResonance)), 1.0e-3f);
    // n / d is a squared magnitude, so 10 * log10 gives the dB of one second-order stage, and 20
    // and 30 those of two and three equal stages in series. For a low-pass at w = 2 and q = 1, d
    // is 9 + 4 = 13, which gives -11.1 dB, or -22.3 dB with slope 1.
    const float k = mSlope == 1 ? 20.0f : mSlope == 2 ? 30.0f : 10.0f;
    for (std::size_t i = 0; i < frequencies.size() && i < dB.size(); ++i)
    {
        const float w = frequencies[i] / fc;
        const float w2 = w * w;
        if (mType == kLowPass6 || mType == kHighPass6)
        {
            // At the cutoff w2 is 1 and both modes give 1 / 2, about -3 dB. Resonance and slope
            // play no part here.
            const float n = mType == kLowPass6 ? 1.0f : w2;
            dB[i] = 10.0f * std::log10(std::max(n / (w2 + 1.0f), kPowerFloor));
            continue;
        }
        float d = (1.0f - w2) * (1.0f - w2) + w2 / (q * q);
        float n = 1.0f;
        if (mFamily == 1)
            n = w2 * w2;
        else if (mFamily == 2)
        {
            n = w2;
            // The extra q lowers the band-pass peak: at w = 1, d becomes 1 / q, so n / d is q and
            // not q * q.
            d *= q;
        }
        else if (mFamily == 3)
            n = (w2 - 1.0f) * (w2 - 1.0f);
        // At w = 1 the notch has n = 0, and kPowerFloor then takes the place of the ratio.
        dB[i] = k * std::log10(std::max(n / d, kPowerFloor));
    }
}

} // namespace Corvell::JuceCorvellLib
