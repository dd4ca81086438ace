/*
 * Decides where presets live: a read-only bundled folder and a writable one below the data root,
 * with paths translated from the first to the second. Asking for the presets root creates the
 * writable folder and copies over data from an earlier install, without replacing entries that
 * exist. Telling whether a path is bundled rests on canonical paths compared component by
 * component, so links and ".." are resolved first. The rest compares versions, keeps variation
 * indexes in step with the parameters they come from, and checks files that presets refer to.
 * Unknown roots and refused names are passed on as empty strings, which callers have to test for.
 */
#include "jucecorvelllib/src/Preset/PresetFolders.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "basictools/constants/NameCharacters.h"
#include "jucecorvelllib/src/Preset/PresetLog.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/Preset/PresetValidationReport.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "jucecorvelllib/src/Preset/vocabularies/PresetFolderWords.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace fs = std::filesystem;

// Part numbers choose the key, index field and parameter prefix in the helpers below; PartChild
// also derives the child's position from them.
constexpr std::uint32_t kPartContainer = 0;
constexpr std::uint32_t kPart1 = 1;
constexpr std::uint32_t kPart2 = 2;
constexpr std::uint32_t kContainer60Key = 60;
// CheckVariationIndexes accepts a missing variation parameter for this key, as long as the preset
// isn't a two-part one.
constexpr std::uint32_t kKeyWithOptionalVariation = 26;

constexpr std::string_view kDatabaseFileName = "db.db3";

bool PathExists(const fs::path& path)
{
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

// Looks at the entry itself, not at what a link points to. A dangling link therefore counts as
// existing, and CopyOnce leaves it alone, where PathExists would call it missing.
bool EntryExists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// A link to a regular file gives false, so databases and logs that are links are not copied.
bool IsRegularFile(const fs::path& path)
{
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    return !error && fs::is_regular_file(status);
}

std::string EarlierInstallPresetsFolder();

// The place of `path` below the bundle's preset folder, or below the one an earlier install
// left beside the resources; empty when it is below neither. Only a path through a folder of
// the bundled folder's name asks the resources where the bundle is.
fs::path BundledRelativePath(const std::string& path)
{
    if (path.empty())
        return {};
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(Utf8ToPath(path), error), error);
    // Most of the cost is avoided here: a path without a component of that name can't lie in
    // either folder, so the resources aren't asked.
    if (error || std::find(canonical.begin(), canonical.end(), fs::path(kBundledPresetsFolder)) == canonical.end())
        return {};
    // Both candidates come back canonical, which the purely textual lexically_relative relies on.
    // The folder itself is not below itself, so it gives an empty result, and callers see it as
    // not bundled.
    for (const std::string& bundled : { GetBundledPresetsFolder(), EarlierInstallPresetsFolder() })
        if (!bundled.empty() && IsPathUnderRoot(canonical, Utf8ToPath(bundled)))
            return canonical.lexically_relative(Utf8ToPath(bundled));
    return {};
}

// "/tmp/defaultpreset" + the bank name for an effect product + ".pref".
std::string DefaultPresetFileTail(const std::string& name)
{
    std::string suffix;
    // Other products share one default file, whatever name is passed. For an effect, "Lead" gives
    // ".../defaultpresetLead.pref", while an empty or refused name falls back to the common file.
    if (IsEffectInstrument(kOwnInstrumentKey))
    {
        if (IsSafeFileName(name))
            suffix = name;
        else if (!name.empty())
            PRESET_LOG(kLogError, "Invalid bank name for the default preset : ", name);
    }
    return "/" + std::string(PresetFolderWords::kTmp) + "/defaultpreset" + suffix + ".pref";
}

