#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

/** A slider bound to no parameter: a vertical drag moves its value by 0.01 per pixel (up
    raises it) within 0..1 through SetValue, which derived sliders turn into their own edits.
    It paints a bar for the value in its bar colour, then its text. Message thread only. */
class IUncontrolledSlider : public DeclarativeUI::SmartComponent
{
public:
    static constexpr float kValuePerPixel = 0.01f;

    explicit IUncontrolledSlider(const std::string& name);
    ~IUncontrolledSlider() override;

    virtual float GetValue() const { return mValue; }
    /** Stores the value kept within 0..1. */
    virtual void SetValue(float value);

    void SetBarColour(juce::Colour colour) noexcept { mBarColour = colour; }
    juce::Colour GetBarColour() const noexcept { return mBarColour; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;

protected:
    float mValue = 0.0f;
    juce::Colour mBarColour { 0x00FFFFFFu };
    int mLastY = 0;
    bool mDragging = false;
};

} // namespace Corvell::JuceCorvellLib
