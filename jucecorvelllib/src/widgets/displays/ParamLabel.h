#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** What a parameter label reads from its node (or its predefined style). */
struct ParamLabelAttributes
{
    std::string mUnit;
    std::int32_t mMinValue = 0;
    std::int32_t mMaxValue = 0;

    /** Throws CException when "min-val" or "max-val" is missing. */
    static ParamLabelAttributes Read(const XmlNode& element, const DeclarativeUI::SShared& shared);
};

/** A parameter's value as a whole number between two bounds, followed by a space and a unit,
    shown as the component's text; it follows every change of the parameter.
    @code
    <param-label title="Volume Value" param="Volume" min-val="0" max-val="100" unit="%" w="60" h="16"/>
    @endcode
    GUI thread only. */
class ParamLabel : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    /** The creator of "param-label"; throws CException. */
    static std::unique_ptr<ParamLabel> Create(const XmlNode& element, const std::string& title,
                                              DeclarativeUI::SShared& shared);

    ParamLabel(const std::string& title, const ParamLabelAttributes& attributes,
               DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId);
    ~ParamLabel() override;

    /** The text for normalized value `value`: trunc((max − min) × value + min), " ", unit. */
    std::string FormatValue(float value) const;

    /** Shows the bound parameter's value, whichever id changed. */
    void UpdateViewFromModel(std::int32_t paramId) override;

private:
    std::int32_t mParamId;
    std::string mUnit;
    std::int32_t mMinValue;
    std::int32_t mMaxValue;
};

} // namespace Corvell::JuceCorvellLib
