/*
 * Calls both VST2 entry points with a small host callback and checks when they create an effect.
 * The entries reach the GetPluginFactory defined here, which counts its calls and returns a fake
 * factory that reports to gRecord. The callback answers the version request from gHostVersion,
 * which the tests share and must therefore restore.
 */
#include "tests/wrapperlib/VST3/FakeSingleComponent.h"

#include "platform/vst2/Vst2Abi.h"

#include <gtest/gtest.h>

namespace Vst2 = Corvell::Platform::Vst2;

extern "C" Vst2::AEffect* VSTPluginMain(Vst2::audioMasterCallback host);
extern "C" Vst2::AEffect* MAIN(Vst2::audioMasterCallback host);

namespace
{

KeystrandTest::FakeRecord gRecord;
Steinberg::uint32 gFactoryCalls = 0;
Vst2::VstIntPtr gHostVersion = 2400;

Vst2::VstIntPtr EntryHost(Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32, Vst2::VstIntPtr, void*, float)
{
    return opcode == Vst2::audioMasterVersion ? gHostVersion : 0;
}

} // namespace

// The module's factory, as the VST2 entry finds it.
extern "C" Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory()
{
    ++gFactoryCalls;
    return new KeystrandTest::FakeFactory(gRecord, {});
}

namespace
{

TEST(Vst2WrapperEntry, HostWithoutVersionGetsNoEffect)
{
    gHostVersion = 0;
    gFactoryCalls = 0;
    EXPECT_EQ(VSTPluginMain(&EntryHost), nullptr);
    EXPECT_EQ(MAIN(&EntryHost), nullptr);
    // The host is refused before the factory is asked for anything.
    EXPECT_EQ(gFactoryCalls, 0u);
    EXPECT_EQ(VSTPluginMain(nullptr), nullptr);
    gHostVersion = 2400;
}

TEST(Vst2WrapperEntry, BothEntriesCreateTheProcessorClass)
{
    for (auto entry : {&VSTPluginMain, &MAIN})
    {
        Vst2::AEffect* effect = entry(&EntryHost);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->magic, Vst2::kEffectMagic);
        EXPECT_EQ(effect->uniqueID, Vst2::FourCharCode("Kstd"));
        EXPECT_EQ(gRecord.alive, 1);
        // Closing must release the component, so the next entry starts from a count of 0 again.
        EXPECT_EQ(effect->dispatcher(effect, Vst2::effClose, 0, 0, nullptr, 0.0f), 1);
        EXPECT_EQ(gRecord.alive, 0);
    }
}

} // namespace
