#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SignalTypes.h"

#include "basictools/log/CLog.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The token list of a slot's argument text: views into that text. */
using AdapterTokens = std::vector<std::string_view>;

/** The argument types of a call signature, as stored values (strings owned). */
template <typename Sig>
struct SignatureArgs;

template <typename... Args>
struct SignatureArgs<void(Args...)>
{
    using Values = std::tuple<std::decay_t<Args>...>;
    static constexpr std::size_t kArity = sizeof...(Args);
};

/** What a slot of signature `SlotSig` receives from a signal through a connection that gives
    an argument list: per parameter, a literal fixed when connecting (mValues) or the number of
    the signal argument it takes (mArgIndex: 0 = the literal, 1 to 3 = "$1" to "$3").
    @code
    // "SetRange($2, 10)" on a signal void(const std::string&, int)
    SignalAdapter<void(int, int)> adapter;
    adapter.ParseAdapterArgs<void(const std::string&, int)>({ "$2", "10" }, signalEntry, slotEntry);
    @endcode
*/
template <typename SlotSig>
class SignalAdapter
{
public:
    using Values = typename SignatureArgs<SlotSig>::Values;
    static constexpr std::size_t kArity = SignatureArgs<SlotSig>::kArity;

    Values mValues {};
    std::array<std::int32_t, kArity> mArgIndex {};

    /** Fills the adapter from `tokens` for a signal of signature `SignalSig`; logs one message
        and returns false on the first refusal (count, reference or literal). */
    template <typename SignalSig>
    bool ParseAdapterArgs(const AdapterTokens& tokens, const RegistryEntry& signal, const RegistryEntry& slot)
    {
        if (tokens.size() != kArity)
        {
            CORVELL_LOG_ERROR("description", "Bad number of arguments for slot ", slot.name, ". Expected ", kArity,
                              ", got ", tokens.size(), ".");
            return false;
        }
        return ParseAll<SignalSig>(tokens, signal, slot, std::make_index_sequence<kArity> {});
    }

    /** Converts one token for the parameter at `position` (1-based): a reference to a signal
        argument of exactly the parameter's type, or a literal of that type. */
    template <typename SignalSig, typename T>
    static bool ConvertArgument(std::string_view token, T& value, std::int32_t& index, int position,
                                const RegistryEntry& signal, const RegistryEntry& slot);

private:
    template <typename SignalSig, std::size_t... I>
    bool ParseAll(const AdapterTokens& tokens, const RegistryEntry& signal, const RegistryEntry& slot,
                  std::index_sequence<I...>)
    {
        return (ConvertArgument<SignalSig>(tokens[I], std::get<I>(mValues), mArgIndex[I], static_cast<int>(I) + 1,
                                           signal, slot) && ...);
    }
};

namespace AdapterDetail
{

/** The reference "$1" to "$3" a token is, or 0. */
constexpr int ReferenceNumber(std::string_view token) noexcept
{
    if (token.size() == 2 && token[0] == '$' && token[1] >= '1' && token[1] <= '3')
        return token[1] - '0';
    return 0;
}

/** Whether argument `k` (1-based) of the signal has type T. */
template <typename T, typename Values, std::size_t... K>
constexpr bool ArgumentHasType(int k, std::index_sequence<K...>) noexcept
{
    return ((k == static_cast<int>(K) + 1 && std::is_same_v<std::tuple_element_t<K, Values>, T>) || ...);
}

template <typename T>
constexpr std::string_view kTypeName = std::is_same_v<T, int> ? "int" : std::is_same_v<T, float> ? "float" : "double";

template <typename T>
constexpr std::string_view kShortName = std::is_same_v<T, int> ? "stoi" : std::is_same_v<T, float> ? "stof" : "stod";

// The longest numeric prefix of `token`, as strtol/strtof/strtod read it; the standard
// conversions' failures are std::logic_error with the texts the messages show.
template <typename T>
T ParseNumber(std::string_view token)
{
    const std::string text(token);
    char* end = nullptr;
    errno = 0;
    T result {};
    bool outOfRange = false;
    if constexpr (std::is_same_v<T, int>)
    {
        const long parsed = std::strtol(text.c_str(), &end, 10);
        outOfRange = errno == ERANGE || parsed < std::numeric_limits<int>::min()
                     || parsed > std::numeric_limits<int>::max();
        result = static_cast<int>(parsed);
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        result = std::strtof(text.c_str(), &end);
        outOfRange = errno == ERANGE;
    }
    else
    {
        result = std::strtod(text.c_str(), &end);
        outOfRange = errno == ERANGE;
    }
    if (end == text.c_str())
        throw std::invalid_argument("invalid " + std::string(kShortName<T>) + " argument");
    if (outOfRange)
        throw std::out_of_range(std::string(kShortName<T>) + " argument out of range");
    return result;
}

} // namespace AdapterDetail

