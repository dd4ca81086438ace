#pragma once

namespace Corvell::JuceCorvellLib
{

/** The constants of the cable simulation, shared by every cable of one patch bay; the patch
    bay also keeps the pointer (the "finger") position in it. Screen y grows downward. */
struct CablePhysics
{
    double mGravity = 500.0;
    /** Kept for the stored views; no step reads it. */
    double mSpringDamping = 2.0;
    double mAirDamping = 0.04;
    double mSpringStrength = 15.0;
    /** Seconds integrated per sub-step. */
    double mTimeStep = 0.01;
    double mMass = 0.01;
    /** The pointer pushes the points aside; when off, the cable fades under the pointer. */
    bool mFingerActive = true;
    double mFingerX = -40.0;
    double mFingerY = -40.0;
    /** Push at the finger's centre; also the hover distance of the fade. */
    double mFingerStrength = 50.0;
    double mFingerSize = 20.0;
    /** Kept for the stored views; the motion does not depend on it. */
    double mCableTension = 1.3;
};

} // namespace Corvell::JuceCorvellLib
