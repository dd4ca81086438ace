/*
 * Connects a named signal of one object to a named slot of another, and ends such connections
 * again. A plain slot name takes the direct path, which needs equal signal and slot types; a slot
 * text with an argument list goes through a SignalAdapter, so the two types may differ. Both paths
 * look up the registry entries by name, turn their numeric types into C++ signatures and finish in
 * ConnectTyped. Disconnect and DisconnectAll work on the source's connection table, whose keys
 * hold both objects and both names. Refusals found here are logged and returned as false, except
 * for a null source or destination, which returns false silently.
 */
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"

#include "basictools/log/CLog.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

// Null pointers are accepted here; Connect and Disconnect test for them before each use.
SignalConnector::SignalConnector(Signals* source, Slots* destination) noexcept
    : mSource(source), mDestination(destination)
{
}

SignalConnector::~SignalConnector() = default;

// Dereferences both pointers unchecked, so callers must have ruled out null. The signal is looked
// up first, so when both names are unknown only the signal is reported.
bool SignalConnector::FindEntries(const std::string& signalName, const std::string& slotName, RegistryEntry& signal,
                                  RegistryEntry& slot, std::string_view caller) const
{
    // The messages name the caller, as if the lookup were written out there.
    if (!mSource->GetSignal(signalName, signal))
    {
        CLog::Log("description", kLogError, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [", caller, "] ", "The signal ",
                  signalName, " does not exist in this component");
        return false;
    }
    if (!mDestination->GetSlot(slotName, slot))
    {
        CLog::Log("description", kLogError, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [", caller, "] ", "The slot ",
                  slotName, " does not exist in this component");
        return false;
    }
    return true;
}

// Returns false so that a caller can log and fail in a single return statement.
bool SignalConnector::LogAlreadyConnected(const RegistryEntry& signal)
{
    CLog::Log("internal", kLogError, "[SignalConnector::Connect] connection already exists ", signal.name);
    return false;
}

bool SignalConnector::LogNullSignal()
{
    CLog::Log("internal", kLogError, "[SignalConnector::Connect] any_cast<boost::signals2::signal<??? *> failed ");
    return false;
}

// The argument list is not part of the key, so "SetRange(1, 2)" and "SetRange($2, 10)" between the
// same signal and objects share one key.
Signals::ConnectionKey SignalConnector::KeyOf(Signals* source, Slots* destination, const RegistryEntry& signal,
                                              const RegistryEntry& slot)
{
    return { source, signal.name, destination, slot.name };
}

bool SignalConnector::Connect(const std::string& signalName, const std::string& slotText)
{
    if (mSource == nullptr || mDestination == nullptr)
        return false;
    // The closing parenthesis alone selects the adapter path. "Slot()" therefore differs from
    // "Slot": it passes an empty list, which fits a slot without parameters whatever the signal's
    // type is.
    if (!slotText.empty() && slotText.back() == ')')
    {
        const std::size_t open = slotText.find('(');
        if (open == std::string::npos)
        {
            CLog::Log("description", kLogError, " Bad slot name '", slotText, "' : Missing parenthesis.");
            return false;
        }
        // The list runs from the first '(' to the final ')', so quoted literals may contain
        // parentheses. For "SetRange($2, 10)" the size is 16 and open is 8, which leaves 6
        // characters: "$2, 10". The view points into slotText, which outlives the whole call.
        const std::string_view text(slotText);
        return ConnectWithAdapter(signalName, slotText.substr(0, open),
                                  text.substr(open + 1, slotText.size() - open - 2));
    }
    RegistryEntry signal;
    RegistryEntry slot;
    if (!CheckConnection(signalName, slotText, signal, slot))
        return false;
    return CallWithSignature(signal.type, signal, slot);
}

