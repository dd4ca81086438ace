#pragma once

/** Reads a preset record from the text-archive form without the archive library, for the form
    this version writes and nothing else.

    It takes only what PresetTextWriter writes: library version 10, class version 7 of the
    record and its identifiers, one blank between tokens, numbers without sign or leading
    zeros where the writer writes none, the class information where the writer puts it. Any
    other text (older versions, other spacing, an error) is declined without touching the
    record, and the caller reads it with the library, which also reports its errors. What it
    accepts it reads exactly as PresetData::FromTextArchive does (checked by a fuzz target that
    feeds both readers).
    @code
    PresetData preset;
    if (!PresetTextReader::Read(bytes, preset))
        PresetData::FromTextArchive(preset, stream);
    @endcode
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <string_view>

namespace Corvell::JuceCorvellLib::PresetTextReader
{

/** Replaces `preset` with the record `bytes` hold; false (record untouched) when the text is not
    in the written form or the global locale is not the classic one. Never throws. */
bool Read(std::string_view bytes, PresetData& preset) noexcept;

} // namespace Corvell::JuceCorvellLib::PresetTextReader
