#pragma once

#include "jucecorvelllib/src/widgets/ButtonBase.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <boost/signals2/signal.hpp>

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** How a button answers clicks, read from its element and then its predefined style:
    "monostable" (on while pressed, instead of latching), "istrigonmousedown",
    "left-click-only" and "right-click-only". */
struct ToggleAttributes
{
    /** A click toggles the state; cleared by "monostable". */
    bool mLatching = true;
    /** The press acts at mouse-down rather than at mouse-up. */
    bool mTriggerOnMouseDown = false;
    bool mLeftClickOnly = false;
    bool mRightClickOnly = false;
};

/** A toggle button: off at start, a click switches it on and off. This is the least button
    the window resizer buttons derive from: its toggle state, its click options and its
    toggle signals, without images, texts, colours or icons.
    @code
    Button button("Panel", true);
    button.AddListener(&listener);   // told onSmartComponentStateChanged on every change
    button.SetToggleState(true);
    @endcode
    Signals, created when a connection names them: "ToggleStatus"(int) with the state and
    "ToggleStatusInverted"(int) with its negation, emitted by every SetToggleState call and
    once the whole GUI is loaded. Message thread only.
*/
class Button : public ButtonBase
{
public:
    Button(const std::string& name, bool latching);
    ~Button() override;

    /** Throws on a value that is not a boolean and on both click-only options at once. */
    static ToggleAttributes GetToggleAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared);
    /** Applies the click options; latching is the constructor's. */
    void SetToggleAttributes(const ToggleAttributes& attributes);

    bool GetToggleState() const override { return mToggleState; }
    /** A change repaints and tells every listener; the toggle signals are emitted always. */
    void SetToggleState(bool state) override;

    bool IsLatching() const noexcept { return mLatching; }
    void SetLatching(bool latching) noexcept { mLatching = latching; }
    bool IsTriggerOnMouseDown() const noexcept { return mClick.mTriggerOnMouseDown; }

    // --- SmartComponent ---
    bool CreateSignal(const std::string& name) override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

protected:
    /** A click asks for `state`; the parameter-bound button sends it to its parameter first. */
    virtual void OnClickedToState(bool state) { SetToggleState(state); }

private:
    bool AcceptsButton(const juce::MouseEvent& event) const noexcept;
    void EmitToggleStatus();

    using IntSignal = boost::signals2::signal<void(int)>;
    std::unique_ptr<IntSignal> mToggleStatus;
    std::unique_ptr<IntSignal> mToggleStatusInverted;
    ToggleAttributes mClick;
    bool mLatching;
    bool mToggleState = false;
    bool mPressed = false;
};

} // namespace Corvell::JuceCorvellLib
