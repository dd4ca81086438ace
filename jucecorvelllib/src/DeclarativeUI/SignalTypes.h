#pragma once

#include <boost/any.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The signatures a named signal or slot may have. Every one returns nothing; the order of
    the values is fixed (double comes after the string group). */
enum SignalType : std::int32_t
{
    e_void_void = 0,
    e_void_int,
    e_void_int_int,
    e_void_int_int_int,
    e_void_int_float,
    e_void_string,
    e_void_string_string,
    e_void_string_int,
    e_void_string_int_int,
    e_void_double,
    e_void_double_double,
    e_void_double_int,
    e_void_string_double,
    e_void_bytes
};

/** The name of each SignalType, indexed by its value, for messages. */
inline constexpr std::array<std::string_view, 14> kSignalTypeNames {
    "e_void_void",          "e_void_int",          "e_void_int_int",         "e_void_int_int_int",
    "e_void_int_float",     "e_void_string",       "e_void_string_string",   "e_void_string_int",
    "e_void_string_int_int", "e_void_double",      "e_void_double_double",   "e_void_double_int",
    "e_void_string_double", "e_void_bytes"
};

/** The name of a SignalType, or "unknown" for a value outside the table. */
constexpr std::string_view GetSignalTypeName(std::int32_t type) noexcept
{
    return type >= 0 && type < static_cast<std::int32_t>(kSignalTypeNames.size())
               ? kSignalTypeNames[static_cast<std::size_t>(type)]
               : std::string_view("unknown");
}

/** Maps a call signature to its SignalType; only the thirteen connectable ones are defined. */
template <typename Sig>
struct SignalTypeOf;

template <> struct SignalTypeOf<void()> { static constexpr SignalType value = e_void_void; };
template <> struct SignalTypeOf<void(int)> { static constexpr SignalType value = e_void_int; };
template <> struct SignalTypeOf<void(int, int)> { static constexpr SignalType value = e_void_int_int; };
template <> struct SignalTypeOf<void(int, int, int)> { static constexpr SignalType value = e_void_int_int_int; };
template <> struct SignalTypeOf<void(int, float)> { static constexpr SignalType value = e_void_int_float; };
template <> struct SignalTypeOf<void(const std::string&)> { static constexpr SignalType value = e_void_string; };
template <> struct SignalTypeOf<void(const std::string&, const std::string&)> { static constexpr SignalType value = e_void_string_string; };
template <> struct SignalTypeOf<void(const std::string&, int)> { static constexpr SignalType value = e_void_string_int; };
template <> struct SignalTypeOf<void(const std::string&, int, int)> { static constexpr SignalType value = e_void_string_int_int; };
template <> struct SignalTypeOf<void(double)> { static constexpr SignalType value = e_void_double; };
template <> struct SignalTypeOf<void(double, double)> { static constexpr SignalType value = e_void_double_double; };
template <> struct SignalTypeOf<void(double, int)> { static constexpr SignalType value = e_void_double_int; };
template <> struct SignalTypeOf<void(const std::string&, double)> { static constexpr SignalType value = e_void_string_double; };

/** True for the thirteen signatures a connection can join (all but e_void_bytes). */
constexpr bool IsConnectableSignalType(std::int32_t type) noexcept
{
    return type >= e_void_void && type <= e_void_string_double;
}

/** Calls `visit(std::type_identity<Sig>{})` with the call signature of a connectable `type`
    and returns its answer; the caller tests IsConnectableSignalType first (false otherwise). */
template <typename Visitor>
bool VisitConnectableSignature(std::int32_t type, Visitor&& visit)
{
    switch (type)
    {
    case e_void_void: return visit(std::type_identity<void()> {});
    case e_void_int: return visit(std::type_identity<void(int)> {});
    case e_void_int_int: return visit(std::type_identity<void(int, int)> {});
    case e_void_int_int_int: return visit(std::type_identity<void(int, int, int)> {});
    case e_void_int_float: return visit(std::type_identity<void(int, float)> {});
    case e_void_string: return visit(std::type_identity<void(const std::string&)> {});
    case e_void_string_string: return visit(std::type_identity<void(const std::string&, const std::string&)> {});
    case e_void_string_int: return visit(std::type_identity<void(const std::string&, int)> {});
    case e_void_string_int_int: return visit(std::type_identity<void(const std::string&, int, int)> {});
    case e_void_double: return visit(std::type_identity<void(double)> {});
    case e_void_double_double: return visit(std::type_identity<void(double, double)> {});
    case e_void_double_int: return visit(std::type_identity<void(double, int)> {});
    case e_void_string_double: return visit(std::type_identity<void(const std::string&, double)> {});
    default: return false;
    }
}

/** What a registry keeps per name and hands out on lookup.
    For a signal, `value` holds a non-owning pointer to the boost::signals2::signal of the
    entry's signature; for a slot, a std::function of that signature by value. `type` always
    names the signature of what `value` holds. */
struct RegistryEntry
{
    std::string name;
    SignalType type = e_void_void;
    boost::any value;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
