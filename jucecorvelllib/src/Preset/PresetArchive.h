#pragma once

/** The text-archive form of the preset records (included by PresetData.h).

    The stored format is the one of the boost text archives of library version 10: the header
    "22 serialization::archive 10 ", then the class information of the top-level object and the
    fields. The writer produces that header itself, so files stay readable by older products;
    the reader accepts that header and any newer one the library at hand writes.

    The archive's own collection and text loaders allocate whatever size a file declares. The
    records therefore archive their collections through the wrappers below, which write the
    library's exact layout (count, item version, items; class information once per type) and
    refuse sizes above kMaxArchiveCollectionSize and kMaxArchiveTextSize before allocating.
    @code
    PresetTextOArchive out(stream);
    out << static_cast<const PresetData&>(preset);
    @endcode
*/

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Corvell::JuceCorvellLib
{

/** The archive library version that preset files carry in their header. */
inline constexpr unsigned kPresetArchiveLibraryVersion = 10;
/** The class versions from which a reader refuses a record. */
inline constexpr unsigned kPresetArchiveFirstUnreadableVersion = 10;

/** A text output archive that writes the header of library version 10 itself. */
class PresetTextOArchive : public boost::archive::text_oarchive
{
public:
    explicit PresetTextOArchive(std::ostream& os);

private:
    static std::ostream& WriteHeader(std::ostream& os);
};

/** A text input archive whose texts are read with a bounded length. */
class PresetTextIArchive : public boost::archive::text_iarchive
{
public:
    explicit PresetTextIArchive(std::istream& is);

    /** Reads one archived text ("length blank bytes"), refusing lengths above the bound. */
    void LoadBoundedText(std::string& text);

private:
    /** Reads and checks "22 serialization::archive <version> " without the archive's own
        unbounded text reader, and takes the library version from it. */
    void ReadHeader();

    static constexpr std::size_t kMaxHeaderLengthDigits = 4;

    std::istream& mStream;
};

namespace PresetArchive
{

[[noreturn]] void ThrowCollectionTooLarge(std::size_t count);
[[noreturn]] void ThrowTextTooLong(std::size_t size);

template <class Archive>
void LoadText(Archive& ar, std::string& text)
{
    if constexpr (std::is_base_of_v<boost::archive::text_iarchive, Archive>)
    {
        // Every text of a record passes here: the exact type is checked before the costlier cast.
        PresetTextIArchive* bounded = typeid(ar) == typeid(PresetTextIArchive) ? static_cast<PresetTextIArchive*>(&ar)
                                                                               : dynamic_cast<PresetTextIArchive*>(&ar);
        if (bounded != nullptr)
        {
            bounded->LoadBoundedText(text);
            return;
        }
    }
    ar >> text;
    if (text.size() > kMaxArchiveTextSize)
        ThrowTextTooLong(text.size());
}

template <class Archive, class T>
void LoadCollection(Archive& ar, T& collection);
template <class Archive, class T>
void SaveCollection(Archive& ar, const T& collection);

/** One key/value pair of an archived map (stands for the library's pair type). */
template <class Value>
struct Pair
{
    std::string* mKey = nullptr;
    Value* mValue = nullptr;

    template <class Archive>
    void save(Archive& ar, unsigned) const
    {
        ar << *mKey;
        ar << *mValue;
    }

    template <class Archive>
    void load(Archive& ar, unsigned)
    {
        LoadText(ar, *mKey);
        if constexpr (std::is_same_v<Value, std::string>)
            LoadText(ar, *mValue);
        else
            ar >> *mValue;
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

/** One archived collection (stands for the library's vector and map types). */
template <class Container>
struct Collection
{
    Container* mContainer = nullptr;

    template <class Archive>
    void save(Archive& ar, unsigned) const
    {
        SaveCollection(ar, *mContainer);
    }

    template <class Archive>
    void load(Archive& ar, unsigned)
    {
        LoadCollection(ar, *mContainer);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

template <class T>
struct IsMap : std::false_type
{
};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type
{
};
template <class T>
struct IsVector : std::false_type
{
};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type
{
};

/** Item version the library writes after the count: the class version of the item type. */
template <class T>
constexpr unsigned ItemVersion()
{
    if constexpr (IsMap<T>::value)
        return 0; // the library's pair type
    else
        return boost::serialization::version<typename T::value_type>::value;
}

template <class Archive, class Item>
void SaveItem(Archive& ar, const Item& item)
{
    if constexpr (IsVector<Item>::value || IsMap<Item>::value)
    {
        const Collection<Item> wrapper{const_cast<Item*>(&item)};
        ar << wrapper;
    }
    else
    {
        ar << item;
    }
}

template <class Archive, class Item>
void LoadItem(Archive& ar, Item& item)
{
    if constexpr (IsVector<Item>::value || IsMap<Item>::value)
    {
        Collection<Item> wrapper{&item};
        ar >> wrapper;
    }
    else if constexpr (std::is_same_v<Item, std::string>)
    {
        LoadText(ar, item);
    }
    else
    {
        ar >> item;
    }
}

template <class Archive, class T>
void SaveCollection(Archive& ar, const T& collection)
{
    const boost::serialization::collection_size_type count(collection.size());
    ar << count;
    const boost::serialization::item_version_type itemVersion(ItemVersion<T>());
    ar << itemVersion;
    if constexpr (IsMap<T>::value)
    {
        using Value = typename T::mapped_type;
        for (const auto& [key, value] : collection)
        {
            const Pair<Value> pair{const_cast<std::string*>(&key), const_cast<Value*>(&value)};
            ar << pair;
        }
    }
    else
    {
        for (const auto& item : collection)
            SaveItem(ar, item);
    }
}

template <class Archive, class T>
void LoadCollection(Archive& ar, T& collection)
{
    boost::serialization::collection_size_type count;
    ar >> count;
    if (boost::archive::library_version_type(3) < ar.get_library_version())
    {
        boost::serialization::item_version_type itemVersion(0);
        ar >> itemVersion;
    }
    const std::size_t size = count;
    if (size > kMaxArchiveCollectionSize)
        ThrowCollectionTooLarge(size);

    collection.clear();
    if constexpr (IsMap<T>::value)
    {
        using Value = typename T::mapped_type;
        for (std::size_t i = 0; i < size; ++i)
        {
            std::string key;
            Value value{};
            Pair<Value> pair{&key, &value};
            ar >> pair;
            collection.emplace_hint(collection.end(), std::move(key), std::move(value));
        }
    }
    else
    {
        // Grow with what is actually read, not with what the archive claims.
        collection.reserve(std::min<std::size_t>(size, 1024));
        for (std::size_t i = 0; i < size; ++i)
        {
            typename T::value_type item{};
            LoadItem(ar, item);
            collection.push_back(std::move(item));
        }
    }
}

template <class Archive, class T>
void SaveObject(Archive& ar, const T& container)
{
    SaveItem(ar, container);
}

template <class Archive, class T>
void LoadObject(Archive& ar, T& container)
{
    LoadItem(ar, container);
}

[[noreturn]] void ThrowVersionTooHigh(const char* className, unsigned version);

} // namespace PresetArchive

// ---------------------------------------------------------------------------------------------
// PresetDataId

template <class Archive>
void PresetDataId::save(Archive& ar, unsigned version) const
{
    using namespace PresetArchive;
    // Writers only ever produce the current class version.
    (void) version;
    const auto key = static_cast<std::int32_t>(mInstrumentKey);
    ar << mName << mPackName << key << mSoundDesigner << mLegacyType;
    SaveObject(ar, mLegacyCharacteristics);
    ar << mIsFactory << mIsFavorite << mComment << mTimeLastSave << mInstrumentVersion;
    ar << mFlag1 << mFlag2 << mFlag3 << mMode;
    ar << mVariationIndex;
    SaveObject(ar, mProductIds);
    ar << mVersion5Text;
    SaveObject(ar, BuildMetadata());
}

template <class Archive>
void PresetDataId::load(Archive& ar, unsigned version)
{
    using namespace PresetArchive;
    if (version >= kPresetArchiveFirstUnreadableVersion)
        ThrowVersionTooHigh("PresetDataId", version);

    if (version == 0)
    {
        LoadText(ar, mName);
        LoadText(ar, mSoundDesigner);
        LoadText(ar, mLegacyType);
        ar >> mIsFactory;
        mPackName = mIsFactory ? "Factory" : "User";
        return;
    }

    std::int32_t key = 0;
    LoadText(ar, mName);
    LoadText(ar, mPackName);
    ar >> key;
    mInstrumentKey = static_cast<std::uint32_t>(key);
    LoadText(ar, mSoundDesigner);
    LoadText(ar, mLegacyType);
    LoadObject(ar, mLegacyCharacteristics);
    ar >> mIsFactory >> mIsFavorite;
    LoadText(ar, mComment);
    ar >> mTimeLastSave;
    LoadText(ar, mInstrumentVersion);
    if (version >= 2)
        ar >> mFlag1 >> mFlag2 >> mFlag3 >> mMode;
    if (version >= 4)
        ar >> mVariationIndex;
    if (version >= 5)
    {
        LoadObject(ar, mProductIds);
        LoadText(ar, mVersion5Text);
    }
    if (version == 6)
    {
        std::uint64_t sampleDuration = 0;
        ar >> sampleDuration;
        if (sampleDuration != 0)
            mMetadata["SampleDuration"] = std::to_string(sampleDuration);
    }
    if (version >= 7)
    {
        LoadObject(ar, mMetadata);
        UpdateMembersFromMetadata();
    }
    if (version >= 8)
    {
        std::vector<std::string> dropped;
        LoadObject(ar, dropped);
        if (version == 9)
            ar >> mPlaylistPreset;
    }
}

template <class Archive>
void PresetDataId::serialize(Archive& ar, unsigned version)
{
    boost::serialization::split_member(ar, *this, version);
}

// ---------------------------------------------------------------------------------------------
// PresetDataFactoryModified

template <class Archive>
void PresetDataFactoryModified::serialize(Archive& ar, unsigned)
{
    ar & mIsFavorite;
}

// ---------------------------------------------------------------------------------------------
// PresetData

namespace PresetArchive
{

/** The version-0 prefix of a PresetData body; applied to the identifier once it is read. */
struct LegacyPrefix
{
    unsigned short mFlag2 = 0;
    unsigned short mFlag1 = 0;
    unsigned short mFlag3 = 0;
    std::int32_t mMode = 0;

    template <class Archive>
    void Load(Archive& ar)
    {
        bool dropped = false;
        ar >> mFlag2 >> mFlag1 >> mFlag3 >> mMode >> dropped;
    }

    void ApplyTo(PresetDataId& id) const
    {
        id.mFlag2 = static_cast<std::uint8_t>(mFlag2);
        id.mFlag1 = static_cast<std::uint8_t>(mFlag1);
        id.mFlag3 = static_cast<std::uint8_t>(mFlag3);
        id.mMode = mMode < 2 ? mMode : eMode_Multi;
    }
};

/** Reads the head of a PresetData body, up to and with its identifier: the whole record and
    the identifier-only reader share it. */
template <class Archive>
void LoadPresetHead(Archive& ar, unsigned version, PresetDataId& id)
{
    if (version >= kPresetArchiveFirstUnreadableVersion)
        ThrowVersionTooHigh("PresetData", version);
    LegacyPrefix prefix;
    if (version == 0)
        prefix.Load(ar);
    ar >> id;
    if (version == 0)
        prefix.ApplyTo(id);
}

/** Version 0 kept numbers as texts: those that convert become float parameters. */
void MoveNumericTextParameters(PresetData& preset);

} // namespace PresetArchive

template <class Archive>
void PresetData::save(Archive& ar, unsigned) const
{
    using namespace PresetArchive;
    ar << mId;
    SaveObject(ar, mChildren);
    SaveObject(ar, mSlotChildren);
    const bool allFinite = std::all_of(mParameters.begin(), mParameters.end(),
                                       [](const auto& entry) { return std::isfinite(entry.second); });
    if (allFinite)
        SaveObject(ar, mParameters);
    else
        SaveObject(ar, FiniteParameters());
    SaveObject(ar, mStringParameters);
}

template <class Archive>
void PresetData::load(Archive& ar, unsigned version)
{
    using namespace PresetArchive;
    LoadPresetHead(ar, version, mId);
    LoadObject(ar, mChildren);
    if (version >= 3)
        LoadObject(ar, mSlotChildren);
    LoadObject(ar, mParameters);
    LoadObject(ar, mStringParameters);
    if (version == 0)
        MoveNumericTextParameters(*this);
}

template <class Archive>
void PresetData::serialize(Archive& ar, unsigned version)
{
    boost::serialization::split_member(ar, *this, version);
}

// ---------------------------------------------------------------------------------------------
// PresetDataParseHelper

template <class Archive>
void PresetDataParseHelper::serialize(Archive& ar, unsigned version)
{
    using namespace PresetArchive;
    if constexpr (Archive::is_saving::value)
    {
        static_assert(!Archive::is_saving::value, "PresetDataParseHelper is never written");
    }
    else
    {
        LoadPresetHead(ar, version, mId);
    }
}

} // namespace Corvell::JuceCorvellLib

// The library archives vectors of numbers as plain objects: no class information, untracked.
BOOST_CLASS_IMPLEMENTATION(Corvell::JuceCorvellLib::PresetArchive::Collection<std::vector<std::int32_t>>,
                           boost::serialization::object_serializable)
BOOST_CLASS_TRACKING(Corvell::JuceCorvellLib::PresetArchive::Collection<std::vector<std::int32_t>>,
                     boost::serialization::track_never)

BOOST_CLASS_VERSION(Corvell::JuceCorvellLib::PresetData, 7)
BOOST_CLASS_VERSION(Corvell::JuceCorvellLib::PresetDataId, 7)
BOOST_CLASS_VERSION(Corvell::JuceCorvellLib::PresetDataFactoryModified, 7)
BOOST_CLASS_VERSION(Corvell::JuceCorvellLib::PresetDataParseHelper, 0)
