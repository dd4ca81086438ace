#include "wrapperlib/src/IPC/LocalSocketServer.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "wrapperlib/src/IPC/IPCMessage.h"
#include "wrapperlib/src/IPC/LocalSocketPaths.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace Corvell::IPC
{

namespace
{
constexpr const char* kLog = "zrc";

std::optional<uid_t> ReadPeerUid(int socket)
{
    ucred credentials {};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials))
        return std::nullopt;
    return credentials.uid;
}

std::atomic<uint64_t> gSocketCounter { 0 };

// Queues an entry unless the server is down; past `limit` entries it is dropped, with one
// warning per overflow. False when the server is down (the loop is gone: no wake either).
template <typename Queue, typename... Entry>
bool QueueWhileRunning(std::mutex& mutex, const std::atomic<bool>& running, Queue& queue, bool& dropped,
                       size_t limit, const char* what, Entry&&... entry)
{
    bool firstDrop = false;
    {
        std::lock_guard lock(mutex);
        if (!running.load())
            return false;
        if (queue.size() < limit)
            queue.emplace_back(std::forward<Entry>(entry)...);
        else
            firstDrop = !std::exchange(dropped, true);
    }
    if (firstDrop)
        CLog::LogWarning(kLog, "Console ", what, " dropped: ", limit, " are waiting already");
    return true;
}
} // namespace

//==============================================================================
/** One accepted client. Touched by the loop thread only (the handler runs there too). */
class LocalSocketServer::Connection : public IMessageServer::Session
{
public:
    Connection(int socket, int64_t id, std::string serverName)
        : mSocket(socket), mId(id), mServerName(std::move(serverName))
    {
    }
    ~Connection() override { Close(); }

    bool Send(const std::string& text) override
    {
        if (!mReplyOwed || mSocket < 0)
            return false;
        mReplyOwed = false;
        mOutbound.push_back(BuildOutgoingMessage(mServerName, text, false));
        return true;
    }
    bool IsRemote() const override { return true; }
    std::string GetSource() const override { return mSource; }
    int64_t GetId() const override { return mId; }

    void Close() noexcept
    {
        if (mSocket >= 0)
            ::close(mSocket);
        mSocket = -1;
        mOutbound.clear();
    }
    bool IsOpen() const noexcept { return mSocket >= 0; }
    int GetSocket() const noexcept { return mSocket; }

    void QueueNotification(const std::string& text)
    {
        if (mSocket >= 0)
            mOutbound.push_back(BuildOutgoingMessage(mServerName, text, true));
    }
    bool HasOutbound() const noexcept { return !mOutbound.empty(); }

    /** Writes what the socket takes now; closes on a broken connection. */
    void WriteOutbound()
    {
        while (mSocket >= 0 && !mOutbound.empty())
        {
            const std::string& message = mOutbound.front();
            const ssize_t written = ::send(mSocket, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (written >= 0)
            {
                mOutbound.pop_front();
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return;
            if (errno == EMSGSIZE)
            {
                // One message cannot exceed the socket's send buffer: say so instead.
                CLog::LogError(kLog, "Reply of ", message.size(), " bytes is too long for one message");
                mOutbound.front() = BuildOutgoingMessage(
                    mServerName, "Error: reply too long (" + std::to_string(message.size()) + " bytes).", false);
                continue;
            }
            Close();
        }
    }

    std::string mSource;
    bool mReplyOwed = false;

private:
    int mSocket = -1;
    int64_t mId = 0;
    std::string mServerName;
    std::deque<std::string> mOutbound;
};

//==============================================================================
LocalSocketServer::LocalSocketServer(std::string name)
    : IMessageServer(std::move(name)), mPeerUidReader(ReadPeerUid)
{
}

LocalSocketServer::~LocalSocketServer()
{
    Stop();
}

bool LocalSocketServer::Start(const MessageHandler& handler)
{
    if (mRunning.load())
        return true;
    if (!handler)
        return false;
    if (mThread.joinable())
        mThread.join();

    std::string error;
    const auto folder = GetConsoleSocketFolder(error, true);
    if (!folder)
    {
        CLog::LogError(kLog, "Console not started: ", error);
        return false;
    }

    // A fresh name per server: an existing entry (ours from a recycled pid, or anybody's) is
    // left alone and the next number is tried.
    std::filesystem::path path;
    for (int attempt = 0; attempt < 100 && path.empty(); ++attempt)
    {
        const auto candidate = *folder / (GetName() + "." + std::to_string(::getpid()) + "."
                                          + std::to_string(gSocketCounter.fetch_add(1) + 1));
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) != 0 && errno == ENOENT)
            path = candidate;
    }
    if (path.empty() || path.native().size() > GetMaxSocketPathLength())
    {
        CLog::LogError(kLog, "Console not started: no usable socket name in ", folder->string());
        return false;
    }

