#pragma once

#include "jucecorvelllib/src/widgets/editors/points/BendableSegment.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"

#include <cstdint>
#include <memory>

namespace Corvell::JuceCorvellLib
{

class ScreenProperty;

/** One breakpoint of a function: its position (normalised and in pixels), the shape of the
    segment that starts at it, and the two handles the user edits them with. The element owns
    its handles: moving it moves them, destroying or overwriting it deletes them.
    @code
    point.mOwner = &functionPoints;        // the geometry the pixels follow
    point.SetPosition(0.25f, 1.0f);        // screen position and handle follow
    point.SetTension(-300.0f, 1000.0f);    // handle tension and stored curve together
    @endcode
    Message thread only. */
class FunctionPoint
{
public:
    /** The tension at a curve of 0 or 1. */
    static constexpr float kTensionScale = 1000.0f;

    FunctionPoint() = default;
    FunctionPoint(FunctionPoint&&) noexcept = default;
    FunctionPoint& operator=(FunctionPoint&&) noexcept = default;
    FunctionPoint(const FunctionPoint&) = delete;
    FunctionPoint& operator=(const FunctionPoint&) = delete;
    ~FunctionPoint() = default;

    /** Places the point at a pixel position: x and y are derived (limited to 0..1, a value
        that is not a number becomes 0) and the point handle is centred there. */
    void SetScreenPosition(float sx, float sy);
    /** Places the point at a normalised position; the handle is centred on the nearest pixel
        while the element keeps the exact screen position. */
    void SetPosition(float x, float y);

    /** The segment's tension as its handle holds it (0 without a handle). */
    float GetTension() const noexcept;
    /** Sets the handle's tension, limited to plus or minus `maximum`, and the stored curve to
        match. */
    void SetTension(float tension, float maximum);
    /** Sets the index of the element and of both handles. */
    void SetIndex(std::int32_t index);
    /** The point handle's centre in pixels (the screen position rounded, once placed). */
    juce::Point<int> HandleCentre() const;

    static float CurveFromTension(float tension) noexcept { return (tension + kTensionScale) * 0.5f / kTensionScale; }
    static float TensionFromCurve(float curve) noexcept { return (2.0f * curve - 1.0f) * kTensionScale; }

    std::unique_ptr<DraggablePoint> mPoint;
    std::unique_ptr<BendableSegment> mSegment;
    std::int32_t mIndex = 0;
    /** The point handle of the next element; the last element's is the first's. */
    DraggablePoint* mNext = nullptr;
    float mScreenX = 0.0f;
    float mScreenY = 0.0f;
    float mX = 0.0f;
    float mY = 0.0f;
    float mCurve = 0.5f;
    const ScreenProperty* mOwner = nullptr;
    float mTensionScale = kTensionScale;
};

} // namespace Corvell::JuceCorvellLib
