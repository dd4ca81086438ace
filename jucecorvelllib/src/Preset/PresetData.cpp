/*
 * Keeps the two forms of a preset identifier in step, the typed members and the text map
 * mMetadata, and answers questions about instruments, slots and differences between preset
 * records. Before a write the members are the source and the map is brought up to date from them;
 * after a read the map is the source and the members are refilled from it. A default value is
 * stored as a missing key, so both directions must agree on each default. The last part frames the
 * boost text archive: it writes and checks the header itself and reads texts under a size limit.
 */
#include "jucecorvelllib/src/Preset/PresetData.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetLog.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/PresetFolderWords.h"
#include "jucecorvelllib/src/Preset/vocabularies/PresetMetadataKeys.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace Keys = PresetMetadataKeys;

// ---------------------------------------------------------------------------------------------
// PresetDataId

PresetDataId::PresetDataId(std::string packName, std::string name, std::string type, std::string soundDesigner)
    : mName(std::move(name)), mPackName(std::move(packName)), mSoundDesigner(std::move(soundDesigner)),
      mType(std::move(type))
{
}

namespace
{

/** A metadata key, found in the table of keys when the program is built. */
struct MetadataKey
{
    // The index starts at the table size, which stands for "not found". Being consteval, the
    // search leaves no cost at run time.
    consteval MetadataKey(std::string_view key) : index(std::size(Keys::kAll))
    {
        for (std::size_t i = 0; i < std::size(Keys::kAll); ++i)
            if (Keys::kAll[i] == key)
                index = i;
        // Reaching a throw during constant evaluation is a compile error, so a key missing from
        // the table stops the build. KeyText can therefore index its array without a range check.
        if (index == std::size(Keys::kAll))
            throw "not a metadata key";
    }
    std::size_t index;
};

/** The key as a string made once: the map is searched by std::string, and most keys are too
    long for one to be built without an allocation. Never destroyed: a population still
    running while the process exits reads them. */
const std::string& KeyText(MetadataKey key)
{
    // The lambda runs once, on the first call. The language guards the initialisation of a local
    // static, so threads arriving together wait until the array is complete.
    static const auto& texts = *[] {
        auto* all = new std::array<std::string, std::size(Keys::kAll)>;
        for (std::size_t i = 0; i < all->size(); ++i)
            (*all)[i] = std::string(Keys::kAll[i]);
        return all;
    }();
    return texts[key.index];
}

// An absent value is expressed by erasing the key, not by storing an empty text: IntOr and
// TextOrEmpty turn a missing key back into the default, while an empty text would make
// ParseWholeInt throw. The caller's value is computed even when `present` is false.
void SetOrErase(std::map<std::string, std::string>& map, MetadataKey key, bool present, std::string_view value)
{
    const std::string& text = KeyText(key);
    if (!present)
    {
        map.erase(text);
        return;
    }
    // Assigned in place: the stored text keeps its buffer.
    const auto at = map.lower_bound(text);
    // lower_bound returns either the entry itself or the place where it belongs, so the same
    // iterator serves as the insertion hint and the tree is not searched twice.
    if (at != map.end() && at->first == text)
        at->second.assign(value);
    else
        map.emplace_hint(at, text, value);
}

void SetTextOrErase(std::map<std::string, std::string>& map, MetadataKey key, const std::string& text)
{
    SetOrErase(map, key, !text.empty(), text);
}

std::string_view CatalogueName(std::uint32_t key)
{
    return GetInstrumentBaseName(key);
}

/** Brings a metadata map up to date with the identifier's typed members. */
void WriteMembersInto(const PresetDataId& id, std::map<std::string, std::string>& map)
{
    // No member carries the tags, so a tags entry that came in with the map is dropped at the
    // first update.
    map.erase(KeyText(Keys::kTags));
    // Zero and negative numbers both count as "none" and read back as 0. The temporary from
    // to_string lives until the call ends, so passing it as a view is valid.
    SetOrErase(map, Keys::kPlaylistPreset, id.mPlaylistPreset > 0, std::to_string(id.mPlaylistPreset));
    SetOrErase(map, Keys::kPlaylistPresetMappingInitialized, id.mPlaylistPresetMappingInitialized,
               Keys::kFlagSetValue);

    // The part key decides for its version too: with key 0 a version text is dropped, and with a
    // key set the version is stored even when it is empty.
    SetOrErase(map, Keys::kInstrumentPart1, id.mInstrumentKeyPart1 != 0, std::to_string(id.mInstrumentKeyPart1));
    SetOrErase(map, Keys::kInstVersionPart1, id.mInstrumentKeyPart1 != 0, id.mInstrumentVersionPart1);
    SetOrErase(map, Keys::kInstrumentPart2, id.mInstrumentKeyPart2 != 0, std::to_string(id.mInstrumentKeyPart2));
    SetOrErase(map, Keys::kInstVersionPart2, id.mInstrumentKeyPart2 != 0, id.mInstrumentVersionPart2);

    // The default here is -1, not 0, because 0 is a real variation index. Index 0 is stored as
    // "0"; -1 removes the key and is read back as -1.
    SetOrErase(map, Keys::kInstrumentPart1VariationIdx, id.mVariationIndexPart1 != -1,
               std::to_string(id.mVariationIndexPart1));
    SetOrErase(map, Keys::kInstrumentPart2VariationIdx, id.mVariationIndexPart2 != -1,
               std::to_string(id.mVariationIndexPart2));

    SetTextOrErase(map, Keys::kQXVersionFirst, id.mContainerVersionFirst);
    SetTextOrErase(map, Keys::kQXVersionLast, id.mContainerVersionLast);
    SetTextOrErase(map, Keys::kOriginalPackName, id.mOriginalPackName);
    SetTextOrErase(map, Keys::kOriginalPresetName, id.mOriginalPresetName);
    SetOrErase(map, Keys::kOriginalFactory, id.mOriginalFactory, Keys::kFlagSetValue);

    SetTextOrErase(map, Keys::kArtist, id.mArtist);
    SetTextOrErase(map, Keys::kSubtype, id.mSubtype);
    SetTextOrErase(map, Keys::kType, id.mType);
    SetOrErase(map, Keys::kCharacteristics, !id.mCharacteristics.empty(), PackCharacteristics(id.mCharacteristics));

    // Both numbers use -1 for "not known", so a 0 is stored and stays distinct from a missing key.
    SetOrErase(map, Keys::kHardwareVersion, id.mHardwareVersion != -1, std::to_string(id.mHardwareVersion));
    SetOrErase(map, Keys::kIsInitPreset, id.mIsInitPreset != -1, std::to_string(id.mIsInitPreset));
}

} // namespace

