#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The file side of a sample browser's store: factory and user banks under one sample root
    ("<root>/User[/<bank subfolder>]/<bank>/<sample files>"), the imports that copy the user's
    files into user banks and the deletions of user samples and banks.

    Imports copy and never overwrite: a taken name gets "(1)", "(2)", ... appended. Every path
    written or removed stays inside the sample root (checked on the canonical paths), and
    deletions reach only the user banks. Failures are logged under "sample" and answered
    with an empty result. Runs on the message thread; the browser views call it.
    @code
    SampleStore store(manager.GetUserFolder(), "", { ".wav" });
    const std::string bank = store.ImportFolderAsBank("/home/me/Drums");   // "Drums", then "Drums(1)"
    const auto copy = store.ImportSampleFile("/home/me/Kick.wav", store.GetUserBankRoot(), bank);
    @endcode
*/
class SampleStore
{
public:
    /** What a sample row's delete did. */
    enum class Deletion
    {
        Deleted, ///< the file or folder is gone from disk
        RowOnly, ///< folder mode: the user's own file stays, only the row goes
        Refused  ///< nothing changed
    };

    /** `extensions`: the lower-case extensions with their dot that count as samples. */
    SampleStore(std::filesystem::path samplesRoot, std::string bankSubfolder, std::vector<std::string> extensions);

    /** "User", or "User/<bank subfolder>". */
    std::string GetUserBankRoot() const;
    /** "Factory", or "Factory/<bank subfolder>". */
    std::string GetFactoryBankRoot() const;
    const std::filesystem::path& GetSamplesRoot() const noexcept { return mSamplesRoot; }

    /** A regular file whose lower-cased extension is one of the sample extensions. */
    bool IsSampleFile(const std::filesystem::path& path) const;

    /** Copies the sample files directly inside `source` (no subfolders) into a new user bank
        named after it. The new bank's name; empty when `source` is no folder or the bank
        cannot be made. A file that fails to copy is logged and skipped. */
    std::string ImportFolderAsBank(const std::filesystem::path& source) const;

    /** Copies `source` (any file) into the bank folder "<root>/<bankRoot>/<bank>", made when
        missing. The copy's path with "/" separators; empty when nothing was copied. */
    std::string ImportSampleFile(const std::filesystem::path& source, const std::string& bankRoot,
                                 const std::string& bank) const;

    /** A sample row's delete: in folder mode the row only; otherwise the file or folder at
        `path`, which must lie inside a user bank. */
    Deletion DeleteSample(const std::string& path, bool folderMode) const;

    /** Deletes the user bank `name` with everything inside. The removed folder; empty when
        nothing was removed. */
    std::string DeleteUserBank(const std::string& name) const;

private:
    bool IsUsableRoot() const;
    std::filesystem::path UserBanksFolder() const;

    std::filesystem::path mSamplesRoot;
    std::string mSuffix;
    std::vector<std::string> mExtensions;
};

/** `target` itself when nothing is there, else the first free "target(1)", "target(2)", ...;
    empty when none is free within a sane number of tries. */
std::filesystem::path FindFreeFolderName(const std::filesystem::path& target);

/** `folder`/`fileName` when free, else the first free "<stem>(1)<extension>", ...; empty when
    none is free within a sane number of tries. */
std::filesystem::path FindFreeFileName(const std::filesystem::path& folder, const std::filesystem::path& fileName);

/** A path between double quotes, with "&" before every double quote or "&" in it, as the
    file-system library prints paths. */
std::string QuotedPath(const std::filesystem::path& path);

/** One piece of a mixed import list. */
struct SampleImportItem
{
    enum class Kind
    {
        Folder,
        Sample
    };
    Kind kind = Kind::Sample;
    std::string path;
    bool last = false; ///< the piece after the list's last ";": only that sample is loaded
};

/** The pieces of a ";"-separated list that name an existing folder or a sample file of
    `store`, in order; every other piece is dropped. */
std::vector<SampleImportItem> ClassifySampleImportList(const std::string& list, const SampleStore& store);

/** The non-empty pieces of a ";"-separated list of files. */
std::vector<std::string> SplitSampleList(const std::string& list);

/** The non-empty pieces of `text` between `separator`s, in order. */
std::vector<std::string> SplitNonEmpty(const std::string& text, char separator);

/** Whether the first bytes of `path`, as many as `folder` has, name the same file-system
    object as `folder` (so "/a/b/" and "/a/b" are one folder). Nothing starts with a folder
    that does not exist. */
bool StartsWithFolder(const std::string& path, const std::string& folder);

/** Whether `path` is `folder` or lies inside it, comparing whole path elements of their
    lexically normalized forms. An empty text on either side matches nothing. */
bool IsSamplePathUnder(const std::string& path, const std::string& folder);

} // namespace Corvell::JuceCorvellLib
