/*
 * Runs an edit through two stored functions and hands back their result unchanged: the undo
 * history takes true as done and false as a step to try again later.
 */
#include "wrapperlib/src/Undo/LambdaUndoableChange.h"

namespace Corvell::WrapperLib
{

LambdaUndoableChange::LambdaUndoableChange(JuceCorvellLib::IUndoSystem::StepFunction redo,
                                           JuceCorvellLib::IUndoSystem::StepFunction undo, std::string label)
    : UndoableChange(std::move(label)), mRedo(std::move(redo)), mUndo(std::move(undo))
{
}

LambdaUndoableChange::~LambdaUndoableChange() = default;

bool LambdaUndoableChange::Redo()
{
    return mRedo();
}

bool LambdaUndoableChange::Undo()
{
    return mUndo();
}

} // namespace Corvell::WrapperLib
