#include "jucecorvelllib/src/Json/TagFolderLock.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

namespace
{
constexpr const char* kCategory = "preset";
/** The longest pause between two tries: short beside a hold, so that a waiter comes in soon
    after the release. */
constexpr std::chrono::milliseconds kLongestPause { 2 };

/** The locks this thread holds (or went on without), outermost first: a nested holder of the
    same lock takes the outer one's state, since a second flock of this thread would wait for
    itself. */
struct ThreadHold
{
    std::string lockPath;
    bool held = false;
};
std::vector<ThreadHold>& ThreadHolds()
{
    thread_local std::vector<ThreadHold> holds;
    return holds;
}

fs::path RootOf(const PresetBrowserController* controller)
{
    const PresetBrowserModel* model = controller != nullptr ? controller->GetModel() : nullptr;
    return model != nullptr ? model->GetPresetsRoot() : fs::path();
}

std::string ErrorText(int error) { return std::system_category().message(error); }
} // namespace

fs::path TagFolderLock::LockFilePath(const fs::path& presetsRoot) { return presetsRoot / "Shared" / "Tags.lock"; }

TagFolderLock::TagFolderLock(const fs::path& presetsRoot, std::chrono::milliseconds waitLimit)
{
    if (presetsRoot.empty())
        return;
    lockPath = ToGenericPath(LockFilePath(presetsRoot).lexically_normal());
    const auto& holds = ThreadHolds();
    const auto outer = std::find_if(holds.begin(), holds.end(),
                                    [&](const ThreadHold& hold) { return hold.lockPath == lockPath; });
    if (outer != holds.end())
    {
        held = outer->held;
        return;
    }
    Take(waitLimit);
    outermost = true;
    ThreadHolds().push_back({ lockPath, held });
}

TagFolderLock::TagFolderLock(const PresetBrowserController* controller) : TagFolderLock(RootOf(controller)) {}

TagFolderLock::~TagFolderLock()
{
    if (!outermost)
        return;
    auto& holds = ThreadHolds();
    const auto own = std::find_if(holds.rbegin(), holds.rend(),
                                  [&](const ThreadHold& hold) { return hold.lockPath == lockPath; });
    if (own != holds.rend())
        holds.erase(std::next(own).base());
    if (descriptor >= 0)
    {
        // Unlocked before the close: a process forked meanwhile shares the open file.
        ::flock(descriptor, LOCK_UN);
        ::close(descriptor);
    }
}

void TagFolderLock::Take(std::chrono::milliseconds waitLimit)
{
    const fs::path file = Utf8ToPath(lockPath);
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    // No link is followed and nothing that blocks (a pipe) is waited on. A lock file that is
    // there already locks through a read-only open too.
    int opened = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (opened < 0 && (errno == EACCES || errno == EROFS))
        opened = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
    {
        CLog::Log(kCategory, kLogWarning, "Tag files changed without their lock: ", lockPath, ": ", ErrorText(errno));
        return;
    }
    struct stat status {};
    if (::fstat(opened, &status) != 0 || !S_ISREG(status.st_mode))
    {
        CLog::Log(kCategory, kLogWarning, "Tag files changed without their lock: ", lockPath, " is not a file");
        ::close(opened);
        return;
    }
    // flock has no timed wait: it is tried again, more rarely as the wait goes on.
    const auto deadline = std::chrono::steady_clock::now() + waitLimit;
    std::chrono::milliseconds pause { 1 };
    for (;;)
    {
        if (::flock(opened, LOCK_EX | LOCK_NB) == 0)
        {
            descriptor = opened;
            held = true;
            return;
        }
        const int failure = errno;
        if (failure == EINTR)
            continue;
        const auto now = std::chrono::steady_clock::now();
        if (failure != EWOULDBLOCK || now >= deadline)
        {
            if (failure != EWOULDBLOCK)
                CLog::Log(kCategory, kLogWarning, "Tag files changed without their lock: ", lockPath, ": ",
                          ErrorText(failure));
            else
                CLog::Log(kCategory, kLogWarning, "Tag files changed without their lock: ", lockPath,
                          " still held by another instance after ", waitLimit.count(), " ms");
            ::close(opened);
            return;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, kLongestPause);
    }
}

} // namespace Corvell::JuceCorvellLib
