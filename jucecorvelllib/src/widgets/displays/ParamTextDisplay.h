#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A text that shows one parameter's value: a data parameter's bytes up to the first zero,
    any other parameter's value text.
    @code
    <paramtext title="Preset Name" param="PresetName" x="10" y="10" w="200" h="20"/>
    @endcode
    GUI thread only. */
class ParamTextDisplay : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    ParamTextDisplay(const std::string& name, const DeclarativeUI::ParametersAttributes& parameters);
    ~ParamTextDisplay() override;

    /** Binds the node's parameter and shows its text at once. */
    static std::unique_ptr<ParamTextDisplay> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);

    /** The text the parameter stands for now. */
    std::string GetParameterText() const;

    void UpdateViewFromModel(std::int32_t paramId) override;
};

} // namespace Corvell::JuceCorvellLib
