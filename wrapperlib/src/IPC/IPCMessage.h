#pragma once

/** The text format of console messages.

    A request: "source:<name>\n", optionally "reply:1\n" or "reply:0\n", then "message:" or
    "notif:" and the payload to the end of the message. Replies and notifications: "source:"
    with the server's name, "\n", then "message:" or "notif:" and the text.
    @code
    std::istringstream in(bytes);
    std::string source;
    bool reply = false, notif = false;
    if (ParseIPCMessage(in, source, reply, notif))
        payload = JoinPayload(in);
    @endcode
*/

#include <istream>
#include <string>
#include <string_view>

namespace Corvell::IPC
{

/** Reads the header of one request; on success `in` stands at the payload's first byte. */
bool ParseIPCMessage(std::istream& in, std::string& source, bool& replyWanted, bool& isNotification);

/** The rest of `in` as lines joined by "\n": a final line feed and leading empty lines drop. */
std::string JoinPayload(std::istream& in);

/** A reply (or a notification) from the server `serverName`. */
std::string BuildOutgoingMessage(std::string_view serverName, std::string_view text, bool notification);

/** A request of a client named `source`. */
std::string BuildRequest(std::string_view source, std::string_view payload, bool replyWanted);

} // namespace Corvell::IPC
