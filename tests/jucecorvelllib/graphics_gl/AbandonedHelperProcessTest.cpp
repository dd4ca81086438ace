// JUCE starts small helper programs (gsettings for the display scale) and, when one is slow,
// gives up on it without waiting for it. Such a helper must not count as left over by the tests
// once it has ended: this test leaves one behind for the program's at-exit check.

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

namespace
{

TEST(AbandonedHelperProcess, AHelperNeverWaitedForIsNotLeftOverOnceItHasEnded)
{
    juce::ChildProcess helper;
    ASSERT_TRUE(helper.start("/bin/true", 0));
}

} // namespace
