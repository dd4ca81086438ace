/*
 * Passes each call on to one LocalSocketServer that lives as long as this object, so apart from
 * the name no serving state is kept here.
 */
#include "wrapperlib/src/IPC/IPCServer.h"

#include "wrapperlib/src/IPC/LocalSocketServer.h"

namespace Corvell::IPC
{

// The base is initialised first and copies the name; only then is the parameter moved into the
// implementation, so both receive it whole.
IPCServer::IPCServer(std::string name)
    : IMessageServer(name), mImplementation(std::make_unique<LocalSocketServer>(std::move(name)))
{
}

IPCServer::~IPCServer()
{
    mImplementation->Stop();
}

bool IPCServer::Start(const MessageHandler& handler) { return mImplementation->Start(handler); }
bool IPCServer::IsRunning() const { return mImplementation->IsRunning(); }
bool IPCServer::Stop() { return mImplementation->Stop(); }
void IPCServer::SendNotification(std::weak_ptr<Session> session, const std::string& text)
{
    // Only the weak reference moves on, so this call does not keep the session alive.
    mImplementation->SendNotification(std::move(session), text);
}
bool IPCServer::HasPendingNotifications() const { return mImplementation->HasPendingNotifications(); }
bool IPCServer::IsListening() const { return mImplementation->IsListening(); }
size_t IPCServer::GetConnectedCount() const { return mImplementation->GetConnectedCount(); }
void IPCServer::QueueLocalMessage(const std::string& source, const std::string& text)
{
    mImplementation->QueueLocalMessage(source, text);
}

} // namespace Corvell::IPC
