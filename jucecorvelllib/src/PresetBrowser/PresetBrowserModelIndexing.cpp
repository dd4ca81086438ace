/*
 * Keeps the Preset_Id table and its vocabulary tables in step with the preset files below two
 * folders, the writable presets root and the bundle's own. A population run first moves rows of
 * other bundle copies to this bundle's files, then removes rows whose file is gone, then scans
 * folder by folder against the rows that are left. A scan queues new and changed files, commits
 * the names they use, loads the keys of those names and then writes the rows in short
 * transactions. The scans of a run share one map of known files and take entries out as they match
 * them. Other instances follow through an update counter and the DBUpdate status, which is written
 * even after a failed run.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Json/TagFolderLock.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/FactoryPacks.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentRenames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <deque>
#include <memory>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kCategory = "database";
constexpr const char* kPlaylistsFolder = "Playlists";
/** Rows written between two commits of a long scan, so other instances can write meanwhile. */
constexpr std::size_t kRowsPerCommit = 33;
/** Folders of the presets root that are not instrument folders, or are indexed first. */
constexpr std::string_view kOwnFolder = "Keystrand";
constexpr std::string_view kSkippedRootFolders[] = { "Keystrand", "FactoryEdit", "tmp", "Shared" };
/** Modification times from 1970 up to this many seconds are whole seconds of the status as they
    stand (the library's clock holds them without overflow). */
constexpr std::int64_t kPlainFileTimeLimit = std::int64_t(1) << 33;

// Gives the modification time in whole seconds since 1970. A status error returns 0 with `ok`
// false, while a time before 1970 also returns 0 but with `ok` true, so callers must look at `ok`
// and not at the value.
std::uint64_t FileTimeSeconds(const std::filesystem::directory_entry& entry, bool& ok)
{
    std::error_code ec;
    const auto time = entry.last_write_time(ec);
    ok = !ec;
    if (ec)
        return 0;
    // The library's file clock may count from another epoch than 1970, so the time is converted to
    // system time before its seconds are taken. The result can then be compared with st_mtim
    // seconds and with the times stored in the rows.
    const auto system = std::chrono::file_clock::to_sys(time);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
    return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

// The sizes are compared first because std::equal gets no end for `b` and would otherwise read
// past a shorter one. The casts to unsigned char are needed because std::tolower is undefined for
// negative values other than EOF.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(),
                         [](char x, char y)
                         { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

/** The directories of `folder` that are no links, in listing order; empty when unreadable. */
std::vector<std::filesystem::directory_entry> ListEntries(const std::filesystem::path& folder, bool& complete)
{
    // Collects whatever the iterator yields, files and links included, so the callers sort out the
    // entries with IsRealDirectory or IsRealFile. `complete` is only ever set to false here: a
    // caller can pass the same flag to several listings and learn whether one of them failed.
    std::vector<std::filesystem::directory_entry> entries;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
    {
        complete = false;
        CLog::LogWarning("preset", "Cannot list ", folder.string(), ": ", ec.message());
        return entries;
    }
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec))
    {
        if (ec)
        {
            complete = false;
            break;
        }
        entries.push_back(*it);
    }
    // A failing increment turns the iterator into the end iterator, which ends the loop before the
    // check inside it runs. This second look at the error catches that case, and the entries read
    // so far are still returned.
    if (ec)
        complete = false;
    return entries;
}

/** Calls `step` (name, modification time in seconds) for each regular file of `folder` that is
    no link, in listing order, until it returns true. Each file costs one status call relative to
    the open folder, and no path object; an unreadable folder is logged as ListEntries does. */
template <typename Step>
void ForEachRealFile(const std::filesystem::path& folder, Step&& step)
{
    // Closed however the steps end: a scan may leave through an exception.
    const std::unique_ptr<DIR, int (*)(DIR*)> open(::opendir(folder.c_str()), ::closedir);
    DIR* const listing = open.get();
    if (listing == nullptr)
    {
        CLog::LogWarning("preset", "Cannot list ", folder.string(), ": ", std::generic_category().message(errno));
        return;
    }
    // The descriptor belongs to the open listing and is closed with it, so it must not be closed
    // separately. Status calls relative to it need only the leaf name.
    const int descriptor = ::dirfd(listing);
    std::string name;
    while (const dirent* entry = ::readdir(listing))
    {
        // Some file systems report DT_UNKNOWN for their entries, so that type is let through and
        // the status call below decides. Other types are dropped without a status call.
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)
            continue;
        name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat status{};
        // Without AT_SYMLINK_NOFOLLOW a link to a regular file would pass as one. A file that
        // vanished since it was listed fails the call and is skipped.
        if (::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
            continue;
        std::uint64_t time = 0;
        // A time inside the range is taken directly, so 1700000000 is passed on as it is. A
        // negative time, or one from 8589934592 upwards, goes through FileTimeSeconds, so both
        // ways of listing give the same number for the same file.
        if (status.st_mtim.tv_sec >= 0 && status.st_mtim.tv_sec < kPlainFileTimeLimit)
            time = static_cast<std::uint64_t>(status.st_mtim.tv_sec);
        else
        {
            // Times far from now take the library's conversion, with its range.
            bool timeOk = false;
            std::error_code ec;
            const std::filesystem::directory_entry file(folder / name, ec);
            time = ec ? 0 : FileTimeSeconds(file, timeOk);
            if (ec || !timeOk)
                continue;
        }
        if (step(name, time))
            break;
    }
}

// The link question comes first because is_directory follows links and would say yes for a link to
// a folder. Scans rely on this to stay inside the tree, which also keeps a link to a parent folder
// from being walked.
bool IsRealDirectory(const std::filesystem::directory_entry& entry)
{
    std::error_code ec;
    return !entry.is_symlink(ec) && entry.is_directory(ec);
}

// Counterpart of IsRealDirectory for files, with the link question first for the same reason. It
// serves the listing through directory entries; ForEachRealFile makes the same test on the raw
// status.
bool IsRealFile(const std::filesystem::directory_entry& entry)
{
    std::error_code ec;
    return !entry.is_symlink(ec) && entry.is_regular_file(ec);
}

/** While it lives, commits on the calling thread's connection are not flushed to disk one by
    one. Every row a population run writes comes from files it reads again on the next run, and
    its closing checkpoint flushes the log; the connection's own level comes back after. */
