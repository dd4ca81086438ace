#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/WindowResizer.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The window resizer button bound to a parameter ("param"): the parameter's state decides
    whether the root view is grown, so a host or preset change resizes the view as a click
    does, and a click writes the parameter inside one gesture.
    @code
    <windowresizerbuttoncontrolled title="More" param="12" x="0" y="0" w="20" h="20" height-resize="150"/>
    @endcode
    Message thread only.
*/
class WindowResizerButtonControlled : public ButtonControlled, public ISmartComponentListener, public IWindowResizer
{
public:
    WindowResizerButtonControlled(const std::string& name, const ToggleAttributes& toggle,
                                  const ParametersAttributes& parameters);
    ~WindowResizerButtonControlled() override;

    /** The creator of "windowresizerbuttoncontrolled"; throws on faulty steps, parameter or
        toggle attributes, and when the parameter has no controller; `midi` gives the learn
        state, as for any parameter-bound button. */
    static std::unique_ptr<WindowResizerButtonControlled> Create(const XmlNode& node, const std::string& name,
                                                                 MidiConfigManager* midi, SShared& shared);

    void InitAfterAllGUILoaded(SShared& shared) override;
    void onSmartComponentStateChanged(SmartComponent* component) override;

protected:
    bool IsSwitchedOn() const override { return GetToggleState(); }
    float GetResizeScale() const override { return GetScaleFactor(); }
    juce::Component* GetResizeRootView() const override;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
