/*
 * Runs real console servers and clients in one process over Unix domain sockets. A server works
 * through requests, local messages and notifications on its own loop, so handlers write to lists
 * under a mutex and the test thread waits, by a reply or by polling, before it reads them. The
 * tests go from plain requests to refused peers, bounded queues, a loop that ends by itself and is
 * started again, and the folder that holds the sockets.
 */
#include "wrapperlib/src/IPC/IPCMessage.h"
#include "wrapperlib/src/IPC/LocalSocketClient.h"
#include "wrapperlib/src/IPC/LocalSocketPaths.h"
#include "wrapperlib/src/IPC/LocalSocketServer.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace
{
using namespace Corvell::IPC;
using namespace std::chrono_literals;

// Checks every 10 ms, up to 500 times, so it gives up after about five seconds. The condition is
// evaluated once more at the end, also after it has held, so it must be repeatable and free of
// side effects.
bool WaitUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 500 && !condition(); ++i)
        std::this_thread::sleep_for(10ms);
    return condition();
}

/** A server that echoes "echo:" + payload and records what it was handed. */
class ServerFixture : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mServer.Start(RecordingHandler())); }

    MessageHandler RecordingHandler()
    {
        // The message is recorded before the reply goes out, so a test that has received the echo
        // finds its entry. The lock ends before Send, which keeps socket work out of it.
        return [this](const auto& session, const std::string& payload, bool replyWanted) {
            {
                std::lock_guard lock(mMutex);
                mPayloads.push_back(payload);
                mSessions.push_back(session);
                mLocal.push_back(!session->IsRemote());
            }
            if (replyWanted)
                session->Send("echo:" + payload);
        };
    }

    std::unique_ptr<LocalSocketClient> Connect()
    {
        auto client = std::make_unique<LocalSocketClient>();
        std::string error;
        EXPECT_TRUE(client->Connect(mServer.GetSocketPath(), error)) << error;
        return client;
    }

    size_t PayloadCount()
    {
        std::lock_guard lock(mMutex);
        return mPayloads.size();
    }

    bool WaitForPayloads(size_t count)
    {
        for (int i = 0; i < 500 && PayloadCount() < count; ++i)
            std::this_thread::sleep_for(10ms);
        return PayloadCount() >= count;
    }

    LocalSocketServer mServer { "Test.control" };
    std::mutex mMutex;
    std::vector<std::string> mPayloads;
    std::vector<std::shared_ptr<IMessageServer::Session>> mSessions;
    std::vector<bool> mLocal;
};

TEST_F(ServerFixture, AnswersARequestThatWantsAReply)
{
    auto client = Connect();
    EXPECT_EQ(client->Request("get Volume", 5s), "echo:get Volume");
    auto raw = Connect();
    // Request returns the bare payload; raw sending and receiving shows the header, whose source
    // is the server's name.
    ASSERT_TRUE(raw->SendRaw("source:tool\nreply:1\nmessage:x"));
    EXPECT_EQ(raw->Receive(5s), "source:Test.control\nmessage:echo:x");
}

TEST_F(ServerFixture, RunsRequestsWithoutReplyAndSendsNothing)
{
    auto client = Connect();
    ASSERT_TRUE(client->SendRaw(BuildRequest("tool", "quiet", false)));
    // Once the payload is recorded the handler has the request, so the silence checked next is not
    // just a request still on its way.
    ASSERT_TRUE(WaitForPayloads(1));
    EXPECT_FALSE(client->Receive(200ms));
    // The session still serves the next request.
    EXPECT_EQ(client->Request("loud", 5s), "echo:loud");
}

TEST_F(ServerFixture, ClosesASessionWithAMalformedHeader)
{
    auto client = Connect();
    ASSERT_TRUE(client->SendRaw("hello"));
    EXPECT_TRUE(client->WaitForClose(5s));
    EXPECT_EQ(PayloadCount(), 0u);
}

