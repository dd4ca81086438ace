/*
 * Translates between the sample records stored in a preset and the files those records name, in
 * both directions. Each public function walks the configured sample parameters, decodes the record
 * under each name and checks that its path stays inside the folder it belongs to. The two
 * collectors list files to copy and rewrite records to the place of the copy, while the reference
 * lister only reads. The importer works the other way: it matches records to bundle entries and
 * settles for each entry whether and where it is written. Nothing here copies or writes a file;
 * the callers' lists and the preset's string values are the only results. A skipped sample keeps
 * its record.
 */
#include "wrapperlib/src/Samples/PresetSamples.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "wrapperlib/src/Samples/FilePathIndexer.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <algorithm>
#include <sstream>
#include <system_error>

namespace Corvell::WrapperLib
{

namespace
{
using JuceCorvellLib::FileToImport;
using JuceCorvellLib::ISamplesManager;
using JuceCorvellLib::PresetData;
namespace fs = std::filesystem;

// Numbered names tried before the import gives a file up.
constexpr int kMaxNumberedNames = 10000;

/** One sample parameter of a preset: its stored value and the record read from it. */
struct PresetSample
{
    // Points into the preset's mStringParameters, so it holds only while that map entry exists.
    // RewriteRecord writes the new text through it.
    std::string* mValue = nullptr;
    ISamplesManager::AudioSample mRecord;
    fs::path mPath;
};

// Stored paths may come with either separator.
fs::path RecordPath(const ISamplesManager::AudioSample& record)
{
    // The length field decides how many bytes are read, then the text is cut at its first NUL.
    // Without a NUL, find returns npos and substr keeps everything.
    std::string text = record.GetPathTextByLength();
    text = text.substr(0, text.find('\0'));
    // Where a backslash is an ordinary file name character, "User\Kick.wav" would otherwise be one
    // single name instead of a folder and a file.
    std::replace(text.begin(), text.end(), '\\', '/');
    return Utf8ToPath(text);
}

// False means only that the preset lacks the key. A value that cannot be decoded still returns
// true with an empty record, so callers test for an empty path as well.
bool FindPresetSample(PresetData& preset, const std::string& key, PresetSample& sample)
{
    const auto it = preset.mStringParameters.find(key);
    if (it == preset.mStringParameters.end())
        return false;
    sample.mValue = &it->second;
    sample.mRecord = ISamplesManager::DeserializeSamples(it->second);
    sample.mPath = RecordPath(sample.mRecord);
    return true;
}

// Updates the decoded record first and serializes it last, so the preset's text holds all the
// changes. A null folderSlot keeps the slot the record had, as the import wants; the exports pass
// 0. sample.mPath is left as it was read.
void RewriteRecord(PresetSample& sample, const fs::path& path, const int32_t* folderSlot)
{
    sample.mRecord.SetPath(ToGenericPath(path));
    sample.mRecord.mState = 0;
    if (folderSlot != nullptr)
        sample.mRecord.mFolderSlot = *folderSlot;
    *sample.mValue = ISamplesManager::SerializeSamples(sample.mRecord);
}

// path::extension() returns the dot too, so an item has to read ".wav", not "wav". The comparison
// is exact, with no lower-casing.
bool IsIgnoredExtension(const fs::path& path, const std::vector<std::string>& ignored)
{
    const fs::path extension = path.extension();
    return std::any_of(ignored.begin(), ignored.end(),
                       [&](const std::string& item) { return extension == Utf8ToPath(item); });
}

bool IsInIgnoredFolder(const std::string& text, const std::vector<std::string>& ignored)
{
    // Whole folder names only: "Tmp" leaves "MyTmp/x.wav" alone; an empty item names no folder.
    return std::any_of(ignored.begin(), ignored.end(),
                       [&](const std::string& item) { return ContainsPathElements(Utf8ToPath(text), Utf8ToPath(item)); });
}

/** Whether the sample lies in the bank's factory folder; without a bank name it never does. */
bool IsInFactoryBank(const fs::path& path, const std::string& bank)
{
    // With bank "Keys", "Factory/Keys/a.wav" counts and "Factory/Other/a.wav" does not.
    return !bank.empty() && ContainsPathElements(path, fs::path("Factory") / Utf8ToPath(bank));
}

/** A full path from a preset is exported only when it names a sample file. */
bool IsExportableFullPath(const fs::path& path, const SampleExportParameters& parameters)
{
    // The error_code overload does not throw: a path that cannot be examined counts as no sample
    // file.
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    const std::string extension = GetLowerExtension(path);
    // The path's extension is already lower-case, so "KICK.WAV" passes here. Configured entries
    // are compared as written and must be lower-case with their dot to match.
    if (parameters.mAcceptedExtensions.empty())
        return extension == ".wav";
    return std::find(parameters.mAcceptedExtensions.begin(), parameters.mAcceptedExtensions.end(), extension) !=
           parameters.mAcceptedExtensions.end();
}

// Lets the subfolder list be shorter than the parameter list. An empty result adds no folder
// level: "User" / "" / "Live" gives "User/Live".
std::string ListEntry(const std::vector<std::string>& list, size_t index)
{
    return index < list.size() ? list[index] : std::string();
}

bool SameEntry(const SampleCopyEntry& a, const SampleCopyEntry& b)
{
    return a.mSourcePath == b.mSourcePath && a.mStoredPath == b.mStoredPath && a.mThirdPath == b.mThirdPath;
}

// A folder, a missing file or one that cannot be examined counts as different content, so the
// checksum is taken of regular files only.
bool HasSameContent(const fs::path& file, const std::string& content)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return false;
    std::istringstream stream(content);
    return JuceCorvellLib::VerifyFileMD5(file, stream, content.size());
}

// symlink_status does not follow links, so a link whose target is gone still counts as a taken
// name and the import does not choose it as a free one.
bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}
} // namespace

