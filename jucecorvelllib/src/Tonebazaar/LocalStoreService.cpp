/*
 * Serves the store from a local folder holding a pack list and zip archives. Delivering the list
 * also records each pack's expected size and checksum, which Install later compares. A request
 * only queues a download; each DeliverNextDownload call takes one from the queue, installs it and
 * reports the result to the store. Install makes its checks and unpacks into a scratch folder
 * before ReplaceEntries touches the destination, so a refused archive leaves the installed pack
 * unchanged.
 */
#include "jucecorvelllib/src/Tonebazaar/LocalStoreService.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/utils.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/UserPresets/ArchiveExtraction.h"
#include "jucecorvelllib/src/Tonebazaar/PackListReader.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include <juce_cryptography/juce_cryptography.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
// The only folders an archive may fill in its destination.
constexpr const char* kArchiveFolders[] = { "Presets", "Samples", "Shared" };

bool IsPackArchiveEntry(const std::string& name)
{
    // "Presets/a/b" gives "Presets". Without a slash, find returns npos and the whole name is
    // compared. The match is exact, including case.
    const std::string top = name.substr(0, name.find('/'));
    for (const char* folder : kArchiveFolders)
        if (top == folder)
            return true;
    return false;
}

/** Puts every top entry of `from` in place of the one of the same name in `to`, each by one
    rename; on a failure the entries already replaced are put back. */
bool ReplaceEntries(const fs::path& from, const fs::path& to, std::string& error)
{
    std::error_code ec;
    fs::create_directories(to, ec);
    std::vector<std::pair<fs::path, fs::path>> replaced;   // new entry, old entry set aside
    const auto rollBack = [&]
    {
        std::error_code ignored;
        // Undone newest first. The new entry goes before the old one returns, because both use the
        // same name.
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it)
        {
            RemoveTree(it->first, to, ignored);
            if (!it->second.empty())
                MoveTree(it->second, it->first, to, ignored);
        }
    };
    for (fs::directory_iterator entries(from, ec), end; !ec && entries != end; entries.increment(ec))
    {
        const fs::path target = to / entries->path().filename();
        fs::path aside;
        if (fs::exists(fs::symlink_status(target, ec)))
        {
            // Set aside within the same folder, so the old entry can come back by a rename if a
            // later one fails.
            aside = to / (".old-" + FillRandomHex("%%%%%%%%") + "-" + entries->path().filename().string());
            MoveTree(target, aside, to, ec);
            if (ec)
                break;
        }
        MoveTree(entries->path(), target, to.parent_path(), ec);
        if (ec)
        {
            // This entry is not in `replaced` yet, so rollBack would miss it and its old version
            // is put back here. The separate error code keeps the first failure in `ec` for the
            // message below.
            std::error_code ignored;
            if (!aside.empty())
                MoveTree(aside, target, to, ignored);
            break;
        }
        replaced.emplace_back(target, aside);
    }
    if (ec)
    {
        error = "cannot move the download into place: " + ec.message();
        rollBack();
        return false;
    }
    // Old entries are deleted only after every move has succeeded, since rollBack needs them until
    // then. A failed deletion does not change the answer.
    for (const auto& [entry, aside] : replaced)
        if (!aside.empty())
            RemoveTree(aside, to, ec);
    return true;
}

TonebazaarController* StoreOf(IPresetManager& presets)
{
    // Null when the preset browser controller is absent or of another type; both callers check for
    // it.
    return dynamic_cast<TonebazaarController*>(presets.FindPresetBrowserController());
}
} // namespace

