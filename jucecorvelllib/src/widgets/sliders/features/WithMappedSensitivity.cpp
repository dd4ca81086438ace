/*
 * Makes the drag sensitivity of a slider depend on where its value stands. InitFromXML builds a
 * mapping between two sensitivities, and GetDragSensitivity looks up the shown position in it, or,
 * for bipolar parameters on request, the distance from the default.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithMappedSensitivity.h"

#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithMappedSensitivity";
} // namespace

void WithMappedSensitivity::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                        const DeclarativeUI::ParametersAttributes&)
{
    const SliderViewAttributes read(node, shared, title);
    float minimum = kDefaultSensitivity;
    read.Number("min-sensitivity", minimum);
    // Written as a negated comparison so that NaN is refused along with zero and negative numbers.
    if (!(minimum > 0.0f))
        throw CException("(" + title + ") WithMappedSensitivity: Invalid min sensitivity", kSource, __LINE__);
    float maximum = kDefaultSensitivity;
    read.Number("max-sensitivity", maximum);
    if (!(maximum > 0.0f))
        throw CException("(" + title + ") WithMappedSensitivity: Invalid max sensitivity", kSource, __LINE__);
    std::string description = MappingTools::GetDefaultLinearMapping();
    read.Text("sensitivity-mapping", description);
    // A minimum above the maximum is kept: the sensitivity then falls as the value rises.
    mSensitivityMapping =
        MappingTools::PotardMappingHolder(minimum, maximum, MappingTools::CreateMappingFromDescription(description));
    read.Flag("bipolar-sensitivity", mBipolarSensitivity);
}

void WithMappedSensitivity::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    table.AddMember<&WithMappedSensitivity::mBipolarSensitivity>("bipolar-sensitivity", false);
}

// Each side of the default is scaled to its own length, so both ends give 1. With a default of
// 0.25, positions 0.125 and 0.625 both give 0.5.
float WithMappedSensitivity::DistanceFromDefault(float position, float defaultValue) noexcept
{
    const float side = position >= defaultValue ? 1.0f - defaultValue : defaultValue;
    // A default at the very end leaves a side of no length; this avoids the division by zero.
    if (!(side > 0.0f))
        return 0.0f;
    return std::abs(position - defaultValue) / side;
}

float WithMappedSensitivity::GetDragSensitivity(const juce::MouseEvent& event, int paramId)
{
    const ISlider& slider = GetSlider();
    const DeclarativeUI::IParameterController& controller = slider.GetParameterController(paramId);
    // The shown value already follows a reversed slider, which is why the default has to be
    // mirrored before the two are compared.
    float position = slider.GetShownValueOf(paramId);
    if (mBipolarSensitivity && controller.IsBipolar())
    {
        // The default is mirrored with the value, so the distance is the same either way up.
        const float defaultValue = slider.mReverse ? 1.0f - controller.GetDefaultValue() : controller.GetDefaultValue();
        position = DistanceFromDefault(position, defaultValue);
    }
    float sensitivity = mSensitivityMapping.Map(position);
    // The factor applies once, however many of these keys and buttons are held.
    if (event.mods.isCtrlDown() || event.mods.isCommandDown() || event.mods.isRightButtonDown())
        sensitivity *= kFineFactor;
    return sensitivity;
}

} // namespace Corvell::JuceCorvellLib
