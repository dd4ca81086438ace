#pragma once

#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IBaseController.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/InternalParam.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/Params/VstParam.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Undo/UndoSystem.h"
#include "wrapperlib/src/Undo/UndoableChange.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace UndoTest
{

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::IPresetManager;
using Corvell::JuceCorvellLib::PresetBrowserController;

/** Time the tests move by hand. */
struct ManualClock
{
    int64_t now = 1'000'000'000'000; // far from 0, like a real steady clock

    // Adds nanoseconds: 1.5 ms moves `now` by 1,500,000, and a fraction of a nanosecond is cut
    // off.
    void AdvanceMs(double ms) { now += static_cast<int64_t>(ms * 1'000'000.0); }
    UndoSystem::Clock AsClock()
    {
        // The callable captures this object's address and reads `now` on each call, so the clock
        // must stay put and outlive whoever holds it.
        return [this] { return now; };
    }
};

/** Stands in for the message thread's queue. */
struct TaskQueue
{
    std::vector<std::function<void()>> tasks;
    // When false, the poster answers false and drops the task, like a queue that takes no more
    // work.
    bool accept = true;

    UndoSystem::Poster AsPoster()
    {
        return [this](std::function<void()> task) {
            if (!accept)
                return false;
            tasks.push_back(std::move(task));
            return true;
        };
    }
    /** Runs queued tasks (and those they queue) until none is left or `limit` ran. */
    int RunAll(int limit = 10000)
    {
        int ran = 0;
        // The limit stops a task that keeps posting itself again; what is left then stays queued
        // for the next call.
        while (!tasks.empty() && ran < limit)
        {
            // The task leaves the vector before it runs, because it may post another one and a
            // push can move the storage under a reference to the front.
            auto task = std::move(tasks.front());
            tasks.erase(tasks.begin());
            task();
            ++ran;
        }
        return ran;
    }
};

/** A change that writes what it does into a shared log. */
class LoggingChange : public UndoableChange
{
public:
    // The log is kept by reference and must outlive the change; the label goes to the base and is
    // read back as mLabel.
    LoggingChange(std::vector<std::string>& log, std::string label) : UndoableChange(std::move(label)), mLog(log) {}
    bool Redo() override
    {
        mLog.push_back("redo " + mLabel);
        return true;
    }
    bool Undo() override
    {
        mLog.push_back("undo " + mLabel);
        return true;
    }

private:
    std::vector<std::string>& mLog;
};

class FakeBrowser : public PresetBrowserController
{
public:
    explicit FakeBrowser(std::vector<std::string>& log) : mLog(log) {}
    bool LoadPresetFromPath(int async, int target, const std::string& path, int readFlags) override
    {
        // The three numbers are joined without separators: async 1, target 0 and readFlags 2 for
        // path p give "load p 102".
        mLog.push_back("load " + path + " " + std::to_string(async) + std::to_string(target)
                       + std::to_string(readFlags));
        return loadResult;
    }
    bool loadResult = true;

private:
    std::vector<std::string>& mLog;
};

class FakePresetManager : public IPresetManager
{
public:
    // The browser gets the same log, so its loads line up with the flag, write and clear entries
    // made here.
    explicit FakePresetManager(std::vector<std::string>& log) : browser(log), mLog(log) {}

    PresetBrowserController& GetPresetBrowserController() override
    {
        if (!hasBrowser)
            throw std::runtime_error("The preset Browser Controller hasn't been created yet");
        return browser;
    }
    bool WriteTemporaryPresetDataFile(std::string& outPath, const Corvell::JuceCorvellLib::PresetData& preset) override
    {
        // The entry and outPath are set even when writeResult is false, and no file is created.
        mLog.push_back("write " + preset.mId.mName);
        outPath = "tmp/" + preset.mId.mName;
        return writeResult;
    }
    bool ClearTemporaryPresetFolder() override
    {
        // Records the load flag as it stands at the clearing, so a test can tell whether the
        // folder went before or after the flag changed.
        mLog.push_back(std::string("clear tmp, flag ") + (loadFlag ? "on" : "off"));
        return true;
    }
    void SetLoadFlag(bool flag) override
    {
        mLog.push_back(std::string("flag ") + (flag ? "on" : "off"));
        loadFlag = flag;
    }
    bool GetLoadFlag() const override { return loadFlag; }
    void MarkCurrentPresetModified() override
    {
        ++modifiedCount;
        mLog.push_back("modified");
    }

    FakeBrowser browser;
    bool hasBrowser = true;
    bool writeResult = true;
    bool loadFlag = false;
    int modifiedCount = 0;

private:
    std::vector<std::string>& mLog;
};

inline IPresetManager::SPresetState MakeState(const std::string& name, std::vector<std::string> partNames = {})
{
    IPresetManager::SPresetState state;
    state.mPreset.mId.mName = name;
    for (auto& partName : partNames)
    {
        Corvell::JuceCorvellLib::PresetDataId part;
        part.mName = partName;
        state.mPreset.mChildren.push_back(part);
    }
    return state;
}

/** The controller's edit path over a few parameter objects. */
class FakeController : public IParamManager, public IBaseController
{
public:
    ParamInterface& GetParamInterface(uint32_t id) override
    {
        const auto found = params.find(id);
        if (found == params.end())
            throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found");
        return *found->second;
    }
    ParamInterface& AddParamListener(uint32_t id, IParamListener*) override { return GetParamInterface(id); }
    // Hands out a new number per call, starting at kFirstRegistered, so two registrants can be
    // told apart as change sources.
    uint32_t RegisterController(uint32_t, IParamListener*) override { return counter++; }
    void UnregisterController(uint32_t, IParamListener*) override {}
    void BeginEdit(uint32_t source, uint32_t id) override { edits.push_back("begin " + Key(source, id)); }
    void EndEdit(uint32_t source, uint32_t id) override { edits.push_back("end " + Key(source, id)); }
    bool SetParamValueFromAnyThread(uint32_t source, uint32_t id, const ParamValue& value) override
    {
        // Logged before anything can fail, so a refused write and one to an unknown id both show
        // up in edits; the first returns false, the second throws.
        edits.push_back("set " + Key(source, id));
        if (refuseWrites)
            return false;
        const auto found = params.find(id);
        if (found == params.end())
            throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found");
        found->second->SetValueAndNotify(value, source, true);
        return true;
    }
    const ParameterDescriptor& GetParamDescriptor(uint32_t id) const override
    {
        // Unlike GetParamInterface, an unknown id is no error here and yields the fallback
        // descriptor.
        const auto found = descriptors.find(id);
        return found == descriptors.end() ? fallback : found->second;
    }
    IPresetManager* GetPresetManager() const override { return presetManager; }

    /** A float parameter; `discreteItems` makes it discrete. */
    BaseParameter& AddParam(uint32_t id, const std::string& name, float value, const std::string& unit = "",
                            const std::vector<std::string>* discreteItems = nullptr, float lo = 0.0f, float hi = 1.0f)
    {
        // Adding an id again reuses this descriptor entry but replaces the parameter, so
        // references returned earlier for that id dangle.
        ParameterDescriptor& descriptor = descriptors[id];
        descriptor.mDisplayName = name;
        descriptor.mName = name;
        descriptor.mUnit = unit;
        descriptor.mDiscrete = discreteItems != nullptr;
        descriptor.mMapping = Corvell::MappingTools::PotardMappingHolder(lo, hi, Corvell::MappingTools::kMappingLinear, 1.0f);
        if (discreteItems != nullptr)
        {
            // Each list sits in its own allocation: the descriptor keeps a raw pointer, which has
            // to survive growth of the vector.
            itemLists.push_back(std::make_unique<ItemList>());
            itemLists.back()->mItems = *discreteItems;
            descriptor.mItemList = itemLists.back().get();
        }
        descriptor.mDefaultValue = ParamValue(value);
        std::unique_ptr<BaseParameter> param;
        if (IsInternalParamId(id))
            param = std::make_unique<InternalParam>(id, descriptor, &notifier);
        else
            param = std::make_unique<VstParam>(id, descriptor, &notifier);
        return *(params[id] = std::move(param));
    }

    float Value(uint32_t id) { return GetParamInterface(id).GetValue().GetFloat(); }

    // Source 2 and id 7 give "2 7", so BeginEdit logs "begin 2 7".
    static std::string Key(uint32_t source, uint32_t id) { return std::to_string(source) + " " + std::to_string(id); }

    // Declared before params so that it is destroyed after them; the parameters are built with its
    // address.
    ParameterNotifier notifier;
    std::map<uint32_t, ParameterDescriptor> descriptors;
    std::vector<std::unique_ptr<ItemList>> itemLists;
    std::map<uint32_t, std::unique_ptr<BaseParameter>> params;
    ParameterDescriptor fallback;
    IPresetManager* presetManager = nullptr;
    std::vector<std::string> edits;
    bool refuseWrites = false;
    uint32_t counter = ChangeSource::kFirstRegistered;
};

} // namespace UndoTest
