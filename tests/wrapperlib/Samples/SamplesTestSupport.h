/*
 * Provides the fakes and helpers for the samples manager tests: a parameter host held in maps, a
 * listener that records its calls, and small file and record builders. FakeHost stands in for both
 * the parameter manager and the samples manager's host. A write made through it is stored,
 * recorded and then passed to a real ParameterNotifier, all before the call returns. Changes made
 * with SetFromOutside take the same path but are not recorded, so mWrites shows only what the code
 * under test wrote.
 */
#pragma once

#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/Samples/ISamplesManagerHost.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace SamplesTest
{

namespace fs = std::filesystem;

/** Writes `content` to `path`, creating its folders. */
inline void WriteFile(const fs::path& path, const std::string& content = "RIFF")
{
    // Folders that already exist are not an error here, so several files can be written to the
    // same place. The stream closes when the function returns, so the content is on disk for the
    // next step.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

/** The generic text of a folder's canonical form (temporary folders may sit behind links). */
inline std::string CanonicalText(const fs::path& path)
{
    // The weak form also accepts a path whose last parts do not exist yet, where canonical would
    // throw.
    return fs::weakly_canonical(path).generic_string();
}

/** A live data parameter of the fake controller. */
struct FakeParam : Corvell::WrapperLib::ParamInterface
{
    // Starts as empty data, so a parameter that was never set reads back as an empty string.
    Corvell::WrapperLib::ParamValue mValue{ nullptr, 0 };
    std::string mName;
    uint32_t mId = 0;

    // Returns a reference to the live value, so a caller that keeps the parameter interface sees
    // later writes without asking the host again.
    const Corvell::WrapperLib::ParamValue& GetValue() const noexcept override { return mValue; }
    const std::string& GetName() const noexcept override { return mName; }
    uint32_t GetId() const noexcept override { return mId; }
    float GetDefaultValue() const noexcept override { return 0.0f; }
    bool IsDiscrete() const noexcept override { return false; }
    int64_t GetNbValues() const noexcept override { return 0; }
};

/** A controller over a real notifier that applies writes at once and notifies
    synchronously, as the message thread does. */
class FakeHost : public Corvell::WrapperLib::IParamManager, public Corvell::WrapperLib::ISamplesManagerHost
{
public:
    struct Write
    {
        // The id the writer passed in: the manager's action id for its ordinary writes, or another
        // number where a test expects one.
        uint32_t mSource;
        int32_t mId;
        // A copy taken at the time of the write, so later writes to the same parameter do not
        // alter the entry.
        std::string mBytes;
    };

    FakeHost()
    {
        // The name goes into both the parameter and its descriptor, so either lookup gives the
        // same answer for an id.
        for (const auto& [id, name] : std::map<int32_t, std::string>{
                 { 10, "Sample1" }, { 11, "Sample2" }, { 20, "Path1" }, { 21, "Path2" }, { 30, "Other" } })
        {
            mParams[id].mName = name;
            mParams[id].mId = static_cast<uint32_t>(id);
            mDescriptors[id].mName = name;
        }
    }

    // IParamManager
    Corvell::WrapperLib::ParamInterface& GetParamInterface(uint32_t id) override
    {
        const auto found = mParams.find(static_cast<int32_t>(id));
        if (found == mParams.end())
            throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found");
        return found->second;
    }
    Corvell::WrapperLib::ParamInterface& AddParamListener(uint32_t id,
                                                          Corvell::WrapperLib::IParamListener* listener) override
    {
        // The lookup comes first because it throws for an unknown id, which leaves no listener
        // behind for a parameter that does not exist.
        auto& param = GetParamInterface(id);
        Corvell::WrapperLib::IParamListener::RegisterWith(mNotifier, id, listener, false);
        return param;
    }
    uint32_t RegisterController(uint32_t id, Corvell::WrapperLib::IParamListener* listener) override
    {
        // With kNoParamId the caller gets an id of its own without listening to a parameter. Each
        // call returns a new number: 13, then 14 and so on.
        if (id != Corvell::WrapperLib::kNoParamId)
            Corvell::WrapperLib::IParamListener::RegisterWith(mNotifier, id, listener, false);
        return mCounter++;
    }
    void UnregisterController(uint32_t id, Corvell::WrapperLib::IParamListener* listener) override
    {
        mNotifier.RemoveListener(id, listener);
    }
    void BeginEdit(uint32_t, uint32_t) override {}
    void EndEdit(uint32_t, uint32_t) override {}
    bool SetParamValueFromAnyThread(uint32_t source, uint32_t id, const Corvell::WrapperLib::ParamValue& value) override
    {
        const auto found = mParams.find(static_cast<int32_t>(id));
        // An unknown id is reported by the return value here, while GetParamInterface throws.
        // Nothing is recorded in that case.
        if (found == mParams.end())
            return false;
        found->second.mValue = value;
        mWrites.push_back({ source, static_cast<int32_t>(id), Bytes(value) });
        // Notifying comes last, so a listener that reads the parameter finds the new value. If it
        // writes in turn, that nested write is listed after this one.
        mNotifier.Notify(id, value, source);
        return true;
    }
    const Corvell::WrapperLib::ParameterDescriptor& GetParamDescriptor(uint32_t id) const override
    {
        // Static because the function returns a reference, which must stay valid after the call
        // for an unknown id as well.
        static const Corvell::WrapperLib::ParameterDescriptor fallback;
        const auto found = mDescriptors.find(static_cast<int32_t>(id));
        return found == mDescriptors.end() ? fallback : found->second;
    }

    // ISamplesManagerHost
    bool HasPresetManager() override { return mHasPresetManager; }
    bool HasPresetBrowserController() override { return mHasBrowser; }
    std::string GetInstrumentDisplayName(int32_t, bool) override { return mDisplayName; }

    static std::string Bytes(const Corvell::WrapperLib::ParamValue& value)
    {
        uint32_t size = 0;
        const void* bytes = value.GetData(size);
        // The size is passed on so that NUL bytes inside or at the end of the data are kept; tests
        // compare paths with their closing NUL. A value that is not data gives the same empty
        // string as empty data.
        return value.IsData() ? std::string(static_cast<const char*>(bytes), size) : std::string();
    }

    /** The data of a parameter. */
    std::string Data(int32_t id) { return Bytes(mParams.at(id).mValue); }
    /** Stores a value without notifying. */
    void Store(int32_t id, const std::string& bytes) { mParams.at(id).mValue = { bytes.data(), bytes.size() }; }
    /** A change from outside (preset, host): stores and notifies without recording. */
    void SetFromOutside(int32_t id, const std::string& bytes)
    {
        Store(id, bytes);
        Notify(id);
    }
    // Sends the current value with source 0, which differs from the ids handed out by
    // RegisterController, as those start at 13.
    void Notify(int32_t id) { mNotifier.Notify(static_cast<uint32_t>(id), mParams.at(id).mValue, 0); }
    // Counts registrations, not distinct listeners: one manager listening to parameters 10 and 20
    // adds 2. Only the ids in mParams are visited.
    size_t ListenerCount() const
    {
        size_t count = 0;
        for (const auto& [id, param] : mParams)
            count += mNotifier.GetListenerCount(static_cast<uint32_t>(id));
        return count;
    }

    // Public so that tests can reach it. References returned by GetParamInterface stay valid
    // because a std::map does not move its elements when others are added.
    std::map<int32_t, FakeParam> mParams;
    std::map<int32_t, Corvell::WrapperLib::ParameterDescriptor> mDescriptors;
    Corvell::WrapperLib::ParameterNotifier mNotifier;
    std::vector<Write> mWrites;
    uint32_t mCounter = 13;
    // This flag and the next are meant to be changed before a manager is built, since its
    // constructor is what refuses a host that lacks either part.
    bool mHasPresetManager = true;
    bool mHasBrowser = true;
    std::string mDisplayName = "Keystrand Piano";
};

/** Records what the samples manager tells its listeners. */
class RecordingListener : public Corvell::JuceCorvellLib::ISamplesManager::IListener
{
public:
    struct Change
    {
        int32_t mId;
        int32_t mStatus;
        std::string mPath;
    };
    void OnSampleStatusChanged(int32_t id, int32_t status, const std::string& path) override
    {
        mChanges.push_back({ id, status, path });
    }
    // Keeps the address only as a sign that the call came. The object is on its way out, so the
    // pointer must not be followed later.
    void OnManagerRemoved(Corvell::JuceCorvellLib::ISamplesManager* manager) override { mDeleted = manager; }
    void OnManagerChanged(Corvell::JuceCorvellLib::ISamplesManager*) override {}

    std::vector<Change> mChanges;
    Corvell::JuceCorvellLib::ISamplesManager* mDeleted = nullptr;
};

// Slot 0 makes the path relative to the user folder, and -1 is used with a full path. No check
// ties the two together, so tests can also build mismatched records on purpose.
inline Corvell::JuceCorvellLib::ISamplesManager::AudioSample MakeRecord(const std::string& path, int32_t slot,
                                                                        int32_t state = 0)
{
    Corvell::JuceCorvellLib::ISamplesManager::AudioSample record;
    record.SetPath(path);
    record.mFolderSlot = slot;
    record.mState = state;
    return record;
}

} // namespace SamplesTest
