/*
 * Runs the text commands that a message server receives and sends back their replies.
 * HandleMessage, on the server's side, posts each message to the JUCE message thread and waits on
 * the shared gate; there OnMessage logs it and ExecuteCommand splits it into words, looks up the
 * first and calls its handler. A line containing "--complete" and a word index asks for completion
 * candidates instead and goes to the command's completer. The table is filled before the server
 * starts, and on destruction the gate is closed before the server stops.
 */
#include "wrapperlib/src/Remote/RemoteController.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Remote/RemoteCommandTexts.h"
#include "wrapperlib/src/Remote/RemoteTextMatch.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace Corvell::WrapperLib
{

namespace
{
constexpr const char* kLog = "zrc";

// "%s" in a help text stands for the command's own name.
std::string WithCommandName(std::string_view text, const std::string& name)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i)
    {
        // The length test comes first, so a "%" at the very end is copied as an ordinary
        // character, as is one not followed by "s".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's')
        {
            out += name;
            ++i;
        }
        else
            out += text[i];
    }
    return out;
}

// The slot named by a command: "set1"/"get1"/"load1" is Part 1, "...2" Part 2, else the main slot.
uint32_t SlotOfCommand(const std::string& name)
{
    if (name == "set1" || name == "get1" || name == "load1")
        return 1;
    if (name == "set2" || name == "get2" || name == "load2")
        return 2;
    // Names without a digit, such as "set" or "load", end up here.
    return 0;
}
} // namespace

//==============================================================================
/** Commands travel from the server's thread to the message thread and back through here.
    Closing it releases every waiting server thread at once, and a command posted but not yet
    run is then dropped without touching the console. */
struct RemoteController::CommandGate
{
    // The state of one message, shared by the waiting server thread and the posted function, so
    // whichever ends last frees it. Its fields are guarded by the gate's mutex.
    struct Call
    {
        // Stays empty when the command was dropped by a closed gate, and then nothing is sent.
        std::optional<std::string> reply;
        bool finished = false;
    };

    // Guards the two fields below and those of each Call, but is not held while a command runs.
    std::mutex mutex;
    // Serves two kinds of waiters, server threads waiting for their call and Close waiting for
    // running to reach zero, hence notify_all throughout.
    std::condition_variable changed;
    // Goes from false to true once and is never reset.
    bool closed = false;
    // Raised under the same lock that tests closed, so Close either sees the command counted here
    // or the command sees the gate closed.
    int running = 0;

    void Close(bool onMessageThread)
    {
        std::unique_lock lock(mutex);
        closed = true;
        changed.notify_all();
        // A command running on the message thread uses the console: wait for it, unless this
        // is the message thread itself (then nothing can be running).
        if (!onMessageThread)
            changed.wait(lock, [this] { return running == 0; });
    }
};

// Lets handlers read optional arguments without checking the count. A missing word and an empty
// one look the same, and the reference is good only while the tokens live.
const std::string& RemoteController::Tokens::Get(size_t index) const noexcept
{
    static const std::string empty;
    return index < size() ? (*this)[index] : empty;
}

RemoteController::RemoteController(BaseController* controller, std::string serverName)
    : mController(controller), mGate(std::make_shared<CommandGate>()), mServer(std::move(serverName))
{
    // Must come before Start: a message may arrive as soon as the server runs, and it looks up its
    // command in this table.
    FillCommandTable();
    mServer.Start([this](const auto& session, const std::string& message, bool replyWanted) {
        HandleMessage(session, message, replyWanted);
    });
}

RemoteController::~RemoteController()
{
    // Asks for the message manager without creating one, as none should come to life during
    // shutdown. With no manager there is no message thread to wait for, so Close is told not to
    // wait.
    const auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    mGate->Close(manager == nullptr || manager->isThisTheMessageThread());
    // Comes after Close, which has woken the server threads waiting in HandleMessage. In the
    // reverse order, such a thread could still be waiting for a command that only the message
    // thread can run, while that thread is busy here.
    mServer.Stop();
}

// Offers a single signal; any other name returns false and registers nothing.
bool RemoteController::CreateSignal(const std::string& name)
{
    if (name != kPreActionSignalName)
        return false;
    RegisterOwnedSignal<void()>(name, mPreActionSignal);
    return true;
}

