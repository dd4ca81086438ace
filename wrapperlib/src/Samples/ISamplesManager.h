#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The samples-manager face that the sample browsers and loaders use.

    The base keeps the registered listeners, ordered by address, and tells each of them when
    the manager goes away. Every operation speaks UTF-8 text.
*/
class ISamplesManager
{
public:
    /** One sample reference as presets and sample parameters store it. */
    struct AudioSample
    {
        static constexpr size_t kPathCapacity = 256;
        static constexpr size_t kMaxPathLength = kPathCapacity - 1;

        char mPath[kPathCapacity] = {};
        uint64_t mPathLength = 0;
        int32_t mState = -1;      ///< -1 in an empty record, 0 when the samples manager set it
        int32_t mFolderSlot = -1; ///< -1: mPath is a full path

        /** Stores `text`, cut at 255 bytes, NUL-terminated; the length follows. */
        void SetPath(const std::string& text) noexcept;
        /** The path up to its first NUL, never beyond the field. */
        std::string GetPathText() const;
        /** The path as many bytes as the length says, never beyond the field. */
        std::string GetPathTextByLength() const;
    };

    /** Told about the samples manager's sample changes and its lifetime. */
    class IListener
    {
    public:
        virtual ~IListener() = default;
        /** A sample parameter changed from outside; `status` is the resolution result. */
        virtual void OnSampleStatusChanged(int32_t sampleParamId, int32_t status, const std::string& path) = 0;
        /** The manager is being destroyed: forget it. */
        virtual void OnManagerRemoved(ISamplesManager* manager) = 0;
        /** A new manager takes the place of the old one. */
        virtual void OnManagerChanged(ISamplesManager* manager) = 0;
    };

    ISamplesManager() = default;
    ISamplesManager(const ISamplesManager&) = delete;
    ISamplesManager& operator=(const ISamplesManager&) = delete;
    /** Calls OnManagerRemoved on every registered listener. */
    virtual ~ISamplesManager();

    virtual bool AddSamplesFolder(const std::string& folder, int32_t& slot) = 0;
    virtual int32_t GetSamplePath(const AudioSample& sample, std::string& path) = 0;
    virtual bool ReplaceSamplesFolder(int32_t slot, const std::string& folder) = 0;
    virtual int32_t ApplySample(const AudioSample& sample, int32_t sampleParamId, bool store, std::string& path) = 0;
    virtual int32_t LoadSampleFile(const std::string& path, int32_t sampleParamId, bool setProcessorPath) = 0;
    virtual int32_t SetProcessorPath(const std::string& path, int32_t paramId) = 0;
    virtual std::string GetUserFolder() = 0;
    virtual AudioSample GetSample(int32_t sampleParamId) = 0;
    virtual const std::vector<int32_t>& GetSampleParamIds() const = 0;
    virtual const std::vector<std::string>& GetExtensions() const = 0;

    /** The sample parameter ids whose last resolution failed, in the order they failed.
        A manager that tracks nothing has none. */
    virtual std::vector<int32_t> GetMissingSampleIndices() const { return {}; }
    /** The full path a record names, whether or not its file exists: the folder of its slot
        joined with its path. A record holding a full path, or one whose slot is unknown, gives
        its path as stored. */
    virtual std::string GetFullSamplePath(const AudioSample& sample);
    /** Resolves the sample a parameter holds now, as GetSamplePath does, without applying it; a
        manager that tracks missing samples also counts the result among them, so that a sample
        reported missing from this check can be relocated. */
    virtual int32_t CheckSample(int32_t sampleParamId, std::string& path);
    /** Points a missing sample at `newPath` (`replace`: also store it in the sample parameter)
        and returns its status: 1 when `sampleIndex` is not missing, 9 for an empty path, 10 for
        one longer than 259 bytes, 0 when the sample now uses the new path. */
    virtual int32_t RelocateSample(const std::string& newPath, int32_t sampleIndex, bool replace);
    /** The folders a copy of a sample file may be written into: the user folder, and the
        folders of the manager's table. */
    virtual std::vector<std::string> GetSampleRoots();

    /** Registers a listener once. */
    void AddListener(IListener* listener);
    /** Forgets a listener (loaders call it from their destructor). */
    void RemoveListener(IListener* listener);
    /** Whether `listener` is registered here (a hand-over moves it away). */
    bool HasListener(const IListener* listener) const { return mListeners.count(const_cast<IListener*>(listener)) != 0; }
    /** Tells every listener registered now about one sample (a listener may leave meanwhile). */
    void NotifySampleChanged(int32_t sampleParamId, int32_t status, const std::string& path);
    /** Moves every listener to `replacement` and tells each about it; this manager keeps none. */
    void HandListenersTo(ISamplesManager& replacement);

    /** One record in the small portable binary archive of sample parameters. */
    static std::string SerializeSamples(const AudioSample& sample);
    /** The record of a parameter value; the empty record for empty text, a first byte 0 or
        an unreadable archive (logged under "parameters"). */
    static AudioSample DeserializeSamples(const std::string& data);

protected:
    const std::set<IListener*>& GetListeners() const noexcept { return mListeners; }

private:
    std::set<IListener*> mListeners;
};

/** The text of a sample status code (0 "Success" to 10); empty for any other code. */
std::string SampleStatusText(int32_t code);

} // namespace Corvell::JuceCorvellLib
