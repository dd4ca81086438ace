#pragma once

#include "wrapperlib/src/Undo/IUndoSystem.h"
#include "wrapperlib/src/Undo/UndoableChange.h"

namespace Corvell::WrapperLib
{

/** A change made of two functions an editor component supplies through AddLambdaChange.
    An empty function throws std::bad_function_call when it is run. */
class LambdaUndoableChange : public UndoableChange
{
public:
    LambdaUndoableChange(JuceCorvellLib::IUndoSystem::StepFunction redo, JuceCorvellLib::IUndoSystem::StepFunction undo,
                         std::string label);
    ~LambdaUndoableChange() override;

    bool Redo() override;
    bool Undo() override;

private:
    JuceCorvellLib::IUndoSystem::StepFunction mRedo;
    JuceCorvellLib::IUndoSystem::StepFunction mUndo;
};

} // namespace Corvell::WrapperLib
