#pragma once

/** The text command console of one plug-in instance.

    A client on the same machine sends one command line per message through the console's
    message server; the command runs on the message thread and its reply text goes back.
    Replies are the empty string or a result on success and begin with "Error" on failure;
    nothing is thrown to the client. "help" lists the commands.
    @code
    auto console = std::make_unique<RemoteController>(controller, "Keystrand.control");
    std::string reply = console->ExecuteCommand("get \"Master Volume\"");   // message thread
    @endcode

    The server's thread never runs a command itself: it posts the line to the message thread
    and waits for the answer, a wait that destroying the console ends at once.

    The console is a signal source of its own: its pre-action signal, made on first request,
    is what the signal command connects to a component's slot, fires and disconnects.
*/

#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "wrapperlib/src/IPC/IPCServer.h"
#include "wrapperlib/src/Remote/PerfCommand.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SmartComponent;
}

namespace Corvell::WrapperLib
{

class BaseController;
class ParameterDescriptor;

class RemoteController : public JuceCorvellLib::DeclarativeUI::Signals
{
public:
    /** The tokenized command line; token 0 is the command name. */
    class Tokens : public std::vector<std::string>
    {
    public:
        using std::vector<std::string>::vector;
        /** Token `index`, or a shared empty string past the end. */
        const std::string& Get(size_t index) const noexcept;
    };

    struct CommandInfo
    {
        std::string usage;
        std::string description;
        std::string help;
        std::function<std::string(const Tokens&)> handler;
        std::function<std::string(const Tokens&, uint64_t)> completer;
    };

    /** The no-argument signal the signal command connects to a slot, fires and disconnects. */
    static constexpr const char* kPreActionSignalName = "__Internal_PreActionvoid";

    /** Fills the command table, then starts the server named `serverName`. */
    RemoteController(BaseController* controller, std::string serverName);
    ~RemoteController() override;

    /** Makes the pre-action signal on its first request; false for any other name. */
    bool CreateSignal(const std::string& name) override;

    RemoteController(const RemoteController&) = delete;
    RemoteController& operator=(const RemoteController&) = delete;

    /** Runs one command line (or a "--complete" request); message thread. */
    std::string ExecuteCommand(std::string_view line);
    /** Logs, executes and catches: the reply of one message. */
    std::string OnMessage(const std::string& message);

    /** Splits a line; empty with `error` set on a syntax error. */
    static Tokens Tokenize(std::string_view line, std::string& error);
    /** Throws std::out_of_range "Command <name> not found." for an unknown name. */
    const CommandInfo& GetCommandInfo(const std::string& name) const;
    static std::string CompleteFromList(const std::string& prefix, const std::vector<std::string>& candidates,
                                        bool fallBackToAll);
    std::string CompleteCommandName(const std::string& prefix) const;
    std::string PrintHelp(const std::string& name) const;

    const std::string& GetServiceName() const noexcept { return mServer.GetName(); }
    BaseController* GetController() const noexcept { return mController; }
    IPC::IPCServer& GetServer() noexcept { return mServer; }
    const std::map<std::string, CommandInfo>& GetCommands() const noexcept { return mCommands; }

    // Parameters
    std::string SetParamCommand(uint32_t slot, const std::string& name, const std::string& value);
    std::string GetParamCommand(uint32_t slot, const std::string& name);
    std::string CompleteParamName(uint32_t slot, const std::string& prefix);
    std::string DescribeParamValue(uint32_t slot, const std::string& name);

    // Presets
    std::string LoadPresetCommand(uint32_t slot, const std::string& preset, const std::string& bank,
                                  const std::string& instrument);
    std::string CompletePresetName(const std::string& preset, const std::string& bank, const std::string& instrument);
    std::string CompleteBankName(const std::string& preset, const std::string& bank, const std::string& instrument);
    std::string CompleteInstrumentName(const std::string& preset, const std::string& bank,
                                       const std::string& instrument);
    std::string ImportFile(const std::string& path);

    // MIDI
    std::string ParseMidiBytes(const std::string& text);
    std::string CheckMidiMessage(const std::vector<uint8_t>& bytes);
    std::string NoteCommand(const Tokens& tokens);
    std::string CcCommand(const Tokens& tokens);
    static int ParseMidiNumber(const std::string& token, int limit);

