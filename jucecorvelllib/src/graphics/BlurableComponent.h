#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A SmartComponent that can be drawn with motion blur (XML tag "blurable-component"): the
    page of a sliding group smeared along its movement while it slides.

    The sliding group writes the fields: a direction other than kNoBlur with an amount above 0
    turns the blur on. The next painting then takes the component's picture with its children
    (once more whenever mCaptureNeeded is set), hides the children, since the picture stands
    for them, and draws the picture smeared over mMotionBlurAmount pixels; mRedrawNeeded asks
    for the smear again from the same picture. Turning the blur off is the group's: it shows
    the children of the owned-child list again and restores the saved mouse-click flags; the
    next plain painting shows any child this component hid that is still hidden.
    @code
    page.mMotionBlurDirection = BlurableComponent::kHorizontal;
    page.mMotionBlurAmount = 12.0f;
    page.mCaptureNeeded = true;
    page.repaint();
    @endcode
    Message thread only.
*/
class BlurableComponent : public DeclarativeUI::SmartComponent
{
public:
    static constexpr int kNoBlur = 0;
    static constexpr int kHorizontal = 1;
    static constexpr int kVertical = 2;
    /** Copies of the picture averaged into one smear, at most. */
    static constexpr int kMaxSmearSteps = 16;

    explicit BlurableComponent(const std::string& name);

    static std::unique_ptr<BlurableComponent> Create(const std::string& title);

    /** A direction other than kNoBlur and an amount above 0. */
    bool IsBlurring() const noexcept;

    void paint(juce::Graphics& g) override;

    int mMotionBlurDirection = kNoBlur;
    float mMotionBlurAmount = 0.0f;
    bool mRedrawNeeded = false;
    bool mCaptureNeeded = false;
    /** Whether the component and its children took mouse clicks before the blur stopped them. */
    bool mSavedInterceptsClicks = true;
    bool mSavedInterceptsChildClicks = true;

private:
    void CapturePicture();
    void SmearPicture();

    juce::Image mPicture;
    juce::Image mSmeared;
    /** The children this component hid for the picture; only those are shown for the next one. */
    std::vector<SafePointer<juce::Component>> mHiddenChildren;
    bool mCapturing = false;
};

} // namespace Corvell::JuceCorvellLib
