#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

#include <algorithm>

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCategoryNames.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr bool HasOnlyKnownCategories()
{
    return std::ranges::all_of(InstrumentCatalogue, [](const InstrumentCatalogueEntry& entry) {
        return std::ranges::any_of(InstrumentCategoryNames, [&](const InstrumentCategoryName& category) {
            return category.mNumber == entry.mCategory;
        });
    });
}

constexpr bool IsNoInstrument(const InstrumentCatalogueEntry& entry)
{
    return entry.mBaseName.empty() && entry.mGeneration == 0 && entry.mProductId.empty()
           && entry.mCategory == 0 && entry.mNameSuffix.empty() && entry.mFolderId.empty();
}

static_assert(IsNoInstrument(InstrumentCatalogue[0]), "key 0 stands for no instrument");
static_assert(HasOnlyKnownCategories());
static_assert(InstrumentCatalogue[kOwnInstrumentKey].mCategory == 7, "the product is a sampler");

constexpr std::uint32_t kKeysWithoutGeneration[] = {15, 22, 48, 60, 66};
} // namespace

const InstrumentCatalogueEntry* FindInstrumentCatalogueEntry(std::uint32_t instrumentKey) noexcept
{
    return instrumentKey < kInstrumentCatalogueSize ? &InstrumentCatalogue[instrumentKey] : nullptr;
}

bool IsEffectInstrument(std::uint32_t instrumentKey) noexcept
{
    const auto* entry = FindInstrumentCatalogueEntry(instrumentKey);
    return entry != nullptr && entry->mCategory == kEffectsCategory;
}

std::string_view GetInstrumentBaseName(std::uint32_t instrumentKey) noexcept
{
    const auto* entry = FindInstrumentCatalogueEntry(instrumentKey);
    return entry != nullptr ? entry->mBaseName : std::string_view{};
}

std::int32_t GetInstrumentGeneration(std::uint32_t instrumentKey) noexcept
{
    const auto* entry = FindInstrumentCatalogueEntry(instrumentKey);
    return entry != nullptr ? entry->mGeneration : 0;
}

std::string_view GetInstrumentProductId(std::uint32_t instrumentKey) noexcept
{
    const auto* entry = FindInstrumentCatalogueEntry(instrumentKey);
    return entry != nullptr ? entry->mProductId : std::string_view{};
}

std::optional<std::int32_t> GetInstrumentCategory(std::uint32_t instrumentKey) noexcept
{
    const auto* entry = FindInstrumentCatalogueEntry(instrumentKey);
    if (entry == nullptr)
        return std::nullopt;
    return entry->mCategory;
}

std::string_view GetInstrumentNameSuffix(std::uint32_t instrumentKey) noexcept
{
    const auto* entry = FindInstrumentCatalogueEntry(instrumentKey);
    return entry != nullptr ? entry->mNameSuffix : std::string_view{};
}

std::string_view GetInstrumentFolderId(std::uint32_t instrumentKey) noexcept
{
    const auto* entry = FindInstrumentCatalogueEntry(instrumentKey);
    return entry != nullptr ? entry->mFolderId : std::string_view{};
}

std::uint32_t GetInstrumentKeyFromBaseName(std::string_view baseName) noexcept
{
    const auto it = std::ranges::find(InstrumentCatalogue, baseName, &InstrumentCatalogueEntry::mBaseName);
    return it == InstrumentCatalogue.end() ? 0u : static_cast<std::uint32_t>(it - InstrumentCatalogue.begin());
}

bool IsGenerationNeverShown(std::uint32_t instrumentKey) noexcept
{
    return std::ranges::find(kKeysWithoutGeneration, instrumentKey) != std::end(kKeysWithoutGeneration);
}

std::string GetInstrumentFullName(std::uint32_t instrumentKey, bool withGeneration)
{
    const auto* entry = FindInstrumentCatalogueEntry(instrumentKey);
    if (entry == nullptr || instrumentKey == 0)
        return {};
    std::string name{entry->mBaseName};
    name += entry->mNameSuffix;
    if (withGeneration && entry->mGeneration > 1 && !IsGenerationNeverShown(instrumentKey))
        name += std::to_string(entry->mGeneration);
    return name;
}

} // namespace Corvell::JuceCorvellLib
