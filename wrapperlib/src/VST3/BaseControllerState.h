#pragma once

/** The pieces of the plug-in state stream: one preset record as a text archive, with nothing
    of ours before or after it. A host may hand it back behind a prefix of its own or inside a
    VST2 bank chunk; the archive is then found by its signature.
    @code
    if (!WriteStateArchive(*stream, record))
        return kResultFalse;      // the host took fewer bytes than the archive has
    @endcode
    Streams come from outside: sizes are bounded before anything is read.
*/

#include "basictools/constants/SourceFileConstants.h"
#include "jucecorvelllib/src/Preset/PresetData.h"

#include "pluginterfaces/base/ibstream.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

/** How every archive begins (25 bytes). */
inline constexpr std::string_view kStateSignature = Corvell::StateSignature;

/** Largest state accepted from or written to a host stream. */
inline constexpr int64_t kMaxStateStreamSize = 256ll * 1024 * 1024;

/** Writes `record` as one archive with one write; false when the host took fewer bytes. The
    archive writer brings the record's metadata up to date, hence the record by value: a caller
    done with its record moves it in rather than having it copied. */
bool WriteStateArchive(Steinberg::IBStream& stream, JuceCorvellLib::PresetData record);

/** Parses the rest of the stream as one whole archive into `record`; throws on any error and
    then leaves `record` unchanged. */
JuceCorvellLib::PresetData& ReadStateArchive(JuceCorvellLib::PresetData& record, Steinberg::IBStream& stream);

/** Whether the stream continues with the signature (and more); the position is kept. */
bool StreamStartsWithStateSignature(Steinberg::IBStream& stream);

/** Moves the stream to the signature in its rest: the only one, the second of several, or
    (logged) the current position when there is none. */
void SeekToStateSignature(Steinberg::IBStream& stream);

/** A single file or folder name that cannot climb out of its folder. */
bool IsSafePathComponent(const std::string& name) noexcept;

/** Whether `relative` ("/" separated) names something inside the canonical `root`. */
bool IsInsideRoot(const std::filesystem::path& root, const std::string& relative);

} // namespace Corvell::WrapperLib
