#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::TutoEditor
{

/** How a run of an outside program ended. */
struct ProgramRun
{
    enum class Outcome
    {
        Exited,
        NotStarted,
        TimedOut
    };

    Outcome outcome = Outcome::NotStarted;
    /** The exit status; -1 when the program was ended by a signal or is unknown. */
    int exitCode = -1;
    std::string error;
};

/** Starts `program` (a path, no search) with each of `arguments` as one argument, without a
    shell, and waits at most `limit` for it on the calling thread. A program still running then
    is killed together with everything it started. Its input is /dev/null. */
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      std::chrono::milliseconds limit);

inline constexpr const char* kParseSucceededText = "Tutorials successfully parsed";
inline constexpr const char* kParseInternalErrorText = "Error parsing the tutorial (internal).";
inline constexpr const char* kParserNotFoundText = "The parser hasn't been found in : ";
inline constexpr const char* kParseNoFileText = "Error parsing the tutorial, no file were generated. Check the Tuto ID.";
inline constexpr const char* kParserProgramName = "parse_tuto";
/** The parser reads documents over the network; past this it is taken for hung. */
inline constexpr std::chrono::milliseconds kDefaultParseTimeLimit { std::chrono::minutes(3) };

/** Where the document parser is installed: "<data root>/parse_tuto" (the data root is the
    product's folder below the maker's); empty when the data root is unknown. */
std::string DefaultParserFolder();

struct ParseRequest
{
    /** The document id, passed on as typed. */
    std::string tutoId;
    std::string parserFolder;
    std::string tutorialFolder;
    std::chrono::milliseconds limit { kDefaultParseTimeLimit };
    /** The stamp of the backup and of the staging folder. */
    std::string dateText;
};

struct ParseOutcome
{
    bool ok = false;
    std::string message;
};

/** Runs the parser into a staging folder beside the tutorial folder. Only when it wrote
    something (its exit code is not the test) are the present tutorials backed up and replaced by
    what it wrote; a missing parser, a run past the limit, no output or a failed move leave the
    tutorial folder as it was. */
ParseOutcome ParseTutorialsFromDocs(const ParseRequest& request);

} // namespace Corvell::JuceCorvellLib::TutoEditor
