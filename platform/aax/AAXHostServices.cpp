/*
 * Keeps the host services pointer of the process in one atomic; the release store and acquire load
 * let a thread that sees the pointer also see everything written before it was set.
 */
#include "platform/aax/AAXHost.h"

#include <atomic>

namespace
{
std::atomic<AAX_IHostServices*> gHostServices { nullptr };
}

AAX_IHostServices* AAX_GetHostServices() noexcept
{
    return gHostServices.load(std::memory_order_acquire);
}

void AAX_SetHostServices(AAX_IHostServices* services) noexcept
{
    gHostServices.store(services, std::memory_order_release);
}

void AAX_ReportAssertFailure(const char* file, int32_t line, const char* note) noexcept
{
    // One load serves both test and call, so a reset to null cannot fall between them.
    if (AAX_IHostServices* services = AAX_GetHostServices())
        services->HandleAssertFailure(file != nullptr ? file : "", line, note != nullptr ? note : "");
}