// Copies the file or folder tree `from` to `to` when `to` does not exist. The copy is made
// under a hidden name beside `to` and then put in place, so that a reader never sees half of
// it and whatever another process put there meanwhile is not replaced. Links are not followed.
bool CopyOnce(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    // The status of the source is taken without following links, so a source that is itself a link
    // is refused.
    const auto status = fs::symlink_status(from, error);
    if (error || !(fs::is_regular_file(status) || fs::is_directory(status)) || EntryExists(to))
        return false;
    const fs::path staging = to.parent_path() / ("." + to.filename().string() + "." + std::to_string(::getpid()) + ".copying");
    // Clears what an interrupted copy may have left under the same name; otherwise a file copy
    // would fail because its destination exists.
    RemoveTree(staging, to.parent_path(), error);
    fs::create_directories(to.parent_path(), error);
    if (!error)
        fs::copy(from, staging, fs::copy_options::recursive | fs::copy_options::skip_symlinks, error);
    if (!error)
    {
        if (fs::is_directory(status))
        {
            // Directories can't be hard linked, so existence is tested again right before the
            // move, as the copy may have taken a while.
            if (!EntryExists(to))
                MoveTree(staging, to, to.parent_path(), error);
            else
                error = std::make_error_code(std::errc::file_exists);
        }
        else
        {
            // A link, unlike a rename, refuses a name that exists.
            fs::create_hard_link(staging, to, error);
            // Falls back to a rename just when linking failed for another reason than an existing
            // name and the target is still absent.
            if (error && error != std::errc::file_exists && !EntryExists(to))
            {
                // A file system without links.
                error.clear();
                fs::rename(staging, to, error);
            }
        }
    }
    std::error_code ignored;
    // After a hard link the staging name is a second name for the same file and has to go; after a
    // move or rename it is gone already. A separate error code keeps the outcome of the copy for
    // the test below.
    RemoveTree(staging, to.parent_path(), ignored);
    if (error)
    {
        CLog::Log("description", kLogWarning, "[CONF] Not copied from an earlier install: ", ToGenericPath(from),
                  " to ", ToGenericPath(to), ": ", error.message());
        return false;
    }
    CLog::Log("description", kLogInfo, "[CONF] Copied from an earlier install: ", ToGenericPath(from), " to ",
              ToGenericPath(to));
    return true;
}

// Leading decimal integer of `text` ("-" allowed); 0 without digits or on overflow.
std::int32_t ParseLeadingInt(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

// Reads two numbers and ignores the rest: "5.12.3" gives 5 and 12. Text without a dot, such as
// "7", gives 0 and 0 without a warning; the warning is for text that has a dot but yields two
// zeros.
std::pair<std::int32_t, std::int32_t> ParseMajorMinor(const std::string& version)
{
    const auto dot = version.find('.');
    if (version.empty() || dot == std::string::npos)
        return {0, 0};
    const std::string_view text(version);
    const std::int32_t major = ParseLeadingInt(text.substr(0, dot));
    const std::int32_t minor = ParseLeadingInt(text.substr(dot + 1));
    if (major == 0 && minor == 0)
        PRESET_LOG(kLogWarning, "Invalid version string : ", version);
    return {major, minor};
}

std::uint32_t PartInstrumentKey(const PresetDataId& id, std::uint32_t part) noexcept
{
    if (part == kPart1)
        return id.mInstrumentKeyPart1;
    if (part == kPart2)
        return id.mInstrumentKeyPart2;
    // Any other part number, the container's 0 included, means the preset's own key.
    return id.mInstrumentKey;
}

// Update and check both look the parameter up by this name, so a changed prefix would make either
// one miss the value.
std::string PartParameterName(const InstrumentVariationInfo& variations, std::uint32_t part)
{
    std::string name;
    if (part == kPart1)
        name = kPart1ParameterPrefix;
    else if (part == kPart2)
        name = kPart2ParameterPrefix;
    name += variations.mParameterName;
    return name;
}

// Encodes each wchar_t as one code point, which fits platforms where it has 32 bits. U+00E9
// becomes C3 A9: E9 shifted right by 6 is 3, giving C3, and its low six bits are 29 hex, giving
// A9.
std::string WideToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t wide : text)
    {
        auto code = static_cast<std::uint32_t>(wide);
        // Surrogates and values above 10FFFF have no valid UTF-8 form, so U+FFFD takes their place
        // and the output stays well formed.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// The child that mirrors part 1 or part 2, when the record has it.
PresetDataId* PartChild(std::vector<PresetDataId>& children, std::uint32_t part) noexcept
{
    // Part 1 is at position 0 and part 2 at position 1. A part number of 0 wraps to a huge
    // position and gives null.
    const std::size_t position = part - 1;
    return position < children.size() ? &children[position] : nullptr;
}
} // namespace

std::string BuildPresetFilePath(const PresetDataId& id, const std::string& rootFolder, bool isFactory)
{
    // Names from outside must not climb out of the presets root or hide as dot files.
    if (!IsSafeFileName(id.mPackName) || !IsSafeFileName(id.mName))
    {
        PRESET_LOG(kLogError, "Invalid pack or preset name for a preset path : ",
                         id.GetDescriptionText());
        return {};
    }
    fs::path path(rootFolder);
    path /= std::string(isFactory ? kFactoryPresetsFolder : kUserPresetsFolder);
    // Appending an absolute path with /= discards everything to its left, so the name check above
    // has to come first.
    path /= id.mPackName;
    path /= id.mName;
    return path.string();
}