    const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0)
    {
        CLog::LogError(kLog, "Console not started: socket: ", std::strerror(errno));
        return false;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.native().size());
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        CLog::LogError(kLog, "Console not started: bind ", path.string(), ": ", std::strerror(errno));
        ::close(listener);
        return false;
    }
    struct stat info {};
    if (::chmod(path.c_str(), 0600) != 0 || ::lstat(path.c_str(), &info) != 0 || ::listen(listener, 16) != 0)
    {
        CLog::LogError(kLog, "Console not started: ", path.string(), ": ", std::strerror(errno));
        if (::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
            ::unlink(path.c_str());
        ::close(listener);
        return false;
    }
    const int wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0)
    {
        CLog::LogError(kLog, "Console not started: eventfd: ", std::strerror(errno));
        ::unlink(path.c_str());
        ::close(listener);
        return false;
    }

    {
        std::lock_guard lock(mPathMutex);
        mSocketPath = path;
    }
    mSocketDevice = info.st_dev;
    mSocketInode = info.st_ino;
    mListener = listener;
    mWakeEvent = wake;
    mHandler = handler;
    mNextId = 0;
    mConnections.clear();
    mReadBuffer.assign(kMaxRequestSize + 1, 0);
    mStopRequested = false;
    {
        std::scoped_lock lock(mNotificationMutex, mLocalMutex);
        mNotificationsDropped = false;
        mLocalMessagesDropped = false;
        mRunning = true;
    }
    try
    {
        mThread = std::thread([this] { Loop(); });
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kLog, "Console not started: ", e.what());
        CloseQueues();
        CloseListener();
        return false;
    }
    CLog::LogNotice(kLog, "Console listening on ", path.string());
    return true;
}

bool LocalSocketServer::IsRunning() const
{
    return mRunning.load();
}

bool LocalSocketServer::Stop()
{
    const bool wasRunning = mRunning.load();
    mStopRequested = true;
    Wake();
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id())
        mThread.join();
    // Called from a handler, the loop ends once the handler returns: refuse work from now on.
    CloseQueues();
    return wasRunning;
}

void LocalSocketServer::SendNotification(std::weak_ptr<Session> session, const std::string& text)
{
    if (session.expired())
        return;
    if (QueueWhileRunning(mNotificationMutex, mRunning, mNotifications, mNotificationsDropped,
                          kMaxQueuedNotifications, "notifications", std::move(session), text))
        Wake();
}

bool LocalSocketServer::HasPendingNotifications() const
{
    std::lock_guard lock(mNotificationMutex);
    return !mNotifications.empty();
}

bool LocalSocketServer::IsListening() const
{
    return IsRunning() && mConnectedCount.load() < kMaxSessions;
}

size_t LocalSocketServer::GetConnectedCount() const
{
    return mConnectedCount.load();
}

void LocalSocketServer::QueueLocalMessage(const std::string& source, const std::string& text)
{
    if (QueueWhileRunning(mLocalMutex, mRunning, mLocalMessages, mLocalMessagesDropped, kMaxQueuedLocalMessages,
                          "local messages", source, text))
        Wake();
}

