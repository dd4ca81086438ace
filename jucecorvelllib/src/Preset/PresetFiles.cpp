/*
 * Turns preset records into archive text on disk and back, and keeps a small ".info" file that
 * holds the favourite flag of factory presets. A read fills a new record, corrects it from the
 * path and the side file, and is moved to the caller once it has succeeded. The two save methods
 * check the names and hand over to WritePresetFile, which writes a temporary file, reads it back,
 * compares it and renames it over the target. Failures are logged or swallowed here and come back
 * as false, while the stream methods let archive exceptions through. The validator checks at the
 * end add findings to a report and change no record.
 */
#include "jucecorvelllib/src/Preset/PresetData.h"

#include "basictools/constants/NameCharacters.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/Preset/PresetIdHeadReader.h"
#include "jucecorvelllib/src/Preset/PresetLog.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/Preset/PresetValidationReport.h"
#include "jucecorvelllib/src/Preset/vocabularies/PresetFolderWords.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{

/** A path between double quotes, with every double quote and ampersand escaped by "&". */
std::string QuotePath(const std::string& path)
{
    // The path a"b&c comes out as "a&"b&&c", so the closing quote can be told from one inside the
    // path.
    std::string quoted = "\"";
    for (const char c : path)
    {
        if (c == '"' || c == '&')
            quoted += '&';
        quoted += c;
    }
    return quoted + "\"";
}

/** The file a write goes to before it replaces the target: hidden, beside it, one per process. */
fs::path TemporaryPathFor(const fs::path& target)
{
    // Staying in the target's folder keeps both names on one file system, which the later rename
    // needs. For /x/Soft and process 42 the result is /x/.Soft.42.saving.
    return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".saving");
}

void RemoveQuietly(const fs::path& path)
{
    // The error is dropped because callers are already returning a failure; a leftover temporary
    // must not hide that result.
    std::error_code error;
    fs::remove(path, error);
}

bool CreateParentFolder(const fs::path& path, std::string& error)
{
    const auto parent = path.parent_path();
    // A bare file name has no parent part and refers to the current folder, so there is nothing to
    // create.
    if (parent.empty())
        return true;
    std::error_code code;
    if (fs::is_directory(parent, code))
        return true;
    fs::create_directories(parent, code);
    if (code)
    {
        error = code.message();
        return false;
    }
    return true;
}

// Counts code points by skipping UTF-8 continuation bytes, which have the form 10xxxxxx. "é" is
// stored as C3 A9: C3 is counted, A9 is not, so the result is 1.
std::size_t CountCharacters(const std::string& utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Streams

std::ostream& PresetData::ToTextArchive(std::ostream& os, PresetData& preset)
{
    // This runs on the caller's record, which is why the parameter is not const. WritePresetFile
    // later compares against the record in this prepared state.
    preset.PrepareForArchive();
    // A second stream over the same buffer keeps format flags and error state set during archiving
    // away from the caller's stream. That is also why a failure has to be copied back to os below.
    std::ostream shared(os.rdbuf());
    {
        // The inner scope destroys the archive before the flush, so whatever its destructor still
        // writes is covered by the state check.
        PresetTextOArchive archive(shared);
        archive << static_cast<const PresetData&>(preset);
    }
    shared.flush();
    if (!shared)
        os.setstate(std::ios::badbit);
    return os;
}

// Reads a complete record before replacing the caller's, so an exception leaves preset as it was.
// The private stream shares the buffer of is, so the read position moves on for the caller but the
// error flags do not; failure is reported by exception.
PresetData& PresetData::FromTextArchive(PresetData& preset, std::istream& is)
{
    std::istream shared(is.rdbuf());
    PresetData fresh;
    {
        PresetTextIArchive archive(shared);
        archive >> fresh;
    }
    preset = std::move(fresh);
    return preset;
}

// ---------------------------------------------------------------------------------------------
// Reading

bool PresetData::ReadPresetFile(const std::string& path, PresetData& preset, std::uint32_t options)
{
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file.is_open())
    {
        PRESET_LOG(kLogError, "Could not read preset. File not found: ", path);
        return false;
    }
    try
    {
        // Everything happens on a fresh record: a failed read leaves the caller's untouched.
        PresetData fresh;
        FromTextArchive(fresh, file);
        file.close();
        auto& id = fresh.mId;
        // The corrections run in a fixed order: names from disk first, then the favourite flag,
        // then variation and part keys, and the legacy conversion last, on a record that is
        // already completed.
        if (options & kPresetReadCheckFileSystem)
            CheckPresetDataAgainstFileSystem(path, id);
        // The result is ignored on purpose: a factory preset without a side file keeps the flag
        // from its own archive.
        if (id.mIsFactory)
            ReadInfoFile(path, id);
        if (id.mVariationIndex == -1)
            fresh.ComputeInstrumentVariation();
        // A part counts as incomplete when its key is 0 or its version is empty, and the refresh
        // needs both parts incomplete. With part 1 at key 0 and part 2 without a version it runs;
        // if either part has both key and version, it does not.
        if (IsContainerInstrumentKey(id.mInstrumentKey)
            && (id.mInstrumentKeyPart1 == 0 || id.mInstrumentVersionPart1.empty())
            && (id.mInstrumentKeyPart2 == 0 || id.mInstrumentVersionPart2.empty()))
            fresh.RefreshPartKeys();
        if (options & kPresetReadConvertLegacy)
            fresh.Normalise();
        CLog::Log(kPresetLogCategory, kLogInfo, "+ preset ", id.mName, " in bank ", id.mPackName, " from file ", path);
        preset = std::move(fresh);
        return true;
    }
    catch (const std::exception& e)
    {
        PRESET_LOG(kLogError, "Invalid preset : could not read data \"", path, "\" with error : ", e.what());
    }
    catch (...)
    {
        PRESET_LOG(kLogError, "Invalid preset : could not read data \"", path, "\"");
    }
    return false;
}

