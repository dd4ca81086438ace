#pragma once

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** What the preset browser asks the preset manager to load.
    @code
    PresetLoadRequest request;
    request.mPath = path;
    request.mPart = 1;
    manager.RequestPresetLoad(request);
    @endcode
*/
struct PresetLoadRequest
{
    std::string mPath;                  ///< the preset file
    std::int32_t mPart = 0;             ///< 0 the whole preset, n >= 1 part n of a multi
    std::uint32_t mInstrumentKey = 0;   ///< the instrument the requester expects
    std::int32_t mReadOption = 0;       ///< options of PresetData::ReadPresetFile
    bool mNotify = false;               ///< mark the preset changed and tell the listeners once in
    std::int32_t mAsync = 1;            ///< 0: load in the caller's thread

    bool IsAsync() const noexcept { return mAsync != 0; }
};

} // namespace Corvell::JuceCorvellLib