bool SignalConnector::CheckConnection(const std::string& signalName, const std::string& slotName,
                                      RegistryEntry& signal, RegistryEntry& slot)
{
    if (!FindEntries(signalName, slotName, signal, slot, __func__))
        return false;
    // The direct path casts the slot's callable to the signal's signature, so the types must be
    // equal before CallWithSignature runs.
    if (signal.type != slot.type)
    {
        CORVELL_LOG_ERROR("description", "The signal type ", GetSignalTypeName(signal.type),
                          " is not compatible with the slot type ", GetSignalTypeName(slot.type));
        return false;
    }
    return true;
}

bool SignalConnector::ConnectWithAdapter(const std::string& signalName, const std::string& slotName,
                                         std::string_view arguments)
{
    RegistryEntry signal;
    RegistryEntry slot;
    if (!FindEntries(signalName, slotName, signal, slot, __func__))
        return false;
    return CallWithSignature(signal.type, signal, slot, arguments);
}

bool SignalConnector::CallWithSignature(std::int32_t signalType, const RegistryEntry& signal,
                                        const RegistryEntry& slot)
{
    if (!IsConnectableSignalType(signalType))
    {
        CORVELL_LOG_ERROR("description", "This signal type does not exist");
        return false;
    }
    return VisitConnectableSignature(signalType, [&]<typename Sig>(std::type_identity<Sig>) {
        // The by-value any_cast throws boost::bad_any_cast on another type, so an entry's type
        // number must match the std::function signature stored in its value.
        auto callable = boost::any_cast<std::function<Sig>>(slot.value);
        if (!callable)
        {
            CLog::Log("internal", kLogError, "[SignalConnector::Connect] any_cast<boost::signals2::slot<??? *> failed ");
            return false;
        }
        return ConnectTyped<Sig>(mSource, mDestination, signal, slot, std::move(callable));
    });
}

// First of two dispatch steps: this one fixes the signal's signature, the template overload then
// fixes the slot's, so ConnectAdapted is instantiated for each pair of connectable signatures.
bool SignalConnector::CallWithSignature(std::int32_t signalType, const RegistryEntry& signal,
                                        const RegistryEntry& slot, std::string_view arguments)
{
    if (!IsConnectableSignalType(signalType))
    {
        CORVELL_LOG_ERROR("description", "This signal type does not exist");
        return false;
    }
    return VisitConnectableSignature(signalType, [&]<typename SignalSig>(std::type_identity<SignalSig>) {
        return CallWithSignature<SignalSig>(slot.type, signal, slot, arguments);
    });
}

template <typename SignalSig>
bool SignalConnector::CallWithSignature(std::int32_t slotType, const RegistryEntry& signal, const RegistryEntry& slot,
                                        std::string_view arguments)
{
    if (!IsConnectableSignalType(slotType))
    {
        CORVELL_LOG_ERROR("description", "This signal type does not exist");
        return false;
    }
    return VisitConnectableSignature(slotType, [&]<typename SlotSig>(std::type_identity<SlotSig>) {
        return ConnectAdapted<SignalSig, SlotSig>(signal, slot, arguments);
    });
}

template <typename SignalSig, typename SlotSig>
bool SignalConnector::ConnectAdapted(const RegistryEntry& signal, const RegistryEntry& slot,
                                     std::string_view arguments)
{
    // The tokens are views into the caller's text. They need to live only until ParseAdapterArgs
    // has run, because the adapter stores literals as owned values.
    AdapterTokens tokens;
    if (!TokenizeAdapterArgs(arguments, tokens, slot.name))
        return false;
    auto callable = boost::any_cast<std::function<SlotSig>>(slot.value);
    SignalAdapter<SlotSig> adapter {};
    if (!adapter.template ParseAdapterArgs<SignalSig>(tokens, signal, slot))
        return false;
    // An empty slot callable would throw at every emission; refuse it here as the direct path does.
    if (!callable)
    {
        CLog::Log("internal", kLogError, "[SignalConnector::Connect] any_cast<boost::signals2::slot<??? *> failed ");
        return false;
    }
    return ConnectTyped<SignalSig>(mSource, mDestination, signal, slot,
                                   MakeAdapterCallable<SignalSig>(std::move(callable), adapter));
}

