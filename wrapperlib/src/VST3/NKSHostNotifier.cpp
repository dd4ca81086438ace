// The NKS host notifier: outgoing vendor-specific messages and the answers to the host's
// property requests. The property numbers and their values are fixed by the hosts' protocol.

#include "wrapperlib/src/VST3/NKSHostNotifier.h"

#include "platform/nks/NKSInterfaces.h"
#include "platform/vst2/AudioEffectX.h"

#include <array>
#include <cstring>
#include <iostream>

namespace Corvell
{

namespace
{

/** One property the host may read, describe or set. */
struct NKSProperty
{
    uint16_t number;
    bool readable;       ///< answered by a read request
    int64_t readValue;   ///< what a read writes
    uint8_t readSize;    ///< in bytes: 1, 4 or 8
    bool settable;       ///< the describe answer's flag
};

constexpr std::array<NKSProperty, 5> kProperties = { {
    { 12, true, 3, 4, false },
    { 13, true, 0, 4, true },  // the view mode
    { 22, false, 0, 1, false },
    { 28, true, 1, 1, false },
    { 32, true, 2, 8, true },  // the host's version
} };

constexpr uint16_t kViewModeProperty = 13;
constexpr uint16_t kHostVersionProperty = 32;
// A describe answer: the size as int64, then the settable flag.
constexpr int64_t kDescribeAnswerSize = 9;

const NKSProperty* FindProperty(uint16_t number) noexcept
{
    for (const NKSProperty& property : kProperties)
        if (property.number == number)
            return &property;
    return nullptr;
}

// A known size that cannot hold the answer is refused; hosts that give no size are trusted.
bool Fits(int64_t value, int64_t needed) noexcept
{
    return value <= 0 || value >= needed;
}

int32_t HandleRead(uint16_t number, int64_t value, void* data)
{
    const NKSProperty* property = FindProperty(number);
    if (property == nullptr || !property->readable || data == nullptr || !Fits(value, property->readSize))
        return 0;
    switch (property->readSize)
    {
        case 1:
        {
            const auto byte = static_cast<uint8_t>(property->readValue);
            std::memcpy(data, &byte, 1);
            break;
        }
        case 4:
        {
            const auto word = static_cast<int32_t>(property->readValue);
            std::memcpy(data, &word, 4);
            break;
        }
        default: std::memcpy(data, &property->readValue, 8); break;
    }
    return 1;
}

int32_t HandleDescribe(uint16_t number, int64_t value, void* data)
{
    const NKSProperty* property = FindProperty(number);
    if (property == nullptr)
        return 0;
    if (data != nullptr)
    {
        if (!Fits(value, kDescribeAnswerSize))
            return 0;
        const int64_t size = property->readSize;
        const uint8_t settable = property->settable ? 1 : 0;
        auto* bytes = static_cast<uint8_t*>(data);
        std::memcpy(bytes, &size, 8);
        bytes[8] = settable;
    }
    return 1;
}

int32_t HandleSet(uint16_t number, int64_t value, const void* data)
{
    if (data == nullptr)
        return 0;
    if (number == kViewModeProperty && value == 4)
    {
        int32_t mode = 0;
        std::memcpy(&mode, data, 4);
        const char* name = mode == 2 ? "compact" : mode == 1 ? "big" : "not embedded";
        std::cout << "Set the plugin to " << name << " view" << std::endl;
        return 1;
    }
    if (number == kHostVersionProperty && value == 8)
    {
        int64_t version = 0;
        std::memcpy(&version, data, 8);
        std::cout << "Current host version is: " << version << std::endl;
        return 1;
    }
    return 0;
}

} // namespace

bool NKSHostNotifier::SendKeyColor(uint8_t key, uint8_t state)
{
    const uint8_t bytes[2] = { key, state };
    return SendVendorSpecific(kKeyColorMessage, bytes, 2);
}

bool NKSHostNotifier::SendKeyPress(uint8_t key, uint8_t pressed)
{
    const uint8_t bytes[2] = { key, pressed };
    return SendVendorSpecific(kKeyPressMessage, bytes, 2);
}

bool NKSHostNotifier::SendByte22(uint8_t value)
{
    return SendVendorSpecific(kByte22Message, &value, 1);
}

bool NKSHostNotifier::SendVendorSpecific(uint16_t operation, const void* data, uint64_t size)
{
    const int32_t index = nks::kOutgoingMessage | static_cast<int32_t>(operation);
    // The hosts' calls take a non-const pointer; they only read the bytes.
    void* bytes = const_cast<void*>(data);
    if (nks::INKSHost* host = mHost.load(std::memory_order_acquire))
        return host->hostCallback(index, static_cast<Steinberg::int64>(size), bytes, 0.0f) != 0;
    Platform::Vst2::AudioEffectX* effect = mEffect.load(std::memory_order_acquire);
    const Platform::Vst2::audioMasterCallback hostCallback = mHostCallback.load(std::memory_order_acquire);
    if (hostCallback == nullptr || effect == nullptr || effect->canHostDo(kVst2HostCapability) <= 0)
        return false;
    const auto value = static_cast<Platform::Vst2::VstIntPtr>(static_cast<int32_t>(size));
    return hostCallback(effect->getAeffect(), Platform::Vst2::audioMasterVendorSpecific, index, value, bytes, 0.0f) == 1;
}

bool NKSHostNotifier::IsNKSHost() const
{
    if (mHost.load(std::memory_order_acquire) != nullptr)
        return true;
    // -1 is a host's "no": only a positive answer counts.
    Platform::Vst2::AudioEffectX* effect = mEffect.load(std::memory_order_acquire);
    return effect != nullptr && mHostCallback.load(std::memory_order_acquire) != nullptr
           && effect->canHostDo(kVst2HostCapability) > 0;
}

int32_t NKSHostNotifier::HandleNKSRequest(int32_t code, int64_t value, void* data)
{
    const int32_t requestClass = code & nks::kRequestClassMask;
    const auto property = static_cast<uint16_t>(code & nks::kPropertyMask);
    switch (requestClass)
    {
        case nks::kRequestRead: return HandleRead(property, value, data);
        case nks::kRequestDescribe: return HandleDescribe(property, value, data);
        case nks::kRequestSet: return HandleSet(property, value, data);
        default: return 0;
    }
}

} // namespace Corvell