class ScopedUnflushedCommits
{
public:
    // Reads the connection's synchronous level before changing it. With a write-ahead log, NORMAL
    // leaves the flushing to checkpoints, so a power loss may drop the latest commits without
    // damaging the database.
    explicit ScopedUnflushedCommits(Database& database) : mDatabase(database)
    {
        std::string level;
        if (mDatabase.Execute("PRAGMA synchronous", Database::ReadSingleText, &level) != 0 || level.size() != 1
            || level[0] < '0' || level[0] > '3')
            return;
        mLevel = level;
        mDatabase.Execute("PRAGMA synchronous=NORMAL");
    }
    ~ScopedUnflushedCommits()
    {
        if (!mLevel.empty())
            mDatabase.Execute("PRAGMA synchronous=" + mLevel);
    }
    // Not copyable, since each copy would set the level back at its own end, the first of them
    // while the run is still writing.
    ScopedUnflushedCommits(const ScopedUnflushedCommits&) = delete;
    ScopedUnflushedCommits& operator=(const ScopedUnflushedCommits&) = delete;

private:
    // Held by reference: the database must outlive this object, whose destructor still runs a
    // statement on it.
    Database& mDatabase;
    std::string mLevel; ///< one digit read from the connection; empty: left alone
};

/** Whether both files could be read whole and hold the same bytes. */
bool HoldTheSameBytes(const std::string& first, const std::string& second)
{
    // Equal text alone is not enough, because two reads that broke off at the same place would
    // also compare equal. Both reads must report that they reached the end.
    bool firstComplete = false;
    bool secondComplete = false;
    const std::string a = xml_tools::ReadFileToString(first, &firstComplete);
    const std::string b = xml_tools::ReadFileToString(second, &secondComplete);
    return firstComplete && secondComplete && a == b;
}

} // namespace

// What one folder scan needs beyond the folder and the known files. The defaults describe a plain
// scan: every bank, visible rows, no stop flag, nothing hidden by another folder, playlists read
// but not registered.
struct PresetBrowserModel::ScanOptions
{
    // Compared with the names of the bank folders, the second level below the scanned folder,
    // without regard to case. Empty lets every bank through.
    std::string sectionFilter;
    bool hidden = false;
    const std::atomic<bool>* stopRequested = nullptr;
    /** The folder whose files hide the scanned folder's at the same place; empty: none. */
    std::filesystem::path hidingFolder;
    bool readPlaylists = true;
    /** Registers the playlist folders found; none: only their copies are indexed. */
    PopulationFiles* files = nullptr;
};

// A preset file that was read and waits for its row. Reading comes before the first write
// transaction, so the write lock is not held while files are parsed.
struct PresetBrowserModel::PendingPreset
{
    PresetDataId id;
    std::string path;      ///< canonical
    std::string storedKey; ///< empty for a new file
    // Modification time in seconds as the scan saw it. It is stored with the row, and the next
    // scan reads the file again only when its time differs from this number.
    std::uint64_t time = 0;
    bool hidden = false;
    /** Set by the scan, which joins real entries to its canonical folder. */
    bool canonicalPath = false;
};

// Fills `known` with one entry per stored path, holding the saved time and the row key as text.
// The key 102 leaves out the WHERE clause and so reads the rows of all instruments; a path already
// in the map is overwritten.
void PresetBrowserModel::GetInstrumentPresetFiles(KnownPresetFiles& known, std::int32_t instrumentKey)
{
    std::string sql = "SELECT file_path, time_last_save, key_id FROM Preset_Id";
    DatabaseValues values;
    if (instrumentKey != 102)
    {
        sql += " WHERE instrument_key = ?";
        values.emplace_back(instrumentKey);
    }
    database.Execute(sql, values,
                     [](void* data, int columns, char** texts, char**) -> int
                     {
                         // The callback returns 0 in each case, because SQLite ends a query whose
                         // callback returns something else. Null columns become empty texts, and
                         // an empty time later fails to parse in the scan.
                         if (columns != 3)
                             return 0;
                         auto text = [&](int column) { return std::string(texts[column] != nullptr ? texts[column] : ""); };
                         (*static_cast<KnownPresetFiles*>(data))[text(0)] = { text(1), text(2) };
                         return 0;
                     },
                     &known);
}

// The plain form of ScanPresetsFiles, with the settings as arguments. It leaves the hiding folder
// empty and the playlists read, as suits folders of the writable root; the bundle's folders are
// scanned with their own options.
bool PresetBrowserModel::ProcessPresetsFiles(const std::filesystem::path& folderPath, KnownPresetFiles& known,
                                             const std::string& sectionFilter, bool hidden,
                                             const std::atomic<bool>* stopRequested, PopulationFiles* files)
{
    ScanOptions options;
    options.sectionFilter = sectionFilter;
    options.hidden = hidden;
    options.stopRequested = stopRequested;
    options.files = files;
    return ScanPresetsFiles(folderPath, known, options);
}