TEST_F(ServerFixture, ClosesASessionWhoseRequestIsTooLarge)
{
    const std::string header = "source:tool\nreply:1\nmessage:";
    auto fits = Connect();
    // The limit counts the whole request with its header. The header here is 28 bytes, so the
    // payload is kMaxRequestSize - 28; the reply's header and "echo:" take 33, which makes the
    // reply 5 bytes longer than the largest request and shows that the limit is for requests.
    const std::string largest = header + std::string(LocalSocketServer::kMaxRequestSize - header.size(), 'a');
    ASSERT_TRUE(fits->SendRaw(largest));
    const auto reply = fits->Receive(5s);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->size(), std::string("source:Test.control\nmessage:echo:").size()
                                 + LocalSocketServer::kMaxRequestSize - header.size());

    auto tooLarge = Connect();
    // One byte more closes the session before the handler sees anything, so the count stays at the
    // one request that fit.
    ASSERT_TRUE(tooLarge->SendRaw(largest + "a"));
    EXPECT_TRUE(tooLarge->WaitForClose(5s));
    EXPECT_EQ(PayloadCount(), 1u);
    // Other sessions go on.
    EXPECT_EQ(fits->Request("still here", 5s), "echo:still here");
}

TEST_F(ServerFixture, RefusesAClientOfAnotherUser)
{
    // Replacing the reader imitates a peer of another user without needing one: any id other than
    // our own effective id will do.
    mServer.SetPeerUidReader([](int) { return std::optional<uid_t>(::geteuid() + 1); });
    auto stranger = Connect();
    stranger->SendRaw(BuildRequest("tool", "help", true));
    EXPECT_TRUE(stranger->WaitForClose(5s));
    EXPECT_EQ(PayloadCount(), 0u);

    // An empty result means the peer's user is unknown, and that is refused like a wrong one.
    mServer.SetPeerUidReader([](int) { return std::optional<uid_t>(); });
    auto unknown = Connect();
    unknown->SendRaw(BuildRequest("tool", "help", true));
    EXPECT_TRUE(unknown->WaitForClose(5s));

    mServer.SetPeerUidReader(nullptr);
    EXPECT_EQ(Connect()->Request("help", 5s), "echo:help");
}

TEST_F(ServerFixture, DeliversNotificationsToTheirSession)
{
    auto first = Connect();
    auto second = Connect();
    // Each request makes the handler record its session. Waiting for the first echo before sending
    // the second puts the first client at index 0.
    ASSERT_EQ(first->Request("a", 5s), "echo:a");
    ASSERT_EQ(second->Request("b", 5s), "echo:b");
    std::shared_ptr<IMessageServer::Session> session;
    {
        std::lock_guard lock(mMutex);
        session = mSessions[0];
    }
    mServer.SendNotification(session, "one");
    mServer.SendNotification(session, "two");
    EXPECT_EQ(first->Receive(5s), "source:Test.control\nnotif:one");
    EXPECT_EQ(first->Receive(5s), "source:Test.control\nnotif:two");
    EXPECT_FALSE(second->Receive(200ms));
    EXPECT_FALSE(mServer.HasPendingNotifications());
}

TEST_F(ServerFixture, HandsLocalMessagesToTheHandler)
{
    mServer.QueueLocalMessage("self", "local text");
    ASSERT_TRUE(WaitForPayloads(1));
    std::lock_guard lock(mMutex);
    EXPECT_EQ(mPayloads[0], "local text");
    EXPECT_TRUE(mLocal[0]);
    EXPECT_EQ(mSessions[0]->GetSource(), "self");
}

TEST_F(ServerFixture, CountsConnectedClientsAndNumbersSessions)
{
    auto first = Connect();
    auto second = Connect();
    ASSERT_EQ(first->Request("a", 5s), "echo:a");
    ASSERT_EQ(second->Request("b", 5s), "echo:b");
    EXPECT_EQ(mServer.GetConnectedCount(), 2u);
    EXPECT_TRUE(mServer.IsListening());
    std::lock_guard lock(mMutex);
    // Ids start at 1 and follow the order of connecting, which here is also the order of the
    // requests.
    EXPECT_EQ(mSessions[0]->GetId(), 1);
    EXPECT_EQ(mSessions[1]->GetId(), 2);
}

