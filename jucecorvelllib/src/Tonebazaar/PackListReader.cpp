/*
 * Turns the delivered bytes into pack records, or refuses the list as a whole. Size and nesting
 * are checked on the raw bytes before parsing; then each entry of "packs" goes through ReadPack,
 * whose small helpers check type and bounds and throw ListError. ReadPackList catches what they
 * throw and turns it into a logged reason and an empty result, so packs already read are dropped
 * too. Only an unusable name or a repeated product id costs a single pack instead of the list, and
 * an unreadable release date costs only the date.
 */
#include "jucecorvelllib/src/Tonebazaar/PackListReader.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Tonebazaar/PackFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
using Json = nlohmann::json;

// Carries the reason for a refusal out of the nested helpers; ReadPackList passes its what() on as
// the error text.
class ListError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** Nesting of the raw bytes, so a hostile list never reaches the parser's recursion. */
bool NestingWithin(std::string_view bytes, std::size_t limit)
{
    // The closing-bracket branch lowers this only above zero, because a stray "]" would otherwise
    // wrap the unsigned count. Mismatched brackets are left for the parser to refuse.
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes)
    {
        // Brackets inside a text are not nesting, so the scan has to know where each text ends.
        if (inString)
        {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // text.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            // The limit itself is allowed: with 8, the ninth open bracket fails. A subgenre list
            // sits at depth 5 (document, "packs", pack, "genres", list).
            if (++depth > limit)
                return false;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return true;
}

// Gives the same value for the same text on every run, which std::hash does not promise; that
// matters for a marker compared between deliveries. The multiplication wraps by design.
std::uint64_t Fnv1a64(std::string_view text) noexcept
{
    std::uint64_t hash = 14695981039346656037ull;
    // The unsigned type keeps bytes above 127 from being sign-extended before the XOR.
    for (const unsigned char c : text)
    {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Refuses null as well; callers that accept null go through OptionalText. The length is counted in
// bytes, not characters.
std::string Text(const Json& value, std::string_view key)
{
    if (!value.is_string())
        throw ListError("\"" + std::string(key) + "\" is not a text");
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > PackListLimits::kMaxText)
        throw ListError("\"" + std::string(key) + "\" is too long");
    return text;
}

// A missing key, null and "" all give an empty text, so the record cannot tell them apart.
std::string OptionalText(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? std::string() : Text(*found, key);
}

bool OptionalBool(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return false;
    if (found->is_boolean())
        return found->get<bool>();
    // The integers 0 and 1 also count as Booleans; 2, 1.0 and "true" are refused.
    if (found->is_number_integer() && (found->get<std::int64_t>() == 0 || found->get<std::int64_t>() == 1))
        return found->get<std::int64_t>() == 1;
    throw ListError("\"" + std::string(key) + "\" is not a Boolean");
}

// `lowest` is the caller's lower bound: 0 is refused as a product id, where it is 1, but accepted
// as a preset count. 3000000000 is refused instead of being narrowed.
std::int32_t Int32(const Json& value, std::string_view key, std::int64_t lowest)
{
    if (!value.is_number_integer())
        throw ListError("\"" + std::string(key) + "\" is not an integer");
    const auto number = value.get<std::int64_t>();
    if (number < lowest || number > std::numeric_limits<std::int32_t>::max())
        throw ListError("\"" + std::string(key) + "\" is out of range");
    return static_cast<std::int32_t>(number);
}

// The pointer refers into `object` and is valid only while the document lives. Null means the key
// is missing or null; an empty list gives a valid pointer.
const Json* OptionalArray(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    if (!found->is_array())
        throw ListError("\"" + std::string(key) + "\" is not a list");
    if (found->size() > PackListLimits::kMaxItems)
        throw ListError("\"" + std::string(key) + "\" has too many entries");
    return &*found;
}

// The list may be missing, but its entries may not be null: each one must be a text.
std::vector<std::string> TextList(const Json& object, const char* key)
{
    std::vector<std::string> texts;
    if (const Json* list = OptionalArray(object, key))
        for (const auto& entry : *list)
            texts.push_back(Text(entry, key));
    return texts;
}

// Throws on the first bad value. Only "product_id" and "name" are required; other missing keys
// leave the field's default.
PurchasablePackInfo ReadPack(const Json& object)
{
    if (!object.is_object())
        throw ListError("a pack is not an object");
    PurchasablePackInfo pack;
    const auto id = object.find("product_id");
    if (id == object.end())
        throw ListError("a pack has no \"product_id\"");
    pack.product_id = Int32(*id, "product_id", 1);
    const auto name = object.find("name");
    if (name == object.end())
        throw ListError("a pack has no \"name\"");
    // Only type and length are checked here; whether the name can be a file name is decided in
    // ReadPackList.
    pack.name = Text(*name, "name");
    pack.price = OptionalText(object, "price");
    pack.base_price = OptionalText(object, "base_price");
    pack.is_free = OptionalBool(object, "is_free");
    pack.is_currently_free = OptionalBool(object, "is_currently_free");
    pack.discount = OptionalText(object, "discount");
    if (const auto count = object.find("preset_count"); count != object.end() && !count->is_null())
        pack.preset_count = Int32(*count, "preset_count", 0);
    pack.icons_folder = OptionalText(object, "icons_folder");
    pack.baseline = OptionalText(object, "baseline");
    if (const Json* parents = OptionalArray(object, "parents"))
        for (const auto& entry : *parents)
        {
            if (!entry.is_object() || !entry.contains("id"))
                throw ListError("a parent is not an object with an \"id\"");
            pack.parents.push_back({ Int32(entry["id"], "id", std::numeric_limits<std::int32_t>::min()),
                                     OptionalText(entry, "name") });
        }
    // The same order DecodeParents produces, so parents from a delivery and from stored text are
    // sorted alike.
    std::stable_sort(pack.parents.begin(), pack.parents.end(),
                     [](const PackParent& a, const PackParent& b) { return a.name < b.name; });
    pack.sound_designer = OptionalText(object, "sound_designer");
    pack.description = OptionalText(object, "description");
    pack.previews = TextList(object, "previews");
    pack.presets = TextList(object, "presets");
    if (const auto genres = object.find("genres"); genres != object.end() && !genres->is_null())
    {
        if (!genres->is_object() || genres->size() > PackListLimits::kMaxItems)
            throw ListError("\"genres\" is not an object of lists");
        for (const auto& [genre, subgenres] : genres->items())
        {
            // The genre is a key, not a value, so Text never sees it and its length is checked
            // here.
            if (genre.size() > PackListLimits::kMaxText || !subgenres.is_array()
                || subgenres.size() > PackListLimits::kMaxItems)
                throw ListError("a genre is not a list of subgenres");
            // Creates the entry even for an empty list, so a genre without subgenres is kept. The
            // set merges repeated subgenres.
            auto& names = pack.genres[genre];
            for (const auto& subgenre : subgenres)
                names.insert(Text(subgenre, "genres"));
        }
    }
    if (const auto issued = object.find("issued_on"); issued != object.end() && !issued->is_null())
    {
        const std::string text = Text(*issued, "issued_on");
        // An impossible date such as "2024-02-30" is only logged, and issued_on stays
        // not_a_date_time. A value that is not a text still refuses the list.
        if (const auto date = DecodeIssuedOn(text))
            pack.issued_on = *date;
        else if (!text.empty())
            CLog::Log("tonebazaar", kLogWarning, "[Tonebazaar] The pack ", pack.product_id,
                      " has no valid release date: ", text);
    }
    if (const Json* songs = OptionalArray(object, "demo_songs"))
        for (const auto& entry : *songs)
        {
            if (!entry.is_object())
                throw ListError("a demo song is not an object");
            pack.demo_songs.push_back({ OptionalText(entry, "title"), OptionalText(entry, "file"),
                                        OptionalText(entry, "description"), OptionalText(entry, "url") });
        }
    pack.owned = OptionalBool(object, "owned");
    if (const auto size = object.find("archive_size"); size != object.end() && !size->is_null())
    {
        // Refuses negative numbers and fractions; 0 passes.
        if (!size->is_number_unsigned())
            throw ListError("\"archive_size\" is not a byte count");
        pack.archive_size = size->get<std::uint64_t>();
    }
    pack.archive_sha256 = OptionalText(object, "archive_sha256");
    // Empty means the delivery gave no checksum; otherwise 32 bytes take exactly 64 hex digits.
    if (!pack.archive_sha256.empty()
        && (pack.archive_sha256.size() != 64
            || pack.archive_sha256.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos))
        throw ListError("\"archive_sha256\" is not a SHA-256 in hex");
    // Brings both accepted letter cases to the lower-case form the record promises.
    for (char& c : pack.archive_sha256)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The dump is compact with sorted keys, so whitespace or key order in the list does not change
    // the hash, while a changed value under a key not read here does.
    pack.hash = Fnv1a64(object.dump());
    return pack;
}
} // namespace

// `error` is written only on failure; on success it keeps its earlier content.
std::optional<std::vector<PurchasablePackInfo>> ReadPackList(std::string_view bytes, std::string* error)
{
    const auto fail = [error](const std::string& why) -> std::optional<std::vector<PurchasablePackInfo>> {
        CLog::Log("tonebazaar", kLogError, "[Tonebazaar] The pack list is refused: ", why);
        if (error != nullptr)
            *error = why;
        return std::nullopt;
    };
    if (bytes.size() > PackListLimits::kMaxBytes)
        return fail("it is too large");
    if (!NestingWithin(bytes, PackListLimits::kMaxDepth))
        return fail("it is nested too deeply");
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    const Json document = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded())
        return fail("it is not JSON");
    try
    {
        // For a document that is not an object, end() stands for "not found", so the next test
        // covers both cases without dereferencing it.
        const auto packs = document.is_object() ? document.find("packs") : document.end();
        if (packs == document.end() || !packs->is_array())
            return fail("it has no \"packs\" list");
        if (packs->size() > PackListLimits::kMaxPacks)
            return fail("it has too many packs");
        std::vector<PurchasablePackInfo> list;
        std::set<std::int32_t> ids;
        for (const auto& entry : *packs)
        {
            PurchasablePackInfo pack = ReadPack(entry);
            // Tested before the id is recorded: if the first pack 1201 has an unusable name, a
            // later pack 1201 with a good name is still kept.
            if (!IsValidPackName(pack.name))
            {
                CLog::Log("tonebazaar", kLogWarning, "[Tonebazaar] The pack ", pack.product_id,
                          " is left out: its name cannot be a file name");
                continue;
            }
            if (!ids.insert(pack.product_id).second)
            {
                CLog::Log("tonebazaar", kLogWarning, "[Tonebazaar] The pack ", pack.product_id,
                          " is left out: its product id is listed twice");
                continue;
            }
            list.push_back(std::move(pack));
        }
        // An empty "packs" array is a valid list and gives an empty vector, not nothing.
        return list;
    }
    catch (const std::exception& e)
    {
        return fail(e.what());
    }
}

} // namespace Corvell::JuceCorvellLib
