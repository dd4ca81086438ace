#pragma once

// One instance of the product on the macro instrument of the fixtures, with the stand-in
// engine: its controller, preset manager and mapping manager, and the macro mapped onto
// Volume, Attack and Release.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/Eventually.h"
#include "tests/talvor/controller/RunOnMessageThread.h"

#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace KeystrandTest::Macros
{
using namespace std::chrono_literals;
using Corvell::WrapperLib::BaseController;
using Corvell::WrapperLib::ParamValue;
using KeystrandTest::Eventually;
using KeystrandTest::RunOnMessageThread;

inline constexpr std::array<const char*, 3> kMappingParams = { "Macro1_Mapped1", "Macro1_Mapped2", "Macro1_Mapped3" };
inline constexpr std::array<const char16_t*, 3> kTargets = { u"Volume", u"Attack", u"Release" };

/** The macro instrument and its mapping configuration under this program's module name. */
inline void SetUpMacroResources()
{
    KeystrandTest::KeepPlugViewIids();
    static const bool done = [] {
        KeystrandTest::AddResourcesFolder("macro-resources", [](const std::filesystem::path& folder) {
            const std::filesystem::path fixtures(KEYSTRAND_TEST_FIXTURES);
            std::filesystem::copy_file(fixtures / "macro_instrument.xml",
                                       folder / (KeystrandTest::ModuleResourceName() + ".xml"));
            std::filesystem::copy_file(fixtures / "mapping.pref.xml", folder / "mapping.pref.xml");
        });
        return true;
    }();
    (void) done;
}

/** The global id of a parameter of slot 0 by name, internal ones included. */
inline uint32_t IdOf(const char* name)
{
    const auto [id, found] = Corvell::WrapperLib::FindGlobalParamIdByName(BaseController::kProductInstrumentKey, 0, name);
    EXPECT_TRUE(found) << name;
    return id;
}

/** One initialized instance of the product on the macro instrument. */
struct Instance
{
    Instance()
    {
        SetUpMacroResources();
        mInstance = std::make_unique<KeystrandTest::ControllerInstance>();
        EXPECT_EQ(mInstance->mComponent->initialize(&mHost), Steinberg::kResultOk);
        mController = dynamic_cast<BaseController*>(mInstance->mController);
    }
    ~Instance()
    {
        RunOnMessageThread([this] { mInstance->mComponent->terminate(); });
    }

    Corvell::WrapperLib::PresetManager& Presets() { return *mController->GetOwnPresetManager(); }
    Corvell::WrapperLib::ParamMappingMgr& Mappings() { return *mController->GetParamMappingMgr(); }
    Steinberg::Vst::ParamID Param(const char16_t* name) const { return mInstance->FindParam(name); }
    double Value(const char16_t* name) const { return mInstance->mController->getParamNormalized(Param(name)); }
    void Set(const char16_t* name, float value) { SetId(Param(name), ParamValue(value)); }
    void SetId(uint32_t id, const ParamValue& value)
    {
        RunOnMessageThread([&] { mController->SetParamValue(Corvell::WrapperLib::ChangeSource::kShell, id, value); });
        KeystrandTest::DrainMessageThread(std::chrono::seconds(5));
    }
    /** The target that mapping `index` of the macro holds; -1 for none. */
    int32_t Target(size_t index)
    {
        // Mapping parameters are internal ones: no host parameter shows them.
        const uint32_t id = IdOf(kMappingParams[index]);
        return RunOnMessageThread([&] { return Mappings().GetMappedTargetIdOfParam(static_cast<int32_t>(id), 0); });
    }
    bool HoldsTheMapping()
    {
        for (size_t i = 0; i < kTargets.size(); ++i)
            if (Target(i) != static_cast<int32_t>(Param(kTargets[i])))
                return false;
        return true;
    }

    KeystrandTest::FakeHostApplication mHost;
    std::unique_ptr<KeystrandTest::ControllerInstance> mInstance;
    BaseController* mController = nullptr;
};

/** The three targets as the macro leaves them. */
struct Targets
{
    double volume;
    double attack;
    double release;
};

inline Targets Move(Instance& instance, float macro)
{
    instance.Set(u"__Macro1", macro);
    return { instance.Value(u"Volume"), instance.Value(u"Attack"), instance.Value(u"Release") };
}

/** Volume follows the macro, Attack falls as it rises (curve (0, 1) to (1, 0)), Release
    follows at a smaller amount. */
inline void MapMacro(Instance& instance)
{
    RunOnMessageThread([&] {
        auto& mappings = instance.Mappings();
        const uint32_t macro = instance.Param(u"__Macro1");
        for (size_t i = 0; i < kTargets.size(); ++i)
            mappings.SetMapping(macro, instance.Param(kTargets[i]), static_cast<int32_t>(i));
    });
    // Point selector, then the x values, then the y values of the three points.
    const std::array<std::pair<const char16_t*, float>, 8> curve = { {
        { u"Env1_2_0", 0.99f },
        { u"Env1_2_1", 0.0f },
        { u"Env1_2_2", 1.0f },
        { u"Env1_2_3", 1.0f },
        { u"Env1_2_4", 1.0f },
        { u"Env1_2_5", 0.0f },
        { u"Env1_2_6", 0.0f },
        { u"Amount1_3", 0.75f },
    } };
    for (const auto& [name, value] : curve)
        instance.Set(name, value);
}

inline void ExpectTargetsFollow(Instance& instance)
{
    const Targets low = Move(instance, 0.2f);
    const Targets high = Move(instance, 0.8f);
    EXPECT_GT(high.volume, low.volume + 0.1) << "volume follows the macro";
    EXPECT_LT(high.attack, low.attack - 0.1) << "attack falls along its curve";
    EXPECT_GT(high.release, low.release) << "release follows";
    EXPECT_LT(high.release - low.release, high.volume - low.volume) << "release at a smaller amount";
}

} // namespace KeystrandTest::Macros
