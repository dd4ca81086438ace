#pragma once

/** A client of a console socket: sends requests and reads the server's messages.

    @code
    LocalSocketClient client;
    if (client.Connect(path, error))
        std::optional<std::string> reply = client.Request("get Volume", std::chrono::seconds(5));
    @endcode
    Logs nothing, so the console tool can use it as it is.
*/

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace Corvell::IPC
{

class LocalSocketClient
{
public:
    LocalSocketClient() = default;
    ~LocalSocketClient();

    LocalSocketClient(const LocalSocketClient&) = delete;
    LocalSocketClient& operator=(const LocalSocketClient&) = delete;

    bool Connect(const std::filesystem::path& socket, std::string& error);
    void Disconnect() noexcept;
    bool IsConnected() const noexcept { return mSocket >= 0; }

    /** Sends one message as it stands (a whole request, or any bytes). */
    bool SendRaw(const std::string& bytes);
    /** The next message from the server, whole; nothing on time-out or a closed connection. */
    std::optional<std::string> Receive(std::chrono::milliseconds timeout);
    /** Sends `line` asking for a reply and returns the reply's text (its header removed). */
    std::optional<std::string> Request(const std::string& line, std::chrono::milliseconds timeout);
    /** Whether the server closed the connection (waits up to `timeout` for it). */
    bool WaitForClose(std::chrono::milliseconds timeout);

    /** The text of a reply or notification: what follows "message:" or "notif:". */
    static std::optional<std::string> GetMessageText(const std::string& message);

private:
    int mSocket = -1;
};

} // namespace Corvell::IPC
