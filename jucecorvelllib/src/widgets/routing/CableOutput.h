#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The output jack of a patch bay ("cableoutput"): "out-target" (GUI constants put in) is the
    value text of the input parameters that designates this output, "cable-color" the colour
    of the cables plugged into it (transparent when absent, also read from the predefined
    style).
    @code
    <cableoutput title="Bay Out 1" out-target="Osc1" cable-color="ffcc3333" x="10" y="80" w="12" h="12"/>
    @endcode */
class CableOutput : public DeclarativeUI::SmartComponent
{
public:
    static std::unique_ptr<CableOutput> Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared);

    CableOutput(const std::string& name, std::string outTarget, juce::Colour cableColour);

    const std::string& GetOutTarget() const noexcept { return mOutTarget; }
    juce::Colour GetCableColour() const noexcept { return mCableColour; }

protected:
    struct Settings
    {
        std::string mOutTarget;
        juce::Colour mCableColour;
    };
    static Settings ReadSettings(const XmlNode& element, DeclarativeUI::SShared& shared);

private:
    std::string mOutTarget;
    juce::Colour mCableColour;
};

} // namespace Corvell::JuceCorvellLib
