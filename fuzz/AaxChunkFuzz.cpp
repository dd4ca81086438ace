// The AAX bridge's chunk readers: the module chunk's length check on its own, the controls
// chunk's reader, and SetChunk of both chunk ids on a data model. The input is the whole chunk
// record as a host hands it over (header, then data); its size field is the input's length.

#include "aaxbridge/src/AAXBridge_Parameters.h"
#include "aaxbridge/src/ModuleChunk.h"
#include "aaxbridge/src/ModuleLocation.h"
#include "platform/aax/ControlsChunk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static AAXBridge_Parameters* model = [] {
        auto* created = new AAXBridge_Parameters(AAXBridge::ModuleLocation {});
        created->Initialize(nullptr);
        return created;
    }();
    if (size > (1u << 24))
        return 0;

    // Records are 4-byte aligned and at least a header long, as hosts hand them over.
    std::vector<int32_t> storage((std::max<size_t>(size, AAX_kChunkHeaderSize + 4) + 3) / 4, 0);
    std::memcpy(storage.data(), data, size);
    auto* record = reinterpret_cast<AAX_SPlugInChunk*>(storage.data());
    record->fSize = static_cast<int32_t>(size);

    if (const auto state = AAXBridge::ReadModuleChunkState(*record))
        if (!state->empty() && (state->data() < record->fData || state->data() + state->size() > record->fData + (size - AAX_kChunkHeaderSize)))
            __builtin_trap();
    if (size >= static_cast<size_t>(AAX_kChunkHeaderSize))
        (void) AAX_ControlsChunk::Read({ record->fData, size - AAX_kChunkHeaderSize });

    model->SetChunk(AAX_FourCC("Kstd"), record);
    model->SetChunk(AAX_FourCC("elck"), record);
    return 0;
}
