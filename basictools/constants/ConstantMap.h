#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace Corvell
{

/** A fixed map built at compile time, for the small lookup tables of the shared constants.

    Lookups are linear: the tables hold a few dozen entries at most. A key the map does not
    hold finds end() (or an empty optional through Lookup); the reader decides what follows.

    @code
    inline constexpr ConstantMap<int, std::string_view, 2> kSlots { { { 1, "On" }, { 2, "Off" } } };
    static_assert(kSlots.Lookup(2) == "Off");
    @endcode
*/
template <typename Key, typename Value, std::size_t N>
class ConstantMap
{
public:
    using value_type = std::pair<Key, Value>;
    using const_iterator = const value_type*;

    constexpr ConstantMap(const value_type (&entries)[N])
    {
        std::copy(entries, entries + N, mEntries.begin());
    }

    constexpr const_iterator begin() const noexcept { return mEntries.data(); }
    constexpr const_iterator end() const noexcept { return mEntries.data() + N; }
    constexpr std::size_t size() const noexcept { return N; }

    /** The entry of `key`, or end(). */
    constexpr const_iterator find(const Key& key) const noexcept
    {
        return std::find_if(begin(), end(), [&key](const value_type& entry) { return entry.first == key; });
    }

    constexpr bool contains(const Key& key) const noexcept { return find(key) != end(); }
    constexpr std::size_t count(const Key& key) const noexcept { return contains(key) ? 1 : 0; }

    /** The value of `key`, or nothing when the map does not hold it. */
    constexpr std::optional<Value> Lookup(const Key& key) const noexcept
    {
        const auto found = find(key);
        if (found == end())
            return std::nullopt;
        return found->second;
    }

private:
    std::array<value_type, N> mEntries {};
};

/** A fixed set of names built at compile time; answers whether it holds a name, matched
    exactly (callers that want case-insensitive matching normalise first). */
template <std::size_t N>
class ConstantSet
{
public:
    using const_iterator = const std::string_view*;

    constexpr ConstantSet(const std::string_view (&names)[N])
    {
        std::copy(names, names + N, mNames.begin());
    }

    constexpr const_iterator begin() const noexcept { return mNames.data(); }
    constexpr const_iterator end() const noexcept { return mNames.data() + N; }
    constexpr std::size_t size() const noexcept { return N; }

    constexpr const_iterator find(std::string_view name) const noexcept { return std::find(begin(), end(), name); }
    constexpr bool contains(std::string_view name) const noexcept { return find(name) != end(); }
    constexpr std::size_t count(std::string_view name) const noexcept { return contains(name) ? 1 : 0; }

private:
    std::array<std::string_view, N> mNames {};
};

} // namespace Corvell
