#pragma once

#include "jucecorvelllib/src/widgets/sliders/Slider.h"

namespace Corvell::JuceCorvellLib
{

/** An image-strip knob ("hoverable_knob") that shows a second strip, "hover-image", while the
    mouse is over it, inside a circular hit area of radius W / 2 · √"hit-radius".
    @code
    <hoverable_knob param="Drive" image="images/knob_64.qstr" hover-image="images/knob_big_64.qstr"/>
    @endcode
    The normal picture is drawn shrunk about the centre by the ratio of the two strips' frame
    widths, so it keeps its size relative to the hover picture, which fills the view.
*/
class HoverableSlider : public Slider
{
public:
    using Slider::Slider;

    /** Reads the Slider attributes, "hover-image" (required) and "hit-radius"; throws CException. */
    static std::unique_ptr<HoverableSlider> Create(const XmlNode& element, const std::string& title,
                                                   MidiConfigManager* midi, DeclarativeUI::SShared& shared);

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void PaintComponent(juce::Graphics& g) override;

    const std::string& GetCurrentImageName() const noexcept { return mCurrentImageName; }
    float GetHitRadius() const noexcept { return mHitRadius; }
    /** Where the current picture is drawn. */
    juce::Rectangle<int> GetPictureBounds() const;

private:
    std::string mCurrentImageName = "image";
    float mHitRadius = 1.0f;
};

} // namespace Corvell::JuceCorvellLib
