#include "jucecorvelllib/src/Preset/PresetBundles.h"

#include "basictools/constants/BankImage.h"
#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "basictools/stlutils/Utf8Text.h"
#include "jucecorvelllib/src/Preset/PresetArchive.h"
#include "jucecorvelllib/src/Preset/PresetLog.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "ziptool/src/ZipFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace fs = std::filesystem;

constexpr std::uint32_t kContainer60Key = 60;
constexpr std::uint32_t kFormerOwnInstrumentKey = 71;
constexpr std::uint32_t kShortPackNameKey = 66;
constexpr std::size_t kMaxPackNameLength = 24;
constexpr std::size_t kMaxShortPackNameLength = 20;
constexpr std::size_t kReadChunkSize = 8192;
constexpr std::string_view kPackImageExtension = ".png";


/** A text input archive that bounds the attached files' bytes by what the stream still holds,
    instead of the general text bound (attached samples may be large). */
class BundleTextIArchive : public PresetTextIArchive
{
public:
    explicit BundleTextIArchive(std::istream& is) : PresetTextIArchive(is), mRaw(is) {}

    void LoadBoundedData(std::string& data)
    {
        std::size_t size = 0;
        *this >> size;
        mRaw.get(); // the blank between length and bytes
        if (size > RemainingBytes())
            throw std::runtime_error("attached file declares " + std::to_string(size) + " bytes, more than the archive holds");
        data.resize(size);
        if (size > 0)
            mRaw.read(data.data(), static_cast<std::streamsize>(size));
        if (!mRaw)
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    }

private:
    std::size_t RemainingBytes()
    {
        const auto position = mRaw.tellg();
        if (position < 0)
            return 0;
        mRaw.seekg(0, std::ios::end);
        const auto end = mRaw.tellg();
        mRaw.seekg(position);
        return end > position ? static_cast<std::size_t>(end - position) : 0;
    }

    std::istream& mRaw;
};

// Relative, no "..", no backslash, no empty or "." components: stays below any root it is
// appended to (links are checked separately).
bool IsSafeRelativePath(const fs::path& path)
{
    const std::string text = path.string();
    if (text.empty() || path.is_absolute() || path.has_root_path() || text.find('\\') != std::string::npos
        || text.find('\0') != std::string::npos)
        return false;
    for (const auto& part : path)
    {
        const std::string element = part.string();
        if (element.empty() || element == "." || element == "..")
            return false;
    }
    return true;
}

bool IsInside(const fs::path& candidate, const fs::path& root)
{
    auto rootPart = root.begin();
    auto candidatePart = candidate.begin();
    for (; rootPart != root.end(); ++rootPart, ++candidatePart)
    {
        // A trailing separator of the root is an empty last element.
        if (rootPart->empty() && std::next(rootPart) == root.end())
            break;
        if (candidatePart == candidate.end() || *candidatePart != *rootPart)
            return false;
    }
    return candidatePart != candidate.end();
}

