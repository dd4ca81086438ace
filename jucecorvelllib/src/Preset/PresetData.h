#pragma once

/** The preset record, its identifier and their text-archive form.

    A preset travels through the system as one value record: the parameter values, the
    identifier with the name, pack, instrument and descriptive metadata, and for container
    presets the identifiers of the presets held in its slots.
    @code
    PresetData preset;
    if (PresetData::ReadPresetFile(path, preset, 0))
        CLog::Log("preset", kLogInfo, preset.mId.GetDescriptionText());
    @endcode

    Archive layout: every class is a plain serializable class of a boost text archive; the
    writers always write the current class versions, the readers accept every version up to 9.
    Collections are read through bounded loaders, so an archive from outside cannot make a
    reader allocate without limit; a failed read leaves the target record untouched.
*/

#include "jucecorvelllib/src/Preset/vocabularies/CharacteristicsText.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class PresetValidationReport;

/** Single or multi (container) preset. Only eMode_Multi counts as multi in every test. */
enum PresetDataMode : std::int32_t
{
    eMode_Single = 0,
    eMode_Multi = 1,
};

/** Instrument keys of container presets, and the product's own key. */
inline constexpr std::uint32_t kContainerKeyFirstGeneration = 1;
inline constexpr std::uint32_t kContainerKeyOther = 50;
inline constexpr std::uint32_t kContainerKeySecondGeneration = 60;
inline constexpr std::uint32_t kProductInstrumentKey = 82;

/** Keys 1, 50 and 60. */
constexpr bool IsContainerInstrumentKey(std::uint32_t key) noexcept
{
    return key == kContainerKeyFirstGeneration || key == kContainerKeyOther || key == kContainerKeySecondGeneration;
}

/** Option bits of ReadPresetId and ReadPresetFile. */
enum PresetReadOptions : std::uint32_t
{
    kPresetReadCheckFileSystem = 1u << 0, ///< make name and pack agree with the file's name and folder
    kPresetReadConvertLegacy = 1u << 1,   ///< ReadPresetId: legacy type names; ReadPresetFile: Normalise
};

/** Upper bounds of what an archive from outside may declare. */
inline constexpr std::size_t kMaxArchiveCollectionSize = std::size_t{1} << 20;
inline constexpr std::size_t kMaxArchiveTextSize = std::size_t{1} << 24;

/** The identifier and descriptive metadata of one preset. A plain value record. */
class PresetDataId
{
public:
    PresetDataId() = default;
    /** Pack, name, type and sound designer; every other member at its default. */
    PresetDataId(std::string packName, std::string name, std::string type = {}, std::string soundDesigner = {});

    std::string mName;
    std::string mPackName;
    std::uint32_t mInstrumentKey = 0;
    std::string mSoundDesigner;
    std::string mLegacyType = "Unknown";
    std::string mFallbackType = "Custom"; ///< never archived
    std::vector<std::string> mLegacyCharacteristics;
    bool mIsFactory = false;
    bool mIsFavorite = false;
    std::string mComment;
    std::uint64_t mTimeLastSave = 0; ///< seconds since 1970-01-01 UTC
    std::string mInstrumentVersion;
    std::int32_t mVariationIndex = -1; ///< -1: not yet computed
    std::uint8_t mFlag1 = 0;
    std::uint8_t mFlag2 = 0;
    std::uint8_t mFlag3 = 0;
    std::int32_t mMode = eMode_Single;
    std::int32_t mHideInBrowser = 0; ///< the database's hide_in_browser of the preset; never archived
    std::vector<std::int32_t> mProductIds;
    std::string mVersion5Text;
    std::map<std::string, std::string> mMetadata;

    // Stored through mMetadata from class version 7 on.
    std::int32_t mPlaylistPreset = 0;
    bool mPlaylistPresetMappingInitialized = false;
    std::int32_t mHardwareVersion = -1;
    std::int32_t mIsInitPreset = -1;
    std::string mOriginalPackName;
    std::string mOriginalPresetName;
    bool mOriginalFactory = false;
    std::uint32_t mInstrumentKeyPart1 = 0;
    std::uint32_t mInstrumentKeyPart2 = 0;
    std::int32_t mVariationIndexPart1 = -1;
    std::int32_t mVariationIndexPart2 = -1;
    std::string mContainerVersionFirst;
    std::string mContainerVersionLast;
    std::string mInstrumentVersionPart1;
    std::string mInstrumentVersionPart2;
    std::string mArtist;
    std::string mSubtype;
    std::string mType;
    CharacteristicsMap mCharacteristics;