// Loads just the identity, for callers that don't need the parameters. Unlike ReadPresetFile it
// neither computes a missing variation index nor refreshes part keys, so those fields arrive as
// stored unless the legacy update touches them.
bool PresetData::ReadPresetId(const std::string& path, PresetDataId& id, std::uint32_t options)
{
    try
    {
        PresetDataParseHelper helper;
        // Files as this product writes them are read directly; anything else through the archive.
        PresetIdHeadReader::FileHead head;
        if (!PresetIdHeadReader::ReadFileHead(path, head) || !PresetIdHeadReader::Read(head.View(), helper.mId))
        {
            // The direct reader may have filled some fields before giving up, so the archive
            // starts from a new helper.
            helper = PresetDataParseHelper();
            std::ifstream file(path, std::ios::in | std::ios::binary);
            PresetTextIArchive archive(file);
            archive >> helper;
        }
        auto& read = helper.mId;
        if (options & kPresetReadCheckFileSystem)
            CheckPresetDataAgainstFileSystem(path, read);
        if (read.mIsFactory)
            ReadInfoFile(path, read);
        if (options & kPresetReadConvertLegacy)
            read.UpdateTypesFromLegacy();
        id = std::move(read);
        return true;
    }
    catch (const std::exception& e)
    {
        PRESET_LOG(kLogError, "Invalid preset : could not read data \"", path, "\" with error : ", e.what());
    }
    catch (...)
    {
        PRESET_LOG(kLogError, "Invalid preset : could not read data \"", path, "\"");
    }
    return false;
}

// The disk wins over the stored names: for .../Lead/Soft the record gets the name "Soft" and the
// pack "Lead". A playlist preset keeps its pack name, since its folder is neither compared nor
// copied.
void PresetData::CheckPresetDataAgainstFileSystem(const std::string& path, PresetDataId& id)
{
    const fs::path filePath(path);
    const auto fileName = filePath.filename().string();
    const auto folderName = filePath.parent_path().filename().string();
    if (id.mName == fileName && (id.mPlaylistPreset != 0 || id.mPackName == folderName))
        return;
    // Only the record is corrected: reading never rewrites the file it reads.
    id.mName = fileName;
    if (id.mPlaylistPreset == 0)
        id.mPackName = folderName;
}

// ---------------------------------------------------------------------------------------------
// Writing

