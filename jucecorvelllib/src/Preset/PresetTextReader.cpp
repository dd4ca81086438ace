/*
 * Parses a preset record in one forward pass and gives up at the first thing that differs from the
 * expected form. Read starts a RecordReader, which walks the fields in archive order and asks its
 * TokenReader for each value. TokenReader keeps the position in the text, and RecordReader keeps
 * the flags of types whose class information has already appeared. A mismatch throws Declined,
 * which Read turns into false. The sequence of calls is the format itself, so a change here must
 * be matched in RecordWriter.
 */
#include "jucecorvelllib/src/Preset/PresetTextReader.h"

#include "jucecorvelllib/src/Preset/PresetTextClasses.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <type_traits>

namespace Corvell::JuceCorvellLib::PresetTextReader
{
namespace
{

/** Thrown inside the reader for any text it does not take; Read turns it into false. */
struct Declined
{
};

using PresetTextClasses::kPresetDataIdVersion;
using PresetTextClasses::kPresetDataVersion;
// The float form the writer uses: sign, one digit, point, max_digits10 digits, exponent.
constexpr std::size_t kRealFractionDigits = std::numeric_limits<float>::max_digits10;

/** Takes the archive's tokens: exactly one blank before each token but the first. */
class TokenReader
{
public:
    explicit TokenReader(std::string_view text) : mText(text) {}

    void Expect(std::string_view literal)
    {
        // substr shortens at the end of the text, so a cut-off literal compares unequal instead of
        // being read past the end.
        if (mText.substr(mAt, literal.size()) != literal)
            throw Declined {};
        mAt += literal.size();
    }

    template <class Integer>
    Integer Number()
    {
        static_assert(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>);
        const std::string_view digits = Token();
        const bool negative = !digits.empty() && digits.front() == '-';
        const std::string_view magnitude = negative ? digits.substr(1) : digits;
        // from_chars alone would take "007" and "-0"; both are declined because to_chars never
        // produces them. A minus sign is declined for unsigned types.
        if (magnitude.empty() || (magnitude.size() > 1 && magnitude.front() == '0') || (negative && magnitude == "0")
            || (negative && std::is_unsigned_v<Integer>))
            throw Declined {};
        Integer value {};
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // An overflowing number fails through the error code, and one with trailing characters,
        // such as "12x", through the end pointer.
        if (error != std::errc() || end != digits.data() + digits.size())
            throw Declined {};
        return value;
    }

    bool Flag()
    {
        const std::string_view digit = Token();
        if (digit != "0" && digit != "1")
            throw Declined {};
        return digit == "1";
    }

    float Real()
    {
        const std::string_view text = Token();
        const std::string_view body = !text.empty() && text.front() == '-' ? text.substr(1) : text;
        // d.ddddddddde+dd: the writer's form, with two or three exponent digits.
        const std::size_t exponentAt = 2 + kRealFractionDigits;
        // With nine fraction digits the "e" sits at index 11, so a body has 15 or 16 characters:
        // "5.000000000e-01" has 15. The size test comes first because the index accesses after it
        // depend on it.
        if (body.size() < exponentAt + 4 || body.size() > exponentAt + 5 || body[1] != '.' || body[exponentAt] != 'e'
            || (body[exponentAt + 1] != '+' && body[exponentAt + 1] != '-'))
            throw Declined {};
        for (std::size_t i = 0; i < body.size(); ++i)
            if (i != 1 && i != exponentAt && i != exponentAt + 1 && (body[i] < '0' || body[i] > '9'))
                throw Declined {};
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Values the stream reader might take otherwise (out of range, below the normal ones)
        // are left to it.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)
            || (value != 0.0f && !std::isnormal(value)))
            throw Declined {};
        return value;
    }

    /** The length, one blank, the bytes. */
    std::string Text()
    {
        const auto size = Number<std::size_t>();
        if (size > kMaxArchiveTextSize)
            throw Declined {};
        // The bytes are not read through Token, since they may hold blanks and line ends; only the
        // length says where they stop.
        Expect(" ");
        // mAt never passes the end of the text, so this subtraction cannot wrap, whereas adding a
        // huge size to mAt could.
        if (mText.size() - mAt < size)
            throw Declined {};
        std::string text(mText.substr(mAt, size));
        mAt += size;
        return text;
    }

    /** Tracking level 0 and the class version, where the writer puts them. */
    void ClassInformation(bool& read, unsigned version)
    {
        if (read)
            return;
        // The flag belongs to the caller and is set before the two tokens are read, so later
        // objects of the type skip them.
        read = true;
        if (Flag() || Number<unsigned>() != version)
            throw Declined {};
    }

    std::size_t Count()
    {
        const auto count = Number<std::size_t>();
        // Checked before a caller starts its loop, so a huge count is declined before any item is
        // read.
        if (count > kMaxArchiveCollectionSize)
            throw Declined {};
        return count;
    }

    void ItemVersion(unsigned version)
    {
        if (Number<unsigned>() != version)
            throw Declined {};
    }

private:
    /** The characters up to the next blank, the closing line end or the end, after the blank
        that separates the token from the one before. */
    std::string_view Token()
    {
        if (mStarted)
            Expect(" ");
        mStarted = true;
        // Without a further delimiter find_first_of gives npos, and min turns that into the end of
        // the text. Two blanks in a row give an empty token, which Number, Flag and Real all
        // decline.
        const std::size_t end = std::min(mText.find_first_of(" \n", mAt), mText.size());
        const std::string_view token = mText.substr(mAt, end - mAt);
        mAt = end;
        return token;
    }

