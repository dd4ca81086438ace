// The NKS host notifier: the answers to the host's property requests, and the outgoing messages
// as a VST2 host callback and a VST3 host interface receive them.

#include "platform/nks/NKSInterfaces.h"
#include "platform/vst2/AudioEffectX.h"
#include "wrapperlib/src/VST3/NKSHostNotifier.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{

namespace Vst2 = Corvell::Platform::Vst2;
using Corvell::NKSHostNotifier;

// One row of the request table: what the host passes in, and the answer, buffer contents and
// console output expected back. `input` and `written` must both fit into `bufferSize`, because the
// test copies and slices by their lengths without checking them.
struct RequestCase
{
    const char* label;
    // The upper 16 bits select the kind of request and the lower 16 the property: 0x4E49000D reads
    // property 13, 0x4E69000D describes it and 0x6E69000D sets it.
    int32_t code;
    // The size the host claims, kept apart from `bufferSize` so that a row can make them differ,
    // as the read that passes 0 along with a 4-byte buffer does.
    int64_t value;
    size_t bufferSize;  ///< 0: a null pointer
    std::vector<uint8_t> input;
    // 1 when the request was handled, 0 when it was refused.
    int32_t answer;
    // For a refused request these are the fill bytes or the unchanged input, which shows that a
    // refusal leaves the buffer alone.
    std::vector<uint8_t> written;  ///< the buffer's first bytes afterwards
    std::string printed;
};

class NKSHostRequests : public testing::TestWithParam<RequestCase>
{
};

// Runs one row: fills a buffer, lays the input over its start, sends the request while stdout is
// captured, then checks output, answer and buffer.
TEST_P(NKSHostRequests, AnswerAsTheHostExpects)
{
    const RequestCase& c = GetParam();
    // The fill is non-zero so that a written zero differs from an untouched byte; the view mode
    // read, for instance, must turn four 0xEE into four zeros.
    std::vector<uint8_t> buffer(c.bufferSize, 0xEE);
    std::copy(c.input.begin(), c.input.end(), buffer.begin());
    NKSHostNotifier notifier;
    testing::internal::CaptureStdout();
    const int32_t answer = notifier.HandleNKSRequest(c.code, c.value, buffer.empty() ? nullptr : buffer.data());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_EQ(answer, c.answer);
    const std::vector<uint8_t> head(buffer.begin(), buffer.begin() + static_cast<long>(c.written.size()));
    EXPECT_EQ(head, c.written);
    // Nothing past the answer is touched.
    const size_t answered = c.input.empty() ? c.written.size() : std::max(c.written.size(), c.input.size());
    // With input present the limit is the longer of input and answer. The view mode set with the
    // wrong size has 4 input bytes in an 8-byte buffer, so bytes 4 to 7 must still be 0xEE.
    for (size_t i = answered; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], 0xEE) << "byte " << i;
}

// Expected contents after a refused read into a 4-byte buffer; it has to match the fill value used
// in the test body.
const std::vector<uint8_t> kUntouched4 { 0xEE, 0xEE, 0xEE, 0xEE };

