#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The resting and the full hover diameters, in pixels at the reference size.
constexpr float kRestingDiameter = 10.4f;
constexpr float kHoverDiameter = 15.6f;
// Fill alphas of an unfilled point: 0.3 and 0.6 of full strength.
constexpr std::uint8_t kIdleFillAlpha = 76;
constexpr std::uint8_t kHoverFillAlpha = 153;
constexpr float kRingDiameter = 0.9f;
constexpr float kRingAlpha = 0.6f;
constexpr float kTextHeight = 0.8f;

// Nearest integer, ties to even.
int RoundToEven(float value)
{
    return static_cast<int>(std::nearbyint(value));
}

juce::Colour OrPointColour(juce::Colour colour, juce::Colour pointColour)
{
    return colour.getARGB() == DraggablePointAttributes::kPointColourStandIn ? pointColour : colour;
}
} // namespace

DraggablePoint::DraggablePoint(std::string name, Owner* owner, int index, juce::Point<int> centre)
    : SmartComponent(name), mOwner(owner), mIndex(index)
{
    setBounds(getX(), getY(), kReferenceSize, kReferenceSize);
    SetCentre(static_cast<float>(centre.x), static_cast<float>(centre.y));
    SetRepaintsOnMouseActivity(true);
    SetTextDisplay(false);
    if (mOwner != nullptr)
        ApplyPointAttributes(mOwner->mPointAttributes);
}

DraggablePoint::~DraggablePoint()
{
    stopTimer();
}

void DraggablePoint::GetPointAttribute(Owner* owner, const XmlNode& element, DeclarativeUI::SShared& shared)
{
    if (owner != nullptr)
        owner->mPointAttributes.Read(element, shared.GetPredefinedStyle(&element), shared);
}

juce::Component* DraggablePoint::OwnerComponent() const
{
    return dynamic_cast<DeclarativeUI::SmartComponent*>(mOwner);
}

void DraggablePoint::SetCentre(float x, float y)
{
    if (const juce::Component* owner = OwnerComponent(); owner != nullptr && owner->getWidth() > 0
                                                         && owner->getHeight() > 0)
    {
        mNormalisedX = x / static_cast<float>(owner->getWidth());
        mNormalisedY = y / static_cast<float>(owner->getHeight());
    }
    const float half = 0.5f * static_cast<float>(getWidth());
    setBounds(static_cast<int>(x - half), static_cast<int>(y - half), getWidth(), getHeight());
}

void DraggablePoint::SetCentreX(int x)
{
    if (const juce::Component* owner = OwnerComponent(); owner != nullptr && owner->getWidth() > 0)
        mNormalisedX = static_cast<float>(x) / static_cast<float>(owner->getWidth());
    setBounds(x - getWidth() / 2, getY(), getWidth(), getHeight());
}

void DraggablePoint::SetCentreY(int y)
{
    if (const juce::Component* owner = OwnerComponent(); owner != nullptr && owner->getHeight() > 0)
        mNormalisedY = static_cast<float>(y) / static_cast<float>(owner->getHeight());
    setBounds(getX(), y - getWidth() / 2, getWidth(), getHeight());
}

void DraggablePoint::ApplyPointAttributes(const DraggablePointAttributes& a)
{
    mShape = a.shape;
    mFill = a.fill;
    mColour = a.colour;
    mFillColour = a.fillColour;
    mCircled = a.circled;
    mCircleColour = a.circleColour;
    // An empty path keeps the image the point has.
    if (!a.imagePath.empty())
        SetBackgroundImage("bg-image", a.imagePath, true);
    mDisplayImage = a.displayImage;
    mDisplayOnHover = a.displayOnHover;
    mShadow = a.displayShadow;
    mShadowColour = a.shadowColour;
    mShadowSize = a.shadowSize;
    mShadowX = a.shadowX;
    mShadowY = a.shadowY;
    mFlatDesign = a.flatDesign;
    mBorderThickness = a.borderThickness;
    mDotSize = a.dotSize;
    mDotColour = a.dotColour;
    repaint();
}