// Works on a copy, so it can be called on a const identifier. Entries that belong to no member are
// carried over, except the tags.
std::map<std::string, std::string> PresetDataId::BuildMetadata() const
{
    auto map = mMetadata;
    WriteMembersInto(*this, map);
    return map;
}

void PresetDataId::UpdateMetadataFromMembers()
{
    // In place: a copy of the map for every identifier of every state written was most of
    // the cost of preparing it.
    WriteMembersInto(*this, mMetadata);
}

namespace
{
// The metadata keys the identifier's members are read from, in the order they are read.
enum MemberKey : std::size_t
{
    kMemberPlaylistPreset,
    kMemberPlaylistMappingInitialized,
    kMemberInstrumentPart1,
    kMemberInstrumentPart2,
    kMemberVariationPart1,
    kMemberVariationPart2,
    kMemberVersionPart1,
    kMemberVersionPart2,
    kMemberContainerVersionFirst,
    kMemberContainerVersionLast,
    kMemberOriginalPackName,
    kMemberOriginalPresetName,
    kMemberArtist,
    kMemberSubtype,
    kMemberType,
    kMemberOriginalFactory,
    kMemberCharacteristics,
    kMemberHardwareVersion,
    kMemberIsInitPreset,
    // Must stay last: its value, 19, is the number of keys above it and sizes both kMemberKeys and
    // the `found` array.
    kMemberKeyCount
};

// Paired with MemberKey by position: entry 4 is the variation of part 1 because
// kMemberVariationPart1 is 4. Two swapped entries still compile but would fill each member from
// the other's key, so change both lists together.
constexpr std::array<std::string_view, kMemberKeyCount> kMemberKeys = {
    Keys::kPlaylistPreset, Keys::kPlaylistPresetMappingInitialized, Keys::kInstrumentPart1,
    Keys::kInstrumentPart2, Keys::kInstrumentPart1VariationIdx, Keys::kInstrumentPart2VariationIdx,
    Keys::kInstVersionPart1, Keys::kInstVersionPart2, Keys::kQXVersionFirst, Keys::kQXVersionLast,
    Keys::kOriginalPackName, Keys::kOriginalPresetName, Keys::kArtist, Keys::kSubtype, Keys::kType,
    Keys::kOriginalFactory, Keys::kCharacteristics, Keys::kHardwareVersion, Keys::kIsInitPreset,
};

/** The whole text as a decimal integer; "12x" fails like "x", with the conversion's own error. */
std::int32_t ParseWholeInt(const std::string& text)
{
    // stoi stops at the first character it can't use and reports how many it consumed: "12x" gives
    // 2 of 3 and is refused. Leading blanks count as consumed, so " 12" passes while "12 " does
    // not. An empty text throws inside stoi.
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size())
        throw std::invalid_argument("stoi");
    return value;
}