// Blocks its caller until the command has run or the gate closes, even when no reply is wanted. It
// must not be called on the message thread, which would then wait for a command only it can run.
void RemoteController::HandleMessage(const std::shared_ptr<IPC::IMessageServer::Session>& session,
                                     const std::string& message, bool replyWanted)
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
    {
        if (replyWanted)
            session->Send("Error: Can't execute command: message manager not created.");
        return;
    }

    auto call = std::make_shared<CommandGate::Call>();
    // The posted function holds its own reference to the gate, because it may run after this
    // controller is gone. It must test closed there before it uses this.
    std::shared_ptr<CommandGate> gate = mGate;
    const bool posted = juce::MessageManager::callAsync([this, gate, call, message] {
        {
            std::lock_guard lock(gate->mutex);
            if (gate->closed)
                return;
            ++gate->running;
        }
        // Runs with the mutex released, so that Close can mark the gate and wake waiting threads
        // meanwhile. OnMessage turns exceptions from the command into reply text, so the count is
        // lowered again below.
        std::string reply = OnMessage(message);
        std::lock_guard lock(gate->mutex);
        --gate->running;
        call->reply = std::move(reply);
        call->finished = true;
        gate->changed.notify_all();
    });
    if (!posted)
    {
        if (replyWanted)
            session->Send("Error: Can't execute command: message manager not created.");
        return;
    }

    std::optional<std::string> reply;
    {
        std::unique_lock lock(gate->mutex);
        // The condition is tested again after each wake-up, since the notification may concern
        // another call.
        gate->changed.wait(lock, [&] { return call->finished || gate->closed; });
        reply = std::move(call->reply);
    }
    // Sent after the lock is released, so a slow client doesn't hold up other commands or Close.
    if (replyWanted && reply)
        session->Send(*reply);
}

// Runs on the message thread. Whatever a command throws becomes an error reply; if it escaped, the
// gate's running count would stay raised and a Close from another thread would wait forever.
std::string RemoteController::OnMessage(const std::string& message)
{
    CLog::Log(kLog, kLogInfo, "Received:\n", message);
    std::string reply;
    try
    {
        reply = ExecuteCommand(message);
    }
    catch (const std::exception& e)
    {
        reply = std::string("Error: ") + e.what();
    }
    catch (...)
    {
        reply = "Error: unknown failure.";
    }
    CLog::LogDebug(kLog, "Replied:\n", reply);
    return reply;
}

//==============================================================================
RemoteController::Tokens RemoteController::Tokenize(std::string_view line, std::string& error)
{
    // Splits at spaces outside quotes; quotes are dropped and a backslash may precede n, a quote,
    // a space or another backslash, inside quotes too. For example, set "Master Volume" -6 gives
    // three words. Two spaces in a row yield an empty word between them, which counts as an
    // argument.
    Tokens tokens;
    error.clear();
    if (line.empty())
        return tokens;
    std::string token;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i)
    {
        const char c = line[i];
        if (c == '\\')
        {
            if (i + 1 == line.size())
            {
                error = "cannot end with escape";
                return {};
            }
            const char next = line[++i];
            if (next == 'n')
                token += '\n';
            else if (next == '"' || next == ' ' || next == '\\')
                token += next;
            else
            {
                error = "unknown escape sequence";
                return {};
            }
        }
        else if (c == '"')
            quoted = !quoted;
        else if (c == ' ' && !quoted)
        {
            // A moved-from string has unspecified content, so clear is needed before the next word
            // is collected.
            tokens.push_back(std::move(token));
            token.clear();
        }
        else
            token += c;
    }
    // The last word has no space after it. Pushing it even when empty keeps a closing "" as an
    // argument.
    tokens.push_back(std::move(token));
    return tokens;
}