bool PresetData::WritePresetFile(const std::string& path, PresetData& preset)
{
    if (path.empty())
    {
        PRESET_LOG(kLogError, "Couldn't write preset file, empty path");
        return false;
    }
    // Checked before any folder is created, so a refused path leaves nothing behind on disk.
    if (IsBundledPresetPath(path))
    {
        PRESET_LOG(kLogError, "Refused to write a preset inside the bundle: ", QuotePath(path));
        return false;
    }
    const fs::path target(path);
    std::error_code code;
    // An existing target is only worth a log line; overwriting is allowed, and the rename at the
    // end does it.
    if (fs::exists(target, code))
        PRESET_LOG(kLogInfo, "Writing preset to a file that already exists.", QuotePath(path));

    std::string folderError;
    if (!CreateParentFolder(target, folderError))
    {
        PRESET_LOG(kLogError, "Failed to write data to ", QuotePath(path), " with error : ", folderError);
        return false;
    }

    // The old file stays in place until the new content has been written and checked.
    const auto temporary = TemporaryPathFor(target);
    {
        std::ofstream file(temporary, std::ios::out | std::ios::binary | std::ios::trunc);
        if (!file.is_open())
        {
            PRESET_LOG(kLogError, "could not reopen preset for save for error checking permissions: ", path);
            return false;
        }
        CLog::Log(kPresetLogCategory, kLogNotice, "save preset to file : ", path);
        try
        {
            ToTextArchive(file, preset);
            // Buffered bytes may not reach the disk until close, so a full disk can first show up
            // here. Testing fail() before closing would miss it; the throw leads to the same
            // clean-up as an archive error.
            file.close();
            if (file.fail())
                throw std::runtime_error("the file could not be written completely");
        }
        catch (const std::exception& e)
        {
            PRESET_LOG(kLogError, "Failed to write data to ", QuotePath(path), " with error : ", e.what());
            RemoveQuietly(temporary);
            return false;
        }
        catch (...)
        {
            PRESET_LOG(kLogError, "Failed to write data to ", QuotePath(path));
            RemoveQuietly(temporary);
            return false;
        }
    }

    // Reading the temporary back proves that the text can be loaded and gives the same record,
    // while the previous target is still untouched.
    PresetData readBack;
    {
        std::ifstream file(temporary, std::ios::in | std::ios::binary);
        if (!file.is_open())
            PRESET_LOG(kLogError, "could not reopen preset after save for error checking: ", path);
        try
        {
            FromTextArchive(readBack, file);
        }
        catch (const std::exception& e)
        {
            PRESET_LOG(kLogError, "Failed to check for errors in file ", QuotePath(path), " with error : ", e.what());
            RemoveQuietly(temporary);
            return false;
        }
        catch (...)
        {
            PRESET_LOG(kLogError, "Failed to check for errors in file ", QuotePath(path));
            RemoveQuietly(temporary);
            return false;
        }
    }

    if (readBack.DiffersFrom(preset))
    {
        PRESET_LOG(kLogError, "error while writing preset ", preset.mId.GetDescriptionText());
        RemoveQuietly(temporary);
        return false;
    }

    // On POSIX the rename replaces an existing target in one step, so another reader sees either
    // the old file or the complete new one. If it fails, the old file is still there and just the
    // temporary is removed.
    fs::rename(temporary, target, code);
    if (code)
    {
        PRESET_LOG(kLogError, "Failed to write data to ", QuotePath(path), " with error : ", code.message());
        RemoveQuietly(temporary);
        return false;
    }
    return true;
}

namespace
{

// Both names must be present; one empty name is enough to refuse the save.
bool HasNames(const PresetDataId& id)
{
    if (!id.mName.empty() && !id.mPackName.empty())
        return true;
    PRESET_LOG(kLogError, "can not save a preset that has no pack nor preset name : ", id.GetDescriptionText());
    return false;
}

} // namespace

// The given path alone decides where the file goes; pack and name just have to be non-empty. They
// may therefore differ from the folder and file names until a read with kPresetReadCheckFileSystem
// corrects the record.
bool PresetData::SaveToFileFromFullPath(const std::string& path)
{
    if (!HasNames(mId))
        return false;
    if (path.empty())
    {
        PRESET_LOG(kLogError, "can not save a preset with an empty path");
        return false;
    }
    return WritePresetFile(path, *this);
}

bool PresetData::SaveToFile(const std::string& rootFolder)
{
    if (!HasNames(mId))
        return false;
    // Pack and name become folder and file names below the root.
    if (!IsSafeFileName(mId.mPackName) || !IsSafeFileName(mId.mName))
    {
        PRESET_LOG(kLogError, "can not save a preset whose pack or preset name is not a valid file name : ",
                   mId.GetDescriptionText());
        return false;
    }
    // Should the path builder refuse the names, it returns an empty path, which WritePresetFile
    // rejects in turn.
    return WritePresetFile(BuildPresetFilePath(mId, rootFolder, mId.mIsFactory), *this);
}

// ---------------------------------------------------------------------------------------------
// ".info" side file

