/*
 * Produces the text form of a preset record by appending tokens straight to a string. Write
 * prepares the record, adds the archive header and lets a RecordWriter walk the fields, which
 * passes each value to its TokenWriter. TokenWriter places the blanks, and RecordWriter remembers
 * which types have already had their class information written. PresetTextReader takes the same
 * fields in the same order, so both must change together.
 */
#include "jucecorvelllib/src/Preset/PresetTextWriter.h"

#include "jucecorvelllib/src/Preset/PresetTextClasses.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <type_traits>

namespace Corvell::JuceCorvellLib::PresetTextWriter
{
namespace
{

/** Appends the archive's tokens: one blank between two tokens, none before the first. */
class TokenWriter
{
public:
    explicit TokenWriter(std::string& out) : mOut(out) {}

    template <class Integer>
    void Number(Integer value)
    {
        static_assert(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>);
        Separate();
        // Enough for the longest 64-bit values, 20 digits or a minus sign and 19 digits, so
        // to_chars has room and its error code need not be checked.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
        mOut.append(digits, end);
    }

    void Flag(bool value)
    {
        Separate();
        mOut += value ? '1' : '0';
    }

    /** A float as the library writes it: scientific, with the digits that give it back. */
    void Real(float value)
    {
        Separate();
        char digits[32];
        // 0.5 becomes "5.000000000e-01"; the fixed number of fraction digits is what lets the
        // reader check the form by position.
        const auto end = std::to_chars(digits, digits + sizeof(digits), static_cast<double>(value),
                                       std::chars_format::scientific, std::numeric_limits<float>::max_digits10)
                             .ptr;
        mOut.append(digits, end);
    }

    /** The length, a blank, then the bytes as they are. */
    void Text(const std::string& text)
    {
        Number(text.size());
        // The blank is added by hand because the bytes are not a token of their own. An empty text
        // therefore still leaves "0 " behind, and the next token adds its own blank.
        mOut += ' ';
        mOut += text;
    }

    /** Tracking level and class version: written once per type, before its first object. */
    void ClassInformation(bool& written, unsigned version)
    {
        if (written)
            return;
        written = true;
        Flag(false);
        Number(version);
    }

private:
    // The header is appended to the string directly and ends in a blank, so the first token must
    // not add another.
    void Separate()
    {
        if (mStarted)
            mOut += ' ';
        mStarted = true;
    }

    std::string& mOut;
    bool mStarted = false;
};

using PresetTextClasses::kPresetDataIdVersion;
using PresetTextClasses::kPresetDataVersion;

// One instance must write the whole record: the flags in mClasses span all nested identifiers,
// lists and maps, and a second instance would repeat the class information.
class RecordWriter
{
public:
    explicit RecordWriter(std::string& out) : mTokens(out) {}

    void Preset(const PresetData& preset)
    {
        mTokens.ClassInformation(mClasses.presetData, kPresetDataVersion);
        Id(preset.mId);
        IdList(preset.mChildren);
        mTokens.ClassInformation(mClasses.idListList, 0);
        mTokens.Number(preset.mSlotChildren.size());
        // The number after each count is the item version, 0 for everything but identifiers.
        mTokens.Number(0u);
        for (const auto& list : preset.mSlotChildren)
            IdList(list);
        mTokens.ClassInformation(mClasses.realMap, 0);
        mTokens.Number(preset.mParameters.size());
        mTokens.Number(0u);
        for (const auto& [name, value] : preset.mParameters)
        {
            mTokens.ClassInformation(mClasses.realPair, 0);
            mTokens.Text(name);
            // An infinity or NaN would come out as a word such as "inf", which the reader's Real
            // declines, so 0 is stored instead.
            mTokens.Real(std::isfinite(value) ? value : 0.0f);
        }
        TextMap(preset.mStringParameters);
    }

private:
    void Id(const PresetDataId& id)
    {
        mTokens.ClassInformation(mClasses.presetDataId, kPresetDataIdVersion);
        mTokens.Text(id.mName);
        mTokens.Text(id.mPackName);
        // Keys above 2147483647 come out negative; the reader casts them back.
        mTokens.Number(static_cast<std::int32_t>(id.mInstrumentKey));
        mTokens.Text(id.mSoundDesigner);
        mTokens.Text(id.mLegacyType);
        mTokens.ClassInformation(mClasses.textList, 0);
        mTokens.Number(id.mLegacyCharacteristics.size());
        mTokens.Number(0u);
        for (const std::string& text : id.mLegacyCharacteristics)
            mTokens.Text(text);
        mTokens.Flag(id.mIsFactory);
        mTokens.Flag(id.mIsFavorite);
        mTokens.Text(id.mComment);
        mTokens.Number(id.mTimeLastSave);
        mTokens.Text(id.mInstrumentVersion);
        for (const std::uint8_t flag : { id.mFlag1, id.mFlag2, id.mFlag3 })
            mTokens.Number(static_cast<unsigned>(flag));
        mTokens.Number(id.mMode);
        mTokens.Number(id.mVariationIndex);
        // The library writes number lists as plain objects, without class information.
        mTokens.Number(id.mProductIds.size());
        mTokens.Number(0u);
        for (const std::int32_t product : id.mProductIds)
            mTokens.Number(product);
        mTokens.Text(id.mVersion5Text);
        // Write has prepared every identifier: its metadata is what BuildMetadata gives.
        TextMap(id.mMetadata);
    }

    void IdList(const std::vector<PresetDataId>& ids)
    {
        mTokens.ClassInformation(mClasses.idList, 0);
        mTokens.Number(ids.size());
        mTokens.Number(kPresetDataIdVersion);
        for (const PresetDataId& id : ids)
            Id(id);
    }

    void TextMap(const std::map<std::string, std::string>& map)
    {
        mTokens.ClassInformation(mClasses.textMap, 0);
        mTokens.Number(map.size());
        mTokens.Number(0u);
        for (const auto& [key, value] : map)
        {
            mTokens.ClassInformation(mClasses.textPair, 0);
            mTokens.Text(key);
            mTokens.Text(value);
        }
    }

    TokenWriter mTokens;
    PresetTextClasses::Seen mClasses;
};

} // namespace

// Appends to `out` without clearing it, and changes `preset` through PrepareForArchive. When it
// returns false, neither has been touched.
bool Write(PresetData& preset, std::string& out)
{
    // The library writes numbers through the stream's locale, which is the global one.
    if (std::locale() != std::locale::classic())
        return false;
    // Must come before RecordWriter, which takes the record as const and writes the metadata as it
    // finds it.
    preset.PrepareForArchive();
    out += "22 serialization::archive ";
    out += std::to_string(kPresetArchiveLibraryVersion);
    out += ' ';
    RecordWriter(out).Preset(preset);
    // The line end closes the last token; the reader's Token stops at it as it does at a blank.
    out += '\n';
    return true;
}

} // namespace Corvell::JuceCorvellLib::PresetTextWriter
