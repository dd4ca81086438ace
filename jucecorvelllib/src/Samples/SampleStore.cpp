/*
 * Copies sample files into user banks below the sample root, deletes samples and banks again, and
 * supplies the path and list helpers this needs. The store holds just its root, bank subfolder and
 * extensions; what exists is asked of the disk on each call. An import checks the root and the
 * names, picks a free name, confirms that the target lies strictly inside the root and only then
 * copies. A deletion makes the same kind of check against the user banks folder before it hands
 * the path to RemoveAll. The free functions at the end pick unused names, split ";" lists and
 * compare paths.
 */
#include "jucecorvelllib/src/Samples/SampleStore.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <system_error>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
constexpr const char* kCategory = "sample";

// Past this many taken names something is wrong with the folder; give up instead of looping.
constexpr int kMaxNameCounter = 10000;

bool IsFolder(const fs::path& path)
{
    // This follows symbolic links, so a link to a directory counts as a folder. A missing path or
    // a failed query gives false.
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Exists(const fs::path& path)
{
    // symlink_status looks at the link itself, so a dangling link still counts as a taken name and
    // the free-name search moves past it.
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

/** One folder or file name that cannot climb or split: no separators, no "." or "..". */
bool IsSingleName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && IsValidPresetPathName(name);
}

/** Whether `path` lies strictly inside `root` (the root itself does not count). */
bool IsStrictlyInside(const fs::path& path, const fs::path& root)
{
    // Comparing canonical forms excludes the root under another spelling too, such as
    // "/s/x/../User" against "/s/User".
    return IsPathInside(path, root) && WeaklyCanonical(path) != WeaklyCanonical(root);
}

bool CreateFolder(const fs::path& folder)
{
    std::error_code error;
    // The return value is ignored because create_directories also answers false when the folder is
    // already there. The error code and the IsFolder test decide instead.
    fs::create_directories(folder, error);
    if (error || !IsFolder(folder))
    {
        CLog::LogError(kCategory, "Cannot create directory ", QuotedPath(folder), ": ",
                       error ? error.message() : std::string("not a folder"));
        return false;
    }
    return true;
}

bool RemoveAll(const fs::path& path, const fs::path& root)
{
    std::error_code error;
    return RemoveTree(path, root, error);
}
} // namespace

// mSuffix carries its own slash, so the bank roots are plain concatenations: "Loops" gives
// "User/Loops" and an empty subfolder gives "User".
SampleStore::SampleStore(fs::path samplesRoot, std::string bankSubfolder, std::vector<std::string> extensions)
    : mSamplesRoot(std::move(samplesRoot)), mSuffix(bankSubfolder.empty() ? std::string() : "/" + bankSubfolder),
      mExtensions(std::move(extensions))
{
}

std::string SampleStore::GetUserBankRoot() const
{
    return "User" + mSuffix;
}

std::string SampleStore::GetFactoryBankRoot() const
{
    return "Factory" + mSuffix;
}

bool SampleStore::IsUsableRoot() const
{
    // A relative root would resolve against the current directory.
    if (!mSamplesRoot.empty() && mSamplesRoot.is_absolute())
        return true;
    CLog::LogError(kCategory, "No sample root folder: nothing is imported or deleted");
    return false;
}

fs::path SampleStore::UserBanksFolder() const
{
    return mSamplesRoot / Utf8ToPath(GetUserBankRoot());
}

bool SampleStore::IsSampleFile(const fs::path& path) const
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    // Only the file's extension is lowered, not the list: "Kick.WAV" matches ".wav", while a list
    // entry ".WAV" would match nothing.
    return std::find(mExtensions.begin(), mExtensions.end(), GetLowerExtension(path)) != mExtensions.end();
}

