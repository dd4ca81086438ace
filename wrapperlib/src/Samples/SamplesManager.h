#pragma once

#include "basictools/stlutils/ConstantSubstitution.h"
#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Samples/FilePathIndexer.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "wrapperlib/src/Samples/ISamplesManagerHost.h"
#include "wrapperlib/src/Samples/SampleExportParameters.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** Status codes of the sample operations, also passed to the listeners. */
enum SampleStatus : int32_t
{
    kSampleOk = 0,
    kSampleUnknownParam = 1,
    kSampleNoFolderTable = 2,
    kSampleNoFolder = 3,
    kSampleFolderMissing = 4,
    kSampleFolderIsFile = 5,
    kSampleFileMissing = 6,
    kSampleBadExtension = 7,
    kSampleEmptyPath = 9,
    kSamplePathTooLong = 10
};

/** Whether an instrument plays user samples. */
bool UsesSamples(int32_t instrumentKey) noexcept;

/** The `samplesmanager` action: keeps each sample parameter (a serialized AudioSample,
    relative to a registered folder or a full path) in step with its processor path
    parameter (the full path the engine reads).

    Runs on the message thread. A sample path from a preset resolves only to a regular file
    with an accepted extension inside the folder it is resolved against.
    @code
    auto manager = SamplesManager::Create(node, resolver, host, constants, 82);
    manager->LoadSampleFile("/home/me/Samples/Piano/kick.wav", sampleParamId, true);
    @endcode
*/
class SamplesManager : public JuceCorvellLib::ISamplesManager, public IParamAction
{
public:
    using Resolver = std::function<int32_t(const std::string&)>;

    /** Reads the node and builds the manager; CException "No samplesmanager node." for none,
        "[SAMPLES MANAGER] unknown parameter " + name for a name the resolver answers -1. */
    static std::unique_ptr<SamplesManager> Create(const xml_tools::Element* node, const Resolver& resolver,
                                                  IParamManager* paramManager, ISamplesManagerHost* host,
                                                  const TextConstants& constants, int32_t instrumentKey);

    /** Registers as listener of every parameter and adds `userFolder` to the folder table.
        Throws when the instrument plays no samples, when the controller (either face) or its
        preset manager is missing, for an unknown parameter, and when the preset browser
        controller does not exist yet. */
    SamplesManager(std::vector<int32_t> sampleParams, std::vector<int32_t> processorParams, std::string userFolder,
                   IParamManager* paramManager, ISamplesManagerHost* host, int32_t instrumentKey);
    ~SamplesManager() override;

    // ISamplesManager
    bool AddSamplesFolder(const std::string& folder, int32_t& slot) override;
    int32_t GetSamplePath(const AudioSample& sample, std::string& path) override;
    bool ReplaceSamplesFolder(int32_t slot, const std::string& folder) override;
    int32_t ApplySample(const AudioSample& sample, int32_t sampleParamId, bool store, std::string& path) override;
    int32_t LoadSampleFile(const std::string& path, int32_t sampleParamId, bool setProcessorPath) override;
    int32_t SetProcessorPath(const std::string& path, int32_t paramId) override;
    std::string GetUserFolder() override { return mUserFolder; }
    std::vector<std::string> GetSampleRoots() override;
    AudioSample GetSample(int32_t sampleParamId) override;
    std::string GetFullSamplePath(const AudioSample& sample) override;
    const std::vector<int32_t>& GetSampleParamIds() const override { return mSampleParams; }
    const std::vector<std::string>& GetExtensions() const override { return mExtensions; }
    std::vector<int32_t> GetMissingSampleIndices() const override { return mMissing; }
    int32_t CheckSample(int32_t sampleParamId, std::string& path) override;
    int32_t RelocateSample(const std::string& newPath, int32_t sampleIndex, bool replace) override;

    // IParamAction: only the id is used; never throws (errors are logged).
    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    /** Registers the pack samples folder, or replaces it in the slot it got. */
    void SetSamplesFolder(const std::filesystem::path& folder);

    SampleExportParameters GetExportParameters() const;

    uint32_t GetActionId() const noexcept { return mActionId; }
    int32_t GetInstrumentKey() const noexcept { return mInstrumentKey; }
    int32_t GetSamplesFolderSlot() const noexcept { return mSamplesFolderSlot; }
    bool IsWriting() const noexcept { return mIsWriting; }
    const FilePathIndexer* GetFolders() const noexcept { return mFolders.get(); }

private:
    struct FolderMatch
    {
        bool mFound = false;
        std::string mFolder;
        std::string mRest;
        int32_t mSlot = -1;
    };

    FolderMatch FindFolderOfPath(const std::string& fullText) const;
    AudioSample RecordOfPath(const std::string& path) const;
    void NoteStatus(int32_t sampleParamId, int32_t status);
    void SetParamData(int32_t paramId, const void* bytes, size_t size);
    void SetParamText(int32_t paramId, const std::string& text, bool withNul);
    int IndexOf(const std::vector<int32_t>& ids, int32_t id) const noexcept;
    bool IsAcceptedExtension(const std::filesystem::path& path) const;
    void HandleParamChange(int32_t paramId);
    std::string ReadParamData(int32_t paramId) const;

    IParamManager* mController = nullptr;
    ISamplesManagerHost* mHost = nullptr;
    uint32_t mActionId = 0;
    std::unique_ptr<FilePathIndexer> mFolders;
    std::vector<int32_t> mSampleParams;
    std::vector<int32_t> mProcessorParams;
    std::vector<int32_t> mMissing;
    std::vector<std::string> mExtensions{ ".wav" };
    std::vector<std::string> mExportSubfolders;
    std::vector<std::string> mIgnoredExtensions;
    std::vector<std::string> mIgnoredFolders;
    bool mFullInAppExport = false;
    std::string mUserFolder;
    int32_t mSamplesFolderSlot = -1;
    int32_t mInstrumentKey = 0;
    bool mIsWriting = false;
};

/** The full text of a path given as text: generic text of its weakly canonical form. */
std::string FullPathText(const std::string& text);

} // namespace Corvell::WrapperLib