TEST_F(ServerFixture, SocketIsPrivateAndGoesWithTheServer)
{
    const auto path = mServer.GetSocketPath();
    struct stat info {};
    // lstat does not follow links, so a link in place of the socket or its folder would fail these
    // checks. The mask 0777 keeps the permission bits: 0600 for the socket, 0700 for the folder.
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::lstat(path.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Stop returns true only when it ended a running server, so the second call gives false. A
    // message queued afterwards is dropped, not kept.
    EXPECT_TRUE(mServer.Stop());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(mServer.IsRunning());
    EXPECT_FALSE(mServer.Stop());
    mServer.QueueLocalMessage("self", "ignored");
    EXPECT_EQ(PayloadCount(), 0u);
}

TEST_F(ServerFixture, LeavesASocketItDoesNotOwn)
{
    const auto path = mServer.GetSocketPath();
    // Somebody replaced our socket with their own under the same name.
    ASSERT_EQ(KeystrandTest::RemoveTestPath(path), 1u);
    const int other = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    // Binding alone creates the name in the folder; nobody has to listen for Stop to meet a
    // foreign socket there.
    ASSERT_EQ(::bind(other, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    mServer.Stop();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)));
    ::close(other);
    // Closing a bound Unix socket leaves its name behind, and Stop left it alone as well.
    KeystrandTest::RemoveTestPath(path);
}

//==============================================================================
// The loop ending by itself

/** The file descriptor listening on `path`; -1 when none. */
int FindListeningSocket(const std::filesystem::path& path)
{
    // Entry names in this folder are descriptor numbers. The iterator's own descriptor is listed
    // too, but it is no socket, so getsockopt fails and it is skipped.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        const int fd = std::stoi(entry.path().filename().string());
        int listening = 0;
        socklen_t size = sizeof(listening);
        // Accepted sessions report the listener's address as their own, so the path alone would
        // not tell them apart; SO_ACCEPTCONN is set on the listener only.
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening == 0)
            continue;
        sockaddr_un address {};
        socklen_t length = sizeof(address);
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.sun_family == AF_UNIX
            && path == address.sun_path)
            return fd;
    }
    return -1;
}

/** Lowers the process's limit of open files while it lives: poll() refuses more descriptors. */
class FileLimit
{
public:
    explicit FileLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_NOFILE, &mSaved);
        rlimit lowered = mSaved;
        // Only the soft limit moves, so it can be raised again without privileges. Descriptors
        // already open stay open.
        lowered.rlim_cur = limit;
        mLowered = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~FileLimit() { Restore(); }
    void Restore()
    {
        // The exchange makes this run once: after an explicit Restore the destructor does nothing,
        // and nothing is restored when lowering failed.
        if (std::exchange(mLowered, false))
            ::setrlimit(RLIMIT_NOFILE, &mSaved);
    }
    bool IsLowered() const noexcept { return mLowered; }

private:
    rlimit mSaved {};
    bool mLowered = false;
};

/** After the loop ended by itself: not running, work refused, and Start serves again. */
void ExpectEndedAndRestartable(LocalSocketServer& server, const std::shared_ptr<IMessageServer::Session>& session,
                               const MessageHandler& handler, const std::function<size_t()>& handled)
{
    EXPECT_FALSE(server.IsRunning());
    EXPECT_FALSE(server.IsListening());
    EXPECT_TRUE(server.GetSocketPath().empty());
    server.SendNotification(session, "refused");
    EXPECT_FALSE(server.HasPendingNotifications());
    // Work given to an ended server is dropped, not kept for the next start. This count shows it:
    // after the restart only "again" may add one.
    const size_t before = handled();
    server.QueueLocalMessage("self", "refused");

    ASSERT_TRUE(server.Start(handler));
    EXPECT_TRUE(server.IsRunning());
    LocalSocketClient client;
    std::string error;
    ASSERT_TRUE(client.Connect(server.GetSocketPath(), error)) << error;
    EXPECT_EQ(client.Request("again", 5s), "echo:again");
    EXPECT_EQ(handled(), before + 1) << "nothing queued while it was down is run";
    EXPECT_TRUE(server.Stop());
    EXPECT_FALSE(server.Stop());
}