// Scans one instrument folder, laid out as section, bank and file, with Playlists as a special
// section. True means that at least one new or changed file was queued for writing, even if its
// row then failed; false covers a missing folder, a stop request and a folder without changes. The
// stop flag is looked at once, before the scan, so a scan that has begun runs to its end.
bool PresetBrowserModel::ScanPresetsFiles(const std::filesystem::path& folderPath, KnownPresetFiles& known,
                                          const ScanOptions& options)
{
    const std::string& sectionFilter = options.sectionFilter;
    const bool hidden = options.hidden;
    const std::atomic<bool>* stopRequested = options.stopRequested;
    std::error_code ec;
    if (!std::filesystem::is_directory(folderPath, ec))
    {
        CLog::LogError("preset", "[DIR NOT FOUND] Cannot process presets ", folderPath.string());
        return false;
    }
    if (stopRequested != nullptr && stopRequested->load())
        return false;
    // Entries are joined to the canonical folder; links are never followed, so the joined text
    // is the canonical form of the file.
    const std::filesystem::path folder(MakeCanonicalPath(folderPath));

    // Files that have a row and files that have none are queued apart, and the changed ones are
    // written first. Appending to a deque does not move the presets already in it.
    std::deque<PendingPreset> changed;
    std::deque<PendingPreset> added;
    std::set<std::uint32_t> instruments;
    // A pack is identified by its name together with the factory flag, so a factory pack and a
    // user pack of the same name are two entries with two keys.
    std::set<std::pair<std::string, bool>> packs;
    std::set<std::string> types, legacyTypes, designers, artists;
    std::set<std::pair<std::string, std::string>> subtypes, characteristics;

    // Gathers the names a preset needs in the vocabulary tables. The sets drop duplicates, so a
    // thousand presets of one type add that type once. It must run before the preset is moved into
    // its queue, since it reads and may change the id.
    auto collect = [&](PresetDataId& id, const std::string& leaf, bool newFile)
    {
        // A new file without a sound designer gets its own file name in that field. This has to
        // happen before the designer is put in the set below, so that the row finds its key.
        if (newFile && id.mSoundDesigner.empty())
            id.mSoundDesigner = leaf;
        instruments.insert(id.mInstrumentKey);
        // The instruments of the two parts are gathered only for these three keys, and a part key
        // of 0 stands for no part and is left out.
        if (id.mInstrumentKey == 1 || id.mInstrumentKey == 50 || id.mInstrumentKey == 60)
        {
            if (id.mInstrumentKeyPart1 != 0)
                instruments.insert(id.mInstrumentKeyPart1);
            if (id.mInstrumentKeyPart2 != 0)
                instruments.insert(id.mInstrumentKeyPart2);
        }
        packs.insert({ id.mPackName, id.mIsFactory });
        types.insert(id.mType);
        legacyTypes.insert(id.mLegacyType);
        for (const auto& [type, names] : id.mCharacteristics)
            for (const auto& name : names)
                characteristics.insert({ type, name });
        designers.insert(id.mSoundDesigner);
        if (!id.mArtist.empty())
            artists.insert(id.mArtist);
        subtypes.insert({ id.mSubtype, id.mType });
    };

    // One real file, its name and time known; `parentText` is `parent` as text.
    auto acceptFile = [&](const std::string& leaf, std::uint64_t time, const std::filesystem::path& parent,
                          const std::string& parentText, bool fromPlaylists) -> bool
    {
        // The separator is added only when the parent does not already end with one, as the root
        // folder does. The text must match the stored path exactly, since it is the key into
        // `known`.
        const std::string path = parentText.ends_with('/') ? parentText + leaf : parentText + '/' + leaf;
        // A file is passed over when something exists at the same relative place in the hiding
        // folder. With /b/X scanned and /u/X hiding it, /b/X/S/K/f is skipped once /u/X/S/K/f
        // exists. The status is taken without following links, so a link there hides the file too,
        // even a broken one.
        if (!options.hidingFolder.empty())
        {
            std::error_code hidingError;
            const auto twin = options.hidingFolder / (parent / leaf).lexically_relative(folder);
            if (std::filesystem::exists(std::filesystem::symlink_status(twin, hidingError)))
                return false;
        }
        const auto found = known.find(path);
        const std::uint32_t options = fromPlaylists ? kPresetReadConvertLegacy
                                                    : (kPresetReadCheckFileSystem | kPresetReadConvertLegacy);
        PendingPreset pending;
        pending.path = path;
        pending.time = time;
        // Presets found below the playlists folder are copies, so their rows are hidden whatever
        // the scan's own setting says.
        pending.hidden = hidden || fromPlaylists;
        pending.canonicalPath = reusesScanLookups;
        if (found == known.end())
        {
            if (!PresetData::ReadPresetId(path, pending.id, options))
                return false;
            collect(pending.id, leaf, true);
            added.push_back(std::move(pending));
            return true;
        }
        // A stored time that is no unsigned number leaves the file unaccepted and its entry in
        // `known`. The file is then neither read nor queued.
        const auto storedTime = ParseUnsigned(found->second.first);
        if (!storedTime)
            return false;
        pending.storedKey = found->second.second;
        // The stored key is copied out first, because erasing ends the life of the entry. Since
        // the entry is gone, meeting the same path again in this run would make it a new file.
        known.erase(found);
        // An unchanged file counts as accepted although nothing is queued. A playlist folder stops
        // at its first accepted file, so without this answer an unchanged copy would be missing
        // from the scanned playlist.
        if (*storedTime == time)
            return true;
        if (!PresetData::ReadPresetId(path, pending.id, options))
            return false;
        collect(pending.id, leaf, false);
        changed.push_back(std::move(pending));
        return true;
    };
    auto fileStep = [&](const std::filesystem::directory_entry& entry, const std::filesystem::path& parent,
                        bool fromPlaylists) -> bool
    {
        if (!IsRealFile(entry))
            return false;
        const std::string leaf = entry.path().filename().string();
        // Names that begin with a dot are left out, as hidden files are on this platform.
        // ForEachRealFile does not do this itself, so the direct listing below repeats the test.
        if (leaf.size() >= 2 && leaf.front() == '.')
            return false;
        bool timeOk = false;
        const std::uint64_t time = FileTimeSeconds(entry, timeOk);
        if (!timeOk)
            return false;
        return acceptFile(leaf, time, parent, parent.generic_string(), fromPlaylists);
    };
    // The same steps over a whole folder, until one accepts a file when `untilAccepted`; the
    // answer is the leaf of the file that stopped it.
    auto folderStep = [&](const std::filesystem::path& parent, bool fromPlaylists, bool untilAccepted) -> std::string
    {
        // Both ways feed acceptFile with the same name, time and parent, and differ only in how
        // the folder is listed. A change to the filter of one must be made in the other, or the
        // two settings would index different files.
        if (!listsFilesDirectly)
        {
            bool listed = true;
            for (const auto& file : ListEntries(parent, listed))
                if (fileStep(file, parent, fromPlaylists) && untilAccepted)
                    return file.path().filename().string();
            return {};
        }
        const std::string parentText = parent.generic_string();
        std::string stoppedAt;
        ForEachRealFile(parent,
                        [&](const std::string& leaf, std::uint64_t time)
                        {
                            if (leaf.size() >= 2 && leaf.front() == '.')
                                return false;
                            if (!acceptFile(leaf, time, parent, parentText, fromPlaylists) || !untilAccepted)
                                return false;
                            stoppedAt = leaf;
                            return true;
                        });
        return stoppedAt;
    };
    std::vector<ScannedPlaylist> playlists;

    bool complete = true;
    for (const auto& section : ListEntries(folder, complete))
    {
        if (!IsRealDirectory(section))
            continue;
        const std::string sectionName = section.path().filename().string();
        const std::filesystem::path sectionPath = folder / sectionName;
        if (sectionName == kPlaylistsFolder && !options.readPlaylists)
            continue;
        // Below Playlists the levels are playlist, song and preset folder, and each preset folder
        // contributes at most one file. For X/Playlists/Live/Intro/01/a the result is playlist
        // Live of folder X, with song Intro holding the pair of 01 and the path of a.
        if (sectionName == kPlaylistsFolder)
        {
            for (const auto& playlist : ListEntries(sectionPath, complete))
            {
                if (!IsRealDirectory(playlist))
                {
                    // Never removed: it may be something the user keeps there.
                    CLog::LogWarning("preset", "Not a playlist folder, left as it is: ", playlist.path().string());
                    continue;
                }
                const auto playlistPath = sectionPath / playlist.path().filename();
                ScannedPlaylist scanned { folder.filename().string(), playlist.path().filename().string(), {} };
                for (const auto& song : ListEntries(playlistPath, complete))
                {
                    if (!IsRealDirectory(song))
                        continue;
                    const auto songPath = playlistPath / song.path().filename();
                    // A song is recorded before its presets are looked at, so an empty song stays
                    // in the playlist. The presets found below are added to songs.back(), which is
                    // this song.
                    scanned.songs.emplace_back(song.path().filename().string(),
                                               std::vector<std::pair<std::string, std::string>> {});
                    for (const auto& presetFolder : ListEntries(songPath, complete))
                    {
                        if (!IsRealDirectory(presetFolder))
                            continue;
                        const auto presetFolderPath = songPath / presetFolder.path().filename();
                        // Stops at the first file accepted. An empty answer means that the preset
                        // folder held no usable file, and it is then left out of the song.
                        const std::string leaf = folderStep(presetFolderPath, true, true);
                        if (!leaf.empty())
                            scanned.songs.back().second.emplace_back(presetFolder.path().filename().string(),
                                                                     (presetFolderPath / leaf).generic_string());
                    }
                }
                if (options.files != nullptr)
                    playlists.push_back(std::move(scanned));
            }
            continue;
        }
        for (const auto& bank : ListEntries(sectionPath, complete))
        {
            if (!IsRealDirectory(bank))
                continue;
            // The filter sees the bank's name and not the section's, so each section is still
            // listed when a filter is set.
            if (!sectionFilter.empty() && !EqualsIgnoringCase(bank.path().filename().string(), sectionFilter))
                continue;
            const auto bankPath = sectionPath / bank.path().filename();
            folderStep(bankPath, false, false);
        }
    }

    // The playlists link their copies once these have rows.
    const auto savePlaylists = [&]
    {
        for (const auto& playlist : playlists)
            options.files->SaveScannedPlaylist(playlist);
    };
    // Unchanged presets need no write transaction, but the playlists are saved all the same: their
    // songs or order may differ although each file keeps its time. The answer is false then, since
    // no preset row was touched.
    if (changed.empty() && added.empty())
    {
        savePlaylists();
        return false;
    }

    {
        // Adds the gathered names in one transaction of their own. It is committed before the keys
        // are loaded and before the first preset row refers to them.
        ScopedTransaction transaction(database);
        AddInstrumentKeys(instruments);
        AddTypes(types);
        AddLegacyTypes(legacyTypes);
        AddSubtypes(subtypes);
        AddSoundDesigners(designers);
        AddArtists(artists);
        AddPacks(packs);
        AddCharacteristics(characteristics);
        transaction.Commit();
    }
    // Read after the commit above, so the maps hold the names just added. One load serves the
    // whole row loop, and WritePresetRow puts in what is still lacking.
    VocabularyKeys keys = LoadVocabularyKeys();
    {
        ScopedTransaction transaction(database);
        // Nothing in the row loop writes Variations, and no other connection writes while the
        // transaction holds the lock: keys asked once stay right until the next commit.
        VariationKeys variations;
        VariationKeys* sharedVariations = reusesScanLookups && transaction.Began() ? &variations : nullptr;
        std::size_t rows = 0;
        for (auto* queue : { &changed, &added })
            for (const auto& pending : *queue)
            {
                // One preset that cannot be written is logged and the loop goes on, so a single
                // bad file does not cost the rest of the folder their rows.
                try
                {
                    WritePresetRow(pending, keys, sharedVariations);
                }
                catch (const std::exception& error)
                {
                    CLog::LogError(kCategory, "Error on updatePresetFromFile ", pending.id.GetDescriptionText(), ": ",
                                   error.what());
                }
                // Failed rows count as well. With 70 rows the commits fall after rows 33 and 66,
                // and the last four go with the commit after the loop.
                if (++rows % kRowsPerCommit == 0)
                {
                    transaction.CommitAndBegin();
                    // The commit gave up the lock, so another connection may have changed the
                    // variations and the cached keys are dropped. If the next transaction could
                    // not begin, the cache stays off for the rest of the loop, because nothing
                    // sets the pointer again.
                    variations.clear();
                    if (!transaction.Began())
                        sharedVariations = nullptr;
                }
            }
        transaction.Commit();
    }
    savePlaylists();
    return true;
}

