/*
 * Provides connection tests with one object that both sends and receives. The constructor
 * registers, for a signature, a boost signal under its enum name and a slot that writes its call
 * down as text. Emit fires a stored signal with fixed arguments, the slots connected to it append
 * to mCalls, and Take hands those records over and leaves the list empty. The signals are kept
 * type-erased in one array, so an entry has to be read back with the signature it was registered
 * with.
 */
#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace KeystrandTest
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;

/** An object with one signal and one slot of every connectable signature. Signals are named
    after their type ("e_void_int"), slots likewise without the prefix ("void_int"); every
    slot call is recorded as "name(arguments)". Emit sends fixed arguments by position:
    ints 7, 8, 9; the float 0.25; strings "s1", "s2"; doubles 1.5, 2.5. */
class SignalTestBoard : public Signals, public Slots
{
public:
    SignalTestBoard()
    {
        Add<void()>(e_void_void);
        Add<void(int)>(e_void_int);
        Add<void(int, int)>(e_void_int_int);
        Add<void(int, int, int)>(e_void_int_int_int);
        Add<void(int, float)>(e_void_int_float);
        Add<void(const std::string&)>(e_void_string);
        Add<void(const std::string&, const std::string&)>(e_void_string_string);
        Add<void(const std::string&, int)>(e_void_string_int);
        Add<void(const std::string&, int, int)>(e_void_string_int_int);
        Add<void(double)>(e_void_double);
        Add<void(double, double)>(e_void_double_double);
        Add<void(double, int)>(e_void_double_int);
        Add<void(const std::string&, double)>(e_void_string_double);
    }

    // The slots capture this and append to mCalls, so they are ended here, in the destructor body,
    // while mCalls and mSignals still exist; members are destroyed after the body has run.
    ~SignalTestBoard() override { EndSlotLifetime(); }

    static std::string SlotName(SignalType type) { return std::string(GetSignalTypeName(type).substr(2)); }

    void Emit(SignalType type)
    {
        switch (type)
        {
        case e_void_void: Get<void()>(type)(); break;
        case e_void_int: Get<void(int)>(type)(7); break;
        case e_void_int_int: Get<void(int, int)>(type)(7, 8); break;
        case e_void_int_int_int: Get<void(int, int, int)>(type)(7, 8, 9); break;
        case e_void_int_float: Get<void(int, float)>(type)(7, 0.25f); break;
        case e_void_string: Get<void(const std::string&)>(type)("s1"); break;
        case e_void_string_string: Get<void(const std::string&, const std::string&)>(type)("s1", "s2"); break;
        case e_void_string_int: Get<void(const std::string&, int)>(type)("s1", 8); break;
        case e_void_string_int_int: Get<void(const std::string&, int, int)>(type)("s1", 8, 9); break;
        case e_void_double: Get<void(double)>(type)(1.5); break;
        case e_void_double_double: Get<void(double, double)>(type)(1.5, 2.5); break;
        case e_void_double_int: Get<void(double, int)>(type)(1.5, 8); break;
        case e_void_string_double: Get<void(const std::string&, double)>(type)("s1", 2.5); break;
        default: break;
        }
    }

    /** The calls recorded since the last Take. */
    std::vector<std::string> Take() { return std::exchange(mCalls, {}); }

    std::vector<std::string> mCalls;

private:
    template <typename Sig>
    boost::signals2::signal<Sig>& Get(SignalType type)
    {
        // The cast from shared_ptr<void> checks nothing at run time: a signature other than the
        // one Add stored is undefined behaviour. The array keeps ownership, so the reference
        // outlives the temporary pointer.
        return *std::static_pointer_cast<boost::signals2::signal<Sig>>(mSignals[type]);
    }

    template <typename... A>
    static std::string Join(const A&... values)
    {
        // Int 7 and float 0.25 give "7,0.25"; an empty pack gives an empty string, so a call
        // without arguments is recorded as "void_void()".
        std::ostringstream out;
        int index = 0;
        ((out << (index++ == 0 ? "" : ",") << values), ...);
        return out.str();
    }

    template <typename Sig>
    void Add(SignalType type)
    {
        auto signal = std::make_shared<boost::signals2::signal<Sig>>();
        RegisterSignal<Sig>(GetSignalTypeName(type), signal.get());
        // The registry was given a bare pointer; this copy keeps the signal alive and, though
        // stored as void, still deletes it with its real type.
        mSignals[type] = signal;
        // The empty tag object carries the signature, so that AddSlot can deduce its argument
        // types from it.
        AddSlot(type, std::type_identity<Sig> {});
    }

    template <typename... A>
    void AddSlot(SignalType type, std::type_identity<void(A...)>)
    {
        const std::string name = SlotName(type);
        RegisterSlot<void(A...)>(name, std::function<void(A...)>([this, name](A... values) {
            mCalls.push_back(name + "(" + Join(values...) + ")");
        }));
    }

    // Indexed directly by the enum value, so each registered type needs a value from 0 to 12.
    std::shared_ptr<void> mSignals[13];
};

} // namespace KeystrandTest