TEST_F(ServerFixture, AFailedPollEndsServingAndStartServesAgain)
{
    auto client = Connect();
    ASSERT_EQ(client->Request("a", 5s), "echo:a");
    std::shared_ptr<IMessageServer::Session> session;
    {
        std::lock_guard lock(mMutex);
        session = mSessions[0];
    }
    {
        // The loop polls three descriptors (its wake event, the listener and the session):
        // above a limit of one, poll() fails with EINVAL. Nothing may open a file meanwhile.
        FileLimit limit(1);
        ASSERT_TRUE(limit.IsLowered());
        // A poll already waiting was admitted under the old limit; the message wakes the loop so
        // that it polls again.
        mServer.QueueLocalMessage("self", "wake");
        const bool ended = WaitUntil([&] { return !mServer.IsRunning(); });
        // Restored before the assertion, so a failure report or the steps after it can open files
        // again.
        limit.Restore();
        ASSERT_TRUE(ended) << "still running after a failed poll";
    }
    EXPECT_TRUE(client->WaitForClose(5s));
    ExpectEndedAndRestartable(mServer, session, RecordingHandler(), [this] { return PayloadCount(); });
}

TEST_F(ServerFixture, ALostListeningSocketEndsServingAndStartServesAgain)
{
    auto client = Connect();
    ASSERT_EQ(client->Request("a", 5s), "echo:a");
    std::shared_ptr<IMessageServer::Session> session;
    {
        std::lock_guard lock(mMutex);
        session = mSessions[0];
    }
    const int listener = FindListeningSocket(mServer.GetSocketPath());
    ASSERT_GE(listener, 0);
    // Takes the listener away behind the server's back. Closing does not wake a poll that is
    // already waiting, so the message queued next makes the loop look again.
    ASSERT_EQ(::close(listener), 0);
    mServer.QueueLocalMessage("self", "wake");
    ASSERT_TRUE(WaitUntil([&] { return !mServer.IsRunning(); })) << "still running without its listener";
    EXPECT_TRUE(client->WaitForClose(5s));
    ExpectEndedAndRestartable(mServer, session, RecordingHandler(), [this] { return PayloadCount(); });
}

/** The payloads a test's handler took, each answered with "echo:" when a reply is wanted. */
class EchoedPayloads
{
public:
    void Echo(const std::shared_ptr<IMessageServer::Session>& session, const std::string& payload, bool replyWanted)
    {
        {
            std::lock_guard lock(mMutex);
            mPayloads.push_back(payload);
        }
        if (replyWanted)
            session->Send("echo:" + payload);
    }

    size_t Count()
    {
        std::lock_guard lock(mMutex);
        return mPayloads.size();
    }

private:
    std::mutex mMutex;
    std::vector<std::string> mPayloads;
};

