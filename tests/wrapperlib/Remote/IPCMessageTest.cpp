/*
 * Pins the text form of console messages from both sides: raw bytes go through the parser case by
 * case, and built messages are compared literally or parsed back. ParseIPCMessage consumes the
 * header from the stream and leaves the payload for JoinPayload, so the two must run in that order
 * on one stream.
 */
#include "wrapperlib/src/IPC/IPCMessage.h"
#include "wrapperlib/src/IPC/IMessageServer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using namespace Corvell::IPC;

struct ParseCase
{
    // Becomes the test's name through the generator lambda, so it must be unique and made of
    // letters, digits or underscores.
    const char* label;
    std::string bytes;
    bool parses;
    std::string source;
    bool replyWanted;
    bool notification;
    std::string payload;
};

class ParseIPCMessageTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseIPCMessageTest, ReadsHeaderAndPayload)
{
    const ParseCase& c = GetParam();
    std::istringstream in(c.bytes);
    // The outputs start with values the parser has to replace: the case Plain has neither a reply
    // line nor a notif body, and both flags must come back false.
    std::string source = "stale";
    bool reply = true;
    bool notification = true;
    ASSERT_EQ(ParseIPCMessage(in, source, reply, notification), c.parses);
    // What a rejected message leaves in the outputs is not checked, so failing rows just fill
    // their remaining fields.
    if (!c.parses)
        return;
    EXPECT_EQ(source, c.source);
    EXPECT_EQ(reply, c.replyWanted);
    EXPECT_EQ(notification, c.notification);
    EXPECT_EQ(JoinPayload(in), c.payload);
}

// One trailing newline is dropped from a payload and leading ones vanish: "a\n\n" reads as "a\n",
// and "\n\nx" as "x". The character after the word source is skipped unread, so "sourceXtool"
// names tool, but it has to be there.
INSTANTIATE_TEST_SUITE_P(
    Requests, ParseIPCMessageTest,
    testing::Values(ParseCase { "Plain", "source:tool\nmessage:help", true, "tool", false, false, "help" },
                    ParseCase { "ReplyAndLines", "source:tool\nreply:1\nmessage:get a\nb\n", true, "tool", true, false,
                                "get a\nb" },
                    ParseCase { "EmptySource", "source:\nmessage:x", true, "", false, false, "x" },
                    ParseCase { "ShortFirstLine", "source\nmessage:x", false, "", false, false, "" },
                    ParseCase { "SeparatorNotExamined", "sourceXtool\nmessage:x", true, "tool", false, false, "x" },
                    ParseCase { "BadReplyValue", "source:tool\nreply:yes\nmessage:x", false, "", false, false, "" },
                    ParseCase { "ReplyWithCarriageReturn", "source:tool\nreply:1\r\nmessage:x", false, "", false, false,
                                "" },
                    ParseCase { "Notification", "source:tool\nreply:0\nnotif:x", true, "tool", false, true, "x" },
                    ParseCase { "UnknownBody", "source:tool\nmsg:x", false, "", false, false, "" },
                    ParseCase { "NoBody", "source:tool\n", false, "", false, false, "" },
                    ParseCase { "BodyNameWithoutColon", "source:tool\nmessage", false, "", false, false, "" },
                    ParseCase { "NotifNameWithoutColon", "source:tool\nreply:1\nnotif", false, "", false, false, "" },
                    ParseCase { "EmptyPayload", "source:tool\nmessage:", true, "tool", false, false, "" },
                    ParseCase { "LeadingEmptyLinesVanish", "source:tool\nmessage:\n\nx", true, "tool", false, false, "x" },
                    ParseCase { "InnerEmptyLineStays", "source:tool\nmessage:a\n\n", true, "tool", false, false, "a\n" },
                    ParseCase { "WrongFirstWord", "sauce:tool\nmessage:x", false, "", false, false, "" }),
    [](const auto& info) { return std::string(info.param.label); });

TEST(IPCMessage, BuildsRepliesAndNotifications)
{
    EXPECT_EQ(BuildOutgoingMessage("srv", "ok", false), "source:srv\nmessage:ok");
    EXPECT_EQ(BuildOutgoingMessage("srv", "done", true), "source:srv\nnotif:done");
}

TEST(IPCMessage, BuiltRequestParsesBack)
{
    // The flags start opposite to what is expected, and the payload holds a newline, so a lost
    // line or an untouched flag shows.
    std::istringstream in(BuildRequest("tool", "set a 1\nget a", true));
    std::string source;
    bool reply = false;
    bool notification = true;
    ASSERT_TRUE(ParseIPCMessage(in, source, reply, notification));
    EXPECT_EQ(source, "tool");
    EXPECT_TRUE(reply);
    EXPECT_FALSE(notification);
    EXPECT_EQ(JoinPayload(in), "set a 1\nget a");
}

TEST(IPCMessage, DummySessionSendsNothing)
{
    IMessageServer::DummySession session("local");
    EXPECT_FALSE(session.Send("x"));
    EXPECT_FALSE(session.IsRemote());
    EXPECT_EQ(session.GetSource(), "local");
    EXPECT_EQ(session.GetId(), -1);
}

} // namespace
