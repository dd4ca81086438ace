/*
 * Brings the stored packs of the current instrument in line with a delivered list. UpdatePacks
 * compares hashes by product id, then deletes, updates and inserts pack rows in a first
 * transaction. A second one rewrites the previews and presets of the changed packs and links their
 * subgenres and demo songs, with GetOrInsertKeyId finding or creating the shared genre, subgenre
 * and song rows. ClearNewFlags stands apart: it resets the new marks and has the page redo its
 * badges.
 */
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/PresetBrowser/DatabaseRows.h"
#include "jucecorvelllib/src/Tonebazaar/PackFields.h"

#include <algorithm>
#include <set>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Id lists go in slices, far below the library's limit of bound values per statement.
constexpr size_t kRowsPerStatement = 500;

// Builds the id text for the log: 3 and 7 with a space give "3 7". Testing the text for being
// empty is enough to place separators, since a number never prints as nothing.
std::string JoinIds(const std::vector<std::int32_t>& ids, std::string_view separator)
{
    std::string text;
    for (const auto id : ids)
    {
        if (!text.empty())
            text += separator;
        text += std::to_string(id);
    }
    return text;
}

/** Runs `head` + "(?,...)" + `tail` over the ids, a slice at a time; `leading` values first. */
void ExecuteForIds(Database& db, const std::string& head, const std::vector<std::int32_t>& ids,
                   const std::string& tail, const DatabaseValues& leading, const DatabaseValues& trailing)
{
    // With 1200 ids this runs three statements, for 500, 500 and 200. With no ids it runs none, so
    // an empty "IN ()" is never sent.
    for (size_t first = 0; first < ids.size(); first += kRowsPerStatement)
    {
        const size_t last = std::min(ids.size(), first + kRowsPerStatement);
        // Values are matched to placeholders by position, so each slice starts again with the
        // leading values, then its ids, then the trailing ones.
        DatabaseValues values = leading;
        for (size_t i = first; i < last; ++i)
            values.emplace_back(ids[i]);
        values.insert(values.end(), trailing.begin(), trailing.end());
        db.Execute(head + "(" + Placeholders(last - first) + ")" + tail, values);
    }
}

// A missing hash is stored as 0. Writing and comparing both go through this conversion, so the
// same hash gives the same signed number on both sides.
std::int64_t StoredHash(const PurchasablePackInfo& pack)
{
    return pack.hash ? static_cast<std::int64_t>(*pack.hash) : 0;
}

// Accepts ASCII letters, digits and underscores, with no digit in front: "genre_id" passes, while
// "2nd", "a b" and an empty name fail.
bool IsPlainIdentifier(std::string_view name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}
} // namespace

