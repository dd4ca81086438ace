#pragma once

#include <string>

namespace Corvell::WrapperLib
{

/** One change of the undo history.

    Redo and Undo answer false when the step is not complete yet and is to be run again
    later; a change that cannot be applied at all throws, and the history logs it.
*/
class UndoableChange
{
public:
    explicit UndoableChange(std::string label = {});
    UndoableChange(const UndoableChange&) = delete;
    UndoableChange& operator=(const UndoableChange&) = delete;
    virtual ~UndoableChange();

    virtual bool Redo() = 0;
    virtual bool Undo() = 0;
    /** Absorbs a later change of the same kind; by default nothing merges. */
    virtual bool TryMerge(const UndoableChange& later);
    /** Whether the change has become a no-op. */
    virtual bool IsEmpty() const;

    const std::string& GetLabel() const noexcept { return mLabel; }

protected:
    std::string mLabel;
};

} // namespace Corvell::WrapperLib