// Only the last extension is split off: "x.tar.gz" with 2 gives "x.tar_2.gz". The import calls
// this with the same number for the absolute target and for the relative record path, which keeps
// the two in step.
fs::path MakeNumberedPath(const fs::path& path, int n)
{
    fs::path numbered = path.parent_path() / path.stem();
    numbered += "_" + std::to_string(n);
    numbered += path.extension();
    return numbered;
}

// The index i ties each parameter to its export subfolder. Unlike CollectPresetSamples, this adds
// one entry per parameter, even when two of them name the same file.
void CollectPresetSamplesForExport(PresetData& preset, std::vector<SampleCopyEntry>& files,
                                   const SampleExportParameters& parameters, const std::string& prefix, bool inApp)
{
    const std::string& bank = preset.mId.mPackName;
    const fs::path userFolder = Utf8ToPath(parameters.mUserSamplesFolder);
    for (size_t i = 0; i < parameters.mSampleParams.size(); ++i)
    {
        PresetSample sample;
        if (!FindPresetSample(preset, prefix + parameters.mSampleParams[i], sample) || sample.mPath.empty())
            continue;
        const fs::path& p = sample.mPath;
        const std::string text = p.string();
        // A lifted sample passes the ignored extensions and ignored folders. The checks on full
        // paths and on staying inside the user folder still apply to it.
        const bool lifted = inApp && (parameters.mFullInAppExport || IsInFactoryBank(p, bank));
        if (!lifted && IsIgnoredExtension(p, parameters.mIgnoredExtensions))
            continue;

        SampleCopyEntry entry;
        if (p.is_absolute())
        {
            if (!IsExportableFullPath(p, parameters))
                continue;
            entry.mSourcePath = WeaklyCanonical(p);
        }
        else
        {
            if (!lifted && IsInIgnoredFolder(text, parameters.mIgnoredFolders))
                continue;
            // Relative samples live in the user folder and nowhere else.
            const fs::path source = userFolder / p;
            if (!userFolder.is_absolute() || !IsPathInside(source, userFolder))
                continue;
            entry.mSourcePath = source;
            // Set for relative samples only; a full path belongs to no sample folder here.
            entry.mThirdPath = userFolder;
        }

        // The path is not empty at this point, so begin() can be read. "Factory/Keys/a.wav" keeps
        // its place, while "User/Old/Kick.wav" with subfolder "Drums" and bank "Live" becomes
        // "User/Drums/Live/Kick.wav": only the file name survives.
        if (!p.is_absolute() && *p.begin() == "Factory")
            entry.mStoredPath = p;
        else
            entry.mStoredPath = fs::path("User") / Utf8ToPath(ListEntry(parameters.mExportSubfolders, i)) /
                                Utf8ToPath(bank) / p.filename();
        // Subfolder and bank are part of the stored path, so a ".." in either is caught here. The
        // test comes before the rewrite so that a refused sample keeps its old record.
        if (p.filename().empty() || !IsContainedRelativePath(entry.mStoredPath))
            continue;

        // A slot of -1 would mark the path as a full one; the rewritten path is relative and needs
        // a real slot.
        const int32_t slot = 0;
        // Must run before the next line, which moves the entry and its stored path away.
        RewriteRecord(sample, entry.mStoredPath, &slot);
        files.push_back(std::move(entry));
    }
}