    // Runtime marks: copied with the record, never archived, never compared.
    std::string mSource;                 ///< where the record came from
    std::string mStateOrigin;            ///< the source of the host state it was read beside
    bool mConvertedToMulti = false;      ///< a single preset was converted to multi
    bool mConvertedPartsToMulti = false; ///< that conversion found both part keys set
    bool mFromSavedState = false;        ///< read from a host's saved state

    /** One line for log messages: "p : name sd :  pk : pack i : ... (User)". */
    std::string GetDescriptionText() const;
    /** Instrument display name / "Factory" or "User" / pack / name, with "/" separators. */
    std::string GetRelativePath() const;
    /** {"path"} for factory presets; user presets add "preset_name", "type_name", "instrument_name". */
    nlohmann::json GetBrowserFields() const;
    /** Multi preset of key 1 or 60 with both part keys set. */
    bool IsTwoPartPreset() const noexcept;
    /** Compares the archived descriptive fields; variation, part fields and metadata take no part. */
    bool operator==(const PresetDataId& other) const;
    /** Takes what describes the preset from `file`, the identifier its own file holds: designer,
        artist, comment, like, types and characteristics. Name, bank and the rest stay; true
        when anything changed. */
    bool TakeDescriptiveFields(const PresetDataId& file);

    /** Writes the metadata keys from the typed members (done before every archive write). */
    void UpdateMetadataFromMembers();
    /** Fills the typed members from the metadata keys; throws std::invalid_argument or
        std::out_of_range for a number that is not one. */
    void UpdateMembersFromMetadata();
    /** The metadata map as a write stores it: mMetadata updated from the typed members. */
    std::map<std::string, std::string> BuildMetadata() const;

    // Clean-ups (defined with the clean-ups).
    bool FilterCharacteristics();
    bool FixTypeFromSubtype();
    bool UpdateTypesFromLegacy();

    template <class Archive>
    void save(Archive& ar, unsigned version) const;
    template <class Archive>
    void load(Archive& ar, unsigned version);
    template <class Archive>
    void serialize(Archive& ar, unsigned version);
};

/** Appends the value to the list of that type, creating the list when the type is absent. */
void AddCharacteristicValue(const std::string& value, const std::string& typeName, CharacteristicsMap& characteristics);

/** One archived flag: the whole content of a preset's ".info" side file (the favourite flag),
    and in the preset manager's state whether the edited preset differs from its file. */
class PresetDataFactoryModified
{
public:
    bool mIsFavorite = false;

    /** The flag read as the edited state's modified flag. */
    bool IsModified() const noexcept { return mIsFavorite; }
    void SetModified(bool modified) noexcept { mIsFavorite = modified; }

    template <class Archive>
    void serialize(Archive& ar, unsigned version);
};

/** The preset record: parameter values, own identifier and, for container presets, children. */
class PresetData
{
public:
    PresetData() = default;
    explicit PresetData(const PresetDataId& id);

    std::map<std::string, float> mParameters;
    std::map<std::string, std::string> mStringParameters;
    PresetDataId mId;
    std::vector<PresetDataId> mChildren;                  ///< slot n at position n-1
    std::vector<std::vector<PresetDataId>> mSlotChildren; ///< children of the preset put into slot n

    void SetStringParameter(const std::string& name, const std::string& value);

    // Instrument keys
    std::uint32_t GetMainInstrumentKey() const;
    std::uint32_t GetBrowsedInstrumentKey() const;
    std::uint32_t GetSlotInstrumentKey(std::uint32_t slot) const;
    std::int32_t GetSlotVariationIndex(std::uint32_t slot) const;
    std::string GetSlotInstrumentVersion(std::uint32_t slot) const;
    bool RefreshPartKeys();