std::string SampleStore::ImportFolderAsBank(const fs::path& source) const
{
    if (!IsFolder(source))
    {
        CLog::LogError(kCategory, ToGenericPath(source), " is not a valid folder path.");
        return {};
    }
    if (!IsUsableRoot())
        return {};

    // The path is made canonical first because "/home/me/Drums/" has an empty filename and
    // "/home/me/Drums/.." ends in "..". A file-system root still yields an empty name, which
    // IsSingleName rejects.
    const std::string name = ToGenericPath(WeaklyCanonical(source).filename());
    if (!IsSingleName(name))
    {
        CLog::LogError(kCategory, ToGenericPath(source), " is not a valid folder path.");
        return {};
    }
    const fs::path userBanks = UserBanksFolder();
    // An existing bank is never merged into: with "Drums" taken, the import goes to "Drums(1)".
    // The returned name can thus differ from the source folder's.
    const fs::path target = FindFreeFolderName(userBanks / Utf8ToPath(name));
    if (target.empty() || !IsStrictlyInside(target, mSamplesRoot))
    {
        CLog::LogError(kCategory, "Cannot create directory ", QuotedPath(userBanks / Utf8ToPath(name)));
        return {};
    }
    if (!CreateFolder(target))
        return {};

    std::error_code error;
    fs::directory_iterator entries(source, error);
    if (error)
    {
        CLog::LogError(kCategory, "Cannot read folder ", QuotedPath(source), ": ", error.message());
        // The bank folder has been made by now, so its name is returned although the bank stays
        // empty.
        return ToGenericPath(target.filename());
    }
    for (const fs::directory_entry& entry : entries)
    {
        // Subfolders drop out here as well, since a directory is not a regular file.
        if (!IsSampleFile(entry.path()))
            continue;
        const fs::path destination = target / entry.path().filename();
        std::error_code copyError;
        // copy_options::none fails on an existing file: never overwrite.
        if (!fs::copy_file(entry.path(), destination, fs::copy_options::none, copyError))
            CLog::LogError(kCategory, "Cannot copy ", QuotedPath(entry.path()), " to ", QuotedPath(destination), ": ",
                           copyError ? copyError.message() : std::string("file exists"));
    }
    return ToGenericPath(target.filename());
}

std::string SampleStore::ImportSampleFile(const fs::path& source, const std::string& bankRoot,
                                          const std::string& bank) const
{
    if (!IsUsableRoot())
        return {};
    // Joining an absolute path replaces what stands on the left, so a bank of "/other" would give
    // "/other" and not a folder below the root. The check that follows therefore looks at the
    // joined result, not at the parts.
    const fs::path folder = mSamplesRoot / Utf8ToPath(bankRoot) / Utf8ToPath(bank);
    const std::string fileName = ToGenericPath(source.filename());
    // The bank comes from display state and the name from outside: neither may leave the root.
    if (bankRoot.empty() || bank.empty() || !IsSingleName(fileName) || !IsStrictlyInside(folder, mSamplesRoot))
    {
        CLog::LogError(kCategory, "Cannot copy file ", QuotedPath(source), " to ", ToGenericPath(folder / fileName),
                       ": outside the sample folder");
        return {};
    }
    if (!IsFolder(folder))
        CreateFolder(folder); // logged; the copy below then fails and logs too

    // With "Kick.wav" taken this gives "Kick(1).wav", so a caller must go on with the returned
    // path and not rebuild it from the source name.
    const fs::path destination = FindFreeFileName(folder, Utf8ToPath(fileName));
    // Stays clear unless copy_file itself fails, which lets the log tell a system error from a
    // destination that was ruled out before the copy.
    std::error_code error;
    if (destination.empty() || !IsStrictlyInside(destination, folder) ||
        !fs::copy_file(source, destination, fs::copy_options::none, error))
    {
        CLog::LogError(kCategory, "Cannot copy file ", QuotedPath(source), " to ",
                       ToGenericPath(destination.empty() ? folder / fileName : destination), ": ",
                       error ? error.message() : std::string("no free name"));
        return {};
    }
    return ToGenericPath(destination);
}

// The order of the tests matters: an empty path is refused in either mode, and folder mode answers
// before the root is looked at, so it works without a usable root.
SampleStore::Deletion SampleStore::DeleteSample(const std::string& path, bool folderMode) const
{
    if (path.empty())
        return Deletion::Refused;
    // In folder mode the rows show the user's own files: they are never deleted from here.
    if (folderMode)
        return Deletion::RowOnly;
    if (!IsUsableRoot())
        return Deletion::Refused;
    // With the banks in "/s/User", "/s/User/Drums/Kick.wav" may go. "/s/User/Drums" is refused
    // because its parent is the banks folder, and "/s/Factory/Kit/Kick.wav" because it lies
    // outside.
    const fs::path target = Utf8ToPath(path);
    if (!target.is_absolute() || !Exists(target))
        return Deletion::Refused;
    // A sample or folder inside one of the banks, never a bank itself or anything outside.
    const fs::path banks = UserBanksFolder();
    // The bank subfolder comes from the GUI file: the banks themselves must lie inside the root.
    if (!IsStrictlyInside(banks, mSamplesRoot) || !IsStrictlyInside(target, banks)
        || WeaklyCanonical(target).parent_path() == WeaklyCanonical(banks))
    {
        CLog::LogError(kCategory, "Refused to delete ", QuotedPath(target), ": not a sample of a user bank");
        return Deletion::Refused;
    }
    return RemoveAll(target, banks) ? Deletion::Deleted : Deletion::Refused;
}