TEST(LocalSocketServer, AThrowingHandlerIsLoggedAndServingGoesOn)
{
    LocalSocketServer server("Throwing.control");
    EchoedPayloads handled;
    ASSERT_TRUE(server.Start([&](const auto& session, const std::string& payload, bool replyWanted) {
        if (payload == "std")
            throw std::runtime_error("handler broke");
        // An int is not derived from std::exception, so the server has to catch more than that
        // type.
        if (payload == "other")
            throw 42;
        handled.Echo(session, payload, replyWanted);
    }));
    const auto count = [&] { return handled.Count(); };
    KeystrandTest::LogCapture log({ "zrc warning" });
    for (const char* payload : { "std", "other", "after" })
        server.QueueLocalMessage("self", payload);
    // The throwing payloads never reach Echo, so a count of one means "after" ran. It was queued
    // last, so both failures are logged by then.
    ASSERT_TRUE(WaitUntil([&] { return count() == 1; })) << "the local messages after the throwing ones";
    EXPECT_EQ(log.Count("Console handler failed"), 2u) << log.AllLines();
    EXPECT_TRUE(server.IsRunning());

    // A remote request that throws closes its session only.
    LocalSocketClient broken;
    LocalSocketClient other;
    std::string error;
    ASSERT_TRUE(broken.Connect(server.GetSocketPath(), error)) << error;
    ASSERT_TRUE(other.Connect(server.GetSocketPath(), error)) << error;
    ASSERT_TRUE(broken.SendRaw(BuildRequest("tool", "other", true)));
    EXPECT_TRUE(broken.WaitForClose(5s));
    EXPECT_EQ(other.Request("still", 5s), "echo:still");
    EXPECT_TRUE(server.Stop());
}

