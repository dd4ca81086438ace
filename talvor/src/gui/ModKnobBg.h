#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "talvor/src/gui/NamedParamsComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The backdrop of a modulated knob, bound to the current modulation destination and source. */
class ModKnobBg : public NamedParamsComponent
{
public:
    /** The parameter names, in binding order. */
    static const std::vector<std::string>& ParamNames();

    static std::unique_ptr<ModKnobBg> Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared);

    ModKnobBg(const std::string& title, const DeclarativeUI::ParametersAttributes& parameters);

    /** Reads the node's own attributes once bound (none yet). */
    void InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared);
    using ADrawable::InitFromXML;
};

} // namespace Corvell::JuceCorvellLib::Talvor
