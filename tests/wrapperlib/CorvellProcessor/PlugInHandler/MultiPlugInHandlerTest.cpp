#include "wrapperlib/src/CorvellProcessor/MultiPlugInHandler.h"

#include "platform/engine/standin/StandinParameters.h"
#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/CorvellProcessor/PlugInHandler/FakeProcessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace Corvell::WrapperLib;
using namespace Corvell::Processor;
using KeystrandTest::FakeFactory;
using KeystrandTest::FakeProcessor;

//==============================================================================
TEST(MultiPlugInHandlerStandinTest, LibraryWithoutPreProcessorYieldsAPlainHandler)
{
    Corvell::DynamicLibrary library;
    auto factories = PlugInHandler::LoadProcessorFactories(library, KEYSTRAND_STANDIN_ENGINE);
    ASSERT_TRUE(factories.second);
    std::unique_ptr<PlugInHandler> handler;
    std::unique_ptr<PrePlugInHandler> shared;
    MultiPlugInHandler::Create(handler, "Piano", 82, { factories.first.get(), factories.second.get() }, shared);
    ASSERT_TRUE(handler);
    EXPECT_EQ(dynamic_cast<MultiPlugInHandler*>(handler.get()), nullptr);
    EXPECT_FALSE(shared);
    // Released in order of dependence: the handler, then the factories; the library is declared
    // first and so is destroyed last.
    handler.reset();
    factories = {};
}

TEST(MultiPlugInHandlerStandinTest, FirstHandlerDrivesTheSharedPreProcessor)
{
    KeystrandTest::LogCapture log({ "process info" });
    Corvell::DynamicLibrary library;
    auto factories = PlugInHandler::LoadProcessorFactories(library, KEYSTRAND_STANDIN_PREPROC);
    ASSERT_TRUE(factories.first);
    std::unique_ptr<PrePlugInHandler> shared;
    std::unique_ptr<PlugInHandler> first, second;
    // The pre-processor's factory comes first and the main engine's second, the order in which
    // LoadProcessorFactories returns them.
    const MultiPlugInHandler::FactoryRefs refs { factories.first.get(), factories.second.get() };
    MultiPlugInHandler::Create(first, "Piano", 82, refs, shared);
    // Remembered before the second Create, to show that it reuses the object and does not replace
    // it.
    PrePlugInHandler* const pre = shared.get();
    MultiPlugInHandler::Create(second, "Piano", 82, refs, shared);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(shared.get(), pre);
    EXPECT_TRUE(first->IsPreProcessorActive());
    EXPECT_FALSE(second->IsPreProcessorActive());

    ASSERT_TRUE(first->Initialize(false)) << log.AllLines();
    ASSERT_TRUE(second->Initialize(false));
    // The offset is the main engine's parameter count, so the pre-processor's engine id 0 is seen
    // by callers as kParameterCount. It is known once the handler has been initialised.
    EXPECT_EQ(pre->GetIdOffset(), Standin::kParameterCount);
    EXPECT_EQ(first->FindPreProcessorParameterId("PresetLoading"), std::optional<int32_t>(Standin::kParameterCount));
    EXPECT_FALSE(second->FindPreProcessorParameterId("PresetLoading").has_value());
    EXPECT_EQ(first->GetParameterRecords(ParamFlags::kTargetPreProcessor).size(), 1u);
    EXPECT_TRUE(first->IsPreProcessorParameter(Standin::kParameterCount));
    EXPECT_FALSE(first->IsPreProcessorParameter(Standin::kVolume));

    EXPECT_TRUE(first->SetUpProcessing({ 48000.0f }));
    EXPECT_TRUE(first->Terminate());
    EXPECT_FALSE(second->Terminate());   // inactive: its own engine stopped, the pre-processor is not its own

    first.reset();
    second.reset();
    shared.reset();
    factories = {};
}

TEST(MultiPlugInHandlerStandinTest, ConcurrentCreationMakesOnePreProcessorHandler)
{
    Corvell::DynamicLibrary library;
    auto factories = PlugInHandler::LoadProcessorFactories(library, KEYSTRAND_STANDIN_PREPROC);
    ASSERT_TRUE(factories.first);
    std::unique_ptr<PrePlugInHandler> shared;
    // Sized before the threads start, so the references they hold stay valid. Each thread writes
    // its own slot, which leaves the shared pointer as the one thing they compete for.
    std::vector<std::unique_ptr<PlugInHandler>> handlers(8);
    std::vector<std::thread> threads;
    for (auto& handler : handlers)
        threads.emplace_back([&] {
            MultiPlugInHandler::Create(handler, "Piano", 82, { factories.first.get(), factories.second.get() }, shared);
        });
    // All threads must have ended before the handlers and the shared pointer are read.
    for (auto& thread : threads)
        thread.join();
    int active = 0;
    for (const auto& handler : handlers)
    {
        auto* multi = dynamic_cast<MultiPlugInHandler*>(handler.get());
        ASSERT_NE(multi, nullptr);
        EXPECT_EQ(multi->GetPreProcessorHandler(), shared.get());
        active += multi->IsPreProcessorActive() ? 1 : 0;
    }
    // Whichever thread came first holds the active handler; the test does not care which one it
    // is.
    EXPECT_EQ(active, 1);
    handlers.clear();
    shared.reset();
    factories = {};
}

//==============================================================================
// Pending values and data, with scripted processors

