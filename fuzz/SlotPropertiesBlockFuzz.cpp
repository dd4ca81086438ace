// The slot-properties block of a host state: whatever reads is written and read back the same.

#include "wrapperlib/src/VST3/SlotPropertiesBlock.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::WrapperLib;
    const std::string_view block(reinterpret_cast<const char*>(data), size);
    std::vector<SlotPropertyMaps> slots;
    if (!ReadSlotPropertiesBlock(block, slots))
        return 0;
    std::vector<SlotPropertyMaps> again;
    if (!ReadSlotPropertiesBlock(WriteSlotPropertiesBlock(slots), again) || again != slots)
        std::abort();
    return 0;
}
