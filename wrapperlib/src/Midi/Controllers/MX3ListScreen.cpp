/*
 * Turns changes to a list and its selection into device messages. The setters clamp the target and
 * hand it to MoveSelectionTo, which stores the index, lets ScrollMsg compare the windows before
 * and after, and then fires SelectionChanged. A short move sends the lines that enter the window,
 * or a lone selection message when none do; a jump goes through FullRefresh. FullRefresh and
 * AddItem check mActive, while ScrollMsg itself does not. Without an mSender the bytes are
 * dropped.
 */
#include "wrapperlib/src/Midi/Controllers/MX3ListScreen.h"

#include "basictools/log/CLog.h"

#include <algorithm>

namespace Corvell::WrapperLib::MX3Format
{

namespace
{
constexpr std::uint16_t kTitleType = 20;
constexpr std::uint16_t kTitleWithIconsType = 40;
constexpr std::uint16_t kAppendType = 21;
constexpr std::uint16_t kPrependType = 22;
constexpr std::size_t kSelectedLine = 3;

Wide Fourteen(std::size_t value) noexcept
{
    // Values above 16383 are pinned there instead of losing their high bits. AddItem stops at the
    // same number, so a count is sent unchanged.
    return Wide { static_cast<std::uint16_t>(std::min<std::size_t>(value, 0x3FFF)) };
}
} // namespace

template <typename T>
VisibleRange ListScreen<T>::Window(std::size_t selected, std::size_t count) noexcept
{
    // With 20 items, selection 10 gives End = 10 + 4 = 14 and the window [7, 14), where 10 is the
    // fourth line. Selection 0 is raised to 3, giving [0, 7); selection 19 is cut at the count,
    // giving [13, 20). A list of up to seven items starts at 0.
    const std::size_t end = std::min(count, std::max(selected, kSelectedLine) + (kVisibleLines - kSelectedLine));
    return { end > kVisibleLines ? end - kVisibleLines : 0, end };
}

template <typename T>
void ListScreen<T>::Send(const Bytes& bytes) const
{
    if (mSender)
        mSender(bytes);
}

template <typename T>
void ListScreen<T>::FullRefresh()
{
    if (!mActive)
        return;
    const VisibleRange range = Window(mSelected, mItems.size());
    CORVELL_LOG_DEBUG("controllers", "Visible range [", range.Start, ", ", range.End, "[");
    Send(TitleMsg());
    for (std::size_t i = range.Start; i < range.End; ++i)
        Send(AppendMsg(i, mItems[i], mSelected));
}

template <typename T>
Bytes ListScreen<T>::TitleMsg() const
{
    Message message(mAnyItemIcon || mDefaultIcon ? kTitleWithIconsType : kTitleType);
    message.SetField(0, std::string_view(mTitle));
    if (mTitleIcon)
        message.SetField(1, static_cast<std::uint8_t>(*mTitleIcon));
    message.SetField(2, Fourteen(mItems.size()));
    return message.Serialize();
}

template <typename T>
Bytes ListScreen<T>::LineMsg(std::uint16_t type, std::size_t index, const ListItem<T>& item,
                             std::optional<std::size_t> selected) const
{
    Message message(type);
    message.SetField(0, std::string_view(item.Text));
    // An item's own icon wins over the list's default; with neither, field 1 is left unset.
    if (const std::optional<std::uint16_t> icon = item.Icon ? item.Icon : mDefaultIcon)
        message.SetField(1, static_cast<std::uint8_t>(*icon));
    message.SetField(2, static_cast<std::uint8_t>(mMarked && mMarkedIndex == index ? 1 : 0));
    if (selected)
        message.SetField(3, Fourteen(*selected));
    return message.Serialize();
}

template <typename T>
Bytes ListScreen<T>::AppendMsg(std::size_t index, const ListItem<T>& item, std::optional<std::size_t> selected) const
{
    return LineMsg(kAppendType, index, item, selected);
}

template <typename T>
Bytes ListScreen<T>::PrependMsg(std::size_t index, const ListItem<T>& item, std::optional<std::size_t> selected) const
{
    return LineMsg(kPrependType, index, item, selected);
}

template <typename T>
void ListScreen<T>::ScrollMsg(std::size_t oldIndex, std::size_t newIndex)
{
    if (oldIndex == newIndex)
        return;
    const std::size_t distance = oldIndex > newIndex ? oldIndex - newIndex : newIndex - oldIndex;
    // After a move of seven lines or more the old page shares no useful lines with the new one, so
    // a whole page replaces single lines. FullRefresh reads mSelected, which must already hold
    // newIndex here.
    if (distance >= kVisibleLines)
    {
        FullRefresh();
        return;
    }
    const VisibleRange before = Window(oldIndex, mItems.size());
    const VisibleRange after = Window(newIndex, mItems.size());
    // Only the first line that comes into view carries the selection.
    std::optional<std::size_t> selected = newIndex;
    bool sent = false;
    if (newIndex < oldIndex)
    {
        if (after.Start != before.Start && before.Start > 0)
        {
            for (std::size_t i = before.Start; i-- > after.Start;)
            {
                Send(PrependMsg(i, mItems[i], std::exchange(selected, std::nullopt)));
                sent = true;
            }
        }
    }
    else if (before.End < after.End)
    {
        for (std::size_t i = before.End; i < after.End; ++i)
        {
            Send(AppendMsg(i, mItems[i], std::exchange(selected, std::nullopt)));
            sent = true;
        }
    }
    // The window can stay put while the selection moves: from 1 to 2 among 20 items both windows
    // are [0, 7). The device then gets an append message that carries the selection and no text.
    if (!sent)
        Send(Message(kAppendType).SetField(3, Fourteen(newIndex)).Serialize());
}

template <typename T>
void ListScreen<T>::MoveSelectionTo(std::size_t index)
{
    // The new index is stored first because a jump redraws from mSelected. Listeners run last,
    // when the messages have been handed over.
    const std::size_t old = std::exchange(mSelected, index);
    ScrollMsg(old, index);
    SelectionChanged(old, index);
}

template <typename T>
void ListScreen<T>::SetSelectedIndex(std::size_t index)
{
    if (index == mSelected || mItems.empty())
        return;
    // Clamping can land on the current line, hence the second comparison: index 50 in a list of
    // five becomes 4, and nothing happens if 4 is already selected.
    index = std::min(index, mItems.size() - 1);
    if (index != mSelected)
        MoveSelectionTo(index);
}

template <typename T>
void ListScreen<T>::MoveSelectionBy(std::int64_t steps)
{
    if (mItems.empty())
        return;
    const auto last = static_cast<std::int64_t>(mItems.size() - 1);
    // The sum is signed so that turning back past the start gives a negative number and clamps to
    // 0; an unsigned sum would wrap to a huge index.
    const auto target = std::clamp(static_cast<std::int64_t>(mSelected) + steps, std::int64_t { 0 }, last);
    if (static_cast<std::size_t>(target) != mSelected)
        MoveSelectionTo(static_cast<std::size_t>(target));
}

template <typename T>
bool ListScreen<T>::AddItem(ListItem<T> item)
{
    if (mItems.size() >= kMaxItems)
    {
        CORVELL_LOG_ERROR("controllers", "List ", mTitle, " is full, dropped: ", item.Text);
        return false;
    }
    mAnyItemIcon = mAnyItemIcon || item.Icon.has_value();
    mItems.push_back(std::move(item));
    const std::size_t position = mItems.size() - 1;
    const VisibleRange range = Window(mSelected, mItems.size());
    if (mActive && position >= range.Start && position < range.End)
        FullRefresh();
    return true;
}

template <typename T>
void ListScreen<T>::Clear()
{
    // Sends nothing and does not fire SelectionChanged. The title, the default icon and the mark
    // are kept.
    mItems.clear();
    mSelected = 0;
    mAnyItemIcon = false;
}

// The member templates are defined in this file, so another T needs its own instantiation here and
// a matching extern declaration in the header.
template class ListScreen<std::monostate>;
template class ListScreen<std::function<bool()>>;

} // namespace Corvell::WrapperLib::MX3Format
