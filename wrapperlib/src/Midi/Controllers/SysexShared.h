#pragma once

/** The state of one controller screen build and, after it, the name registry of its tree:
    the constants of the screen description, the components and actions by name, the actions
    the description created, and the manager, controller and root the tree belongs to.

    Text constants are put in by whole names only. Components and actions share one namespace
    of signal sources and slot targets: a name denotes one sender and one receiver, and an
    action registered under a component's name takes that name's entries. Each kind registers
    a name once; a second component or action of a taken name is refused.
    @code
    SysexShared shared(&manager, controller, &root);
    SysexUIBuilder::BuildSysexBrowserFromFile(shared, path);
    auto* screen = shared.FindComponent("presets");
    @endcode
    Destroying it (or Clear) forgets every name first, then destroys the owned actions, so no
    entry ever points at a destroyed object. Message thread only. */

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "wrapperlib/src/Midi/Controllers/ISysexAction.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class BaseController;
class IControlledParamHost;
class IControllerTreeHost;
class SysexComponent;

class SysexShared : public JuceCorvellLib::BasicShared
{
public:
    using Signals = JuceCorvellLib::DeclarativeUI::Signals;
    using Slots = JuceCorvellLib::DeclarativeUI::Slots;

    /** None of the three is owned; each may be null where a build does not need it. */
    SysexShared(IControllerTreeHost* manager, BaseController* controller, SysexComponent* root);
    ~SysexShared() override;

    SysexShared(const SysexShared&) = delete;
    SysexShared& operator=(const SysexShared&) = delete;

    /** Fails with "[SYXML] '" + name + "' not found in components and actions.". */
    Signals* GetSignalSource(const std::string& name) override;
    /** Fails with "[SYXML] '" + name + "' not found in components and actions.". */
    Slots* GetSlotTarget(const std::string& name) override;

    /** False, with nothing changed, when a component already has the name. */
    bool RegisterComponent(SysexComponent& component);
    /** False, with nothing changed, when an action already has the name; over a component of
        that name, the action becomes the name's signal source and slot target. */
    bool RegisterAction(ISysexAction& action);
    /** Keeps the action alive as long as this registry. */
    ISysexAction& AddOwnedAction(std::unique_ptr<ISysexAction> action);

    SysexComponent* FindComponent(const std::string& name) const;
    ISysexAction* FindAction(const std::string& name) const;

    /** Forgets every name, then destroys the owned actions. */
    void Clear() noexcept;

    IControllerTreeHost* GetManager() const noexcept { return mManager; }
    BaseController* GetController() const noexcept { return mController; }
    SysexComponent* GetRoot() const noexcept { return mRoot; }
    /** The parameters the components bound to one reach; null when the build has none. */
    IControlledParamHost* GetParamHost() const noexcept { return mParamHost; }
    void SetParamHost(IControlledParamHost* host) noexcept { mParamHost = host; }

    const std::map<std::string, SysexComponent*>& GetComponents() const noexcept { return mComponents; }
    const std::map<std::string, ISysexAction*>& GetActions() const noexcept { return mActions; }

    /** The elements the build has walked so far; the walker bounds it. */
    std::size_t mWalkedElements = 0;

private:
    std::map<std::string, SysexComponent*> mComponents;
    std::map<std::string, ISysexAction*> mActions;
    std::map<std::string, Signals*> mSignalSources;
    std::map<std::string, Slots*> mSlotTargets;
    std::vector<std::unique_ptr<ISysexAction>> mOwnedActions;
    IControllerTreeHost* mManager;
    BaseController* mController;
    SysexComponent* mRoot;
    IControlledParamHost* mParamHost = nullptr;
};

} // namespace Corvell::WrapperLib
