#pragma once

#include "wrapperlib/src/Params/ParamValue.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace Corvell::WrapperLib
{

class IParamListener;

/** The registry of parameter listeners of one controller, by processor slot.

    Each of the three slots has an active registry, whose listeners are notified, and a
    pending one, filled while the preset loader prepares the slot's next content and
    committed into the active one when the slot switches over.
    @code
    IParamListener::RegisterWith(notifier, id, &action, false);
    notifier.Notify(id, ParamValue(0.5f), ChangeSource::kShell);
    @endcode
    No lock: message thread only, except that the loader thread fills a pending registry
    nothing else touches until CommitPendingListeners. Ids of slot 3 and above are refused.
*/
class ParameterNotifier
{
public:
    static constexpr uint32_t kNbSlots = 3;

    ParameterNotifier();
    ParameterNotifier(const ParameterNotifier&) = delete;
    ParameterNotifier& operator=(const ParameterNotifier&) = delete;
    /** Makes every remaining listener forget this notifier. */
    ~ParameterNotifier();

    /** Calls the active listeners of `id`. A listener removed during the pass is not called
        after its removal; one added during the pass is not called in it. A listener's
        exception ends the pass and reaches the caller. */
    void Notify(uint32_t id, const ParamValue& value, uint32_t changeSource);

    /** Removes one registration; logs a warning when there is none. Ignored once cleared. */
    void RemoveListener(uint32_t id, IParamListener* listener);

    /** Removes every registration of `listener` with this notifier. */
    void RemoveListenerEverywhere(IParamListener* listener);

    /** Merges the slot's pending registry into its active one, then empties it. */
    void CommitPendingListeners(uint32_t slot);

    /** Empties one registry of a slot (its listeners forget this notifier), as when the
        slot's parameters are rebuilt. */
    void ClearSlot(uint32_t slot, bool pending);

    /** Empties every registry and ignores later removals. */
    void ClearAllSlots();

    bool IsCleared() const noexcept { return mCleared; }

    /** The number of listeners of `id` in the active (or pending) registry. */
    size_t GetListenerCount(uint32_t id, bool pending = false) const;

private:
    friend class IParamListener;

    using ListenerSet = std::unordered_set<IParamListener*>;
    using Registry = std::unordered_map<uint32_t, ListenerSet>;

    /** Adds the listener to the id's set; false for an id outside the slots. */
    bool Add(uint32_t id, IParamListener* listener, bool pending);
    bool RemoveFrom(Registry& registry, uint32_t id, IParamListener* listener);
    Registry* FindRegistry(uint32_t id, bool pending) noexcept;
    const Registry* FindRegistry(uint32_t id, bool pending) const noexcept;
    void ForgetRegistry(Registry& registry);

    std::array<Registry, kNbSlots> mActive;
    std::array<Registry, kNbSlots> mPending;
    bool mCleared = false;
};

} // namespace Corvell::WrapperLib