    // Macro mappings
    std::vector<std::string> GetMacroParamNames() const;
    std::string GetParamName(uint32_t id) const;
    void PrintMappingTree(std::string& out, uint32_t id, int depth, const std::string& prefix) const;

    // The open editor (RemoteControllerEditor.cpp)
    /** The open editor's component of that name; null without a UI builder or such a name. */
    JuceCorvellLib::DeclarativeUI::SmartComponent* FindComponent(const std::string& name) const;
    /** Hover, press, release and hover off, as the mouse would; null gives the error reply. */
    std::string SimulateClick(JuceCorvellLib::DeclarativeUI::SmartComponent* component);
    /** Clicks the filled entry at `index` of the filter list `name`. */
    std::string ClickSmartFilled(const std::string& name, const std::string& index);
    /** Clicks the first child component of the filled entry at `index` of the filter list `name`. */
    std::string ClickSmartFilledChild(const std::string& name, const std::string& index);
    /** Connects the pre-action signal to `slotText` of `componentName`, fires it once and
        disconnects it again. */
    std::string SendSignal(const std::string& slotText, const std::string& componentName);

private:
    struct CommandGate;
    struct ParamNameLess
    {
        bool operator()(const std::string& a, const std::string& b) const noexcept;
    };
    struct ResolvedParam
    {
        uint32_t id = 0;
        const ParameterDescriptor* descriptor = nullptr;
    };

    void FillCommandTable();
    void HandleMessage(const std::shared_ptr<IPC::IMessageServer::Session>& session, const std::string& message,
                       bool replyWanted);
    std::string HelpCommand(const Tokens& tokens) const;
    std::string CompleteHelp(const Tokens& tokens, uint64_t index) const;

    std::string SetParamsCommand(const Tokens& tokens);
    std::string GetParamsCommand(const Tokens& tokens);
    std::string LoadCommand(const Tokens& tokens);
    std::string ImportCommand(const Tokens& tokens);
    std::string MidiCommand(const Tokens& tokens);
    std::string CompleteSetParams(const Tokens& tokens, uint64_t index);
    std::string CompleteGetParams(const Tokens& tokens, uint64_t index);
    std::string CompleteLoad(const Tokens& tokens, uint64_t index);

    std::string NextPrevCommand(const Tokens& tokens);
    std::string IsLoadingPresetCommand(const Tokens& tokens);
    std::string SmoothPresetTransitionCommand(const Tokens& tokens);
    std::string ListCommand(const Tokens& tokens);
    std::string DeleteBankCommand(const Tokens& tokens);

    std::string PerfCommand(const Tokens& tokens);
    std::string ShowMacroCommand(const Tokens& tokens);

    std::string MouseCommand(const Tokens& tokens);
    std::string ClickCommand(const Tokens& tokens);
    std::string SignalCommand(const Tokens& tokens);
    std::string DebugRepaintCommand(const Tokens& tokens);
    /** The filled entry at `index` of the filter list `name` (null past its entries), or the
        error reply; `wrongIndex` starts the reply to an index that is no number. */
    std::string FindFilledEntry(const std::string& name, const std::string& index, std::string_view wrongIndex,
                                JuceCorvellLib::DeclarativeUI::SmartComponent*& entry) const;

    std::optional<ResolvedParam> ResolveParam(uint32_t slot, const std::string& name) const;
    int32_t GetSlotKey(uint32_t slot) const;
    std::string UsageError(const std::string& name, const std::string& usage) const;

    std::unique_ptr<boost::signals2::signal<void()>> mPreActionSignal;
    std::map<std::string, CommandInfo> mCommands;
    BaseController* mController = nullptr;
    Remote::PerfCommand mPerf;
    std::set<std::string, ParamNameLess> mParamNames[3];
    std::unordered_map<std::string, int> mNoteNumbers;
    std::shared_ptr<CommandGate> mGate;
    // Last: stopped (and its thread gone) before anything above is destroyed.
    IPC::IPCServer mServer;
};

} // namespace Corvell::WrapperLib