std::filesystem::path LocalSocketServer::GetSocketPath() const
{
    std::lock_guard lock(mPathMutex);
    return mSocketPath;
}

void LocalSocketServer::SetPeerUidReader(PeerUidReader reader)
{
    std::lock_guard lock(mPeerMutex);
    mPeerUidReader = reader ? std::move(reader) : PeerUidReader(ReadPeerUid);
}

void LocalSocketServer::Wake() const noexcept
{
    std::lock_guard lock(mWakeMutex);
    const int event = mWakeEvent.load();
    if (event >= 0)
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(event, &one, sizeof(one));
    }
}

void LocalSocketServer::Loop()
{
    SetCurrentThreadName("zrc server");
    std::vector<pollfd> polled;
    try
    {
        while (!mStopRequested.load())
        {
            polled.clear();
            polled.push_back({ mWakeEvent.load(), POLLIN, 0 });
            polled.push_back({ mListener, static_cast<short>(mConnections.size() < kMaxSessions ? POLLIN : 0), 0 });
            for (const auto& connection : mConnections)
                polled.push_back({ connection->GetSocket(),
                                   static_cast<short>(POLLIN | (connection->HasOutbound() ? POLLOUT : 0)), 0 });

            if (::poll(polled.data(), polled.size(), -1) < 0)
            {
                if (errno == EINTR)
                    continue;
                CLog::LogError(kLog, "Console poll failed: ", std::strerror(errno));
                break;
            }
            // Without its wake event or its listening socket the loop can only spin.
            const short broken = POLLERR | POLLNVAL;
            if (((polled[0].revents | polled[1].revents) & broken) != 0)
            {
                const char* what = (polled[1].revents & broken) != 0 ? "listening socket" : "wake event";
                CLog::LogError(kLog, "Console poll failed: the ", what, " is no longer usable");
                // A number poll calls invalid may belong to somebody else by now: it is not closed.
                if ((polled[1].revents & POLLNVAL) != 0)
                    mListener = -1;
                if ((polled[0].revents & POLLNVAL) != 0)
                {
                    std::lock_guard lock(mWakeMutex);
                    mWakeEvent = -1;
                }
                break;
            }
            if ((polled[0].revents & POLLIN) != 0)
            {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t got = ::read(mWakeEvent.load(), &count, sizeof(count));
            }
            if (mStopRequested.load())
                break;

            FlushNotifications();
            RunLocalMessages();

            // The sessions polled this pass (Accept may add more behind them).
            const size_t polledSessions = polled.size() - 2;
            for (size_t i = 0; i < polledSessions && !mStopRequested.load(); ++i)
            {
                const auto connection = mConnections[i];
                const short events = polled[i + 2].revents;
                if ((events & POLLIN) != 0)
                    Serve(connection);
                else if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0)
                    connection->Close();
                if ((events & POLLOUT) != 0 || connection->HasOutbound())
                    connection->WriteOutbound();
            }
            if ((polled[1].revents & POLLIN) != 0)
                Accept();

            std::erase_if(mConnections, [](const auto& connection) { return !connection->IsOpen(); });
            mConnectedCount = mConnections.size();
        }
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kLog, "Console server stopped: ", e.what());
    }
    catch (...)
    {
        CLog::LogError(kLog, "Console server stopped by an unknown exception");
    }

    for (const auto& connection : mConnections)
        connection->Close();
    mConnections.clear();
    mConnectedCount = 0;
    CloseListener();
    // Stopped or failed, the server is done once it says so: Start begins a new one.
    CloseQueues();
}

void LocalSocketServer::CloseQueues()
{
    std::scoped_lock lock(mNotificationMutex, mLocalMutex);
    mRunning = false;
    mNotifications.clear();
    mLocalMessages.clear();
}

