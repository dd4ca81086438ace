/*
 * Keeps the listener's half of a two-sided registration: a map from parameter id to the notifier
 * that serves it. Registering writes the map first and the notifier second, while removal is
 * requested through the notifier.
 */
#include "wrapperlib/src/Params/IParamListener.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"

#include <exception>
#include <vector>

namespace Corvell::WrapperLib
{

IParamListener::IParamListener() = default;

IParamListener::~IParamListener()
{
    // Must come before the loop: it turns ForgetNotifier into a no-op, which would otherwise erase
    // entries from the map being walked.
    mBeingDestroyed = true;
    // The notifier edits nothing of ours while we are being destroyed, so the map stays valid.
    for (const auto& [id, notifier] : mRegistrations)
    {
        if (notifier == nullptr)
            continue;
        // Caught per entry, so one failed removal does not keep the remaining notifiers from being
        // told.
        try
        {
            notifier->RemoveListener(id, this);
        }
        catch (const std::exception& e)
        {
            CORVELL_LOG_ERROR("internal", "Removing a destroyed listener failed: ", e.what());
        }
        catch (...)
        {
            CORVELL_LOG_ERROR("internal", "Removing a destroyed listener failed");
        }
    }
}

bool IParamListener::RegisterWith(ParameterNotifier& notifier, uint32_t id, IParamListener* listener, bool pending)
{
    if (listener == nullptr)
        return false;
    // The key is the id alone, so a second notifier is refused for an id that is already taken.
    const auto [entry, inserted] = listener->mRegistrations.emplace(id, &notifier);
    if (!inserted)
        return false;
    if (!notifier.Add(id, listener, pending))
    {
        // Takes the entry back out so that IsRegisteredFor does not report a registration the
        // notifier refused.
        listener->mRegistrations.erase(entry);
        CORVELL_LOG_ERROR("internal", "Param ", id, ": no listener registry for its slot");
        return false;
    }
    return true;
}

void IParamListener::StopListening(uint32_t id, IParamListener* listener)
{
    if (listener == nullptr)
        return;
    const auto found = listener->mRegistrations.find(id);
    if (found != listener->mRegistrations.end() && found->second != nullptr)
        found->second->RemoveListener(id, listener);
}

void IParamListener::ForgetNotifier(const ParameterNotifier* notifier)
{
    if (mBeingDestroyed)
        return;
    // One notifier may serve several ids, so the whole map is searched by value.
    std::erase_if(mRegistrations, [notifier](const auto& entry) { return entry.second == notifier; });
}

} // namespace Corvell::WrapperLib
