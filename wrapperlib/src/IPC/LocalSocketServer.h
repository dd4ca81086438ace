#pragma once

/** The console's message server on Linux: a SOCK_SEQPACKET socket of the private console
    folder (see LocalSocketPaths.h), one per server, served by one thread.

    The socket's name is the server's name, the process id and a number counted per process,
    so two instances (or two consoles of one instance) never share it; it is printed in the
    log. Every accepted client must run as our user (SO_PEERCRED). A request is one message
    of at most kMaxRequestSize bytes; a larger one closes its session. The thread waits in
    poll() on the sockets and on an eventfd that Stop, notifications and local messages
    signal. The handler is called on that thread with no lock held; what it throws is logged
    (a remote request also closes its session) and serving goes on.

    When the loop ends by itself (poll fails, the listening socket is gone), the server is no
    longer running: queued work is dropped, new work refused, and Start starts it again.
    Notifications and local messages wait in queues of bounded length; what does not fit is
    dropped with a warning. Both calls lock and copy their text: not for the audio thread.
    @code
    LocalSocketServer server("Keystrand.control");
    server.Start(handler);
    std::string path = server.GetSocketPath();
    @endcode
*/

#include "wrapperlib/src/IPC/IMessageServer.h"

#include <sys/types.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace Corvell::IPC
{

class LocalSocketServer : public IMessageServer
{
public:
    static constexpr size_t kMaxRequestSize = 64 * 1024;
    static constexpr size_t kMaxSessions = 64;
    static constexpr size_t kMaxQueuedNotifications = 256;
    static constexpr size_t kMaxQueuedLocalMessages = 256;

    /** The uid of the client on a connected socket; nothing when it cannot be read. */
    using PeerUidReader = std::function<std::optional<uid_t>(int socket)>;

    explicit LocalSocketServer(std::string name);
    ~LocalSocketServer() override;

    bool Start(const MessageHandler& handler) override;
    bool IsRunning() const override;
    bool Stop() override;
    void SendNotification(std::weak_ptr<Session> session, const std::string& text) override;
    bool HasPendingNotifications() const override;
    bool IsListening() const override;
    size_t GetConnectedCount() const override;
    void QueueLocalMessage(const std::string& source, const std::string& text) override;

    /** The socket while running; empty otherwise. */
    std::filesystem::path GetSocketPath() const;

    /** Replaces the SO_PEERCRED reader (tests pose as another user with it). */
    void SetPeerUidReader(PeerUidReader reader);

    class Connection;

private:
    void Loop();
    void Accept();
    void Serve(const std::shared_ptr<Connection>& connection);
    void FlushNotifications();
    void RunLocalMessages();
    /** Calls the handler; false (logged) when it threw. */
    bool CallHandler(const std::shared_ptr<Session>& session, const std::string& payload, bool replyWanted);
    /** The loop's end: nothing more is queued, and what was queued goes. */
    void CloseQueues();
    void Wake() const noexcept;
    void CloseListener() noexcept;

    MessageHandler mHandler;
    int mListener = -1;
    std::atomic<int> mWakeEvent { -1 };
    mutable std::mutex mWakeMutex; // Wake (any thread) against the event's close
    std::filesystem::path mSocketPath;
    dev_t mSocketDevice = 0;
    ino_t mSocketInode = 0;
    std::vector<std::shared_ptr<Connection>> mConnections; // loop thread only
    std::vector<char> mReadBuffer;                         // loop thread only
    int64_t mNextId = 0;

    mutable std::mutex mPathMutex;
    mutable std::mutex mPeerMutex;
    PeerUidReader mPeerUidReader;

    // mRunning is cleared under both queue locks, so nothing is queued once the loop is gone.
    mutable std::mutex mNotificationMutex;
    std::deque<std::pair<std::weak_ptr<Session>, std::string>> mNotifications;
    bool mNotificationsDropped = false; // a drop was logged since the queue last had room
    mutable std::mutex mLocalMutex;
    std::deque<std::pair<std::string, std::string>> mLocalMessages;
    bool mLocalMessagesDropped = false;

    std::atomic<bool> mStopRequested { false };
    std::atomic<bool> mRunning { false };
    std::atomic<size_t> mConnectedCount { 0 };
    std::thread mThread;
};

} // namespace Corvell::IPC
