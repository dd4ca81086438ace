// keystrand_console: talks to the console of a running Keystrand instance.
//
//   keystrand_console --list                 the instances' sockets
//   keystrand_console [--socket PATH] help   one command, its reply on stdout (status 1 for an
//                                            "Error:" reply)
//   keystrand_console [--socket PATH]        one command per input line
//   keystrand_console --complete N set Cut   the candidates for token N of the line
//   keystrand_console --help                 the usage, on stdout

#include "wrapperlib/src/IPC/LocalSocketClient.h"
#include "wrapperlib/src/IPC/LocalSocketPaths.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace
{
using Corvell::IPC::LocalSocketClient;
constexpr std::chrono::seconds kReplyTimeout { 30 };

// Quotes a word given on the command line so that the console reads it back as one token.
std::string QuoteWord(const std::string& word)
{
    if (!word.empty() && word.find_first_of(" \"\\") == std::string::npos)
        return word;
    std::string quoted = "\"";
    for (const char c : word)
    {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

constexpr const char* kUsage =
    "usage: keystrand_console --list\n"
    "       keystrand_console [--socket PATH] [--complete N] [command words...]\n"
    "  --list      the sockets of the running instances whose console is on\n"
    "  --socket    the instance to talk to, when several are running\n"
    "  --complete  the candidates for word N of the command (0 is the command name)\n"
    "  command     one command, its reply on standard output, exit status 1 when the reply\n"
    "              is an error; without one, one command per input line until quit\n"
    "              (\"help\" lists the commands)\n"
    "  --help, -h  this text\n";

int UsageError(const std::string& message)
{
    std::cerr << "keystrand_console: " << message << "\n" << kUsage;
    return 2;
}

// The live sockets: those that accept a connection.
std::vector<std::filesystem::path> LiveSockets()
{
    std::vector<std::filesystem::path> live;
    std::string error;
    const auto folder = Corvell::IPC::GetConsoleSocketFolder(error, false);
    if (!folder)
        return live;
    for (const auto& socket : Corvell::IPC::ListConsoleSockets(*folder))
    {
        LocalSocketClient probe;
        if (probe.Connect(socket, error))
            live.push_back(socket);
    }
    return live;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::filesystem::path socket;
    std::string complete;
    std::vector<std::string> words;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        if (arguments[i] == "--list")
        {
            for (const auto& path : LiveSockets())
                std::cout << path.string() << "\n";
            return 0;
        }
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--help" || argument == "-h")
        {
            std::cout << kUsage;
            return 0;
        }
        if (argument == "--socket" && hasValue)
            socket = arguments[++i];
        else if (argument == "--complete" && hasValue && words.empty())
            complete = arguments[++i];
        else if (argument == "--socket" || (argument == "--complete" && words.empty()))
            return UsageError(argument + " needs a value");
        // Past the command's name, words are its arguments: "set Volume -6" is no option.
        else if (words.empty() && argument.size() > 1 && argument[0] == '-')
            return UsageError("unknown option " + argument);
        else
            words.push_back(argument);
    }

    if (socket.empty())
    {
        const auto live = LiveSockets();
        if (live.size() != 1)
        {
            std::cerr << (live.empty() ? "No running instance has its console on.\n"
                                       : "Several instances are running; choose one with --socket:\n");
            for (const auto& path : live)
                std::cerr << "  " << path.string() << "\n";
            return 1;
        }
        socket = live.front();
    }

    LocalSocketClient client;
    std::string error;
    if (!client.Connect(socket, error))
    {
        std::cerr << "Cannot connect: " << error << "\n";
        return 1;
    }

    enum class Reply
    {
        None,
        Error,
        Done
    };
    auto run = [&client](const std::string& line) {
        const auto reply = client.Request(line, kReplyTimeout);
        if (!reply)
        {
            std::cerr << "No reply.\n";
            return Reply::None;
        }
        std::cout << *reply;
        if (!reply->empty() && reply->back() != '\n')
            std::cout << "\n";
        std::cout.flush();
        return reply->starts_with("Error:") ? Reply::Error : Reply::Done;
    };

    // One command: a reply that reports an error fails, so that a script can rely on the status.
    if (!words.empty() || !complete.empty())
    {
        std::string line;
        for (const std::string& word : words)
            line += (line.empty() ? "" : " ") + QuoteWord(word);
        if (!complete.empty())
            line += (line.empty() ? "--complete " : " --complete ") + complete;
        return run(line) == Reply::Done ? 0 : 1;
    }

    const bool interactive = ::isatty(STDIN_FILENO) != 0;
    std::string line;
    while (true)
    {
        if (interactive)
            std::cout << "> " << std::flush;
        if (!std::getline(std::cin, line))
            break;
        if (line == "quit" || line == "exit")
            break;
        if (run(line) == Reply::None)
            return 1;
    }
    return 0;
}