std::string PresetData::GetInfoFilePath(const std::string& presetPath)
{
    const fs::path file(presetPath);
    const auto bank = file.parent_path();
    const auto above = bank.parent_path();
    const auto root = above.parent_path();
    if (file.filename().empty() || bank.filename().empty() || above.filename().empty() || root.filename().empty())
        return {};
    auto bankName = bank.filename().string();
    // Both factory bank names share one side folder, so presets of the two banks with the same
    // name use the same ".info" file.
    if (bankName == PresetFolderWords::kVorizerFactory)
        bankName = PresetFolderWords::kFactory;
    const auto info = root.parent_path() / PresetFolderWords::kFactoryEdit / root.filename() / above.filename()
                      / bankName / (file.filename().string() + ".info");
    // The likes of the bundle's presets are the user's: they live below the writable root. Only
    // the bundle's folder has this name, so other presets cost no look-up.
    if (root.parent_path().filename() == kBundledPresetsFolder)
        return ToWritablePresetPath(info.string());
    return info.string();
}

// False covers no side file as well as an unreadable one, so it need not mean an error. The id is
// touched after the whole archive has been read, and then just its favourite flag.
bool PresetData::ReadInfoFile(const std::string& presetPath, PresetDataId& id)
{
    try
    {
        const auto infoPath = GetInfoFilePath(presetPath);
        if (infoPath.empty())
            return false;
        std::ifstream file(infoPath, std::ios::in | std::ios::binary);
        if (!file.is_open())
            return false;
        PresetDataFactoryModified modified;
        {
            PresetTextIArchive archive(file);
            archive >> modified;
        }
        id.mIsFavorite = modified.mIsFavorite;
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool PresetData::WriteInfoFile(const std::string& presetPath, const PresetDataId& id)
{
    try
    {
        const auto infoPath = GetInfoFilePath(presetPath);
        if (infoPath.empty())
            return false;
        const fs::path target(infoPath);
        std::string folderError;
        if (!CreateParentFolder(target, folderError))
            return false;
        // As with presets, the old side file survives a failed write, but here nothing is read
        // back for comparison.
        const auto temporary = TemporaryPathFor(target);
        {
            std::ofstream file(temporary, std::ios::out | std::ios::binary | std::ios::trunc);
            if (!file.is_open())
                return false;
            PresetDataFactoryModified modified;
            modified.mIsFavorite = id.mIsFavorite;
            {
                PresetTextOArchive archive(file);
                archive << static_cast<const PresetDataFactoryModified&>(modified);
            }
            file.close();
            if (file.fail())
            {
                RemoveQuietly(temporary);
                return false;
            }
        }
        std::error_code code;
        fs::rename(temporary, target, code);
        if (code)
        {
            RemoveQuietly(temporary);
            return false;
        }
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Validator checks

int PresetArchiveHeaderCheck(PresetValidationReport& report, const std::string& path)
{
    static constexpr std::string_view kExpected = "22 serialization::archive 10 0 5";
    static constexpr std::size_t kCompared = 31;
    static constexpr std::size_t kLineLimit = 32;

    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file.is_open())
        report.AppendFinding(kPresetIssueCannotOpen, path);

    std::string line;
    char c = 0;
    // The limit stops the loop early on a file that has no line break near its start, such as a
    // large binary one.
    while (line.size() < kLineLimit && file.get(c) && c != '\n')
        line += c;

    if (line.size() < kCompared || line.compare(0, kCompared, kExpected.substr(0, kCompared)) != 0)
        report.AppendFinding(kPresetIssueArchiveHeader, path + " : " + line);

    if (line.size() > kCompared && line[kCompared] >= '0' && line[kCompared] <= '9')
        return line[kCompared] - '0';
    return -1;
}

// Checks the name in the record and the name on disk separately, because they can differ; the
// [PDATA] and [DISK] marks tell which one failed. One name can add several findings, as no check
// ends the others.
void PresetData::ValidatePresetName(PresetValidationReport& report, const std::string& diskFileName) const
{
    static constexpr std::uint32_t kShortNameInstrument = 66;
    const auto& name = mId.mName;
    // The limit is in characters, not bytes, and is inclusive: for key 66 a name of 13 characters
    // passes and one of 14 is reported.
    const std::size_t limit = mId.mInstrumentKey == kShortNameInstrument ? 13 : 32;
    if (CountCharacters(name) > limit)
        report.AppendFinding(kPresetIssueNameTooLong, name);

    if (const auto code = CheckNameValidity(name); code != NameOk)
        report.AppendFinding(kPresetIssueNameRule, GetNameErrorMessage("", code));

    if (name.find_first_not_of(FileNameCharacters) != std::string::npos)
        report.AppendFinding(kPresetIssueForbiddenCharacter, name + " - [PDATA]");
    if (diskFileName.find_first_not_of(FileNameCharacters) != std::string::npos)
        report.AppendFinding(kPresetIssueForbiddenCharacter, diskFileName + " - [DISK]");
}

} // namespace Corvell::JuceCorvellLib
