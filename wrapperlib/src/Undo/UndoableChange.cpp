/*
 * Supplies the defaults for a change that absorbs no later change and does not count as empty.
 */
#include "wrapperlib/src/Undo/UndoableChange.h"

namespace Corvell::WrapperLib
{

UndoableChange::UndoableChange(std::string label) : mLabel(std::move(label))
{
}

UndoableChange::~UndoableChange() = default;

bool UndoableChange::TryMerge(const UndoableChange&)
{
    return false;
}

bool UndoableChange::IsEmpty() const
{
    return false;
}

} // namespace Corvell::WrapperLib