juce::Point<int> DraggablePoint::BoundsCentre() const
{
    const int half = getWidth() / 2;
    return { getX() + half, getY() + half };
}

juce::Point<int> DraggablePoint::ClampToOwner(juce::Point<int> position) const
{
    if (const juce::Component* owner = OwnerComponent())
        return { std::clamp(position.x, 0, std::max(0, owner->getWidth())),
                 std::clamp(position.y, 0, std::max(0, owner->getHeight())) };
    return position;
}

bool DraggablePoint::IsUnderMouse() const
{
    return IsHovered() || isMouseButtonDown(false) || mPressedLook;
}

void DraggablePoint::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    mDragStart = BoundsCentre();
    if (mOwner != nullptr)
        mOwner->PointMouseDown(this, mIndex, ClampToOwner(mDragStart), event);
}

void DraggablePoint::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    int dx = RoundToEven(event.position.x - event.mouseDownPosition.x);
    int dy = RoundToEven(event.position.y - event.mouseDownPosition.y);
    if (event.mods.isCtrlDown())
    {
        // Quarter speed for fine placement; a move below 4 pixels does not move the point.
        dx = static_cast<int>(static_cast<float>(dx) * 0.25f);
        dy = static_cast<int>(static_cast<float>(dy) * 0.25f);
    }
    if (mOwner != nullptr)
        mOwner->PointDragged(this, mIndex, ClampToOwner(mDragStart + juce::Point<int>(dx, dy)), event);
}

void DraggablePoint::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    if (mOwner != nullptr)
        mOwner->PointMouseUp(this, mIndex, ClampToOwner(BoundsCentre()), event);
}

void DraggablePoint::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (mOwner != nullptr)
        mOwner->PointDoubleClicked(this, mIndex, event);
}

void DraggablePoint::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
    if (mOwner != nullptr)
        mOwner->PointMouseEnter(this, mIndex, event);
    mGrowing = true;
    StartHoverAnimation();
}

void DraggablePoint::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
    mPressedLook = false;
    if (mOwner != nullptr)
        mOwner->PointMouseExit(this, mIndex, event);
    mShrinking = true;
    StartHoverAnimation();
}

void DraggablePoint::SetPressedLook(bool pressed)
{
    if (pressed == mPressedLook)
        return;
    mPressedLook = pressed;
    if (pressed)
    {
        stopTimer();
        mGrowing = false;
        mShrinking = false;
        mDiameter = kHoverDiameter * static_cast<float>(getHeight()) / static_cast<float>(mReferenceSize);
        repaint();
    }
    else if (!IsUnderMouse())
    {
        mShrinking = true;
        StartHoverAnimation();
    }
    else
        repaint();
}

void DraggablePoint::StartHoverAnimation()
{
    if (!isTimerRunning())
        startTimer(kHoverPeriodMs);
}

bool DraggablePoint::hitTest(int, int)
{
    return IsEffectivelyEnabled();
}

void DraggablePoint::UpdateChildrenBounds()
{
    mDiameter = kRestingDiameter * static_cast<float>(getHeight()) / static_cast<float>(mReferenceSize);
}

void DraggablePoint::timerCallback()
{
    const float scale = static_cast<float>(getHeight()) / static_cast<float>(mReferenceSize);
    // Entering and leaving quickly sets both: the point grows fully before it shrinks.
    if (mGrowing)
    {
        mDiameter += 1.0f;
        if (mDiameter > kHoverDiameter * scale)
        {
            mGrowing = false;
            mDiameter = kHoverDiameter * scale;
        }
    }
    else if (mShrinking)
    {
        mDiameter -= 1.0f;
        if (mDiameter < kRestingDiameter * scale)
        {
            mShrinking = false;
            mDiameter = kRestingDiameter * scale;
        }
    }
    if (!mGrowing && !mShrinking)
        stopTimer();
    repaint();
}