// Only a missing key gives the default; a key that is present with a malformed number throws.
std::int32_t IntOr(const std::string* value, std::int32_t absent)
{
    return value == nullptr ? absent : ParseWholeInt(*value);
}

std::string TextOrEmpty(const std::string* value)
{
    return value == nullptr ? std::string() : *value;
}
} // namespace

// A member whose key is missing is reset to its default, so nothing survives from earlier
// contents. Members are assigned one after another, and a number that can't be parsed throws after
// the earlier ones have been replaced.
void PresetDataId::UpdateMembersFromMetadata()
{
    // One walk over the map finds every key: a look-up per key would copy the key text and
    // descend the tree nineteen times for a map that holds a handful of entries.
    std::array<const std::string*, kMemberKeyCount> found {};
    // The pointers collected here refer to values inside mMetadata, so the map must not be changed
    // before the last of them is used. Keys that match no entry are passed over.
    for (const auto& [key, value] : mMetadata)
    {
        for (std::size_t i = 0; i < kMemberKeyCount; ++i)
        {
            if (kMemberKeys[i] == key)
            {
                found[i] = &value;
                break;
            }
        }
    }

    mPlaylistPreset = IntOr(found[kMemberPlaylistPreset], 0);
    // Flags are read as numbers: anything above 0 is true, while "0", a negative number or a
    // missing key is false.
    mPlaylistPresetMappingInitialized = IntOr(found[kMemberPlaylistMappingInitialized], 0) > 0;
    mInstrumentKeyPart1 = static_cast<std::uint32_t>(IntOr(found[kMemberInstrumentPart1], 0));
    mInstrumentKeyPart2 = static_cast<std::uint32_t>(IntOr(found[kMemberInstrumentPart2], 0));
    mVariationIndexPart1 = IntOr(found[kMemberVariationPart1], -1);
    mVariationIndexPart2 = IntOr(found[kMemberVariationPart2], -1);
    mInstrumentVersionPart1 = TextOrEmpty(found[kMemberVersionPart1]);
    mInstrumentVersionPart2 = TextOrEmpty(found[kMemberVersionPart2]);
    mContainerVersionFirst = TextOrEmpty(found[kMemberContainerVersionFirst]);
    mContainerVersionLast = TextOrEmpty(found[kMemberContainerVersionLast]);
    mOriginalPackName = TextOrEmpty(found[kMemberOriginalPackName]);
    mOriginalPresetName = TextOrEmpty(found[kMemberOriginalPresetName]);
    mArtist = TextOrEmpty(found[kMemberArtist]);
    mSubtype = TextOrEmpty(found[kMemberSubtype]);
    mType = TextOrEmpty(found[kMemberType]);
    mOriginalFactory = IntOr(found[kMemberOriginalFactory], 0) > 0;

    if (const auto* packed = found[kMemberCharacteristics])
        mCharacteristics = UnpackCharacteristics(*packed);
    else
        mCharacteristics.clear();

    mHardwareVersion = IntOr(found[kMemberHardwareVersion], -1);
    mIsInitPreset = IntOr(found[kMemberIsInitPreset], -1);
}

