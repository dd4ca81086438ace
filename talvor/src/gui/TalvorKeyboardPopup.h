#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "talvor/src/gui/NamedParamsComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The product's pop-up keyboard over its two parts: each part's playable notes, keyboard
    offset, tuning mode, bypass and position, and the synth play mode. */
class TalvorKeyboardPopup : public NamedParamsComponent
{
public:
    /** The parameter names, in binding order. */
    static const std::vector<std::string>& ParamNames();

    static std::unique_ptr<TalvorKeyboardPopup> Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared);

    TalvorKeyboardPopup(const std::string& title, const DeclarativeUI::ParametersAttributes& parameters);

    /** The keyboard offset in semitones of part 1 or 2 ("kbd-offset-1", "kbd-offset-2"); 0
        while unbound or for another part. */
    int GetKeyboardOffset(int part) const;
};

} // namespace Corvell::JuceCorvellLib::Talvor
