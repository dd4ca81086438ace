#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Corvell
{

/** The glyph set of the text histogram. */
enum class PerfHistoCharset : int
{
    FillBlock = 0,
    Shaded = 1,
    Ascii = 2,
};

/** What a table needs to draw its histogram: the bars, their height and the value range. */
struct PerfHistogramSettings
{
    /** Number of bars, 1 to kMaxBars. */
    int32_t numberOfBars = 10;
    /** Height in rows, at least 1. */
    int32_t height = 4;
    /** Range of a duration column, in nanoseconds. */
    int64_t durationMinNs = 0;
    int64_t durationMaxNs = 1000000;
    /** Range of a ratio column (1.0 is 100 %). */
    float ratioMin = 0.0f;
    float ratioMax = 100.0f;
    PerfHistoCharset charset = PerfHistoCharset::FillBlock;

    static constexpr int32_t kMaxBars = 20;
};

/** The performance logger's settings and how they are read.

    Values come from the process environment first (a variable that is defined but empty
    still counts) and from the "PERF_" lines of log.conf second. Every problem is printed to
    the given stream (standard output in production) and replaced by a safe value; nothing
    throws.
    @code
    PerfLoggerConf conf;
    PerfLoggerConf::FileValues fileValues;
    PerfLoggerConf::ReadConfFile(confStream, fileValues);
    conf.ReadSettings(fileValues);
    @endcode
*/
class PerfLoggerConf
{
public:
    /** "PERF_" keys of log.conf and their values. */
    using FileValues = std::unordered_map<std::string, std::string>;
    /** Returns the environment variable of a name, or nothing when it is not defined. */
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    bool mEnabled = false;
    bool mColours = true;
    std::string mHistogramColumnName;
    PerfHistogramSettings mHistogram;

    /** Collects the "PERF_" key/value lines of a log.conf stream; a later line wins. */
    static void ReadConfFile(std::istream& in, FileValues& values);

    /** Applies the settings, looking each one up in the environment, then in fileValues. */
    void ReadSettings(const FileValues& fileValues, const EnvironmentLookup& environment, std::ostream& messages);
    /** Same, with the process environment and standard output. */
    void ReadSettings(const FileValues& fileValues);

    /** number × unit ("ns", "us", "ms", "s") in nanoseconds, truncated toward zero; nothing
        (and a printed message) when the unit is unknown or the result does not fit. */
    static std::optional<int64_t> ParseDurationNs(double number, std::string_view unit, std::ostream& messages);

    /** The process environment variable of a name, when defined. */
    static std::optional<std::string> GetEnvironmentValue(const std::string& name);
};

} // namespace Corvell
