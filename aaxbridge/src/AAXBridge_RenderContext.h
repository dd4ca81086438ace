#pragma once

/** The render context of one instance: the host fills these pointer fields (addressed by field
    index, in this order) before each render call. */

#include "platform/aax/AAXMidi.h"

#include <cstddef>

class AAXBridge_Parameters;

/** Field 10: the instance's data model, stored by ResetFieldData. */
struct AAXBridge_PrivateData
{
    AAXBridge_Parameters* mParameters;
};

struct AAXBridge_RenderContext
{
    int32_t* mBypass;                     ///< 0: "MasterBypassID" as int32
    float* mSampleRate;                   ///< 1
    AAX_IMIDINode* mMidiInput;            ///< 2
    AAX_IMIDINode* mMidiOutput;           ///< 3
    AAX_IMIDINode* mTransportNode;        ///< 4
    float** mInputs;                      ///< 5
    float** mOutputs;                     ///< 6
    void* mUnused7;                       ///< 7: zeroed, unused
    int32_t* mBufferLength;               ///< 8
    void* mUnused9;                       ///< 9: zeroed, unused
    AAXBridge_PrivateData* mPrivateData;  ///< 10
};

/** Field indexes of the render context. */
enum AAXBridge_Field : AAX_CFieldIndex
{
    kField_Bypass = 0,
    kField_SampleRate = 1,
    kField_MidiInput = 2,
    kField_MidiOutput = 3,
    kField_Transport = 4,
    kField_AudioIn = 5,
    kField_AudioOut = 6,
    kField_Private7 = 7,
    kField_BufferLength = 8,
    kField_Private9 = 9,
    kField_PrivateData = 10,
    kFieldCount = 11
};

static_assert(offsetof(AAXBridge_RenderContext, mPrivateData) == kField_PrivateData * sizeof(void*));
static_assert(sizeof(AAXBridge_RenderContext) == kFieldCount * sizeof(void*));

/** The native render callback: one call for the instances [first, last). */
void AAXBridge_RenderCallback(void* const* first, void* const* last);