// Turns one preset into key columns and writes its row, then links its characteristics. `keys`
// works as a cache that grows with each name added here; `variations` may be null, and each
// variation is then asked from the database. Returns the row's key, or 0 when none was written.
std::int64_t PresetBrowserModel::WritePresetRow(const PendingPreset& pending, VocabularyKeys& keys,
                                               VariationKeys* variations)
{
    auto variationKey = [&](std::int32_t index, std::uint32_t instrument) -> std::int64_t
    {
        if (variations == nullptr)
            return GetOrUpdateVariation(index, instrument, false);
        // Index and instrument form the key together, since the same index under two instruments
        // is two variations. One preset asks up to three times, for itself and its two parts.
        const auto found = variations->find({ index, instrument });
        if (found != variations->end())
            return found->second;
        const std::int64_t key = GetOrUpdateVariation(index, instrument, false);
        variations->emplace(std::pair(index, instrument), key);
        return key;
    };
    const PresetDataId& id = pending.id;
    // A name the maps lack (its bulk insert failed) is added one by one, never written as key 0.
    auto lookup = [](auto& map, const auto& mapKey, auto&& add) -> std::int64_t
    {
        const auto found = map.find(mapKey);
        if (found != map.end() && found->second != 0)
            return found->second;
        // A key of 0 is not remembered, so the next preset with the same name tries to add it
        // again instead of inheriting the failure.
        const std::int64_t key = add();
        if (key != 0)
            map[mapKey] = key;
        return key;
    };
    PresetRowValues row;
    row.name = id.mName;
    row.packKey = lookup(keys.packs, std::pair(id.mPackName, id.mIsFactory), [&] { return GetOrAddPack(id.mPackName, id.mIsFactory); });
    row.soundDesignerKey = lookup(keys.soundDesigners, id.mSoundDesigner, [&] { return GetOrAddSoundDesigner(id.mSoundDesigner); });
    // An empty artist is a normal case and is written as key 0, without a lookup that would add a
    // nameless artist.
    row.artistKey = id.mArtist.empty() ? 0 : lookup(keys.artists, id.mArtist, [&] { return GetOrAddArtist(id.mArtist); });
    row.typeKey = lookup(keys.typesV2, id.mType, [&] { return GetOrAddType(id.mType); });
    row.legacyTypeKey = lookup(keys.types, id.mLegacyType, [&] { return GetOrAddLegacyType(id.mLegacyType); });
    // Subtypes are kept per type, so the type key has to be known first and is part of the map
    // key. Without a type the subtype is not looked up, and UpdateRenamedAndUntypedPresets reads
    // rows that have a 0 in either column again.
    if (row.typeKey != 0)
        row.subtypeKey = lookup(keys.subtypesV2, std::pair(id.mSubtype, row.typeKey),
                                [&] { return GetOrAddSubtype(id.mSubtype, id.mType); });
    row.instrumentKey = id.mInstrumentKey;
    row.variationKey = variationKey(id.mVariationIndex, id.mInstrumentKey);
    row.part1InstrumentKey = id.mInstrumentKeyPart1;
    row.part2InstrumentKey = id.mInstrumentKeyPart2;
    row.part1VariationKey = variationKey(id.mVariationIndexPart1, id.mInstrumentKeyPart1);
    row.part2VariationKey = variationKey(id.mVariationIndexPart2, id.mInstrumentKeyPart2);
    row.filePath = pending.path;
    row.timeLastSave = pending.time;
    row.comment = id.mComment;
    row.mode = id.mMode;
    row.instrumentVersion = id.mInstrumentVersion;
    row.part1Version = id.mInstrumentVersionPart1;
    row.part2Version = id.mInstrumentVersionPart2;
    row.favorite = id.mIsFavorite;
    row.hidden = pending.hidden;
    row.productIds = id.mProductIds;
    row.metadata = id.BuildMetadata();
    const std::int64_t key = AddPresetRow(row, pending.canonicalPath);
    // A key of 0 means there is no row to link to, so the characteristics are left out.
    if (key != 0)
        LinkPresetToCharacteristics(id.mCharacteristics, key, keys.characteristics);
    return key;
}