class MultiPlugInHandlerPendingTest : public ::testing::Test
{
protected:
    // Both handlers get the same pre-processor factory and shared pointer but a main processor of
    // their own. The one created first becomes active. Each main engine has two parameters, so
    // pre-processor ids start at 2.
    void SetUp() override
    {
        mMain = new FakeProcessor(2, { { 0, "Gain", 0 }, { 1, "Tone", 0 } });
        mPre = new FakeProcessor(2, { { 0, "PresetLoading", 0 }, { 1, "Reverb", 0 } });
        mOtherMain = new FakeProcessor(2, { { 0, "Gain", 0 }, { 1, "Tone", 0 } });
        mMainFactory = std::make_unique<FakeFactory>(mMain);
        mOtherFactory = std::make_unique<FakeFactory>(mOtherMain);
        mPreFactory = std::make_unique<FakeFactory>(mPre);
        MultiPlugInHandler::Create(mActive, "A", 1, { mPreFactory.get(), mMainFactory.get() }, mShared);
        MultiPlugInHandler::Create(mInactive, "B", 2, { mPreFactory.get(), mOtherFactory.get() }, mShared);
        ASSERT_TRUE(mActive->Initialize(false));
        ASSERT_TRUE(mInactive->Initialize(false));
        // Anything recorded during initialisation is dropped, so the tests count from zero.
        mPre->mSetValues.clear();
    }

    void TearDown() override
    {
        mActive.reset();
        mInactive.reset();
        mShared.reset();
    }

    ParameterDescriptor PreDescriptor(float) const
    {
        ParameterDescriptor descriptor;
        descriptor.mName = "reverb";
        descriptor.mProcessorTarget = ParamFlags::kTargetPreProcessor;
        descriptor.mEngineParamId = 3;   // offset 2 + engine id 1
        return descriptor;
    }

    FakeProcessor* mMain = nullptr;
    FakeProcessor* mPre = nullptr;
    FakeProcessor* mOtherMain = nullptr;
    std::unique_ptr<FakeFactory> mMainFactory, mOtherFactory, mPreFactory;
    std::unique_ptr<PrePlugInHandler> mShared;
    std::unique_ptr<PlugInHandler> mActive, mInactive;
};

TEST_F(MultiPlugInHandlerPendingTest, ActiveHandlerSendsPreProcessorValuesAtOnce)
{
    EXPECT_TRUE(mActive->SetParameterFromDescriptor(PreDescriptor(0.0f), 0.4f));
    ASSERT_EQ(mPre->mSetValues.size(), 1u);
    // The handler takes the offset off again before the call: id 3 arrives as engine id 1.
    EXPECT_EQ(mPre->mSetValues[0].id, 1);
    EXPECT_FLOAT_EQ(mPre->mSetValues[0].value, 0.4f);
}

TEST_F(MultiPlugInHandlerPendingTest, InactiveHandlerKeepsTheLatestValueUntilMadeActive)
{
    // Two writes to the same id through different calls share one pending place, so 0.9 replaces
    // 0.2.
    mInactive->SetParameterFromDescriptor(PreDescriptor(0.0f), 0.2f);
    EXPECT_FALSE(mInactive->SetParameter({ 3, 0, 0.9f }));
    EXPECT_TRUE(mPre->mSetValues.empty());

    mActive->SetPreProcessorActive(false);
    mInactive->SetPreProcessorActive(true);
    // The pending value is sent between PresetLoading set to 1 and set back to 0, which is engine
    // id 0 of the pre-processor. The replaced 0.2 does not arrive.
    ASSERT_EQ(mPre->mSetValues.size(), 3u);
    EXPECT_EQ(mPre->mSetValues[0].id, 0);
    EXPECT_FLOAT_EQ(mPre->mSetValues[0].value, 1.0f);
    EXPECT_EQ(mPre->mSetValues[1].id, 1);
    EXPECT_FLOAT_EQ(mPre->mSetValues[1].value, 0.9f);
    EXPECT_EQ(mPre->mSetValues[2].id, 0);
    EXPECT_FLOAT_EQ(mPre->mSetValues[2].value, 0.0f);

    mPre->mSetValues.clear();
    mInactive->SetPreProcessorActive(true);   // nothing is sent twice
    // One fewer than before: the pending 0.9 was used up by the first activation, and the
    // surrounding pair remains.
    EXPECT_EQ(mPre->mSetValues.size(), 2u);
}

TEST_F(MultiPlugInHandlerPendingTest, ImmediateIdsReachThePreProcessorWhileInactive)
{
    // Registered under the id callers use, offset included, and not under the engine id 1 it is
    // sent as.
    mInactive->AddImmediatePreProcessorParameter(3);
    mInactive->SetParameter({ 3, 0, 0.6f });
    ASSERT_EQ(mPre->mSetValues.size(), 1u);
    EXPECT_EQ(mPre->mSetValues[0].id, 1);
}

TEST_F(MultiPlugInHandlerPendingTest, MainIdsGoToTheOwnProcessor)
{
    // SetParameter answers whether the id is watched, so this call is what makes the next result
    // true. Id 1 lies below the offset of 2 and belongs to the main engine, although the
    // pre-processor has an engine id 1 too.
    mInactive->WatchParameter(1);
    EXPECT_TRUE(mInactive->SetParameter({ 1, 0, 0.3f }));
    ASSERT_EQ(mOtherMain->mSetValues.size(), 1u);
    EXPECT_TRUE(mPre->mSetValues.empty());
}

TEST_F(MultiPlugInHandlerPendingTest, InactiveDataIsKeptAndSentOnActivation)
{
    static const char payload[] = "abc";
    EXPECT_TRUE(mInactive->SetData(3, payload, 3));
    // The cast holds because Create builds a MultiPlugInHandler whenever the pair has a
    // pre-processor factory.
    auto* multi = static_cast<MultiPlugInHandler*>(mInactive.get());
    EXPECT_EQ(multi->GetPendingDataCount(), 1u);
    mInactive->SetPreProcessorActive(true);
    EXPECT_EQ(multi->GetPendingDataCount(), 0u);
}

} // namespace
