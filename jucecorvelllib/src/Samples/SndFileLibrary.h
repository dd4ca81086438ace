#pragma once

#include "basictools/resources/DynamicLibrary.h"

// Declarations and types only: the module never links libsndfile, every entry is bound by name.
#include <sndfile.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The audio-file library, loaded at run time and bound entry point by entry point.

    The system's "libsndfile.so.1" is found by the loader through its soname. Each callable
    stays empty when its symbol is missing; calling an empty one raises std::bad_function_call.
    @code
    SndFileLibrary& library = SndFileLibrary::Instance(); // throws when it cannot be loaded
    SF_INFO info {};
    SNDFILE* file = library.sf_open("/home/me/kick.wav", SFM_READ, &info);
    @endcode
*/
class SndFileLibrary
{
public:
    static constexpr const char* kLibraryName = "libsndfile.so.1";

    SndFileLibrary() = default;
    ~SndFileLibrary() { Unload(); }
    SndFileLibrary(const SndFileLibrary&) = delete;
    SndFileLibrary& operator=(const SndFileLibrary&) = delete;

    /** The process-wide table, bound on first use and unbound when the module goes. Throws
        std::runtime_error when the library cannot be loaded; the next call tries again. */
    static SndFileLibrary& Instance();

    /** Clears the table and binds `library` (a soname or an absolute path). Throws
        std::runtime_error "ERROR : unable to load libsndfile at <library>: <reason>". */
    void Load(const std::string& library = kLibraryName);

    /** Frees the library and empties every callable. */
    void Unload() noexcept;

    /** Whether a library is held. */
    bool IsLoaded() const noexcept { return mModule.GetHandle() != nullptr; }

    std::function<SNDFILE*(const char*, int, SF_INFO*)> sf_open;
    /** Absent from the Linux build of the library; stays empty there. */
    std::function<SNDFILE*(const wchar_t*, int, SF_INFO*)> sf_wchar_open;
    std::function<int(SNDFILE*)> sf_close;
    std::function<sf_count_t(SNDFILE*, float*, sf_count_t)> sf_readf_float;
    std::function<sf_count_t(SNDFILE*, sf_count_t, int)> sf_seek;
    std::function<const char*(SNDFILE*)> sf_strerror;
    std::function<void(SNDFILE*)> sf_write_sync;
    std::function<sf_count_t(SNDFILE*, const float*, sf_count_t)> sf_writef_float;
    std::function<SF_CHUNK_ITERATOR*(SNDFILE*, const SF_CHUNK_INFO*)> sf_get_chunk_iterator;
    std::function<int(const SF_CHUNK_ITERATOR*, SF_CHUNK_INFO*)> sf_get_chunk_size;
    std::function<int(const SF_CHUNK_ITERATOR*, SF_CHUNK_INFO*)> sf_get_chunk_data;
    std::function<SNDFILE*(SF_VIRTUAL_IO*, int, SF_INFO*, void*)> sf_open_virtual;
    std::function<int(SNDFILE*, int, void*, int)> sf_command;
    std::function<sf_count_t(SNDFILE*, short*, sf_count_t)> sf_readf_short;

private:
    void ClearEntries() noexcept;

    DynamicLibrary mModule;
};

/** One audio file opened for reading, owned by its user and used by one thread at a time.

    A file that cannot be read, including when the library itself cannot be loaded, is only
    a false answer (the missing library is logged under "audio_engine").
    @code
    SampleFile file;
    std::vector<float> left, right;
    if (file.Open(path) && file.ReadChannels(left, right, 0))
        ...
    @endcode
*/
class SampleFile
{
public:
    /** Reads through the process-wide library. */
    SampleFile() noexcept = default;
    /** Reads through `library`, which must outlive the file. */
    explicit SampleFile(SndFileLibrary& library) noexcept : mLibrary(&library) {}
    ~SampleFile() { Close(); }
    SampleFile(const SampleFile&) = delete;
    SampleFile& operator=(const SampleFile&) = delete;

    /** Opens a UTF-8 path for reading, closing any open file first. An empty path opens
        nothing and answers true. */
    bool Open(const std::string& path);

    /** Closes the open file, if any; a failed close is logged. */
    void Close() noexcept;

    /** Reads up to `frames` interleaved frames into `buffer`; 0 without an open file. */
    int64_t ReadFrames(float* buffer, int64_t frames);

    /** Reads a mono or stereo file into one vector per channel (mono leaves `right` alone),
        at most `maxMilliseconds` of it unless that is 0. False for other channel counts, a
        short read (the vectors then hold the frames read) or a length that cannot be held in
        memory. The vectors grow as frames arrive, not to the length the header claims. */
    bool ReadChannels(std::vector<float>& left, std::vector<float>& right, uint64_t maxMilliseconds);

    bool IsOpen() const noexcept { return handle != nullptr; }

    SNDFILE* handle = nullptr;
    SF_INFO info{};

private:
    /** The library to read through; null (logged) when it cannot be loaded. */
    SndFileLibrary* GetLibrary() noexcept;

    SndFileLibrary* mLibrary = nullptr;
    SndFileLibrary* mOpenedWith = nullptr;
};

/** The frames of one wavetable cycle and the most cycles read from a file. */
inline constexpr int64_t kWavetableCycleFrames = 2048;
inline constexpr int kMaxWavetableCycles = 256;

/** Reads whole cycles of a wavetable file (its left channel) named by the UTF-8 text of
    `pathBytes` up to its first NUL. False when it cannot be opened or holds no whole cycle;
    `cycleCount` is left alone when it cannot be opened. */
bool ReadWavetableFile(std::string_view pathBytes, std::vector<float>& samples, int& cycleCount);

} // namespace Corvell::JuceCorvellLib
