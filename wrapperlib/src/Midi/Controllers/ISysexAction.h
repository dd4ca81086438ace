#pragma once

/** The base of the non-visual actions a controller screen description declares beside its
    components (tab groups): a named signal source and slot target that the description's
    connections reach by name, initialised once the whole tree exists.
    @code
    class Counter : public ISysexAction
    {
    public:
        Counter() : ISysexAction("counter") { RegisterSignal<void(int)>("Counted", &mCounted); }
        ~Counter() override { EndSlotLifetime(); }
        boost::signals2::signal<void(int)> mCounted;
    };
    @endcode
    Message thread only. */

#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "wrapperlib/src/Midi/HWControllerEvent.h"

#include <string>
#include <utility>

namespace Corvell::WrapperLib
{

class SysexShared;

class ISysexAction : public JuceCorvellLib::DeclarativeUI::Signals, public JuceCorvellLib::DeclarativeUI::Slots
{
public:
    explicit ISysexAction(std::string name) : mName(std::move(name)) {}
    ~ISysexAction() override = default;

    /** Actions take no device events unless they say so. */
    virtual bool HandleEvent(const HWControllerEvent&) { return false; }
    /** Called once after the whole tree, its components' hooks included, and every action exist. */
    virtual void InitAfterAllLoaded(SysexShared&) {}

    const std::string& GetName() const noexcept { return mName; }

protected:
    std::string mName;
};

} // namespace Corvell::WrapperLib
