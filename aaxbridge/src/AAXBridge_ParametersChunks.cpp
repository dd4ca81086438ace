// The two chunks of an instance: the controls chunk ('elck', every AAX parameter) and the
// module chunk ('Kstd', the hosted module's own state, length-prefixed).

#include "aaxbridge/src/AAXBridge_Parameters.h"

#include "aaxbridge/src/BridgeConstants.h"
#include "aaxbridge/src/ModuleChunk.h"
#include "basictools/log/CLog.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"

#include <cstring>

using Corvell::CLog;
using Corvell::WrapperLib::GuardHostCall;

namespace
{

void LogChunkCall(const char* call, const char* direction, AAX_CTypeID chunkId, int32_t size)
{
    CLog::Log("parameters", Corvell::kLogInfo, call, direction, chunkId, " size = ", size);
}

} // namespace

// The count has to match the cases of GetChunkIDFromIndex, which answers indices 0 and 1 and gives
// id 0 with an error for others.
AAX_Result AAXBridge_Parameters::GetNumberOfChunks(int32_t* count)
{
    if (count == nullptr)
        return AAX_ERROR_NO_OBJECT;
    *count = 2;
    return AAX_SUCCESS;
}

AAX_Result AAXBridge_Parameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId)
{
    if (chunkId == nullptr)
        return AAX_ERROR_NO_OBJECT;
    switch (index)
    {
        case 0: *chunkId = AAX_kControlsChunkID; return AAX_SUCCESS;
        case 1: *chunkId = AAXBridge::cWrapper_ProductID; return AAX_SUCCESS;
        default: *chunkId = 0; return AAX_ERROR_CHUNK_INDEX;
    }
}

// First half of a two-step exchange: it measures a chunk and remembers the result, and GetChunk
// refuses to write what was not measured here. mChunkMutex protects that remembered state between
// host threads.
AAX_Result AAXBridge_Parameters::GetChunkSize(AAX_CTypeID chunkId, uint32_t* size)
{
    return GuardHostCall("AAXBridge_Parameters::GetChunkSize", AAX_ERROR_CHUNK_SIZE, [&] {
        if (size == nullptr)
            return AAX_ERROR_NO_OBJECT;
        std::lock_guard<std::mutex> lock(mChunkMutex);
        if (chunkId == AAXBridge::cWrapper_ProductID)
        {
            mModuleChunkSize = 0;
            if (mFakeHost != nullptr)
            {
                int32_t chunkSize = 0;
                // With a null data pointer GetState is used only to measure; GetChunk later swaps
                // the arguments to have the state written.
                mFakeHost->GetState(&chunkSize, nullptr);
                mModuleChunkSize = chunkSize;
                *size = static_cast<uint32_t>(chunkSize);
            }
            return AAX_SUCCESS;
        }
        if (chunkId == AAX_kControlsChunkID)
        {
            // The data is kept as well as its size, and GetChunk writes this copy. The reported
            // size adds the chunk header, so 100 bytes of data give AAX_kChunkHeaderSize + 100.
            mControlsChunkData = BuildControlsChunkData();
            mControlsChunkMeasured = true;
            *size = static_cast<uint32_t>(AAX_kChunkHeaderSize + mControlsChunkData.size());
            return AAX_SUCCESS;
        }
        *size = 0;
        return AAX_ERROR_CHUNK_ID;
    });
}

// Second half of the exchange. A successful call uses up the measurement, so the next one has to
// be preceded by GetChunkSize again. An fSize of 0 states no capacity and is accepted; with 500
// bytes measured, an fSize of 400 is refused.
AAX_Result AAXBridge_Parameters::GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk)
{
    return GuardHostCall("AAXBridge_Parameters::GetChunk", AAX_ERROR_CHUNK_SIZE, [&] {
        if (chunk == nullptr)
            return AAX_ERROR_NO_OBJECT;
        std::lock_guard<std::mutex> lock(mChunkMutex);
        LogChunkCall("AAXBridge_Parameters::GetChunk", " IN ", chunkId, chunk->fSize);
        if (chunkId == AAXBridge::cWrapper_ProductID)
        {
            if (mFakeHost == nullptr)
                return AAX_SUCCESS;
            // The record was sized by GetChunkSize: only what was measured then is written.
            if (mModuleChunkSize < AAXBridge::kModuleChunkOverhead
                || (chunk->fSize != 0 && chunk->fSize < mModuleChunkSize))
                return AAX_ERROR_CHUNK_SIZE;
            mFakeHost->GetState(nullptr, reinterpret_cast<int32_t*>(chunk->fData));
            chunk->fSize = mModuleChunkSize;
            mModuleChunkSize = 0;
            LogChunkCall("AAXBridge_Parameters::GetChunk", " OUT ", chunkId, chunk->fSize);
            return AAX_SUCCESS;
        }
        if (chunkId == AAX_kControlsChunkID)
        {
            const auto measured = static_cast<int32_t>(AAX_kChunkHeaderSize + mControlsChunkData.size());
            // The data is built again only to compare sizes. A value that changed without changing
            // the size does not show in the chunk, which holds the state at the time of measuring.
            if (!mControlsChunkMeasured || BuildControlsChunkData().size() != mControlsChunkData.size()
                || (chunk->fSize != 0 && chunk->fSize < measured))
                return AAX_ERROR_CHUNK_SIZE;
            FillChunkRecord(*chunk, chunkId, AAX_kControlsChunkVersion, AAX_kControlsChunkName, mControlsChunkData);
            mControlsChunkMeasured = false;
            return AAX_SUCCESS;
        }
        return AAX_ERROR_CHUNK_ID;
    });
}

// The exclusion lives until the lambda returns, so it covers both the module's chunk and the base
// class's. The null test comes first, so a missing chunk does not interrupt the sound.
AAX_Result AAXBridge_Parameters::SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk)
{
    return GuardHostCall("AAXBridge_Parameters::SetChunk", AAX_ERROR_CHUNK_SIZE, [&] {
        if (chunk == nullptr)
            return AAX_ERROR_NO_OBJECT;
        // Render calls skip this instance until the chunk is applied.
        AAXBridge::RenderGate::Exclusion exclusive(mRenderGate);
        LogChunkCall("AAXBridge_Parameters::SetChunk", " IN ", chunkId, chunk->fSize);
        if (chunkId == AAXBridge::cWrapper_ProductID)
            return SetModuleChunk(*chunk);
        return AAX_CEffectParameters::SetChunk(chunkId, chunk);
    });
}

// Called with the render gate held. The chunk is checked before anything is applied, so a
// malformed one leaves the module's state as it was. With no module hosted, a well-formed chunk is
// accepted without effect.
AAX_Result AAXBridge_Parameters::SetModuleChunk(const AAX_SPlugInChunk& chunk)
{
    if (!AAXBridge::ReadModuleChunkState(chunk))
        return AAX_ERROR_CHUNK_SIZE;
    if (mFakeHost != nullptr)
    {
        // The data is passed on exactly as it lies in the chunk, with fSize as its length.
        mFakeHost->SetState(static_cast<uint32_t>(chunk.fSize), reinterpret_cast<const int32_t*>(chunk.fData));
        LogChunkCall("AAXBridge_Parameters::SetChunk", " OUT ", AAXBridge::cWrapper_ProductID, chunk.fSize);
    }
    return AAX_SUCCESS;
}
