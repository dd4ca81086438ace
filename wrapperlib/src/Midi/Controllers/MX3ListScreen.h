#pragma once

/** The list a generation-3 controller shows on its screen, and the writer of its messages.

    The device keeps the seven visible lines itself and scrolls them on its own: the list sends
    a title with the item count, the lines that come into view and the selected index, and a
    whole page again only after a jump.
    @code
    MX3Format::ListScreen<std::monostate> list("TYPES");
    list.mSender = [this](const MX3Format::Bytes& bytes) { SendBytes(bytes); };
    list.AddItem({ "Piano" });
    list.SetSelectedIndex(3);
    @endcode
    Instances: T = std::monostate (items are texts) and T = std::function<bool()> (each item
    runs its action when selected). Message thread only. */

#include "wrapperlib/src/Midi/Controllers/MX3Format.h"

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Corvell::WrapperLib::MX3Format
{

/** One line of a list. */
template <typename T>
struct ListItem
{
    ListItem() = default;
    ListItem(std::string text, T payload = {}, std::optional<std::uint16_t> icon = std::nullopt)
        : Text(std::move(text)), Payload(std::move(payload)), Icon(icon)
    {
    }

    std::string Text;
    T Payload {};
    std::optional<std::uint16_t> Icon;
};

/** The half-open range [start, end) of the items the device shows. */
struct VisibleRange
{
    std::size_t Start = 0;
    std::size_t End = 0;
};

template <typename T>
class ListScreen
{
public:
    /** The device shows this many item lines. */
    static constexpr std::size_t kVisibleLines = 7;
    /** Counts and indexes travel as 14-bit numbers: longer lists are refused. */
    static constexpr std::size_t kMaxItems = 0x3FFF;

    explicit ListScreen(std::string title) : mTitle(std::move(title)) {}

    /** The window for selection `selected` among `count` items: the selected line is the
        fourth visible one wherever the list allows it. */
    static VisibleRange Window(std::size_t selected, std::size_t count) noexcept;

    /** While active: the title and the visible lines, each carrying the selected index. */
    void FullRefresh();
    MX3Format::Bytes TitleMsg() const;
    MX3Format::Bytes AppendMsg(std::size_t index, const ListItem<T>& item, std::optional<std::size_t> selected) const;
    MX3Format::Bytes PrependMsg(std::size_t index, const ListItem<T>& item, std::optional<std::size_t> selected) const;
    /** What the device needs after the selection moved from `oldIndex` to `newIndex`. */
    void ScrollMsg(std::size_t oldIndex, std::size_t newIndex);
    /** Moves the selection (clamped to the last item); nothing for an empty list. */
    void SetSelectedIndex(std::size_t index);
    /** Moves the selection by encoder steps, stopping at both ends. */
    void MoveSelectionBy(std::int64_t steps);
    /** Appends; a line that comes into view redisplays the list while it is active. False when
        the list is full. */
    bool AddItem(ListItem<T> item);
    /** Empties the list and selects the first line. */
    void Clear();

    std::string mTitle;
    std::optional<std::uint16_t> mTitleIcon;
    std::optional<std::uint16_t> mDefaultIcon;
    std::vector<ListItem<T>> mItems;
    bool mActive = true;
    bool mAnyItemIcon = false;
    std::size_t mMarkedIndex = 0;
    bool mMarked = false;
    std::size_t mSelected = 0;
    std::function<void(const MX3Format::Bytes&)> mSender;
    boost::signals2::signal<void(std::size_t, std::size_t)> SelectionChanged;

private:
    MX3Format::Bytes LineMsg(std::uint16_t type, std::size_t index, const ListItem<T>& item,
                             std::optional<std::size_t> selected) const;
    void Send(const MX3Format::Bytes& bytes) const;
    void MoveSelectionTo(std::size_t index);
};

extern template class ListScreen<std::monostate>;
extern template class ListScreen<std::function<bool()>>;

} // namespace Corvell::WrapperLib::MX3Format
