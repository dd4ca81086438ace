/*
 * Keeps the changes of one undo step in order and finds where undoing or redoing them starts. A
 * change added is first offered to the existing ones for merging, and the position then moves to
 * the end, meaning that all are applied. The preset searches and NextUndoIndex translate between
 * that count and a vector index for both undo orders.
 */
#include "wrapperlib/src/Undo/UndoTransaction.h"

#include "wrapperlib/src/Undo/PresetUndoableChange.h"

namespace Corvell::WrapperLib
{

bool IsPresetChange(const UndoableChange& change) noexcept
{
    return dynamic_cast<const PresetUndoableChange*>(&change) != nullptr;
}

UndoTransaction::UndoTransaction(std::string name, bool reverseUndoOrder)
    : mName(std::move(name)), mReverseUndoOrder(reverseUndoOrder)
{
}

UndoTransaction::~UndoTransaction() = default;

void UndoTransaction::Add(std::unique_ptr<UndoableChange> change)
{
    if (change == nullptr)
        return;
    bool absorbed = false;
    for (auto it = mChanges.rbegin(); it != mChanges.rend(); ++it)
    {
        if ((*it)->TryMerge(*change))
        {
            absorbed = true;
            // base() of a reverse iterator points one past its element, so next(it).base() names
            // the absorbing change itself. The erase invalidates the iterator, hence the break.
            if ((*it)->IsEmpty())
                mChanges.erase(std::next(it).base());
            break;
        }
    }
    if (!absorbed)
        mChanges.push_back(std::move(change));
    mPosition = static_cast<int32_t>(mChanges.size());
}

bool UndoTransaction::FindPresetChange()
{
    const size_t count = mChanges.size();
    // With five changes and presets at 1 and 3, reverse order undoes index 1 last and gives
    // position 2; forward order undoes index 3 last and gives 5 - 3 = 2.
    if (mReverseUndoOrder)
    {
        for (size_t i = 0; i < count; ++i)
            if (IsPresetChange(*mChanges[i]))
            {
                mPosition = static_cast<int32_t>(i + 1);
                return true;
            }
    }
    else
    {
        for (size_t i = count; i-- > 0;)
            if (IsPresetChange(*mChanges[i]))
            {
                mPosition = static_cast<int32_t>(count - i);
                return true;
            }
    }
    return false;
}

std::optional<size_t> UndoTransaction::FindLastPresetChange() const
{
    for (size_t i = mChanges.size(); i-- > 0;)
        if (IsPresetChange(*mChanges[i]))
            return i;
    return std::nullopt;
}

size_t UndoTransaction::NextUndoIndex() const noexcept
{
    const auto position = static_cast<size_t>(mPosition);
    // Position 0 would wrap or point past the end.
    return mReverseUndoOrder ? position - 1 : mChanges.size() - position;
}

std::string UndoTransaction::JoinedLabels() const
{
    std::string text;
    for (const auto& change : mChanges)
    {
        if (!text.empty())
            text += " | ";
        text += change->GetLabel();
    }
    return text;
}

} // namespace Corvell::WrapperLib