// Writes a single preset outside a folder scan. No bulk step has gathered its names, so the
// instruments and characteristics are added first and the other names one by one through
// WritePresetRow. It opens no transaction of its own; UpdatePresetInDatabase wraps it in one.
std::int64_t PresetBrowserModel::AddOrUpdatePreset(const PresetDataId& id, const std::string& path, std::uint64_t fileTime)
{
    for (const auto key : { id.mInstrumentKey, id.mInstrumentKeyPart1, id.mInstrumentKeyPart2 })
        AddInstrument(key);
    AddPresetCharacteristics(id.mCharacteristics);
    PendingPreset pending;
    pending.id = id;
    pending.path = MakeCanonicalPath(path);
    pending.time = fileTime;
    // A row that exists keeps its hidden state; a new playlist copy is hidden, as the scan of
    // the playlists folder hides it, or the browser would list the preset twice.
    std::string hiddenText;
    database.Execute("SELECT hide_in_browser FROM Preset_Id WHERE file_path = ?", { pending.path },
                     Database::ReadSingleText, &hiddenText);
    // An empty text means that no row has this path yet, and the preset's own playlist mark
    // decides. A stored 0 stays visible and another stored value stays hidden.
    pending.hidden = hiddenText.empty() ? id.mPlaylistPreset != 0 : hiddenText != "0";
    // Only the characteristic keys are loaded. The other maps start empty, which sends each name
    // through its GetOrAdd call; for one preset that replaces loading the whole vocabulary.
    VocabularyKeys keys;
    keys.characteristics = GetCharacteristicKeys();
    return WritePresetRow(pending, keys);
}

// Reads one file and brings its row up to date. `hidden` can only hide: passing false leaves the
// state that AddOrUpdatePreset kept or chose. False is returned when the file could not be read as
// a preset or no row was written.
bool PresetBrowserModel::UpdatePresetInDatabase(const std::filesystem::path& path, bool hidden)
{
    PresetDataId id;
    if (!PresetData::ReadPresetId(path.string(), id, kPresetReadCheckFileSystem | kPresetReadConvertLegacy))
        return false;
    std::error_code ec;
    const auto entry = std::filesystem::directory_entry(path, ec);
    bool timeOk = false;
    // An unreadable time is stored as 0, which differs from the real time of an ordinary file, so
    // a later scan reads the preset again.
    const std::uint64_t time = ec ? 0 : FileTimeSeconds(entry, timeOk);
    ScopedTransaction transaction(database);
    // Asked before the write, since afterwards the row exists either way. The answer limits the
    // counter step below to presets that are new.
    const bool existed = !GetPresetKeyFromPath(path.string()).empty();
    const std::int64_t key = AddOrUpdatePreset(id, path.string(), time);
    if (key != 0 && hidden)
        database.Execute("UPDATE Preset_Id SET hide_in_browser = 1 WHERE key_id = ?", { key });
    transaction.Commit();
    if (key != 0 && !existed)
        NotifyDatabaseUpdated();
    return key != 0;
}

// Flattens the map of type to names into pairs, which is the form AddCharacteristics takes in the
// scans too. An empty map makes no call.
void PresetBrowserModel::AddPresetCharacteristics(const CharacteristicsMap& characteristicsMap)
{
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& [type, names] : characteristicsMap)
        for (const auto& name : names)
            pairs.insert({ type, name });
    if (!pairs.empty())
        AddCharacteristics(pairs);
}

// Removes the rows whose files are gone and the rows of bundled files that a file of the user now
// hides. Nothing is removed unless the presets root can be listed completely; an empty root path
// cannot be listed and ends here as well.
PopulationResult PresetBrowserModel::DeletePresets()
{
    PopulationResult result;
    bool complete = true;
    ListEntries(presetsRoot, complete);
    if (!complete)
    {
        // A root that cannot be read says nothing about its files.
        result.deletionSkipped = true;
        CLog::LogWarning(kCategory, "Presets root cannot be read; no preset row is removed");
        return result;
    }
    // A preset another instance moves has its file at the new place before its row follows:
    // under the lock that move holds, its row is never taken for one whose file is gone.
    const TagFolderLock lock(presetsRoot);
    struct Row
    {
        std::int64_t key;
        std::string path;
    };
    std::vector<Row> stored;
    // Only rows of this plug-in's instruments: another product's presets in the same database
    // may lie under a root this instance does not read.
    const PresetQuery::InstrumentsClause instruments =
        PresetQuery::BuildInstrumentsClause(instrumentKeys, true, PresetQuery::RenamedOldInstrumentKeys());
    BoundSql statement = instruments.prefix;
    statement += "SELECT pi.key_id, pi.file_path FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack WHERE ";
    statement += instruments.condition;
    statement += " ORDER BY pi.file_path";
    database.Execute(statement.text, ToDatabaseValues(statement.values),
                     [](void* data, int columns, char** values, char**) -> int
                     {
                         if (columns == 2 && values[1] != nullptr)
                             static_cast<std::vector<Row>*>(data)->push_back({ RequireKey(values[0]), values[1] });
                         return 0;
                     },
                     &stored);
    // Keys are gathered first and deleted afterwards, so the file checks run outside the write
    // transaction and a run without missing files opens none for the deletion.
    std::vector<std::int64_t> gone;
    for (const auto& row : stored)
    {
        // Only a definite "not there" removes a row: a permission error or an unreadable volume
        // cannot tell.
        if (IsDefinitelyMissing(row.path) || IsHiddenBundledFile(row.path))
            gone.push_back(row.key);
    }
    if (!gone.empty())
    {
        ScopedTransaction transaction(database);
        for (const auto key : gone)
            DeletePresetRows(key, false);
        transaction.Commit();
    }
    result.removed = gone.size();
    DeleteOrphanRows(true);
    // The counter steps even when no row was removed, as the orphan cleanup just before may also
    // have changed the tables.
    NotifyDatabaseUpdated();
    return result;
}

// Tells whether a stored path lies in the bundle while something exists at the same place below
// the presets root. It mirrors the hiding folder of the scan: the scan keeps such files from being
// added, and DeletePresets uses this to drop rows they already have. Once the user's file is gone,
// a later run indexes the bundled one again.
bool PresetBrowserModel::IsHiddenBundledFile(const std::string& storedPath) const
{
    if (bundledPresetsRoot.empty())
        return false;
    // Stored paths are canonical, as the root is.
    const std::string root = bundledPresetsRoot.generic_string() + "/";
    if (storedPath.size() <= root.size() || storedPath.compare(0, root.size(), root) != 0)
        return false;
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(presetsRoot / storedPath.substr(root.size()), ec));
}

