#pragma once

#include <cstdint>
#include <string>

namespace Corvell::WrapperLib
{

/** One request to load a preset file into the whole preset (part 0) or one part (1, 2). */
struct PresetLoadRequest
{
    std::string mPath;
    int32_t mPart = 0;
    /** The instrument the requester expects the file to hold. */
    int32_t mInstrumentKey = 0;
    /** Passed through to the file reader. */
    int32_t mReadOption = 0;
    /** Mark the preset as changed and tell the listeners once it is in. */
    bool mNotify = false;
    /** 1: prepared on the loader thread; 0: in the calling thread. */
    int32_t mAsync = 1;
};

/** The results a load reports to whoever asked for it (the browser's toolbar). */
enum PresetLoadResult : int32_t
{
    kPresetLoadDone = 0,
    kPresetLoadFileMissing = 1,
    kPresetLoadFailed = 2,
};

} // namespace Corvell::WrapperLib