    // Preset files
    static bool ReadPresetId(const std::string& path, PresetDataId& id, std::uint32_t options);
    static bool ReadPresetFile(const std::string& path, PresetData& preset, std::uint32_t options);
    /** Writes beside the target, reads back, and only then replaces the target. */
    static bool WritePresetFile(const std::string& path, PresetData& preset);
    bool SaveToFileFromFullPath(const std::string& path);
    bool SaveToFile(const std::string& rootFolder);
    /** Makes the identifier's name and pack agree with the file's name and folder (in memory). */
    static void CheckPresetDataAgainstFileSystem(const std::string& path, PresetDataId& id);
    static bool ReadInfoFile(const std::string& presetPath, PresetDataId& id);
    static bool WriteInfoFile(const std::string& presetPath, const PresetDataId& id);
    /** The ".info" side file of a preset file: A/"FactoryEdit"/R/T/B/(N + ".info"), below the
        writable presets root for a preset of the bundle. */
    static std::string GetInfoFilePath(const std::string& presetPath);
    static std::ostream& ToTextArchive(std::ostream& os, PresetData& preset);
    /** Reads one record; throws on any error and then leaves the record unchanged. */
    static PresetData& FromTextArchive(PresetData& preset, std::istream& is);
    bool DiffersFrom(const PresetData& other) const;
    void ValidatePresetName(PresetValidationReport& report, const std::string& diskFileName) const;

    /** Replaces non-finite parameter values by 0 and brings every identifier's metadata up to date. */
    void PrepareForArchive();
    /** mParameters with every NaN or infinite value replaced by 0. */
    std::map<std::string, float> FiniteParameters() const;

    // Multi-slot conversions
    bool ConvertPresetToPatcherySlot(std::uint32_t slot, std::int32_t mode);
    bool ConvertPatcherySlotToPluginSingle(std::uint32_t slot, bool keepName);
    bool ReplacePatcherySlotWithPluginSingle(std::uint32_t slot, const PresetData& source);
    bool RemoveSlot(std::uint32_t slot);
    bool ConvertPresetChildXToChildY(std::int32_t x, std::int32_t y);

    // Clean-ups
    bool RemoveParameters(const std::vector<std::string>& floatNames, const std::vector<std::string>& textNames);
    bool RemoveMacrosParameters(std::int32_t slot, std::optional<std::uint32_t> macroIndex = std::nullopt);
    bool RemoveMacroMappings();
    bool ResetMacroNames(std::optional<std::uint32_t> macroIndex = std::nullopt);
    bool RemoveReservedStateParams();
    bool SetFxSelectorsFromFirstChild();
    bool ComputeInstrumentVariation();

    // Mapped parameters
    bool Normalise();
    bool NormaliseSlot(std::uint32_t slot);
    void RebaseMappedIndices(std::uint32_t low, std::uint32_t high);
    void RemapMacroMappings(const std::string& slotPrefix, const std::string& macroName,
                            const std::vector<std::uint32_t>& oldIndices, std::int32_t newBase);
    void ShiftMacroMappings(const std::string& slotPrefix, const std::string& macroName,
                            const std::vector<std::uint32_t>& thresholds, const std::vector<std::int32_t>& deltas);
    static PresetData CopySlotFrom(const PresetDataId& slotId, const PresetData& source, std::uint32_t slot,
                                   std::uint32_t instrumentKey);

    // Folders, versions and variations
    static void SetVersionForContainer60(std::uint32_t instrumentKey, PresetDataId& id, bool stampLast);
    bool UpdateVariationIndexes(std::uint32_t part);
    bool CheckVariationIndexes(std::uint32_t part);

    template <class Archive>
    void save(Archive& ar, unsigned version) const;
    template <class Archive>
    void load(Archive& ar, unsigned version);
    template <class Archive>
    void serialize(Archive& ar, unsigned version);
};

/** Load-only view: the leading part of a PresetData body (the identifier) and nothing more. */
class PresetDataParseHelper
{
public:
    PresetDataId mId;

    template <class Archive>
    void serialize(Archive& ar, unsigned version);
};

/** Root / ("Factory" or "User") / pack / name. */
std::string BuildPresetFilePath(const PresetDataId& id, const std::string& rootFolder, bool isFactory);
std::string GetPresetsRootFolder();
std::string GetDefaultPresetPath(const std::string& name);
bool VersionAStrictlyGreaterThanVersionB(const std::string& versionA, const std::string& versionB);
bool IsVariationIndexValid(std::uint32_t instrumentKey, std::int32_t index);
void ValidateReferencedFile(PresetValidationReport& report, const PresetData& preset, const std::wstring& path,
                            const std::string& fileName);

/** Validator check of a preset file's archive header; returns the class version digit (-1 when
    there is none). */
int PresetArchiveHeaderCheck(PresetValidationReport& report, const std::string& path);

} // namespace Corvell::JuceCorvellLib

#include "jucecorvelllib/src/Preset/PresetArchive.h"