// Points rows of another bundle copy at the same preset in this one, so they keep their key with
// the tags and favorites attached to it. It has to run before DeletePresets, which would remove
// the rows of a copy that is gone, and before the scan, which would add second rows for the same
// presets.
void PresetBrowserModel::AdoptRowsOfOtherBundleCopies()
{
    if (bundledPresetsRoot.empty())
        return;
    // Another copy of the bundle (a build folder, a second install) keeps its presets at the
    // same places below a folder of the same two names.
    const std::string marker = "/" + bundledPresetsRoot.parent_path().filename().generic_string() + "/"
                               + bundledPresetsRoot.filename().generic_string() + "/";
    const std::string own = bundledPresetsRoot.generic_string() + "/";
    const std::string writable = presetsRoot.generic_string() + "/";
    struct Row
    {
        std::int64_t key;
        std::string path;
    };
    std::vector<Row> rows;
    // instr compares the text literally, so characters that LIKE treats as wildcards need no
    // escaping in the marker. The query is only a first selection; the loop below decides for each
    // row.
    database.Execute("SELECT key_id, file_path FROM Preset_Id WHERE instr(file_path, ?) > 0", { marker },
                     [](void* data, int columns, char** values, char**) -> int
                     {
                         if (columns == 2 && values[0] != nullptr && values[1] != nullptr)
                             static_cast<std::vector<Row>*>(data)->push_back({ RequireKey(values[0]), values[1] });
                         return 0;
                     },
                     &rows);
    std::size_t adopted = 0;
    ScopedTransaction transaction(database);
    for (const Row& row : rows)
    {
        // Rows already in this bundle or in the writable root stay as they are. With an empty
        // presets root the prefix would be a lone slash, which begins every absolute path, hence
        // the test before it.
        if (row.path.starts_with(own) || (!presetsRoot.empty() && row.path.starts_with(writable)))
            continue;
        // With the bundle at /a/b/c the marker is /b/c/. For the row /old/b/c/X/f it is found at
        // 4, the rest from 9 is X/f, and the new path becomes /a/b/c/X/f. The marker may occur
        // more than once in a path, so a place without a file here moves the search on to the
        // next.
        for (auto at = row.path.find(marker); at != std::string::npos; at = row.path.find(marker, at + 1))
        {
            const std::string path = own + row.path.substr(at + marker.size());
            std::error_code ec;
            if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(std::filesystem::path(path), ec)))
                continue;
            // A preset an earlier install saved into its own copy is not the file at the same
            // place here: its row keeps reading it while it is there.
            if (!IsDefinitelyMissing(row.path) && !HoldTheSameBytes(row.path, path))
                break;
            // A false answer leaves the row where it is and is not counted. Either way the search
            // ends, because this place held the matching file.
            if (MovePresetRowTo(row.key, path))
                ++adopted;
            break;
        }
    }
    transaction.Commit();
    if (adopted > 0)
        CLog::Log(kCategory, kLogInfo, "Rows of ", adopted, " presets of another copy of the bundle now read from ", own);
}

// Gives the row the new path, or merges it into the row that already has that path. True means the
// row was moved or merged; false means it is the same row or the two must stay apart.
bool PresetBrowserModel::MovePresetRowTo(std::int64_t key, const std::string& path)
{
    std::string kept;
    database.Execute("SELECT key_id FROM Preset_Id WHERE file_path = ?", { path }, Database::ReadSingleText, &kept);
    if (kept.empty())
    {
        database.Execute("UPDATE Preset_Id SET file_path = ? WHERE key_id = ?", { path, key });
        return true;
    }
    // Both copies have a row already: the links of the other row join the one at the path.
    const std::int64_t target = RequireKey(kept.c_str());
    if (target == key)
        return false;
    // The legacy playlists hold one entry per preset: two entries cannot become one, and the
    // row would take its playlist's entry with it.
    if (database.QueryInt("SELECT COUNT(*) FROM Playlist_Presets WHERE preset_key IN (?, ?)", { target, key }) == 2)
    {
        CLog::Log(kCategory, kLogInfo, "Preset rows ", key, " and ", target,
                  " both hold a playlist entry: kept apart");
        return false;
    }
    // Links move to the kept row before the other row is deleted. OR IGNORE leaves a link behind
    // when the kept row already has the same one, and the two DELETE statements clear such
    // leftovers from the playlists and the featured list. The preset is a favorite afterwards if
    // either row was. The values follow the question marks in order: target and key six times,
    // then key twice.
    database.Execute("UPDATE OR IGNORE Preset_Tags_V2 SET preset_key = ? WHERE preset_key = ?; "
                     "UPDATE OR IGNORE Playlist_Presets SET preset_key = ? WHERE preset_key = ?; "
                     "UPDATE OR IGNORE Featured SET preset_key = ? WHERE preset_key = ?; "
                     "UPDATE OR IGNORE Preset_Metadata SET preset_key = ? WHERE preset_key = ?; "
                     "UPDATE OR IGNORE Preset_ProductIds SET preset_key = ? WHERE preset_key = ?; "
                     "UPDATE Preset_Id SET favorite = 1 WHERE key_id = ? AND "
                     "(SELECT favorite FROM Preset_Id WHERE key_id = ?) = 1; "
                     "DELETE FROM Playlist_Presets WHERE preset_key = ?; "
                     "DELETE FROM Featured WHERE preset_key = ?",
                     { target, key, target, key, target, key, target, key, target, key, target, key, key, key });
    DeletePresetRows(key, false);
    return true;
}

// Indexes the folders of the bundle, after the writable root in a run, with the same map of known
// files. Each folder is hidden by the folder of the same name below the presets root, so the
// user's version of a preset wins. Returns whether one of the scans queued something.
bool PresetBrowserModel::IndexBundledPresets(KnownPresetFiles& known, const std::atomic<bool>& stopRequested)
{
    if (bundledPresetsRoot.empty())
        return false;
    bool complete = true;
    bool written = false;
    for (const auto& entry : ListEntries(bundledPresetsRoot, complete))
    {
        if (stopRequested.load())
            break;
        const std::string name = entry.path().filename().string();
        // The bundle's own folder is an instrument folder like the others here.
        if (!IsRealDirectory(entry)
            || (name != kOwnFolder
                && std::find(std::begin(kSkippedRootFolders), std::end(kSkippedRootFolders), name)
                       != std::end(kSkippedRootFolders)))
            continue;
        // The user's playlists are the ones below the presets root; earlier installs' were copied there.
        ScanOptions options;
        options.stopRequested = &stopRequested;
        options.hidingFolder = presetsRoot / name;
        options.readPlaylists = false;
        // The scan stands on the right of |=, so it runs for each folder even after an earlier one
        // has already set the result.
        written |= ScanPresetsFiles(bundledPresetsRoot / name, known, options);
    }
    return written;
}