void LocalSocketServer::CloseListener() noexcept
{
    if (mListener >= 0)
        ::close(mListener);
    mListener = -1;
    {
        std::lock_guard lock(mWakeMutex);
        if (const int event = mWakeEvent.exchange(-1); event >= 0)
            ::close(event);
    }

    std::lock_guard lock(mPathMutex);
    // Only the very socket we bound goes: whatever else now stands at that name is left alone.
    struct stat info {};
    if (!mSocketPath.empty() && ::lstat(mSocketPath.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)
        && info.st_dev == mSocketDevice && info.st_ino == mSocketInode)
        ::unlink(mSocketPath.c_str());
    mSocketPath.clear();
}

void LocalSocketServer::Accept()
{
    while (mConnections.size() < kMaxSessions)
    {
        const int socket = ::accept4(mListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0)
            return;
        std::optional<uid_t> peer;
        {
            std::lock_guard lock(mPeerMutex);
            peer = mPeerUidReader(socket);
        }
        if (!peer || *peer != ::geteuid())
        {
            CLog::LogWarning(kLog, "Console connection refused: the client runs as another user");
            ::close(socket);
            continue;
        }
        // A reply is one message, bounded by the send buffer: ask for room for long listings
        // (the system may grant less; a longer reply is answered with an error).
        const int sendBuffer = 1 << 20;
        ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof(sendBuffer));
        mConnections.push_back(std::make_shared<Connection>(socket, ++mNextId, GetName()));
    }
}

void LocalSocketServer::Serve(const std::shared_ptr<Connection>& connection)
{
    iovec vector { mReadBuffer.data(), mReadBuffer.size() };
    msghdr header {};
    header.msg_iov = &vector;
    header.msg_iovlen = 1;
    const ssize_t got = ::recvmsg(connection->GetSocket(), &header, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (got <= 0)
    {
        connection->Close();
        return;
    }
    if (static_cast<size_t>(got) > kMaxRequestSize || (header.msg_flags & MSG_TRUNC) != 0)
    {
        CLog::LogWarning(kLog, "Console request above ", kMaxRequestSize, " bytes: session closed");
        connection->Close();
        return;
    }

    std::istringstream in(std::string(mReadBuffer.data(), static_cast<size_t>(got)));
    std::string source;
    bool replyWanted = false;
    bool notification = false;
    if (!ParseIPCMessage(in, source, replyWanted, notification))
    {
        connection->Close();
        return;
    }
    connection->mSource = source;
    connection->mReplyOwed = replyWanted;
    const std::string payload = JoinPayload(in);
    if (!CallHandler(connection, payload, replyWanted))
        connection->Close();
    connection->mReplyOwed = false;
}

bool LocalSocketServer::CallHandler(const std::shared_ptr<Session>& session, const std::string& payload,
                                    bool replyWanted)
{
    try
    {
        mHandler(session, payload, replyWanted);
        return true;
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kLog, "Console handler failed: ", e.what());
    }
    catch (...)
    {
        CLog::LogError(kLog, "Console handler failed with an unknown exception");
    }
    return false;
}

void LocalSocketServer::FlushNotifications()
{
    std::deque<std::pair<std::weak_ptr<Session>, std::string>> pending;
    {
        std::lock_guard lock(mNotificationMutex);
        pending.swap(mNotifications);
        mNotificationsDropped = false;
    }
    for (auto& [weak, text] : pending)
    {
        const auto session = weak.lock();
        for (const auto& connection : mConnections)
            if (connection == session)
                connection->QueueNotification(text);
    }
}

void LocalSocketServer::RunLocalMessages()
{
    std::deque<std::pair<std::string, std::string>> pending;
    {
        std::lock_guard lock(mLocalMutex);
        pending.swap(mLocalMessages);
        mLocalMessagesDropped = false;
    }
    for (const auto& [source, text] : pending)
    {
        if (mStopRequested.load())
            return;
        CallHandler(std::make_shared<DummySession>(source), text, false);
    }
}

} // namespace Corvell::IPC
