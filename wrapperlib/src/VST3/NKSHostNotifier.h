#pragma once

/** The controller's link to an NKS host: the outgoing messages (key colours and key presses of
    the host's light guide) and the answers to the host's vendor-specific requests.

    A VST3 host that speaks NKS offers its interface from the host context; the controller hands
    it over. Inside the VST2 adapter the notifier is given the adapter's effect and the host
    callback, and the adapter forwards every vendor-specific call it does not handle itself:
    @code
    notifier.SetVst2Host(&effect, audioMaster);
    return notifier.HandleNKSRequest(index, value, ptr);
    @endcode
    Message thread; no lock. */

#include "platform/vst2/Vst2Abi.h"

#include <atomic>
#include <cstdint>

namespace Corvell::Platform::Vst2
{
class AudioEffectX;
}

namespace nks
{
class INKSHost;
}

namespace Corvell
{

class NKSHostNotifier
{
public:
    /** Outgoing message numbers, below the outgoing class. */
    static constexpr uint16_t kKeyPressMessage = 19;
    static constexpr uint16_t kKeyColorMessage = 20;
    static constexpr uint16_t kByte22Message = 22;
    /** What a VST2 host answers to this can-do when it takes the vendor-specific messages. */
    static constexpr const char* kVst2HostCapability = "NIMKPIVendorSpecificCallbacks";

    NKSHostNotifier() = default;
    virtual ~NKSHostNotifier() = default;

    NKSHostNotifier(const NKSHostNotifier&) = delete;
    NKSHostNotifier& operator=(const NKSHostNotifier&) = delete;

    virtual bool SendKeyColor(uint8_t key, uint8_t state);
    virtual bool SendKeyPress(uint8_t key, uint8_t pressed);
    virtual bool SendByte22(uint8_t value);
    /** One outgoing message: class "KI" with `operation`, `size` bytes at `data`. True when
        the host accepted it. */
    virtual bool SendVendorSpecific(uint16_t operation, const void* data, uint64_t size);

    /** Whether the host takes the messages: a VST3 host's interface is set, or the VST2 host
        answers yes to the capability query. */
    bool IsNKSHost() const;

    /** The VST2 adapter's effect and its host callback (neither owned); null clears them. */
    void SetVst2Host(Platform::Vst2::AudioEffectX* effect, Platform::Vst2::audioMasterCallback hostCallback) noexcept
    {
        mHostCallback.store(effect != nullptr ? hostCallback : nullptr, std::memory_order_release);
        mEffect.store(effect, std::memory_order_release);
    }
    Platform::Vst2::AudioEffectX* GetVst2Effect() const noexcept { return mEffect.load(std::memory_order_acquire); }
    Platform::Vst2::audioMasterCallback GetVst2HostCallback() const noexcept
    {
        return mHostCallback.load(std::memory_order_acquire);
    }

    /** The VST3 host's NKS interface, not owned (the controller holds the reference); null
        clears it. */
    void SetHostInterface(nks::INKSHost* host) noexcept { mHost.store(host, std::memory_order_release); }
    nks::INKSHost* GetHostInterface() const noexcept { return mHost.load(std::memory_order_acquire); }

    /** A host request: class in the upper 16 bits of `code`, property in the lower; `value` is the
        size of `data` in bytes. 1 when handled, 0 otherwise. A positive size smaller than the
        answer is refused rather than overrun; a size of 0 or less is taken as unknown. */
    virtual int32_t HandleNKSRequest(int32_t code, int64_t value, void* data);

private:
    // The VST2 adapter sets its effect on the host's thread after initialize, while parameter
    // edits posted earlier may already ask the message thread to light the host's keys.
    std::atomic<Platform::Vst2::AudioEffectX*> mEffect { nullptr };
    std::atomic<Platform::Vst2::audioMasterCallback> mHostCallback { nullptr };
    std::atomic<nks::INKSHost*> mHost { nullptr };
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