// Multi-byte values are little-endian: the host version bytes D2 04 give 0x04D2, printed as 1234.
// A description takes 9 bytes, an 8-byte size followed by one flag byte, so the 16-byte buffer
// keeps its last 7 bytes. In these rows the flag is 1 for the two properties whose set requests
// are accepted. The labels become test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, NKSHostRequests,
    testing::Values(
        RequestCase { "ReadProperty12", 0x4E49000C, 4, 4, {}, 1, { 3, 0, 0, 0 }, "" },
        RequestCase { "ReadViewMode", 0x4E49000D, 4, 4, {}, 1, { 0, 0, 0, 0 }, "" },
        RequestCase { "ReadProperty28", 0x4E49001C, 1, 1, {}, 1, { 1 }, "" },
        RequestCase { "ReadHostVersionProperty", 0x4E490020, 8, 8, {}, 1, { 2, 0, 0, 0, 0, 0, 0, 0 }, "" },
        RequestCase { "ReadWithoutSizeIsTrusted", 0x4E49000C, 0, 4, {}, 1, { 3, 0, 0, 0 }, "" },
        RequestCase { "ReadIntoTooSmallBufferIsRefused", 0x4E490020, 4, 4, {}, 0, kUntouched4, "" },
        RequestCase { "ReadProperty22IsNotAnswered", 0x4E490016, 1, 4, {}, 0, kUntouched4, "" },
        RequestCase { "ReadWithoutData", 0x4E49000C, 4, 0, {}, 0, {}, "" },
        RequestCase { "ReadUnknownProperty", 0x4E490005, 4, 4, {}, 0, kUntouched4, "" },
        RequestCase { "DescribeWithoutData", 0x4E690016, 0, 0, {}, 1, {}, "" },
        RequestCase { "DescribeProperty22", 0x4E690016, 9, 9, {}, 1, { 1, 0, 0, 0, 0, 0, 0, 0, 0 }, "" },
        RequestCase { "DescribeViewMode", 0x4E69000D, 9, 9, {}, 1, { 4, 0, 0, 0, 0, 0, 0, 0, 1 }, "" },
        RequestCase { "DescribeHostVersion", 0x4E690020, 16, 16, {}, 1, { 8, 0, 0, 0, 0, 0, 0, 0, 1 }, "" },
        RequestCase { "DescribeIntoTooSmallBuffer", 0x4E69000C, 8, 8, {}, 0, { 0xEE }, "" },
        RequestCase { "DescribeUnknownProperty", 0x4E690001, 9, 9, {}, 0, { 0xEE }, "" },
        RequestCase { "SetCompactView", 0x6E69000D, 4, 4, { 2, 0, 0, 0 }, 1, { 2, 0, 0, 0 },
                      "Set the plugin to compact view\n" },
        RequestCase { "SetBigView", 0x6E69000D, 4, 4, { 1, 0, 0, 0 }, 1, { 1, 0, 0, 0 },
                      "Set the plugin to big view\n" },
        RequestCase { "SetNotEmbedded", 0x6E69000D, 4, 4, { 7, 0, 0, 0 }, 1, { 7, 0, 0, 0 },
                      "Set the plugin to not embedded view\n" },
        RequestCase { "SetViewModeWithWrongSize", 0x6E69000D, 8, 8, { 2, 0, 0, 0 }, 0, { 2, 0, 0, 0 }, "" },
        RequestCase { "SetHostVersion", 0x6E690020, 8, 8, { 0xD2, 0x04, 0, 0, 0, 0, 0, 0 }, 1,
                      { 0xD2, 0x04, 0, 0, 0, 0, 0, 0 }, "Current host version is: 1234\n" },
        RequestCase { "SetWithoutData", 0x6E690020, 8, 0, {}, 0, {}, "" },
        RequestCase { "SetReadOnlyProperty", 0x6E69000C, 4, 4, { 1, 0, 0, 0 }, 0, { 1, 0, 0, 0 }, "" },
        RequestCase { "OutgoingClassIsNoRequest", 0x4B49000C, 4, 4, {}, 0, kUntouched4, "" }),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.label); });

//==============================================================================
// Outgoing messages

struct HostCall
{
    Vst2::AEffect* effect;
    Vst2::VstInt32 opcode;
    Vst2::VstInt32 index;
    Vst2::VstIntPtr value;
    // Filled only for vendor-specific calls, where `value` is the length of the data.
    std::vector<uint8_t> bytes;
};

