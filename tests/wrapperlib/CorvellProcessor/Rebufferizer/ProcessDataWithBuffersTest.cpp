/*
 * Pins down the record that carries a host block: its defaults and allocated lists, the room left
 * for parameters, access to the slot MIDI lists, and their reset. The tests set the counts by hand
 * and then call the record's methods, because the counts decide which entries are in use while the
 * storage behind them stays the same size. Counts beyond that storage are tried too, with the
 * results or log lines they must give.
 */
#include "wrapperlib/src/CorvellProcessor/ProcessDataWithBuffers.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using Corvell::WrapperLib::ProcessDataWithBuffers;

TEST (ProcessDataWithBuffers, NewRecordHoldsDefaultTransportAndEmptyLists)
{
    ProcessDataWithBuffers data;
    EXPECT_EQ (data.sampleRate, 44100.0f);
    EXPECT_EQ (data.tempo, 120.0f);
    EXPECT_EQ (data.transport.sampleRate, 44100.0f);
    EXPECT_EQ (data.transport.tempo, 120.0f);
    EXPECT_EQ (data.numSamples, 0u);
    EXPECT_EQ (data.numParamsIn, 0u);
    EXPECT_EQ (data.numSlotMidiOut, 0u);
    EXPECT_EQ (data.outputs, nullptr);
    ASSERT_NE (data.midiIn, nullptr);
    ASSERT_NE (data.midiOut, nullptr);
    ASSERT_NE (data.paramsIn, nullptr);
    ASSERT_NE (data.paramsOut, nullptr);
    ASSERT_NE (data.messagesIn, nullptr);
    ASSERT_NE (data.slotMidiOut, nullptr);

    // The storage is zeroed, not default-constructed: the engine reads raw bytes.
    EXPECT_EQ (data.midiIn[0].byteCount, 0);
    // The last entry is read to show that the zeroing reaches the end of the array.
    EXPECT_EQ (data.paramsIn[ProcessDataWithBuffers::kParamsInCapacity - 1].id, 0);
    for (uint32_t i = 0; i < ProcessDataWithBuffers::kSlotMidiOutLists; ++i)
    {
        // Stops the test before the lines below would go through a null list.
        ASSERT_NE (data.slotMidiOut[i], nullptr);
        EXPECT_NE (data.slotMidiOut[i]->items, nullptr);
        EXPECT_EQ (data.slotMidiOut[i]->count, 0u);
    }
}

TEST (ProcessDataWithBuffers, FreeParameterCapacityCountsDownToZero)
{
    ProcessDataWithBuffers data;
    EXPECT_EQ (data.FreeParameterCapacity(), 16384u);
    data.numParamsIn = 16000;
    EXPECT_EQ (data.FreeParameterCapacity(), 384u);
    data.numParamsIn = 16384;
    EXPECT_EQ (data.FreeParameterCapacity(), 0u);
    // A count above the capacity must give 0; a plain unsigned 16384 - 20000 would wrap to a huge
    // number.
    data.numParamsIn = 20000;
    EXPECT_EQ (data.FreeParameterCapacity(), 0u);
}

TEST (ProcessDataWithBuffers, SlotMidiOutputIsValidOnlyForKnownSlots)
{
    KeystrandTest::LogCapture log ({ "midi error" });
    ProcessDataWithBuffers data;
    data.numSlotMidiOut = 2;

    const auto first = data.GetSlotMidiOutput (1);
    EXPECT_TRUE (first.valid);
    EXPECT_EQ (first.capacity, 1024u);
    EXPECT_EQ (first.list, data.slotMidiOut[1]);

    // Slots count from 0, so with two slots in use index 2 is the first unknown one.
    EXPECT_FALSE (data.GetSlotMidiOutput (2).valid);
    EXPECT_TRUE (log.HasLine ("midi", "error", "Trying to access a midi output buffer for an unknown slot"));

    // A record has four lists, whatever the count says.
    data.numSlotMidiOut = 6;
    EXPECT_TRUE (data.GetSlotMidiOutput (3).valid);
    EXPECT_FALSE (data.GetSlotMidiOutput (4).valid);
}

TEST (ProcessDataWithBuffers, CheckMidiOutputsEmptiesListsAndLogsTooManySlots)
{
    KeystrandTest::LogCapture log ({ "midi error" });
    ProcessDataWithBuffers data;
    data.numMidiOut = 7;
    for (uint32_t i = 0; i < ProcessDataWithBuffers::kSlotMidiOutLists; ++i)
        data.slotMidiOut[i]->count = 3;

    data.numSlotMidiOut = 2;
    data.CheckMidiOutputs();
    EXPECT_EQ (data.numMidiOut, 0u);
    EXPECT_EQ (data.slotMidiOut[0]->count, 0u);
    EXPECT_EQ (data.slotMidiOut[1]->count, 0u);
    // Only lists below the slot count are emptied; the third keeps its 3 entries.
    EXPECT_EQ (data.slotMidiOut[2]->count, 3u);
    EXPECT_EQ (log.Count ("slot midi outputs"), 0u);

    data.numSlotMidiOut = 5;
    data.CheckMidiOutputs();
    // With five slots asked for, the four existing lists are still emptied and the excess is
    // logged.
    EXPECT_EQ (data.slotMidiOut[3]->count, 0u);
    EXPECT_TRUE (log.HasLine ("midi", "error",
        "The engine requires 5 slot midi outputs, but ProcessDataWithBuffers supports a maximum of 4"));
}
