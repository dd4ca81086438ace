#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityCurveBinding.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What both velocity curve editors share over their curve: the binding to the parameter list,
    the refresh after loading, the gesture around every write of the curve and the fade of the
    played-velocity lines.

    `Curve` is the point curve drawn (BasicCurveEditor or DeprecatedBasicCurveEditor); the
    editor writes its points in WriteCurve.
    @code
    class MyEditor : public VelocityCurveEditorBase<BasicCurveEditor>
    {
        void WriteCurve() override; // the count and the points, through mBinding
    };
    @endcode
    Message thread only. */
template <typename Curve>
class VelocityCurveEditorBase : public Curve, public DeclarativeUI::IViewControlled, protected juce::Timer
{
public:
    static constexpr std::size_t kNbPlayedVelocities = VelocityCurveBinding::kNbPlayedVelocities;

    /** Throws CException for a list too short for the played velocities and the count, or an
        odd number of point parameters. */
    VelocityCurveEditorBase(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                            const std::vector<std::int32_t>& paramIds, bool seqXAxisConstraint, bool firstXAxisFixed,
                            bool lastXAxisFixed, int gapSize)
        : Curve(name, seqXAxisConstraint, firstXAxisFixed, lastXAxisFixed, gapSize),
          IViewControlled(generator, std::vector<std::int32_t> {}, this), mBinding(paramIds)
    {
        Init(paramIds);
        this->SetMaxPoints(mBinding.GetNbPairs());
    }

    ~VelocityCurveEditorBase() override
    {
        stopTimer();
        mBinding.EndGesture();
    }

    void UpdateAfterChildrenLoading() override
    {
        Curve::UpdateAfterChildrenLoading();
        UpdateViewFromModel(mBinding.GetPointCountParamId());
        for (const std::int32_t id : mBinding.GetPointParamIds())
            UpdateViewFromModel(id);
    }

    /** WriteCurve inside the press's gesture, or inside one of its own outside a press. */
    void WriteCurveToParameters()
    {
        // An edit outside a press (a profile load, a slot) is a gesture of its own.
        const bool ownGesture = !mBinding.IsInGesture();
        if (ownGesture)
            mBinding.BeginGesture(*this);
        WriteCurve();
        if (ownGesture)
            mBinding.EndGesture();
    }

    bool IsFading() const { return isTimerRunning(); }

protected:
    /** Writes the count and every point, without opening a gesture. */
    virtual void WriteCurve() = 0;

    void timerCallback() override
    {
        if (!mBinding.FadeLines())
            stopTimer();
        this->repaint();
    }

    VelocityCurveBinding mBinding;
};

} // namespace Corvell::JuceCorvellLib
