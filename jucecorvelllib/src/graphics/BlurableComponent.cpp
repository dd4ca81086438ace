#include "jucecorvelllib/src/graphics/BlurableComponent.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

BlurableComponent::BlurableComponent(const std::string& name) : SmartComponent(name) {}

std::unique_ptr<BlurableComponent> BlurableComponent::Create(const std::string& title)
{
    return std::make_unique<BlurableComponent>(title);
}

bool BlurableComponent::IsBlurring() const noexcept
{
    return (mMotionBlurDirection == kHorizontal || mMotionBlurDirection == kVertical) && mMotionBlurAmount > 0.0f
           && std::isfinite(mMotionBlurAmount);
}

// The picture and the smear are made here, at the first painting after the group asked for
// them (once per slide, and once per tick): the group writes plain fields and repaints.
void BlurableComponent::paint(juce::Graphics& g)
{
    // The picture itself is painted the plain way.
    if (mCapturing)
    {
        SmartComponent::paint(g);
        return;
    }
    if (!IsBlurring() || getWidth() <= 0 || getHeight() <= 0)
    {
        // A blur that ended without the group showing the children: they are shown now, and
        // drawn in this same pass (the toolkit paints the children after this).
        for (const auto& child : mHiddenChildren)
            if (child != nullptr)
                child->setVisible(true);
        mHiddenChildren.clear();
        mPicture = {};
        mSmeared = {};
        SmartComponent::paint(g);
        return;
    }
    if (mCaptureNeeded || !mPicture.isValid())
    {
        CapturePicture();
        mCaptureNeeded = false;
        mRedrawNeeded = true;
    }
    if (mRedrawNeeded || !mSmeared.isValid())
    {
        SmearPicture();
        mRedrawNeeded = false;
    }
    g.drawImageAt(mSmeared, 0, 0);
}

void BlurableComponent::CapturePicture()
{
    for (const auto& child : mHiddenChildren)
        if (child != nullptr)
            child->setVisible(true);
    mHiddenChildren.clear();
    {
        const juce::ScopedValueSetter<bool> capturing(mCapturing, true);
        mPicture = createComponentSnapshot(getLocalBounds(), true, 1.0f);
    }
    // The picture shows the children: drawn as well, they would stand sharp over the smear.
    for (juce::Component* child : getChildren())
        if (child->isVisible())
        {
            mHiddenChildren.emplace_back(child);
            child->setVisible(false);
        }
}

void BlurableComponent::SmearPicture()
{
    // A slide redraws every tick: the smear's image is made once per picture size.
    if (mSmeared.isValid() && mSmeared.getBounds() == mPicture.getBounds())
        mSmeared.clear(mSmeared.getBounds());
    else
        mSmeared = juce::Image(juce::Image::ARGB, mPicture.getWidth(), mPicture.getHeight(), true);
    juce::Graphics g(mSmeared);
    // Copies spread evenly over the amount, centred on the picture; each one is blended in at
    // 1 / (copies so far), so that the result is their average.
    const float amount = std::min(mMotionBlurAmount, static_cast<float>(std::max(getWidth(), getHeight())));
    const int steps = std::clamp(static_cast<int>(std::ceil(amount)), 1, kMaxSmearSteps);
    for (int step = 0; step < steps; ++step)
    {
        const float offset = steps == 1 ? 0.0f : amount * (static_cast<float>(step) / static_cast<float>(steps - 1) - 0.5f);
        const auto transform = mMotionBlurDirection == kHorizontal ? juce::AffineTransform::translation(offset, 0.0f)
                                                                    : juce::AffineTransform::translation(0.0f, offset);
        g.setOpacity(1.0f / static_cast<float>(step + 1));
        g.drawImageTransformed(mPicture, transform);
    }
}

} // namespace Corvell::JuceCorvellLib
