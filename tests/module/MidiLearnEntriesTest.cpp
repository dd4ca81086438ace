// A learnt controller, carried by the host's state, drives its parameter through the VST3
// MIDI mapping and through VST2 controller events.
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"
#include "tests/module/Vst2Effect.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
namespace Vst2 = Corvell::Platform::Vst2;

constexpr const char* kMidiConfigKey = "__STATE__RESERVED__MIDICONFIG";

// Polls every 2 ms for up to 5 seconds. The condition is tested before the deadline, so it runs at
// least once, and whatever it sends is sent again on each try.
template <typename Condition>
bool Eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/** Replaces the MIDI configuration text of a state (a text archive: the length, a blank, the
    bytes) by `config`; the change in size, or none when the state holds no configuration. */
std::optional<int64_t> ReplaceMidiConfig(std::string& state, const std::string& config)
{
    const size_t key = state.find(kMidiConfigKey);
    if (key == std::string::npos)
        return std::nullopt;
    // The extra one steps over the single character between the key and the length.
    const size_t start = key + std::strlen(kMidiConfigKey) + 1;
    size_t at = start;
    size_t length = 0;
    while (at < state.size() && std::isdigit(static_cast<unsigned char>(state[at])))
        length = length * 10 + static_cast<size_t>(state[at++] - '0');
    // Without a digit, or with a length that runs past the end of the state, nothing is replaced
    // and the state stays as it was.
    if (at == start || at + 1 + length > state.size())
        return std::nullopt;
    const std::string replacement = std::to_string(config.size()) + " " + config;
    // The old length, its blank and the old bytes go together. Replacing "5 hello" by the config
    // "abc" writes "3 abc": 7 characters become 5, and the result is -2.
    const size_t replaced = at + 1 + length - start;
    state.replace(start, replaced, replacement);
    return static_cast<int64_t>(replacement.size()) - static_cast<int64_t>(replaced);
}

/** Controller 7 of channel 1 assigned to `paramId`, as the state keeps it. */
std::string LearntConfig(int paramId, const char* attributes)
{
    // The attributes are pasted straight after a closing quote, so a text that is not empty must
    // begin with a blank.
    return "<a><midiconfig name=\"\"><assignment controller=\"7\" paramid=\"" + std::to_string(paramId)
           + "\" channel=\"0\"" + attributes + "/></midiconfig></a>";
}

class MidiLearnEntriesTest : public ModuleTest
{
};

TEST_P(MidiLearnEntriesTest, Vst3MappingLeadsTheLearntControllerToItsParameter)
{
    PluginInstance instance(*Factory());
    ASSERT_EQ(instance.Initialize(), kResultOk);
    IEditController& controller = instance.Controller();
    // Picks the first parameter that is automatable, continuous (a step count of 0), writable and
    // visible; the loop ends as soon as one is found.
    ParamID target = kNoParamId;
    for (int32 index = 0; index < controller.getParameterCount() && target == kNoParamId; ++index)
    {
        ParameterInfo info {};
        if (controller.getParameterInfo(index, info) == kResultOk && (info.flags & ParameterInfo::kCanAutomate)
            && info.stepCount == 0 && !(info.flags & (ParameterInfo::kIsReadOnly | ParameterInfo::kIsHidden)))
            target = info.id;
    }
    ASSERT_NE(target, kNoParamId);

    IBStream* out = MakeStream("");
    ASSERT_EQ(instance.Component().getState(out), kResultOk);
    std::string state = ReadAllBytes(*out);
    out->release();
    // This tests whether the optional holds a value, not the value itself, so a replacement of
    // equal size still counts as done.
    if (!ReplaceMidiConfig(state, LearntConfig(static_cast<int>(target), " isrelative=\"1\"")))
        GTEST_SKIP() << "this module keeps no MIDI configuration in its state";
    IBStream* in = MakeStream(state);
    ASSERT_EQ(instance.Component().setState(in), kResultOk);
    in->release();

    IMidiMapping* mapping = nullptr;
    ASSERT_EQ(controller.queryInterface(IMidiMapping::iid, reinterpret_cast<void**>(&mapping)), kResultOk);
    ParamID helper = kNoParamId;
    // The assignment may show up some time after setState returns, so it is polled. On success
    // helper holds the parameter that stands for controller 7 on bus 0, channel 0.
    ASSERT_TRUE(Eventually([&] { return mapping->getMidiControllerAssignment(0, 0, 7, helper) == kResultOk; }));
    mapping->release();

    // A relative encoder: 64 rests, 74 steps ten up.
    controller.setParamNormalized(target, 0.4);
    // Read back instead of taking 0.4 for granted, so that any rounding by the controller drops
    // out of the difference.
    const double before = controller.getParamNormalized(target);
    ASSERT_TRUE(Eventually([&] {
        controller.setParamNormalized(helper, 74.0 / 127.0);
        return controller.getParamNormalized(target) > before + 1e-4;
    }));
    // Ten steps of 1/127 are about 0.0787, which takes 0.4 to about 0.4787, well short of the
    // upper end where clamping would hide part of the move. The total must be one such move,
    // however many polls were needed.
    EXPECT_NEAR(controller.getParamNormalized(target) - before, 10.0 / 127.0, 1e-4) << "one step of ten";
    ASSERT_EQ(instance.Terminate(), kResultOk);
}

TEST_P(MidiLearnEntriesTest, Vst2ControllerEventsDriveTheLearntParameter)
{
    auto main = reinterpret_cast<Vst2::VstPluginMainProc>(Module().FindSymbol("VSTPluginMain"));
    if (main == nullptr)
        GTEST_SKIP() << "the module has no VST2 entry";
    Vst2Effect effect(main);
    ASSERT_TRUE(effect.IsOpen());
    const std::vector<int> continuous = effect.ContinuousParameters();
    ASSERT_FALSE(continuous.empty());
    const int index = continuous.front();

    std::string chunk = effect.GetChunk(false);
    // Makes sure the 8-byte size read below lies inside the chunk.
    ASSERT_GE(chunk.size(), 16u);
    const auto grown = ReplaceMidiConfig(chunk, LearntConfig(index, ""));
    if (!grown)
        GTEST_SKIP() << "this module keeps no MIDI configuration in its state";
    // The chunk begins with the component state's size (64-bit little-endian).
    int64_t componentSize = 0;
    std::memcpy(&componentSize, chunk.data(), 8);
    // The size in front must follow the edit: with 1000 bytes before and 40 added it becomes 1040.
    // Left alone, it would put the end of the component state in the wrong place.
    componentSize += *grown;
    std::memcpy(chunk.data(), &componentSize, 8);
    ASSERT_TRUE(effect.SetChunk(chunk, false));

    effect.Resume();
    // Neither target value is near 0.5 (20/127 is about 0.157, 100/127 about 0.787), so a match
    // can only come from the controller events.
    effect.SetParameter(index, 0.5f);
    effect.ProcessBlock(256);
    for (const int value : { 20, 100 })
    {
        // Each try sends the event, renders a block to take it in and then runs the idle call; the
        // parameter is read only after all three.
        const bool reached = Eventually([&] {
            effect.ControlChange(0, 7, value);
            effect.ProcessBlock(256);
            effect.Dispatch(Vst2::effIdle); // the host's idle call hands the block's values on
            return std::fabs(effect.GetParameter(index) - static_cast<float>(value) / 127.0f) < 1e-4f;
        });
        EXPECT_TRUE(reached) << "value " << value << " gave " << effect.GetParameter(index);
    }
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(MidiLearnEntriesTest);

} // namespace
} // namespace KeystrandTest
