// The preset saved as the opening one: every new instance has its values by the time initialize
// (or the VST2 entry) returns, while a host makes and deletes instances in quick succession, as
// a scan, a project load or a validation does. A host without a run loop leaves the module's
// own message thread running beside its calls meanwhile.
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"
#include "tests/module/Vst2Effect.h"

#include "base/source/fstring.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

namespace fs = std::filesystem;
using namespace Steinberg;
using namespace Steinberg::Vst;
namespace Vst2 = Corvell::Platform::Vst2;

using ValuesByName = std::map<std::string, double>;

// The bundle's "Soft Bell": every value differs from the parameter's default.
constexpr char kPresetInBundle[] = "Contents/Resources/presets/Factory/Soft Bell";
const ValuesByName kPresetValues = {
    { "Volume", 0.35 }, { "Attack", 0.3 }, { "Release", 0.8 }, { "Decay", 0.4 }, { "Sustain", 0.6 },
};

/** What differs from the opening preset in `values`; empty when nothing does. */
std::string PresetDifferences(const ValuesByName& values)
{
    std::string text;
    for (const auto& [name, expected] : kPresetValues)
    {
        const auto found = values.find(name);
        if (found == values.end())
            text += " " + name + " missing;";
        else if (std::fabs(found->second - expected) > 1e-6)
            text += " " + name + " " + std::to_string(found->second) + " instead of " + std::to_string(expected) + ";";
    }
    return text;
}

/** Every parameter's normalized value, by title, through the VST3 controller. */
ValuesByName Vst3Values(IEditController& controller)
{
    ValuesByName values;
    for (int32 index = 0; index < controller.getParameterCount(); ++index)
    {
        ParameterInfo info {};
        if (controller.getParameterInfo(index, info) != kResultOk)
            continue;
        String title(info.title);
        title.toMultiByte(kCP_Utf8);
        values[title.text8() != nullptr ? title.text8() : ""] = controller.getParamNormalized(info.id);
    }
    return values;
}

/** Every parameter's value, by name, through the VST2 entry. */
ValuesByName Vst2Values(Vst2Effect& effect)
{
    ValuesByName values;
    for (int index = 0; index < effect.Effect().numParams; ++index)
    {
        bool overrun = false;
        values[effect.Text(Vst2::effGetParamName, index, Vst2::kVstMaxParamStrLen, overrun)] = effect.GetParameter(index);
    }
    return values;
}

class OpeningPresetTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        if (!GetParam().isProduct)
            GTEST_SKIP() << "only the product reads an opening preset";
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        ASSERT_NE(dataHome, nullptr);
        // Where "Save as Opening Preset" writes the preset file, below the data root.
        const fs::path folder = fs::path(dataHome) / "Corvell" / "Keystrand" / "tmp";
        if (!fs::exists(folder))
        {
            fs::create_directories(folder);
            mMadeFolder = folder;
        }
        mOpeningPreset = folder / "defaultpreset.pref";
        ASSERT_FALSE(fs::exists(mOpeningPreset)) << "an opening preset is set already";
        fs::copy_file(GetParam().bundle / kPresetInBundle, mOpeningPreset);
    }

    void TearDown() override
    {
        // Later instances of this program open without it.
        if (!mMadeFolder.empty())
            RemoveTestPath(mMadeFolder);
        else if (!mOpeningPreset.empty())
            RemoveTestPath(mOpeningPreset);
    }

private:
    fs::path mMadeFolder;
    fs::path mOpeningPreset;
};

TEST_P(OpeningPresetTest, InstancesMadeSideBySideHaveItsValuesOnceTheEntryReturns)
{
    constexpr int kRounds = 30;
    IPluginFactory* factory = Factory();
    ASSERT_NE(factory, nullptr);
    auto main = reinterpret_cast<Vst2::VstPluginMainProc>(Module().FindSymbol("VSTPluginMain"));
    ASSERT_NE(main, nullptr);

    // Each round, as a project with three tracks of the plug-in opens and closes: the instances
    // are made one after another on the host's thread and live side by side, each read as
    // soon as its entry returned, then set up and activated; the first made goes first.
    for (int round = 0; round < kRounds && !HasFailure(); ++round)
    {
        std::vector<std::unique_ptr<PluginInstance>> instances;
        for (int i = 0; i < 2; ++i)
        {
            instances.push_back(std::make_unique<PluginInstance>(*factory));
            ASSERT_EQ(instances.back()->Initialize(), kResultOk) << "round " << round;
            EXPECT_EQ(PresetDifferences(Vst3Values(instances.back()->Controller())), "")
                << "round " << round << ", VST3 instance " << i;
        }
        auto effect = std::make_unique<Vst2Effect>(main);
        ASSERT_TRUE(effect->IsOpen()) << "round " << round;
        EXPECT_EQ(PresetDifferences(Vst2Values(*effect)), "") << "round " << round << ", VST2 effect";

        for (auto& instance : instances)
            instance->StartProcessing(256);
        effect->Resume();
        for (auto& instance : instances)
            instance.reset();
        effect.reset();
    }
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(OpeningPresetTest);

} // namespace
} // namespace KeystrandTest
