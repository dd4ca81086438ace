#pragma once

// A host application whose context offers the NKS host interface, and that interface
// recording what the controller sends it.

#include "tests/talvor/controller/ControllerTestSupport.h"

#include "platform/nks/NKSInterfaces.h"

#include <utility>
#include <vector>

namespace KeystrandTest
{

/** A VST3 host's NKS interface that records the messages it receives. */
class RecordingNKSHost : public nks::INKSHost
{
public:
    struct Message
    {
        Steinberg::int32 index;
        std::vector<uint8_t> bytes;
    };

    Steinberg::int64 PLUGIN_API hostCallback(Steinberg::int32 index, Steinberg::int64 value, void* data,
                                             float) override
    {
        Message message { index, {} };
        if (data != nullptr && value > 0)
            message.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + value);
        messages.push_back(message);
        return 1;
    }
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual(iid, nks::INKSHost::iid))
        {
            addRef();
            *obj = static_cast<nks::INKSHost*>(this);
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return --references; }

    /** (key, state) of the key colour messages, in order. */
    std::vector<std::pair<int, int>> KeyColors() const { return Pairs(0x4B490014); }
    std::vector<std::pair<int, int>> KeyPresses() const { return Pairs(0x4B490013); }

    std::vector<Message> messages;
    int references = 1;  // owned by the test

private:
    std::vector<std::pair<int, int>> Pairs(Steinberg::int32 index) const
    {
        std::vector<std::pair<int, int>> pairs;
        for (const Message& m : messages)
            if (m.index == index && m.bytes.size() == 2)
                pairs.emplace_back(m.bytes[0], m.bytes[1]);
        return pairs;
    }
};

/** A host application whose context also offers the NKS host interface. */
class NKSHostApplication : public FakeHostApplication
{
public:
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual(iid, nks::INKSHost::iid))
            return nksHost.queryInterface(iid, obj);
        return FakeHostApplication::queryInterface(iid, obj);
    }
    RecordingNKSHost nksHost;
};

} // namespace KeystrandTest
