#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The keys of a preset identity's metadata map. Typed fields of the record are mirrored under
    them; a field at its "absent" value has its key erased, so stale entries never survive a save.
    Keys that are not listed here stay in the map unchanged. */
namespace PresetMetadataKeys
{
inline constexpr std::string_view kPlaylistPreset = "PlaylistPreset";
inline constexpr std::string_view kPlaylistPresetMappingInitialized = "PlaylistPresetMappingInitialized";
inline constexpr std::string_view kInstrumentPart1 = "InstrumentPart1";
inline constexpr std::string_view kInstVersionPart1 = "InstVersionPart1";
inline constexpr std::string_view kInstrumentPart2 = "InstrumentPart2";
inline constexpr std::string_view kInstVersionPart2 = "InstVersionPart2";
inline constexpr std::string_view kInstrumentPart1VariationIdx = "InstrumentPart1VariationIdx";
inline constexpr std::string_view kInstrumentPart2VariationIdx = "InstrumentPart2VariationIdx";
inline constexpr std::string_view kQXVersionFirst = "QXVersionFirst";
inline constexpr std::string_view kQXVersionLast = "QXVersionLast";
inline constexpr std::string_view kOriginalPackName = "OriginalPackName";
inline constexpr std::string_view kOriginalPresetName = "OriginalPresetName";
inline constexpr std::string_view kOriginalFactory = "OriginalFactory";
inline constexpr std::string_view kArtist = "Artist";
inline constexpr std::string_view kSubtype = "Subtype";
inline constexpr std::string_view kType = "Type";
inline constexpr std::string_view kCharacteristics = "Characteristics";
inline constexpr std::string_view kHardwareVersion = "HardwareVersion";
inline constexpr std::string_view kIsInitPreset = "IsInitPreset";
inline constexpr std::string_view kTags = "Tags";                     ///< never written: erased before storing
inline constexpr std::string_view kSampleDuration = "SampleDuration"; ///< only from archives of version 6

/** Every key, in the order of the table above. */
inline constexpr std::string_view kAll[] = {
    kPlaylistPreset, kPlaylistPresetMappingInitialized, kInstrumentPart1, kInstVersionPart1,
    kInstrumentPart2, kInstVersionPart2, kInstrumentPart1VariationIdx, kInstrumentPart2VariationIdx,
    kQXVersionFirst, kQXVersionLast, kOriginalPackName, kOriginalPresetName, kOriginalFactory,
    kArtist, kSubtype, kType, kCharacteristics, kHardwareVersion, kIsInitPreset, kTags,
    kSampleDuration,
};

/** The value text of a set flag. */
inline constexpr std::string_view kFlagSetValue = "1";
} // namespace PresetMetadataKeys

} // namespace Corvell::JuceCorvellLib
