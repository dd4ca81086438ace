#pragma once

/** A local stand-in for the outside account service: it delivers the store's pack list from
    the file "packs.json" of a folder, and a pack's archive from the file beside it named after
    the product id ("1201.zip"; "1201.samples.zip" for the samples of a pack whose preview is
    already there), the way the plug-in hands a delivery to the store.

    A preset manager answers `RequestStorePacks` by calling DeliverPackList, and
    `RequestPackDownload` by calling RequestPackDownload; a timer of the plug-in (or the test)
    then calls DeliverNextDownload on the message thread, which reports progress and the end
    of the download to the store controller as the service would.
    @code
    LocalStoreService service(folder);
    if (!service.DeliverPackList(presets))
        ...;   // no store controller, a busy database or an unreadable list
    service.RequestPackDownload(1201, destination, "");
    service.DeliverNextDownload(presets);   // OnDownloadProgress ..., OnDownloadFinished
    @endcode

    An archive is untrusted: its size and SHA-256 must match the pack record when the record
    gives them, every entry must lie under "Presets", "Samples" or "Shared" of the destination
    (no link, no absolute or climbing name), and it is unpacked into a scratch folder that is
    moved into place only when the whole archive was written. A refused, failed or cancelled
    download leaves the destination as it was. Nothing of an archive is ever run.
*/

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;

class LocalStoreService
{
public:
    static constexpr const char* kPackListFile = "packs.json";

    explicit LocalStoreService(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    /** Reads the list and hands it to `presets` (DeliverStorePacks), which gives it to its
        store controller; false (and nothing stored) when there is no store controller, its
        database is being populated, the plug-in has no store, or the list cannot be read.
        The archive sizes and checksums of the list are kept. */
    bool DeliverPackList(IPresetManager& presets);

    /** Accepts the request when the pack's archive is there and `destination` is an absolute
        folder path; the download is carried out by DeliverNextDownload. */
    bool RequestPackDownload(std::int32_t productId, const std::string& destination, const std::string& component);
    /** A pending download of the pack ends as failed, leaving nothing behind. */
    void CancelDownload(std::int32_t productId);
    /** Carries out the oldest accepted request; false when none was pending. */
    bool DeliverNextDownload(IPresetManager& presets);
    bool HasPendingDownload() const noexcept { return !mPending.empty(); }

    /** The archive file of a request, beside the pack list. */
    std::filesystem::path GetArchivePath(std::int32_t productId, const std::string& component) const;
    const std::filesystem::path& GetFolder() const noexcept { return mFolder; }

private:
    struct ArchiveCheck
    {
        std::optional<std::uint64_t> size;
        std::string sha256;
    };
    struct Download
    {
        std::int32_t productId = 0;
        std::filesystem::path destination;
        std::string component;
    };

    /** Checks and unpacks one archive into `destination`; `error` says why it failed. */
    bool Install(const Download& download, std::string& error) const;

    std::filesystem::path mFolder;
    std::map<std::int32_t, ArchiveCheck> mChecks;
    std::deque<Download> mPending;
    std::set<std::int32_t> mCancelled;
};

} // namespace Corvell::JuceCorvellLib
