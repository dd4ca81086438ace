#include "basictools/log/AudioThreadLog.h"

namespace Corvell
{

namespace
{
// Constant-initialised and trivially destructible: usable from the first audio block to the
// last static destructor of the module, never built or torn down on an audio thread.
constinit AudioThreadLog gProcessLog;
} // namespace

AudioThreadLog& AudioThreadLog::GetProcessLog() noexcept
{
    return gProcessLog;
}

size_t AudioThreadLog::CopyText(char* destination, size_t capacity, std::string_view text) noexcept
{
    const size_t count = text.size() < capacity ? text.size() : capacity;
    text.copy(destination, count);
    destination[count] = '\0';
    return count;
}

AudioThreadLog::Cell* AudioThreadLog::Claim() noexcept
{
    size_t position = mWritePosition.load(std::memory_order_relaxed);
    for (;;)
    {
        const size_t index = position & (kCapacity - 1);
        Cell& cell = mCells[index];
        const size_t sequence = cell.turn.load(std::memory_order_acquire) + index;
        const auto difference = static_cast<std::ptrdiff_t>(sequence) - static_cast<std::ptrdiff_t>(position);
        if (difference == 0)
        {
            if (mWritePosition.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
                return &cell;
        }
        else if (difference < 0)
        {
            // The reader has not freed this cell yet: the ring is full.
            mDropped.fetch_add(1, std::memory_order_relaxed);
            return nullptr;
        }
        else
        {
            position = mWritePosition.load(std::memory_order_relaxed);
        }
    }
}

void AudioThreadLog::Publish(Cell& cell) noexcept
{
    // Claimed at sequence p (turn p - index): ready for the reader at p + 1.
    cell.turn.fetch_add(1, std::memory_order_release);
}

bool AudioThreadLog::Pop(Record& out) noexcept
{
    size_t position = mReadPosition.load(std::memory_order_relaxed);
    for (;;)
    {
        const size_t index = position & (kCapacity - 1);
        Cell& cell = mCells[index];
        const size_t sequence = cell.turn.load(std::memory_order_acquire) + index;
        const auto difference = static_cast<std::ptrdiff_t>(sequence) - static_cast<std::ptrdiff_t>(position + 1);
        if (difference == 0)
        {
            if (mReadPosition.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
            {
                out = cell.record;
                cell.turn.store(position + kCapacity - index, std::memory_order_release);
                return true;
            }
        }
        else if (difference < 0)
        {
            // Empty, or the next writer is still formatting: the rest waits for the next drain.
            return false;
        }
        else
        {
            position = mReadPosition.load(std::memory_order_relaxed);
        }
    }
}

size_t AudioThreadLog::DrainToLog()
{
    const size_t count = Drain([](const Record& record) { CLog::Log(record.Category(), record.level, record.Text()); });
    if (const uint64_t dropped = TakeDropped(); dropped > 0)
        CLog::Log("process", kLogWarning, "Audio thread log full: ", dropped, " messages dropped");
    return count;
}

} // namespace Corvell