std::string RemoteController::ExecuteCommand(std::string_view line)
{
    // Blanks only: tabs and line ends belong to the command.
    const size_t first = line.find_first_not_of(' ');
    // With "  help " the first letter is at 2 and the last at 5, so 5 - 2 + 1 = 4 characters
    // remain.
    if (first != std::string_view::npos)
        line = line.substr(first, line.find_last_not_of(' ') - first + 1);

    std::string error;
    Tokens tokens = Tokenize(line, error);
    if (!error.empty())
        return "Error: can't parse command: " + error;
    if (tokens.empty())
        return "Error: empty command";

    // Set only for completion requests. From "set Cut --complete 1" the flag and the number are
    // removed, leaving "set" and "Cut" with index 1, the word to complete.
    std::optional<uint64_t> completeIndex;
    if (const auto flag = std::find(tokens.begin(), tokens.end(), "--complete"); flag != tokens.end())
    {
        const auto position = tokens.erase(flag);
        // After the erase, position is the word that followed the flag; end means the index is
        // missing.
        if (position == tokens.end())
            return "Error: internal autocompletion error.";
        const std::string& indexText = *position;
        char* end = nullptr;
        // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise
        // reject a good number.
        errno = 0;
        const long value = std::strtol(indexText.c_str(), &end, 10);
        if (end == indexText.c_str() || errno == ERANGE || value < 0 || value > INT32_MAX
            || static_cast<uint64_t>(value) > tokens.size())
            return "Error: internal autocompletion error.";
        // Invalidates indexText, which refers into the list; the number has already been read into
        // value.
        tokens.erase(position);
        completeIndex = static_cast<uint64_t>(value);
    }

    // Handled before the controller test, so command names can be completed without a controller.
    if (completeIndex && *completeIndex == 0)
        return CompleteCommandName(tokens.Get(0));
    // From here on, a completion request that can't be served gets an empty answer, because the
    // client would take an error text for a candidate.
    if (mController == nullptr)
        return completeIndex ? std::string() : std::string("Error: no access to controller.");

    const auto entry = mCommands.find(tokens.Get(0));
    if (entry == mCommands.end())
        return completeIndex ? std::string()
                             : "Error: command '" + tokens.Get(0) + "' not found. Type 'help' for a list of commands.";
    const CommandInfo& info = entry->second;
    if (completeIndex)
        return info.completer ? info.completer(tokens, *completeIndex) : std::string();
    if (!info.handler)
        return "Error: Command '" + tokens.Get(0) + "' not implemented.";
    return info.handler(tokens);
}

// For handlers that need their own usage text. An unknown name throws, which OnMessage turns into
// an error reply.
const RemoteController::CommandInfo& RemoteController::GetCommandInfo(const std::string& name) const
{
    const auto entry = mCommands.find(name);
    if (entry == mCommands.end())
        throw std::out_of_range("Command " + name + " not found.");
    return entry->second;
}

// Keeps the candidates that start with the prefix, ignoring case, in their given order, one per
// line without a final line end. For the channels "0" to "15", the prefix "1" keeps "1" and "10"
// to "15"; "x" matches none, so all sixteen are returned if fallBackToAll is set, and an empty
// text if not.
std::string RemoteController::CompleteFromList(const std::string& prefix, const std::vector<std::string>& candidates,
                                               bool fallBackToAll)
{
    // Points into candidates instead of copying; the list outlives this call.
    std::vector<const std::string*> kept;
    for (const std::string& candidate : candidates)
        if (prefix.empty() || StartsWithNoCase(candidate, prefix))
            kept.push_back(&candidate);
    if (kept.empty() && fallBackToAll)
        for (const std::string& candidate : candidates)
            kept.push_back(&candidate);
    std::string out;
    for (size_t i = 0; i < kept.size(); ++i)
    {
        if (i > 0)
            out += '\n';
        out += *kept[i];
    }
    return out;
}

std::string RemoteController::CompleteCommandName(const std::string& prefix) const
{
    std::vector<std::string> names;
    names.reserve(mCommands.size());
    for (const auto& [name, info] : mCommands)
        names.push_back(name);
    return CompleteFromList(prefix, names, false);
}

std::string RemoteController::PrintHelp(const std::string& name) const
{
    if (name.empty())
    {
        std::string out = "Available commands: (type 'help <command>' for more info)\n    ";
        bool first = true;
        for (const auto& [command, info] : mCommands)
        {
            if (!first)
                out += "\n    ";
            first = false;
            out += info.usage + "\n        " + info.description;
        }
        return out;
    }
    const auto entry = mCommands.find(name);
    if (entry == mCommands.end())
        return "Error: command '" + name + "' not found. Type 'help' for a list of commands.";
    return entry->second.usage + "\n    " + entry->second.description + "\n" + entry->second.help;
}

std::string RemoteController::HelpCommand(const Tokens& tokens) const
{
    return PrintHelp(tokens.Get(1));
}

std::string RemoteController::CompleteHelp(const Tokens& tokens, uint64_t index) const
{
    // Only the command name after "help" can be completed; further words get no candidates.
    return index <= 1 ? CompleteCommandName(tokens.Get(index)) : std::string();
}

