#pragma once

#include "jucecorvelllib/src/DeclarativeUI/Signals.h"

#include <boost/signals2/signal.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The plain signals of one object, made and emitted by name: a view with many of them keeps
    them here rather than one member each. Each is registered with the owner as it is added.
    GUI thread only. */
class NamedSignals
{
public:
    explicit NamedSignals(Signals& owner) noexcept : mOwner(owner) {}

    void AddVoid(const char* name) { Add(mVoid, name); }
    void AddInt(const char* name) { Add(mInt, name); }
    void AddString(const char* name) { Add(mString, name); }

    /** Emits the signal of `name` with that argument; false when no such signal was added. */
    bool Emit(std::string_view name) const { return Fire(mVoid, name); }
    bool Emit(std::string_view name, int value) const { return Fire(mInt, name, value); }
    bool Emit(std::string_view name, const std::string& value) const { return Fire(mString, name, value); }

private:
    template <typename Sig>
    using Table = std::map<std::string, std::unique_ptr<boost::signals2::signal<Sig>>, std::less<>>;

    template <typename Sig>
    void Add(Table<Sig>& table, const char* name)
    {
        mOwner.RegisterOwnedSignal<Sig>(name, table[name]);
    }

    template <typename Sig, typename... Args>
    static bool Fire(const Table<Sig>& table, std::string_view name, const Args&... args)
    {
        const auto found = table.find(name);
        if (found == table.end())
            return false;
        (*found->second)(args...);
        return true;
    }

    Signals& mOwner;
    Table<void()> mVoid;
    Table<void(int)> mInt;
    Table<void(const std::string&)> mString;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
