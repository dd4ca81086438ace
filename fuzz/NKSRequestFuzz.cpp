// An NKS host's vendor-specific requests: the code, the size it claims and the bytes it hands.

#include "wrapperlib/src/VST3/NKSHostNotifier.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // code (4 bytes), size flag (1 byte), then the payload the host hands.
    if (size < 5)
        return 0;
    static const bool quiet = [] {
        std::cout.setstate(std::ios::failbit);
        return true;
    }();
    (void) quiet;
    int32_t code = 0;
    std::memcpy(&code, data, 4);
    const bool claimsNoSize = (data[4] & 1) != 0;
    std::vector<std::uint8_t> payload(data + 5, data + size);
    // A host that claims no size hands a buffer as large as any answer needs.
    if (claimsNoSize && payload.size() < 16)
        payload.resize(16);
    const int64_t value = claimsNoSize ? 0 : static_cast<int64_t>(payload.size());
    Corvell::NKSHostNotifier notifier;
    (void) notifier.HandleNKSRequest(code, value, payload.empty() ? nullptr : payload.data());
    return 0;
}
