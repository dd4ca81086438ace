#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"

namespace Corvell::JuceCorvellLib
{

/** What the sequencer needs of each step child: its value, its parameter's controller, its own
    drag editing switch and the flag saying whether its edit gesture is open. */
class IStepSlider
{
public:
    virtual ~IStepSlider() = default;
    /** Sets the step's normalised value through its binding. */
    virtual void SetStepValue(float value) = 0;
    /** The value SetStepValue would need to reproduce the present one. */
    virtual float GetStepValue() const = 0;
    /** Null when the step is not bound. */
    virtual DeclarativeUI::IParameterController* GetStepController() = 0;
    virtual void SetDragEditing(bool enabled) = 0;
    virtual bool IsGestureOpen() const = 0;
    virtual void SetGestureOpen(bool open) = 0;
};

} // namespace Corvell::JuceCorvellLib
