/*
 * Checks that notes played by the host come back to the controller as keyboard parameters. A block
 * goes through set-up, which takes in the notes, then tear-down, and timerCallback then delivers
 * the echoes to mHost.mFromProcessor, where the tests read them. That list grows until a test
 * clears it.
 */
#include "BridgeFixture.h"

#include <vector>

using namespace BridgeTest;

namespace
{
template <typename Sent>
std::vector<uint32_t> SentIds(const Sent& sent)
{
    std::vector<uint32_t> ids;
    for (const auto& [id, value] : sent)
        ids.push_back(id);
    return ids;
}
} // namespace

TEST_F(BridgeFixture, KeyboardEchoSendsEachPlayedNoteOnceInNoteOrder)
{
    HostBlock block;
    block.AddNoteOn(0, 72, 1.0f);
    block.AddNoteOn(0, 3, 0.5f);
    block.AddNoteOn(0, 64, 1.0f);
    block.AddNoteOn(0, 127, 1.0f);
    RunSetUp(block);
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, mHandler, true));
    mBridge->timerCallback();
    // The notes went in as 72, 3, 64, 127 and come out sorted by note number, so the order does
    // not show which was played first.
    const std::vector<uint32_t> expected { InternalId(kKeyboardNote1 + 3), InternalId(kKeyboardNote1 + 64),
                                           InternalId(kKeyboardNote1 + 72), InternalId(kKeyboardNote1 + 127) };
    EXPECT_EQ(SentIds(mHost.mFromProcessor), expected);
}

TEST_F(BridgeFixture, KeyboardEchoForgetsTheNotesOfThePreviousBlock)
{
    HostBlock first;
    first.AddNoteOn(0, 60, 1.0f);
    RunSetUp(first);
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, first.mData, 0, mHandler, true));
    mBridge->timerCallback();
    ASSERT_EQ(mHost.mFromProcessor.size(), 1u);
    // Without this, the echo of note 60 would still be in the list and the quiet block could not
    // be checked for emptiness.
    mHost.mFromProcessor.clear();

    // A block without notes echoes nothing; the next note is echoed alone.
    HostBlock quiet;
    RunSetUp(quiet);
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, quiet.mData, 0, mHandler, true));
    mBridge->timerCallback();
    EXPECT_TRUE(mHost.mFromProcessor.empty());

    HostBlock next;
    next.AddNoteOn(0, 61, 1.0f);
    RunSetUp(next);
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, next.mData, 0, mHandler, true));
    mBridge->timerCallback();
    EXPECT_EQ(SentIds(mHost.mFromProcessor), std::vector<uint32_t> { InternalId(kKeyboardNote1 + 61) });
}