std::string GetWritablePresetsRoot()
{
    const std::string& dataRoot = Resources::GetInstance()->GetDataRoot();
    return dataRoot.empty() ? std::string() : dataRoot + "/" + std::string(kWritablePresetsFolder);
}

namespace
{
// `folder` canonical when it is a folder other than the writable presets root; empty otherwise.
std::string ReadOnlyPresetsFolder(const fs::path& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return {};
    const fs::path canonical = fs::canonical(folder, error);
    if (error)
        return {};
    // A data root placed inside the bundle (a portable install) makes the folder writable.
    const std::string writable = GetWritablePresetsRoot();
    // equivalent() compares the actual folders rather than their spelling. If the writable root
    // doesn't exist yet it returns false, and the folder stays read-only.
    if (!writable.empty() && fs::equivalent(canonical, Utf8ToPath(writable), error))
        return {};
    return ToGenericPath(canonical);
}

// Where earlier installs kept their preset data: beside the resources folder. Only read, to
// copy that data over to the data root.
std::string EarlierInstallPresetsFolder()
{
    const std::string resourcesSide = GetFolderPath(Resources::GetInstance()->GetResourcesFolder());
    return resourcesSide.empty() ? std::string()
                                 : ReadOnlyPresetsFolder(Utf8ToPath(resourcesSide) / kBundledPresetsFolder);
}
} // namespace

std::string GetBundledPresetsFolder()
{
    const std::string resources = Resources::GetInstance()->GetResourcesFolder();
    return resources.empty() ? std::string() : ReadOnlyPresetsFolder(Utf8ToPath(resources) / kBundledPresetsFolder);
}

bool IsBundledPresetPath(const std::string& path)
{
    return !BundledRelativePath(path).empty();
}

// Has three outcomes: a path outside the bundle comes back unchanged, a bundled one keeps its
// relative part below the writable root, and a bundled one without a known data root gives an
// empty string. With F/B/N below the bundle, the result is F/B/N below the writable root.
std::string ToWritablePresetPath(const std::string& path)
{
    const fs::path relative = BundledRelativePath(path);
    if (relative.empty())
        return path;
    const std::string writable = GetWritablePresetsRoot();
    return writable.empty() ? std::string() : ToGenericPath(Utf8ToPath(writable) / relative);
}

// Besides returning the path it creates the folder and brings over earlier data, so a call can
// touch the disk. If creation fails, that is logged and the path is still returned; an empty
// result means just that the data root is unknown.
std::string GetPresetsRootFolder()
{
    const std::string root = GetWritablePresetsRoot();
    if (root.empty())
    {
        CLog::Log("description", kLogError, "[CONF] No presets folder: the data root is not known");
        return {};
    }
    // The bundle may be read-only and shared: the presets root is always the data root's.
    std::error_code error;
    fs::create_directories(Utf8ToPath(root), error);
    if (error)
        CLog::Log("description", kLogError, "[CONF] Cannot create the presets folder ", root, ": ", error.message());
    else
        CopyEarlierInstallPresetData(Utf8ToPath(EarlierInstallPresetsFolder()), Utf8ToPath(root));
    CLog::Log("description", kLogInfo, "[CONF] Presets located on ", root);
    return root;
}

std::string GetDefaultPresetPath(const std::string& name)
{
    const std::string& dataRoot = Resources::GetInstance()->GetDataRoot();
    if (dataRoot.empty())
    {
        PRESET_LOG(kLogError, "No data root for the default preset");
        return {};
    }
    return dataRoot + DefaultPresetFileTail(name);
}

// Uses the same file tail as GetDefaultPresetPath, but starts at the folder that contains the
// resources folder.
std::string GetBundledDefaultPresetPath(const std::string& name)
{
    const std::string resourcesSide = GetFolderPath(Resources::GetInstance()->GetResourcesFolder());
    return resourcesSide.empty() ? std::string() : resourcesSide + DefaultPresetFileTail(name);
}