//==============================================================================
void RemoteController::FillCommandTable()
{
    using Handler = std::function<std::string(const Tokens&)>;
    using Completer = std::function<std::string(const Tokens&, uint64_t)>;
    // Wraps a member function so that it can be stored in the table. The pointer type is
    // non-const, so the const HelpCommand and CompleteHelp don't fit it and are bound by lambdas
    // below.
    auto handler = [this](std::string (RemoteController::*member)(const Tokens&)) -> Handler {
        return [this, member](const Tokens& tokens) { return (this->*member)(tokens); };
    };
    auto completer = [this](std::string (RemoteController::*member)(const Tokens&, uint64_t)) -> Completer {
        return [this, member](const Tokens& tokens, uint64_t index) { return (this->*member)(tokens, index); };
    };
    auto channels = [] {
        std::vector<std::string> numbers;
        for (int i = 0; i < 16; ++i)
            numbers.push_back(std::to_string(i));
        return numbers;
    };

    // Exists only while the table is built; the functions are copied out of it. Being a map, it
    // doesn't depend on the order of its entries.
    const std::map<std::string_view, std::pair<Handler, Completer>> bindings {
        { "cc", { handler(&RemoteController::CcCommand),
                  [channels](const Tokens& t, uint64_t i) {
                      return i == 1 ? CompleteFromList(t.Get(1), channels(), true) : std::string();
                  } } },
        { "click", { handler(&RemoteController::ClickCommand), nullptr } },
        { "debug_repaint", { handler(&RemoteController::DebugRepaintCommand),
                             [](const Tokens& t, uint64_t i) {
                                 return i == 1 ? CompleteFromList(t.Get(1), { "0", "1" }, true) : std::string();
                             } } },
        { "deletebank", { handler(&RemoteController::DeleteBankCommand), nullptr } },
        { "get", { handler(&RemoteController::GetParamsCommand), completer(&RemoteController::CompleteGetParams) } },
        { "get1", { handler(&RemoteController::GetParamsCommand), completer(&RemoteController::CompleteGetParams) } },
        { "get2", { handler(&RemoteController::GetParamsCommand), completer(&RemoteController::CompleteGetParams) } },
        { "help", { [this](const Tokens& t) { return HelpCommand(t); },
                    [this](const Tokens& t, uint64_t i) { return CompleteHelp(t, i); } } },
        { "import", { handler(&RemoteController::ImportCommand), nullptr } },
        { "is_loading_preset", { handler(&RemoteController::IsLoadingPresetCommand), nullptr } },
        { "list", { handler(&RemoteController::ListCommand), nullptr } },
        { "load", { handler(&RemoteController::LoadCommand), completer(&RemoteController::CompleteLoad) } },
        { "load1", { handler(&RemoteController::LoadCommand), completer(&RemoteController::CompleteLoad) } },
        { "load2", { handler(&RemoteController::LoadCommand), completer(&RemoteController::CompleteLoad) } },
        { "midi", { handler(&RemoteController::MidiCommand), nullptr } },
        { "mouse", { handler(&RemoteController::MouseCommand), nullptr } },
        { "next", { handler(&RemoteController::NextPrevCommand), nullptr } },
        { "note", { handler(&RemoteController::NoteCommand),
                    [channels](const Tokens& t, uint64_t i) {
                        // The channel is the second argument here, after on or off, whereas for
                        // "cc" it is the first.
                        if (i == 1)
                            return CompleteFromList(t.Get(1), { "on", "off" }, true);
                        return i == 2 ? CompleteFromList(t.Get(2), channels(), true) : std::string();
                    } } },
        { "perf", { handler(&RemoteController::PerfCommand), nullptr } },
        { "prev", { handler(&RemoteController::NextPrevCommand), nullptr } },
        { "signal", { handler(&RemoteController::SignalCommand), nullptr } },
        { "set", { handler(&RemoteController::SetParamsCommand), completer(&RemoteController::CompleteSetParams) } },
        { "set1", { handler(&RemoteController::SetParamsCommand), completer(&RemoteController::CompleteSetParams) } },
        { "set2", { handler(&RemoteController::SetParamsCommand), completer(&RemoteController::CompleteSetParams) } },
        { "show_macro", { handler(&RemoteController::ShowMacroCommand),
                          [this](const Tokens& t, uint64_t i) {
                              return i == 1 ? CompleteFromList(t.Get(1), GetMacroParamNames(), false) : std::string();
                          } } },
        { "smooth_preset_transition", { handler(&RemoteController::SmoothPresetTransitionCommand), nullptr } },
    };

    for (const RemoteTexts::CommandText& text : RemoteTexts::kCommands)
    {
        const std::string name(text.name);
        CommandInfo info { std::string(text.usage), std::string(text.description),
                           WithCommandName(text.help, name), nullptr, nullptr };
        // Without a binding both functions stay null, and ExecuteCommand tests for that before
        // calling them.
        if (const auto binding = bindings.find(text.name); binding != bindings.end())
        {
            info.handler = binding->second.first;
            info.completer = binding->second.second;
        }
        mCommands.emplace(name, std::move(info));
    }
}