    // A view, not a copy: the caller's bytes must outlive the reader.
    std::string_view mText;
    std::size_t mAt = 0;
    bool mStarted = false;
};

class RecordReader
{
public:
    explicit RecordReader(std::string_view text) : mTokens(text) {}

    void Preset(PresetData& preset)
    {
        // 22 is the length of the signature text after it. The closing blank is taken here, which
        // is why the first Token call expects none.
        mTokens.Expect("22 serialization::archive " + std::to_string(kPresetArchiveLibraryVersion) + " ");
        mTokens.ClassInformation(mClasses.presetData, kPresetDataVersion);
        Id(preset.mId);
        IdList(preset.mChildren);
        mTokens.ClassInformation(mClasses.idListList, 0);
        const std::size_t lists = mTokens.Count();
        mTokens.ItemVersion(0);
        for (std::size_t i = 0; i < lists; ++i)
            IdList(preset.mSlotChildren.emplace_back());
        Map(preset.mParameters, mClasses.realMap, mClasses.realPair, [this] { return mTokens.Real(); });
        // The identifiers' metadata has the same map type and comes earlier, so its class
        // information has already been read by now.
        TextMap(preset.mStringParameters);
    }

private:
    void Id(PresetDataId& id)
    {
        mTokens.ClassInformation(mClasses.presetDataId, kPresetDataIdVersion);
        id.mName = mTokens.Text();
        id.mPackName = mTokens.Text();
        // The writer stores the key as a signed number, so 4294967295 arrives as "-1" and the cast
        // restores it.
        id.mInstrumentKey = static_cast<std::uint32_t>(mTokens.Number<std::int32_t>());
        id.mSoundDesigner = mTokens.Text();
        id.mLegacyType = mTokens.Text();
        mTokens.ClassInformation(mClasses.textList, 0);
        const std::size_t characteristics = mTokens.Count();
        mTokens.ItemVersion(0);
        for (std::size_t i = 0; i < characteristics; ++i)
            id.mLegacyCharacteristics.push_back(mTokens.Text());
        id.mIsFactory = mTokens.Flag();
        id.mIsFavorite = mTokens.Flag();
        id.mComment = mTokens.Text();
        id.mTimeLastSave = mTokens.Number<std::uint64_t>();
        id.mInstrumentVersion = mTokens.Text();
        for (std::uint8_t* flag : { &id.mFlag1, &id.mFlag2, &id.mFlag3 })
        {
            const auto value = mTokens.Number<unsigned>();
            // A value above 255 is declined; the cast below would otherwise cut it, turning 256
            // into 0.
            if (value > std::numeric_limits<std::uint8_t>::max())
                throw Declined {};
            *flag = static_cast<std::uint8_t>(value);
        }
        id.mMode = mTokens.Number<std::int32_t>();
        id.mVariationIndex = mTokens.Number<std::int32_t>();
        const std::size_t products = mTokens.Count();
        mTokens.ItemVersion(0);
        for (std::size_t i = 0; i < products; ++i)
            id.mProductIds.push_back(mTokens.Number<std::int32_t>());
        id.mVersion5Text = mTokens.Text();
        TextMap(id.mMetadata);
        // Called after TextMap, when the metadata has been read completely.
        id.UpdateMembersFromMetadata();
    }

    void IdList(std::vector<PresetDataId>& ids)
    {
        mTokens.ClassInformation(mClasses.idList, 0);
        const std::size_t count = mTokens.Count();
        // An item version is the class version of the elements, hence the identifier's version
        // here where the other collections have 0.
        mTokens.ItemVersion(kPresetDataIdVersion);
        for (std::size_t i = 0; i < count; ++i)
            Id(ids.emplace_back());
    }

    void TextMap(std::map<std::string, std::string>& map)
    {
        Map(map, mClasses.textMap, mClasses.textPair, [this] { return mTokens.Text(); });
    }

    // One routine serves both map types: readValue supplies the value, and the two flags keep the
    // class information of each map and pair type apart.
    template <class Value, class ReadValue>
    void Map(std::map<std::string, Value>& map, bool& mapSeen, bool& pairSeen, ReadValue readValue)
    {
        mTokens.ClassInformation(mapSeen, 0);
        const std::size_t count = mTokens.Count();
        mTokens.ItemVersion(0);
        for (std::size_t i = 0; i < count; ++i)
        {
            mTokens.ClassInformation(pairSeen, 0);
            // Key and value are read in separate statements because the order of evaluating
            // function arguments is not fixed, and the key comes first in the text.
            std::string key = mTokens.Text();
            Value value = readValue();
            // As the library reads maps: a repeated key keeps its first value.
            map.emplace_hint(map.end(), std::move(key), std::move(value));
        }
    }

    TokenReader mTokens;
    PresetTextClasses::Seen mClasses;
};

} // namespace

bool Read(std::string_view bytes, PresetData& preset) noexcept
{
    try
    {
        // The library reads numbers through the stream's locale, which is the global one.
        if (std::locale() != std::locale::classic())
            return false;
        // Filling a separate record means a decline halfway through leaves the caller's preset as
        // it was.
        PresetData fresh;
        RecordReader(bytes).Preset(fresh);
        preset = std::move(fresh);
        return true;
    }
    catch (...)
    {
        // Declined, or an error the library reader will meet and report in its own way.
        return false;
    }
}

} // namespace Corvell::JuceCorvellLib::PresetTextReader
