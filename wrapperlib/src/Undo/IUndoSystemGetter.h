#pragma once

#include "wrapperlib/src/Undo/IUndoSystem.h"

namespace Corvell::JuceCorvellLib
{

/** How components reach the undo history: the controller implements it with its own. */
class IUndoSystemGetter
{
public:
    virtual ~IUndoSystemGetter() = default;

    virtual void AddUndoListener(IUndoSystem::Listener* listener) = 0;
    virtual void RemoveUndoListener(IUndoSystem::Listener* listener) = 0;
    /** Never null. */
    virtual IUndoSystem* GetUndoSystem() = 0;
};

} // namespace Corvell::JuceCorvellLib
