// A macro mapped onto three parameters of an instrument described in XML, through the real
// controller, preset manager and mapping manager with the stand-in engine: moving it moves
// every target along its own curve, and the mapping comes back after a preset load and in a
// new instance given the host's state.

#include "tests/talvor/macros/MacroInstance.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using namespace KeystrandTest::Macros;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::JuceCorvellLib::PresetLoadRequest;

// Maps one macro onto Volume, Attack and Release and checks that the mapping survives what
// replaces an instance's state. A test builds an Instance, maps it with MapMacro, writes it out
// with Save or as host state, then brings it back and compares the targets with the values noted
// before. Direct calls into the preset and mapping managers run on the message thread, and Load
// polls until the preset has arrived. gtest builds the fixture anew for each test, so preset
// folder and log capture are not shared between tests.
PresetLoadRequest Request(const std::string& path)
{
    PresetLoadRequest request;
    request.mPath = path;
    request.mInstrumentKey = BaseController::kProductInstrumentKey;
    request.mNotify = true;
    request.mAsync = 0;
    return request;
}

class MacroRoundTrip : public ::testing::Test
{
protected:
    MacroRoundTrip() : mFolder(KeystrandTest::MakeTempFolder("macro-presets")) {}

    std::string Save(Instance& instance, const char* name)
    {
        const std::string path = (mFolder / name).string();
        EXPECT_TRUE(RunOnMessageThread([&] {
            return instance.Presets().SavePresetToFile(path, PresetDataId("Bank", name, "Keys", "Tester"));
        }));
        return path;
    }
    // True needs both an accepted request and the expected name on the current preset. The wait
    // compares the name alone, so a preset already current under that name satisfies it at once.
    bool Load(Instance& instance, const std::string& path, const char* name)
    {
        if (!RunOnMessageThread([&] { return instance.Presets().RequestPresetLoad(Request(path)); }))
            return false;
        return Eventually([&] { return instance.Presets().GetCurrentPresetState().mPreset.mId.mName == name; });
    }

    /** The environment has no editor files; what the mapping path logs must be clean. */
    void ExpectNoMappingErrors() const
    {
        // A single line in any of the four categories fails the test, and the whole capture is
        // printed to show which one it was.
        for (const char* category : { "| preset      | error", "| mapping     | error", "| parameters  | error",
                                      "| internal    | error" })
            EXPECT_EQ(mLog.Count(category), 0u) << mLog.AllLines();
    }

    std::filesystem::path mFolder;
    KeystrandTest::LogCapture mLog{ "preset error", "mapping error", "parameters error", "internal error" };
};

TEST_F(MacroRoundTrip, AMacroMovesItsTargetsWithTheirCurves)
{
    Instance instance;
    MapMacro(instance);
    ASSERT_TRUE(instance.HoldsTheMapping());
    ExpectTargetsFollow(instance);
    ExpectNoMappingErrors();
}

TEST_F(MacroRoundTrip, TheMappingComesBackWithItsPreset)
{
    std::string plain;
    {
        // Saved from an instance that never ran MapMacro, so the file holds no mapping. The scope
        // ends that instance before the mapped one is created.
        Instance unmapped;
        plain = Save(unmapped, "Plain");
    }
    Instance instance;
    MapMacro(instance);
    // The macro is moved before the save, so the file holds the targets as they stand at 0.8 and
    // `before` is what loading it has to give back.
    const Targets before = Move(instance, 0.8f);
    const std::string mapped = Save(instance, "Mapped");

    // The plain preset has to come in between: without it the mapping made by MapMacro would still
    // be there, and the check after the second load would prove nothing.
    ASSERT_TRUE(Load(instance, plain, "Plain"));
    for (size_t i = 0; i < kTargets.size(); ++i)
        EXPECT_EQ(instance.Target(i), -1) << "a preset without mappings leaves none";

    ASSERT_TRUE(Load(instance, mapped, "Mapped"));
    ASSERT_TRUE(instance.HoldsTheMapping());
    // Compared before ExpectTargetsFollow, which moves the macro to 0.2 and then 0.8 and so
    // overwrites the loaded values.
    EXPECT_NEAR(instance.Value(u"Volume"), before.volume, 1e-5);
    EXPECT_NEAR(instance.Value(u"Attack"), before.attack, 1e-5);
    EXPECT_NEAR(instance.Value(u"Release"), before.release, 1e-5);
    ExpectTargetsFollow(instance);
    ExpectNoMappingErrors();
}