std::string PresetDataId::GetDescriptionText() const
{
    std::ostringstream text;
    // Any mode other than 0 is printed as Multi, whereas IsTwoPartPreset accepts eMode_Multi
    // alone.
    text << "p : " << mName << " sd : " << " pk : " << mPackName << " i : " << CatalogueName(mInstrumentKey) << " "
         << mVariationIndex << " t : " << mType << " st : " << mSubtype << " m : "
         << (mMode != 0 ? "Multi" : "Single") << " c : [";
    // A type "Genre" with the values "A" and "B" is printed as " [Genre, A, B] ".
    for (const auto& [type, values] : mCharacteristics)
    {
        text << " [" << type << ", ";
        for (std::size_t i = 0; i < values.size(); ++i)
            text << (i == 0 ? "" : ", ") << values[i];
        text << "] ";
    }
    text << "] (" << GetBankWord(mIsFactory) << ")";
    return text.str();
}

std::string PresetDataId::GetRelativePath() const
{
    std::string path = GetInstrumentFolderName(mInstrumentKey) + "/" + BuildPresetFilePath(*this, {}, mIsFactory);
    // Applied to the whole text, so the result has the same separators whichever kind the path
    // builder used.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

nlohmann::json PresetDataId::GetBrowserFields() const
{
    nlohmann::json fields = nlohmann::json::object();
    fields["path"] = GetRelativePath();
    if (!mIsFactory)
    {
        fields["preset_name"] = mName;
        fields["type_name"] = mType;
        fields["instrument_name"] = std::string(CatalogueName(mInstrumentKey));
    }
    return fields;
}

// Key 50 is a container key as well but is left out here, so a container of that key is not a
// two-part preset even with both part keys set.
bool PresetDataId::IsTwoPartPreset() const noexcept
{
    return mMode == eMode_Multi
           && (mInstrumentKey == kContainerKeyFirstGeneration || mInstrumentKey == kContainerKeySecondGeneration)
           && mInstrumentKeyPart1 != 0 && mInstrumentKeyPart2 != 0;
}

// The legacy type, product ids and mVersion5Text are not compared either, so two equal identifiers
// need not be identical.
bool PresetDataId::operator==(const PresetDataId& other) const
{
    return mName == other.mName && mSoundDesigner == other.mSoundDesigner && mPackName == other.mPackName
           && mArtist == other.mArtist && mType == other.mType && mSubtype == other.mSubtype
           && mInstrumentKey == other.mInstrumentKey && mIsFavorite == other.mIsFavorite
           && mCharacteristics == other.mCharacteristics && mComment == other.mComment
           && mIsFactory == other.mIsFactory && mTimeLastSave == other.mTimeLastSave
           && mInstrumentVersion == other.mInstrumentVersion && mFlag1 == other.mFlag1 && mFlag2 == other.mFlag2
           && mFlag3 == other.mFlag3 && mMode == other.mMode;
}

// Artist, type, subtype and characteristics also have entries in mMetadata, which keep the old
// values until UpdateMetadataFromMembers runs.
bool PresetDataId::TakeDescriptiveFields(const PresetDataId& file)
{
    bool changed = false;
    // Compares before assigning, so `changed` reports a real difference and not merely that a
    // field was visited.
    const auto take = [&changed](auto& field, const auto& value) {
        if (field == value)
            return;
        field = value;
        changed = true;
    };
    take(mSoundDesigner, file.mSoundDesigner);
    take(mArtist, file.mArtist);
    take(mComment, file.mComment);
    take(mIsFavorite, file.mIsFavorite);
    take(mLegacyType, file.mLegacyType);
    take(mType, file.mType);
    take(mSubtype, file.mSubtype);
    take(mLegacyCharacteristics, file.mLegacyCharacteristics);
    take(mCharacteristics, file.mCharacteristics);
    return changed;
}

// A value already in the list is appended a second time.
void AddCharacteristicValue(const std::string& value, const std::string& typeName, CharacteristicsMap& characteristics)
{
    characteristics[typeName].push_back(value);
}

// ---------------------------------------------------------------------------------------------
// PresetData

PresetData::PresetData(const PresetDataId& id) : mId(id)
{
}

void PresetData::SetStringParameter(const std::string& name, const std::string& value)
{
    mStringParameters.insert_or_assign(name, value);
}

// Works on a copy, so the record keeps its NaN and infinite values, unlike after
// PrepareForArchive.
std::map<std::string, float> PresetData::FiniteParameters() const
{
    auto parameters = mParameters;
    for (auto& [name, value] : parameters)
        if (!std::isfinite(value))
            value = 0.0f;
    return parameters;
}

// Changes the record itself: a NaN or infinite parameter is 0 from here on. The metadata is
// refreshed at all three places that hold identifiers: the preset, its slots and the children kept
// for each slot.
void PresetData::PrepareForArchive()
{
    for (auto& [name, value] : mParameters)
        if (!std::isfinite(value))
            value = 0.0f;
    mId.UpdateMetadataFromMembers();
    for (auto& child : mChildren)
        child.UpdateMetadataFromMembers();
    for (auto& list : mSlotChildren)
        for (auto& child : list)
            child.UpdateMetadataFromMembers();
}

// The order of the tests is the rule: own key, product key for a two-part multi, part 1, part 2,
// then the children. A key-60 container with part keys 0 and 12 gives 12; a multi with both set
// gives 82. A key-50 container with both set gives part 1.
std::uint32_t PresetData::GetMainInstrumentKey() const
{
    const auto key = mId.mInstrumentKey;
    if (!IsContainerInstrumentKey(key))
        return key;
    if (mId.IsTwoPartPreset())
        return kProductInstrumentKey;
    if (mId.mInstrumentKeyPart1 != 0)
        return mId.mInstrumentKeyPart1;
    if (mId.mInstrumentKeyPart2 != 0)
        return mId.mInstrumentKeyPart2;
    // Reached when both part keys are 0. The next step looks at both children, so fewer than two
    // gives 0, meaning no instrument.
    if (mChildren.size() < 2)
        return 0;
    return mChildren[0].mInstrumentKey != 0 ? mChildren[0].mInstrumentKey : mChildren[1].mInstrumentKey;
}

// Unlike GetMainInstrumentKey, this ignores the part keys and leaves a multi container under its
// own key. Any other container takes the key of its first child, even if that is 0.
std::uint32_t PresetData::GetBrowsedInstrumentKey() const
{
    const auto key = mId.mInstrumentKey;
    if (!IsContainerInstrumentKey(key) || mId.mMode == eMode_Multi)
        return key;
    return mChildren.size() >= 2 ? mChildren[0].mInstrumentKey : 0;
}

namespace
{

// Slot 0 is the preset itself and slot n is child n-1. The pointer refers into the preset and is
// valid only until mChildren changes; a slot beyond the children is logged and gives null.
const PresetDataId* FindSlot(const PresetData& preset, std::uint32_t slot)
{
    if (slot == 0)
        return &preset.mId;
    // The slot is at least 1 here, so the subtraction can't wrap. With two children, slots 1 and 2
    // are found and 3 is not.
    if (slot <= preset.mChildren.size())
        return &preset.mChildren[slot - 1];
    CLog::Log(kPresetLogCategory, kLogInfo, "Cannot get instrument on slot ", slot, " - only ",
              preset.mChildren.size(), " slots availables");
    return nullptr;
}

} // namespace

std::uint32_t PresetData::GetSlotInstrumentKey(std::uint32_t slot) const
{
    const auto* id = FindSlot(*this, slot);
    return id == nullptr ? 0 : id->mInstrumentKey;
}

std::int32_t PresetData::GetSlotVariationIndex(std::uint32_t slot) const
{
    const auto* id = FindSlot(*this, slot);
    if (id == nullptr)
        return -1;
    // The preset's own index is returned raw, so -1 (not yet computed) stays visible. For a child
    // it is raised to 0, which leaves -1 to mean that the slot does not exist.
    if (slot == 0)
        return id->mVariationIndex;
    return std::max<std::int32_t>(id->mVariationIndex, 0);
}

std::string PresetData::GetSlotInstrumentVersion(std::uint32_t slot) const
{
    const auto* id = FindSlot(*this, slot);
    return id == nullptr ? std::string() : id->mInstrumentVersion;
}

// Copies slots 1 and 2 into the part members, so it has to run again after the children change. A
// missing slot yields key 0, variation -1 and an empty version, the values for which
// WriteMembersInto removes the keys. mMetadata itself is not touched here.
bool PresetData::RefreshPartKeys()
{
    if (!IsContainerInstrumentKey(mId.mInstrumentKey))
        return false;
    mId.mInstrumentKeyPart1 = GetSlotInstrumentKey(1);
    mId.mInstrumentKeyPart2 = GetSlotInstrumentKey(2);
    mId.mVariationIndexPart1 = GetSlotVariationIndex(1);
    mId.mVariationIndexPart2 = GetSlotVariationIndex(2);
    mId.mInstrumentVersionPart1 = GetSlotInstrumentVersion(1);
    mId.mInstrumentVersionPart2 = GetSlotInstrumentVersion(2);
    return true;
}

bool PresetData::DiffersFrom(const PresetData& other) const
{
    if (!(mId == other.mId))
        return true;

    // The loop below tests only its own iterator for the end, so equal sizes are what keeps the
    // other one in range.
    if (mParameters.size() != other.mParameters.size())
        return true;
    // Both maps are sorted by name, so equal sets of names line up pair by pair. The tolerance is
    // absolute: 0.5 and 0.500001 count as equal, 0.5 and 0.501 do not. Two equal infinities count
    // as different, because their difference is NaN.
    for (auto mine = mParameters.begin(), theirs = other.mParameters.begin(); mine != mParameters.end();
         ++mine, ++theirs)
    {
        // NaN compares unequal to everything, so it counts as a difference here.
        if (mine->first != theirs->first || !(std::fabs(mine->second - theirs->second) < 1e-5f))
        {
            CLog::Log(kPresetLogCategory, kLogInfo, "Preset are different ", mine->first, " : ", mine->second,
                      " =/= ", theirs->first, " : ", theirs->second);
            return true;
        }
    }

    if (mStringParameters != other.mStringParameters)
        return true;
    // Children are compared with PresetDataId::operator==, so a change in a child's variation
    // index or metadata alone is not noticed.
    if (mChildren != other.mChildren)
        return true;
    return mSlotChildren != other.mSlotChildren;
}

// ---------------------------------------------------------------------------------------------
// Archive support

namespace PresetArchive
{

void ThrowCollectionTooLarge(std::size_t count)
{
    throw std::length_error("Preset archive collection of " + std::to_string(count) + " entries refused");
}

void ThrowTextTooLong(std::size_t size)
{
    throw std::length_error("Preset archive text of " + std::to_string(size) + " bytes refused");
}

void ThrowVersionTooHigh(const char* className, unsigned version)
{
    throw std::runtime_error(std::string(className) + " version " + std::to_string(version)
                             + " is too high. Can't read preset.");
}

// Moves each text that is entirely a number into mParameters, replacing a float of the same name;
// the others stay texts. "0.5" moves, while an empty text stays because strtof consumes nothing.
void MoveNumericTextParameters(PresetData& preset)
{
    std::map<std::string, std::string> remaining;
    for (auto& [name, text] : preset.mStringParameters)
    {
        const char* begin = text.c_str();
        char* end = nullptr;
        // strtof sets errno on a range error but does not clear it on success, so an old ERANGE
        // would reject a good number. "1e50" is too large for a float and stays a text.
        errno = 0;
        const float value = std::strtof(begin, &end);
        // "3 dB" is a text that starts with a number, not a number.
        if (end != begin && *end == '\0' && errno != ERANGE)
            preset.mParameters.insert_or_assign(name, value);
        else
            remaining.emplace(name, std::move(text));
    }
    // The old map holds moved-from texts by now and must be replaced as a whole.
    preset.mStringParameters = std::move(remaining);
}

} // namespace PresetArchive

// 22 is the length of "serialization::archive", the prefix the archive format puts before a text.
// The final blank separates the version from the first value written after it.
std::ostream& PresetTextOArchive::WriteHeader(std::ostream& os)
{
    // What the archive's own header writes, with the library version of the stored files.
    os << "22 serialization::archive " << kPresetArchiveLibraryVersion << ' ';
    return os;
}

// The header is written while the base's argument is evaluated, before the archive can write
// anything. no_header keeps the base from adding a second one.
PresetTextOArchive::PresetTextOArchive(std::ostream& os)
    : boost::archive::text_oarchive(WriteHeader(os), boost::archive::no_header)
{
}

// The stream is kept by reference for raw reads and must outlive the archive.
PresetTextIArchive::PresetTextIArchive(std::istream& is)
    : boost::archive::text_iarchive(is, boost::archive::no_header), mStream(is)
{
    // Must come before the first value is loaded, since it consumes the header and sets the
    // library version the archive reports. It needs the base to be constructed, hence the call in
    // the body.
    ReadHeader();
}

void PresetTextIArchive::ReadHeader()
{
    // The archive's own header reader allocates its signature text at whatever length the
    // stream starts with ("5555555555" is 5 GB); the framing is checked here instead.
    const std::string_view signature = boost::archive::BOOST_ARCHIVE_SIGNATURE();
    std::string length;
    mStream >> std::ws;
    // Takes at most one digit more than the limit, so a long run of digits ends early and fails
    // the comparison below. At the end of the stream peek returns EOF, which is not a digit.
    while (length.size() <= kMaxHeaderLengthDigits && std::isdigit(mStream.peek()))
        length += static_cast<char>(mStream.get());
    // The length is compared as text, so "022" is refused although its value is right. The blank
    // is consumed only when the length matched.
    if (length != std::to_string(signature.size()) || mStream.get() != ' ')
        throw boost::archive::archive_exception(boost::archive::archive_exception::invalid_signature);

    // The buffer is sized from the known signature, not from the stream. A stream that ends early
    // sets the fail state, which is tested before the text.
    std::string text(signature.size(), '\0');
    mStream.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!mStream || text != signature)
        throw boost::archive::archive_exception(boost::archive::archive_exception::invalid_signature);

    unsigned version = 0;
    mStream >> version;
    if (!mStream)
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    // An archive from a newer library than the one linked is refused. Extracting "-1" into an
    // unsigned wraps to a huge number and ends here too. This bound also makes the cast to 16 bits
    // below lossless.
    if (version > static_cast<unsigned>(boost::archive::BOOST_ARCHIVE_VERSION()))
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_version);
    set_library_version(boost::serialization::library_version_type(static_cast<std::uint16_t>(version)));
}

// Reads a length, one blank and then raw bytes: "5 a b c" gives the five characters "a b c",
// blanks included, which a formatted read would split.
void PresetTextIArchive::LoadBoundedText(std::string& text)
{
    std::size_t size = 0;
    *this >> size;
    // Must come before the resize, which would otherwise allocate whatever length the stream
    // declares. Exactly 16777216 bytes is still accepted.
    if (size > kMaxArchiveTextSize)
        PresetArchive::ThrowTextTooLong(size);
    mStream.get(); // the blank between length and bytes
    text.resize(size);
    if (size > 0)
        mStream.read(text.data(), static_cast<std::streamsize>(size));
    // One test covers a missing blank and too few bytes. By then `text` has been resized and may
    // be partly filled, so its content is meaningless after the throw.
    if (!mStream)
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
}

} // namespace Corvell::JuceCorvellLib
