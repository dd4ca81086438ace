#pragma once

/** The log of the audio thread: messages written where CLog may not be used, because CLog
    formats into a string stream and writes under a lock.

    A message is formatted in place into one fixed-size record of a fixed ring (bounded,
    lock-free, several writers and readers), and the message thread later writes each record
    to CLog with its category, level and text as they were given. Nothing here allocates,
    locks or waits on the writing side; when the ring is full a message is dropped and counted.
    @code
    AudioThreadLog::Log("process", kLogError, "too many midi messages in input");   // audio thread
    AudioThreadLog::GetProcessLog().DrainToLog();                                      // message thread
    @endcode
    Values are written as a default-formatted std::ostream writes them: text as it is, single
    characters as characters, booleans as 1 or 0, integers in decimal, floating-point numbers
    with six significant digits. A text longer than a record keeps its first kMaxText bytes.
*/

#include "basictools/log/CLog.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvell
{

class AudioThreadLog
{
public:
    static constexpr size_t kCapacity = 256;
    static constexpr size_t kMaxCategory = 31;
    static constexpr size_t kMaxText = 479;

    /** One message as it waits for the message thread. */
    struct Record
    {
        int level = kLogDebug;
        uint32_t categoryLength = 0;
        uint32_t textLength = 0;
        char category[kMaxCategory + 1] {};
        char text[kMaxText + 1] {};

        std::string_view Category() const noexcept { return { category, categoryLength }; }
        std::string_view Text() const noexcept { return { text, textLength }; }
    };

    constexpr AudioThreadLog() noexcept = default;

    AudioThreadLog(const AudioThreadLog&) = delete;
    AudioThreadLog& operator=(const AudioThreadLog&) = delete;

    /** The one log of the process that the audio paths write to. */
    static AudioThreadLog& GetProcessLog() noexcept;

    /** Formats the values into a record of the process log. Any thread; never allocates, locks
        or throws. */
    template <typename... Args>
    static void Log(std::string_view category, int level, const Args&... values) noexcept
    {
        GetProcessLog().Write(category, level, values...);
    }

    template <typename... Args>
    static void LogError(std::string_view category, const Args&... values) noexcept { Log(category, kLogError, values...); }
    template <typename... Args>
    static void LogWarning(std::string_view category, const Args&... values) noexcept { Log(category, kLogWarning, values...); }

    /** Formats the values into one record of this log; false when the ring was full or the log
        takes no messages. */
    template <typename... Args>
    bool Write(std::string_view category, int level, const Args&... values) noexcept
    {
        if (!mAccepting.load(std::memory_order_relaxed))
            return false;
        Cell* cell = Claim();
        if (cell == nullptr)
            return false;
        Record& record = cell->record;
        record.level = level;
        record.categoryLength = static_cast<uint32_t>(CopyText(record.category, kMaxCategory, category));
        Writer writer { record.text, record.text + kMaxText };
        (writer.Append(values), ...);
        record.textLength = static_cast<uint32_t>(writer.position - record.text);
        record.text[record.textLength] = '\0';
        Publish(*cell);
        return true;
    }

    /** Takes the oldest record; false when none is ready. */
    bool Pop(Record& out) noexcept;

    /** Messages dropped since the last call, because the ring was full; resets the count. */
    uint64_t TakeDropped() noexcept { return mDropped.exchange(0, std::memory_order_acq_rel); }

    /** Calls `sink(record)` for every ready record, oldest first; the number of records. */
    template <typename Sink>
    size_t Drain(Sink&& sink)
    {
        size_t count = 0;
        Record record;
        while (Pop(record))
        {
            sink(static_cast<const Record&>(record));
            ++count;
        }
        return count;
    }

    /** Message thread: writes every ready record to CLog, then one warning with the number of
        messages dropped since the last drain, if any. The number of records written. */
    size_t DrainToLog();

    /** While false, messages are dropped before they are formatted (and not counted). */
    void SetAccepting(bool accepting) noexcept { mAccepting.store(accepting, std::memory_order_relaxed); }
    bool IsAccepting() const noexcept { return mAccepting.load(std::memory_order_relaxed); }

private:
    // A bounded queue of sequenced cells: a cell is free for the writer at position p when its
    // sequence is p, ready for the reader when it is p + 1. The cell keeps its sequence less
    // its index, so a zeroed ring is an empty one.
    struct Cell
    {
        std::atomic<size_t> turn { 0 };
        Record record;
    };

    struct Writer
    {
        char* position;
        char* end;

        void Append(std::string_view text) noexcept
        {
            const size_t room = static_cast<size_t>(end - position);
            const size_t count = text.size() < room ? text.size() : room;
            text.copy(position, count);
            position += count;
        }
        void Append(const char* text) noexcept { Append(text != nullptr ? std::string_view(text) : std::string_view()); }
        void Append(const std::string& text) noexcept { Append(std::string_view(text)); }
        void Append(char value) noexcept { AppendCharacter(value); }
        void Append(signed char value) noexcept { AppendCharacter(static_cast<char>(value)); }
        void Append(unsigned char value) noexcept { AppendCharacter(static_cast<char>(value)); }
        void Append(bool value) noexcept { AppendCharacter(value ? '1' : '0'); }

        template <typename T>
        void Append(const T& value) noexcept
        {
            if constexpr (std::is_enum_v<T>)
                AppendNumber(static_cast<std::underlying_type_t<T>>(value));
            else if constexpr (std::is_convertible_v<const T&, std::string_view>)
                Append(std::string_view(value));
            else
            {
                static_assert(std::is_arithmetic_v<T>, "the audio thread log writes text and numbers only");
                AppendNumber(value);
            }
        }

        void AppendCharacter(char value) noexcept
        {
            if (position < end)
                *position++ = value;
        }

        template <typename T>
        void AppendNumber(T value) noexcept
        {
            char digits[64];
            std::to_chars_result result {};
            if constexpr (std::is_floating_point_v<T>)
                result = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::general, 6);
            else
                result = std::to_chars(digits, digits + sizeof(digits), value);
            if (result.ec == std::errc())
                Append(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
        }
    };

    static size_t CopyText(char* destination, size_t capacity, std::string_view text) noexcept;
    Cell* Claim() noexcept;
    void Publish(Cell& cell) noexcept;

    static_assert((kCapacity & (kCapacity - 1)) == 0, "the ring's positions wrap by mask");
    std::array<Cell, kCapacity> mCells;
    alignas(64) std::atomic<size_t> mWritePosition { 0 };
    alignas(64) std::atomic<size_t> mReadPosition { 0 };
    std::atomic<uint64_t> mDropped { 0 };
    std::atomic<bool> mAccepting { true };
};

} // namespace Corvell
