#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The face of a parameter controller that knows whether a gesture on its parameter is open,
    from its own view or another one. A change a view hears inside such a gesture is a user's
    edit; one outside it comes from the host, a preset or undo. A controller without this
    face knows of no gesture.
    @code
    if (IsBeingEdited(view.GetParameterController(presetId)))
        WriteWhatTheUserChose();
    @endcode
    GUI thread only. */
class IEditStateController
{
public:
    virtual ~IEditStateController() = default;

    virtual bool IsBeingEdited() const = 0;
};

/** Whether `controller` tells of an open gesture on its parameter. */
inline bool IsBeingEdited(const IParameterController& controller)
{
    const auto* state = dynamic_cast<const IEditStateController*>(&controller);
    return state != nullptr && state->IsBeingEdited();
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
