/*
 * Talks to a local server over a Unix sequenced-packet socket, where one send is one message.
 * Request builds on SendRaw and Receive and waits for a reply until a deadline. A connection is
 * held while mSocket is not negative; Receive closes it when it finds the peer gone, and
 * WaitForClose relies on that.
 */
#include "wrapperlib/src/IPC/LocalSocketClient.h"

#include "wrapperlib/src/IPC/IPCMessage.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Corvell::IPC
{

LocalSocketClient::~LocalSocketClient()
{
    Disconnect();
}

bool LocalSocketClient::Connect(const std::filesystem::path& socket, std::string& error)
{
    Disconnect();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A path that fills sun_path exactly is refused too, because the zeroed address must keep one
    // byte as terminator.
    if (socket.native().size() >= sizeof(address.sun_path))
    {
        error = "socket path too long";
        return false;
    }
    std::memcpy(address.sun_path, socket.c_str(), socket.native().size());
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
    {
        error = std::strerror(errno);
        return false;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        // Built before the close, which may overwrite errno.
        error = socket.string() + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    mSocket = fd;
    return true;
}

void LocalSocketClient::Disconnect() noexcept
{
    if (mSocket >= 0)
        ::close(mSocket);
    mSocket = -1;
}

bool LocalSocketClient::SendRaw(const std::string& bytes)
{
    // MSG_NOSIGNAL turns a send to a closed peer into an error result instead of a SIGPIPE that
    // would end the process.
    return mSocket >= 0 && ::send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::optional<std::string> LocalSocketClient::Receive(std::chrono::milliseconds timeout)
{
    if (mSocket < 0)
        return std::nullopt;
    pollfd polled { mSocket, POLLIN, 0 };
    // A timeout returns nothing but leaves the connection open, unlike the failures below.
    if (::poll(&polled, 1, static_cast<int>(timeout.count())) <= 0)
        return std::nullopt;
    // A peek with MSG_TRUNC answers the whole message's length on a SOCK_SEQPACKET socket.
    char probe = 0;
    const ssize_t length = ::recv(mSocket, &probe, 1, MSG_PEEK | MSG_TRUNC);
    // Zero is how recv reports that the peer has closed.
    if (length <= 0)
    {
        Disconnect();
        return std::nullopt;
    }
    std::vector<char> buffer(static_cast<size_t>(length));
    const ssize_t got = ::recv(mSocket, buffer.data(), buffer.size(), 0);
    if (got < 0)
    {
        Disconnect();
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<size_t>(got));
}

std::optional<std::string> LocalSocketClient::Request(const std::string& line, std::chrono::milliseconds timeout)
{
    if (!SendRaw(BuildRequest("keystrand_console", line, true)))
        return std::nullopt;
    // Notifications may come first: the reply is the next "message:".
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Has to be checked before Receive, since poll takes a negative timeout as no limit.
        if (left.count() <= 0)
            return std::nullopt;
        const auto message = Receive(left);
        if (!message)
            return std::nullopt;
        const size_t header = message->find('\n');
        // In "source:ks\nmessage:ok" the line feed is at 9, the eight characters of "message:"
        // start at 10 and the text at 18, which is header + 9. Other messages are dropped and the
        // loop waits on with the time left.
        if (header != std::string::npos && message->compare(header + 1, 8, "message:") == 0)
            return message->substr(header + 9);
    }
}

// True at once without a connection. Messages that arrive meanwhile are read and discarded,
// because the end of the connection shows only behind them.
bool LocalSocketClient::WaitForClose(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (mSocket >= 0)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        Receive(left);
    }
    return true;
}

std::optional<std::string> LocalSocketClient::GetMessageText(const std::string& message)
{
    const size_t header = message.find('\n');
    if (header == std::string::npos)
        return std::nullopt;
    // A line feed at the very end is no problem: compare accepts a position equal to the size and
    // finds no match.
    if (message.compare(header + 1, 8, "message:") == 0)
        return message.substr(header + 9);
    if (message.compare(header + 1, 6, "notif:") == 0)
        return message.substr(header + 7);
    return std::nullopt;
}

} // namespace Corvell::IPC
