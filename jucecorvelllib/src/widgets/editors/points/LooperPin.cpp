/*
 * Turns mouse input on a loop pin into calls to its owner, which alone moves the pin. The press
 * stores the corner that later drags are measured from.
 */
#include "jucecorvelllib/src/widgets/editors/points/LooperPin.h"

namespace Corvell::JuceCorvellLib
{

LooperPin::LooperPin(std::string name, int index, Owner* owner)
    : SmartComponent(std::move(name)), mIndex(index), mOwner(owner)
{
    setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
}

void LooperPin::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    mDragStart = getPosition();
    if (mOwner != nullptr)
        mOwner->PinPressed(mIndex);
}

void LooperPin::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    if (mOwner == nullptr)
        return;
    // Both positions are relative to the pin's current place, so their difference is the whole
    // movement since the press, even after the owner has moved the pin.
    const juce::Point<float> offset = event.position - event.mouseDownPosition;
    mOwner->PinDragged(mIndex, mDragStart + juce::Point<int>(juce::roundToInt(offset.x), juce::roundToInt(offset.y)));
}

void LooperPin::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    if (mOwner != nullptr)
        mOwner->PinReleased(mIndex);
}

} // namespace Corvell::JuceCorvellLib
