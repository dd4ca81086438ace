/*
 * Holds an effect's parameter state and moves values between host, parameters and render context.
 * A set request goes to the controller when there is one, and the value changes only in
 * UpdateParameterNormalizedValue, which also marks the parameter's packet dirty for the next
 * GenerateCoefficients. The controls chunk is built afresh from the current values for each size,
 * get and compare call. Loading a chunk runs through the same update, so restored values reach the
 * render context as well.
 */
#include "platform/aax/AAX_CEffectParameters.h"

#include "platform/aax/AAXHost.h"
#include "platform/aax/ControlsChunk.h"

#include <algorithm>
#include <cstring>

AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* controller)
{
    // Stored before EffectInit, so an override can already use the controller.
    mController = controller;
    return EffectInit();
}

AAX_Result AAX_CEffectParameters::NotificationReceived(AAX_CTypeID, const void*, uint32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource)
{
    AAX_CParameter* parameter = id != nullptr ? mParameterManager.GetParameterByID(id) : nullptr;
    if (parameter == nullptr)
        return AAX_ERROR_UNKNOWN_PARAMETER;
    // The change test compares stored values, after clamping and rounding: a Boolean at 1 that
    // receives 0.7 stays 1, so its packet becomes dirty but the change count stays as it was.
    const double previous = parameter->GetNormalizedValue();
    parameter->SetNormalizedValue(value);
    const AAX_Result result = mPacketDispatcher.SetDirty(id);
    if (parameter->GetNormalizedValue() != previous)
        ++mNumPlugInChanges;
    return result;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* data, uint32_t size)
{
    // The field index plays no part here, and a null block is accepted as nothing to clear.
    if (data != nullptr)
        std::memset(data, 0, size);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* count)
{
    if (count == nullptr)
        return AAX_ERROR_NO_OBJECT;
    *count = 1;
    return AAX_SUCCESS;
}

// Index 0 is the sole valid one; any other index writes id 0 and returns AAX_ERROR_CHUNK_INDEX.
AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId)
{
    if (chunkId == nullptr)
        return AAX_ERROR_NO_OBJECT;
    *chunkId = index == 0 ? AAX_kControlsChunkID : 0;
    return index == 0 ? AAX_SUCCESS : AAX_ERROR_CHUNK_INDEX;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID chunkId, uint32_t* size)
{
    if (size == nullptr)
        return AAX_ERROR_NO_OBJECT;
    *size = 0;
    // An unknown id leaves the size at 0 along with the error.
    if (chunkId != AAX_kControlsChunkID)
        return AAX_ERROR_CHUNK_ID;
    *size = static_cast<uint32_t>(AAX_kChunkHeaderSize + BuildControlsChunkData().size());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return AAX_ERROR_NO_OBJECT;
    if (chunkId != AAX_kControlsChunkID)
        return AAX_ERROR_CHUNK_ID;
    const std::vector<unsigned char> data = BuildControlsChunkData();
    // On entry fSize is the room the caller has, header included, so it must be set before the
    // call. A larger record is accepted, and FillChunkRecord then overwrites fSize with the size
    // really used.
    if (chunk->fSize < AAX_kChunkHeaderSize + static_cast<int32_t>(data.size()))
        return AAX_ERROR_CHUNK_SIZE;
    FillChunkRecord(*chunk, chunkId, AAX_kControlsChunkVersion, AAX_kControlsChunkName, data);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return AAX_ERROR_NO_OBJECT;
    if (chunkId != AAX_kControlsChunkID)
        return AAX_ERROR_CHUNK_ID;
    return SetControlsChunk(*chunk);
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual)
{
    if (chunk == nullptr || isEqual == nullptr)
        return AAX_ERROR_NO_OBJECT;
    *isEqual = true;
    // A chunk with another id counts as equal, so it never reports a difference.
    if (chunk->fChunkID != AAX_kControlsChunkID)
        return AAX_SUCCESS;
    // The comparison is byte for byte on freshly built data. The size test comes first, so fData
    // is read only when the chunk claims exactly as many bytes as were built.
    const std::vector<unsigned char> data = BuildControlsChunkData();
    *isEqual = chunk->fSize == AAX_kChunkHeaderSize + static_cast<int32_t>(data.size())
        && std::equal(data.begin(), data.end(), chunk->fData);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID id, double value)
{
    if (id == nullptr || mParameterManager.GetParameterByID(id) == nullptr)
        return AAX_ERROR_UNKNOWN_PARAMETER;
    // With a controller the value is not changed here: the host gets the request, and
    // GetParameterNormalizedValue returns the old value until the host's update arrives.
    if (mController != nullptr)
        return mController->RequestParameterValue(id, value);
    return UpdateParameterNormalizedValue(id, value, AAX_eUpdateSource_Parameter);
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID id, double* value) const
{
    const AAX_CParameter* parameter = id != nullptr ? mParameterManager.GetParameterByID(id) : nullptr;
    if (parameter == nullptr || value == nullptr)
        return AAX_ERROR_UNKNOWN_PARAMETER;
    *value = parameter->GetNormalizedValue();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID id)
{
    if (id == nullptr || mParameterManager.GetParameterByID(id) == nullptr)
        return AAX_ERROR_UNKNOWN_PARAMETER;
    // Without a controller a known parameter succeeds with no effect; the id is checked first
    // either way.
    return mController != nullptr ? mController->TouchParameter(id) : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID id)
{
    if (id == nullptr || mParameterManager.GetParameterByID(id) == nullptr)
        return AAX_ERROR_UNKNOWN_PARAMETER;
    return mController != nullptr ? mController->ReleaseParameter(id) : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GenerateCoefficients()
{
    // Before Initialize has supplied a controller this returns AAX_ERROR_NO_OBJECT and the packets
    // stay dirty.
    return mPacketDispatcher.Dispatch(mController, mParameterManager);
}

// Entries follow the manager's index order and hold normalized values, the same form
// SetControlsChunk feeds back into the update.
std::vector<unsigned char> AAX_CEffectParameters::BuildControlsChunkData() const
{
    std::vector<AAX_ControlsChunk::Entry> entries;
    entries.reserve(static_cast<size_t>(mParameterManager.NumParameters()));
    for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i)
    {
        const AAX_CParameter* parameter = mParameterManager.GetParameter(i);
        entries.push_back({ parameter->Identifier(), parameter->GetNormalizedValue() });
    }
    return AAX_ControlsChunk::Write(entries);
}

