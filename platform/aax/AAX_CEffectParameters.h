#pragma once

/** The base of an effect's data model: one per instance, created by the effect's parameters
    factory. It keeps the parameter manager, the packet dispatcher and the host's controller,
    and gives every operation a default: parameter updates, the controls chunk (every
    parameter's value) and notifications.

    A derived data model overrides EffectInit to add its parameters, and whichever operations
    it answers differently.
*/

#include "platform/aax/AAXChunk.h"
#include "platform/aax/AAX_CPacketDispatcher.h"
#include "platform/aax/AAX_CParameterManager.h"

#include <cstdint>
#include <vector>

class AAX_IController;

class AAX_CEffectParameters
{
public:
    AAX_CEffectParameters() = default;
    virtual ~AAX_CEffectParameters() = default;

    AAX_CEffectParameters(const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator=(const AAX_CEffectParameters&) = delete;

    /** Stores the controller and runs EffectInit. */
    virtual AAX_Result Initialize(AAX_IController* controller);
    virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size);
    /** Sets the parameter, marks its packet dirty and counts a change. -20001 for an unknown id. */
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource source);
    /** Zeroes a private data block of the render context. */
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size);

    virtual AAX_Result GetNumberOfChunks(int32_t* count);
    virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId);
    /** The size of the whole chunk record, header included. */
    virtual AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size);
    /** Fills a record of the size GetChunkSize gave. */
    virtual AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk);
    virtual AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk);
    /** Whether a chunk equals the current state; only the controls chunk is compared. */
    virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual);

    /** Where a data model adds its parameters. */
    virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

    /** Asks the host to set a parameter (automation); without a host the value is set here. */
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value);
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) const;
    AAX_Result TouchParameter(AAX_CParamID id);
    AAX_Result ReleaseParameter(AAX_CParamID id);
    /** Posts the dirty packets to the render context (the host calls it before rendering). */
    virtual AAX_Result GenerateCoefficients();
    /** The count of value changes made by updates. */
    int32_t GetNumberOfChanges() const noexcept { return mNumPlugInChanges; }

    AAX_IController* Controller() const noexcept { return mController; }
    AAX_CParameterManager& Parameters() noexcept { return mParameterManager; }
    const AAX_CParameterManager& Parameters() const noexcept { return mParameterManager; }

protected:
    /** The controls chunk's data for the current values. */
    std::vector<unsigned char> BuildControlsChunkData() const;
    /** Fills a record with the controls chunk's header and the given data. */
    static void FillChunkRecord(AAX_SPlugInChunk& chunk, AAX_CTypeID chunkId, int32_t version, const char* name,
                                const std::vector<unsigned char>& data);
    /** Reads a controls chunk and sets every parameter it names; nothing when it is malformed. */
    AAX_Result SetControlsChunk(const AAX_SPlugInChunk& chunk);

    AAX_CParameterManager mParameterManager;
    AAX_CPacketDispatcher mPacketDispatcher;
    AAX_IController* mController = nullptr;
    int32_t mNumPlugInChanges = 0;
};
