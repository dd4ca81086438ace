#include "jucecorvelllib/src/debug/FactorySamples.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
constexpr std::string_view kCategory = "sample";
constexpr std::string_view kFactoryReferenceRoots[] = {"Factory", "Corvell", "DurovedaZuvizu"};

std::mutex gRootMutex;
std::string gFactoryInstrumentsRoot;

// A stored sample path as a relative path below a sample folder; empty when it is absolute or
// climbs out of the folder.
fs::path ContainedRelativePath(const std::string& samplePath)
{
    std::string generic = samplePath;
    std::replace(generic.begin(), generic.end(), '\\', '/');
    const fs::path path = Utf8ToPath(generic);
    if (path.has_root_name() || path.has_root_directory() || !IsContainedRelativePath(path))
        return {};
    return NormalizePath(path);
}

bool IsRegularFileInside(const fs::path& file, const fs::path& folder)
{
    std::error_code error;
    return fs::is_regular_file(file, error) && IsPathInside(file, folder);
}

void StoreSample(PresetData& preset, const std::string& parameter, const ISamplesManager::AudioSample& sample)
{
    preset.mStringParameters[parameter] = ISamplesManager::SerializeSamples(sample);
}

// The first regular file named `fileName` below `folder`, in enumeration order; links are
// neither followed nor taken.
fs::path FindByFileName(const fs::path& folder, const fs::path& fileName)
{
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error))
    {
        if (it->is_symlink(error))
        {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error) && it->path().filename() == fileName)
            return it->path();
    }
    return {};
}
} // namespace

void SetFactoryInstrumentsRoot(const std::string& folder)
{
    const std::lock_guard lock(gRootMutex);
    gFactoryInstrumentsRoot = folder;
}

fs::path GetFactoryInstrumentsRoot()
{
    {
        const std::lock_guard lock(gRootMutex);
        if (!gFactoryInstrumentsRoot.empty())
            return Utf8ToPath(gFactoryInstrumentsRoot);
    }
    const std::string dataRoot = Resources::GetInstance()->GetDataRoot();
    if (dataRoot.empty())
        return {};
    return Utf8ToPath(dataRoot).parent_path();
}

FactorySampleFolders GetFactorySampleFolders(std::uint32_t instrumentKey, const std::string& resourcesFolder)
{
    FactorySampleFolders folders;
    // Folder names are the instrument's folder form of its display name: no blank at its end.
    const std::string folderName = GetInstrumentFolderName(instrumentKey);
    const fs::path root = GetFactoryInstrumentsRoot();
    if (!root.empty() && !folderName.empty())
        folders.mFactoryInstrumentFolder = root / Utf8ToPath(folderName);
    if (!folders.mFactoryInstrumentFolder.empty() && !folderName.empty())
        folders.mFactorySampleFolder = folders.mFactoryInstrumentFolder / "data" / "sample" / Utf8ToPath(folderName);
    const std::string resourcesParent = GetFolderPath(resourcesFolder);
    if (!resourcesParent.empty() && !folderName.empty())
        folders.mUserSampleFolder = Utf8ToPath(resourcesParent) / "sample" / Utf8ToPath(folderName);
    return folders;
}

bool IsFactorySampleReference(std::string_view samplePath) noexcept
{
    const std::string_view first = samplePath.substr(0, samplePath.find_first_of("/\\"));
    return std::find(std::begin(kFactoryReferenceRoots), std::end(kFactoryReferenceRoots), first)
           != std::end(kFactoryReferenceRoots);
}

std::string ResolveFactorySamples(PresetData& preset, const SampleHelper& helper, const FactorySampleFolders& folders,
                                  bool& changed)
{
    changed = false;
    std::string report;
    const std::string& name = preset.mId.mName;
    for (const SampleHelper::SampleEntry& entry : helper.mSamples)
    {
        const auto value = preset.mStringParameters.find(entry.mParam);
        if (value == preset.mStringParameters.end())
            continue;
        ISamplesManager::AudioSample sample = ISamplesManager::DeserializeSamples(value->second);
        const std::string samplePath = sample.GetPathText();
        if (samplePath.empty())
            continue;

        if (entry.mPreview == 1)
        {
            CLog::LogWarning(kCategory, "Preview slot not empty for preset ", name, " : removing ", samplePath,
                             " from slot.");
            std::memset(sample.mPath, 0, sizeof(sample.mPath));
            sample.mPathLength = 0;
            sample.mFolderSlot = -1;
            StoreSample(preset, entry.mParam, sample);
            changed = true;
            continue;
        }

        const fs::path relative = ContainedRelativePath(samplePath);
        if (relative.empty())
        {
            report += "Refused sample path : " + samplePath + " for preset " + name + "\n";
            continue;
        }
        const fs::path factoryFile = folders.mFactorySampleFolder / relative;
        const fs::path userFile = folders.mUserSampleFolder / relative;
        std::error_code error;
        if (IsRegularFileInside(factoryFile, folders.mFactorySampleFolder))
            continue;

        const bool userFileExists =
            !folders.mUserSampleFolder.empty() && IsRegularFileInside(userFile, folders.mUserSampleFolder);
        if (IsFactorySampleReference(samplePath))
        {
            if (!userFileExists)
            {
                report += "Missing Factory Sample : " + ToGenericPath(userFile) + " not existing for preset " + name
                          + "\n";
                continue;
            }
            fs::create_directories(factoryFile.parent_path(), error);
            if (!error && !IsPathInside(factoryFile.parent_path(), folders.mFactorySampleFolder))
                error = std::make_error_code(std::errc::operation_not_permitted);
            if (!error)
                fs::copy_file(userFile, factoryFile, fs::copy_options::none, error);
            if (error)
                CLog::Log(kCategory, kLogError, "Error when trying to copy sample : ", ToGenericPath(userFile), " in ",
                          ToGenericPath(factoryFile), " \nError: ", error.message());
            CLog::LogNotice(kCategory, "Copy Factory Sample : ", samplePath, " from preset ", name, " in component ",
                            GetInstrumentFolderName(preset.mId.mInstrumentKey), " samples folder : ",
                            ToGenericPath(factoryFile));
            continue;
        }

        const fs::path found = FindByFileName(folders.mFactorySampleFolder, relative.filename());
        if (found.empty())
        {
            report += "User Sample in preset : " + name + " not found in Factory : " + samplePath + "\n";
            continue;
        }
        const std::string foundRelative = found.lexically_relative(folders.mFactorySampleFolder).generic_string();
        if (userFileExists)
        {
            std::error_code userError;
            std::error_code foundError;
            const auto userSize = fs::file_size(userFile, userError);
            const auto foundSize = fs::file_size(found, foundError);
            if (userError || foundError || userSize != foundSize)
            {
                report += "Sample " + samplePath + " found but file not corresponding to the one in Factory for preset "
                          + name + "\n";
                continue;
            }
        }
        else
        {
            report += "Fail to find non Factory sample : " + ToGenericPath(userFile) + " for preset " + name + "\n";
        }
        CLog::LogNotice(kCategory, "Found User sample in Factory for preset ", name, ", changing path : ", samplePath,
                        " to ", foundRelative);
        sample.SetPath(foundRelative);
        sample.mFolderSlot = 0;
        StoreSample(preset, entry.mParam, sample);
        changed = true;
    }
    if (!report.empty())
        CLog::Log(kCategory, kLogError, report);
    return report;
}

} // namespace Corvell::JuceCorvellLib
