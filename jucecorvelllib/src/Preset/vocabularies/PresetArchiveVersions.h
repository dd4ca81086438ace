#pragma once

namespace Corvell::JuceCorvellLib
{

/** The class versions under which the preset archive registers its types; writers always write
    these versions. Types are registered by their static type, never by an exported class name. */
namespace PresetArchiveVersions
{
inline constexpr unsigned kPresetData = 7;
inline constexpr unsigned kPresetDataId = 7;
inline constexpr unsigned kPresetDataFactoryModified = 7;
inline constexpr unsigned kFileToImport = 1;
inline constexpr unsigned kPresetDataParseHelper = 0; ///< registered with a reader only

/** Every container of the archive: lists of PresetDataId, of lists of PresetDataId, of
    FileToImport, of texts and of 32-bit integers; maps from text to float and to text; pairs of
    text with float and with text. */
inline constexpr unsigned kContainers = 0;
} // namespace PresetArchiveVersions

} // namespace Corvell::JuceCorvellLib
