#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IActionsController.h"

#include <rapidxml/rapidxml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ActionsTest
{

using namespace Corvell::WrapperLib;

/** A live parameter of the fake controller. */
struct FakeParam : ParamInterface
{
    ParamValue mValue;
    std::string mName;
    uint32_t mId = 0;
    int64_t mNbValues = 0;

    const ParamValue& GetValue() const noexcept override { return mValue; }
    const std::string& GetName() const noexcept override { return mName; }
    uint32_t GetId() const noexcept override { return mId; }
    float GetDefaultValue() const noexcept override { return 0.0f; }
    bool IsDiscrete() const noexcept override { return mNbValues > 0; }
    int64_t GetNbValues() const noexcept override { return mNbValues; }
};

/** One edit that reached the controller's edit path. */
struct Write
{
    uint32_t mSource;
    uint32_t mId;
    ParamValue mValue;
};

/** The controller's parameter face over a real notifier: edits are stored, recorded and
    notified synchronously, as on the message thread. */
class FakeParamManager : public IParamManager
{
public:
    /** A float parameter; `items` > 0 makes it discrete with that many item texts. */
    uint32_t AddFloat(const std::string& name, uint32_t id, float value, int items = 0)
    {
        auto& param = Add(name, id, ParamValue(value));
        param.mNbValues = items;
        auto& descriptor = mDescriptors[id];
        descriptor.mName = name;
        if (items > 0)
        {
            auto& list = mItemLists[id];
            for (int i = 0; i < items; ++i)
                list.mItems.push_back("item" + std::to_string(i));
            descriptor.mDiscrete = true;
            descriptor.mItemList = &list;
        }
        return id;
    }

    uint32_t AddData(const std::string& name, uint32_t id, std::vector<uint8_t> bytes)
    {
        Add(name, id, ParamValue(bytes.data(), bytes.size()));
        auto& descriptor = mDescriptors[id];
        descriptor.mName = name;
        descriptor.mDefaultValue = ParamValue(bytes.data(), bytes.size());
        return id;
    }

    /** The resolver that the builder hands the creators. */
    ParamNameResolver Resolver()
    {
        return [this](const std::string& name) {
            const auto found = mIdsByName.find(name);
            return found == mIdsByName.end() ? kNoParamId : found->second;
        };
    }

    /** An edit from elsewhere (host, editor, preset load) with the given source. */
    void Edit(uint32_t id, const ParamValue& value, uint32_t source)
    {
        mParams.at(id).mValue = value;
        mNotifier.Notify(id, value, source);
    }

    float Float(uint32_t id) const { return mParams.at(id).mValue.GetFloat(); }
    std::vector<uint8_t> Data(uint32_t id) const
    {
        uint32_t size = 0;
        const auto* bytes = static_cast<const uint8_t*>(mParams.at(id).mValue.GetData(size));
        return std::vector<uint8_t>(bytes, bytes + size);
    }

    std::vector<Write> mWrites;
    ParameterNotifier mNotifier;
    bool mFailLookups = false;  ///< every parameter lookup throws, as for a slot being rebuilt
    bool mRefuseWrites = false; ///< the edit path answers false, as for an id outside the slots
    int mEditsEvenWhenEqual = 0; ///< writes through SetParamValue, which the host gets even unchanged

    // IParamManager
    ParamInterface& GetParamInterface(uint32_t id) override
    {
        const auto found = mParams.find(id);
        if (found == mParams.end() || mFailLookups)
            throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found");
        return found->second;
    }
    ParamInterface& AddParamListener(uint32_t id, IParamListener* listener) override
    {
        auto& param = GetParamInterface(id);
        IParamListener::RegisterWith(mNotifier, id, listener, false);
        return param;
    }
    uint32_t RegisterController(uint32_t id, IParamListener* listener) override
    {
        if (id != kNoParamId)
            IParamListener::RegisterWith(mNotifier, id, listener, false);
        return mNextChangeSource++;
    }
    void UnregisterController(uint32_t id, IParamListener* listener) override { mNotifier.RemoveListener(id, listener); }
    void BeginEdit(uint32_t, uint32_t) override {}
    void EndEdit(uint32_t, uint32_t) override {}
    bool SetParamValueFromAnyThread(uint32_t source, uint32_t id, const ParamValue& value) override
    {
        if (mRefuseWrites || mParams.find(id) == mParams.end())
            return false;
        mWrites.push_back({ source, id, value });
        Edit(id, value, source);
        return true;
    }
    bool SetParamValue(uint32_t source, uint32_t id, const ParamValue& value) override
    {
        ++mEditsEvenWhenEqual;
        return SetParamValueFromAnyThread(source, id, value);
    }
    const ParameterDescriptor& GetParamDescriptor(uint32_t id) const override
    {
        static const ParameterDescriptor fallback;
        const auto found = mDescriptors.find(id);
        return found == mDescriptors.end() ? fallback : found->second;
    }

private:
    FakeParam& Add(const std::string& name, uint32_t id, ParamValue value)
    {
        auto& param = mParams[id];
        param.mValue = std::move(value);
        param.mName = name;
        param.mId = id;
        mIdsByName[name] = id;
        return param;
    }

    std::map<uint32_t, FakeParam> mParams;
    std::map<uint32_t, ParameterDescriptor> mDescriptors;
    std::map<uint32_t, ItemList> mItemLists;
    std::map<std::string, uint32_t> mIdsByName;
    uint32_t mNextChangeSource = 13;
};

/** The controller state the actions read, set by the test. */
class FakeController : public IActionsController
{
public:
    struct Modified
    {
        uint32_t mId;
        uint32_t mSlot;
        int32_t mProcessorInstance;
    };

    bool mPresetLoading = false;
    bool mRestoringState = false;
    bool mBuildingGui = false;
    bool mBusy = false;
    bool mUndoApplying = false;
    std::vector<Modified> mModified;
    std::map<std::string, int32_t> mProcessors; ///< full names -> ids

    bool IsPresetLoading() const override { return mPresetLoading; }
    bool IsRestoringState() const override { return mRestoringState; }
    bool IsAnySlotBuildingGui() const override { return mBuildingGui; }
    bool IsAnySlotBusy() const override { return mBusy; }
    bool IsUndoApplying() const override { return mUndoApplying; }
    void NotifyPresetParamModified(uint32_t id, uint32_t slot, int32_t processorInstance) override
    {
        mModified.push_back({ id, slot, processorInstance });
    }
    int32_t FindProcessorIdByName(const std::string& name) override
    {
        for (const auto& [fullName, id] : mProcessors)
            if (fullName.find(name) != std::string::npos)
                return id;
        return -1;
    }
};

/** An XML snippet parsed in place; the text lives as long as the document. */
class XmlSnippet
{
public:
    explicit XmlSnippet(std::string text) : mText(std::move(text))
    {
        mText.push_back('\0');
        mDocument.parse<0>(mText.data());
    }
    Corvell::JuceCorvellLib::XmlNode& Root() { return *mDocument.first_node(); }

private:
    std::string mText;
    rapidxml::xml_document<char> mDocument;
};

/** Manager, controller, constants and a snippet, wired as the builder wires them. */
class ActionFixture
{
public:
    FakeParamManager mManager;
    FakeController mController;
    Corvell::JuceCorvellLib::BasicShared mConstants;

    ActionEnvironment Environment()
    {
        return ActionEnvironment { mManager.Resolver(), &mManager, &mController, &mConstants };
    }

    /** The creator context of the snippet's top element. */
    ActionCreatorContext Context(XmlSnippet& snippet)
    {
        auto& root = snippet.Root();
        return ActionCreatorContext { &root, std::string(root.name(), root.name_size()), Environment() };
    }
};

/** Writes `text` to `folder`/`name` and returns the full path. */
inline std::string WriteFile(const std::filesystem::path& folder, const std::string& name, const std::string& text)
{
    const auto path = folder / name;
    std::ofstream(path) << text;
    return path.string();
}

/** The message of the exception that `function` throws, or "" when it throws nothing. */
template <typename Function>
std::string ThrownMessage(Function&& function)
{
    try
    {
        function();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return {};
}

} // namespace ActionsTest