// Does not check the room in fData: the caller must have made sure that data.size() bytes fit, as
// GetChunk does through fSize.
void AAX_CEffectParameters::FillChunkRecord(AAX_SPlugInChunk& chunk, AAX_CTypeID chunkId, int32_t version,
                                            const char* name, const std::vector<unsigned char>& data)
{
    chunk.fSize = AAX_kChunkHeaderSize + static_cast<int32_t>(data.size());
    chunk.fVersion = version;
    chunk.fChunkID = chunkId;
    // Clearing the whole field and copying at most one byte less than its size leaves the name
    // terminated, with no old bytes after it.
    std::memset(chunk.fName, 0, sizeof(chunk.fName));
    std::strncpy(chunk.fName, name, sizeof(chunk.fName) - 1);
    if (!data.empty())
        std::memcpy(chunk.fData, data.data(), data.size());
}

AAX_Result AAX_CEffectParameters::SetControlsChunk(const AAX_SPlugInChunk& chunk)
{
    // Must precede the subtraction below: a size under the header's would give a negative number,
    // which turns into a huge length as size_t.
    if (chunk.fSize < AAX_kChunkHeaderSize)
        return AAX_ERROR_CHUNK_SIZE;
    // The data is parsed completely before the first parameter is set, so a malformed chunk leaves
    // the state untouched.
    const auto entries = AAX_ControlsChunk::Read(
        { chunk.fData, static_cast<size_t>(chunk.fSize - AAX_kChunkHeaderSize) });
    if (!entries)
        return AAX_ERROR_CHUNK_SIZE;
    // Parameters the chunk names but this instance lacks (a module without them) are passed over.
    AAX_Result result = AAX_SUCCESS;
    for (const auto& entry : *entries)
        if (mParameterManager.GetParameterByID(entry.mId) != nullptr)
        {
            // Goes through the virtual update, so a derived class sees chunk values too, marked by
            // their source. A failure does not end the loop: later entries are still applied and
            // the last error is returned. Parameters the chunk does not name keep their values.
            const AAX_Result updated = UpdateParameterNormalizedValue(entry.mId.c_str(), entry.mValue,
                                                                      AAX_eUpdateSource_Chunk);
            if (updated != AAX_SUCCESS)
                result = updated;
        }
    return result;
}
