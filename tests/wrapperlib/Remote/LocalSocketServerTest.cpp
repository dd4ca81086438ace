#include "wrapperlib/src/IPC/IPCMessage.h"
#include "wrapperlib/src/IPC/LocalSocketClient.h"
#include "wrapperlib/src/IPC/LocalSocketPaths.h"
#include "wrapperlib/src/IPC/LocalSocketServer.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>

namespace
{
using namespace Corvell::IPC;
using namespace std::chrono_literals;

/** A server that echoes "echo:" + payload and records what it was handed. */
class ServerFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mServer.Start([this](const auto& session, const std::string& payload, bool replyWanted) {
            {
                std::lock_guard lock(mMutex);
                mPayloads.push_back(payload);
                mSessions.push_back(session);
                mLocal.push_back(!session->IsRemote());
            }
            if (replyWanted)
                session->Send("echo:" + payload);
        }));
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
    ASSERT_TRUE(raw->SendRaw("source:tool\nreply:1\nmessage:x"));
    EXPECT_EQ(raw->Receive(5s), "source:Test.control\nmessage:echo:x");
}

TEST_F(ServerFixture, RunsRequestsWithoutReplyAndSendsNothing)
{
    auto client = Connect();
    ASSERT_TRUE(client->SendRaw(BuildRequest("tool", "quiet", false)));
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
    const std::string largest = header + std::string(LocalSocketServer::kMaxRequestSize - header.size(), 'a');
    ASSERT_TRUE(fits->SendRaw(largest));
    const auto reply = fits->Receive(5s);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->size(), std::string("source:Test.control\nmessage:echo:").size()
                                 + LocalSocketServer::kMaxRequestSize - header.size());

    auto tooLarge = Connect();
    ASSERT_TRUE(tooLarge->SendRaw(largest + "a"));
    EXPECT_TRUE(tooLarge->WaitForClose(5s));
    EXPECT_EQ(PayloadCount(), 1u);
    // Other sessions go on.
    EXPECT_EQ(fits->Request("still here", 5s), "echo:still here");
}

TEST_F(ServerFixture, RefusesAClientOfAnotherUser)
{
    mServer.SetPeerUidReader([](int) { return std::optional<uid_t>(::geteuid() + 1); });
    auto stranger = Connect();
    stranger->SendRaw(BuildRequest("tool", "help", true));
    EXPECT_TRUE(stranger->WaitForClose(5s));
    EXPECT_EQ(PayloadCount(), 0u);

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
    EXPECT_EQ(mSessions[0]->GetId(), 1);
    EXPECT_EQ(mSessions[1]->GetId(), 2);
}

TEST_F(ServerFixture, SocketIsPrivateAndGoesWithTheServer)
{
    const auto path = mServer.GetSocketPath();
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::lstat(path.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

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
    ASSERT_EQ(::unlink(path.c_str()), 0);
    const int other = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(other, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    mServer.Stop();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)));
    ::close(other);
    ::unlink(path.c_str());
}

TEST(LocalSocketServer, TwoServersOfOneNameGetTwoSockets)
{
    LocalSocketServer first("Same.control");
    LocalSocketServer second("Same.control");
    const auto handler = [](const auto& session, const std::string&, bool) { session->Send("x"); };
    ASSERT_TRUE(first.Start(handler));
    ASSERT_TRUE(second.Start(handler));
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
        session->Send(std::string(payload == "long" ? 8u << 20 : 4u, 'x'));
    }));
    LocalSocketClient client;
    std::string error;
    ASSERT_TRUE(client.Connect(server.GetSocketPath(), error)) << error;
    const auto reply = client.Request("long", 5s);
    ASSERT_TRUE(reply.has_value());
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
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::string error;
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
    ASSERT_EQ(::chmod(folder->c_str(), 0755), 0);
    ASSERT_TRUE(GetConsoleSocketFolder(error, true).has_value()) << error;
    struct stat info {};
    ASSERT_EQ(::lstat(folder->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

} // namespace