bool LocalStoreService::DeliverPackList(IPresetManager& presets)
{
    auto* store = StoreOf(presets);
    if (store == nullptr || store->IsPopulating())
        return false;

    const fs::path file = mFolder / kPackListFile;
    std::error_code error;
    // Checked before reading, so an oversized list is never loaded into memory.
    const auto size = fs::file_size(file, error);
    if (error || size > PackListLimits::kMaxBytes)
    {
        CLog::Log("tonebazaar", kLogError, "[Tonebazaar] No readable pack list at ", file.string());
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Catches a file that could not be opened: failbit is then set without eofbit.
    if (!stream.good() && !stream.eof())
        return false;
    const auto packs = ReadPackList(bytes);
    if (!packs)
        return false;
    // Replaced only once the new list has parsed, so an unreadable list leaves the earlier checks
    // in force. If an id repeats, the last record counts.
    mChecks.clear();
    for (const PurchasablePackInfo& pack : *packs)
        mChecks[pack.product_id] = { pack.archive_size, pack.archive_sha256 };
    // Through the preset manager, so the plug-in's controller decides whether the store takes it.
    return presets.DeliverStorePacks(*packs);
}

fs::path LocalStoreService::GetArchivePath(std::int32_t productId, const std::string& component) const
{
    // Pack 12 gives "12.zip", and its "samples" component "12.samples.zip".
    return mFolder / (std::to_string(productId) + (component.empty() ? ".zip" : "." + component + ".zip"));
}

bool LocalStoreService::RequestPackDownload(std::int32_t productId, const std::string& destination,
                                            const std::string& component)
{
    if (productId <= 0 || (!component.empty() && component != "samples"))
        return false;
    const fs::path target = Utf8ToPath(destination);
    std::error_code error;
    // symlink_status does not follow links, so a link in place of the archive is refused.
    if (!target.is_absolute() || !fs::is_regular_file(fs::symlink_status(GetArchivePath(productId, component), error)))
        return false;
    // A new request withdraws an earlier cancel, which would otherwise stop this download when its
    // turn comes.
    mCancelled.erase(productId);
    mPending.push_back({ productId, target, component });
    return true;
}

void LocalStoreService::CancelDownload(std::int32_t productId)
{
    // The queue is not touched: the entry stays until its turn, then is reported as failed with
    // "cancelled".
    mCancelled.insert(productId);
}

bool LocalStoreService::Install(const Download& download, std::string& error) const
{
    const fs::path archive = GetArchivePath(download.productId, download.component);
    std::error_code ec;
    // Checked again because the archive may have changed or gone since it was queued.
    if (!fs::is_regular_file(fs::symlink_status(archive, ec)))
    {
        error = "no archive";
        return false;
    }
    const std::uintmax_t size = fs::file_size(archive, ec);
    if (ec || size > UserPresets::kMaxArchiveBytes)
    {
        error = "the archive cannot be read or is too large";
        return false;
    }

    // The record's size and checksum describe the whole pack's archive.
    if (const auto check = mChecks.find(download.productId); check != mChecks.end() && download.component.empty())
    {
        // A record without a size skips this test. It comes before the checksum because it needs
        // no read of the file.
        if (check->second.size && *check->second.size != size)
        {
            error = "the archive has " + std::to_string(size) + " bytes, not " + std::to_string(*check->second.size);
            return false;
        }
        if (!check->second.sha256.empty())
        {
            juce::MemoryBlock bytes;
            // The size must still equal the one measured above, which catches a file that changed
            // in between.
            if (!juce::File(juce::String::fromUTF8(ToGenericPath(archive).c_str())).loadFileAsData(bytes)
                || bytes.getSize() != size)
            {
                error = "the archive cannot be read";
                return false;
            }
            // Compared as text, and JUCE writes lowercase hex digits, so the recorded checksum
            // must have that form.
            if (juce::SHA256(bytes).toHexString().toStdString() != check->second.sha256)
            {
                error = "the archive's checksum does not match";
                return false;
            }
        }
    }

    std::vector<std::string> names;
    if (!UserPresets::ListArchive(archive, names, error))
        return false;
    // All names are checked before anything is unpacked; one stray entry refuses the whole
    // archive.
    for (const std::string& name : names)
        if (!IsPackArchiveEntry(name))
        {
            error = "entry outside the pack folders " + name;
            return false;
        }

    // The destination may be new, but its parent must exist. A path ending in a slash has an empty
    // filename and is refused.
    const fs::path parent = download.destination.parent_path();
    if (!fs::is_directory(fs::symlink_status(parent, ec)) || download.destination.filename().empty())
    {
        error = "the download folder does not exist";
        return false;
    }
    // Placed beside the destination so that the finished entries can be moved in by rename.
    UserPresets::ScratchFolder scratch(parent);
    std::string firstEntry;
    if (!scratch.IsValid() || !UserPresets::ExtractArchive(archive, scratch.GetPath(), firstEntry, error))
        return false;
    return ReplaceEntries(scratch.GetPath(), download.destination, error);
}

bool LocalStoreService::DeliverNextDownload(IPresetManager& presets)
{
    if (mPending.empty())
        return false;
    // Copied and removed before the store is called, so a callback that queues another download
    // cannot disturb this one.
    const Download download = mPending.front();
    mPending.pop_front();
    TonebazaarController* store = StoreOf(presets);
    // The download is dropped; true says that the queue had an entry, not that it was installed.
    if (store == nullptr)
        return true;

    bool ok = false;
    std::string error = "cancelled";
    // erase returns how many marks it removed, so 0 means not cancelled. It also uses up the mark.
    if (mCancelled.erase(download.productId) == 0)
    {
        store->OnDownloadProgress(download.productId, 0.5f);
        // A cancel that came while the progress was shown still stops the download.
        if (mCancelled.erase(download.productId) == 0)
            ok = Install(download, error);
    }
    if (!ok)
        CLog::LogError("tonebazaar", "[Tonebazaar] Download of the pack ", download.productId, " failed: ", error);
    // Reached after success, failure and cancel alike, so with a store present each download taken
    // from the queue gets a final report.
    store->OnDownloadFinished(download.productId, ok, download.component);
    return true;
}

} // namespace Corvell::JuceCorvellLib
