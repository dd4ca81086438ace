#pragma once

#include "jucecorvelllib/src/DeclarativeUI/Signals.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The registry of the named slots an object receives on.

    A slot is a std::function held by value; lookups of unknown names call CreateSlot:
    @code
    RegisterSlot<void(int)>("SetValue", [this](int v) { SetValue(v); });
    @endcode
    Every connection made to these slots by SignalConnector tracks the registry's lifetime:
    once the registry is gone (or EndSlotLifetime was called), its slots are no longer called,
    whichever of source and destination is destroyed first. A class whose slots touch members
    calls EndSlotLifetime first thing in its destructor, before those members go.
    GUI thread only.
*/
class Slots
{
public:
    Slots() = default;
    virtual ~Slots();

    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;

    /** Create-on-demand hook: creates and registers the slot `name`; false when unknown. */
    virtual bool CreateSlot(const std::string& name);

    /** Stores a copy of `slot` under `name` unless the name is taken (then logs a warning). */
    template <typename Sig>
    void RegisterSlot(std::string_view name, const std::function<Sig>& slot)
    {
        if (mSlotTable.find(name) != mSlotTable.end())
        {
            LogSecondRegistration(name);
            return;
        }
        RegistryEntry entry;
        entry.name = std::string(name);
        entry.type = SignalTypeOf<Sig>::value;
        entry.value = slot;
        mSlotTable.emplace(entry.name, std::move(entry));
    }

    /** True when a slot of exactly that name is registered; never creates one. */
    bool HasSlot(std::string_view name) const { return mSlotTable.find(name) != mSlotTable.end(); }

    /** Copies the entry of `name` into `entry`, creating it on demand; false when unknown. */
    bool GetSlot(const std::string& name, RegistryEntry& entry);

    /** What connections to these slots track: expired once the slots may no longer be called. */
    std::weak_ptr<const void> GetLifetime() const noexcept { return mLifetime; }

protected:
    /** Ends every connection to these slots now. A call already running on another thread
        still finishes: keep the state it reads alive until then. */
    void EndSlotLifetime() noexcept { mLifetime.reset(); }

private:
    static void LogSecondRegistration(std::string_view name);

    std::unordered_map<std::string, RegistryEntry, RegistryNameHash, std::equal_to<>> mSlotTable;
    std::shared_ptr<const void> mLifetime = std::make_shared<char>('\0');
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
