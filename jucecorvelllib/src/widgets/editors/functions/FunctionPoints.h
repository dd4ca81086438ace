#pragma once

#include "jucecorvelllib/src/widgets/editors/functions/FunctionPoint.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionPointData.h"
#include "jucecorvelllib/src/widgets/editors/functions/ScreenProperty.h"

#include <cstdint>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The handles of one element that an edit created; the editor adds them to its point
    container. */
struct FunctionHandles
{
    DraggablePoint* point = nullptr;
    BendableSegment* segment = nullptr;
};

/** The model behind a function editor: the breakpoints of a periodic or one-shot function of
    one variable, ordered by x, each with the curved segment towards the next one, mapped
    onto the editor's pixels. It keeps every point's handle and tension handle in step with
    the numbers and builds the vertex list the curve is drawn from.
    @code
    FunctionPoints function;
    function.Init(width, height, margin);
    auto [point, segment] = function.InsertAtScreen(x, y, editor, editor, false);
    container.addAndMakeVisible(segment); container.addAndMakeVisible(point);
    function.BuildCurveVertices(width, height, margin, function.mMaxTension, vertices);
    @endcode
    Segment i runs from point i to point i + 1; with edge continuity the last one wraps to the
    first point one period later. Tensions run from -1000 to 1000 (0 straight). Out-of-range
    indices are ignored. Message thread only: the render thread reads a published copy of
    the vertices, never the list. */
class FunctionPoints : public ScreenProperty, public std::vector<FunctionPoint>
{
public:
    /** The drawing tool's shapes. */
    enum Shape : int
    {
        kFlat = 0,
        kRising = 1,
        kFalling = 2
    };

    FunctionPoints() = default;
    FunctionPoints(const FunctionPoints&) = delete;
    FunctionPoints& operator=(const FunctionPoints&) = delete;
    ~FunctionPoints() override = default;

    /** Also sets the snapping distances: 1/64 of the usable width, 1/24 of the usable height. */
    void Init(float width, float height, float margin) override;

    /** The value at x of the segment from (x0, y0) to (x1, y1) with tension T (callers clamp
        T to the maximum tension); exponential or raised-cosine by the cosine mode. */
    float Evaluate(float x0, float y0, float x1, float y1, float x, float tension) const;
    /** The screen position pulled onto a grid line within the snapping distance, per axis;
        unchanged when snapping is off or bypassed. */
    juce::Point<float> Snap(float sx, float sy, bool bypass) const;

    /** Inserts a point at a pixel position (clamped to the usable area, then snapped), after
        the points at the same x, with a straight segment. */
    FunctionHandles InsertAtScreen(float sx, float sy, DraggablePoint::Owner* pointOwner,
                                   BendableSegment::Owner* segmentOwner, bool bypassSnap);
    /** Inserts a point at a normalised position (limited to 0..1, not snapped) with the given
        segment tension; before the points at the same x when `beforeEqual`, else after them. */
    FunctionHandles InsertAt(float x, float y, DraggablePoint::Owner* pointOwner,
                             BendableSegment::Owner* segmentOwner, float tension, bool beforeEqual);
    /** Appends one element per stored record (the list is emptied by the caller first). Values
        that are not numbers or lie outside 0..1 are limited to 0..1. */
    std::vector<FunctionHandles> BuildFromData(int count, const FunctionPointData* records,
                                               DraggablePoint::Owner* pointOwner,
                                               BendableSegment::Owner* segmentOwner);

    /** Removes a point with its handles; the first and the last point of a one-shot function
        stay. */
    void Remove(int index);
    /** Moves the point of that handle to a screen position, kept between its neighbours. */
    void MovePoint(DraggablePoint* pointHandle, float sx, float sy, bool bypassSnap);
    /** Places segment i's tension handle on the curve, halfway between its ends. */
    void UpdateSegment(int index);
    /** Shows the last two tension handles of a periodic function, hides the last otherwise. */
    void UpdateEndSegments();
    /** Removes every point and deletes the handles. */
    void Clear();

    /** Compresses the function into the first half and repeats it in the second. */
    std::vector<FunctionHandles> Duplicate(DraggablePoint::Owner* pointOwner, BendableSegment::Owner* segmentOwner);
    /** The drawing tool: draws `shape` at level y over the cell x0..x1, keeping the old levels
        at the cell's edges. The editor then removes the points strictly inside the cell. */
    std::vector<FunctionHandles> DrawShape(float x0, float x1, float y, int shape,
                                           DraggablePoint::Owner* pointOwner, BendableSegment::Owner* segmentOwner);
    /** Drawing again in the same cell: moves the shape's levels without adding points. */
    void SetShapeLevel(float x0, float x1, float y, int shape);
    /** Rotates a periodic function by one grid step; returns the points that wrapped to the
        right less those that wrapped to the left. */
    int Shift(bool left);
    /** Mirrors the function left to right, tensions included. */
    void FlipHorizontal();

    /** Fills `out` with the curve's (x, y) pixel pairs, y measured from the bottom: two
        vertices per straight segment, one per pixel column for a curved one. */
    void BuildCurveVertices(float width, float height, float margin, float maximumTension,
                            std::vector<float>& out) const;

    std::int32_t mPointSize = 40;
    std::int32_t mHandleSize = 30;
    float mScale = 1.0f;
    bool mEdgeContinuity = true;
    bool mSnap = false;
    float mSnapDistanceX = 10.0f;
    float mSnapDistanceY = 10.0f;
    std::uint32_t mGridX = 16;
    std::uint32_t mGridY = 1;
    bool mCosineMode = false;
    float mMaxTension = 1000.0f;
    FunctionPoint* mLastInserted = nullptr;

private:
    /** One (x, y) target of the drawing tool, on the cell's left or right edge. */
    struct ShapePoint
    {
        float x;
        float y;
        bool rightEdge;
    };

    FunctionHandles InsertElement(int index, float x, float y, bool fromScreen, float sx, float sy,
                                  DraggablePoint::Owner* pointOwner, BendableSegment::Owner* segmentOwner,
                                  float tension);
    void CreateHandles(FunctionPoint& element, int index, DraggablePoint::Owner* pointOwner,
                       BendableSegment::Owner* segmentOwner) const;
    void InsertShapePoints(const ShapePoint& target, DraggablePoint::Owner* pointOwner,
                           BendableSegment::Owner* segmentOwner, std::vector<FunctionHandles>& created);
    /** Moves a point to another level, with the segments on both sides. */
    void SetLevel(int index, float level);
    /** The level at x by straight lines between the neighbouring points, across the period. */
    float LevelAt(float x) const;
    float ClampTension(float tension) const noexcept;
    void Renumber(int from);
    void Relink();
    void UpdateAllSegments();
    int PointSide() const;
    int HandleSide() const;
};

} // namespace Corvell::JuceCorvellLib
