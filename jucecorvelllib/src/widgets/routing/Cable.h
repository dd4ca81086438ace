#pragma once

#include "jucecorvelllib/src/widgets/routing/CablePhysics.h"
#include "jucecorvelllib/src/widgets/routing/CableStyle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The pixel of a simulated coordinate: int(value + 0.5), kept within a range an int holds
    (a simulation driven past its stable range may run off to infinity). */
inline int CablePixel(double value) noexcept
{
    constexpr double kLimit = 1.0e7;
    if (!(value > -kLimit))
        value = value < 0.0 ? -kLimit : 0.0; // NaN lands on 0
    return static_cast<int>(std::min(value, kLimit) + 0.5);
}

/** One mass point of a cable; the end points do not move. */
struct CablePoint
{
    double mForceX = 0.0, mForceY = 0.0;
    double mLastForceX = 0.0, mLastForceY = 0.0;
    double mGravityFactor = 1.0;
    double mX = 0.0, mY = 0.0;
    double mVelocityX = 0.0, mVelocityY = 0.0;
    double mMass = 0.0;
    double mInverseMass = 0.0;
    bool mMovable = true;
    CablePoint* mPrevious = nullptr;
    CablePoint* mNext = nullptr;

    /** Springs to both neighbours (no rest length), air damping, gravity and the finger's push. */
    void UpdateVelocity(const CablePhysics& physics);
};

/** A patch cable: a chain of 40 mass points hanging between its two ends, simulated as a
    rope that the pointer can push aside, and its drawn tube (a CableStyle, which the owner
    adds as its child, shows, hides and brings to front).
    @code
    Cable cable("Cable Input 1", 10, 50, 200, 50, physics);
    manager.addChildComponent(cable.GetStyle());
    cable.Step(juce::Time::getMillisecondCounter()); // every tick
    cable.UpdatePath();
    @endcode
    The physics record belongs to the owner and outlives the cable. GUI thread only. */
class Cable
{
public:
    static constexpr int kNbPoints = CableStyle::kNbPoints;
    /** A step runs one sub-step per 10 ms elapsed, within these bounds. */
    static constexpr int kMinSubSteps = 1;
    static constexpr int kMaxSubSteps = 100;

    Cable(const std::string& name, double x0, double y0, double x1, double y1, CablePhysics& physics);
    Cable(const Cable&) = delete;
    Cable& operator=(const Cable&) = delete;

    /** A straight chain at rest between the two ends. */
    void SetEndPoints(double x0, double y0, double x1, double y1);
    /** Advances the simulation to `nowMs` (a wrapping millisecond counter); answers the
        number of sub-steps run. */
    int Step(std::uint32_t nowMs);
    /** Rebuilds the drawn path once the points moved far enough. */
    void UpdatePath();

    /** Moves point `index` (0 the first end, kNbPoints - 1 the second) by hand. */
    void MovePoint(int index, double x, double y);
    const CablePoint& GetPoint(int index) const { return mPoints.at(static_cast<std::size_t>(index)); }
    const std::array<CablePoint, kNbPoints>& GetPoints() const noexcept { return mPoints; }
    void SetPressed(bool pressed) noexcept { mPressed = pressed; }

    CableStyle& GetStyle() noexcept { return *mStyle; }
    const CableStyle& GetStyle() const noexcept { return *mStyle; }

private:
    void FadeUnderPointer(std::uint32_t nowMs);

    std::unique_ptr<CableStyle> mStyle;
    std::array<CablePoint, kNbPoints> mPoints {};
    CablePhysics& mPhysics;
    std::uint32_t mLastStepMs = 0;
    std::uint32_t mLastAwayMs = 0;
    bool mPressed = false;
};

} // namespace Corvell::JuceCorvellLib
