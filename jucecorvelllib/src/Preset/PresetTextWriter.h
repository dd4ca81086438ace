#pragma once

/** Writes a preset record in the text-archive form without the archive library.

    The bytes are those PresetData::ToTextArchive writes: the same header, the same class
    information at the first use of each archived type, the same tokens and the closing line
    end. The library's writer costs most of a host's getState; this one only appends to a text.
    Numbers are written as the "C" locale writes them, so the writer declines (and the caller
    uses the library) while the program's global locale is another one.
    @code
    std::string text;
    if (!PresetTextWriter::Write(preset, text))
        text = ...; // PresetData::ToTextArchive
    @endcode
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <string>

namespace Corvell::JuceCorvellLib::PresetTextWriter
{

/** Prepares `preset` as ToTextArchive does and appends its archive to `out`; false (nothing
    appended, nothing prepared) when the global locale is not the classic one. */
bool Write(PresetData& preset, std::string& out);

} // namespace Corvell::JuceCorvellLib::PresetTextWriter