// Ignored folders and export subfolders play no part here. Relative samples keep their path and
// record, and only full paths are moved and rewritten.
void CollectPresetSamples(PresetData& preset, std::vector<SampleCopyEntry>& files,
                          const SampleExportParameters& parameters, const std::string& prefix)
{
    const std::string& bank = preset.mId.mPackName;
    const fs::path userFolder = Utf8ToPath(parameters.mUserSamplesFolder);
    // Stays empty without an absolute user folder. Relative samples are then skipped, while full
    // paths are still collected.
    const fs::path root = userFolder.is_absolute() ? WeaklyCanonical(userFolder) : fs::path();
    for (size_t i = 0; i < parameters.mSampleParams.size(); ++i)
    {
        PresetSample sample;
        if (!FindPresetSample(preset, prefix + parameters.mSampleParams[i], sample) || sample.mPath.empty())
            continue;
        const fs::path& p = sample.mPath;
        if (IsIgnoredExtension(p, parameters.mIgnoredExtensions))
            continue;

        SampleCopyEntry entry;
        if (p.is_absolute())
        {
            if (!IsExportableFullPath(p, parameters))
                continue;
            entry.mSourcePath = WeaklyCanonical(p);
            entry.mStoredPath = fs::path("User") / Utf8ToPath(bank) / p.filename();
            if (p.filename().empty() || !IsContainedRelativePath(entry.mStoredPath))
                continue;
            const int32_t slot = 0;
            RewriteRecord(sample, entry.mStoredPath, &slot);
        }
        else
        {
            // With an empty root this is just the relative path, which would be looked up from the
            // current directory; the test on the next line rejects that case.
            const fs::path source = root / p;
            if (root.empty() || !IsContainedRelativePath(p) || !IsPathInside(source, root))
                continue;
            entry.mSourcePath = source;
            entry.mStoredPath = p;
        }
        entry.mThirdPath = root;
        // Two parameters may use the same file. The record was already rewritten above, so both
        // point at the single copy.
        const bool known = std::any_of(files.begin(), files.end(),
                                       [&](const SampleCopyEntry& other) { return SameEntry(entry, other); });
        if (!known)
            files.push_back(std::move(entry));
    }
}

