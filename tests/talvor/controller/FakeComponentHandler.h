/*
 * Turns each call a controller makes on its component handler into one list entry and reports
 * success for it. The four notification methods share one private recorder, so list order is call
 * order across kinds. A test compares the public list whole, or filters it by kind.
 */
#pragma once

// A host's component handler that records what the controller tells it, in order.

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <string>
#include <vector>

namespace KeystrandTest
{

class FakeComponentHandler : public Steinberg::Vst::IComponentHandler
{
public:
    struct Call
    {
        std::string mWhat; ///< "begin", "perform", "end" or "restart"
        Steinberg::Vst::ParamID mId = 0;
        double mValue = 0.0;
        // Compares the doubles exactly, so a value passed as 0.7f equals an entry built from 0.7f,
        // not one built from 0.7.
        bool operator==(const Call&) const = default;
    };

    virtual ~FakeComponentHandler() = default;

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override { return Record("begin", id, 0.0); }
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override
    {
        return Record("perform", id, value);
    }
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override { return Record("end", id, 0.0); }
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override
    {
        // The flags travel in the id field: a restart with flags 4 is recorded as "restart", 4,
        // 0.0.
        return Record("restart", static_cast<Steinberg::Vst::ParamID>(flags), 0.0);
    }

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::Vst::IComponentHandler::iid)
            || Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::FUnknown::iid))
        {
            *obj = static_cast<Steinberg::Vst::IComponentHandler*>(this);
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    // Owned by the test.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    // A constant count means a release never deletes the object, so it has to outlive whatever
    // still holds a pointer to it.
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    /** The calls of one kind ("perform", ...), in order. */
    std::vector<Call> Of(const std::string& what) const
    {
        std::vector<Call> found;
        for (const Call& call : mCalls)
            if (call.mWhat == what)
                found.push_back(call);
        return found;
    }

    std::vector<Call> mCalls;

private:
    Steinberg::tresult Record(const char* what, Steinberg::Vst::ParamID id, double value)
    {
        mCalls.push_back({ what, id, value });
        return Steinberg::kResultOk;
    }
};

} // namespace KeystrandTest