template <typename SlotSig>
template <typename SignalSig, typename T>
bool SignalAdapter<SlotSig>::ConvertArgument(std::string_view token, T& value, std::int32_t& index, int position,
                                             const RegistryEntry& signal, const RegistryEntry& slot)
{
    using SignalValues = typename SignatureArgs<SignalSig>::Values;
    constexpr std::size_t signalArity = SignatureArgs<SignalSig>::kArity;
    index = 0;
    if (const int k = AdapterDetail::ReferenceNumber(token); k != 0)
    {
        if (static_cast<std::size_t>(k) > signalArity)
        {
            CLog::Log("description", kLogError, "Can't connect argument ", token, " of signal ", signal.name,
                      " to argument ", position, " of slot ", slot.name, ": signal has ", signalArity, " arguments.");
            return false;
        }
        if (!AdapterDetail::ArgumentHasType<T, SignalValues>(k, std::make_index_sequence<signalArity> {}))
        {
            CLog::Log("description", kLogError, "Can't connect argument ", token, " of signal ", signal.name,
                      " to argument ", position, " of slot ", slot.name, ": not the same type");
            return false;
        }
        index = k;
        return true;
    }
    if constexpr (std::is_same_v<T, std::string>)
    {
        if (token.size() < 2 || (token.front() != '\'' && token.front() != '`') || token.back() != token.front())
        {
            CLog::Log("description", kLogError, "Bad value ", token, " for argument ", position, " of slot ",
                      slot.name, ": Strings need to be between single quotes ' or back quotes `.");
            return false;
        }
        value.assign(token.substr(1, token.size() - 2));
        return true;
    }
    else
    {
        try
        {
            value = AdapterDetail::ParseNumber<T>(token);
            return true;
        }
        catch (const std::logic_error& failure)
        {
            CLog::Log("description", kLogError, "Bad value '", token, "' for argument ", position, " of slot ",
                      slot.name, ". Expected a ", AdapterDetail::kTypeName<T>, ".\n(exception: ", failure.what(), ")");
            return false;
        }
    }
}

namespace AdapterDetail
{

// The value of slot parameter I: the signal argument its index names when that argument has
// the parameter's type, else its literal. Strings go by reference, never copied.
template <std::size_t I, typename SlotSig, typename SignalArgs, std::size_t... K>
const std::tuple_element_t<I, typename SignalAdapter<SlotSig>::Values>&
PickArgument(const SignalAdapter<SlotSig>& adapter, const SignalArgs& signalArgs, std::index_sequence<K...>)
{
    using P = std::tuple_element_t<I, typename SignalAdapter<SlotSig>::Values>;
    const P* chosen = &std::get<I>(adapter.mValues);
    const std::int32_t k = adapter.mArgIndex[I];
    (void) k;
    (
        [&] {
            using A = std::decay_t<std::tuple_element_t<K, SignalArgs>>;
            if constexpr (std::is_same_v<A, P>)
                if (k == static_cast<std::int32_t>(K) + 1)
                    chosen = &std::get<K>(signalArgs);
        }(),
        ...);
    return *chosen;
}

template <typename SlotSig, typename SignalArgs, std::size_t... I>
void CallAdapted(const std::function<SlotSig>& slot, const SignalAdapter<SlotSig>& adapter, const SignalArgs& args,
                 std::index_sequence<I...>)
{
    constexpr std::size_t signalArity = std::tuple_size_v<SignalArgs>;
    slot(PickArgument<I>(adapter, args, std::make_index_sequence<signalArity> {})...);
}

template <typename SignalSig, typename SlotSig>
struct AdapterCallable;

template <typename... SignalArgs, typename SlotSig>
struct AdapterCallable<void(SignalArgs...), SlotSig>
{
    std::function<SlotSig> mSlot;
    SignalAdapter<SlotSig> mAdapter;

    void operator()(SignalArgs... args) const
    {
        const std::tuple<const std::decay_t<SignalArgs>&...> arguments(args...);
        CallAdapted(mSlot, mAdapter, arguments, std::make_index_sequence<SignalAdapter<SlotSig>::kArity> {});
    }
};

} // namespace AdapterDetail

/** The callable of signature `SignalSig` that a signal calls in place of the slot: it calls its
    copy of `slot` with the adapter's literals and referenced signal arguments. */
template <typename SignalSig, typename SlotSig>
std::function<SignalSig> MakeAdapterCallable(std::function<SlotSig> slot, const SignalAdapter<SlotSig>& adapter)
{
    return AdapterDetail::AdapterCallable<SignalSig, SlotSig> { std::move(slot), adapter };
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