// The list must be complete for the instrument: a stored pack that is not in it is deleted, and an
// empty list deletes all of them. Packs of other instruments keep their rows.
void TonebazaarController::UpdatePacks(const std::vector<PurchasablePackInfo>& packs)
{
    Database* db = FindDatabase();
    if (db == nullptr)
        return;
    const auto instrument = static_cast<std::int64_t>(static_cast<std::uint32_t>(GetProductInstrumentKey()));
    ScopedTransaction transaction(*db);

    // Maps each stored product id to its hash. A null hash reads as 0, the same value that is
    // written for a pack without one.
    std::map<std::int32_t, std::int64_t> storedHashes;
    {
        std::vector<Row> rows;
        db->Execute("SELECT product_id, hash FROM Purchasable_Packs WHERE instrument_id = ?", { instrument },
                    CollectRows, &rows);
        for (const auto& row : rows)
            if (row.size() >= 2 && row[0])
                storedHashes[static_cast<std::int32_t>(LeadingInteger(*row[0]))]
                    = row[1] ? LeadingInteger(*row[1]) : 0;
    }

    // These point into the caller's vector, which has to stay unchanged until the call ends.
    std::vector<const PurchasablePackInfo*> toAdd;
    std::vector<const PurchasablePackInfo*> toUpdate;
    std::set<std::int32_t> delivered;
    for (const auto& pack : packs)
    {
        if (!pack.hash)
            CLog::Log("preset", kLogWarning, "[Tonebazaar] Hash not computed for Preset Pack ", pack.name);
        delivered.insert(pack.product_id);
        // With 42 stored, a delivered 42 leaves the pack alone and 43 rewrites it; an id that is
        // not stored is added. A pack without a hash cannot be shown to be unchanged, so it is
        // rewritten on every call.
        const auto stored = storedHashes.find(pack.product_id);
        if (stored == storedHashes.end())
            toAdd.push_back(&pack);
        else if (!pack.hash || StoredHash(pack) != stored->second)
            toUpdate.push_back(&pack);
    }
    std::vector<std::int32_t> toDelete;
    for (const auto& [id, hash] : storedHashes)
        if (delivered.count(id) == 0)
            toDelete.push_back(id);

    if (!toDelete.empty())
    {
        CLog::Log("tonebazaar", kLogNotice, "[Tonebazaar] Delete packs ", JoinIds(toDelete, " "));
        ExecuteForIds(*db, "DELETE FROM Purchasable_Packs WHERE instrument_id = ? AND product_id IN ", toDelete, "",
                      { instrument }, {});
    }

    // Both vectors collect the updated and the added packs. Only these have their detail rows
    // rewritten further down; unchanged packs are not touched again.
    std::vector<std::int32_t> changedIds;
    std::vector<const PurchasablePackInfo*> changed;
    if (!toUpdate.empty())
    {
        std::vector<std::int32_t> ids;
        for (const auto* pack : toUpdate)
            ids.push_back(pack->product_id);
        CLog::Log("tonebazaar", kLogNotice, "[Tonebazaar] Update packs ", JoinIds(ids, " "));
        for (const auto* pack : toUpdate)
        {
            changedIds.push_back(pack->product_id);
            changed.push_back(pack);
            // is_new keeps its stored value: a rewritten pack stays seen.
            db->Execute("UPDATE Purchasable_Packs SET product_id=?, instrument_id=?, name=?, baseline=?, description=?, "
                        "issued_on=?, price=?, base_price=?, is_free=?, is_currently_free=?, preset_count=?, "
                        "icons_folder=?, parents=?, discount=?, owned=?, sound_designer=?, hash=? "
                        "WHERE product_id=? AND instrument_id=?",
                        { pack->product_id, instrument, pack->name, pack->baseline, pack->description,
                          EncodeIssuedOn(pack->issued_on), pack->price, pack->base_price, pack->is_free,
                          pack->is_currently_free, pack->preset_count, pack->icons_folder, EncodeParents(pack->parents),
                          pack->discount, pack->owned, pack->sound_designer, StoredHash(*pack), pack->product_id,
                          instrument });
        }
    }

    if (!toAdd.empty())
    {
        std::vector<std::int32_t> ids;
        DatabaseValues values;
        for (const auto* pack : toAdd)
        {
            ids.push_back(pack->product_id);
            changedIds.push_back(pack->product_id);
            changed.push_back(pack);
            // One row of 18 values in the order of the column list below; the empty text fills
            // buy_url. is_new is not in that list, so a new pack gets the table's default for it.
            const DatabaseValues row = { pack->product_id, instrument, pack->name, "", pack->baseline,
                                         pack->description, EncodeIssuedOn(pack->issued_on), pack->price,
                                         pack->base_price, pack->is_free, pack->is_currently_free, pack->preset_count,
                                         pack->icons_folder, EncodeParents(pack->parents), pack->discount, pack->owned,
                                         pack->sound_designer, StoredHash(*pack) };
            // All rows go into one flat list, so three packs make 54 values. The width of 18
            // passed to ExecuteRows has to change whenever a column is added or removed.
            values.insert(values.end(), row.begin(), row.end());
        }
        CLog::Log("tonebazaar", kLogNotice, "[Tonebazaar] Add packs ", JoinIds(ids, " "));
        ExecuteRows(*db,
                    "INSERT OR IGNORE INTO Purchasable_Packs (product_id,instrument_id,name,buy_url,baseline,"
                    "description,issued_on,price,base_price,is_free,is_currently_free,preset_count,icons_folder,"
                    "parents,discount,owned,sound_designer,hash) VALUES ",
                    18, values);
    }

    // Commits the pack rows before any detail is handled and opens the transaction for the
    // details. Because it comes before the check for changes, a call that only deletes packs is
    // committed too.
    transaction.CommitAndBegin();
    if (changedIds.empty())
        return;

    // Flat lists like the one above, with three values for each preview and two for each of the
    // others. They are gathered first and written after the loop, while missing genre, subgenre
    // and song rows are already inserted during it.
    DatabaseValues previewRows;
    DatabaseValues presetRows;
    DatabaseValues subgenreRows;
    DatabaseValues songRows;
    for (const auto* pack : changed)
    {
        for (const auto& name : pack->previews)
            previewRows.insert(previewRows.end(), { pack->product_id, instrument, name });
        for (const auto& name : pack->presets)
            presetRows.insert(presetRows.end(), { pack->product_id, name });

        // Missing genres are only logged; the pack itself and its other details are kept.
        if (pack->genres.empty())
            CLog::Log("database", kLogWarning, "No genre found for the preset pack ", pack->name,
                      " (product ID: ", pack->product_id, ")");
        for (const auto& [genre, subgenres] : pack->genres)
        {
            // A pack is linked to subgenres, never directly to a genre, so a genre without any has
            // nothing to store and is not created.
            if (subgenres.empty())
            {
                CLog::Log("database", kLogWarning, "No subgenre found for the genre ", genre,
                          " from the preset pack ", pack->name, " (product ID : ", pack->product_id, ")");
                continue;
            }
            // The genre comes first because a new subgenre row stores its key. Without that key
            // the genre's subgenres are skipped.
            const std::string genreKey = GetOrInsertKeyId("Genres", "name", genre, { { "name", genre } });
            if (genreKey.empty())
                continue;
            for (const auto& subgenre : subgenres)
            {
                // A subgenre name is unique across genres: an existing one keeps its genre.
                const std::string key = GetOrInsertKeyId("SubGenres", "name", subgenre,
                                                         { { "name", subgenre }, { "genre_id", genreKey } });
                // Keys come back as text and are turned into numbers for the link tables. An empty
                // key means that no row could be found or made, so no link is written.
                if (!key.empty())
                    subgenreRows.insert(subgenreRows.end(), { pack->product_id, LeadingInteger(key) });
            }
        }

        if (pack->demo_songs.empty())
            CLog::Log("database", kLogWarning, "No demo song found for the preset pack ", pack->name,
                      " (product ID: ", pack->product_id, ")");
        for (const auto& song : pack->demo_songs)
        {
            // A song is known by its url: a stored one keeps its title, file and description.
            const std::string key = GetOrInsertKeyId(
                "Demo_Songs", "url", song.url,
                { { "title", song.title }, { "file", song.file }, { "description", song.description }, { "url", song.url } });
            if (!key.empty())
                songRows.insert(songRows.end(), { pack->product_id, LeadingInteger(key) });
        }
    }

    // Preview rows are per instrument; preset rows belong to the product alone.
    ExecuteForIds(*db, "DELETE FROM Purchasable_Packs_Preview WHERE product_id IN ", changedIds,
                  " AND instrument_id = ?", {}, { instrument });
    // OR IGNORE: a name listed twice in one pack must not lose the rows of every other pack.
    ExecuteRows(*db, "INSERT OR IGNORE INTO Purchasable_Packs_Preview (product_id, instrument_id, name) VALUES ", 3,
                previewRows);
    // Deleting before inserting replaces the whole set, so a name dropped from a pack disappears.
    // In the other order the delete would remove the rows just written.
    ExecuteForIds(*db, "DELETE FROM Purchasable_Packs_Presets WHERE product_id IN ", changedIds, "", {}, {});
    ExecuteRows(*db, "INSERT OR IGNORE INTO Purchasable_Packs_Presets (product_id, name) VALUES ", 2, presetRows);
    ExecuteRows(*db, "INSERT OR IGNORE INTO Purchasable_Packs_SubGenres (product_id, subgenre_id) VALUES ", 2,
                subgenreRows);
    ExecuteRows(*db, "INSERT OR IGNORE INTO Purchasable_Packs_DemoSongs (product_id, song_id) VALUES ", 2, songRows);
    // Has to stay last: the detail rows and the genre, subgenre and song rows made in the loop are
    // committed together.
    transaction.Commit();
}

