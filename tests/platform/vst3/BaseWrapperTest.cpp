#include "platform/vst3/BaseWrapper.h"

#include "tests/wrapperlib/VST3/FakeSingleComponent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace KeystrandTest
{
namespace
{

class TestWrapper : public BaseWrapper
{
public:
    using BaseWrapper::BaseWrapper;
    using BaseWrapper::countActiveChannels;
    using BaseWrapper::findBusOfChannel;
    using BaseWrapper::mControllerIsComponent;
    using BaseWrapper::mNumPrograms;
    using BaseWrapper::mProgramChangeParameterID;
    using BaseWrapper::mBypassParameterID;
    bool _sizeWindow(int32, int32) override { return false; }
};

/** A wrapper around a fresh object; `separateController` gives it a second object as controller. */
struct WrapperFixture
{
    explicit WrapperFixture(bool separateController = false)
    {
        auto* object = new FakeSingleComponent(record, {});
        BaseWrapper::SVST3Config config;
        object->queryInterface(IAudioProcessor::iid, reinterpret_cast<void**>(&config.processor));
        if (separateController)
        {
            controllerObject = new FakeSingleComponent(controllerRecord, {});
            controllerObject->queryInterface(IEditController::iid, reinterpret_cast<void**>(&config.controller));
            controllerObject->release();
        }
        else
        {
            object->queryInterface(IEditController::iid, reinterpret_cast<void**>(&config.controller));
        }
        processorObject = object;
        object->release();
        wrapper = std::make_unique<TestWrapper>(config);
    }

    FakeRecord record;
    FakeRecord controllerRecord;
    FakeSingleComponent* processorObject = nullptr;
    FakeSingleComponent* controllerObject = nullptr;
    std::unique_ptr<TestWrapper> wrapper;
};

int64 ReadLE64(const char* bytes)
{
    uint64 value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | static_cast<uint8>(bytes[i]);
    return static_cast<int64>(value);
}

// ---- change transfer ----------------------------------------------------------------------------

TEST(BaseWrapperChangeTransfer, DropsChangesWhenFullAndTakesThemAgainOnceRead)
{
    BaseWrapper::ChangeTransfer transfer;
    EXPECT_FALSE(transfer.push(1, 0.5, 0)) << "no room before set-up";
    transfer.setCapacity(16);
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(transfer.push(static_cast<ParamID>(i), i / 16.0, i));
    EXPECT_FALSE(transfer.push(99, 1.0, 0));
    ParamID id = 0;
    ParamValue value = 0.0;
    int32 offset = 0;
    ASSERT_TRUE(transfer.pop(id, value, offset));
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(transfer.push(99, 1.0, 0));
}

TEST(BaseWrapperChangeTransfer, KeepsEveryChangeFromManyWriters)
{
    BaseWrapper::ChangeTransfer transfer;
    transfer.setCapacity(256);
    constexpr int kWriters = 4;
    constexpr int kPerWriter = 2000;
    std::atomic<int> finishedWriters{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&transfer, &finishedWriters, w] {
            for (int i = 0; i < kPerWriter; ++i)
                while (!transfer.push(static_cast<ParamID>(w), static_cast<ParamValue>(i), 0))
                    std::this_thread::yield();
            ++finishedWriters;
        });

    std::vector<int> nextExpected(kWriters, 0);
    int received = 0;
    bool inOrder = true;
    while (received < kWriters * kPerWriter)
    {
        ParamID id = 0;
        ParamValue value = 0.0;
        int32 offset = 0;
        if (!transfer.pop(id, value, offset))
        {
            std::this_thread::yield();
            continue;
        }
        inOrder = inOrder && static_cast<int>(value) == nextExpected[id];
        nextExpected[id] = static_cast<int>(value) + 1;
        ++received;
    }
    for (auto& writer : writers)
        writer.join();
    EXPECT_TRUE(inOrder) << "each writer's changes arrive in its order";
    EXPECT_EQ(finishedWriters.load(), kWriters);
    ParamID id = 0;
    ParamValue value = 0.0;
    int32 offset = 0;
    EXPECT_FALSE(transfer.pop(id, value, offset));
}

TEST(BaseWrapperChangeTransfer, GroupsChangesByParameter)
{
    BaseWrapper::ChangeTransfer transfer;
    transfer.setCapacity(16);
    transfer.push(5, 0.1, 0);
    transfer.push(6, 0.2, 3);
    transfer.push(5, 0.3, 8);
    ParameterChanges changes(4);
    transfer.transferTo(changes);
    ASSERT_EQ(changes.getParameterCount(), 2);
    IParamValueQueue* first = changes.getParameterData(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParameterId(), 5u);
    EXPECT_EQ(first->getPointCount(), 2);
    int32 offset = 0;
    ParamValue value = 0.0;
    first->getPoint(1, offset, value);
    EXPECT_EQ(offset, 8);
    EXPECT_DOUBLE_EQ(value, 0.3);
}

// ---- set-up -------------------------------------------------------------------------------------

TEST(BaseWrapper, InitBuildsTheParameterMapProgramsAndBuses)
{
    WrapperFixture f;
    ASSERT_TRUE(f.wrapper->init());
    EXPECT_TRUE(f.wrapper->mControllerIsComponent);
    EXPECT_EQ(f.wrapper->getNumParams(), 4);
    ParamID id = 0;
    ASSERT_TRUE(f.wrapper->getParamID(3, id));
    EXPECT_EQ(id, kBypassId);
    EXPECT_FALSE(f.wrapper->getParamID(4, id));
    EXPECT_EQ(f.wrapper->getParamIndex(kTransposeId), 1);
    EXPECT_EQ(f.wrapper->getParamIndex(kHiddenId), -1);
    EXPECT_EQ(f.wrapper->mProgramChangeParameterID, kProgramId);
    EXPECT_EQ(f.wrapper->mBypassParameterID, kBypassId);
    EXPECT_EQ(f.wrapper->mNumPrograms, 4);
    EXPECT_EQ(f.wrapper->countActiveChannels(kInput), 2);
    EXPECT_EQ(f.wrapper->countActiveChannels(kOutput), 2);

    int32 bus = -1;
    int32 channel = -1;
    EXPECT_TRUE(f.wrapper->findBusOfChannel(kInput, 1, bus, channel));
    EXPECT_EQ(bus, 0);
    EXPECT_EQ(channel, 1);
    EXPECT_FALSE(f.wrapper->findBusOfChannel(kInput, 2, bus, channel)) << "the sidechain is inactive";
    EXPECT_FALSE(f.wrapper->findBusOfChannel(kOutput, -1, bus, channel));
}

TEST(BaseWrapper, HostNameIsRefusedWithoutOne)
{
    WrapperFixture f;
    ASSERT_TRUE(f.wrapper->init());
    String128 name = {};
    EXPECT_EQ(f.wrapper->getName(name), kResultFalse);
    EXPECT_EQ(f.record.hostName, "");
}

TEST(BaseWrapper, ActivationAndProcessingFollowTheCalls)
{
    WrapperFixture f;
    ASSERT_TRUE(f.wrapper->init());
    f.wrapper->_setActive(true);
    f.wrapper->_startProcess();
    EXPECT_TRUE(f.record.active);
    EXPECT_TRUE(f.record.processing);
    f.wrapper->_setActive(false);
    EXPECT_FALSE(f.record.processing) << "deactivation stops processing first";
    EXPECT_FALSE(f.record.active);
}

TEST(BaseWrapper, ReleasesAndTerminatesTheObject)
{
    WrapperFixture f;
    ASSERT_TRUE(f.wrapper->init());
    f.wrapper->_setActive(true);
    f.wrapper.reset();
    EXPECT_EQ(f.record.alive, 0);
    EXPECT_EQ(f.record.terminateCount, 1);
    EXPECT_FALSE(f.record.active);
}

// ---- chunks -------------------------------------------------------------------------------------

TEST(BaseWrapper, SingleObjectChunkCarriesTheStateOnce)
{
    WrapperFixture f;
    ASSERT_TRUE(f.wrapper->init());
    void* data = nullptr;
    const int32 size = f.wrapper->_getChunk(&data, false);
    ASSERT_GT(size, 16);
    const char* bytes = static_cast<const char*>(data);
    EXPECT_EQ(ReadLE64(bytes), size - 16);
    EXPECT_EQ(ReadLE64(bytes + 8), 0) << "controller and component are one object";
    EXPECT_EQ(std::memcmp(bytes + 16, "FAKE", 4), 0);
}

TEST(BaseWrapper, SeparateControllerGetsBothParts)
{
    WrapperFixture f(true);
    ASSERT_TRUE(f.wrapper->init());
    EXPECT_FALSE(f.wrapper->mControllerIsComponent);
    EXPECT_EQ(f.controllerRecord.initializeCount, 1);

    f.controllerObject->values[kGainId] = 0.125;
    f.processorObject->values[kGainId] = 0.875;
    void* data = nullptr;
    const int32 size = f.wrapper->_getChunk(&data, false);
    std::vector<char> saved(static_cast<char*>(data), static_cast<char*>(data) + size);
    EXPECT_GT(ReadLE64(saved.data() + 8), 0);

    f.controllerObject->values[kGainId] = 0.0;
    f.processorObject->values[kGainId] = 0.0;
    EXPECT_EQ(f.wrapper->_setChunk(saved.data(), size, false), 1);
    EXPECT_DOUBLE_EQ(f.processorObject->values[kGainId], 0.875);
    EXPECT_DOUBLE_EQ(f.controllerObject->values[kGainId], 0.125);

    f.wrapper.reset();
    EXPECT_EQ(f.controllerRecord.terminateCount, 1);
    EXPECT_EQ(f.controllerRecord.alive, 0);
}

TEST(BaseWrapper, PendingValuesReachTheControllerOnFlush)
{
    WrapperFixture f;
    ASSERT_TRUE(f.wrapper->init());
    f.wrapper->addParameterChange(kGainId, 0.2, 0);
    ParamValue value = 0.0;
    ASSERT_TRUE(f.wrapper->getLastParamChange(kGainId, value));
    EXPECT_DOUBLE_EQ(value, 0.2);
    EXPECT_DOUBLE_EQ(f.processorObject->values[kGainId], 0.5);
    f.wrapper->flushControllerChanges();
    EXPECT_DOUBLE_EQ(f.processorObject->values[kGainId], 0.2);
    EXPECT_FALSE(f.wrapper->getLastParamChange(kGainId, value));
}

} // namespace
} // namespace KeystrandTest
