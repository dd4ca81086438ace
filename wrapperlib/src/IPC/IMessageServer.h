#pragma once

/** The message-server layer of the console: a server accepts local clients, reads one text
    request per message and hands it to a handler, which may answer through the session.

    @code
    IPCServer server("Keystrand.control");
    server.Start([](const auto& session, const std::string& payload, bool replyWanted) {
        if (replyWanted)
            session->Send("ok");
    });
    @endcode
*/

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvell::IPC
{

class IMessageServer
{
public:
    /** One connection. */
    class Session
    {
    public:
        virtual ~Session() = default;
        /** The reply to the request being handled; true when it will be written. */
        virtual bool Send(const std::string& text) = 0;
        virtual bool IsRemote() const = 0;
        /** The source named by the last request. */
        virtual std::string GetSource() const = 0;
        /** 1, 2, 3 ... per start of the server; -1 for a session without a client. */
        virtual int64_t GetId() const = 0;
    };

    /** The session of a message queued inside the process: nothing can be sent back. */
    class DummySession : public Session
    {
    public:
        explicit DummySession(std::string source) : mSource(std::move(source)) {}
        bool Send(const std::string&) override { return false; }
        bool IsRemote() const override { return false; }
        std::string GetSource() const override { return mSource; }
        int64_t GetId() const override { return -1; }

    private:
        std::string mSource;
    };

    using MessageHandler =
        std::function<void(const std::shared_ptr<Session>& session, const std::string& payload, bool replyWanted)>;

    explicit IMessageServer(std::string name) : mName(std::move(name)) {}
    virtual ~IMessageServer() = default;

    IMessageServer(const IMessageServer&) = delete;
    IMessageServer& operator=(const IMessageServer&) = delete;

    /** Begins serving with a copy of `handler`; true once clients are accepted. A running
        server keeps its first handler and answers true. */
    virtual bool Start(const MessageHandler& handler) = 0;
    virtual bool IsRunning() const = 0;
    /** Ends serving and waits for the serving thread; false when nothing was running. */
    virtual bool Stop() = 0;
    /** Queues `text` for the session while the server runs and the session exists. */
    virtual void SendNotification(std::weak_ptr<Session> session, const std::string& text) = 0;
    virtual bool HasPendingNotifications() const = 0;
    virtual bool IsListening() const = 0;
    virtual size_t GetConnectedCount() const = 0;
    /** Hands `text` to the handler on the serving thread, with a DummySession of `source`. */
    virtual void QueueLocalMessage(const std::string& source, const std::string& text) = 0;

    const std::string& GetName() const noexcept { return mName; }

private:
    std::string mName;
};

using MessageHandler = IMessageServer::MessageHandler;

} // namespace Corvell::IPC
