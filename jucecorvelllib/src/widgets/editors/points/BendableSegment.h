#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The tension handle in the middle of a curve segment: a dot between an up and a down
    arrow. A vertical drag bends the segment on a logarithmic scale, a double-click makes it
    straight again. The segment runs from point `mIndex` to point `mIndex` + 1 of its owner.
    @code
    void SegmentDragged(BendableSegment* s, int index, juce::Point<int>, const juce::MouseEvent& e) override
    {
        s->DragTension(std::nearbyint(e.position.y - e.mouseDownPosition.y), e.mods.isCtrlDown());
        TensionChanged(index);
    }
    @endcode
    The pointer moves unbounded from press to release. Message thread only. */
class BendableSegment : public DeclarativeUI::SmartComponent
{
public:
    /** What an editor implements to own tension handles. */
    class Owner
    {
    public:
        virtual ~Owner() = default;
        /** The vertical pixel position of the centre of that point in the owner. */
        virtual int GetPointY(int pointIndex) = 0;
        /** Never asked by the segment. */
        virtual bool IsTensionChangeHeld() { return false; }
        /** The owner calls it itself after a drag, to write the tension to its model. */
        virtual void TensionChanged(int segmentIndex) = 0;
        /** The three calls after a double-click reset, in this order. */
        virtual void TensionResetStored(int segmentIndex) = 0;
        virtual void UpdateSegment(int segmentIndex) = 0;
        virtual void SegmentResetDone(int segmentIndex, bool reset) = 0;
        virtual float GetMaxTension() { return 0.95f; }
        /** Mouse positions are in the segment's coordinates. */
        virtual void SegmentDragged(BendableSegment* segment, int index, juce::Point<int> mousePosition,
                                    const juce::MouseEvent& event) = 0;
        virtual void SegmentMouseUp(BendableSegment*, int, juce::Point<int>, const juce::MouseEvent&) {}
        virtual void SegmentMouseDown(BendableSegment*, int, juce::Point<int>, const juce::MouseEvent&) {}
        /** Never raised by the segment: for owners that forward input of their own. */
        virtual void SegmentDoubleClicked(BendableSegment*, int, const juce::MouseEvent&) {}
        virtual void SegmentMouseEnter(BendableSegment*, int, const juce::MouseEvent&) {}
        virtual void SegmentMouseExit(BendableSegment*, int, const juce::MouseEvent&) {}
    };

    static constexpr int kWidth = 26;
    static constexpr int kHeight = 38;
    /** Pixels of vertical drag per unit of log tension, normal and fine. */
    static constexpr float kDragScale = 50.0f;
    static constexpr float kFineDragScale = 500.0f;

    BendableSegment(std::string name, Owner* owner, int index);
    ~BendableSegment() override;

    /** Clamps to plus or minus the owner's maximum tension. */
    void SetTension(float tension);
    /** One drag step: `dragOffsetY` is the mouse's vertical offset from the press (pixels);
        moving up bends the segment towards its upper side. */
    void DragTension(float dragOffsetY, bool fine);

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;

    // Set by the owner after construction; the tension is read by it.
    juce::Colour mColour { 0x00000000u };
    Owner* mOwner;
    std::int32_t mIndex;
    float mTension = 0.0f;
    float mLastDragOffsetY = 0.0f;
    bool mShowArrowsOnHoverOnly = false;
};

} // namespace Corvell::JuceCorvellLib
