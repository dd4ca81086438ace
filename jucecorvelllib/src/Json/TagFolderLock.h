#pragma once

/** The advisory lock of the tags folder. Every instance over one presets root (each host's
    process, and in each its population task) reads a tag file, changes it and writes it back;
    whoever does so holds this lock from the read to the write, or the last writer would drop
    the other's entries. A preset file's move holds it from the move until its row and the tags
    have followed, and a population's checks of the rows and of the tag files hold it too: none
    of them finds the moved preset gone in between and drops its row and its entries.
    @code
    const TagFolderLock lock(&browserController);
    TagFile tag("Red", &browserController);
    tag.AddPreset(presetPath);
    tag.Save(true);
    @endcode
    The lock is an flock on root/"Shared"/"Tags.lock", taken through an open file of its own by
    each holder, so it holds between threads as between processes; the kernel lets it go with a
    process that dies. A thread that holds it already takes nothing more for a nested holder.
    A lock that cannot be taken (a read-only root, something else in the lock file's place) or
    that is still held by another after the wait limit is logged, and the holder goes on without
    it: a user's edit is never refused for the lock. Not for the audio thread.
*/

#include <chrono>
#include <filesystem>
#include <string>

namespace Corvell::JuceCorvellLib
{

class PresetBrowserController;

class TagFolderLock
{
public:
    /** The longest wait for another holder. Holders keep the lock for a few file and database
        writes, a bank rename for its files' rewrite: a lock held longer than this belongs to a
        process that hangs, and a host's message thread must not hang with it. */
    static constexpr std::chrono::milliseconds kWaitLimit { 2000 };

    /** Takes the lock of the tags folder below `presetsRoot`; nothing for an empty root. */
    explicit TagFolderLock(const std::filesystem::path& presetsRoot,
                           std::chrono::milliseconds waitLimit = kWaitLimit);
    /** The lock of the controller's presets root; nothing for a detached controller. */
    explicit TagFolderLock(const PresetBrowserController* controller);
    ~TagFolderLock();

    TagFolderLock(const TagFolderLock&) = delete;
    TagFolderLock& operator=(const TagFolderLock&) = delete;

    /** Whether this thread holds the lock, through this holder or an outer one. */
    bool IsHeld() const noexcept { return held; }

    /** root/"Shared"/"Tags.lock": beside the tags folder, which an earlier install's copy fills
        only while it does not exist. */
    static std::filesystem::path LockFilePath(const std::filesystem::path& presetsRoot);

private:
    void Take(std::chrono::milliseconds waitLimit);

    std::string lockPath;
    int descriptor = -1;
    bool outermost = false;
    bool held = false;
};

} // namespace Corvell::JuceCorvellLib
