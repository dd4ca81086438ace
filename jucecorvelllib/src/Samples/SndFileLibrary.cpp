/*
 * Loads libsndfile at run time, binds its functions by name and reads audio files through them
 * into float vectors. SampleFile takes the library set on it or else the shared instance, which is
 * loaded on first use, and remembers which one opened its handle so that reading and closing go
 * through the same one. ReadChannels splits a mono or stereo file into channel vectors, while
 * ReadWavetableFile takes whole cycles of a single channel. Load failures are thrown inside the
 * library class and become a log line and a failed Open in SampleFile.
 */
#include "jucecorvelllib/src/Samples/SndFileLibrary.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <new>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kCategory = "audio_engine";

// Beyond this a file is refused rather than read: the output vectors would need gigabytes.
constexpr int64_t kMaxReadFrames = int64_t(1) << 28;

// The stereo path reads through a stack buffer of twice this many floats, 1024 in all.
constexpr int64_t kStereoChunkFrames = 512;
// Mono data is read straight into the vector, so this is how far the vector is extended ahead of
// each read.
constexpr int64_t kMonoChunkFrames = int64_t(1) << 16;
// What the vectors hold before the first read: a few seconds, whatever the header claims.
constexpr int64_t kInitialReadFrames = int64_t(1) << 18;
constexpr int64_t kWavetableChunkFrames = 128;

template <typename Function>
void BindEntry(std::function<Function>& callable, const DynamicLibrary& module, const char* name)
{
    // A missing symbol leaves the callable empty, so a caller must test it before the call. The
    // cast is unchecked: the name has to belong to a C function with exactly this signature.
    if (void* symbol = module.GetSymbol(name))
        callable = reinterpret_cast<Function*>(symbol);
}

std::unique_ptr<SndFileLibrary> LoadProcessLibrary()
{
    auto library = std::make_unique<SndFileLibrary>();
    library->Load();
    return library;
}
} // namespace

SndFileLibrary& SndFileLibrary::Instance()
{
    // A throwing initializer is not recorded, so a later call loads again.
    static const std::unique_ptr<SndFileLibrary> library = LoadProcessLibrary();
    return *library;
}

void SndFileLibrary::ClearEntries() noexcept
{
    sf_open = nullptr;
    sf_wchar_open = nullptr;
    sf_close = nullptr;
    sf_readf_float = nullptr;
    sf_seek = nullptr;
    sf_strerror = nullptr;
    sf_write_sync = nullptr;
    sf_writef_float = nullptr;
    sf_get_chunk_iterator = nullptr;
    sf_get_chunk_size = nullptr;
    sf_get_chunk_data = nullptr;
    sf_open_virtual = nullptr;
    sf_command = nullptr;
    sf_readf_short = nullptr;
}

void SndFileLibrary::Load(const std::string& library)
{
    // The old entries point into the old module, so they go first. If loading then fails, the
    // object is left with empty entries rather than stale ones.
    Unload();
    if (!mModule.LoadLib(library, false))
        throw std::runtime_error("ERROR : unable to load libsndfile at " + library + ": " +
                                 mModule.GetLastLoadError());

    BindEntry(sf_open, mModule, "sf_open");
    BindEntry(sf_wchar_open, mModule, "sf_wchar_open");
    BindEntry(sf_close, mModule, "sf_close");
    BindEntry(sf_readf_float, mModule, "sf_readf_float");
    BindEntry(sf_seek, mModule, "sf_seek");
    BindEntry(sf_strerror, mModule, "sf_strerror");
    BindEntry(sf_write_sync, mModule, "sf_write_sync");
    BindEntry(sf_writef_float, mModule, "sf_writef_float");
    BindEntry(sf_get_chunk_iterator, mModule, "sf_get_chunk_iterator");
    BindEntry(sf_get_chunk_size, mModule, "sf_get_chunk_size");
    BindEntry(sf_get_chunk_data, mModule, "sf_get_chunk_data");
    BindEntry(sf_open_virtual, mModule, "sf_open_virtual");
    BindEntry(sf_command, mModule, "sf_command");
    BindEntry(sf_readf_short, mModule, "sf_readf_short");
}

