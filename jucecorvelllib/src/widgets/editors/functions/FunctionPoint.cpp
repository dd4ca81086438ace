/*
 * Keeps a point's normalised position, its pixel position and its optional handle components in
 * step. Either position setter derives the other form through the owner's margins and usable area,
 * then moves the handle. Normalised y grows upwards and pixel y downwards, so each conversion
 * flips it. Owner and handles may be null, and the steps that need them are then skipped.
 */
#include "jucecorvelllib/src/widgets/editors/functions/FunctionPoint.h"

#include "jucecorvelllib/src/widgets/editors/functions/ScreenProperty.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
float Unit(float value) noexcept
{
    // NaN is tested first because std::clamp would let it through.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}
} // namespace

void FunctionPoint::SetScreenPosition(float sx, float sy)
{
    mScreenX = sx;
    mScreenY = sy;
    if (mOwner != nullptr)
    {
        // An empty area (before the first layout) maps everything to 0.
        const float w = mOwner->UsableWidth();
        const float h = mOwner->UsableHeight();
        mX = w > 0.0f ? Unit((sx - mOwner->mMargin) / w) : 0.0f;
        // With margin 10 and a usable height of 100, sy 35 gives 0.75. Only the normalised values
        // are clamped; the pixel position stays as passed.
        mY = h > 0.0f ? Unit(1.0f - (sy - mOwner->mMargin) / h) : 0.0f;
    }
    if (mPoint != nullptr)
        mPoint->setCentrePosition(static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)));
}

void FunctionPoint::SetPosition(float x, float y)
{
    mX = x;
    mY = y;
    if (mOwner != nullptr)
    {
        mScreenX = mOwner->UsableWidth() * x + mOwner->mMargin;
        mScreenY = mOwner->UsableHeight() * (1.0f - y) + mOwner->mMargin;
    }
    if (mPoint != nullptr)
        mPoint->setCentrePosition(static_cast<int>(std::lround(mScreenX)), static_cast<int>(std::lround(mScreenY)));
}

float FunctionPoint::GetTension() const noexcept
{
    return mSegment != nullptr ? mSegment->mTension : 0.0f;
}

void FunctionPoint::SetTension(float tension, float maximum)
{
    // std::clamp needs its lower bound no greater than its upper one, so a negative maximum is
    // made positive.
    const float limit = std::fabs(maximum);
    // The handle's own clamp asks its owner, which a model edit must not depend on.
    const float held = std::isnan(tension) ? 0.0f : std::clamp(tension, -limit, limit);
    if (mSegment != nullptr)
        mSegment->mTension = held;
    // Updated even without a segment handle, when GetTension still returns 0.
    mCurve = CurveFromTension(held);
}

void FunctionPoint::SetIndex(std::int32_t index)
{
    mIndex = index;
    if (mPoint != nullptr)
        mPoint->mIndex = index;
    if (mSegment != nullptr)
        mSegment->mIndex = index;
}

juce::Point<int> FunctionPoint::HandleCentre() const
{
    if (mPoint == nullptr)
        return { static_cast<int>(std::lround(mScreenX)), static_cast<int>(std::lround(mScreenY)) };
    return mPoint->getBounds().getCentre();
}

} // namespace Corvell::JuceCorvellLib
