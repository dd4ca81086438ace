/*
 * Answers name lookups by forwarding to the catalogue and short-name functions, and numbers the
 * variation entries of a list of keys. For the numbering, the key texts are parsed into an ordered
 * set, and each key then takes up as many consecutive entries as it has shown variations, or one.
 * The counting and the lookup walk the same set with the same entry count, which keeps a returned
 * index in step with the total.
 */
#include "jucecorvelllib/src/Preset/InstrumentNames.h"

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentShortNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "platform/win/WinServices.h"

#include <set>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{

/** The keys of the list, parsed as std::stoi does, with key 0, distinct and ascending. */
std::set<std::int64_t> ParseVariationKeys(const std::vector<std::string>& keys)
{
    // The set drops duplicates and sorts by number, so "7", "3" and "03" give 0, 3, 7.
    std::set<std::int64_t> result{0};
    for (const std::string& text : keys)
    {
        try
        {
            // Leading blanks, a sign and trailing text are accepted: "12abc" gives 12, and "-1"
            // enters the set as a negative key.
            result.insert(std::stoi(text));
        }
        catch (const std::invalid_argument&)
        {
            // Thrown anew because the text of the library's own exception differs between
            // implementations.
            throw std::invalid_argument("invalid stoi argument");
        }
        catch (const std::out_of_range&)
        {
            throw std::out_of_range("stoi argument out of range");
        }
    }
    return result;
}

const InstrumentVariationInfo* ShownVariations(std::int64_t key)
{
    // Checked before the cast, which would turn -1 into 4294967295.
    if (key < 0 || key > static_cast<std::int64_t>(UINT32_MAX))
        return nullptr;
    const InstrumentVariationInfo* info = FindInstrumentVariations(static_cast<std::uint32_t>(key));
    return info != nullptr && info->mShowVariationsInBrowser ? info : nullptr;
}

std::int32_t EntryCount(std::int64_t key)
{
    // A key without shown variations still takes one entry, while a shown but empty list takes
    // none.
    const InstrumentVariationInfo* info = ShownVariations(key);
    return info != nullptr ? static_cast<std::int32_t>(std::size(info->mVariationNames)) : 1;
}

} // namespace

std::string GetInstrumentTableName(std::uint32_t instrumentKey)
{
    return std::string(GetInstrumentBaseName(instrumentKey));
}

std::string GetInstrumentNameWithRenames(std::uint32_t instrumentKey)
{
    return std::string(GetInstrumentShortName(instrumentKey));
}

std::string GetRenamedInstrumentName(const std::string& name)
{
    return ShortNameToBaseName(name);
}

std::uint32_t GetInstrumentKeyFromName(std::string_view name)
{
    return GetInstrumentKeyFromBaseName(name);
}

std::string GetInstrumentDisplayName(std::uint32_t instrumentKey, bool withGeneration)
{
    return GetInstrumentFullName(instrumentKey, withGeneration);
}

std::uint32_t GetInstrumentKeyFromDisplayName(std::string_view name)
{
    // Linear search that builds each full name. A result of 0 can mean key 0 or no match.
    for (std::uint32_t key = 0; key < kInstrumentCatalogueSize; ++key)
        if (GetInstrumentFullName(key, true) == name)
            return key;
    return 0;
}

std::string GetProductName()
{
    return std::string(Platform::kProductName);
}

std::int32_t CountVariationEntries(const std::vector<std::string>& keys)
{
    std::int32_t count = 0;
    for (const std::int64_t key : ParseVariationKeys(keys))
        count += EntryCount(key);
    return count;
}

std::pair<std::int32_t, std::string> GetVariationEntry(const std::vector<std::string>& keys,
                                                       std::uint32_t instrumentKey)
{
    // Sums the entries of the smaller keys. If key 0 takes one entry and key 5 shows four
    // variations, key 9 starts at 1 + 4 = 5.
    std::int32_t first = 0;
    for (const std::int64_t key : ParseVariationKeys(keys))
    {
        if (key == static_cast<std::int64_t>(instrumentKey))
        {
            std::string name = GetInstrumentTableName(instrumentKey);
            if (const InstrumentVariationInfo* info = ShownVariations(key); info != nullptr
                && std::size(info->mVariationNames) != 0)
                name = std::string(*std::begin(info->mVariationNames));
            return {first, name};
        }
        first += EntryCount(key);
    }
    // Index 0 is also where key 0 starts, so the index alone does not tell that a key is missing.
    return {0, ""};
}

std::string GetInstrumentFolderName(std::uint32_t instrumentKey)
{
    std::string name = GetInstrumentFullName(instrumentKey, true);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

} // namespace Corvell::JuceCorvellLib
