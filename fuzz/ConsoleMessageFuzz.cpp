// The console's readers of outside bytes: a request's header and payload as the socket
// delivers them, the command line's tokenizer and dispatch (no controller: every command is
// refused after parsing, so nothing outside the process is touched), and the MIDI byte
// splitter.

#include "wrapperlib/src/IPC/IPCMessage.h"
#include "wrapperlib/src/Remote/RemoteController.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace
{
Corvell::WrapperLib::RemoteController& Console()
{
    static auto* console = new Corvell::WrapperLib::RemoteController(nullptr, "Fuzz.control");
    return *console;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    std::string source;
    bool replyWanted = false;
    bool notification = false;
    std::string payload = bytes;
    if (Corvell::IPC::ParseIPCMessage(in, source, replyWanted, notification))
        payload = Corvell::IPC::JoinPayload(in);

    auto& console = Console();
    std::string error;
    const auto tokens = Corvell::WrapperLib::RemoteController::Tokenize(payload, error);
    (void) console.ExecuteCommand(payload);
    if (!tokens.empty())
    {
        (void) console.CompleteCommandName(tokens.Get(0));
        try
        {
            (void) Corvell::WrapperLib::RemoteController::ParseMidiNumber(tokens.Get(1), 127);
        }
        catch (const std::exception&)
        {
        }
    }
    (void) console.CheckMidiMessage(std::vector<uint8_t>(data, data + size));
    return 0;
}
