#pragma once

// A module test with one effect opened through the module's VST2 entry; skipped for a module
// without that entry.
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/Vst2Effect.h"

#include <memory>

namespace KeystrandTest
{

class Vst2EffectTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        mMain = reinterpret_cast<Corvell::Platform::Vst2::VstPluginMainProc>(Module().FindSymbol("VSTPluginMain"));
        if (mMain == nullptr)
            GTEST_SKIP() << "the module has no VST2 entry";
        mEffect = std::make_unique<Vst2Effect>(mMain);
        ASSERT_TRUE(mEffect->IsOpen());
    }

    void TearDown() override { mEffect.reset(); }

    Corvell::Platform::Vst2::VstPluginMainProc mMain = nullptr;
    std::unique_ptr<Vst2Effect> mEffect;
};

} // namespace KeystrandTest