TEST(LocalSocketServer, QueuesAreBoundedWhileTheLoopIsBusy)
{
    LocalSocketServer server("Busy.control");
    EchoedPayloads handled;
    std::atomic<bool> hold { true };
    // Hands the session to the test and tells it that the loop is inside the handler. A promise
    // can be set once, so "hold" may be sent only once.
    std::promise<std::shared_ptr<IMessageServer::Session>> holding;
    ASSERT_TRUE(server.Start([&](const auto& session, const std::string& payload, bool replyWanted) {
        if (payload == "hold")
        {
            holding.set_value(session);
            while (hold.load())
                std::this_thread::sleep_for(1ms);
        }
        handled.Echo(session, payload, replyWanted);
    }));
    const auto count = [&] { return handled.Count(); };

    // While the loop is held in a request, both queues fill up to their bound.
    LocalSocketClient client;
    std::string error;
    ASSERT_TRUE(client.Connect(server.GetSocketPath(), error)) << error;
    ASSERT_TRUE(client.SendRaw(BuildRequest("tool", "hold", true)));
    const auto session = holding.get_future().get();
    KeystrandTest::LogCapture log({ "zrc warning" });
    constexpr size_t kOver = 10;
    // The loop cannot drain anything while the handler holds it, so kOver entries of each kind go
    // beyond their bound. Each kind is to be warned about once, not once per dropped entry.
    for (size_t i = 0; i < LocalSocketServer::kMaxQueuedNotifications + kOver; ++i)
        server.SendNotification(session, "n" + std::to_string(i));
    for (size_t i = 0; i < LocalSocketServer::kMaxQueuedLocalMessages + kOver; ++i)
        server.QueueLocalMessage("self", "m" + std::to_string(i));
    EXPECT_EQ(log.Count("Console notifications dropped"), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("Console local messages dropped"), 1u) << log.AllLines();
    hold = false;

    size_t notifications = 0;
    bool replied = false;
    // Reads until 500 ms pass in silence and counts by kind, so the order of the reply and the
    // notifications does not matter.
    while (const auto message = client.Receive(500ms))
    {
        if (message->find("\nnotif:") != std::string::npos)
            ++notifications;
        else if (message->find("echo:hold") != std::string::npos)
            replied = true;
    }
    EXPECT_TRUE(replied);
    EXPECT_EQ(notifications, LocalSocketServer::kMaxQueuedNotifications);
    // The 1 is "hold" itself, recorded once it is released. The pause after this gives a message
    // beyond the bound time to appear before the exact count is checked.
    ASSERT_TRUE(WaitUntil([&] { return count() >= 1 + LocalSocketServer::kMaxQueuedLocalMessages; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(count(), 1 + LocalSocketServer::kMaxQueuedLocalMessages);

    // Drained, the queues take work again.
    server.QueueLocalMessage("self", "later");
    EXPECT_TRUE(WaitUntil([&] { return count() == 2 + LocalSocketServer::kMaxQueuedLocalMessages; }));
    server.SendNotification(session, "later");
    EXPECT_EQ(client.Receive(5s), "source:Busy.control\nnotif:later");
}

TEST(LocalSocketServer, TwoServersOfOneNameGetTwoSockets)
{
    LocalSocketServer first("Same.control");
    LocalSocketServer second("Same.control");
    const auto handler = [](const auto& session, const std::string&, bool) { session->Send("x"); };
    ASSERT_TRUE(first.Start(handler));
    ASSERT_TRUE(second.Start(handler));
    // The name alone does not decide the path, so two servers of one name can run at once.
    EXPECT_NE(first.GetSocketPath(), second.GetSocketPath());
    // A start while running keeps the socket.
    const auto path = first.GetSocketPath();
    EXPECT_TRUE(first.Start(handler));
    EXPECT_EQ(first.GetSocketPath(), path);
}

TEST(LocalSocketServer, AnswersAReplyTooLongForOneMessageWithAnError)
{
    LocalSocketServer server("Long.control");
    ASSERT_TRUE(server.Start([](const auto& session, const std::string& payload, bool) {
        // 8u << 20 is 8388608 bytes, too long for one message; any other payload gets four
        // characters.
        session->Send(std::string(payload == "long" ? 8u << 20 : 4u, 'x'));
    }));
    LocalSocketClient client;
    std::string error;
    ASSERT_TRUE(client.Connect(server.GetSocketPath(), error)) << error;
    const auto reply = client.Request("long", 5s);
    ASSERT_TRUE(reply.has_value());
    // The error takes the place of the reply, and the session stays open for the next request.
    EXPECT_EQ(reply->rfind("Error: reply too long (", 0), 0u) << reply->substr(0, 80);
    EXPECT_EQ(client.Request("short", 5s), "xxxx");
}

TEST(LocalSocketServer, StopWhileAHandlerRunsWaitsForItOnly)
{
    LocalSocketServer server("Slow.control");
    std::promise<void> entered;
    std::atomic<bool> release { false };
    ASSERT_TRUE(server.Start([&](const auto&, const std::string&, bool) {
        entered.set_value();
        while (!release.load())
            std::this_thread::sleep_for(1ms);
    }));
    LocalSocketClient client;
    std::string error;
    ASSERT_TRUE(client.Connect(server.GetSocketPath(), error));
    client.SendRaw(BuildRequest("tool", "x", true));
    entered.get_future().wait();
    // Stop blocks until the handler returns, so it runs on a second thread; on this one it would
    // wait for a release that never comes.
    auto stopped = std::async(std::launch::async, [&] { return server.Stop(); });
    EXPECT_EQ(stopped.wait_for(100ms), std::future_status::timeout);
    release = true;
    ASSERT_EQ(stopped.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(stopped.get());
}

TEST(LocalSocketPaths, RefusesAFolderThatIsALink)
{
    const auto runtime = KeystrandTest::MakeTempFolder("runtime-link");
    const auto target = KeystrandTest::MakeTempFolder("runtime-target");
    std::filesystem::create_directory_symlink(target, runtime / "keystrand");
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because a later setenv may invalidate the pointer from getenv.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::string error;
    // The link has the name of the socket folder, and its target is a real folder; it is refused
    // for being a link all the same.
    EXPECT_FALSE(GetConsoleSocketFolder(error, true).has_value());
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;

    LocalSocketServer server("Link.control");
    EXPECT_FALSE(server.Start([](const auto&, const std::string&, bool) {}));
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST(LocalSocketPaths, ClosesAFolderThatIsOpenToOthers)
{
    std::string error;
    const auto folder = GetConsoleSocketFolder(error, true);
    ASSERT_TRUE(folder.has_value()) << error;
    // 0755 lets group and others read and enter the folder. The next call has to take that back to
    // 0700 and not just accept the folder it finds.
    ASSERT_EQ(::chmod(folder->c_str(), 0755), 0);
    ASSERT_TRUE(GetConsoleSocketFolder(error, true).has_value()) << error;
    struct stat info {};
    ASSERT_EQ(::lstat(folder->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

} // namespace