std::string SampleStore::DeleteUserBank(const std::string& name) const
{
    if (!IsSingleName(name) || !IsUsableRoot())
        return {};
    // A single name makes this a direct child of the banks folder, the level that DeleteSample
    // refuses. The path is built before the removal, as it is also the answer.
    const fs::path folder = UserBanksFolder() / Utf8ToPath(name);
    if (!IsFolder(folder) || !IsStrictlyInside(UserBanksFolder(), mSamplesRoot) || !IsStrictlyInside(folder, UserBanksFolder()))
        return {};
    return RemoveAll(folder, UserBanksFolder()) ? ToGenericPath(folder) : std::string();
}

fs::path FindFreeFolderName(const fs::path& target)
{
    if (!Exists(target))
        return target;
    for (int counter = 1; counter <= kMaxNameCounter; ++counter)
    {
        fs::path candidate = target;
        // The += operator extends the last name, where / would start a child folder. Up to 10001
        // names are tried: the target itself, then "(1)" to "(10000)".
        candidate += "(" + std::to_string(counter) + ")";
        if (!Exists(candidate))
            return candidate;
    }
    return {};
}

fs::path FindFreeFileName(const fs::path& folder, const fs::path& fileName)
{
    if (!Exists(folder / fileName))
        return folder / fileName;
    // Only the last extension is split off: "a.tar.gz" becomes "a.tar(1).gz". A name such as
    // ".wav" is all stem and becomes ".wav(1)".
    const fs::path stem = fileName.stem();
    const fs::path extension = fileName.extension();
    for (int counter = 1; counter <= kMaxNameCounter; ++counter)
    {
        fs::path name = stem;
        name += "(" + std::to_string(counter) + ")";
        name += extension;
        if (!Exists(folder / name))
            return folder / name;
    }
    return {};
}

std::string QuotedPath(const fs::path& path)
{
    // The log lines keep the Windows library's form ("&" escapes), not libstdc++'s backslash.
    std::ostringstream text;
    // For example, a"b&c is written as "a&"b&&c".
    text << std::quoted(ToGenericPath(path), '"', '&');
    return text.str();
}

std::vector<SampleImportItem> ClassifySampleImportList(const std::string& list, const SampleStore& store)
{
    std::vector<SampleImportItem> items;
    size_t start = 0;
    while (true)
    {
        const size_t end = list.find(';', start);
        // Describes the position in the text, not in the result. "/a;/b.wav" marks "/b.wav" as
        // last, but "/b.wav;" ends in an empty piece, so no item is marked.
        const bool last = end == std::string::npos;
        const std::string piece = list.substr(start, last ? std::string::npos : end - start);
        if (!piece.empty())
        {
            const fs::path path = Utf8ToPath(piece);
            if (IsFolder(path))
                items.push_back({ SampleImportItem::Kind::Folder, piece, last });
            else if (store.IsSampleFile(path))
                items.push_back({ SampleImportItem::Kind::Sample, piece, last });
        }
        if (last)
            break;
        start = end + 1;
    }
    return items;
}

std::vector<std::string> SplitSampleList(const std::string& list)
{
    return SplitNonEmpty(list, ';');
}

std::vector<std::string> SplitNonEmpty(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // The bound includes size() so that the step past the final piece ends the loop. For "a;;b"
    // start runs 0, 2, 3 and then 5, giving "a" and "b"; the empty piece at 2 is skipped.
    while (start <= text.size())
    {
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool StartsWithFolder(const std::string& path, const std::string& folder)
{
    // substr shortens itself when path has fewer bytes than folder, and an empty prefix covers an
    // empty text on either side.
    const std::string prefix = path.substr(0, folder.size());
    if (prefix.empty())
        return false;
    std::error_code error;
    // This asks the disk, so two spellings of one folder match, also through a link. If neither
    // side exists an error is set and the answer is false.
    return fs::equivalent(Utf8ToPath(prefix), Utf8ToPath(folder), error) && !error;
}

bool IsSamplePathUnder(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
        return false;
    const fs::path p = NormalizePath(Utf8ToPath(path));
    const fs::path f = NormalizePath(Utf8ToPath(folder));
    if (p.empty() || f.empty())
        return false;
    auto pi = p.begin();
    // Whole elements are compared, so "/a/bc" is not under "/a/b". A path that runs out first,
    // such as "/a" against "/a/b", is not under it either.
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi)
        if (pi == p.end() || *pi != *fi)
            return false;
    return true;
}

} // namespace Corvell::JuceCorvellLib
