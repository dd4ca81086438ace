#pragma once

/** The controller's link to an NKS host: what it needs to reach the host and the answers to the
    host's vendor-specific requests.

    Inside the VST2 adapter the notifier is given the adapter's effect and the host callback, and
    the adapter forwards every vendor-specific call it does not handle itself:
    @code
    notifier.SetVst2Host(&effect, audioMaster);
    return notifier.HandleNKSRequest(index, value, ptr);
    @endcode
    Only that link lives here so far; no request is answered yet. Message thread; no lock. */

#include "platform/vst2/Vst2Abi.h"

#include <cstdint>

namespace Corvell::Platform::Vst2
{
class AudioEffectX;
}

namespace Corvell
{

class NKSHostNotifier
{
public:
    NKSHostNotifier() = default;
    virtual ~NKSHostNotifier() = default;

    NKSHostNotifier(const NKSHostNotifier&) = delete;
    NKSHostNotifier& operator=(const NKSHostNotifier&) = delete;

    /** The VST2 adapter's effect and its host callback (neither owned); null clears them. */
    void SetVst2Host(Platform::Vst2::AudioEffectX* effect, Platform::Vst2::audioMasterCallback hostCallback) noexcept
    {
        mEffect = effect;
        mHostCallback = effect != nullptr ? hostCallback : nullptr;
    }
    Platform::Vst2::AudioEffectX* GetVst2Effect() const noexcept { return mEffect; }
    Platform::Vst2::audioMasterCallback GetVst2HostCallback() const noexcept { return mHostCallback; }

    /** A host request: class in the upper 16 bits of `code`, property in the lower; `value` is the
        size of `data`. 1 when handled, 0 otherwise. */
    virtual int32_t HandleNKSRequest(int32_t code, int64_t value, void* data)
    {
        (void) code;
        (void) value;
        (void) data;
        return 0;
    }

private:
    Platform::Vst2::AudioEffectX* mEffect = nullptr;
    Platform::Vst2::audioMasterCallback mHostCallback = nullptr;
};

/** The shell's controller: the one object that owns a notifier. The VST2 adapter finds it by a
    cast of its edit controller, so that it needs nothing else of the controller's class. */
class INKSHostNotifierOwner
{
public:
    virtual ~INKSHostNotifierOwner() = default;
    virtual NKSHostNotifier& GetNKSHostNotifier() noexcept = 0;
};

} // namespace Corvell
