#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePointAttributes.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The handle of one breakpoint of a curve, placed by its editor over the drawing area. It
    draws itself from its editor's point attributes, grows while hovered and reports its
    mouse input to its owner with its index and its centre in the owner's coordinates,
    clamped to the owner; it never moves itself.
    @code
    // In the editor (a SmartComponent deriving from DraggablePoint::Owner):
    DraggablePoint::GetPointAttribute(this, element, shared);
    auto point = std::make_unique<DraggablePoint>("pt0", this, 0, juce::Point<int>(20, 40));
    void PointDragged(DraggablePoint* p, int, juce::Point<int> at, const juce::MouseEvent&) override
    {
        p->SetCentre(at.x, at.y);
    }
    @endcode
    Ctrl drags at quarter speed. Message thread only. */
class DraggablePoint : public DeclarativeUI::SmartComponent, public juce::Timer
{
public:
    /** What an editor implements to own points. The editor must also be a SmartComponent: the
        points clamp to its size. */
    class Owner
    {
    public:
        virtual ~Owner() = default;
        /** Where the user drags the point to (owner coordinates). */
        virtual void PointDragged(DraggablePoint* point, int index, juce::Point<int> position,
                                  const juce::MouseEvent& event) = 0;
        virtual void PointMouseUp(DraggablePoint*, int, juce::Point<int>, const juce::MouseEvent&) {}
        virtual void PointMouseDown(DraggablePoint*, int, juce::Point<int>, const juce::MouseEvent&) {}
        virtual void PointDoubleClicked(DraggablePoint*, int, const juce::MouseEvent&) {}
        virtual void PointMouseEnter(DraggablePoint*, int, const juce::MouseEvent&) {}
        virtual void PointMouseExit(DraggablePoint*, int, const juce::MouseEvent&) {}
        /** Never asked by the point; an owner may give it a meaning. */
        virtual float GetAuxiliaryValue() { return 0.0f; }

        /** Copied by every point the owner creates. */
        DraggablePointAttributes mPointAttributes;
    };

    static constexpr std::int32_t kReferenceSize = 26;
    static constexpr int kHoverPeriodMs = 20;

    DraggablePoint(std::string name, Owner* owner, int index, juce::Point<int> centre);
    ~DraggablePoint() override;

    /** Reads the point attributes of an editor's element (or its style) into its record. */
    static void GetPointAttribute(Owner* owner, const XmlNode& element, DeclarativeUI::SShared& shared);

    /** Centres the point at (x, y) of the owner and keeps the normalised position. */
    void SetCentre(float x, float y);
    void SetCentreX(int x);
    void SetCentreY(int y);
    void ApplyPointAttributes(const DraggablePointAttributes& attributes);
    /** Looks as if the mouse held it (hover size and fill) while its editor drags it with the
        editor's own press; the look ends with this call or when the mouse leaves the point. */
    void SetPressedLook(bool pressed);
    bool HasPressedLook() const noexcept { return mPressedLook; }

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    /** A disabled point lets the click reach the editor under it. */
    bool hitTest(int x, int y) override;
    void PaintComponent(juce::Graphics& g) override;
    /** Every resize starts the diameter at its resting size. */
    void UpdateChildrenBounds() override;
    /** One step of the hover animation. */
    void timerCallback() override;

    // Owners read these, and write the ring and the colour of a point and repaint it.
    Owner* mOwner;
    std::int32_t mIndex;
    /** The centre at the last press, in owner coordinates; the drag adds the mouse offset. */
    juce::Point<int> mDragStart;
    float mNormalisedX = 1.0f;
    float mNormalisedY = 1.0f;
    std::int32_t mReferenceSize = kReferenceSize;
    float mDiameter = 0.0f;
    float mBorderThickness = 2.0f;
    juce::Colour mColour { 0x00000000u };
    std::int32_t mShape = DraggablePointAttributes::kCircle;
    bool mFill = false;
    juce::Colour mFillColour { DraggablePointAttributes::kPointColourStandIn };
    bool mCircled = false;
    juce::Colour mCircleColour { DraggablePointAttributes::kPointColourStandIn };
    bool mDisplayOnHover = false;
    bool mDisplayImage = false;
    bool mShadow = false;
    juce::Colour mShadowColour { 0xFF000000u };
    float mShadowSize = 0.0f;
    float mShadowX = 0.0f;
    float mShadowY = 0.0f;
    juce::Colour mDotColour { 0x00000000u };
    float mDotSize = 0.0f;
    bool mFlatDesign = false;
    bool mGrowing = false;
    bool mShrinking = false;

private:
    bool mPressedLook = false;

    juce::Component* OwnerComponent() const;
    /** The point's centre from its bounds (the width serves for both axes). */
    juce::Point<int> BoundsCentre() const;
    juce::Point<int> ClampToOwner(juce::Point<int> position) const;
    bool IsUnderMouse() const;
    void StartHoverAnimation();
};

} // namespace Corvell::JuceCorvellLib