// Returns the key_id of the row whose column equals the value, as text, creating the row if
// needed. With no insertColumns it only looks up. Otherwise they must include the searched column
// with the same value, or the second select would not find the new row. The result is empty
// without a database, for refused names or when no row exists afterwards.
std::string TonebazaarController::GetOrInsertKeyId(std::string_view table, std::string_view column,
                                                   const std::string& value,
                                                   const std::vector<std::pair<std::string, std::string>>& insertColumns)
{
    Database* db = FindDatabase();
    if (db == nullptr)
        return {};
    // Table and column names cannot be bound and are spliced into the statement, so each one has
    // to be a plain identifier. The values are bound and may hold any text.
    const bool plain = IsPlainIdentifier(table) && IsPlainIdentifier(column)
                       && std::all_of(insertColumns.begin(), insertColumns.end(),
                                      [](const auto& entry) { return IsPlainIdentifier(entry.first); });
    if (!plain)
    {
        CLog::Log("database", kLogError, "Refused key look-up in ", std::string(table));
        return {};
    }
    const std::string select
        = "SELECT key_id FROM " + std::string(table) + " WHERE " + std::string(column) + " = ?";
    std::string key;
    db->Execute(select, { value }, Database::ReadSingleText, &key);
    if (key.empty() && !insertColumns.empty())
    {
        std::string names;
        DatabaseValues values;
        for (const auto& [name, text] : insertColumns)
        {
            // Names and values grow in step, so each value meets its own column: "title" and "url"
            // become "title, url" with two placeholders.
            names += (names.empty() ? "" : ", ") + name;
            values.emplace_back(text);
        }
        db->Execute("INSERT OR IGNORE INTO " + std::string(table) + " (" + names + ") VALUES ("
                        + Placeholders(values.size()) + ")",
                    values);
        // Running the same select again returns the key whether the insert made the row or was
        // ignored.
        db->Execute(select, { value }, Database::ReadSingleText, &key);
    }
    return key;
}

// Clears the mark for the packs of every instrument, not just the current one. The update runs
// before the badges are redone, and the page is told even when there is no database.
void TonebazaarController::ClearNewFlags()
{
    if (Database* db = FindDatabase())
        db->Execute("UPDATE Purchasable_Packs SET is_new = 0");
    // The badges count the new packs: none are left.
    if (mStorePage != nullptr)
        mStorePage->UpdateNewPacksBadges();
}

} // namespace Corvell::JuceCorvellLib
