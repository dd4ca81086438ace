#pragma once

/** Reads the pack list the account service delivers: a JSON object whose "packs" array holds
    one object per pack, with the keys of PurchasablePackInfo.
    @code
    {"packs": [{"product_id": 1201, "name": "Night Keys", "price": "19.99",
                "issued_on": "2024-03-07", "parents": [{"id": 12, "name": "Bundle"}],
                "genres": {"Jazz": ["Bebop"]}, "presets": ["Blue"], "previews": ["Blue"],
                "demo_songs": [{"title": "Demo", "url": "https://example.invalid/demo.mp3"}]}]}
    @endcode
    Every record gets a hash of its whole JSON object, so a changed pack is told from an
    unchanged one. The bytes come from outside: sizes, counts and nesting are bounded, every
    value is type-checked, and a list that fails any check gives nothing at all. A pack whose
    name cannot be one file name, or whose product id repeats an earlier one, is left out.
*/

#include "jucecorvelllib/src/Tonebazaar/PurchasablePackInfo.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

struct PackListLimits
{
    static constexpr std::size_t kMaxBytes = 32u * 1024u * 1024u;
    static constexpr std::size_t kMaxPacks = 5000;
    static constexpr std::size_t kMaxItems = 5000;  ///< entries of one list of a pack
    static constexpr std::size_t kMaxText = 65536;  ///< bytes of one text
    static constexpr std::size_t kMaxDepth = 8;     ///< nesting of arrays and objects
};

/** The packs of a delivered list, in list order; nothing when the bytes are not a valid list
    (`error` then says why, when given). */
std::optional<std::vector<PurchasablePackInfo>> ReadPackList(std::string_view bytes, std::string* error = nullptr);

} // namespace Corvell::JuceCorvellLib
