#pragma once

// A controller without a host for the reserved-parameter and unit tests: instruments are
// registered by the test and their parameter objects built straight into the slots.

#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include "base/source/fobject.h"

#include <string>

namespace KeystrandTest
{

/** Adds a host-visible descriptor at `index`; `flags` are its behaviour flags. */
inline Corvell::WrapperLib::ParameterDescriptor& AddVstDescriptor(Corvell::WrapperLib::InstrumentParamDesc& table,
                                                                  const std::string& name, int32_t index,
                                                                  const std::string& parentGroup = {},
                                                                  const std::string& group = {})
{
    Corvell::WrapperLib::ParameterDescriptor descriptor;
    descriptor.mName = name;
    descriptor.mDisplayName = name;
    descriptor.mParentGroupName = parentGroup;
    descriptor.mGroupName = group;
    table.AddDescriptor(table.mVstParamDescriptors, descriptor, index);
    return table.mVstParamDescriptors.back();
}

inline void AddInternalDescriptor(Corvell::WrapperLib::InstrumentParamDesc& table, const std::string& name,
                                  uint32_t index)
{
    Corvell::WrapperLib::ParameterDescriptor descriptor;
    descriptor.mName = name;
    descriptor.mHostFlags = 0;
    table.AddDescriptor(table.mInternalParamDescriptors, descriptor, static_cast<int32_t>(0x80000000u | index));
}

/** A fresh registry entry for `key`; false when the key was registered before. */
inline bool RegisterInstrument(int32_t key)
{
    auto* registry = Corvell::WrapperLib::InstrumentParamDescArray::GetInstance();
    if (registry->Contains(key))
        return false;
    registry->Add(key);
    return true;
}

/** The controller with its slots built from registered instruments. */
class BareController : public Corvell::WrapperLib::BaseController
{
public:
    /** Builds the slot's parameter objects and fills the slot's entries of one set. */
    void LoadSlot(uint32_t slot, int32_t key, bool staging = false)
    {
        AddParameters(GetSlotLookup(slot), GetReservedParamTable(staging), key);
    }
};

/** The bare controller with a preset manager of the test's choosing (none by default). */
class PresetManagerController : public BareController
{
public:
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() const override { return mPresetManager; }

    Corvell::JuceCorvellLib::IPresetManager* mPresetManager = nullptr;
};

/** The float value of parameter `id`; -2 for a data value. */
inline float FloatValueOf(Corvell::WrapperLib::BaseController& controller, uint32_t id)
{
    const Corvell::WrapperLib::ParamValue& value = controller.GetParamInterface(id).GetValue();
    return value.IsFloat() ? value.GetFloat() : -2.0f;
}

/** Sets parameter `id` as the shell does, listeners told. */
inline void SetAsShell(Corvell::WrapperLib::BaseController& controller, uint32_t id, float value)
{
    auto& parameter = dynamic_cast<Corvell::WrapperLib::BaseParameter&>(controller.GetParamInterface(id));
    parameter.SetValueAndNotify(Corvell::WrapperLib::ParamValue(value), Corvell::WrapperLib::ChangeSource::kShell,
                                false);
}

/** Owns one BareController for the length of a test. */
struct BareControllerHolder
{
    BareControllerHolder() : mController(new BareController()) {}
    ~BareControllerHolder() { mController->release(); }
    BareControllerHolder(const BareControllerHolder&) = delete;
    BareControllerHolder& operator=(const BareControllerHolder&) = delete;
    BareController* operator->() const noexcept { return mController; }
    BareController& operator*() const noexcept { return *mController; }

    BareController* mController;
};

} // namespace KeystrandTest
