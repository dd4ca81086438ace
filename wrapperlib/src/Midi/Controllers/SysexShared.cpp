#include "wrapperlib/src/Midi/Controllers/SysexShared.h"

#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"

namespace Corvell::WrapperLib
{

namespace
{
[[noreturn]] void ThrowNotFound(const std::string& name)
{
    CORVELL_THROW("[SYXML] '" + name + "' not found in components and actions.");
}
} // namespace

SysexShared::SysexShared(IControllerTreeHost* manager, BaseController* controller, SysexComponent* root)
    : mManager(manager), mController(controller), mRoot(root)
{
    // Outside input: one pass, so the text grows only by the values its names call for.
    mSinglePassNames = true;
}

SysexShared::~SysexShared()
{
    Clear();
}

SysexShared::Signals* SysexShared::GetSignalSource(const std::string& name)
{
    const auto found = mSignalSources.find(name);
    if (found == mSignalSources.end())
        ThrowNotFound(name);
    return found->second;
}

SysexShared::Slots* SysexShared::GetSlotTarget(const std::string& name)
{
    const auto found = mSlotTargets.find(name);
    if (found == mSlotTargets.end())
        ThrowNotFound(name);
    return found->second;
}

bool SysexShared::RegisterComponent(SysexComponent& component)
{
    const std::string& name = component.GetName();
    if (mComponents.count(name) != 0)
        return false;
    mComponents.emplace(name, &component);
    mSignalSources[name] = &component;
    mSlotTargets[name] = &component;
    return true;
}

bool SysexShared::RegisterAction(ISysexAction& action)
{
    const std::string& name = action.GetName();
    if (mActions.count(name) != 0)
        return false;
    // Only the actions are checked: over a component of the same name, the action takes the
    // name's signals and slots, and the component stays in the tree.
    mActions.emplace(name, &action);
    mSignalSources[name] = &action;
    mSlotTargets[name] = &action;
    return true;
}

ISysexAction& SysexShared::AddOwnedAction(std::unique_ptr<ISysexAction> action)
{
    mOwnedActions.push_back(std::move(action));
    return *mOwnedActions.back();
}

SysexComponent* SysexShared::FindComponent(const std::string& name) const
{
    const auto found = mComponents.find(name);
    return found != mComponents.end() ? found->second : nullptr;
}

ISysexAction* SysexShared::FindAction(const std::string& name) const
{
    const auto found = mActions.find(name);
    return found != mActions.end() ? found->second : nullptr;
}

void SysexShared::Clear() noexcept
{
    mSignalSources.clear();
    mSlotTargets.clear();
    mComponents.clear();
    mActions.clear();
    // Newest first: a later action may follow an earlier one's signals as it goes.
    while (!mOwnedActions.empty())
        mOwnedActions.pop_back();
}

} // namespace Corvell::WrapperLib