// Steps the counter by which other instances see that the database changed, and returns the new
// value. With `previous` given, the value before the step is stored there, or an empty text when
// there was no row. A caller can thus tell its own step from one that another instance made in
// between.
std::string PresetBrowserModel::NotifyDatabaseUpdated(std::string* previous)
{
    std::string stepped;
    // The reads and the step hold the write lock together: no step of another instance comes
    // between them.
    ScopedTransaction transaction(database);
    if (previous != nullptr)
    {
        previous->clear();
        database.Execute("SELECT value FROM Status WHERE name = 'UpdateCounter'", Database::ReadSingleText, previous);
    }
    // The first call inserts 1, and later ones add one: 41 becomes 42, and 4294967295 wraps to 0.
    // The two GLOB tests demand a text of digits only, and the length limit keeps the cast within
    // range, so an 11-digit text restarts at 0.
    database.Execute("INSERT INTO Status (name, value, timestamp) VALUES ('UpdateCounter', '1', ?) "
                     "ON CONFLICT(name) DO UPDATE SET value = CASE "
                     // A stored text that is no unsigned 32-bit number restarts the count.
                     "WHEN value GLOB '[0-9]*' AND value NOT GLOB '*[^0-9]*' AND length(value) <= 10 "
                     "AND CAST(value AS INTEGER) < 4294967296 "
                     "THEN CAST((CAST(value AS INTEGER) + 1) % 4294967296 AS TEXT) ELSE '0' END, "
                     "timestamp = excluded.timestamp",
                     { std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count()) });
    database.Execute("SELECT value FROM Status WHERE name = 'UpdateCounter'", Database::ReadSingleText, &stepped);
    transaction.Commit();
    // The checkpoint comes after the commit, since it can only bring committed changes from the
    // log into the database file.
    database.Checkpoint(0);
    return stepped;
}

PopulationResult PresetBrowserModel::PopulateDatabase(const std::atomic<bool>& stopRequested)
{
    return PopulateDatabase(stopRequested, PopulationSettings());
}

// Runs the whole indexing: legacy playlists, adopted rows, removed rows, the writable root, the
// bundle, then the repairs that need all rows. A stop request ends the loops over folders, while
// the steps after them still run on what was indexed.
PopulationResult PresetBrowserModel::PopulateDatabase(const std::atomic<bool>& stopRequested,
                                                      const PopulationSettings& settings)
{
    const CTiming timing("populateDatabase", kLogNotice, "timing");
    PopulationResult result;
    // Lives until the function returns, so the closing checkpoint and the end marks are covered
    // too, and the connection's level comes back after them.
    const ScopedUnflushedCommits unflushed(database);
    bool finished = true;
    auto requestRefresh = [&](bool value)
    {
        if (settings.refreshRequested != nullptr)
            settings.refreshRequested->exchange(value);
    };
    try
    {
        if (!stopRequested.load())
        {
            if (settings.files != nullptr)
            {
                LegacyPlaylists legacy;
                // A failed import is logged and the run goes on. Only playlists whose rows were
                // saved are written to files, so no file is made for a playlist the database
                // refused.
                if (!settings.files->ImportLegacyQXV(legacy))
                    CLog::LogError("init", "[PresetBrowserController::populateDatabase] Couldn't parse legacy playlists");
                else if (!legacy.empty())
                {
                    // Rows first, then the files, as a playlist is always saved.
                    LegacyPlaylists stored;
                    for (const auto& [name, playlist] : legacy)
                        if (SavePlaylistRows(name, playlist))
                            stored.emplace(name, playlist);
                    if (!stored.empty())
                        settings.files->SavePlaylist(stored);
                }
                settings.files->ReloadFromDatabase();
            }
            AdoptRowsOfOtherBundleCopies();
            result = DeletePresets();
            bool complete = true;
            const auto rootEntries = ListEntries(presetsRoot, complete);
            // Without a presets root there is nothing to index; the end marks below still free
            // the other instances.
            if (!presetsRoot.empty())
            {
                CheckVariationsOnDB();
                KnownPresetFiles known;
                // Loaded after rows were adopted and removed, so the map holds the paths as they
                // now stand. It covers all instruments, since one map serves every folder scanned
                // below.
                GetInstrumentPresetFiles(known, 102);
                const auto own = presetsRoot / kOwnFolder;
                std::error_code ec;
                if (std::filesystem::is_directory(own, ec))
                {
                    // This folder goes first and announces its rows at once, even in a database
                    // that existed before, so its presets can be shown while the other folders are
                    // still being read.
                    if (ProcessPresetsFiles(own, known, {}, false, &stopRequested, settings.files))
                    {
                        result.rowsWritten = true;
                        NotifyDatabaseUpdated();
                        requestRefresh(true);
                    }
                    UpdateDefaultVariationPresets();
                }
                bool folderChanged = false;
                for (const auto& entry : rootEntries)
                {
                    if (stopRequested.load())
                        break;
                    const std::string name = entry.path().filename().string();
                    if (!IsRealDirectory(entry)
                        || std::find(std::begin(kSkippedRootFolders), std::end(kSkippedRootFolders), name)
                               != std::end(kSkippedRootFolders))
                        continue;
                    if (!ProcessPresetsFiles(presetsRoot / name, known, {}, false, &stopRequested, settings.files))
                        continue;
                    folderChanged = true;
                    // A new database is announced after each changed folder, so that the list
                    // fills while the run goes on. In one that existed, the single step after the
                    // loop tells the other instances once.
                    if (!settings.databaseExisted)
                    {
                        requestRefresh(true);
                        NotifyDatabaseUpdated();
                    }
                }
                if (IndexBundledPresets(known, stopRequested))
                {
                    folderChanged = true;
                    if (!settings.databaseExisted)
                    {
                        requestRefresh(true);
                        NotifyDatabaseUpdated();
                    }
                }
                if (folderChanged && settings.databaseExisted)
                    NotifyDatabaseUpdated();
                // A refresh already asked for (by the own folder, or not yet served) stays asked for.
                if (folderChanged)
                    requestRefresh(true);
                result.rowsWritten |= folderChanged;

                UpdateRenamedAndUntypedPresets();
                std::uint32_t featuredInstrument = settings.instrumentKey;
                // Without an instrument in the settings the first of the instance's own keys is
                // taken. A text that does not parse gives 0, and the featured presets are then not
                // loaded.
                if (featuredInstrument == 0 && !instrumentKeys.empty())
                    featuredInstrument = static_cast<std::uint32_t>(ParseUnsigned(instrumentKeys.front()).value_or(0));
                if (featuredInstrument != 0)
                    LoadFeatured(featuredInstrument);
                // Called a second time because the folders scanned since the first call may have
                // brought further presets.
                UpdateDefaultVariationPresets();
                if (settings.resourcesFolder.empty())
                    LoadDescriptions();
                else
                    LoadDescriptions(settings.resourcesFolder);
                EnsureDefaultTags(settings.files);
                RenameType("Synth Lead", "Lead");
            }
        }
    }
    catch (const std::exception& error)
    {
        finished = false;
        CLog::LogError(kCategory, "Exception caught in PresetBrowserController::populateDatabase: ", error.what());
    }
    catch (...)
    {
        finished = false;
        CLog::LogError(kCategory, "Unknown Exception caught in PresetBrowserController::populateDatabase");
    }
    // End marks, whatever happened above. "0" frees the instances waiting for this run, earlier
    // versions included; the mark of a run stopped or failed on the way carries no time, so none
    // of them takes it for a recent end and skips the presets this run did not reach.
    if (stopRequested.load() || !finished)
        SetStatus("DBUpdate", "0", kStoppedRunTime);
    else
        SetStatus("DBUpdate", "0");
    // The counter is left as it stands: set back, it could return to the value an instance saw
    // before another one's change, which that instance would then never follow.
    database.Checkpoint(0);
    return result;
}

