#pragma once

#include "platform/engine/ProcessorInterface.h"
#include "wrapperlib/src/CorvellProcessor/LockFreeQueue.h"
#include "wrapperlib/src/CorvellProcessor/MessageQueue.h"

#include <cstddef>
#include <cstdint>

namespace Corvell::WrapperLib
{

/** A parameter edit from the editor thread for the audio thread. */
struct ParamInputItem
{
    int32_t instrumentKey = 0;    ///< instrument of the slot when the edit was made
    int32_t globalParamId = 0;
    float normalizedValue = 0.0f;
};

static_assert (sizeof (ParamInputItem) == 12);
static_assert (offsetof (ParamInputItem, instrumentKey) == 0);
static_assert (offsetof (ParamInputItem, globalParamId) == 4);
static_assert (offsetof (ParamInputItem, normalizedValue) == 8);

/** A parameter value one slot's processing sends to another slot. */
struct SlotParamItem
{
    int32_t globalParamId = 0;
    float normalizedValue = 0.0f;
    int32_t sampleOffset = 0;
};

static_assert (sizeof (SlotParamItem) == 12);
static_assert (offsetof (SlotParamItem, globalParamId) == 0);
static_assert (offsetof (SlotParamItem, normalizedValue) == 4);
static_assert (offsetof (SlotParamItem, sampleOffset) == 8);

// The queues of the process-data bridge, one set per slot index.
using MessageInputQueue = LockFreeQueue<Processor::DataMessage, 4096>;       // editor -> audio
using ParamInputQueue = LockFreeQueue<ParamInputItem, 16384>;               // editor -> audio
using SlotParamQueue = LockFreeQueue<SlotParamItem, 1792>;                  // audio -> audio (another slot)
using MidiInputQueue = LockFreeQueue<Processor::MIDIPacket, 1024>;          // editor -> audio
using DeferredMidiQueue = LockFreeQueue<Processor::MIDIPacket, 1024>;       // audio -> a later block
using MessageOutputQueue = MessageQueue;                                    // audio -> message thread
using ParamOutputQueue = LockFreeQueue<Processor::ParameterPacket, 4096>;   // audio -> message thread
using MessageReturnQueue = LockFreeQueue<Processor::DataMessage, 4096>;     // audio -> message thread

} // namespace Corvell::WrapperLib
