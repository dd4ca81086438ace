/*
 * Stores listener addresses in hash sets keyed by parameter id; the slot of the id selects the
 * registry that holds the set. The link runs both ways: a listener has its own record in
 * mRegistrations, so removing one entry updates both sides, while emptying a whole registry tells
 * its listeners to forget this notifier. Listeners enter through Add, on the active side or by way
 * of a pending registry and a commit, and Notify calls them from the active side.
 */
#include "wrapperlib/src/Params/ParameterNotifier.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamListener.h"

#include <boost/container/small_vector.hpp>

#include <vector>

namespace Corvell::WrapperLib
{

ParameterNotifier::ParameterNotifier() = default;

ParameterNotifier::~ParameterNotifier()
{
    // Listeners that outlive us must not call back into a dead notifier.
    for (auto& registry : mActive)
        ForgetRegistry(registry);
    for (auto& registry : mPending)
        ForgetRegistry(registry);
}

ParameterNotifier::Registry* ParameterNotifier::FindRegistry(uint32_t id, bool pending) noexcept
{
    const uint32_t slot = GetSlotFromParamId(id);
    if (slot >= kNbSlots)
        return nullptr;
    return pending ? &mPending[slot] : &mActive[slot];
}

const ParameterNotifier::Registry* ParameterNotifier::FindRegistry(uint32_t id, bool pending) const noexcept
{
    return const_cast<ParameterNotifier*>(this)->FindRegistry(id, pending);
}

bool ParameterNotifier::Add(uint32_t id, IParamListener* listener, bool pending)
{
    Registry* registry = FindRegistry(id, pending);
    if (registry == nullptr)
        return false;
    (*registry)[id].insert(listener);
    return true;
}

void ParameterNotifier::Notify(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    Registry* registry = FindRegistry(id, false);
    if (registry == nullptr)
        return;
    const auto found = registry->find(id);
    if (found == registry->end())
        return;

    // Listeners may register or remove others while being called: work on a snapshot and
    // check each one is still registered before calling it.
    const boost::container::small_vector<IParamListener*, 8> snapshot(found->second.begin(), found->second.end());
    for (IParamListener* listener : snapshot)
    {
        // Looked up again before each call: when a listener removes the last entry of this id,
        // RemoveFrom erases the whole set and `found` no longer refers to anything.
        const auto current = registry->find(id);
        if (current == registry->end())
            return;
        if (current->second.count(listener) == 0)
            continue;
        listener->ParamChangedNotification(id, value, changeSource);
    }
}

bool ParameterNotifier::RemoveFrom(Registry& registry, uint32_t id, IParamListener* listener)
{
    const auto found = registry.find(id);
    if (found == registry.end() || found->second.erase(listener) == 0)
        return false;
    // A listener being destroyed has its own record left untouched; the registry's side alone is
    // undone then.
    if (!listener->IsBeingDestroyed())
        listener->mRegistrations.erase(id);
    if (found->second.empty())
        registry.erase(found);
    return true;
}

void ParameterNotifier::RemoveListener(uint32_t id, IParamListener* listener)
{
    if (mCleared || listener == nullptr)
        return;
    Registry* active = FindRegistry(id, false);
    Registry* pending = FindRegistry(id, true);
    // Both pointers come from the same slot test, so a non-null `active` means `pending` is
    // non-null too. One call removes one entry, the active one first.
    if (active != nullptr && (RemoveFrom(*active, id, listener) || RemoveFrom(*pending, id, listener)))
        return;
    CORVELL_LOG_WARNING("internal", "Param ", id, ":could not find listener to remove ");
}

void ParameterNotifier::RemoveListenerEverywhere(IParamListener* listener)
{
    if (mCleared || listener == nullptr)
        return;
    // The ids are copied first because RemoveListener erases from mRegistrations, which would
    // invalidate the iterator of a loop over it.
    std::vector<uint32_t> ids;
    for (const auto& [id, notifier] : listener->mRegistrations)
        if (notifier == this)
            ids.push_back(id);
    for (const uint32_t id : ids)
        RemoveListener(id, listener);
}

void ParameterNotifier::CommitPendingListeners(uint32_t slot)
{
    if (slot >= kNbSlots)
        return;
    // The sets merge, so a listener present on both sides is still called once per notification.
    for (auto& [id, listeners] : mPending[slot])
        mActive[slot][id].insert(listeners.begin(), listeners.end());
    mPending[slot].clear();
}

void ParameterNotifier::ForgetRegistry(Registry& registry)
{
    // ForgetNotifier runs inside the loops over the registry, so it must not remove entries from
    // it. A listener with several ids here is told once for each.
    for (auto& [id, listeners] : registry)
        for (IParamListener* listener : listeners)
            listener->ForgetNotifier(this);
    registry.clear();
}

void ParameterNotifier::ClearSlot(uint32_t slot, bool pending)
{
    if (slot >= kNbSlots)
        return;
    Registry& registry = pending ? mPending[slot] : mActive[slot];
    // A listener forgets this notifier entirely, so its entries in the other registries go too.
    std::vector<IParamListener*> listeners;
    // Gathered before any removal, since removing alters the very sets being walked.
    for (auto& [id, set] : registry)
        listeners.insert(listeners.end(), set.begin(), set.end());
    for (IParamListener* listener : listeners)
        RemoveListenerEverywhere(listener);
    registry.clear();
}

void ParameterNotifier::ClearAllSlots()
{
    for (uint32_t slot = 0; slot < kNbSlots; ++slot)
    {
        ForgetRegistry(mActive[slot]);
        ForgetRegistry(mPending[slot]);
    }
    // From here on RemoveListener and RemoveListenerEverywhere return at once, without a warning
    // for entries that are gone.
    mCleared = true;
}

size_t ParameterNotifier::GetListenerCount(uint32_t id, bool pending) const
{
    const Registry* registry = FindRegistry(id, pending);
    if (registry == nullptr)
        return 0;
    const auto found = registry->find(id);
    return found == registry->end() ? 0 : found->second.size();
}

} // namespace Corvell::WrapperLib
