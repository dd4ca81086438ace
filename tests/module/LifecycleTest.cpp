/*
 * Checks that a plug-in instance can be set up, played and taken down in the orders a host may
 * use, for each bundle under test. The tests drive PluginInstance objects made from the shared
 * module's factory and use the energy of the rendered blocks to tell sound from silence.
 * Processing runs between Initialize and Terminate, with StartProcessing and StopProcessing around
 * it.
 */
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"

#include "pluginterfaces/vst/ivsthostapplication.h"

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

class LifecycleTest : public ModuleTest
{
};

TEST_P(LifecycleTest, InitializesAndTerminatesRepeatedly)
{
    PluginInstance instance(*Factory());
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_EQ(instance.Initialize(), kResultOk);
        instance.StartProcessing(512);
        instance.AddNoteOn(60, 0.7f);
        double energy = 0.0;
        for (int block = 0; block < 16; ++block)
        {
            ASSERT_EQ(instance.ProcessBlock(512), kResultOk);
            energy += instance.LastBlockEnergy();
        }
        // The sum over 16 blocks is tested, so a quiet first block does not fail the round.
        EXPECT_GT(energy, 1e-3);
        instance.StopProcessing();
        ASSERT_EQ(instance.Terminate(), kResultOk);
    }
}

TEST_P(LifecycleTest, ReleasedWithoutInitializeOrAfterTerminate)
{
    {
        // The inner scope destroys this instance before the next is created, without Initialize
        // ever being called.
        PluginInstance neverInitialized(*Factory());
    }
    PluginInstance instance(*Factory());
    ASSERT_EQ(instance.Initialize(), kResultOk);
    EXPECT_EQ(instance.Terminate(), kResultOk);
}

TEST_P(LifecycleTest, TwoInstancesPlayApart)
{
    PluginInstance first(*Factory());
    PluginInstance second(*Factory());
    ASSERT_EQ(first.Initialize(), kResultOk);
    ASSERT_EQ(second.Initialize(), kResultOk);
    first.StartProcessing(256);
    second.StartProcessing(256);

    // Only the first one is played; the second stays silent while both run in turn.
    first.AddNoteOn(67, 0.9f);
    double firstEnergy = 0.0;
    double secondEnergy = 0.0;
    for (int block = 0; block < 32; ++block)
    {
        ASSERT_EQ(first.ProcessBlock(256), kResultOk);
        ASSERT_EQ(second.ProcessBlock(256), kResultOk);
        firstEnergy += first.LastBlockEnergy();
        secondEnergy += second.LastBlockEnergy();
    }
    EXPECT_GT(firstEnergy, 1e-3);
    // Compared with exactly zero, so even the faintest leak from the first instance fails.
    EXPECT_EQ(secondEnergy, 0.0);

    // Taken down in creation order, not in reverse.
    first.StopProcessing();
    EXPECT_EQ(first.Terminate(), kResultOk);
    // The second instance must still render after the first has been terminated, which would fail
    // if they shared state that Terminate tears down.
    ASSERT_EQ(second.ProcessBlock(256), kResultOk);
    second.StopProcessing();
    EXPECT_EQ(second.Terminate(), kResultOk);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(LifecycleTest);

} // namespace
} // namespace KeystrandTest