/** Writes the whole text to a new or truncated file without following a link at its place. */
bool WriteWholeFile(const fs::path& path, const std::string& data)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < data.size())
    {
        const ssize_t count = ::write(fd, data.data() + written, data.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
        {
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return ::close(fd) == 0;
}

/** A file created beside a target, removed again unless it was renamed over the target. */
class SiblingTemporaryFile
{
public:
    explicit SiblingTemporaryFile(const fs::path& target)
    {
        std::random_device random;
        const fs::path folder = target.parent_path();
        for (int attempt = 0; attempt < 16 && mFd < 0; ++attempt)
        {
            const fs::path candidate =
                folder / ("." + target.filename().string() + "." + std::to_string(random()) + ".tmp");
            mFd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (mFd >= 0)
                mPath = candidate;
            else if (errno != EEXIST)
                break;
        }
    }

    ~SiblingTemporaryFile()
    {
        if (mFd >= 0)
            ::close(mFd);
        if (!mPath.empty())
        {
            std::error_code ignored;
            fs::remove(mPath, ignored);
        }
    }

    SiblingTemporaryFile(const SiblingTemporaryFile&) = delete;
    SiblingTemporaryFile& operator=(const SiblingTemporaryFile&) = delete;

    bool IsOpen() const noexcept { return mFd >= 0; }

    bool WriteAndClose(const std::string& data)
    {
        std::size_t written = 0;
        while (written < data.size())
        {
            const ssize_t count = ::write(mFd, data.data() + written, data.size() - written);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return false;
            written += static_cast<std::size_t>(count);
        }
        const int fd = std::exchange(mFd, -1);
        return ::close(fd) == 0;
    }

    bool RenameTo(const fs::path& target)
    {
        std::error_code error;
        fs::rename(mPath, target, error);
        if (error)
            return false;
        mPath.clear();
        return true;
    }

private:
    fs::path mPath;
    int mFd = -1;
};

// The member name of a preset: instrument base name / "User" / pack / name.
std::string BundleMemberName(const PresetDataId& id)
{
    return BuildPresetFilePath(id, std::string(GetInstrumentBaseName(id.mInstrumentKey)), false);
}

void TrimClassicSpace(std::string& text)
{
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    text = first < last ? std::string(first, last) : std::string();
}

fs::path DefaultImportRoot()
{
    std::string documents;
    return GetKnownFolderPath(KnownFolder::Documents, documents) ? fs::path(documents) : fs::path();
}

void ExportPackImage(zip::ZipFile& zip, const PresetDataId& first)
{
    const std::string image = first.mPackName + std::string(kPackImageExtension);
    std::string source;
    try
    {
        source = Resources::GetImagesPacksFolder() + "/" + image;
        std::error_code error;
        if (!fs::exists(source, error))
            return;
        std::stringstream content;
        AddFilesToStream(content, {FileToExport{source, image, {}}});
        if (!zip.AddFile(image, content))
            PRESET_LOG(kLogError, "Bank image ", image, " could not be exported in the zip");
    }
    catch (const std::exception& e)
    {
        CLog::Log(kPresetLogCategory, kLogDebug, "No bank image found in path : ", source, ". error : ", e.what());
    }
}

void ImportPackImage(const std::string& content)
{
    std::istringstream stream(content);
    std::vector<FileToImport> images;
    if (!ReadFileToImport(stream, images))
        return;
    // A fresh install has no packs folder yet: the picture makes it.
    const fs::path target = fs::path(Resources::MakeImagesPacksFolder()) / std::string(BankImageFileName);
    for (const auto& image : images)
        if (!WriteWholeFile(target, image.mData))
            PRESET_LOG(kLogError, "Couldn't import additional file: ", target.string());
}

// What Import does with one preset member; false ends the whole import.
// A zip begins with a local file header, or, without entries, with its end record.
bool StartsWithZipSignature(std::istream& stream)
{
    std::array<unsigned char, 4> bytes{};
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
        return false;
    const std::uint32_t signature = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
    return signature == zip::ZipFile::kLocalHeaderSignature || signature == zip::ZipFile::kEndRecordSignature;
}

bool ImportPresetMember(const std::string& content, std::vector<PresetData>& imported,
                        std::vector<PresetDataId>& failures, const ImportFilesCallback& callback,
                        const fs::path& destinationRoot, bool& result)
{
    std::istringstream member(content);
    PresetData preset;
    PresetData::FromTextArchive(preset, member);

    PresetDataId& id = preset.mId;
    id.mPlaylistPreset = 0;
    TrimClassicSpace(id.mPackName);
    TrimClassicSpace(id.mName);
    Utf8KeepBytes(id.mPackName, id.mInstrumentKey == kShortPackNameKey ? kMaxShortPackNameLength : kMaxPackNameLength);
    if (id.mInstrumentKey == kFormerOwnInstrumentKey)
        id.mInstrumentKey = kOwnInstrumentKey;
    if (id.mInstrumentKey != kOwnInstrumentKey)
    {
        PRESET_LOG(kLogError, "An error occured while importing ", id.GetRelativePath());
        return false;
    }
    if (id.mPackName.empty() || id.mName.empty())
        return true;
    // The names become folder and file names when the preset is saved.
    if (!IsSafeFileName(id.mPackName) || !IsSafeFileName(id.mName))
        throw std::runtime_error("invalid pack or preset name");

    std::vector<FileToImport> files;
    const auto position = member.tellg();
    if (position >= 0 && content.size() - static_cast<std::size_t>(position) >= 2)
        if (!ReadFileToImport(member, files))
            result = false;
    if (callback)
        callback(preset, files);
    if (WriteImportedFiles(files, destinationRoot))
    {
        failures.push_back(id);
        return true;
    }
    id.UpdateTypesFromLegacy();
    imported.push_back(std::move(preset));
    return true;
}
} // namespace

template <class Archive>
void FileToImport::save(Archive& ar, unsigned) const
{
    const std::string path = ToGenericPath(mPath);
    ar << path;
    ar << mData;
}

template <class Archive>
void FileToImport::load(Archive& ar, unsigned version)
{
    if (version > 1)
        throw std::runtime_error("FileToImport version " + std::to_string(version) + " is too high.");
    std::string path;
    PresetArchive::LoadText(ar, path);
    std::string data;
    if (auto* bundle = dynamic_cast<BundleTextIArchive*>(&ar))
        bundle->LoadBoundedData(data);
    else
        PresetArchive::LoadText(ar, data);
    mPath = Utf8ToPath(path);
    mData = std::move(data);
}

template <class Archive>
void FileToImport::serialize(Archive& ar, unsigned version)
{
    boost::serialization::split_member(ar, *this, version);
}

std::string ReadStreamToString(std::istream& stream)
{
    stream.seekg(0, std::ios::end);
    const auto end = stream.tellg();
    stream.seekg(0, std::ios::beg);
    if (end < 0 || !stream)
        throw std::runtime_error("Failed to read file.");

    const auto size = static_cast<std::size_t>(end);
    std::string content;
    // Grow with what is read: a folder or a device reports sizes it never delivers.
    content.reserve(std::min<std::size_t>(size, std::size_t{1} << 20));
    std::array<char, kReadChunkSize> chunk;
    while (content.size() < size && stream)
    {
        const std::size_t wanted = std::min(kReadChunkSize, size - content.size());
        stream.read(chunk.data(), static_cast<std::streamsize>(wanted));
        const auto got = static_cast<std::size_t>(stream.gcount());
        if (got < wanted)
            throw std::runtime_error("Failed to read file.");
        content.append(chunk.data(), got);
    }
    return content;
}

void AddFilesToStream(std::ostream& stream, const std::vector<FileToExport>& files)
{
    if (files.empty())
        return;
    std::vector<FileToImport> collected;
    for (const auto& file : files)
    {
        std::error_code error;
        if (!fs::exists(file.mSourcePath, error))
            PRESET_LOG(kLogError, "Couldn't find file to export: ", ToGenericPath(file.mSourcePath));
        std::ifstream source(file.mSourcePath, std::ios::binary);
        if (!source)
        {
            // An attached file that silently goes missing would make a bundle look complete.
            if (!error && fs::exists(file.mSourcePath, error))
                PRESET_LOG(kLogError, "Failed to read file for export: ", file.mSourcePath.string());
            continue;
        }
        try
        {
            collected.push_back(FileToImport{file.mStoredPath, ReadStreamToString(source)});
        }
        catch (const std::runtime_error&)
        {
            PRESET_LOG(kLogError, "Failed to read file for export: ", file.mSourcePath.string());
        }
    }
    if (collected.empty())
        return;
    PresetTextOArchive archive(stream);
    PresetArchive::SaveObject(archive, collected);
}

bool ReadFileToImport(std::istream& stream, std::vector<FileToImport>& files)
{
    try
    {
        BundleTextIArchive archive(stream);
        std::vector<FileToImport> read;
        PresetArchive::LoadObject(archive, read);
        files = std::move(read);
        return true;
    }
    catch (const std::exception& e)
    {
        PRESET_LOG(kLogError, "Failed to read bank image in imported archive. With error : ", e.what());
        return false;
    }
}

bool WriteImportedFiles(const std::vector<FileToImport>& files, const std::filesystem::path& destinationRoot)
{
    bool failed = false;
    fs::path root;
    for (const auto& file : files)
    {
        const fs::path& path = file.mPath;
        if (!IsSafeRelativePath(path))
        {
            PRESET_LOG(kLogError, "Additional file: refused path outside the destination folder : ", path.string());
            failed = true;
            continue;
        }
        if (!path.has_parent_path())
        {
            PRESET_LOG(kLogError, "Additional file: ", ToGenericPath(path), " has an empty parent directory");
            continue;
        }
        std::error_code error;
        if (root.empty())
        {
            if (!destinationRoot.empty())
            {
                fs::create_directories(destinationRoot, error);
                root = fs::canonical(destinationRoot, error);
            }
            if (root.empty() || error)
            {
                PRESET_LOG(kLogError, "Additional file: no destination folder for : ", path.string());
                root.clear();
                failed = true;
                continue;
            }
        }

        // Resolve the links of the folders that exist before creating anything below them.
        const fs::path target = root / path;
        const fs::path resolvedParent = fs::weakly_canonical(target.parent_path(), error);
        if (error || !(resolvedParent == root || IsInside(resolvedParent, root)))
        {
            PRESET_LOG(kLogError, "Additional file: refused path outside the destination folder : ", path.string());
            failed = true;
            continue;
        }
        fs::create_directories(resolvedParent, error);
        if (error)
        {
            PRESET_LOG(kLogError, "Additional file: could not creat folder for : ", path.string());
            continue;
        }
        const fs::path destination = resolvedParent / path.filename();
        const fs::path resolved = fs::weakly_canonical(destination, error);
        if (error || !IsInside(resolved, root) || !WriteWholeFile(destination, file.mData))
        {
            PRESET_LOG(kLogError, "Couldn't import additional file: ", path.string());
            failed = true;
        }
    }
    return failed;
}

ExportResult Export(const std::filesystem::path& bundlePath, std::vector<PresetData>& presets,
                    const ExportFilesCallback& callback)
{
    const std::string bundleText = bundlePath.string();
    if (!bundlePath.is_absolute())
    {
        // A relative path would name a file in the current directory.
        PRESET_LOG(kLogError, "Could not write the bundle file: ", bundleText, " is not an absolute path");
        return {false, "Cannot write the bundle file " + bundleText};
    }
    std::error_code error;
    const auto existing = fs::symlink_status(bundlePath, error);
    if (fs::exists(existing))
    {
        // A folder cannot be renamed over; an old bundle file stays until the new one is complete.
        if (fs::is_directory(existing))
            fs::remove(bundlePath);
        PRESET_LOG(kLogError, "This file is already existing, delete it before exporting: ", bundleText);
    }
    if (presets.empty())
    {
        PRESET_LOG(kLogError, "Cannot export an empty preset list");
        return {false, "Cannot export an empty preset list"};
    }

    zip::ZipFile zip;
    for (auto& preset : presets)
    {
        PresetDataId& id = preset.mId;
        if (id.mInstrumentKey == kContainer60Key && id.mMode == eMode_Single)
            preset.ConvertPatcherySlotToPluginSingle(1, false);
        if (id.mIsFactory)
        {
            id.mOriginalFactory = true;
            id.mOriginalPackName = id.mPackName;
            id.mOriginalPresetName = id.mName;
            id.mIsFactory = false;
        }
        const std::string member = BundleMemberName(id);

        std::vector<FileToExport> files;
        if (callback)
            callback(preset, files);
        std::stringstream content;
        PresetData::ToTextArchive(content, preset);
        AddFilesToStream(content, files);

        if (member.empty() || !zip.AddFile(member, content))
        {
            if (!member.empty() && zip.mFiles.count(member) != 0)
            {
                CLog::Log("common", kLogWarning, "This file ", member, " is already in the ZipFile");
                continue;
            }
            PRESET_LOG(kLogError, "Preset ", member, " could not be exported in the zip");
            return {false, "Cannot export preset " + id.mName};
        }
    }

    if (!presets.front().mId.mIsFactory)
        ExportPackImage(zip, presets.front().mId);

    std::ostringstream archive;
    zip.Write(archive);
    SiblingTemporaryFile temporary(bundlePath);
    if (!temporary.IsOpen() || !temporary.WriteAndClose(archive.str()) || !temporary.RenameTo(bundlePath))
    {
        PRESET_LOG(kLogError, "Could not write the bundle file: ", bundleText);
        return {false, "Cannot write the bundle file " + bundleText};
    }
    return {true, {}};
}

bool Import(const std::filesystem::path& bundlePath, std::vector<PresetData>& presets,
            std::vector<PresetDataId>& failures, const ImportFilesCallback& callback,
            const std::filesystem::path& destinationRoot)
{
    std::error_code error;
    if (!bundlePath.is_absolute() || !fs::is_regular_file(bundlePath, error))
    {
        PRESET_LOG(kLogError, "can only import regular files : ", bundlePath.string());
        return false;
    }

    zip::ZipFile zip;
    {
        std::ifstream file(bundlePath, std::ios::binary);
        if (!file)
        {
            PRESET_LOG(kLogError, "Could not open the bundle file: ", bundlePath.string());
            return false;
        }
        // The zip reader takes any other bytes for an archive without entries; a bundle that
        // is not a zip at all cannot be read.
        if (!StartsWithZipSignature(file))
        {
            PRESET_LOG(kLogError, "The bundle file is not a zip archive: ", bundlePath.string());
            return false;
        }
        zip.ReadCentralDirectory(file);
    }

    const fs::path root = destinationRoot.empty() ? DefaultImportRoot() : destinationRoot;
    std::vector<PresetData> working = presets;
    bool result = true;
    for (const auto& [name, content] : zip.mFiles)
    {
        try
        {
            if (name.ends_with(kPackImageExtension))
                ImportPackImage(content);
            else if (!ImportPresetMember(content, working, failures, callback, root, result))
                return false;
        }
        catch (const std::exception& e)
        {
            PRESET_LOG(kLogError, "Couldn't import file: ", name, " With error : ", e.what());
            result = false;
        }
        catch (...)
        {
            PRESET_LOG(kLogError, "Couldn't import file: ", name);
            result = false;
        }
    }
    presets = std::move(working);
    return result;
}

} // namespace Corvell::JuceCorvellLib
