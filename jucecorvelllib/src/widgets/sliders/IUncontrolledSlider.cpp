#include "jucecorvelllib/src/widgets/sliders/IUncontrolledSlider.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

IUncontrolledSlider::IUncontrolledSlider(const std::string& name) : SmartComponent(name) {}

IUncontrolledSlider::~IUncontrolledSlider() = default;

void IUncontrolledSlider::SetValue(float value)
{
    mValue = std::clamp(value, 0.0f, 1.0f);
    repaint();
}

void IUncontrolledSlider::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    mLastY = event.getPosition().y;
    mDragging = true;
}

void IUncontrolledSlider::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    if (!mDragging || !isEnabled())
        return;
    const int y = event.getPosition().y;
    const int moved = mLastY - y;
    mLastY = y;
    if (moved != 0)
        SetValue(std::clamp(GetValue() + kValuePerPixel * static_cast<float>(moved), 0.0f, 1.0f));
}

void IUncontrolledSlider::mouseUp(const juce::MouseEvent& event)
{
    mDragging = false;
    SmartComponent::mouseUp(event);
}

void IUncontrolledSlider::PaintComponent(juce::Graphics& g)
{
    PaintBackground(g);
    const float value = std::clamp(GetValue(), 0.0f, 1.0f);
    if (!mBarColour.isTransparent() && value > 0.0f)
    {
        g.setColour(mBarColour);
        const auto bounds = getLocalBounds().toFloat();
        g.fillRect(bounds.withTrimmedTop(bounds.getHeight() * (1.0f - value)));
    }
    PaintText(g);
}

} // namespace Corvell::JuceCorvellLib
