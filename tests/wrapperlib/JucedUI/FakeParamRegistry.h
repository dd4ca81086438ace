/*
 * Serves parameters by id from a map that a derived fake fills, and passes listener registrations
 * on to the one notifier it owns. An id must be in the map before a listener is added to it; a
 * controller registers without that look-up and gets a source number, counted upwards.
 */
#pragma once

// The parameter look-ups and listener registration of a fake parameter manager: the parameters
// it holds, by id, and the notifier they tell their changes to.

#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace KeystrandTest
{

class FakeParamRegistry : public Corvell::WrapperLib::IParamManager
{
public:
    using ParamInterface = Corvell::WrapperLib::ParamInterface;
    using IParamListener = Corvell::WrapperLib::IParamListener;

    ParamInterface& GetParamInterface(uint32_t id) override
    {
        const auto found = mParams.find(id);
        if (found == mParams.end())
            throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found");
        return *found->second;
    }
    ParamInterface& AddParamListener(uint32_t id, IParamListener* listener) override
    {
        // Looked up first, so an unknown id throws before anything is registered.
        ParamInterface& param = GetParamInterface(id);
        IParamListener::RegisterWith(mNotifier, id, listener, false);
        return param;
    }
    uint32_t RegisterController(uint32_t id, IParamListener* listener) override
    {
        // A controller for no parameter listens to nothing, but still takes a number of its own.
        if (id != Corvell::WrapperLib::kNoParamId)
            IParamListener::RegisterWith(mNotifier, id, listener, false);
        return mNextSource++;
    }
    void UnregisterController(uint32_t id, IParamListener* listener) override { IParamListener::StopListening(id, listener); }

    // The notifier outlives the parameters that tell it.
    Corvell::WrapperLib::ParameterNotifier mNotifier;
    // Members go in reverse order of declaration, so this map has to stay below mNotifier.
    std::map<uint32_t, std::unique_ptr<Corvell::WrapperLib::BaseParameter>> mParams;
    uint32_t mNextSource = Corvell::WrapperLib::ChangeSource::kFirstRegistered;
};

} // namespace KeystrandTest