// Does two repairs after the scans: it marks factory presets that lie in the folder of a former
// instrument name, and it reads presets without a type or subtype again. The second part follows
// the order of a scan, with names committed first, then keys loaded, then rows written.
void PresetBrowserModel::UpdateRenamedAndUntypedPresets()
{
    // Factory presets still in the folder of an instrument's former name.
    std::string conditions;
    DatabaseValues values;
    for (const auto& rename : InstrumentRenames)
    {
        std::uint32_t key = 0;
        for (std::uint32_t candidate = 0; candidate < kInstrumentCatalogueSize; ++candidate)
            if (InstrumentFolderName(candidate) == rename.mTo)
            {
                key = candidate;
                break;
            }
        std::string marks;
        DatabaseValues packs;
        // Builds one question mark per pack, so three packs give "?, ?, ?". Without packs the list
        // is empty, which SQLite accepts and which matches no row.
        for (const auto pack : GetFactoryPacks(key))
        {
            marks += marks.empty() ? "?" : ", ?";
            packs.emplace_back(pack);
        }
        for (const auto& root : { presetsRoot, bundledPresetsRoot })
        {
            if (root.empty())
                continue;
            if (!conditions.empty())
                conditions += " OR ";
            conditions += "(instrument_key = ? AND pack IN (SELECT key_id FROM Packs p WHERE p.name IN (" + marks
                          + ")) AND file_path LIKE ? ESCAPE '\\')";
            // The values must follow the question marks of the condition: the instrument, then the
            // packs, then the path pattern. A rename with two packs adds four values for each root
            // in use.
            values.emplace_back(key);
            values.insert(values.end(), packs.begin(), packs.end());
            // The path is escaped so that an underscore or percent sign in a folder name matches
            // only itself. The percent sign is added after the escaping and stays a wildcard for
            // whatever lies below the Factory folder.
            values.emplace_back(
                Database::EscapeLikeWildcards(root.generic_string() + "/" + std::string(rename.mFrom) + "/Factory/")
                + "%");
        }
    }
    if (!conditions.empty())
        database.Execute("UPDATE Preset_Id SET instrument_renamed = 1 WHERE " + conditions, values);

    // Presets without a type or subtype are read again until their file gives one.
    struct Untyped
    {
        std::string key;
        std::string path;
        bool hidden = false;
    };
    // The rows are gathered before they are worked on, so the query is finished when the writes to
    // the same table begin.
    std::vector<Untyped> rows;
    database.Execute("SELECT key_id, file_path, hide_in_browser FROM Preset_Id WHERE type_v2 = 0 OR subtype_v2 = 0",
                     [](void* data, int columns, char** texts, char**) -> int
                     {
                         if (columns == 3 && texts[0] != nullptr && texts[1] != nullptr && texts[2] != nullptr)
                             static_cast<std::vector<Untyped>*>(data)->push_back(
                                 { texts[0], texts[1], std::string_view(texts[2]) == "1" });
                         return 0;
                     },
                     &rows);
    if (rows.empty())
        return;
    std::vector<PendingPreset> pending;
    std::set<std::uint32_t> instruments;
    std::set<std::pair<std::string, bool>> packs;
    std::set<std::string> types, legacyTypes, designers;
    std::set<std::pair<std::string, std::string>> subtypes, characteristics;
    for (const auto& row : rows)
    {
        PendingPreset preset;
        // A file that cannot be read is passed over and its row stays as it is. It still has no
        // type or subtype, so the next run tries it again.
        if (!PresetData::ReadPresetId(row.path, preset.id, kPresetReadCheckFileSystem | kPresetReadConvertLegacy))
            continue;
        std::error_code ec;
        const std::filesystem::directory_entry entry(row.path, ec);
        bool timeOk = false;
        preset.time = ec ? 0 : FileTimeSeconds(entry, timeOk);
        preset.path = row.path;
        preset.storedKey = row.key;
        // The hidden state is carried over from the row, because writing the preset sets that
        // column too and would otherwise show hidden playlist copies in the browser.
        preset.hidden = row.hidden;
        const PresetDataId& id = preset.id;
        instruments.insert(id.mInstrumentKey);
        types.insert(id.mType);
        legacyTypes.insert(id.mLegacyType);
        subtypes.insert({ id.mSubtype, id.mType });
        designers.insert(id.mSoundDesigner);
        packs.insert({ id.mPackName, id.mIsFactory });
        for (const auto& [type, names] : id.mCharacteristics)
            for (const auto& name : names)
                characteristics.insert({ type, name });
        pending.push_back(std::move(preset));
    }
    if (pending.empty())
        return;
    {
        // Artists are not gathered here: a name missing from the loaded keys is added by
        // WritePresetRow when its row is written.
        ScopedTransaction transaction(database);
        AddInstrumentKeys(instruments);
        AddTypes(types);
        AddLegacyTypes(legacyTypes);
        AddSubtypes(subtypes);
        AddSoundDesigners(designers);
        AddPacks(packs);
        AddCharacteristics(characteristics);
        transaction.Commit();
    }
    VocabularyKeys keys = LoadVocabularyKeys();
    ScopedTransaction transaction(database);
    std::size_t count = 0;
    for (const auto& preset : pending)
    {
        try
        {
            // Called without a variation cache, so each variation is asked from the database and
            // nothing has to be dropped when a commit releases the lock.
            WritePresetRow(preset, keys);
        }
        catch (const std::exception& error)
        {
            CLog::LogError(kCategory, "Error on updatePresetFromFile ", preset.id.GetDescriptionText(), ": ", error.what());
        }
        // The counter reaches 30 after thirty rows and the commit follows the next one, so each
        // batch holds 31 rows. Failed rows count as well, and the commit after the loop takes the
        // rest.
        if (count == 30)
        {
            transaction.CommitAndBegin();
            count = 0;
        }
        else
            ++count;
    }
    transaction.Commit();
}

} // namespace Corvell::JuceCorvellLib