/** A VST2 host that answers the capability query from its table and records every call. */
struct RecordingVst2Host
{
    // The host callback is a plain function pointer without a user argument, so it finds its
    // recorder through `sCurrent`. A recorder must therefore exist whenever an effect or notifier
    // may call the host.
    static Vst2::VstIntPtr Callback(Vst2::AEffect* effect, Vst2::VstInt32 opcode, Vst2::VstInt32 index,
                                    Vst2::VstIntPtr value, void* ptr, float)
    {
        RecordingVst2Host& host = *sCurrent;
        // Version and capability queries return before the recording step, so `calls` holds just
        // the remaining calls and the tests can count sent messages.
        if (opcode == Vst2::audioMasterVersion)
            return 2400;
        if (opcode == Vst2::audioMasterCanDo)
        {
            host.canDoQueries.push_back(static_cast<const char*>(ptr));
            const auto found = host.canDo.find(static_cast<const char*>(ptr));
            // A capability missing from the table yields 0, the "does not know" answer.
            return found != host.canDo.end() ? found->second : 0;
        }
        HostCall call { effect, opcode, index, value, {} };
        // The bytes are copied during the call, since the sender's buffer need not outlive it. For
        // other opcodes `value` is not known to be a length, so nothing is read.
        if (opcode == Vst2::audioMasterVendorSpecific && ptr != nullptr && value > 0)
            call.bytes.assign(static_cast<const uint8_t*>(ptr), static_cast<const uint8_t*>(ptr) + value);
        host.calls.push_back(call);
        return host.vendorAnswer;
    }

    // One recorder at a time: constructing a second would redirect all callbacks to it, and
    // destroying either clears the pointer.
    RecordingVst2Host() { sCurrent = this; }
    ~RecordingVst2Host() { sCurrent = nullptr; }

    static inline RecordingVst2Host* sCurrent = nullptr;
    std::map<std::string, Vst2::VstIntPtr> canDo;
    std::vector<std::string> canDoQueries;
    std::vector<HostCall> calls;
    Vst2::VstIntPtr vendorAnswer = 1;
};

// A minimal effect that supplies the `AEffect` pointer the notifier hands to the host callback.
class PlainEffect : public Vst2::AudioEffectX
{
public:
    explicit PlainEffect(Vst2::audioMasterCallback host) : AudioEffectX(host, 1, 0) {}
};

/** A VST3 host's NKS interface that records what it receives. */
class RecordingNKSHost : public nks::INKSHost
{
public:
    // Records every call, including those without data, and returns the `answer` set by the test.
    Steinberg::int64 PLUGIN_API hostCallback(Steinberg::int32 index, Steinberg::int64 value, void* data,
                                             float option) override
    {
        Call call { index, value, {}, option };
        if (data != nullptr && value > 0)
            call.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + value);
        calls.push_back(call);
        return answer;
    }
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void** obj) override
    {
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    // The reference count is constant because the test owns this object on its stack; it must
    // never delete itself.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    struct Call
    {
        Steinberg::int32 index;
        Steinberg::int64 value;
        std::vector<uint8_t> bytes;
        float option;
    };
    std::vector<Call> calls;
    Steinberg::int64 answer = 1;
};

// Covers a notifier with no host at all, then one whose VST2 host denies the capability. Both must
// refuse to send.
TEST(NKSHostNotifierSend, OutsideAnyNKSHostSendsNothing)
{
    RecordingVst2Host host;
    NKSHostNotifier notifier;
    EXPECT_FALSE(notifier.IsNKSHost());
    EXPECT_FALSE(notifier.SendKeyColor(60, 6));

    // A VST2 host that answers "no" (-1) or does not know (0) is no NKS host.
    PlainEffect effect(&RecordingVst2Host::Callback);
    notifier.SetVst2Host(&effect, &RecordingVst2Host::Callback);
    for (const Vst2::VstIntPtr answer : { Vst2::VstIntPtr(0), Vst2::VstIntPtr(-1) })
    {
        host.canDo[NKSHostNotifier::kVst2HostCapability] = answer;
        EXPECT_FALSE(notifier.IsNKSHost()) << answer;
        EXPECT_FALSE(notifier.SendKeyPress(60, 1)) << answer;
    }
    EXPECT_TRUE(host.calls.empty());
    ASSERT_FALSE(host.canDoQueries.empty());
    // Compares with the literal text, since the table above is keyed by the constant and would
    // follow a change to it unnoticed.
    EXPECT_EQ(host.canDoQueries.front(), "NIMKPIVendorSpecificCallbacks");
}

