#pragma once

#include "basictools/math/mapping/PotardMappingHolder.h"
#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

/** A drag sensitivity that depends on where the value stands: the dragged parameter's
    position (0 to 1) through the curve "sensitivity-mapping", from "min-sensitivity" at 0
    to "max-sensitivity" at 1. With "bipolar-sensitivity" a bipolar parameter measures the
    position as the distance from its default, scaled per side. Ctrl or the right button
    divides the answer by 16.
    @code
    <softknob type="mapped_sensitivity" param="Attack" min-sensitivity="0.001"
              max-sensitivity="0.006" sensitivity-mapping="linear"/>
    @endcode
    Message thread only. */
class WithMappedSensitivity : public SliderFeature
{
public:
    /** Sensitivity of either attribute when the node gives none. */
    static constexpr float kDefaultSensitivity = 0.004f;
    /** The factor of a fine drag. */
    static constexpr float kFineFactor = 0.0625f;

    /** Reads and checks "min-sensitivity", then "max-sensitivity" (each must be above 0:
        CException), builds the curve, then reads "bipolar-sensitivity". */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds "bipolar-sensitivity". */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    float GetDragSensitivity(const juce::MouseEvent& event, int paramId);

    /** How far `position` lies from `defaultValue`, as a fraction of that side's length; 0
        on a side of no length (a default at either end). */
    static float DistanceFromDefault(float position, float defaultValue) noexcept;

    bool mBipolarSensitivity = false;
    MappingTools::PotardMappingHolder mSensitivityMapping;
};

} // namespace Corvell::JuceCorvellLib
