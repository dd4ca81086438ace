#pragma once

/** The store's records of a sound pack: the full record the account service delivers and the
    pack page shows, and its leading part that tiles and lists need.
    @code
    PurchasablePackInfo pack;
    pack.product_id = 1201;
    pack.name = "Night Keys";
    pack.genres["Jazz"] = { "Bebop", "Cool" };
    @endcode
*/

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A pack the record belongs to (bundles list their parent packs). */
struct PackParent
{
    std::int32_t id = 0;
    std::string name;

    bool operator==(const PackParent&) const = default;
};

/** A demo song of a pack; songs are told apart by their url. */
struct PackDemoSong
{
    std::string title;
    std::string file;
    std::string description;
    std::string url;

    bool operator==(const PackDemoSong&) const = default;
};

/** What a tile or a list row needs of a pack. */
struct PurchasablePackShortInfo
{
    std::int32_t product_id = 0;
    std::string name;
    std::string price;
    std::string base_price;
    bool is_free = false;
    bool is_currently_free = false;
    bool is_new = false;
    std::string discount;
    std::int32_t preset_count = 0;
    /** Presets of this pack among the factory presets of the preset database. */
    std::int32_t installed_count = 0;
    std::string icons_folder;
    std::string baseline;
    /** Display state of the pack, copied from the store's product states. */
    std::int32_t state = 0;
};

/** The whole record of one pack. */
struct PurchasablePackInfo : PurchasablePackShortInfo
{
    /** Sorted by name. */
    std::vector<PackParent> parents;
    std::string sound_designer;
    std::string description;
    std::vector<std::string> previews;
    std::vector<std::string> presets;
    std::map<std::string, std::set<std::string>> genres;
    boost::gregorian::date issued_on{ boost::date_time::not_a_date_time };
    std::vector<PackDemoSong> demo_songs;
    bool owned = false;
    /** Change marker computed by the delivery; absent when it computed none. */
    std::optional<std::uint64_t> hash;
    // The checks of the pack's download follow the delivered record.
    /** Byte size of the pack's archive, when the delivery gives it; never stored. */
    std::optional<std::uint64_t> archive_size;
    /** SHA-256 of the pack's archive in lower-case hex, when the delivery gives it; never stored. */
    std::string archive_sha256;
};

} // namespace Corvell::JuceCorvellLib
