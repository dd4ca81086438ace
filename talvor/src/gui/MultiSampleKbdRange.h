#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "talvor/src/gui/NamedParamsComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The key range of one multi-sample over the keyboard, bound to its playable notes, keyboard
    offset, tuning mode and pressed note. */
class MultiSampleKbdRange : public NamedParamsComponent
{
public:
    /** The parameter names, in binding order. */
    static const std::vector<std::string>& ParamNames();

    static std::unique_ptr<MultiSampleKbdRange> Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared);

    MultiSampleKbdRange(const std::string& title, const DeclarativeUI::ParametersAttributes& parameters);

    /** The keyboard offset in semitones ("kbd-offset"); 0 while unbound. */
    int GetKeyboardOffset() const;
};

} // namespace Corvell::JuceCorvellLib::Talvor