void CopyEarlierInstallPresetData(const fs::path& bundled, const fs::path& writable)
{
    // An empty source is the normal case when no earlier install left a folder behind.
    if (bundled.empty() || writable.empty())
        return;
    // Instances of one process start together; each copy also refuses to replace a file.
    static std::mutex copyMutex;
    // The staging name in CopyOnce contains the process id but nothing about the thread, so two
    // threads copying at once would work on the same staging entry.
    const std::lock_guard lock(copyMutex);

    const std::string database(kDatabaseFileName);
    // The log and the database are copied as a pair, and not at all when a database is already in
    // place, because a foreign log must not end up beside it.
    if (IsRegularFile(bundled / database) && !EntryExists(writable / database))
    {
        // The log of a database that was not closed cleanly holds part of its rows: it goes first.
        const std::string log = database + "-wal";
        const bool logCopied = IsRegularFile(bundled / log) && CopyOnce(bundled / log, writable / log);
        // A log left without its database would be read into the next new one.
        std::error_code ignored;
        // The database copy is tried first in this condition, whatever happened to the log. The
        // log is removed just when this call put it there.
        if (!CopyOnce(bundled / database, writable / database) && logCopied)
            fs::remove(writable / log, ignored);
    }
    const fs::path tags = fs::path(std::string(PresetFolderWords::kShared)) / std::string(PresetFolderWords::kTags);
    CopyOnce(bundled / tags, writable / tags);
    CopyOnce(bundled / std::string(PresetFolderWords::kFactoryEdit), writable / std::string(PresetFolderWords::kFactoryEdit));

    std::error_code error;
    for (fs::directory_iterator entry(bundled, error), end; !error && entry != end; entry.increment(error))
    {
        std::error_code entryError;
        // A linked folder is skipped, so the copy doesn't leave the earlier install's own tree.
        if (entry->is_symlink(entryError) || !entry->is_directory(entryError))
            continue;
        const fs::path playlists = fs::path(entry->path().filename()) / std::string(PresetFolderWords::kPlaylists);
        // A folder without playlists needs no test of its own: CopyOnce returns false for a
        // missing source, and the loop goes on.
        CopyOnce(bundled / playlists, writable / playlists);
    }
}

// Compares numbers, not text: "1.10" is greater than "1.9" because 10 exceeds 9. Equal versions
// give false, and a version that can't be parsed counts as 0.0.
bool VersionAStrictlyGreaterThanVersionB(const std::string& versionA, const std::string& versionB)
{
    const auto [majorA, minorA] = ParseMajorMinor(versionA);
    const auto [majorB, minorB] = ParseMajorMinor(versionB);
    return majorA > majorB || (majorA == majorB && minorA > minorB);
}

// An index can be judged only against a list of names: with three names, 0 to 2 are valid. Without
// a key or a known list any index passes.
bool IsVariationIndexValid(std::uint32_t instrumentKey, std::int32_t index)
{
    if (instrumentKey == 0)
        return true;
    const auto* variations = FindInstrumentVariations(instrumentKey);
    if (variations == nullptr)
        return true;
    // Any negative index is unset or corrupt, not only -1.
    return index >= 0 && static_cast<std::size_t>(index) < variations->mVariationNames.size();
}

void PresetData::SetVersionForContainer60(std::uint32_t instrumentKey, PresetDataId& id, bool stampLast)
{
    if (instrumentKey != kContainer60Key)
        return;
    // The first version is filled in once and for factory presets only, so later calls keep it;
    // the last version is overwritten each time stampLast is set.
    if (id.mIsFactory && id.mContainerVersionFirst.empty())
        id.mContainerVersionFirst = kContainer60Version;
    if (stampLast)
        id.mContainerVersionLast = kContainer60Version;
}

// Recomputes a stored index from the parameter value. True also covers an instrument without a
// variation list, where nothing is changed; false means the parameter is missing and the old index
// stays.
bool PresetData::UpdateVariationIndexes(std::uint32_t part)
{
    const std::uint32_t key = PartInstrumentKey(mId, part);
    const auto* variations = FindInstrumentVariations(key);
    if (variations == nullptr)
        return true;
    const auto parameter = mParameters.find(PartParameterName(*variations, part));
    if (parameter == mParameters.end())
        return false;

    const std::int32_t index = ComputeVariationIndex(*variations, parameter->second);
    if (part == kPart1 || part == kPart2)
    {
        (part == kPart1 ? mId.mVariationIndexPart1 : mId.mVariationIndexPart2) = index;
        // The child mirrors the part, and CheckVariationIndexes compares the two for two-part
        // presets, so both have to change together.
        if (auto* child = PartChild(mChildren, part))
            child->mVariationIndex = index;
    }
    else
    {
        mId.mVariationIndex = index;
    }
    return true;
}

