#include "jucecorvelllib/src/Preset/PresetIdHeadReader.h"

#include <cerrno>
#include <cstdint>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace Corvell::JuceCorvellLib::PresetIdHeadReader
{
namespace
{

// The only record version this reader knows; the top-level record may carry any version
// from 1 on, whose head is the same identifier.
constexpr std::uint64_t kIdVersion = 7;
constexpr std::uint64_t kLastTopVersion = kPresetArchiveFirstUnreadableVersion - 1;

/** The written layout, token by token. Every check that fails answers "not this layout", never
    "not a preset": the archive reader decides that. */
class Cursor
{
public:
    explicit Cursor(std::string_view bytes) noexcept : mAt(bytes.data()), mEnd(bytes.data() + bytes.size()) {}

    bool Literal(std::string_view text) noexcept
    {
        if (static_cast<std::size_t>(mEnd - mAt) < text.size() || std::string_view(mAt, text.size()) != text)
            return false;
        mAt += text.size();
        return true;
    }

    /** A blank, then decimal digits: what the archive reads for an unsigned number up to `max`. */
    bool Unsigned(std::uint64_t& value, std::uint64_t max) noexcept
    {
        if (!Literal(" "))
            return false;
        return Digits(value, max);
    }

    /** A blank, an optional minus and decimal digits within the range of a 32-bit integer. */
    bool Signed(std::int32_t& value) noexcept
    {
        if (!Literal(" "))
            return false;
        const bool negative = Literal("-");
        std::uint64_t magnitude = 0;
        const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : std::numeric_limits<std::int32_t>::max();
        if (!Digits(magnitude, limit))
            return false;
        value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                         : static_cast<std::int32_t>(magnitude);
        return true;
    }

    /** A blank and exactly the text of `expected` (a class version, an item version). */
    bool Exactly(std::uint64_t expected) noexcept
    {
        std::uint64_t value = 0;
        return Unsigned(value, std::numeric_limits<std::uint64_t>::max()) && value == expected;
    }

    bool Bool(bool& value) noexcept
    {
        std::uint64_t number = 0;
        if (!Unsigned(number, 1))
            return false;
        value = number != 0;
        return true;
    }

    /** "length blank bytes", as the bounded text reader of the archive reads it. */
    bool Text(std::string& text)
    {
        std::uint64_t size = 0;
        if (!Unsigned(size, kMaxArchiveTextSize) || !Literal(" "))
            return false;
        if (static_cast<std::uint64_t>(mEnd - mAt) < size)
            return false;
        text.assign(mAt, static_cast<std::size_t>(size));
        mAt += size;
        return true;
    }

    /** The collection head: count and item version 0, the count within the archive's bound. */
    bool CollectionHead(std::size_t& count) noexcept
    {
        std::uint64_t value = 0;
        if (!Unsigned(value, kMaxArchiveCollectionSize) || !Exactly(0))
            return false;
        count = static_cast<std::size_t>(value);
        return true;
    }

    /** Class information written the first time a type appears: untracked, version 0. */
    bool ClassInfo() noexcept { return Exactly(0) && Exactly(0); }

private:
    bool Digits(std::uint64_t& value, std::uint64_t max) noexcept
    {
        const char* start = mAt;
        value = 0;
        while (mAt != mEnd && *mAt >= '0' && *mAt <= '9')
        {
            const auto digit = static_cast<std::uint64_t>(*mAt - '0');
            if (digit > max || value > (max - digit) / 10)
                return false;
            value = value * 10 + digit;
            ++mAt;
        }
        // The archive stops a number at any character; this layout only ever has a blank next.
        return mAt != start && mAt != mEnd && *mAt == ' ';
    }

    const char* mAt;
    const char* mEnd;
};

bool ReadTexts(Cursor& in, std::vector<std::string>& texts)
{
    std::size_t count = 0;
    if (!in.ClassInfo() || !in.CollectionHead(count))
        return false;
    texts.clear();
    for (std::size_t i = 0; i < count; ++i)
        if (!in.Text(texts.emplace_back()))
            return false;
    return true;
}

bool ReadNumbers(Cursor& in, std::vector<std::int32_t>& numbers)
{
    // Vectors of numbers are plain objects in the archive: no class information.
    std::size_t count = 0;
    if (!in.CollectionHead(count))
        return false;
    numbers.clear();
    for (std::size_t i = 0; i < count; ++i)
        if (!in.Signed(numbers.emplace_back()))
            return false;
    return true;
}

bool ReadTextMap(Cursor& in, std::map<std::string, std::string>& map)
{
    std::size_t count = 0;
    if (!in.ClassInfo() || !in.CollectionHead(count))
        return false;
    map.clear();
    for (std::size_t i = 0; i < count; ++i)
    {
        // The pair type's class information comes with its first item.
        if (i == 0 && !in.ClassInfo())
            return false;
        std::string key, value;
        if (!in.Text(key) || !in.Text(value))
            return false;
        map.emplace_hint(map.end(), std::move(key), std::move(value));
    }
    return true;
}

bool ReadFlag(Cursor& in, std::uint8_t& flag) noexcept
{
    std::uint64_t value = 0;
    if (!in.Unsigned(value, std::numeric_limits<std::uint8_t>::max()))
        return false;
    flag = static_cast<std::uint8_t>(value);
    return true;
}

} // namespace

bool Read(std::string_view bytes, PresetDataId& id)
{
    Cursor in(bytes);
    std::uint64_t topVersion = 0;
    if (!in.Literal("22 serialization::archive 10") || !in.Exactly(0)
        || !in.Unsigned(topVersion, kLastTopVersion) || topVersion == 0 || !in.Exactly(0) || !in.Exactly(kIdVersion))
        return false;

    std::int32_t key = 0;
    std::uint64_t time = 0;
    if (!in.Text(id.mName) || !in.Text(id.mPackName) || !in.Signed(key) || !in.Text(id.mSoundDesigner)
        || !in.Text(id.mLegacyType) || !ReadTexts(in, id.mLegacyCharacteristics) || !in.Bool(id.mIsFactory)
        || !in.Bool(id.mIsFavorite) || !in.Text(id.mComment)
        || !in.Unsigned(time, std::numeric_limits<std::uint64_t>::max()) || !in.Text(id.mInstrumentVersion)
        || !ReadFlag(in, id.mFlag1) || !ReadFlag(in, id.mFlag2) || !ReadFlag(in, id.mFlag3) || !in.Signed(id.mMode)
        || !in.Signed(id.mVariationIndex) || !ReadNumbers(in, id.mProductIds) || !in.Text(id.mVersion5Text)
        || !ReadTextMap(in, id.mMetadata))
        return false;
    id.mInstrumentKey = static_cast<std::uint32_t>(key);
    id.mTimeLastSave = time;
    id.UpdateMembersFromMetadata();
    return true;
}

bool ReadFileHead(const std::string& path, FileHead& head)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ssize_t got = 0;
    do
        got = ::read(fd, head.mBytes, sizeof(head.mBytes));
    while (got < 0 && errno == EINTR);
    ::close(fd);
    head.mSize = got > 0 ? static_cast<std::size_t>(got) : 0;
    return got >= 0;
}

} // namespace Corvell::JuceCorvellLib::PresetIdHeadReader
