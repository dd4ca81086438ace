#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** What the catalogue knows of one instrument key. */
struct InstrumentCatalogueEntry
{
    std::string_view mBaseName;   ///< display name without suffix and generation
    std::int32_t mGeneration;     ///< generation number of the product
    std::string_view mProductId;  ///< lower-case identifier of the product
    std::int32_t mCategory;       ///< a number of InstrumentCategoryNames
    std::string_view mNameSuffix; ///< placed between the base name and the generation
    std::string_view mFolderId;   ///< lower-case identifier with hyphens, for the export tools
};

/** Number of instrument keys the catalogue describes (keys 0 to 101). */
inline constexpr std::uint32_t kInstrumentCatalogueSize = 102;

/** Key of this product's own instrument. */
inline constexpr std::uint32_t kOwnInstrumentKey = 82;

/** Every instrument key with its entry; the index is the key. Entry 0 stands for "no instrument".

    Superseded instruments and their replacements share a base name and differ in generation.
*/
inline constexpr std::array<InstrumentCatalogueEntry, kInstrumentCatalogueSize> InstrumentCatalogue{{
    InstrumentCatalogueEntry{"", 0, "", 0, "", ""}, // 0
    InstrumentCatalogueEntry{"Quorra", 1, "quorra", 10, " ", "quorra"}, // 1
    InstrumentCatalogueEntry{"Belmar", 1, "belmar", 1, " ", "belmar"}, // 2
    InstrumentCatalogueEntry{"Ondrel", 1, "ondrel", 1, " ", "ondrel"}, // 3
    InstrumentCatalogueEntry{"Fenwick", 1, "fenwick", 2, " ", "fenwick"}, // 4
    InstrumentCatalogueEntry{"Tavisk", 1, "tavisk", 2, " ", "tavisk"}, // 5
    InstrumentCatalogueEntry{"Corran", 1, "corran", 1, " ", "corran"}, // 6
    InstrumentCatalogueEntry{"Ardent", 1, "ardent", 1, " ", "ardent"}, // 7
    InstrumentCatalogueEntry{"Pellam", 1, "pellam", 2, " ", "pellam"}, // 8
    InstrumentCatalogueEntry{"Glasmere", 1, "glasmere", 3, " ", "glasmere"}, // 9
    InstrumentCatalogueEntry{"Marisk", 1, "marisk", 1, " ", "marisk"}, // 10
    InstrumentCatalogueEntry{"Orvik", 1, "orvik", 4, " ", "orvik"}, // 11
    InstrumentCatalogueEntry{"Kestrin", 1, "kestrin", 2, " ", "kestrin"}, // 12
    InstrumentCatalogueEntry{"Wendral", 1, "wendral", 1, " ", "wendral"}, // 13
    InstrumentCatalogueEntry{"Tarrow", 1, "tarrow", 4, " ", "tarrow"}, // 14
    InstrumentCatalogueEntry{"Halcyra", 1, "halcyra", 8, " Suite", "halcyra-suite"}, // 15
    InstrumentCatalogueEntry{"Brindle", 1, "brindle", 3, " ", "brindle"}, // 16
    InstrumentCatalogueEntry{"Sorrel", 1, "sorrel", 3, " ", "sorrel"}, // 17
    InstrumentCatalogueEntry{"Dunmore", 1, "dunmore", 4, " ", "dunmore"}, // 18
    InstrumentCatalogueEntry{"Ysolde", 1, "ysolde", 2, " ", "ysolde"}, // 19
    InstrumentCatalogueEntry{"Norvale", 1, "norvale", 9, " ", "norvale"}, // 20
    InstrumentCatalogueEntry{"Quillon", 1, "quillon", 1, " ", "quillon"}, // 21
    InstrumentCatalogueEntry{"Ossory", 1, "ossory", 2, " Works", "ossory-works"}, // 22
    InstrumentCatalogueEntry{"Plinth", 1, "plinth", 3, " ", "plinth"}, // 23
    InstrumentCatalogueEntry{"Sifter", 1, "sifter", 9, " ", "sifter"}, // 24
    InstrumentCatalogueEntry{"Cantrelle", 1, "cantrelle", 5, " ", "cantrelle"}, // 25
    InstrumentCatalogueEntry{"Sampra", 1, "sampra", 7, " ", "sampra"}, // 26
    InstrumentCatalogueEntry{"Lyrion", 1, "lyrion", 6, " ", "lyrion"}, // 27
    InstrumentCatalogueEntry{"Brindle", 2, "brindle2", 3, " ", "brindle-2"}, // 28
    InstrumentCatalogueEntry{"Meridel", 1, "meridel", 9, " ", "meridel"}, // 29
    InstrumentCatalogueEntry{"Balancia", 1, "balancia", 9, " ", "balancia"}, // 30
    InstrumentCatalogueEntry{"Grainfall", 1, "grainfall", 9, " ", "grainfall"}, // 31
    InstrumentCatalogueEntry{"Slatewave", 1, "slatewave", 9, " ", "slatewave"}, // 32
    InstrumentCatalogueEntry{"Tonwerk", 1, "tonwerk", 9, " ", "tonwerk"}, // 33
    InstrumentCatalogueEntry{"Harrowmere", 1, "harrowmere", 2, " ", "harrowmere"}, // 34
    InstrumentCatalogueEntry{"Aubade", 1, "aubade", 6, " ", "aubade"}, // 35
    InstrumentCatalogueEntry{"Pyxelle", 1, "pyxelle", 2, " ", "pyxelle"}, // 36
    InstrumentCatalogueEntry{"Morwen", 1, "morwen", 1, " ", "morwen"}, // 37
    InstrumentCatalogueEntry{"Dunmore", 2, "dunmore2", 4, " ", "dunmore-2"}, // 38
    InstrumentCatalogueEntry{"Selvane", 1, "selvane", 2, " ", "selvane"}, // 39
    InstrumentCatalogueEntry{"Compaia", 1, "compaia", 9, " ", "compaia"}, // 40
    InstrumentCatalogueEntry{"Squeezel", 1, "squeezel", 9, " ", "squeezel"}, // 41
    InstrumentCatalogueEntry{"Tamora", 1, "tamora", 9, " ", "tamora"}, // 42
    InstrumentCatalogueEntry{"Roomvale", 1, "roomvale", 9, " ", "roomvale"}, // 43
    InstrumentCatalogueEntry{"Tapestrel", 1, "tapestrel", 9, " ", "tapestrel"}, // 44
    InstrumentCatalogueEntry{"Digitelle", 1, "digitelle", 9, " ", "digitelle"}, // 45
    InstrumentCatalogueEntry{"Bucketra", 1, "bucketra", 9, " ", "bucketra"}, // 46
    InstrumentCatalogueEntry{"Coilvane", 1, "coilvane", 9, " ", "coilvane"}, // 47
    InstrumentCatalogueEntry{"Orrery", 1, "orrery", 8, " Lab", "orrery-lab"}, // 48
    InstrumentCatalogueEntry{"Platemere", 1, "platemere", 9, " ", "platemere"}, // 49
    InstrumentCatalogueEntry{"Consortia", 1, "consortia", 10, " ", "consortia"}, // 50
    InstrumentCatalogueEntry{"Ravelle", 1, "ravelle", 2, " ", "ravelle"}, // 51
    InstrumentCatalogueEntry{"Tesserine", 1, "tesserine", 1, " ", "tesserine"}, // 52
    InstrumentCatalogueEntry{"Hollowind", 1, "hollowind", 8, " ", "hollowind"}, // 53
    InstrumentCatalogueEntry{"Chorvane", 1, "chorvane", 9, " ", "chorvane"}, // 54
    InstrumentCatalogueEntry{"Flangora", 1, "flangora", 9, " ", "flangora"}, // 55
    InstrumentCatalogueEntry{"Phasello", 1, "phasello", 9, " ", "phasello"}, // 56
    InstrumentCatalogueEntry{"Korvath", 1, "korvath", 2, " ", "korvath"}, // 57
    InstrumentCatalogueEntry{"Ardent", 2, "ardent2", 1, " ", "ardent-2"}, // 58
    InstrumentCatalogueEntry{"Sorrel", 2, "sorrel2", 3, " ", "sorrel-2"}, // 59
    InstrumentCatalogueEntry{"Quorra", 2, "quorra2", 10, " Nexus", "quorra-nexus-2"}, // 60
    InstrumentCatalogueEntry{"Chorvane", 2, "chorvane2", 9, " ", "chorvane-2"}, // 61
    InstrumentCatalogueEntry{"Emberly", 1, "emberly", 1, " ", "emberly"}, // 62
    InstrumentCatalogueEntry{"Widemere", 1, "widemere", 9, " ", "widemere"}, // 63
    InstrumentCatalogueEntry{"Crushwell", 1, "crushwell", 9, " ", "crushwell"}, // 64
    InstrumentCatalogueEntry{"Sylvaine", 1, "sylvaine", 5, " ", "sylvaine"}, // 65
    InstrumentCatalogueEntry{"Marrowind", 1, "marrowind", 2, " Legacy", "marrowind-legacy"}, // 66
    InstrumentCatalogueEntry{"Veyra", 1, "veyra", 2, " ", "veyra"}, // 67
    InstrumentCatalogueEntry{"Corran", 2, "corran2", 1, " ", "corran-2"}, // 68
    InstrumentCatalogueEntry{"Aubade", 2, "aubade2", 6, " ", "aubade-2"}, // 69
    InstrumentCatalogueEntry{"Thimbra", 1, "thimbra", 8, " ", "thimbra"}, // 70
    InstrumentCatalogueEntry{"Choralis", 1, "choralis", 5, " ", "choralis"}, // 71
    InstrumentCatalogueEntry{"Fenwick", 2, "fenwick2", 2, " ", "fenwick-2"}, // 72
    InstrumentCatalogueEntry{"Brindle", 3, "brindle3", 3, " ", "brindle-3"}, // 73
    InstrumentCatalogueEntry{"Galvane", 1, "galvane", 1, " ", "galvane"}, // 74
    InstrumentCatalogueEntry{"Nocturna", 1, "nocturna", 2, " ", "nocturna"}, // 75
    InstrumentCatalogueEntry{"Ulmara", 1, "ulmara", 1, " ", "ulmara"}, // 76
    InstrumentCatalogueEntry{"Windrel", 1, "windrel", 8, " ", "windrel"}, // 77
    InstrumentCatalogueEntry{"Brasswell", 1, "brasswell", 8, " ", "brasswell"}, // 78
    InstrumentCatalogueEntry{"Spreadra", 1, "spreadra", 9, " ", "spreadra"}, // 79
    InstrumentCatalogueEntry{"Kaleidra", 1, "kaleidra", 2, " ", "kaleidra"}, // 80
    InstrumentCatalogueEntry{"Driftmoor", 1, "driftmoor", 2, " ", "driftmoor"}, // 81
    InstrumentCatalogueEntry{"Keystrand", 1, "keystrand", 7, " ", "keystrand"}, // 82
    InstrumentCatalogueEntry{"Solenne", 1, "solenne", 1, " ", "solenne"}, // 83
    InstrumentCatalogueEntry{"Stringhaven", 1, "stringhaven", 6, " ", "stringhaven"}, // 84
    InstrumentCatalogueEntry{"Velura", 1, "velura", 2, " ", "velura"}, // 85
    InstrumentCatalogueEntry{"Tidemoor", 1, "tidemoor", 2, " ", "tidemoor"}, // 86
    InstrumentCatalogueEntry{"Amberlyn", 1, "amberlyn", 1, " ", "amberlyn"}, // 87
    InstrumentCatalogueEntry{"Glasmere", 2, "glasmere2", 3, " ", "glasmere-2"}, // 88
    InstrumentCatalogueEntry{"Porcelis", 1, "porcelis", 3, " ", "porcelis"}, // 89
    InstrumentCatalogueEntry{"Harmonel", 1, "harmonel", 9, " ", "harmonel"}, // 90
    InstrumentCatalogueEntry{"Cobaltra", 1, "cobaltra", 2, " ", "cobaltra"}, // 91
    InstrumentCatalogueEntry{"Feldspire", 1, "feldspire", 1, " ", "feldspire"}, // 92
    InstrumentCatalogueEntry{"Lanternis", 1, "lanternis", 8, " ", "lanternis"}, // 93
    InstrumentCatalogueEntry{"Ondrel", 2, "ondrel2", 1, " ", "ondrel-2"}, // 94
    InstrumentCatalogueEntry{"Echolume", 1, "echolume", 9, " ", "echolume"}, // 95
    InstrumentCatalogueEntry{"Quintara", 1, "quintara", 2, " ", "quintara"}, // 96
    InstrumentCatalogueEntry{"Gildane", 1, "gildane", 6, " ", "gildane"}, // 97
    InstrumentCatalogueEntry{"Sablewood", 1, "sablewood", 3, " ", "sablewood"}, // 98
    InstrumentCatalogueEntry{"Vaultverb", 1, "vaultverb", 9, " ", "vaultverb"}, // 99
    InstrumentCatalogueEntry{"Duskdrive", 1, "duskdrive", 9, " ", "duskdrive"}, // 100
    InstrumentCatalogueEntry{"Aurelis", 1, "aurelis", 2, " ", "aurelis"}, // 101
}};

