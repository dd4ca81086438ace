#pragma once

#include "wrapperlib/src/Undo/UndoableChange.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** One entry of the undo history: the changes in the order they were made, how many of them
    are applied (the resume point of an interrupted undo or redo), an optional name and the
    undo order. */
class UndoTransaction
{
public:
    UndoTransaction(std::string name, bool reverseUndoOrder);
    ~UndoTransaction();

    /** Offers the change to the existing ones, newest first; appends it when none absorbs it.
        An absorbing change that became empty is removed. Position := number of changes. */
    void Add(std::unique_ptr<UndoableChange> change);

    /** Undo: sets the position so that undoing starts at the preset change that is undone
        last, and answers true; false (position unchanged) without preset change. */
    bool FindPresetChange();
    /** Redo: the index of the last preset change. */
    std::optional<size_t> FindLastPresetChange() const;

    /** The index of the change that the next undo step runs (position > 0). */
    size_t NextUndoIndex() const noexcept;

    /** The labels of the changes joined with " | ". */
    std::string JoinedLabels() const;

    std::vector<std::unique_ptr<UndoableChange>> mChanges;
    int32_t mPosition = 0;
    std::string mName;
    bool mReverseUndoOrder = true;
};

/** Whether `change` is a preset load. */
bool IsPresetChange(const UndoableChange& change) noexcept;

} // namespace Corvell::WrapperLib
