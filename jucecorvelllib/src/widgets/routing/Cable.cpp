/*
 * Moves a cable as a damped chain of mass points and fades it while the pointer rests on it.
 * SetEndPoints lays the chain out straight and links the neighbours; Step then runs sub-steps that
 * update the velocities first and the positions after. The fade and the push both read the finger
 * position in the shared physics record, which must be current before Step is called. UpdatePath
 * comes after Step or MovePoint, because neither of them rebuilds the drawn path.
 */
#include "jucecorvelllib/src/widgets/routing/Cable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{

/** Adding and taking away a tiny value flushes a denormal to zero, which keeps a cable at
    rest from crawling through slow denormal arithmetic. */
inline double Flushed(double value)
{
    // A value like 1e-310 is lost when added to 1e-50, so the subtraction leaves exactly zero. The
    // two operations must stay separate: merged into one, they would do nothing.
    constexpr double kTiny = 1e-50;
    value += kTiny;
    value -= kTiny;
    return value;
}

} // namespace

void CablePoint::UpdateVelocity(const CablePhysics& physics)
{
    mLastForceX = 0.0;
    mLastForceY = 0.0;
    if (!mMovable || mPrevious == nullptr || mNext == nullptr)
        return;
    const double k = physics.mSpringStrength;
    // Both springs together pull towards the midpoint of the neighbours: with neighbours at 0 and
    // 10 and this point at 4, the sum is k * -4 + k * 6 = 2k.
    double fx = mForceX + k * (mPrevious->mX - mX) + k * (mNext->mX - mX);
    double fy = mForceY + k * (mPrevious->mY - mY) + k * (mNext->mY - mY);
    fx -= physics.mAirDamping * mVelocityX;
    fy = fy - physics.mAirDamping * mVelocityY + mGravityFactor * physics.mGravity * mMass;
    if (physics.mFingerActive)
    {
        // The reach grows with the square root of the neighbours' spacing: 16 apart on one axis
        // and a finger size of 2 give a radius of 8.
        const double radius = std::sqrt(std::abs(mPrevious->mY - mNext->mY) + std::abs(mPrevious->mX - mNext->mX))
                              * physics.mFingerSize;
        const double dx = mX - physics.mFingerX;
        const double dy = mY - physics.mFingerY;
        const double d2 = dx * dx + dy * dy;
        // The lower bound keeps the divisions by d away from zero when the finger sits exactly on
        // the point.
        if (d2 < radius * radius && d2 > 1e-25)
        {
            const double d = std::sqrt(d2);
            const double push = physics.mFingerStrength * (1.0 - d / radius);
            fx += dx / d * push;
            fy += dy / d * push;
        }
    }
    mLastForceX = fx;
    mLastForceY = fy;
    mVelocityX = Flushed(mVelocityX + fx * mInverseMass * physics.mTimeStep);
    mVelocityY = Flushed(mVelocityY + fy * mInverseMass * physics.mTimeStep);
}

Cable::Cable(const std::string& name, double x0, double y0, double x1, double y1, CablePhysics& physics)
    : mStyle(std::make_unique<CableStyle>(name)), mPhysics(physics)
{
    SetEndPoints(x0, y0, x1, y1);
}

void Cable::SetEndPoints(double x0, double y0, double x1, double y1)
{
    // A mass of nearly zero gets an inverse of 0, so forces leave such a point where it is.
    const double inverseMass = mPhysics.mMass > 1e-25 ? 1.0 / mPhysics.mMass : 0.0;
    for (int i = 0; i < kNbPoints; ++i)
    {
        CablePoint& point = mPoints[static_cast<std::size_t>(i)];
        point = CablePoint {};
        point.mX = x0 + (x1 - x0) * i / (kNbPoints - 1);
        point.mY = y0 + (y1 - y0) * i / (kNbPoints - 1);
        point.mMass = mPhysics.mMass;
        point.mInverseMass = inverseMass;
        // These links point into this object's own array, which is why a cable cannot be copied.
        point.mPrevious = i > 0 ? &mPoints[static_cast<std::size_t>(i - 1)] : nullptr;
        point.mNext = i + 1 < kNbPoints ? &mPoints[static_cast<std::size_t>(i + 1)] : nullptr;
    }
    mPoints.front().mMovable = false;
    mPoints.back().mMovable = false;
}

void Cable::MovePoint(int index, double x, double y)
{
    CablePoint& point = mPoints.at(static_cast<std::size_t>(index));
    point.mX = x;
    point.mY = y;
}

int Cable::Step(std::uint32_t nowMs)
{
    // Unsigned difference: the counter may wrap between two ticks.
    const std::uint32_t elapsed = nowMs - mLastStepMs;
    // 25 ms give 2.5, cut to 2 sub-steps; a long pause is capped at 100.
    const int subSteps = static_cast<int>(std::clamp(static_cast<double>(elapsed) * 0.1,
                                                     static_cast<double>(kMinSubSteps),
                                                     static_cast<double>(kMaxSubSteps)));
    mLastStepMs = nowMs;
    if (!mPhysics.mFingerActive && !mPressed)
        FadeUnderPointer(nowMs);
    for (int step = 0; step < subSteps; ++step)
    {
        // Each sub-step applies the forces twice before any point moves, so both passes read the
        // same positions and only the damping differs.
        for (int pass = 0; pass < 2; ++pass)
            for (CablePoint& point : mPoints)
                point.UpdateVelocity(mPhysics);
        for (CablePoint& point : mPoints)
        {
            point.mForceX = 0.0;
            point.mForceY = 0.0;
            point.mX = Flushed(point.mX + mPhysics.mTimeStep * point.mVelocityX);
            point.mY = Flushed(point.mY + mPhysics.mTimeStep * point.mVelocityY);
        }
    }
    return subSteps;
}

void Cable::FadeUnderPointer(std::uint32_t nowMs)
{
    float nearest = 2147483648.0f;
    for (const CablePoint& point : mPoints)
    {
        const float dx = static_cast<float>(mPhysics.mFingerX - point.mX);
        const float dy = static_cast<float>(mPhysics.mFingerY - point.mY);
        nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
    }
    const auto squaredTo = [this](const CablePoint& point) {
        const double dx = mPhysics.mFingerX - point.mX;
        const double dy = mPhysics.mFingerY - point.mY;
        return dx * dx + dy * dy;
    };
    // Near the middle only: an end sits on a jack the user is about to grab.
    const bool near = static_cast<double>(nearest) < mPhysics.mFingerStrength && squaredTo(mPoints.front()) > 400.0
                      && squaredTo(mPoints.back()) > 400.0;
    float opacity = mStyle->getAlpha();
    if (near)
    {
        // Fading waits until the pointer has stayed near for over 300 ms, then takes 0.1 per step
        // down to 0.2.
        if (nowMs - mLastAwayMs > 300)
            opacity = std::max(opacity - 0.1f, 0.2f);
    }
    else
    {
        mLastAwayMs = nowMs;
        opacity = std::min(opacity + 0.1f, 0.8f);
    }
    const int alpha = std::clamp(static_cast<int>(std::lround(opacity * 255.0f)), 0, 255);
    // Compared in 8-bit steps, so a cable whose opacity has settled is not repainted.
    if (alpha != static_cast<int>(std::lround(mStyle->getAlpha() * 255.0f)))
    {
        mStyle->setAlpha(static_cast<float>(alpha) / 255.0f);
        mStyle->repaint();
    }
}

void Cable::UpdatePath()
{
    if (mStyle->MovementSinceLastBuild(mPoints) > 10)
        mStyle->RebuildPath(mPoints);
}

} // namespace Corvell::JuceCorvellLib
