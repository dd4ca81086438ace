// The host's state stream on a live instance: setState (and the message thread's application
// of what it read) and setComponentState.

#include "fuzz/support/FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static KeystrandFuzz::LiveController& live = KeystrandFuzz::LiveController::Get();
    const std::string bytes = KeystrandFuzz::Bytes(data, size);
    live.SetState(bytes);
    live.SetComponentState(bytes);
    return 0;
}
