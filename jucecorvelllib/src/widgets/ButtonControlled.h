#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/Button.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

/** A toggle button bound to one parameter: on while the parameter's normalised value is 0.5
    or more. A click writes 1 or 0 to the parameter inside one gesture; a change that comes
    from elsewhere (host, preset, another view) switches the button without writing back.
    The least parameter-bound button the window resizer buttons derive from: no icons,
    switches or MIDI learn display.
    @code
    ParametersAttributes params = ReadParametersAttributes(node, title, shared, "param");
    ButtonControlled button(title, Button::GetToggleAttribute(node, shared), params);
    @endcode
    Message thread only.
*/
class ButtonControlled : public Button, public DeclarativeUI::IViewControlled
{
public:
    /** Reads the parameter's value at once; throws when the parameter has no controller. */
    ButtonControlled(const std::string& name, const ToggleAttributes& toggle,
                     const DeclarativeUI::ParametersAttributes& parameters);
    ~ButtonControlled() override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

protected:
    void OnClickedToState(bool state) override;

private:
    DeclarativeUI::IParameterController* Controller() const noexcept;
};

} // namespace Corvell::JuceCorvellLib