void SndFileLibrary::Unload() noexcept
{
    // Cleared before the module is freed, so that no entry points into unloaded code.
    ClearEntries();
    mModule.Free();
}

// A library set on the object takes precedence over the shared one. Load errors are turned into
// null here because an exception must not leave a noexcept method.
SndFileLibrary* SampleFile::GetLibrary() noexcept
{
    if (mLibrary != nullptr)
        return mLibrary;
    try
    {
        return &SndFileLibrary::Instance();
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kCategory, e.what());
    }
    catch (...)
    {
        CLog::LogError(kCategory, "ERROR : unable to load libsndfile");
    }
    return nullptr;
}

bool SampleFile::Open(const std::string& path)
{
    Close();
    // An empty path just closes the current file and counts as success, so true does not prove
    // that a file is open; ReadWavetableFile asks IsOpen as well.
    if (path.empty())
        return true;

    SndFileLibrary* library = GetLibrary();
    if (library == nullptr)
        return false;
    if (!library->sf_open)
    {
        CLog::LogError(kCategory, "libsndfile: sf_open is not available");
        return false;
    }
    // libsndfile expects a zeroed format field when opening for reading, and values from the
    // previous file must not linger.
    info = SF_INFO{};
    handle = library->sf_open(path.c_str(), SFM_READ, &info);
    if (handle == nullptr)
        return false;
    mOpenedWith = library;
    CLog::LogNotice(kCategory, "libsndfile: Opened sample file ", path);
    return true;
}

void SampleFile::Close() noexcept
{
    if (handle == nullptr)
        return;
    try
    {
        // sf_close returns 0 on success. The handle is forgotten whatever the outcome, so a second
        // Close does nothing.
        if (mOpenedWith == nullptr || !mOpenedWith->sf_close || mOpenedWith->sf_close(handle) != 0)
            CLog::LogError(kCategory, "libsndfile: error while closing sample file");
    }
    catch (...)
    {
        CLog::LogError(kCategory, "libsndfile: error while closing sample file");
    }
    handle = nullptr;
    mOpenedWith = nullptr;
}

// The buffer must hold frames times channels floats, as the samples arrive interleaved. A closed
// file or an unbound read function gives 0, the same as the end of the file.
int64_t SampleFile::ReadFrames(float* buffer, int64_t frames)
{
    if (handle == nullptr || buffer == nullptr || frames <= 0 || !mOpenedWith->sf_readf_float)
        return 0;
    return mOpenedWith->sf_readf_float(handle, buffer, frames);
}

