#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager;

/** What a parameter-bound button writes and how it shows its parameter. */
struct ButtonControlledAttributes
{
    /** The button shows on while the parameter is off, and writes the swapped value. */
    bool mInvert = false;
    /** Normalised values written for the on and the off state. */
    float mOnValue = 1.0f;
    float mOffValue = 0.0f;
    /** The button never writes its parameter; only its signal fires. */
    bool mMidiOnly = false;
    /** Duration of the fade back to off once the parameter went off; 0: at once. */
    std::int32_t mResetMs = 0;
};

class ButtonControlled;

/** Lays the MIDI learn overlay of `record` over the button: through its state image (the
    image's alpha filled with the overlay colour), or over the whole bounds when the state
    image is empty or fully transparent. Nothing when the overlay does not apply. */
void PaintButtonMidiLearnOverlay(Button& button, const DeclarativeUI::MidiAssignable* record, juce::Graphics& g);
/** The same through `shown`, for a button that draws another image than its state image. */
void PaintButtonMidiLearnOverlay(Button& button, const DeclarativeUI::MidiAssignable* record, juce::Graphics& g,
                                 const juce::Image& shown);

/** Hands a press to the parameter side first (none: nothing); true when it took the press
    (MIDI learn or assignment), so that neither the press nor its release edits. */
bool PressTakenByParameter(DeclarativeUI::IParameterController* controller, const juce::MouseEvent& event);

/** The fade of a parameter-bound button back to off, in steps of about 10 ms. */
class ButtonTimerReset : public juce::Timer
{
public:
    explicit ButtonTimerReset(ButtonControlled& owner) : mOwner(owner) {}
    ~ButtonTimerReset() override { stopTimer(); }

    /** Starts a fade from the shown state; a duration of 0 or less switches off at once. */
    void Start(std::int32_t resetMs, bool shownOn);
    void timerCallback() override;

private:
    std::int32_t StepCount() const;

    ButtonControlled& mOwner;
    std::int32_t mResetMs = 0;
    std::int32_t mStepsLeft = 0;
    float mStartLevel = 0.0f;
};

/** A button bound to a parameter: its toggle state shows the parameter, a click writes the
    on or off value inside one gesture. A change that comes from elsewhere (host, preset,
    another view) switches the button without writing back.
    @code
    <buttoncontrolled title="Sync" param="Sync" state-on-discrete-value="2" invert="0"
                      automatic-reset-ms="100" x="0" y="0" w="40" h="20"/>
    @endcode
    A discrete parameter shows on while it sits on the step of the on value; a continuous one
    while it is above 0. "midi-only" buttons only fire "ParameterValueChangedWithParamId".
    Message thread only.
*/
class ButtonControlled : public Button, public DeclarativeUI::IViewControlled, public ButtonControlledAttributes
{
public:
    /** `latching` is false for a monostable button. Reads the parameter's value at once;
        throws when the parameter has no controller. */
    ButtonControlled(const std::string& name, bool latching, DeclarativeUI::IParameterControllerGenerator* generator,
                     std::int32_t paramId);
    ButtonControlled(const std::string& name, bool latching, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& paramIds);
    ~ButtonControlled() override;

    /** The creator of "buttoncontrolled" and "icon-buttoncontrolled"; throws on faulty
        attributes. */
    static std::unique_ptr<ButtonControlled> Create(const XmlNode& node, const std::string& name,
                                                    MidiConfigManager* midi, DeclarativeUI::SShared& shared);

    /** Click options, icon and switch look, the own attributes, then the parameter binding. */
    void SetIconOrSwitchAttributes(const XmlNode& node, const std::string& name, MidiConfigManager* midi,
                                   DeclarativeUI::SShared& shared, const ToggleAttributes& toggle,
                                   const DeclarativeUI::ParametersAttributes& parameters);
    /** Reads "invert", "automatic-reset-ms", the on and off values and "midi-only"; throws
        with the attribute's message. */
    void SetButtonControlledAttributes(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared);

    /** Shows the state and writes its value to the parameter. */
    void SetToggleState(bool state) override;
    /** Writes the value of the shown state unless the parameter already holds it. */
    virtual void UpdateModelFromView();

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    /** The state image, then the MIDI learn overlay while the button is enabled. */
    void PaintComponent(juce::Graphics& g) override;
    /** The button's table under the name "buttoncontrolled". */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** Whether a reset fade is running. */
    bool IsResetRunning() const { return mResetTimer.isTimerRunning(); }

protected:
    /** The look alone, without writing the parameter. */
    void ShowToggleState(bool state) { Button::SetToggleState(state); }

private:
    friend class ButtonTimerReset;

    DeclarativeUI::IParameterController* Controller() const noexcept;
    /** The on value (d / (n − 1)) of a discrete step index; throws on a bad index. */
    float DiscreteValue(const std::string& name, const std::string& key, std::int32_t index,
                        bool onValue) const;

    ButtonTimerReset mResetTimer {*this};
    bool mPressConsumed = false;
};

} // namespace Corvell::JuceCorvellLib
