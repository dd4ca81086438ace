#pragma once

#include "jucecorvelllib/src/widgets/buttons/IButton.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The factory of the "ibutton" element: a plain IButton, or the composition that the
    element's "type" (else its predefined style's) names: "mousegroup", "toggle-switch",
    "icon" or "increment".
    @code
    <ibutton type="increment" param="Octave"/>
    @endcode */
namespace Buttons
{

/** The button of `element`, owned by the caller, bound to its "param" when it names one.
    An unknown type throws CException "IButton: Button unknown type='<type>'". Records
    "IButton" and "IButton_" + type in the builder's used components when it records them.
    The generic attributes and the button's own are read afterwards by the builder. */
std::unique_ptr<IButton> CreateButton(const XmlNode& element, const std::string& name, MidiConfigManager* midiManager,
                                      DeclarativeUI::SShared& shared);

} // namespace Buttons

} // namespace Corvell::JuceCorvellLib
