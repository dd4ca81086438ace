#include "jucecorvelllib/src/Utils/StandaloneHostNotifier.h"

#include "basictools/log/CLog.h"

#include <exception>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The application is outside this module: whatever it throws stays on its side of the link.
void Deliver(IStandaloneApplicationListener& listener, int32_t kind, const void* data, size_t size)
{
    try
    {
        listener.OnPluginNotification(kind, size > 0 ? data : nullptr, size);
    }
    catch (const std::exception& error)
    {
        CLog::LogError("standalone", "Standalone notification ", kind, " failed: ", error.what());
    }
    catch (...)
    {
        CLog::LogError("standalone", "Standalone notification ", kind, " failed");
    }
}
} // namespace

void StandaloneHostNotifier::NotifyListeners(Listener* listener)
{
    mListener = listener;
    if (mListener == nullptr)
        return;
    // Taken out first: a listener that sends from inside its callback must not see the
    // queue change under the loop.
    auto queued = std::move(mQueue);
    mQueue.clear();
    for (const auto& [kind, payload] : queued)
        Deliver(*mListener, kind, payload.data(), payload.size());
}

void StandaloneHostNotifier::SendQueued(int32_t kind, const void* data, size_t size)
{
    if (mListener != nullptr)
    {
        Deliver(*mListener, kind, data, size);
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    mQueue[kind] = (bytes != nullptr && size > 0) ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
}

bool StandaloneHostNotifier::SendDirect(int32_t kind, const void* data, size_t size)
{
    if (mListener == nullptr)
        return false;
    Deliver(*mListener, kind, data, size);
    return true;
}

} // namespace Corvell::JuceCorvellLib
