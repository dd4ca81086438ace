/*
 * Saves the component state of one plug-in instance, loads it into a second one and compares a
 * single continuous parameter between them. SetUp opens both instances and picks the parameter.
 * SourceState moves it in the source and returns the saved bytes, LoadIntoTarget hands bytes to
 * the target, and TargetValueOnceSettled polls the target's controller until the value arrives.
 * The tests cover a good round trip, damaged or foreign bytes that must leave the parameter alone,
 * and streams that cannot be written.
 */
#include "tests/module/ModuleTestSupport.h"
#include "tests/module/PluginInstance.h"

#include <chrono>
#include <cmath>
#include <random>
#include <thread>

namespace KeystrandTest
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

class StateTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        mSource = std::make_unique<PluginInstance>(*Factory());
        mTarget = std::make_unique<PluginInstance>(*Factory());
        ASSERT_EQ(mSource->Initialize(), kResultOk);
        ASSERT_EQ(mTarget->Initialize(), kResultOk);
        // Picked from the source, but its id addresses the target too, as both come from the same
        // factory. The fatal check below keeps a test body from running without a parameter, so
        // the bodies dereference it unchecked.
        mParameter = mSource->FirstContinuousParameter();
        ASSERT_TRUE(mParameter.has_value()) << "no automatable continuous parameter";
    }

    void TearDown() override
    {
        mTarget.reset();
        mSource.reset();
    }

    /** The source's state after moving its parameter away from the default. */
    std::string SourceState(ParamValue value)
    {
        // EXPECT rather than ASSERT, here and below: a fatal assertion returns without a value,
        // which a function returning a string cannot do.
        EXPECT_EQ(mSource->Controller().setParamNormalized(mParameter->id, value), kResultOk);
        IBStream* stream = MakeStream("");
        EXPECT_EQ(mSource->Component().getState(stream), kResultOk);
        const std::string bytes = ReadAllBytes(*stream);
        stream->release();
        return bytes;
    }

    tresult LoadIntoTarget(const std::string& bytes)
    {
        IBStream* stream = MakeStream(bytes);
        const tresult result = mTarget->Component().setState(stream);
        stream->release();
        return result;
    }

    /** Some hosts' plug-ins apply a state on their message thread: wait for the value, with a
        bound, instead of for a time. */
    ParamValue TargetValueOnceSettled(ParamValue expected)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        ParamValue value = mTarget->Controller().getParamNormalized(mParameter->id);
        while (std::fabs(value - expected) > 1e-6 && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::yield();
            value = mTarget->Controller().getParamNormalized(mParameter->id);
        }
        // After a timeout this is the last value read, so the caller's comparison fails and shows
        // it.
        return value;
    }

    std::unique_ptr<PluginInstance> mSource;
    std::unique_ptr<PluginInstance> mTarget;
    std::optional<ParameterInfo> mParameter;
};

TEST_P(StateTest, RoundTripCarriesParameterValues)
{
    // On the far side of the middle, at least 0.25 from the default: a default of 0.5 gives 0.75.
    // A target still at its default cannot pass.
    const ParamValue value = mParameter->defaultNormalizedValue > 0.5 ? 0.25 : 0.75;
    const std::string state = SourceState(value);
    ASSERT_FALSE(state.empty());

    ASSERT_EQ(LoadIntoTarget(state), kResultOk);
    EXPECT_NEAR(TargetValueOnceSettled(value), value, 1e-6);

    // The restored instance stores what it was given.
    IBStream* again = MakeStream("");
    ASSERT_EQ(mTarget->Component().getState(again), kResultOk);
    EXPECT_FALSE(ReadAllBytes(*again).empty());
    again->release();
}

TEST_P(StateTest, RefusesTruncatedAndForeignStreams)
{
    const ParamValue value = mParameter->defaultNormalizedValue > 0.5 ? 0.2 : 0.8;
    const std::string state = SourceState(value);
    // With three bytes or more, both the first byte and the first half are non-empty and shorter
    // than the whole state.
    ASSERT_GT(state.size(), 2u);
    const ParamValue before = mTarget->Controller().getParamNormalized(mParameter->id);

    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random() & 0xFF);

    struct Case
    {
        const char* name;
        std::string bytes;
        bool mayBeAccepted;  ///< an empty state is what some hosts give a new instance
    };
    const Case cases[] = {
        { "empty", "", true },
        { "first byte only", state.substr(0, 1), false },
        { "first half", state.substr(0, state.size() / 2), false },
        { "foreign text", "<?xml version=\"1.0\"?><preset>not this plug-in's state</preset>", false },
        { "noise", noise, false },
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        const tresult result = LoadIntoTarget(item.bytes);
        if (!item.mayBeAccepted)
        {
            EXPECT_NE(result, kResultOk);
        }
        // Compared exactly, and for the empty state too, whose result alone is left open. The
        // cases share one target.
        EXPECT_EQ(mTarget->Controller().getParamNormalized(mParameter->id), before) << "a refused state applies nothing";
    }
    // No stream at all may be taken as "nothing to restore", but nothing changes.
    mTarget->Component().setState(nullptr);
    EXPECT_EQ(mTarget->Controller().getParamNormalized(mParameter->id), before);

    // The instance still takes a good state afterwards.
    ASSERT_EQ(LoadIntoTarget(state), kResultOk);
    EXPECT_NEAR(TargetValueOnceSettled(value), value, 1e-6);
}

TEST_P(StateTest, StateWriteIntoARefusingStreamFails)
{
    RefusingStream refusing;
    // A failed write has to reach the host as an error, or it would take the project as saved.
    EXPECT_NE(mSource->Component().getState(&refusing), kResultOk);
    EXPECT_NE(mSource->Component().getState(nullptr), kResultOk);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(StateTest);

} // namespace
} // namespace KeystrandTest
