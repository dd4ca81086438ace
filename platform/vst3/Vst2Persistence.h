#pragma once

/** Reader of the VST 2.x bank and program records ("CcnK" with "FxBk", "FBCh", "FxCk" or "FPCh"),
    optionally behind the 8-byte "VstW" wrapper header.

    Hosts hand this form to a VST3 class that replaces a VST2 plug-in. The record comes from
    outside: every size and count is checked against the bytes the stream still holds before
    anything is allocated, and a stream that does not hold a whole record gives no state.

    @code
    if (auto state = Steinberg::Vst::tryVst2StateLoad(*stream))
        applyChunk(state->chunk);
    @endcode
*/

#include "pluginterfaces/base/ibstream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Steinberg::Vst
{

/** One program of a bank, or a program record on its own. */
struct Vst2xProgram
{
    std::vector<float> values;      ///< parameter values of a "FxCk" program
    std::string name;               ///< at most 28 bytes in the file
    std::vector<int8> chunk;        ///< opaque data of a "FPCh" program
    int32 fxUniqueID = 0;
    int32 fxVersion = 0;
};

struct Vst2xState
{
    std::vector<Vst2xProgram> programs;  ///< the programs of a "FxBk" bank, or the single program
    std::vector<int8> chunk;             ///< opaque data of a "FBCh" bank or of a "FPCh" program
    int32 fxUniqueID = 0;
    int32 fxVersion = 0;
    int32 currentProgram = 0;
    bool isBypassed = false;             ///< from the "VstW" header
    bool isBank = true;
};

/** Largest opaque chunk accepted from a stream. */
inline constexpr int64 kMaxVst2ChunkSize = 256ll * 1024 * 1024;

/** Reads a bank or program record from the stream's current position. Gives no state (and
    puts the stream back where it was) when the bytes are not such a record, when the record is
    cut short, or when `expectedUniqueId` is given and the record's id differs. */
std::optional<Vst2xState> tryVst2StateLoad(IBStream& stream, std::optional<int32> expectedUniqueId = {});

} // namespace Steinberg::Vst
