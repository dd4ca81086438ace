#pragma once

/** A direct reader of a preset file's identifier, for listing folders of presets quickly.

    The text archive reader costs tens of thousands of instructions per file before the first
    field (stream and locale set-up, a sentry and a locale facet per number). The files this
    product writes all have one exact layout: the header of library version 10, a record of
    class version 7, single blanks between the fields, and class information once per type.
    This reader parses that layout from bytes in memory and answers false for anything else
    (another version, other blanks, a number the archive would read otherwise, too few bytes),
    so that the caller reads the file through the archive as before.
    @code
    PresetDataId id;
    if (!PresetIdHeadReader::Read(bytes, id))
        ReadThroughTheArchive(path, id);
    @endcode
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib::PresetIdHeadReader
{

/** Bytes read from the start of a file: a page, which the identifier of a written preset
    fits inside unless its texts are long (those files are read through the archive). The
    kernel copies what is asked for, so the whole file would cost more. */
inline constexpr std::size_t kHeadBytes = 4096;

/** Fills `id` from the head of a preset file's bytes, as the archive reader of the identifier
    would, when they have the written layout; false (with `id` unspecified) otherwise. Throws
    what the archive reader throws for the same metadata (a number that is not one). */
bool Read(std::string_view bytes, PresetDataId& id);

/** The first bytes of a file, in a buffer that is not cleared before the read. */
struct FileHead
{
    char mBytes[kHeadBytes];
    std::size_t mSize = 0;

    std::string_view View() const noexcept { return { mBytes, mSize }; }
};

/** Reads up to kHeadBytes from the start of the file at `path` with one read. False when it
    cannot be opened or read. */
bool ReadFileHead(const std::string& path, FileHead& head);

} // namespace Corvell::JuceCorvellLib::PresetIdHeadReader
