#pragma once

/** The link between the plug-in and the maker's standalone application.

    The application attaches one listener to the notifier (NotifyListeners) and from then on
    receives the plug-in's notifications; what the plug-in sends before that is kept, one
    notification per kind, and replayed at the attach.
    @code
    notifier.SendQueued(4, &enabled, 1);   // kept until a listener is attached
    notifier.NotifyListeners(&app);        // replays, then app receives every send
    notifier.NotifyListeners(nullptr);     // detached: direct sends are lost again
    @endcode
    Message thread only; the listener is not owned.
*/

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What the application hears about the plug-in. */
class IStandaloneApplicationListener
{
public:
    virtual ~IStandaloneApplicationListener() = default;
    /** One notification: a kind and its payload (null when `size` is 0). */
    virtual void OnPluginNotification(int32_t kind, const void* data, size_t size) = 0;
};

/** What the plug-in hears from the application; the payload size follows from the kind. */
class IStandaloneHostListener
{
public:
    virtual ~IStandaloneHostListener() = default;
    virtual void OnStandaloneHostNotification(int32_t kind, const void* data) = 0;
};

class StandaloneHostNotifier
{
public:
    using Listener = IStandaloneApplicationListener;

    StandaloneHostNotifier() = default;
    virtual ~StandaloneHostNotifier() = default;

    StandaloneHostNotifier(const StandaloneHostNotifier&) = delete;
    StandaloneHostNotifier& operator=(const StandaloneHostNotifier&) = delete;

    /** Attaches `listener` (null detaches) and replays the queued notifications to it. */
    virtual void NotifyListeners(Listener* listener);

    /** To the listener at once when one is attached, else kept (replacing an earlier
        notification of the same kind). */
    void SendQueued(int32_t kind, const void* data, size_t size);
    /** To the listener only when one is attached; false when it was dropped. */
    bool SendDirect(int32_t kind, const void* data, size_t size);

    Listener* GetStandaloneListener() const noexcept { return mListener; }
    size_t GetQueuedCount() const noexcept { return mQueue.size(); }

private:
    Listener* mListener = nullptr;
    std::map<int32_t, std::vector<uint8_t>> mQueue;
};

} // namespace Corvell::JuceCorvellLib