// Mono fills left and does not touch right. True means that the whole limit was read; after a
// short read the answer is false, but the frames that arrived stay in the vectors.
bool SampleFile::ReadChannels(std::vector<float>& left, std::vector<float>& right, uint64_t maxMilliseconds)
{
    if (handle == nullptr || (info.channels != 1 && info.channels != 2))
        return false;

    int64_t limit = info.frames;
    // A limit whose frame count overflows is no limit at all.
    if (maxMilliseconds != 0 && info.samplerate > 0 &&
        maxMilliseconds <= std::numeric_limits<uint64_t>::max() / static_cast<uint64_t>(info.samplerate))
    {
        // At 44100 Hz, 500 ms gives 500 * 44100 / 1000 = 22050 frames. The time limit can only
        // shorten the read, never extend it past the header's count.
        const uint64_t byTime = maxMilliseconds * static_cast<uint64_t>(info.samplerate) / 1000u;
        if (byTime < static_cast<uint64_t>(std::max<int64_t>(limit, 0)))
            limit = static_cast<int64_t>(byTime);
    }
    // A stream of unknown length or a header claiming more than memory holds.
    if (limit < 0 || limit > kMaxReadFrames)
    {
        CLog::LogError(kCategory, "libsndfile: sample file too long to read (", info.frames, " frames)");
        return false;
    }

    try
    {
        // The vectors grow with the frames that arrive: a header may claim far more frames
        // than the file holds (a compressed stream's total is only a number in its header).
        const auto initial = static_cast<size_t>(std::min(limit, kInitialReadFrames));
        left.clear();
        left.reserve(initial);
        if (info.channels == 1)
        {
            int64_t position = 0;
            while (position < limit)
            {
                // The last request is cut to what is left: a limit of 100000 is read as 65536 and
                // then 34464 frames.
                const int64_t request = std::min(position + kMonoChunkFrames, limit) - position;
                left.resize(static_cast<size_t>(position + request));
                // Clamping keeps a negative or oversized count from moving position outside the
                // part just allocated.
                const int64_t read = std::clamp<int64_t>(ReadFrames(left.data() + position, request), 0, request);
                position += read;
                if (read < request)
                    break;
            }
            // Cuts off the zeros that resize added beyond the frames really read.
            left.resize(static_cast<size_t>(position));
            return position == limit;
        }

        right.clear();
        right.reserve(initial);
        std::array<float, 2 * kStereoChunkFrames> chunk;
        int64_t position = 0;
        while (position < limit)
        {
            const int64_t request = std::min(position + kStereoChunkFrames, limit) - position;
            const int64_t read = std::min(ReadFrames(chunk.data(), request), request);
            if (read <= 0)
                break;
            for (int64_t i = 0; i < read; ++i)
            {
                // Frames are interleaved, so frame i has its left sample at 2 * i and its right
                // one at 2 * i + 1.
                left.push_back(chunk[static_cast<size_t>(2 * i)]);
                right.push_back(chunk[static_cast<size_t>(2 * i + 1)]);
            }
            position += read;
        }
        return position == limit;
    }
    catch (const std::bad_alloc&)
    {
        CLog::LogError(kCategory, "libsndfile: not enough memory to read sample file");
    }
    return false;
}

bool ReadWavetableFile(std::string_view pathBytes, std::vector<float>& samples, int& cycleCount)
{
    // The path ends at the first null byte; without one, find gives npos and the whole view is
    // taken.
    const std::string path(pathBytes.substr(0, pathBytes.find('\0')));
    SampleFile file;
    if (!file.Open(path) || !file.IsOpen() || file.info.frames < 0)
        return false;

    // Integer division drops an incomplete cycle at the end: a file two and a half cycles long
    // counts as 2.
    int64_t cycles = file.info.frames / kWavetableCycleFrames;
    if (cycles > kMaxWavetableCycles)
        cycles = kMaxWavetableCycles;
    // Stored before the zero test, so a file shorter than one cycle reports 0 along with the
    // failure. The cap above comes first, before the value is narrowed to int.
    cycleCount = static_cast<int>(cycles);
    if (cycles == 0)
        return false;

    const int64_t total = cycles * kWavetableCycleFrames;
    // Filled with zeros up front, so a read that ends early leaves silence in the remaining frames
    // and the size still matches cycleCount.
    samples.assign(static_cast<size_t>(total), 0.0f);
    if (file.info.channels == 1)
    {
        file.ReadFrames(samples.data(), total);
    }
    else if (file.info.channels == 2)
    {
        std::array<float, 2 * kWavetableChunkFrames> chunk;
        int64_t position = 0;
        while (position < total)
        {
            const int64_t read = file.ReadFrames(chunk.data(), std::min(kWavetableChunkFrames, total - position));
            if (read <= 0)
                break;
            // Keeps the first channel of each stereo pair; the second is read and dropped.
            for (int64_t i = 0; i < read; ++i)
                samples[static_cast<size_t>(position + i)] = chunk[static_cast<size_t>(2 * i)];
            position += read;
        }
    }
    file.Close();
    return true;
}

} // namespace Corvell::JuceCorvellLib
