// A project saved with one instance and opened in another: every parameter comes back, through
// the VST3 state and through the VST2 chunk.
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"
#include "tests/module/Vst2Effect.h"

#include <chrono>
#include <cmath>
#include <map>
#include <thread>

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
namespace Vst2 = Corvell::Platform::Vst2;

/** The value of every parameter that is not read-only, by id. */
std::map<ParamID, ParamValue> WritableValues(IEditController& controller)
{
    std::map<ParamID, ParamValue> values;
    for (int32 index = 0; index < controller.getParameterCount(); ++index)
    {
        ParameterInfo info {};
        if (controller.getParameterInfo(index, info) == kResultOk && !(info.flags & ParameterInfo::kIsReadOnly))
            values[info.id] = controller.getParamNormalized(info.id);
    }
    return values;
}

/** Waits, with a bound, until `condition` holds: some plug-ins apply a state on their message
    thread. */
template <typename Condition>
bool Eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

/** The differences between two value sets, for the failure message. */
std::string Differences(const std::map<ParamID, ParamValue>& expected, const std::map<ParamID, ParamValue>& actual)
{
    std::string text;
    for (const auto& [id, value] : expected)
    {
        const auto found = actual.find(id);
        if (found == actual.end())
            text += " id " + std::to_string(id) + " missing;";
        else if (std::fabs(found->second - value) > 1e-6)
            text += " id " + std::to_string(id) + ": " + std::to_string(found->second) + " instead of " + std::to_string(value) + ";";
    }
    return text;
}

class StateAcrossInstancesTest : public ModuleTest
{
};

TEST_P(StateAcrossInstancesTest, Vst3StateRestoresEveryParameterInANewInstance)
{
    std::map<ParamID, ParamValue> saved;
    std::string state;
    {
        PluginInstance source(*Factory());
        ASSERT_EQ(source.Initialize(), kResultOk);
        IEditController& controller = source.Controller();
        // Every parameter a host could automate, each to its own value off its default: a
        // stepped one to its other end, a continuous one off any step.
        int moved = 0;
        for (int32 index = 0; index < controller.getParameterCount(); ++index)
        {
            ParameterInfo info {};
            if (controller.getParameterInfo(index, info) != kResultOk || !(info.flags & ParameterInfo::kCanAutomate)
                || (info.flags & (ParameterInfo::kIsReadOnly | ParameterInfo::kIsProgramChange | ParameterInfo::kIsBypass
                                  | ParameterInfo::kIsHidden)))
                continue;
            const bool high = info.defaultNormalizedValue > 0.5;
            const ParamValue value = info.stepCount > 0 ? (high ? 0.0 : 1.0) : (high ? 0.1 : 0.6) + 0.003 * (moved % 100);
            ++moved;
            controller.setParamNormalized(info.id, value);
        }
        ASSERT_GT(moved, 0) << "no automatable parameter";
        saved = WritableValues(controller);

        IBStream* stream = MakeStream("");
        ASSERT_EQ(source.Component().getState(stream), kResultOk);
        state = ReadAllBytes(*stream);
        stream->release();
        ASSERT_FALSE(state.empty());
        ASSERT_EQ(source.Terminate(), kResultOk);
    }

    // The saving instance is gone, as after closing the project.
    PluginInstance target(*Factory());
    ASSERT_EQ(target.Initialize(), kResultOk);
    IBStream* stream = MakeStream(state);
    ASSERT_EQ(target.Component().setState(stream), kResultOk);
    stream->release();
    EXPECT_TRUE(Eventually([&] { return Differences(saved, WritableValues(target.Controller())).empty(); }))
        << Differences(saved, WritableValues(target.Controller()));

    // And it plays with what it got.
    target.StartProcessing(256);
    target.AddNoteOn(60, 0.8f);
    double energy = 0.0;
    for (int block = 0; block < 32; ++block)
    {
        ASSERT_EQ(target.ProcessBlock(256), kResultOk);
        energy += target.LastBlockEnergy();
    }
    EXPECT_GT(energy, 0.0);
}

TEST_P(StateAcrossInstancesTest, Vst2ChunkRestoresEveryParameterInANewEffect)
{
    auto main = reinterpret_cast<Vst2::VstPluginMainProc>(Module().FindSymbol("VSTPluginMain"));
    if (main == nullptr)
        GTEST_SKIP() << "the module has no VST2 entry";

    std::vector<float> saved;
    std::string chunk;
    {
        Vst2Effect source(main);
        ASSERT_TRUE(source.IsOpen());
        const std::vector<int> continuous = source.ContinuousParameters();
        ASSERT_FALSE(continuous.empty()) << "no automatable continuous parameter";
        int moved = 0;
        for (const int index : continuous)
            source.SetParameter(index, (source.GetParameter(index) > 0.5f ? 0.1f : 0.6f) + 0.003f * float(moved++ % 100));
        // A played block carries the host's values to the processor, as in a running project.
        source.Resume();
        source.ProcessBlock(256);
        saved = source.ParameterValues();
        chunk = source.GetChunk(false);
        ASSERT_FALSE(chunk.empty());
    }

    Vst2Effect target(main);
    ASSERT_TRUE(target.IsOpen());
    ASSERT_TRUE(target.SetChunk(chunk, false));
    const auto same = [&] {
        const std::vector<float> values = target.ParameterValues();
        if (values.size() != saved.size())
            return false;
        for (size_t index = 0; index < values.size(); ++index)
            if (std::fabs(values[index] - saved[index]) > 1e-6f)
                return false;
        return true;
    };
    EXPECT_TRUE(Eventually(same));
    const std::vector<float> restored = target.ParameterValues();
    ASSERT_EQ(restored.size(), saved.size());
    for (size_t index = 0; index < saved.size(); ++index)
        EXPECT_NEAR(restored[index], saved[index], 1e-6f) << "parameter " << index;

    target.Resume();
    target.NoteOn(60, 100);
    double energy = 0.0;
    for (int block = 0; block < 32; ++block)
        energy += target.ProcessBlock(256);
    EXPECT_GT(energy, 0.0);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(StateAcrossInstancesTest);

} // namespace
} // namespace KeystrandTest
