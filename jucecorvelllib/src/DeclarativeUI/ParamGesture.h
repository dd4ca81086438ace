#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** One user action on one parameter, seen by the host as one gesture: the controller's
    BeginGesture now, its EndGesture when the scope ends.

    The binding's value operations open no gesture, so a caller that stands for one action
    (a reset, a double-click to the default, a slot fired from a button) holds one of these
    around its edit; hosts then record the automation and undo it as one step:
    @code
    ParamGesture gesture(view.GetParameterController(id));
    view.SetParamDiscreteIndex(id, index, true);
    @endcode
    Controllers count nested gestures, so a scope opened inside a drag's gesture (a
    double-click arrives between mouse down and up) leaves the drag's gesture whole. */
class ParamGesture
{
public:
    explicit ParamGesture(IParameterController& controller) : mController(controller) { mController.BeginGesture(); }
    ~ParamGesture() { mController.EndGesture(); }

    ParamGesture(const ParamGesture&) = delete;
    ParamGesture& operator=(const ParamGesture&) = delete;

private:
    IParameterController& mController;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
