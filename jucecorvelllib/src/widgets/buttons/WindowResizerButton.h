#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/WindowResizer.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** A toggle button that grows the editor's root view by "width-resize" x "height-resize"
    (scaled by the GUI scale) when it is switched on and shrinks it back when it is switched
    off, to open and close a panel at the edge of the editor.
    @code
    <windowresizerbutton title="More" x="0" y="0" w="20" h="20" width-resize="200"/>
    @endcode
    It listens to its own state changes. Once the GUI is loaded a button that starts on grows
    the view once; the builder re-applies the growth after every resolution change.
    Message thread only.
*/
class WindowResizerButton : public Button, public ISmartComponentListener, public IWindowResizer
{
public:
    WindowResizerButton(const std::string& name, const ToggleAttributes& toggle);
    ~WindowResizerButton() override;

    /** The creator of "windowresizerbutton"; throws on faulty steps or toggle attributes. */
    static std::unique_ptr<WindowResizerButton> Create(const XmlNode& node, const std::string& name, SShared& shared);

    /** The root view of the view render state `component` draws with; none without one. */
    static juce::Component* FindRootView(const SmartComponent& component);

    void InitAfterAllGUILoaded(SShared& shared) override;
    void onSmartComponentStateChanged(SmartComponent* component) override;

protected:
    bool IsSwitchedOn() const override { return GetToggleState(); }
    float GetResizeScale() const override { return GetScaleFactor(); }
    juce::Component* GetResizeRootView() const override { return FindRootView(*this); }
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