TEST_F(MacroRoundTrip, APresetOfTheWholeInstrumentStartsTheBaseValuesOver)
{
    Instance instance;
    MapMacro(instance);
    const std::string mapped = Save(instance, "Mapped");
    // The preset before left a base for a parameter no mapping of the next one holds.
    const auto tone = static_cast<int32_t>(IdOf("Brightness"));
    // Set after the save, so the file cannot hold this 0.3. A base found after the load could only
    // be left over from before it.
    RunOnMessageThread([&] { instance.Mappings().SetBaseValue(tone, 0.3f); });

    ASSERT_TRUE(Load(instance, mapped, "Mapped"));
    EXPECT_FALSE(RunOnMessageThread([&] { return instance.Mappings().FindBaseValue(tone).has_value(); }));
    ASSERT_TRUE(instance.HoldsTheMapping());
    ExpectTargetsFollow(instance);
    ExpectNoMappingErrors();
}

TEST_F(MacroRoundTrip, AFamilyTheReloadPassesOverTakesTheTargetsOfThePresetLoaded)
{
    std::string plain;
    {
        Instance unmapped;
        plain = Save(unmapped, "Plain");
    }
    Instance instance;
    MapMacro(instance);
    const std::string mapped = Save(instance, "Mapped");
    // Reads the table again on every call, so the same lambda serves before and after each load.
    // at() throws if the family itself has gone.
    const auto targets = [&] {
        return RunOnMessageThread(
            [&] { return instance.Mappings().GetSlot(0).families.at("Macro1_Mapped").targetIds; });
    };
    // The last loop indexes the result by target without a bounds check, so the size is settled
    // here.
    ASSERT_EQ(targets().size(), kTargets.size());
    // The family has no page for the slot any more: the reload passes it over.
    RunOnMessageThread([&] {
        for (auto& def : instance.Mappings().GetFamilyDefs())
            if (def.name == "Macro1_Mapped")
                def.pages.clear();
    });

    ASSERT_TRUE(Load(instance, plain, "Plain"));
    for (const int32_t target : targets())
        EXPECT_EQ(target, -1) << "the preset before mapped it";
    // The table held -1 throughout after the plain preset, so the ids expected now must come from
    // this load.
    ASSERT_TRUE(Load(instance, mapped, "Mapped"));
    for (size_t i = 0; i < kTargets.size(); ++i)
        EXPECT_EQ(targets()[i], static_cast<int32_t>(instance.Param(kTargets[i])));
}

TEST_F(MacroRoundTrip, TheMappingComesBackInANewInstanceFromTheHostState)
{
    std::string state;
    Targets before {};
    {
        // Only `state` and `before` outlive this scope. The first instance is terminated before
        // the second exists, so the mapping can reach the new one through the saved state alone.
        Instance instance;
        MapMacro(instance);
        before = Move(instance, 0.8f);
        state = KeystrandTest::SaveState(*instance.mInstance->mComponent);
    }
    Instance restored;
    ASSERT_EQ(KeystrandTest::RestoreState(*restored.mInstance->mComponent, state), Steinberg::kResultOk);
    // An accepted state does not yet prove that the mapping is in place, so it is polled for, and
    // the values are read only once it holds.
    ASSERT_TRUE(Eventually([&] { return restored.HoldsTheMapping(); }));
    EXPECT_NEAR(restored.Value(u"__Macro1"), 0.8, 1e-5);
    EXPECT_NEAR(restored.Value(u"Volume"), before.volume, 1e-5);
    EXPECT_NEAR(restored.Value(u"Attack"), before.attack, 1e-5);
    EXPECT_NEAR(restored.Value(u"Release"), before.release, 1e-5);
    ExpectTargetsFollow(restored);
    ExpectNoMappingErrors();
}

} // namespace
