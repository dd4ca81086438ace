#include "wrapperlib/src/VST3/JuceRuntime.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using Corvell::WrapperLib::JuceRuntime;

TEST(JuceRuntime, TheLastHoldShutsDownWhatTheFirstStarted)
{
    ASSERT_EQ(JuceRuntime::GetHoldCount(), 0) << "an earlier test left a holder alive";
    ASSERT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);

    auto first = std::make_unique<JuceRuntime::Hold>();
    EXPECT_TRUE(JuceRuntime::IsInitialised());
    EXPECT_NE(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    {
        // A controller and a bridge hold the same runtime: one going keeps it for the other.
        const JuceRuntime::Hold second;
        EXPECT_EQ(JuceRuntime::GetHoldCount(), 2);
    }
    EXPECT_EQ(JuceRuntime::GetHoldCount(), 1);
    EXPECT_NE(juce::MessageManager::getInstanceWithoutCreating(), nullptr);

    first.reset();
    EXPECT_EQ(JuceRuntime::GetHoldCount(), 0);
    EXPECT_FALSE(JuceRuntime::IsInitialised());
    EXPECT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);

    // A host that opens the plug-in again after closing every instance.
    const JuceRuntime::Hold again;
    EXPECT_NE(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
}

} // namespace