// Each message must arrive as exactly one vendor-specific call, with the message code in `index`,
// the byte count in `value` and the payload behind the pointer.
TEST(NKSHostNotifierSend, Vst2HostReceivesVendorSpecificCalls)
{
    struct Case
    {
        const char* label;
        // Captureless lambdas convert to this pointer type, so each row can name its own send
        // method.
        bool (*send)(NKSHostNotifier&);
        Vst2::VstInt32 index;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        { "KeyColor", [](NKSHostNotifier& n) { return n.SendKeyColor(60, 6); }, 0x4B490014, { 60, 6 } },
        { "KeyPress", [](NKSHostNotifier& n) { return n.SendKeyPress(61, 1); }, 0x4B490013, { 61, 1 } },
        { "Byte22", [](NKSHostNotifier& n) { return n.SendByte22(9); }, 0x4B490016, { 9 } },
    };
    for (const Case& c : cases)
    {
        // A new recorder per row starts with no calls and an accepting answer, undoing the changed
        // `vendorAnswer` of the row before.
        RecordingVst2Host host;
        host.canDo[NKSHostNotifier::kVst2HostCapability] = 1;
        PlainEffect effect(&RecordingVst2Host::Callback);
        NKSHostNotifier notifier;
        notifier.SetVst2Host(&effect, &RecordingVst2Host::Callback);
        EXPECT_TRUE(c.send(notifier)) << c.label;
        ASSERT_EQ(host.calls.size(), 1u) << c.label;
        // This refers into the vector, and the second send below appends to it, so `call` must not
        // be used after that send.
        const HostCall& call = host.calls.front();
        EXPECT_EQ(call.effect, effect.getAeffect()) << c.label;
        EXPECT_EQ(call.opcode, Vst2::audioMasterVendorSpecific) << c.label;
        EXPECT_EQ(call.opcode, 35) << c.label;
        EXPECT_EQ(call.index, c.index) << c.label;
        EXPECT_EQ(call.value, static_cast<Vst2::VstIntPtr>(c.bytes.size())) << c.label;
        EXPECT_EQ(call.bytes, c.bytes) << c.label;

        // Only an answer of exactly 1 counts as accepted.
        host.vendorAnswer = 2;
        EXPECT_FALSE(c.send(notifier)) << c.label;
    }
}

// Both hosts are set and both would accept, so the empty VST2 call list shows that the interface
// alone was used.
TEST(NKSHostNotifierSend, Vst3HostInterfaceTakesPrecedence)
{
    RecordingVst2Host vst2;
    vst2.canDo[NKSHostNotifier::kVst2HostCapability] = 1;
    PlainEffect effect(&RecordingVst2Host::Callback);
    RecordingNKSHost host;
    NKSHostNotifier notifier;
    notifier.SetVst2Host(&effect, &RecordingVst2Host::Callback);
    notifier.SetHostInterface(&host);

    EXPECT_TRUE(notifier.IsNKSHost());
    EXPECT_TRUE(notifier.SendKeyColor(60, 6));
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].index, 0x4B490014);
    EXPECT_EQ(host.calls[0].value, 2);
    EXPECT_EQ(host.calls[0].bytes, (std::vector<uint8_t> { 60, 6 }));
    EXPECT_EQ(host.calls[0].option, 0.0f);
    EXPECT_TRUE(vst2.calls.empty());

    // Any non-zero answer is an acceptance; zero is a refusal.
    host.answer = 7;
    EXPECT_TRUE(notifier.SendKeyPress(1, 1));
    host.answer = 0;
    // A refusal is final: the message is not tried again through the VST2 host, as the count at
    // the end confirms.
    EXPECT_FALSE(notifier.SendKeyPress(1, 0));

    notifier.SetHostInterface(nullptr);
    EXPECT_TRUE(notifier.SendKeyPress(2, 1)) << "back to the VST2 host";
    // Only the last key press arrived here; the three earlier messages went to the interface.
    EXPECT_EQ(vst2.calls.size(), 1u);
}

} // namespace
