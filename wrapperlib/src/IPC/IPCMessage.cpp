/*
 * Reads and writes the text header in front of a console payload. The parser consumes the stream
 * field by field and stops right behind the last colon, so JoinPayload can continue on the same
 * stream.
 */
#include "wrapperlib/src/IPC/IPCMessage.h"

namespace Corvell::IPC
{

// The outputs are reset first, but a header that fails later leaves what was read until then, so
// they count only after true.
bool ParseIPCMessage(std::istream& in, std::string& source, bool& replyWanted, bool& isNotification)
{
    source.clear();
    replyWanted = false;
    isNotification = false;

    std::string line;
    if (!std::getline(in, line) || line.size() < 7 || line.compare(0, 6, "source") != 0)
        return false;
    source = line.substr(7);

    // A field name counts only with its colon: a name that runs to the end is no field.
    const auto readField = [&in](std::string& field) { return std::getline(in, field, ':') && !in.eof(); };
    std::string field;
    if (!readField(field))
        return false;
    if (field == "reply")
    {
        std::string value;
        if (!std::getline(in, value))
            return false;
        if (value == "1")
            replyWanted = true;
        else if (value != "0")
            return false;
        if (!readField(field))
            return false;
    }
    if (field == "notif")
    {
        isNotification = true;
        return true;
    }
    return field == "message";
}

std::string JoinPayload(std::istream& in)
{
    std::string payload;
    std::string line;
    while (std::getline(in, line))
    {
        // Inner empty lines survive: "a", "" and "b" give "a\n\nb".
        if (!payload.empty())
            payload += '\n';
        payload += line;
    }
    return payload;
}

std::string BuildOutgoingMessage(std::string_view serverName, std::string_view text, bool notification)
{
    std::string message;
    // 16 is the fixed text at its longest: "source:" 7, the line feed 1, "message:" 8.
    message.reserve(serverName.size() + text.size() + 16);
    message.append("source:").append(serverName).append("\n");
    message.append(notification ? "notif:" : "message:").append(text);
    return message;
}

std::string BuildRequest(std::string_view source, std::string_view payload, bool replyWanted)
{
    std::string message;
    // The reply line adds 8 to those 16, hence 24.
    message.reserve(source.size() + payload.size() + 24);
    message.append("source:").append(source).append("\n");
    message.append(replyWanted ? "reply:1\n" : "reply:0\n");
    message.append("message:").append(payload);
    return message;
}

} // namespace Corvell::IPC
