#pragma once

#include "wrapperlib/src/IPC/IMessageServer.h"

#include <memory>

namespace Corvell::IPC
{

class LocalSocketServer;

/** The message server the console holds by value: forwards every call to the platform's
    server (a LocalSocketServer here) and stops it when destroyed. */
class IPCServer : public IMessageServer
{
public:
    explicit IPCServer(std::string name);
    ~IPCServer() override;

    bool Start(const MessageHandler& handler) override;
    bool IsRunning() const override;
    bool Stop() override;
    void SendNotification(std::weak_ptr<Session> session, const std::string& text) override;
    bool HasPendingNotifications() const override;
    bool IsListening() const override;
    size_t GetConnectedCount() const override;
    void QueueLocalMessage(const std::string& source, const std::string& text) override;

    LocalSocketServer& GetImplementation() const noexcept { return *mImplementation; }

private:
    std::unique_ptr<LocalSocketServer> mImplementation;
};

} // namespace Corvell::IPC