// Makes the same computation as UpdateVariationIndexes but only compares. The stored index must
// match the parameter and also be within the list, since a computed value alone might not be.
bool PresetData::CheckVariationIndexes(std::uint32_t part)
{
    const std::uint32_t key = PartInstrumentKey(mId, part);
    const auto* variations = key == 0 ? nullptr : FindInstrumentVariations(key);
    if (variations == nullptr)
        return true;
    const auto parameter = mParameters.find(PartParameterName(*variations, part));
    if (parameter == mParameters.end())
        return key == kKeyWithOptionalVariation && !mId.IsTwoPartPreset();

    const std::int32_t index = ComputeVariationIndex(*variations, parameter->second);
    if (part == kPartContainer)
        return index == mId.mVariationIndex && IsVariationIndexValid(key, mId.mVariationIndex);
    if (part != kPart1 && part != kPart2)
        return true;

    const std::int32_t stored = part == kPart1 ? mId.mVariationIndexPart1 : mId.mVariationIndexPart2;
    if (index != stored || !IsVariationIndexValid(key, stored))
        return false;
    // Children matter for two-part presets alone; there a missing child fails the check just like
    // a different index.
    if (!mId.IsTwoPartPreset())
        return true;
    const auto* child = PartChild(mChildren, part);
    return child != nullptr && child->mVariationIndex == index;
}

// Path and file name are checked independently: an empty path skips the look-up on disk, but the
// name rules still apply to fileName.
void ValidateReferencedFile(PresetValidationReport& report, const PresetData& preset, const std::wstring& path,
                            const std::string& fileName)
{
    const std::string utf8Path = WideToUtf8(path);
    if (!utf8Path.empty() && !PathExists(utf8Path))
        report.AppendFinding(kPresetIssueReferencedFile, preset.mId.mName + " -> \"" + utf8Path + "\" not found. ");
    else if (!utf8Path.empty() && CorvellImageManager::GetInstance()->IsEnabled()
             && report.mCaseCheckedPaths.insert(utf8Path).second)
    {
        // Remembered here, failed ones too: a file many presets name is reported once.
        try
        {
            CorvellImageManager::GetInstance()->CheckCase(utf8Path);
        }
        catch (const std::exception& error)
        {
            report.AppendFinding(kPresetIssueReferencedFileName, preset.mId.mName + " -> " + error.what());
        }
        catch (...)
        {
            report.AppendFinding(kPresetIssueReferencedFileName, preset.mId.mName);
        }
    }

    if (const auto code = CheckNameValidity(fileName); code != NameOk)
        report.AppendFinding(kPresetIssueNameRule, GetNameErrorMessage("", code));

    static const std::string allowed = std::string(FileNameCharacters) + std::string(ExtraTextCharacters);
    if (fileName.find_first_not_of(allowed) != std::string::npos)
        report.AppendFinding(kPresetIssueReferencedFileName, fileName);
}

// True only for a path strictly below the root, after links and ".." are resolved; a link inside
// the root that leads elsewhere is therefore not below it. Empty paths and resolution errors give
// false.
bool IsPathUnderRoot(const fs::path& path, const fs::path& root)
{
    if (root.empty() || path.empty())
        return false;
    std::error_code error;
    fs::path canonicalRoot = fs::weakly_canonical(fs::absolute(root, error), error);
    if (error)
        return false;
    const fs::path canonicalPath = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error)
        return false;
    // A trailing slash adds an empty last component, which would match no real folder name in the
    // loop below.
    if (!canonicalRoot.has_filename())
        canonicalRoot = canonicalRoot.parent_path();
    if (canonicalRoot == canonicalRoot.root_path())
        return false; // "/" holds every path
    auto pathPart = canonicalPath.begin();
    // Comparing whole components keeps /a/bc from passing as below /a/b, which a plain text prefix
    // test would accept.
    for (const fs::path& rootPart : canonicalRoot)
    {
        if (pathPart == canonicalPath.end() || *pathPart != rootPart)
            return false;
        ++pathPart;
    }
    // Something has to remain after the root's components: /a/b is not below /a/b, and neither is
    // /a/b/ with its empty last component.
    return pathPart != canonicalPath.end() && !pathPart->empty();
}

} // namespace Corvell::JuceCorvellLib
