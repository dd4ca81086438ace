#pragma once

// A parameter manager for views bound through the shell's builder: it keeps the controller's edit
// path (gestures, writes, selections) as text, and changes its parameters by other roads too.

#include "tests/wrapperlib/JucedUI/FakeParamRegistry.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InternalParam.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/VstParam.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

namespace ChangeSource = Corvell::WrapperLib::ChangeSource;
using Corvell::WrapperLib::InternalParam;
using Corvell::WrapperLib::ItemList;
using Corvell::WrapperLib::ParameterDescriptor;
using Corvell::WrapperLib::ParamValue;
using Corvell::WrapperLib::VstParam;

/** The controller's edit path over a notifier of its own; records edits as "verb source id". */
class RecordingParamManager : public FakeParamRegistry
{
public:
    void BeginEdit(uint32_t source, uint32_t id) override { mEdits.push_back("begin " + Key(source, id)); }
    void EndEdit(uint32_t source, uint32_t id) override { mEdits.push_back("end " + Key(source, id)); }
    bool SetParamValueFromAnyThread(uint32_t source, uint32_t id, const ParamValue& value) override
    {
        mEdits.push_back("set " + Key(source, id));
        mParams.at(id)->SetValueAndNotify(value, source, true);
        return true;
    }
    void SetLastSelectedParameterId(uint32_t id, bool deselect, bool driveLearnMode) override
    {
        mEdits.push_back("select " + std::to_string(id) + (deselect ? " off" : " on") + (driveLearnMode ? " learn" : ""));
    }
    bool IsLoadingInBulk() const override { return mLoadingInBulk; }
    const ParameterDescriptor& GetParamDescriptor(uint32_t id) const override
    {
        const auto found = mDescriptors.find(id);
        return found == mDescriptors.end() ? mFallback : found->second;
    }

    /** The id of the parameter declared as `name`; kNoParamId when there is none. */
    uint32_t FindIdByName(const std::string& name) const
    {
        for (const auto& [id, descriptor] : mDescriptors)
            if (descriptor.mName == name)
                return id;
        return Corvell::WrapperLib::kNoParamId;
    }
    void AddParam(uint32_t id, const std::string& name, float value, int items = 0)
    {
        ParameterDescriptor& descriptor = mDescriptors[id];
        descriptor.mName = name;
        descriptor.mDisplayName = name;
        descriptor.mDefaultValue = ParamValue(value);
        if (items > 0)
        {
            mItemLists.push_back(std::make_unique<ItemList>());
            for (int i = 0; i < items; ++i)
                mItemLists.back()->mItems.push_back("item " + std::to_string(i));
            descriptor.mItemList = mItemLists.back().get();
            descriptor.mDiscrete = true;
        }
        mParams[id] = std::make_unique<VstParam>(id, descriptor, &mNotifier);
    }
    /** An internal float parameter holding a plain number, as the target parameters do. */
    void AddInternalParam(uint32_t id, const std::string& name, float value)
    {
        ParameterDescriptor& descriptor = mDescriptors[id];
        descriptor.mName = name;
        descriptor.mDefaultValue = ParamValue(value);
        mParams[id] = std::make_unique<InternalParam>(id, descriptor, &mNotifier);
    }
    /** A data parameter, as the assignment-changed parameter is. */
    void AddDataParam(uint32_t id, const std::string& name)
    {
        ParameterDescriptor& descriptor = mDescriptors[id];
        descriptor.mName = name;
        descriptor.mDefaultValue = ParamValue("", 0);
        mParams[id] = std::make_unique<InternalParam>(id, descriptor, &mNotifier);
    }
    void HostSetsData(uint32_t id, const void* bytes, size_t size)
    {
        mParams.at(id)->SetValueAndNotify(ParamValue(bytes, size), ChangeSource::kHost, true);
    }
    /** A change by another road (the host). */
    void HostSets(uint32_t id, float value, uint32_t source = ChangeSource::kHost)
    {
        mParams.at(id)->SetValueAndNotify(ParamValue(value), source, true);
    }
    float Value(uint32_t id) { return GetParamInterface(id).GetValue().GetFloat(); }
    static std::string Key(uint32_t source, uint32_t id) { return std::to_string(source) + " " + std::to_string(id); }

    std::map<uint32_t, ParameterDescriptor> mDescriptors;
    std::vector<std::unique_ptr<ItemList>> mItemLists;
    ParameterDescriptor mFallback;
    std::vector<std::string> mEdits;
    bool mLoadingInBulk = false;
};

} // namespace KeystrandTest
