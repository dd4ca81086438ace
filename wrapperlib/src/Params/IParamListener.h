#pragma once

#include "wrapperlib/src/Params/ParamValue.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Corvell::WrapperLib
{

class ParameterNotifier;

/** Anything that reacts to parameter values: actions, GUI parameter controllers, mirrors.

    Registrations are kept on both sides: a listener that is destroyed unregisters itself from
    every notifier, and a notifier that is cleared makes its listeners forget it.
    @code
    IParamListener::RegisterWith(notifier, id, &listener, false);
    @endcode
    Message thread only (the preset loader registers into pending registries, see
    ParameterNotifier).
*/
class IParamListener
{
public:
    IParamListener();
    IParamListener(const IParamListener&) = delete;
    IParamListener& operator=(const IParamListener&) = delete;
    /** Removes the listener from every notifier it joined; nothing escapes. */
    virtual ~IParamListener();

    virtual void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) = 0;

    /** Registers `listener` for `id` with `notifier`, in the slot's pending registry when
        `pending`. A null listener, or one already registered for the id, changes nothing.
        Returns false when nothing was registered. */
    static bool RegisterWith(ParameterNotifier& notifier, uint32_t id, IParamListener* listener, bool pending);

    /** Removes the registration of `listener` for `id`, wherever it is. */
    static void StopListening(uint32_t id, IParamListener* listener);

    /** Forgets every registration with `notifier` (the notifier is being cleared). */
    void ForgetNotifier(const ParameterNotifier* notifier);

    bool IsRegisteredFor(uint32_t id) const noexcept { return mRegistrations.count(id) != 0; }
    size_t GetRegistrationCount() const noexcept { return mRegistrations.size(); }
    /** The ids the listener is registered for, ascending. */
    std::vector<uint32_t> GetRegisteredIds() const
    {
        std::vector<uint32_t> ids;
        ids.reserve(mRegistrations.size());
        for (const auto& registration : mRegistrations)
            ids.push_back(registration.first);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    bool IsBeingDestroyed() const noexcept { return mBeingDestroyed; }

private:
    friend class ParameterNotifier;

    std::unordered_map<uint32_t, ParameterNotifier*> mRegistrations;
    bool mBeingDestroyed = false;
};

} // namespace Corvell::WrapperLib