std::string RemoteController::UsageError(const std::string& name, const std::string& usage) const
{
    return "Error: incorrect number of arguments in command '" + name + "'.\nusage: " + usage;
}

std::string RemoteController::SetParamsCommand(const Tokens& tokens)
{
    const std::string& name = tokens.Get(0);
    // The name plus complete pairs is always an odd count: two pairs make 5 words and pass, while
    // 4 words leave a name without a value.
    if (tokens.size() < 3 || tokens.size() % 2 == 0)
        return UsageError(name, GetCommandInfo(name).usage);
    const uint32_t slot = SlotOfCommand(name);
    std::string reply;
    // Pairs are applied in the order typed, and their replies are joined without a separator.
    for (size_t i = 1; i + 1 < tokens.size(); i += 2)
        reply += SetParamCommand(slot, tokens[i], tokens[i + 1]);
    return reply;
}

std::string RemoteController::GetParamsCommand(const Tokens& tokens)
{
    const std::string& name = tokens.Get(0);
    if (tokens.size() < 2)
        return UsageError(name, GetCommandInfo(name).usage);
    const uint32_t slot = SlotOfCommand(name);
    std::string reply;
    for (size_t i = 1; i < tokens.size(); ++i)
        reply += GetParamCommand(slot, tokens[i]);
    return reply;
}

std::string RemoteController::LoadCommand(const Tokens& tokens)
{
    const std::string& name = tokens.Get(0);
    if (tokens.size() < 2 || tokens.size() > 4)
        return UsageError(name, name + " preset [bank] [instrument]");
    // An omitted bank or instrument arrives as an empty string, just like a typed "".
    return LoadPresetCommand(SlotOfCommand(name), tokens.Get(1), tokens.Get(2), tokens.Get(3));
}

std::string RemoteController::ImportCommand(const Tokens& tokens)
{
    // A path containing spaces has to be quoted or escaped to count as one word.
    if (tokens.size() != 2)
        return "Error: incorrect number of arguments in command 'import'.\nusage:\n" + GetCommandInfo("import").usage;
    return ImportFile(tokens.Get(1));
}

std::string RemoteController::MidiCommand(const Tokens& tokens)
{
    // Joining the words removes the spaces between them: "90 3c 40" and "903c40" both reach the
    // parser as "903c40".
    std::string joined;
    for (size_t i = 1; i < tokens.size(); ++i)
        joined += tokens[i];
    return ParseMidiBytes(joined);
}

std::string RemoteController::CompleteSetParams(const Tokens& tokens, uint64_t index)
{
    // An index equal to the word count is allowed: it stands for a new word not yet begun, which
    // Get reads as empty.
    if (index > tokens.size())
        return "Error: internal autocompletion error";
    const uint32_t slot = SlotOfCommand(tokens.Get(0));
    // Odd positions hold names and even ones values, so index 2 describes the parameter named at
    // 1. Index 0 is answered in ExecuteCommand, so the subtraction below can't wrap around.
    if (index % 2 == 1)
        return CompleteParamName(slot, tokens.Get(index));
    return DescribeParamValue(slot, tokens.Get(index - 1));
}

std::string RemoteController::CompleteGetParams(const Tokens& tokens, uint64_t index)
{
    // Each word after the command is a parameter name, so the index needs no odd or even
    // distinction.
    return CompleteParamName(SlotOfCommand(tokens.Get(0)), tokens.Get(index));
}

std::string RemoteController::CompleteLoad(const Tokens& tokens, uint64_t index)
{
    switch (index)
    {
    case 1:
        // Each case passes all three words, not just the one being completed; those not typed yet
        // are empty.
        return CompletePresetName(tokens.Get(1), tokens.Get(2), tokens.Get(3));
    case 2:
        return CompleteBankName(tokens.Get(1), tokens.Get(2), tokens.Get(3));
    case 3:
        return CompleteInstrumentName(tokens.Get(1), tokens.Get(2), tokens.Get(3));
    default:
        return {};
    }
}

int32_t RemoteController::GetSlotKey(uint32_t slot) const
{
    // Zero is the answer when there is no controller.
    return mController != nullptr ? mController->GetSlotInstrumentKey(slot) : 0;
}

} // namespace Corvell::WrapperLib
