#include "jucecorvelllib/src/widgets/editors/points/BendableSegment.h"

#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Proportions of the handle's width.
constexpr float kDotDiameter = 0.28846154f;
constexpr float kArrowOffset = 0.26923078f;
constexpr float kArrowLength = 0.225f;
constexpr float kArrowLeft = 0.375f;
constexpr float kArrowRight = 0.625f;

// 5/7 of the way from white to the colour.
std::uint8_t Lighter(std::uint8_t component)
{
    return static_cast<std::uint8_t>(255 - (255 - component) * 5 / 7);
}
} // namespace

BendableSegment::BendableSegment(std::string name, Owner* owner, int index)
    : SmartComponent(name), mOwner(owner), mIndex(index)
{
    setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    setBounds(0, 0, kWidth, kHeight);
}

BendableSegment::~BendableSegment() = default;

void BendableSegment::SetTension(float tension)
{
    const float maximum = mOwner != nullptr ? mOwner->GetMaxTension() : 0.95f;
    mTension = tension < -maximum ? -maximum : std::min(maximum, tension);
}

void BendableSegment::DragTension(float dragOffsetY, bool fine)
{
    float delta = (mLastDragOffsetY - dragOffsetY) / (fine ? kFineDragScale : kDragScale);
    mLastDragOffsetY = dragOffsetY;
    if (mOwner != nullptr && mOwner->GetPointY(mIndex) < mOwner->GetPointY(mIndex + 1))
        delta = -delta;
    // On a log scale of 1 + |t|, so the tension passes smoothly through 0.
    const float t = mTension;
    const float next = t >= 0.0f ? std::expm1(std::log1p(t) - delta) : -std::expm1(std::log1p(-t) + delta);
    SetTension(next);
}

void BendableSegment::mouseEnter(const juce::MouseEvent&)
{
    repaint();
}

void BendableSegment::mouseExit(const juce::MouseEvent&)
{
    repaint();
}

void BendableSegment::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    SliderPointer::Get().SetUnboundedMovement(event, true);
    mLastDragOffsetY = std::nearbyint(event.position.y - event.mouseDownPosition.y);
    if (mOwner != nullptr)
        mOwner->SegmentMouseDown(this, mIndex, event.getPosition(), event);
}

void BendableSegment::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    if (mOwner != nullptr)
        mOwner->SegmentDragged(this, mIndex, event.getPosition(), event);
}

void BendableSegment::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    SliderPointer::Get().SetUnboundedMovement(event, false);
    if (mOwner != nullptr)
        mOwner->SegmentMouseUp(this, mIndex, event.getPosition(), event);
    // The pointer was hidden during the drag: show it again on the handle.
    SliderPointer::Get().SetScreenPosition(event, getScreenBounds().getCentre().toFloat());
}

void BendableSegment::mouseDoubleClick(const juce::MouseEvent&)
{
    SetTension(0.0f);
    if (mOwner == nullptr)
        return;
    mOwner->TensionResetStored(mIndex);
    mOwner->UpdateSegment(mIndex);
    mOwner->SegmentResetDone(mIndex, true);
}

void BendableSegment::PaintComponent(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());

    const float dot = kDotDiameter * w;
    g.setColour(juce::Colour(Lighter(mColour.getRed()), Lighter(mColour.getGreen()), Lighter(mColour.getBlue()),
                             mColour.getAlpha()));
    g.fillEllipse((w - dot) / 2.0f, (h - dot) / 2.0f, dot, dot);

    if (mShowArrowsOnHoverOnly && !IsHovered() && !isMouseButtonDown(false))
        return;

    const float below = h / 2.0f + kArrowOffset * w;
    const float above = h / 2.0f - kArrowOffset * w;
    const float length = kArrowLength * w;
    juce::Path arrows;
    arrows.addTriangle(kArrowLeft * w, below, kArrowRight * w, below, 0.5f * w, below + length);
    arrows.addTriangle(kArrowLeft * w, above, kArrowRight * w, above, 0.5f * w, above - length);
    g.setColour(mColour);
    g.fillPath(arrows);
}

} // namespace Corvell::JuceCorvellLib