// Names are looked up without a prefix, and the preset is not changed. Ignore rules and accepted
// extensions are not applied.
void ListPresetSampleReferences(const PresetData& preset, const SampleExportParameters& parameters,
                                std::vector<std::string>& files)
{
    const fs::path userFolder = Utf8ToPath(parameters.mUserSamplesFolder);
    for (const std::string& name : parameters.mSampleParams)
    {
        const auto stored = preset.mStringParameters.find(name);
        if (stored == preset.mStringParameters.end())
            continue;
        const fs::path reference = RecordPath(ISamplesManager::DeserializeSamples(stored->second));
        // Without a user folder a relative reference names nothing (never the current directory).
        if (reference.empty()
            || (!reference.is_absolute() && (!userFolder.is_absolute() || !IsContainedRelativePath(reference))))
            continue;
        // With user folder "/s/Piano", the reference "User/a.wav" becomes "/s/Piano/User/a.wav".
        // The search below compares these texts and keeps the order of first appearance.
        const std::string path = ToGenericPath(reference.is_absolute() ? reference : userFolder / reference);
        if (std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(path);
    }
}

// An entry ends in one of three ways: its path becomes an absolute one to write, it is erased
// because the same bytes are already on disk, or it is erased as refused. Entries that no record
// names are left untouched.
void ImportPresetSamples(PresetData& preset, std::vector<FileToImport>& files, const SampleExportParameters& parameters,
                         const std::string& prefix)
{
    const fs::path userRoot = Utf8ToPath(parameters.mUserSamplesFolder);
    // Tested before the folder, so a preset setup without sample parameters does not log an error.
    if (parameters.mSampleParams.empty())
        return;
    if (!userRoot.is_absolute())
    {
        CLog::Log("internal", kLogError, "[SamplesManager] No user samples folder: samples of preset ",
                  preset.mId.mName, " not imported");
        return;
    }
    const std::string kind = preset.mId.mIsFactory ? "Factory" : "User";
    const std::string& bank = preset.mId.mPackName;

    for (size_t i = 0; i < parameters.mSampleParams.size(); ++i)
    {
        PresetSample sample;
        if (!FindPresetSample(preset, prefix + parameters.mSampleParams[i], sample))
            continue;
        const std::string w = ToGenericPath(NormalizePath(sample.mPath));
        if (w.empty())
            continue;

        // Both sides go through the same normalization, so two spellings that it makes equal still
        // match.
        const auto found =
            std::find_if(files.begin(), files.end(),
                         [&](const FileToImport& file)
                         { return ToGenericPath(NormalizePath(Utf8ToPath(ToGenericPath(file.mPath)))) == w; });
        if (found == files.end())
        {
            CLog::Log("internal", kLogError, "Couldn't find sample file ", w, " in imported archive.", " (",
                      CORVELL_LOG_FILE_NAME, ":", __LINE__, ")");
            continue;
        }
        FileToImport& file = *found;
        // Erasing invalidates both `found` and `file`, so every branch that calls this has to go
        // straight on to the next parameter.
        const auto drop = [&files, &found]() { files.erase(found); };

        fs::path entryPath = NormalizePath(Utf8ToPath(ToGenericPath(file.mPath)));
        fs::path target = userRoot / entryPath;
        // Checked before the disk is looked at: an entry such as "../x.wav" is dropped and never
        // becomes a path to write.
        if (!IsContainedRelativePath(entryPath) || !IsPathInside(target, userRoot))
        {
            CLog::Log("internal", kLogError,
                      "[SamplesManager] Refused imported sample outside the samples folder: ", w);
            drop();
            continue;
        }

        if (!Exists(target))
        {
            // Used only when the entry's own place is free. For a user preset with subfolder
            // "Drums" and bank "Live", "User/Old/Kick.wav" moves to "User/Drums/Live/Kick.wav".
            const fs::path wanted =
                NormalizePath(fs::path(kind) / Utf8ToPath(ListEntry(parameters.mExportSubfolders, i)) /
                              Utf8ToPath(bank) / entryPath.filename());
            // The record already names this place, so only the entry's path has to change.
            if (wanted == entryPath)
            {
                file.mPath = target;
                continue;
            }
            const fs::path wantedTarget = userRoot / wanted;
            // Subfolder and bank have entered the path since the first check, so the new place is
            // checked again.
            if (!IsContainedRelativePath(wanted) || !IsPathInside(wantedTarget, userRoot))
            {
                CLog::Log(
                    "internal", kLogError,
                    "[SamplesManager] Refused imported sample outside the samples folder: ", ToGenericPath(wanted));
                drop();
                continue;
            }
            // The record follows before the new place is tested: if a file with the same bytes is
            // there, the entry is dropped and the record is already right.
            RewriteRecord(sample, wanted, nullptr);
            target = wantedTarget;
            if (!Exists(target))
            {
                file.mPath = target;
                continue;
            }
            // The numbered record path below is built from entryPath, which must name the same
            // place as target.
            entryPath = wanted;
            file.mPath = wanted;
        }

        // A file of that name is there: reuse it only when it holds the same bytes.
        if (HasSameContent(target, file.mData))
        {
            drop();
            continue;
        }
        // If "Kick.wav" holds other bytes, "Kick_1.wav" is tried, then "Kick_2.wav". The first
        // name that is free or holds the same bytes ends the search.
        int n = 1;
        bool reuse = false;
        bool freeName = false;
        for (; n <= kMaxNumberedNames; ++n)
        {
            const fs::path candidate = MakeNumberedPath(target, n);
            if (!Exists(candidate))
            {
                freeName = true;
                break;
            }
            if (IsPathInside(candidate, userRoot) && HasSameContent(candidate, file.mData))
            {
                reuse = true;
                break;
            }
        }
        // Reached when all 10000 numbered names hold other content; n is then past the limit and
        // must not be used.
        if (!reuse && !freeName)
        {
            CLog::Log("internal", kLogError, "[SamplesManager] No free name for imported sample ", w);
            drop();
            continue;
        }
        // Target is the user root joined with entryPath, so the number found for the one is valid
        // for the other.
        const fs::path numbered = MakeNumberedPath(entryPath, n);
        RewriteRecord(sample, numbered, nullptr);
        if (reuse)
            drop();
        else
            file.mPath = userRoot / numbered;
    }
}

} // namespace Corvell::WrapperLib
