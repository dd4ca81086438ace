/*
 * Keeps pairs of parameters in step: a sample parameter with a serialized record and, at the same
 * index, a processor parameter with a path text. Create reads the XML node and builds the manager,
 * whose constructor listens to both groups. A change notification ends in HandleParamChange, which
 * either resolves a changed record to a file through the folder table and writes its path, or
 * turns a changed path back into a record. The methods share the folder table, the list of missing
 * sample ids and a write flag; notifications that arrive while the flag is set are dropped.
 */
#include "wrapperlib/src/Samples/SamplesManager.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Samples/SampleExportHelper.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <system_error>

namespace Corvell::WrapperLib
{

namespace
{
constexpr const char* kConstructorLocation = "Corvell::WrapperLib::SamplesManager::SamplesManager";
constexpr const char* kCreateLocation = "Corvell::WrapperLib::SamplesManager::Create";

// Engine paths are bounded by the fixed text buffers of the engine side.
constexpr size_t kMaxProcessorPathLength = 260;
// Both limits are tested with >= on the byte length: a resolved path may have at most 255 bytes, a
// path given directly at most 259 plus its ending NUL.
constexpr size_t kMaxResolvedPathLength = 256;

constexpr uint32_t kEngineOutputChangeSource = 3;

// Instruments that play user samples.
constexpr std::array<int32_t, 23> kInstrumentsUsingSamples = { 0,  15, 22, 26, 34, 35, 52, 53, 60, 66, 67, 69,
                                                               71, 75, 77, 78, 82, 84, 86, 87, 89, 96, 101 };

/** Sets a flag for the lifetime of the scope and clears it on every exit. */
class ScopedFlag
{
public:
    explicit ScopedFlag(bool& flag) noexcept : mFlag(flag) { mFlag = true; }
    ~ScopedFlag() { mFlag = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& mFlag;
};

// Path parameters are written here both with and without an ending NUL; cutting at the first one
// makes the two forms read the same.
std::string CutAtNul(const std::string& text)
{
    const size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

bool IsRegularFile(const std::filesystem::path& path)
{
    // The overload with an error code gives false instead of throwing when the path is missing or
    // cannot be examined.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
} // namespace

// The constructor refuses an instrument whose key is not in the table: 82 is listed, 1 is not. The
// search is linear, so the order of the entries does not matter.
bool UsesSamples(int32_t instrumentKey) noexcept
{
    return std::find(kInstrumentsUsingSamples.begin(), kInstrumentsUsingSamples.end(), instrumentKey) !=
           kInstrumentsUsingSamples.end();
}

// Gives different spellings of one location the same text, so that folder prefixes and whole paths
// can be compared as strings. The file itself need not exist.
std::string FullPathText(const std::string& text)
{
    return ToGenericPath(WeaklyCanonical(Utf8ToPath(text)));
}

std::unique_ptr<SamplesManager> SamplesManager::Create(const xml_tools::Element* node, const Resolver& resolver,
                                                       IParamManager* paramManager, ISamplesManagerHost* host,
                                                       const TextConstants& constants, int32_t instrumentKey)
{
    if (node == nullptr)
        throw CException("No samplesmanager node.", __FILE__, __LINE__);

    // Turns the answer -1 into an exception, so that no unresolved id gets into the parameter
    // lists through it. The lambda holds `resolver` by reference and must not be kept beyond this
    // call.
    const std::function<int32_t(const std::string&)> checkedResolver = [&resolver](const std::string& name)
    {
        const int32_t id = resolver(name); // an empty resolver throws std::bad_function_call
        if (id == -1)
            throw CException("[SAMPLES MANAGER] unknown parameter " + name, kCreateLocation, __LINE__);
        return id;
    };

    std::vector<int32_t> sampleParams;
    std::vector<int32_t> processorParams;
    std::vector<std::string> extensions;
    std::vector<std::string> ignoredExtensions;
    std::vector<std::string> ignoredFolders;
    std::vector<std::string> exportSubfolders;
    std::string userFolder;
    bool fullInAppExport = false;
    // A null host is let through here with an empty display name; the constructor is the one that
    // refuses it, with its own message.
    const std::string displayName =
        host != nullptr ? host->GetInstrumentDisplayName(instrumentKey, true) : std::string();
    SampleExportHelper::GetAllParametersAndExtensions(node, constants, sampleParams, processorParams, extensions,
                                                      userFolder, checkedResolver, displayName, ignoredExtensions,
                                                      ignoredFolders, exportSubfolders, fullInAppExport);

    auto manager = std::make_unique<SamplesManager>(std::move(sampleParams), std::move(processorParams),
                                                    std::move(userFolder), paramManager, host, instrumentKey);
    if (extensions.empty())
        manager->mExtensions = { ".wav" };
    else
        manager->mExtensions = std::move(extensions);
    manager->mExportSubfolders = std::move(exportSubfolders);
    manager->mIgnoredExtensions = std::move(ignoredExtensions);
    manager->mIgnoredFolders = std::move(ignoredFolders);
    manager->mFullInAppExport = fullInAppExport;
    return manager;
}

SamplesManager::SamplesManager(std::vector<int32_t> sampleParams, std::vector<int32_t> processorParams,
                               std::string userFolder, IParamManager* paramManager, ISamplesManagerHost* host,
                               int32_t instrumentKey)
    : mController(paramManager), mHost(host), mSampleParams(std::move(sampleParams)),
      mProcessorParams(std::move(processorParams)), mUserFolder(std::move(userFolder)), mInstrumentKey(instrumentKey)
{
    if (!UsesSamples(instrumentKey))
        throw CException("[SamplesManager] You need to add the current instrumentId to `JuceCorvellLib::UsesSamples`",
                         kConstructorLocation, __LINE__);
    if (mController == nullptr || mHost == nullptr)
        throw CException("[SamplesManager] Controller not initialized", kConstructorLocation, __LINE__);
    if (!mHost->HasPresetManager())
        throw CException("[SamplesManager] Preset Manager not initialized", kConstructorLocation, __LINE__);

    // A throw from here on leaves no registration behind: the listener base removes them.
    mActionId = mController->RegisterController(kNoParamId, this);
    // One listener serves both groups; HandleParamChange tells them apart by looking the id up in
    // the two lists.
    for (const int32_t id : mSampleParams)
        mController->AddParamListener(static_cast<uint32_t>(id), this);
    for (const int32_t id : mProcessorParams)
        mController->AddParamListener(static_cast<uint32_t>(id), this);

    mFolders = std::make_unique<FilePathIndexer>();
    int32_t userSlot = -1;
    mFolders->AddPath(mUserFolder, userSlot);

    if (!mHost->HasPresetBrowserController())
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
}

// The listener base detaches from every parameter.
SamplesManager::~SamplesManager() = default;

// Copies the bytes by their stored size, so a NUL at the end is still there for the caller to cut.
// A value that is not data and a failed lookup both give an empty string; only the failure is
// logged.
std::string SamplesManager::ReadParamData(int32_t paramId) const
{
    try
    {
        const ParamValue& value = mController->GetParamInterface(static_cast<uint32_t>(paramId)).GetValue();
        if (!value.IsData())
            return {};
        uint32_t size = 0;
        const void* bytes = value.GetData(size);
        return std::string(static_cast<const char*>(bytes), size);
    }
    catch (const std::exception& e)
    {
        CLog::Log("internal", kLogError, "[SamplesManager] ", e.what());
    }
    return {};
}

// A position found in one id list is used in the other, since equal positions form a pair. The
// lists may differ in length, so the position is tested against the second list before use.
int SamplesManager::IndexOf(const std::vector<int32_t>& ids, int32_t id) const noexcept
{
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

bool SamplesManager::IsAcceptedExtension(const std::filesystem::path& path) const
{
    const std::string extension = GetLowerExtension(path);
    return std::find(mExtensions.begin(), mExtensions.end(), extension) != mExtensions.end();
}

void SamplesManager::SetParamData(int32_t paramId, const void* bytes, size_t size)
{
    // The flag makes ParamChangedNotification return at once when this write is reported back
    // during the call; without it the manager would react to its own change.
    const ScopedFlag writing(mIsWriting);
    mController->SetParamValueFromAnyThread(mActionId, static_cast<uint32_t>(paramId), ParamValue(bytes, size));
}

void SamplesManager::SetParamText(int32_t paramId, const std::string& text, bool withNul)
{
    // c_str() guarantees a NUL after the text, so reading one byte more stays within bounds:
    // "a.wav" is written as 5 bytes, or as 6 with `withNul`.
    SetParamData(paramId, text.c_str(), text.size() + (withNul ? 1 : 0));
}

bool SamplesManager::AddSamplesFolder(const std::string& folder, int32_t& slot)
{
    return mFolders->AddPath(folder, slot);
}

// Starts from the list of the base class and adds the folders of the table that are not yet in it,
// compared as plain text.
std::vector<std::string> SamplesManager::GetSampleRoots()
{
    std::vector<std::string> roots = ISamplesManager::GetSampleRoots();
    for (int32_t slot = 0; mFolders != nullptr && slot < mFolders->GetCapacity(); ++slot)
        if (std::string folder; mFolders->GetPath(slot, folder) == 0 && !folder.empty()
            && std::find(roots.begin(), roots.end(), folder) == roots.end())
            roots.push_back(std::move(folder));
    return roots;
}

bool SamplesManager::ReplaceSamplesFolder(int32_t slot, const std::string& folder)
{
    return mFolders->SetPath(slot, folder);
}

void SamplesManager::SetSamplesFolder(const std::filesystem::path& folder)
{
    const std::string text = ToGenericPath(folder);
    // -1 means that the pack folder has no slot yet. Later calls change the text in the same slot,
    // so records that carry its number follow to the new folder.
    if (mSamplesFolderSlot == -1)
        AddSamplesFolder(text, mSamplesFolderSlot);
    else
        ReplaceSamplesFolder(mSamplesFolderSlot, text);
}

SamplesManager::FolderMatch SamplesManager::FindFolderOfPath(const std::string& fullText) const
{
    FolderMatch match;
    // The first slot whose folder contains the path wins, even when a later slot holds a deeper
    // folder.
    for (int32_t slot = 0; slot < mFolders->GetCount(); ++slot)
    {
        std::string slotText;
        if (mFolders->GetPath(slot, slotText) != 0)
        {
            CLog::Log("internal", kLogError, "Unable to reconstruct path ", slot, " (", CORVELL_LOG_FILE_NAME, ":",
                      __LINE__, ")");
            continue;
        }
        std::string folder = FullPathText(slotText);
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        // An empty folder text would count as a prefix of every path, so it is left out.
        if (folder.empty() || fullText.size() < folder.size() || fullText.compare(0, folder.size(), folder) != 0)
            continue;
        // Whole path elements only: "/S" is not the folder of "/Samples/a.wav".
        if (fullText.size() > folder.size() && folder.back() != '/' && fullText[folder.size()] != '/')
            continue;
        match.mFound = true;
        match.mFolder = folder;
        // With the folder "/home/me/Samples" the path "/home/me/Samples/Piano/kick.wav" leaves
        // "/Piano/kick.wav", then "Piano/kick.wav". With its slash kept, the rest would read as a
        // full path instead of one relative to the folder.
        match.mRest = fullText.substr(folder.size());
        if (!match.mRest.empty() && match.mRest.front() == '/')
            match.mRest.erase(0, 1);
        match.mSlot = slot;
        return match;
    }
    return match;
}

// A path inside a registered folder is stored as the part below it plus the slot. Another one is
// stored as given, not in canonical form, with slot -1, which lets GetSamplePath accept it as a
// full path.
SamplesManager::AudioSample SamplesManager::RecordOfPath(const std::string& path) const
{
    const FolderMatch match = FindFolderOfPath(FullPathText(path));
    AudioSample sample;
    sample.mState = 0;
    if (match.mFound)
    {
        sample.SetPath(match.mRest);
        sample.mFolderSlot = match.mSlot;
    }
    else
    {
        sample.SetPath(path);
        sample.mFolderSlot = -1;
    }
    return sample;
}

// Stores the record without asking whether the file exists or has an accepted type; GetSamplePath
// makes those checks. The record is written before the processor path is judged, so the codes for
// an empty or too long path still leave the new record in place.
int32_t SamplesManager::LoadSampleFile(const std::string& path, int32_t sampleParamId, bool setProcessorPath)
{
    const AudioSample sample = RecordOfPath(path);
    const int index = IndexOf(mSampleParams, sampleParamId);
    if (index >= 0)
        SetParamText(sampleParamId, SerializeSamples(sample), false);
    if (!setProcessorPath)
        return kSampleOk;
    if (index < 0 || static_cast<size_t>(index) >= mProcessorParams.size())
        return kSampleUnknownParam;

    const int32_t processorParam = mProcessorParams[static_cast<size_t>(index)];
    if (path.empty())
    {
        // Zero bytes clear the parameter, so the old path does not stay behind beside a record
        // that has changed.
        SetParamData(processorParam, nullptr, 0);
        return kSampleEmptyPath;
    }
    if (path.size() >= kMaxProcessorPathLength)
    {
        SetParamData(processorParam, nullptr, 0);
        return kSamplePathTooLong;
    }
    SetParamText(processorParam, path, true);
    return kSampleOk;
}

// Writes to the given id without looking it up and without touching a sample record. An empty path
// is written as a single NUL with kSampleOk, whereas LoadSampleFile clears the parameter and
// answers kSampleEmptyPath.
int32_t SamplesManager::SetProcessorPath(const std::string& path, int32_t paramId)
{
    if (path.size() < kMaxProcessorPathLength)
    {
        SetParamText(paramId, path, true);
        return kSampleOk;
    }
    SetParamData(paramId, nullptr, 0);
    return kSamplePathTooLong;
}

SamplesManager::AudioSample SamplesManager::GetSample(int32_t sampleParamId)
{
    // Only ids from mSampleParams are deserialized, as other parameters may hold something else;
    // those get a default record.
    if (IndexOf(mSampleParams, sampleParamId) < 0)
        return AudioSample();
    return DeserializeSamples(ReadParamData(sampleParamId));
}

// Tries the folders in slot order and takes the first usable file; the slot stored in the sample
// does not pick the folder. After a failed search the status is that of the last slot looked at,
// and `path` holds the last candidate, which HandleParamChange logs and passes to the listeners.
int32_t SamplesManager::GetSamplePath(const AudioSample& sample, std::string& path)
{
    const std::string text = sample.GetPathText();
    path = text;
    if (text.empty())
        return kSampleEmptyPath;
    const std::filesystem::path p = Utf8ToPath(text);

    // A full path stands only for a sample file; anything else is searched in the folders.
    if (sample.mFolderSlot == -1 && p.is_absolute() && IsRegularFile(p))
        return IsAcceptedExtension(p) ? kSampleOk : kSampleBadExtension;
    if (!mFolders)
        return kSampleNoFolderTable;

    int32_t status = kSampleNoFolder;
    int32_t seen = 0;
    for (int32_t slot = 0; slot < FilePathIndexer::kSlotCount && seen < mFolders->GetCount(); ++slot)
    {
        std::string slotText;
        if (mFolders->GetPath(slot, slotText) != 0)
        {
            status = kSampleNoFolder;
            continue;
        }
        ++seen;
        const std::filesystem::path folder = Utf8ToPath(slotText);
        // An absolute `p` replaces the folder in this join: "/S" joined with "/x/a.wav" is
        // "/x/a.wav", which the IsPathInside test below turns down.
        const std::filesystem::path candidate = folder / p;
        path = ToGenericPath(candidate);
        std::error_code error;
        if (!folder.is_absolute() || !std::filesystem::exists(folder, error))
        {
            status = kSampleFolderMissing;
            continue;
        }
        if (IsRegularFile(folder))
        {
            status = kSampleFolderIsFile;
            continue;
        }
        // "..", absolute parts and links must not lead out of the folder.
        if (!IsPathInside(candidate, folder) || !IsRegularFile(candidate))
        {
            status = kSampleFileMissing;
            continue;
        }
        if (!IsAcceptedExtension(candidate))
        {
            status = kSampleBadExtension;
            continue;
        }
        // A hit in a folder gives the canonical text; the failures above leave the plain joined
        // path.
        path = ToGenericPath(WeaklyCanonical(candidate));
        return kSampleOk;
    }
    return status;
}

std::string SamplesManager::GetFullSamplePath(const AudioSample& sample)
{
    const std::string text = sample.GetPathText();
    std::string folder;
    if (text.empty() || sample.mFolderSlot < 0 || !mFolders || mFolders->GetPath(sample.mFolderSlot, folder) != 0)
        return text;
    // Relative to the folder as RecordOfPath cut it off: the folder's canonical form.
    return ToGenericPath(Utf8ToPath(FullPathText(folder)) / Utf8ToPath(text));
}

// Both failures after the lookup empty the processor parameter, so that the engine is not left
// with the path of an earlier sample. The record is stored last, so a refused sample leaves the
// old record as it was.
int32_t SamplesManager::ApplySample(const AudioSample& sample, int32_t sampleParamId, bool store, std::string& path)
{
    path.clear();
    const int index = IndexOf(mSampleParams, sampleParamId);
    if (index < 0 || static_cast<size_t>(index) >= mProcessorParams.size())
        return kSampleUnknownParam;
    const int32_t processorParam = mProcessorParams[static_cast<size_t>(index)];

    const int32_t status = GetSamplePath(sample, path);
    if (status != kSampleOk)
    {
        SetParamData(processorParam, nullptr, 0);
        return status;
    }
    // Checked on the resolved text, since a short relative record can pass the limit once its
    // folder is put in front.
    if (path.size() >= kMaxResolvedPathLength)
    {
        SetParamData(processorParam, nullptr, 0);
        return kSamplePathTooLong;
    }
    SetParamText(processorParam, path, false);
    if (store)
        SetParamText(sampleParamId, SerializeSamples(sample), false);
    return kSampleOk;
}

void SamplesManager::NoteStatus(int32_t sampleParamId, int32_t status)
{
    // 7 (wrong extension) and 9 (no sample) cannot be mended by pointing at another file.
    const bool missing = status != kSampleOk && status != kSampleBadExtension && status != kSampleEmptyPath;
    const auto it = std::find(mMissing.begin(), mMissing.end(), sampleParamId);
    if (missing && it == mMissing.end())
        mMissing.push_back(sampleParamId);
    else if (!missing && it != mMissing.end())
        mMissing.erase(it);
}

int32_t SamplesManager::CheckSample(int32_t sampleParamId, std::string& path)
{
    const int32_t status = GetSamplePath(GetSample(sampleParamId), path);
    if (IndexOf(mSampleParams, sampleParamId) >= 0)
        NoteStatus(sampleParamId, status);
    return status;
}

// `sampleIndex` is compared with the entries of mMissing, which are sample parameter ids, not
// positions. CheckSample or a change of the parameter must have noted the sample as missing
// before. If the new file fails too, the id stays in the list; with `replace` false the record
// keeps the old path and only the processor parameter changes.
int32_t SamplesManager::RelocateSample(const std::string& newPath, int32_t sampleIndex, bool replace)
{
    if (std::find(mMissing.begin(), mMissing.end(), sampleIndex) == mMissing.end())
        return kSampleUnknownParam;
    if (newPath.empty())
        return kSampleEmptyPath;
    if (newPath.size() >= kMaxProcessorPathLength)
        return kSamplePathTooLong;
    std::string resolved;
    const int32_t status = ApplySample(RecordOfPath(newPath), sampleIndex, replace, resolved);
    if (status == kSampleOk)
        NoteStatus(sampleIndex, status);
    return status;
}

void SamplesManager::ParamChangedNotification(uint32_t id, const ParamValue&, uint32_t)
{
    const auto paramId = static_cast<int32_t>(id);
    if (mIsWriting)
        return;
    try
    {
        const ScopedFlag writing(mIsWriting);
        HandleParamChange(paramId);
    }
    catch (const std::exception& e)
    {
        CLog::Log("internal", kLogError, "[SamplesManager] change of parameter ", paramId, " failed: ", e.what());
    }
    catch (...)
    {
        CLog::Log("internal", kLogError, "[SamplesManager] change of parameter ", paramId, " failed");
    }
}

void SamplesManager::HandleParamChange(int32_t paramId)
{
    if (IndexOf(mSampleParams, paramId) >= 0)
    {
        std::string path;
        // `store` is false because the record was just read from this parameter and need not be
        // written back.
        const int32_t status = ApplySample(GetSample(paramId), paramId, false, path);
        // The file of a refused type is there: it is not reported missing.
        if (status == kSampleBadExtension)
            CLog::Log("preset", kLogError, "Sample of a type not accepted: ", path);
        else if (status != kSampleOk && status != kSampleEmptyPath && !path.empty())
            CLog::Log("preset", kLogError, "Missing sample: ", path);
        // The missing list is updated before the listeners run, so one that calls
        // GetMissingSampleIndices gets the new state.
        NoteStatus(paramId, status);
        const std::set<IListener*> listeners = GetListeners();
        for (IListener* listener : listeners)
            listener->OnSampleStatusChanged(paramId, status, path);
        return;
    }

    const int index = IndexOf(mProcessorParams, paramId);
    if (index < 0 || static_cast<size_t>(index) >= mSampleParams.size())
        return;
    const int32_t sampleParam = mSampleParams[static_cast<size_t>(index)];

    std::string text = CutAtNul(ReadParamData(paramId));
    // An empty text counts as relative too, so clearing the path parameter ends in LoadSampleFile
    // with an empty path. "Piano/kick.wav" with the user folder "/home/me/Samples" becomes
    // "/home/me/Samples/Piano/kick.wav".
    const bool relative = !Utf8ToPath(text).is_absolute();
    // Without a user folder a relative text stays relative: it must not become a root path.
    if (relative && !text.empty() && !mUserFolder.empty())
        text = mUserFolder + "/" + text;

    std::string resolved;
    // When the path already names the file the record resolves to, the record is left alone; a new
    // one from RecordOfPath could carry another slot and would set mState to 0.
    const bool same = GetSamplePath(GetSample(sampleParam), resolved) == kSampleOk && !resolved.empty() &&
                      FullPathText(text) == FullPathText(resolved);
    if (!same)
    {
        // An absolute path is already in the form the engine reads, so only the record is written;
        // a relative one also needs its completed text put into the processor parameter.
        LoadSampleFile(text, sampleParam, relative);
    }
    else if (relative)
    {
        const std::string withNul = text + '\0';
        mController->SetParamValueFromAnyThread(kEngineOutputChangeSource, static_cast<uint32_t>(paramId),
                                                ParamValue(withNul.data(), withNul.size()));
    }
}

SampleExportParameters SamplesManager::GetExportParameters() const
{
    SampleExportParameters parameters;
    // Both loops keep the order of the ids, so the names stay paired by index as the ids are.
    for (const int32_t id : mSampleParams)
        parameters.mSampleParams.push_back(mController->GetParamDescriptor(static_cast<uint32_t>(id)).mName);
    for (const int32_t id : mProcessorParams)
        parameters.mProcessorParams.push_back(mController->GetParamDescriptor(static_cast<uint32_t>(id)).mName);
    parameters.mIgnoredExtensions = mIgnoredExtensions;
    parameters.mIgnoredFolders = mIgnoredFolders;
    parameters.mExportSubfolders = mExportSubfolders;
    parameters.mUserSamplesFolder = mUserFolder;
    parameters.mFullInAppExport = mFullInAppExport;
    parameters.mAcceptedExtensions = mExtensions;
    return parameters;
}

} // namespace Corvell::WrapperLib