bool SignalConnector::Disconnect(const std::string& signalName, const std::string& slotText)
{
    if (mSource == nullptr || mDestination == nullptr)
        return false;
    // Cuts the argument list off, since entries are keyed by the bare slot name; "SetRange($2,
    // 10)" and "SetRange" end the same connection.
    std::string slotName = slotText;
    if (!slotText.empty() && slotText.back() == ')')
        slotName = slotText.substr(0, slotText.find('('));
    RegistryEntry signal;
    RegistryEntry slot;
    // Disconnect's lookups are named after the local function they are made in.
    if (!FindEntries(signalName, slotName, signal, slot, "operator ()"))
        return false;
    return EraseConnection(mSource, mDestination, signal, slot);
}

bool SignalConnector::EraseConnection(Signals* source, Slots* destination, const RegistryEntry& signal,
                                      const RegistryEntry& slot)
{
    auto& table = source->GetConnectionTable();
    const auto found = table.find(KeyOf(source, destination, signal, slot));
    if (found == table.end())
    {
        CLog::Log("internal", kLogError, "[SignalConnector::Disconnect] connection does not exist ", signal.name);
        return false;
    }
    // Ended explicitly before the entry is dropped, because destroying a plain boost::signals2
    // connection handle leaves the connection active.
    found->second.disconnect();
    table.erase(found);
    return true;
}

// Returns how many connections were ended. The destination is only compared by address, and
// entries leading to other destinations stay connected.
std::size_t SignalConnector::DisconnectAll(Signals& source, const Slots& destination)
{
    auto& table = source.GetConnectionTable();
    std::size_t ended = 0;
    for (auto entry = table.begin(); entry != table.end();)
    {
        if (std::get<2>(entry->first) != &destination)
        {
            ++entry;
            continue;
        }
        entry->second.disconnect();
        // Erasing invalidates the current iterator, so the loop goes on from the one erase
        // returns.
        entry = table.erase(entry);
        ++ended;
    }
    return ended;
}

// Splits the list at commas; only the space character counts as blank. A blank list succeeds with
// no tokens, otherwise trailing blanks are also trimmed from the caller's view. "$2, 10" yields
// "$2" and "10".
bool SignalConnector::TokenizeAdapterArgs(std::string_view& arguments, AdapterTokens& tokens,
                                          std::string_view slotName)
{
    if (arguments.find_first_not_of(' ') == std::string_view::npos)
        return true;
    arguments = arguments.substr(0, arguments.find_last_not_of(' ') + 1);
    const std::string_view text = arguments;
    // Taken outside the lambda, where __func__ would name the lambda's own call operator instead.
    const char* const function = __func__;
    auto fail = [&](std::string_view suffix, std::string_view detail = {}) {
        CLog::Log("description", kLogError, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [", function, "] ",
                  "Bad argument list: ", slotName, "(", text, ")", suffix, detail);
        return false;
    };
    if (text.back() == ',')
        return fail(": missing argument after last comma");

    std::size_t at = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && text[at] == ' ')
            ++at;
    };
    for (;;)
    {
        skipBlanks();
        if (at == text.size())
            return true;
        if (text[at] == ',')
            return fail(": missing argument before comma.");
        std::size_t end = 0;
        if (text[at] == '\'' || text[at] == '`')
        {
            // A quoted token runs to the next quote of the same kind, so commas, blanks and the
            // other quote kind may stand inside; there is no escape. The quotes stay in the token
            // because ConvertArgument recognises strings by them.
            const std::size_t close = text.find(text[at], at + 1);
            if (close == std::string_view::npos)
                return fail(": mismatched ", std::string(1, text[at]) + " quote.");
            end = close + 1;
        }
        else
        {
            end = text.find_first_of(" ,", at);
            if (end == std::string_view::npos)
                end = text.size();
        }
        tokens.push_back(text.substr(at, end - at));
        at = end;
        skipBlanks();
        if (at == text.size())
            return true;
        // Only a comma may follow a token and its blanks: "1 2" and "'a'b" are both refused here.
        if (text[at] != ',')
            return fail(": missing comma after ", tokens.back());
        ++at;
    }
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