/** The entry of a key, or null for a key outside the catalogue (102 and above). */
const InstrumentCatalogueEntry* FindInstrumentCatalogueEntry(std::uint32_t instrumentKey) noexcept;

/** True when the key is in the catalogue and its category is "Effects". */
bool IsEffectInstrument(std::uint32_t instrumentKey) noexcept;

/** Field access by key; a key outside the catalogue gives the empty text, 0 or no category. */
std::string_view GetInstrumentBaseName(std::uint32_t instrumentKey) noexcept;
std::int32_t GetInstrumentGeneration(std::uint32_t instrumentKey) noexcept;
std::string_view GetInstrumentProductId(std::uint32_t instrumentKey) noexcept;
std::optional<std::int32_t> GetInstrumentCategory(std::uint32_t instrumentKey) noexcept;
std::string_view GetInstrumentNameSuffix(std::uint32_t instrumentKey) noexcept;
std::string_view GetInstrumentFolderId(std::uint32_t instrumentKey) noexcept;

/** The first key, from 0 upwards, whose base name is exactly this name; 0 when none is. */
std::uint32_t GetInstrumentKeyFromBaseName(std::string_view baseName) noexcept;

/** True for the keys whose full name never carries the generation (15, 22, 48, 60, 66). */
bool IsGenerationNeverShown(std::uint32_t instrumentKey) noexcept;

/** The base name, the suffix and, when withGeneration is set and the generation is above 1, the
    generation in decimal. Empty for key 0 and for keys outside the catalogue. */
std::string GetInstrumentFullName(std::uint32_t instrumentKey, bool withGeneration);

} // namespace Corvell::JuceCorvellLib
