#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "talvor/src/gui/NamedParamsComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The product's background, bound to the layer routing and the four engines' bypass switches. */
class TalvorBg : public NamedParamsComponent
{
public:
    /** The parameter names, in binding order. */
    static const std::vector<std::string>& ParamNames();

    static std::unique_ptr<TalvorBg> Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared);

    TalvorBg(const std::string& title, const DeclarativeUI::ParametersAttributes& parameters);
};

} // namespace Corvell::JuceCorvellLib::Talvor
