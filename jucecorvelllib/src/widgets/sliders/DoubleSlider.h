#pragma once

#include "jucecorvelllib/src/widgets/sliders/Slider.h"

namespace Corvell::JuceCorvellLib
{

/** An older slider bound to two parameters ("double_knob", "double_fader"): the first is shown
    and dragged; a press with the right button or with Shift works on the second until the
    release. A double click puts every bound parameter back to its default.
    @code
    <double_knob image="images/knob_64.qstr">
      <multiple_params param="Cutoff"/><multiple_params param="CutoffMod"/>
    </double_knob>
    @endcode
    With "discrete-value-offset" every bound parameter must be discrete; creation checks it.
*/
class DoubleSlider : public Slider
{
public:
    using Slider::Slider;

    /** Reads the Slider attributes and the parameter list; throws CException. */
    static std::unique_ptr<DoubleSlider> Create(const XmlNode& element, const std::string& title,
                                                MidiConfigManager* midi, DeclarativeUI::SShared& shared);

    /** Makes entry `index` the current and only active one. */
    void SelectParam(std::int32_t index);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;
    float GetDragSensitivity(const juce::MouseEvent& event) override;

private:
    /** The press preamble: the right button and Shift select the second parameter. */
    void SelectForPress(const juce::MouseEvent& event);
};

} // namespace Corvell::JuceCorvellLib
