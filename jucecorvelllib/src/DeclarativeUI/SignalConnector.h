#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SignalAdapter.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <functional>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Connects a named signal of one object to a named slot of another, by the texts of the
    GUI XML.

    A slot text is either a slot name, connected directly (the signatures must be equal), or
    a call "Name(args)" whose argument list holds "$1" to "$3" (the signal's arguments) and
    literals (numbers, strings in ' or `), connected through an adapter:
    @code
    SignalConnector connector(&knob, &label);
    connector.Connect("ValueChanged", "SetValue");           // void(double) to void(double)
    connector.Connect("Clicked", "SetText('pressed')");      // void() to void(string)
    @endcode
    Every refusal is logged and answered false; nothing is thrown. The connection is recorded
    in the source's connection table and tracks the destination's lifetime, so either side may
    be destroyed first. A connector holds no state: build one per pair and drop it.
    GUI thread only.
*/
class SignalConnector
{
public:
    SignalConnector(Signals* source, Slots* destination) noexcept;
    virtual ~SignalConnector();

    /** True when a new connection was made. */
    bool Connect(const std::string& signalName, const std::string& slotText);

    /** Ends the recorded connection of the signal to the slot the text names (an argument
        list is ignored); true when one was recorded. */
    bool Disconnect(const std::string& signalName, const std::string& slotText);

    /** Looks both ends up and requires equal signatures. */
    bool CheckConnection(const std::string& signalName, const std::string& slotName, RegistryEntry& signal,
                         RegistryEntry& slot);

    /** The call-form path: looks both ends up and connects through an adapter. */
    bool ConnectWithAdapter(const std::string& signalName, const std::string& slotName, std::string_view arguments);

    /** Direct connection of entries of the same signature `signalType`. */
    bool CallWithSignature(std::int32_t signalType, const RegistryEntry& signal, const RegistryEntry& slot);

    /** Adapted connection: fixes the signal's signature, then the slot's. */
    bool CallWithSignature(std::int32_t signalType, const RegistryEntry& signal, const RegistryEntry& slot,
                           std::string_view arguments);

    /** Slot level of the adapted switch, for a signal of signature `SignalSig`. */
    template <typename SignalSig>
    bool CallWithSignature(std::int32_t slotType, const RegistryEntry& signal, const RegistryEntry& slot,
                           std::string_view arguments);

    /** Parses the argument list and connects the adapter of the pair (SignalSig, SlotSig). */
    template <typename SignalSig, typename SlotSig>
    bool ConnectAdapted(const RegistryEntry& signal, const RegistryEntry& slot, std::string_view arguments);

    /** The one place where a connection is made and recorded. */
    template <typename SignalSig>
    static bool ConnectTyped(Signals* source, Slots* destination, const RegistryEntry& signal, const RegistryEntry& slot,
                             std::function<SignalSig> callable);

    /** Ends every recorded connection from `source`'s signals to `destination`'s slots;
        answers how many there were. */
    static std::size_t DisconnectAll(Signals& source, const Slots& destination);

    /** Disconnects and forgets the recorded connection of the two entries. */
    static bool EraseConnection(Signals* source, Slots* destination, const RegistryEntry& signal,
                                const RegistryEntry& slot);

    /** Splits an argument list into tokens: quoted ('...' or `...`) or bare runs, separated by
        commas with any blanks around. Trailing blanks are cut from `arguments`. */
    static bool TokenizeAdapterArgs(std::string_view& arguments, AdapterTokens& tokens, std::string_view slotName);

private:
    /** Both registry entries by name; false, with the missing one logged, when either is absent. */
    bool FindEntries(const std::string& signalName, const std::string& slotName, RegistryEntry& signal,
                     RegistryEntry& slot, std::string_view caller) const;
    static bool LogAlreadyConnected(const RegistryEntry& signal);
    static bool LogNullSignal();
    static Signals::ConnectionKey KeyOf(Signals* source, Slots* destination, const RegistryEntry& signal,
                                        const RegistryEntry& slot);

    Signals* mSource;
    Slots* mDestination;
};

template <typename SignalSig>
bool SignalConnector::ConnectTyped(Signals* source, Slots* destination, const RegistryEntry& signal,
                                   const RegistryEntry& slot, std::function<SignalSig> callable)
{
    auto* const* target = boost::any_cast<boost::signals2::signal<SignalSig>*>(&signal.value);
    if (target == nullptr || *target == nullptr)
        return LogNullSignal();
    boost::signals2::connection& handle = source->GetConnectionTable()[KeyOf(source, destination, signal, slot)];
    if (handle.connected())
        return LogAlreadyConnected(signal);
    typename boost::signals2::signal<SignalSig>::slot_type tracked(std::move(callable));
    tracked.track_foreign(destination->GetLifetime());
    handle = (*target)->connect(tracked);
    return true;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