void DraggablePoint::PaintComponent(juce::Graphics& g)
{
    const bool underMouse = IsUnderMouse();
    if (mDisplayOnHover && !underMouse)
        return;

    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float s = h / static_cast<float>(mReferenceSize);
    const float d = mDiameter;
    const float o = (w - d) / 2.0f;
    const float b = s * mBorderThickness;

    if (mShadow && mColour.getAlpha() != 0)
    {
        const juce::Point<float> centre(w / 2.0f + d * mShadowX, h / 2.0f + d * mShadowY);
        g.setGradientFill(juce::ColourGradient(mShadowColour, centre, mShadowColour.withAlpha(std::uint8_t { 0 }),
                                               centre.translated(d * mShadowSize, 0.0f), true));
        g.fillRect(0.0f, 0.0f, w, h);
    }

    juce::Colour fill = OrPointColour(mFillColour, mColour);
    if (!mFill)
        fill = fill.withAlpha(underMouse ? kHoverFillAlpha : kIdleFillAlpha);

    g.setColour(mColour);
    const juce::Image image = GetNamedImage("bg-image");

    if (mShape == DraggablePointAttributes::kCircle)
    {
        if (image.isValid() && mDisplayImage)
        {
            const float outer = d + 2.0f * b;
            const float e = (w - outer) / 2.0f;
            juce::Graphics::ScopedSaveState state(g);
            juce::Path clip;
            clip.addEllipse(e, e, outer, outer);
            g.reduceClipRegion(clip);
            const int side = static_cast<int>(std::ceil(outer));
            g.drawImage(image, static_cast<int>(std::floor(e)), static_cast<int>(std::floor(e)), side, side, 0, 0,
                        image.getWidth(), image.getHeight());
        }
        else
        {
            g.setColour(fill);
            if (mFlatDesign)
                g.fillEllipse(o, o, d, d);
            else
                g.fillEllipse(o + b / 2.0f, o + b / 2.0f, d - b, d - b);
            if (mDotSize > 0.0f && !mDotColour.isTransparent())
            {
                const float dot = d * mDotSize;
                g.setColour(mDotColour);
                g.fillEllipse((w - dot) / 2.0f, (w - dot) / 2.0f, dot, dot);
            }
            g.setColour(mColour);
            g.drawEllipse(o, o, d, d, b);
        }
        if (mCircled)
        {
            const juce::Colour ring = OrPointColour(mCircleColour, mColour);
            const int alpha = std::min(255, RoundToEven(static_cast<float>(ring.getAlpha()) * kRingAlpha));
            const float c = kRingDiameter * h;
            g.setColour(ring.withAlpha(static_cast<std::uint8_t>(alpha)));
            g.drawEllipse((w - c) / 2.0f, (w - c) / 2.0f, c, c, b * 2.0f / 3.0f);
        }
    }
    else if (mShape == DraggablePointAttributes::kSquare)
    {
        if (image.isValid())
        {
            g.drawImage(image, static_cast<int>(o), static_cast<int>(o), static_cast<int>(d), static_cast<int>(d), 0, 0,
                        image.getWidth(), image.getHeight());
        }
        else
        {
            g.setColour(mColour);
            g.drawRect(o, o, d, d, b);
            g.setColour(fill);
            g.fillRect(o + b / 2.0f, o + b / 2.0f, d - b, d - b);
        }
    }

    if (GetTextDisplay())
    {
        g.setColour(mColour);
        g.setFont(g.getCurrentFont().withHeight(kTextHeight * d));
        g.drawFittedText(juce::String(GetText()), 0, 0, getWidth(), getHeight(), juce::Justification::centred, 1,
                         0.0f);
    }
}

} // namespace Corvell::JuceCorvellLib
