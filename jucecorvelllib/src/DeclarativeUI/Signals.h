#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SignalTypes.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class Slots;

/** Hash of registry names that also accepts views, so lookups do not copy the name. The
    standard string hash is used (FNV-1a is also named for it; no outcome depends on which). */
struct RegistryNameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

/** The registry of the named signals an object emits.

    A class that emits derives from Signals and registers its boost::signals2 signals by
    name, either eagerly or lazily from CreateSignal, which a lookup of an unknown name calls:
    @code
    bool MyComponent::CreateSignal(const std::string& name)
    {
        if (name != "ValueChanged")
            return Signals::CreateSignal(name);
        RegisterOwnedSignal<void(int)>(name, mValueChanged);
        return true;
    }
    @endcode
    The registry never owns or deletes a signal. GUI thread only.
*/
class Signals
{
public:
    /** Key of a recorded connection: (source, signal name, destination, slot name). */
    using ConnectionKey = std::tuple<Signals*, std::string, Slots*, std::string>;
    using ConnectionTable = std::map<ConnectionKey, boost::signals2::connection>;

    Signals() = default;
    virtual ~Signals();

    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;

    /** Create-on-demand hook: creates and registers the signal `name`; false when unknown. */
    virtual bool CreateSignal(const std::string& name);

    /** Registers `signal` under `name` unless the name is taken (then logs a warning). */
    template <typename Sig>
    void RegisterSignal(std::string_view name, boost::signals2::signal<Sig>* signal)
    {
        if (mSignalTable.find(name) != mSignalTable.end())
        {
            LogSecondRegistration(name);
            return;
        }
        RegistryEntry entry;
        entry.name = std::string(name);
        entry.type = SignalTypeOf<Sig>::value;
        entry.value = signal;
        mSignalTable.emplace(entry.name, std::move(entry));
    }

    /** Registers the signal held in `storage` under `name`, creating it first when `storage` is
        empty. A signal already there is kept: the registry and the connections made to it
        point at it, so it is never replaced by a new one. */
    template <typename Sig>
    void RegisterOwnedSignal(std::string_view name, std::unique_ptr<boost::signals2::signal<Sig>>& storage)
    {
        if (storage == nullptr)
            storage = std::make_unique<boost::signals2::signal<Sig>>();
        RegisterSignal<Sig>(name, storage.get());
    }

    /** Copies the entry of `name` into `entry`, creating it on demand; false when unknown. */
    bool GetSignal(const std::string& name, RegistryEntry& entry);

    /** The connections made from this object's signals. */
    ConnectionTable& GetConnectionTable() noexcept { return mConnections; }
    const ConnectionTable& GetConnectionTable() const noexcept { return mConnections; }

private:
    static void LogSecondRegistration(std::string_view name);

    std::unordered_map<std::string, RegistryEntry, RegistryNameHash, std::equal_to<>> mSignalTable;
    ConnectionTable mConnections;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
