#pragma once

/** The two readers of a preset file's identifier side by side, for the tests and the fuzz
    target that hold the direct reader to the archive's. */

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetIdHeadReader.h"

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace PresetRecordTest
{

/** What a reader made of the bytes: whether it took them, whether it threw, and every member
    the identifier's head fills, in one text. */
struct IdReading
{
    bool taken = false;
    bool threw = false;
    std::string fields;

    bool operator==(const IdReading&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const IdReading& reading)
    {
        return out << (reading.taken ? "taken" : "declined") << (reading.threw ? ", threw" : "") << ": " << reading.fields;
    }
};

inline std::string DescribeIdFields(const Corvell::JuceCorvellLib::PresetDataId& id)
{
    std::ostringstream out;
    const auto text = [&](const char* name, const std::string& value) { out << name << '[' << value.size() << ':' << value << "] "; };
    text("name", id.mName);
    text("pack", id.mPackName);
    out << "key " << id.mInstrumentKey << ' ';
    text("designer", id.mSoundDesigner);
    text("legacyType", id.mLegacyType);
    for (const auto& item : id.mLegacyCharacteristics)
        text("legacy", item);
    out << "factory " << id.mIsFactory << " favorite " << id.mIsFavorite << ' ';
    text("comment", id.mComment);
    out << "time " << id.mTimeLastSave << ' ';
    text("version", id.mInstrumentVersion);
    out << "flags " << int(id.mFlag1) << ',' << int(id.mFlag2) << ',' << int(id.mFlag3) << " mode " << id.mMode
        << " variation " << id.mVariationIndex << " products";
    for (const auto product : id.mProductIds)
        out << ' ' << product;
    out << ' ';
    text("v5", id.mVersion5Text);
    for (const auto& [key, value] : id.mMetadata)
        text(("meta " + key).c_str(), value);
    out << "playlist " << id.mPlaylistPreset << ' ' << id.mPlaylistPresetMappingInitialized << " hardware "
        << id.mHardwareVersion << " init " << id.mIsInitPreset << " parts " << id.mInstrumentKeyPart1 << ','
        << id.mInstrumentKeyPart2 << ',' << id.mVariationIndexPart1 << ',' << id.mVariationIndexPart2 << ' ';
    text("origPack", id.mOriginalPackName);
    text("origName", id.mOriginalPresetName);
    out << "origFactory " << id.mOriginalFactory << ' ';
    text("first", id.mContainerVersionFirst);
    text("last", id.mContainerVersionLast);
    text("v1", id.mInstrumentVersionPart1);
    text("v2", id.mInstrumentVersionPart2);
    text("artist", id.mArtist);
    text("subtype", id.mSubtype);
    text("type", id.mType);
    for (const auto& [type, values] : id.mCharacteristics)
    {
        out << "char " << type << ':';
        for (const auto& value : values)
            out << value << '|';
        out << ' ';
    }
    text("fallback", id.mFallbackType);
    return out.str();
}

/** The identifier as the archive reader reads it from `bytes`. */
inline IdReading ReadIdThroughArchive(const std::string& bytes)
{
    using namespace Corvell::JuceCorvellLib;
    IdReading reading;
    try
    {
        std::istringstream in(bytes);
        PresetDataParseHelper helper;
        {
            PresetTextIArchive archive(in);
            archive >> helper;
        }
        reading.taken = true;
        reading.fields = DescribeIdFields(helper.mId);
    }
    catch (...)
    {
        reading.threw = true;
    }
    return reading;
}

/** The identifier as the direct reader reads it from `bytes`. */
inline IdReading ReadIdDirectly(const std::string& bytes)
{
    using namespace Corvell::JuceCorvellLib;
    IdReading reading;
    try
    {
        PresetDataId id;
        reading.taken = PresetIdHeadReader::Read(bytes, id);
        if (reading.taken)
            reading.fields = DescribeIdFields(id);
    }
    catch (...)
    {
        reading.threw = true;
    }
    return reading;
}

} // namespace PresetRecordTest
