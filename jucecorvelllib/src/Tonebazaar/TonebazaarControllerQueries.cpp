/*
 * Answers look-ups about store packs, presets and genres from the local database, mostly narrowed
 * to the current product's instrument. LoadShortInfos fills mShortInfos, a cache keyed by pack
 * name, and GetPackShortInfo and IsPackInstalled then read that cache, so they know only what the
 * last load found. InitCurrentPresetPackInfo builds the full record of the selected pack in
 * mCurrentPack. Pack states live in mProductStates, keyed by product id, and are copied into both
 * kinds of record. Without a database the look-ups give empty or zero results instead of failing.
 */
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "jucecorvelllib/src/PresetBrowser/Database.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"
#include "jucecorvelllib/src/Tonebazaar/PackFields.h"

#include <limits>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Only the exact text "1" counts as true; a null column, "0" or "true" all give false.
bool Flag(const std::optional<std::string>& value) { return value && *value == "1"; }

std::string TextOf(const std::optional<std::string>& value) { return value.value_or(std::string()); }

// A null or a number outside the 32-bit range becomes 0 instead of wrapping: 2147483647 is kept,
// 3000000000 gives 0.
std::int32_t Int32Of(const std::optional<std::string>& value)
{
    const std::int64_t number = value ? LeadingInteger(*value) : 0;
    return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()
               ? static_cast<std::int32_t>(number)
               : 0;
}

bool EntryExists(const std::optional<std::filesystem::path>& path)
{
    if (!path)
        return false;
    std::error_code error;
    // Looks at the entry itself and does not follow a link, so a link whose target is gone still
    // counts as present. An entry that cannot be examined counts as absent.
    const auto status = std::filesystem::symlink_status(*path, error);
    return !error && std::filesystem::exists(status);
}
} // namespace

void TonebazaarController::LoadShortInfos()
{
    mShortInfos.clear();
    Database* db = FindDatabase();
    if (db == nullptr)
        return;
    // Going through the unsigned type keeps the bound key from being negative: a key of -1 would
    // be bound as 4294967295. The other queries on instrument_id use the same conversion, and
    // UpdatePacks writes the column with it, so they must change together.
    const auto instrument = static_cast<std::int64_t>(static_cast<std::uint32_t>(GetProductInstrumentKey()));
    // The count only sizes the container. Without the check, a negative result would turn into a
    // huge size in the cast.
    const int count = db->QueryInt("SELECT COUNT(*) FROM Purchasable_Packs WHERE instrument_id = ?", { instrument });
    if (count > 0)
        mShortInfos.reserve(static_cast<size_t>(count));

    std::vector<Row> rows;
    db->Execute("SELECT name, price, base_price, is_free, is_currently_free, preset_count, icons_folder, product_id, "
                "baseline, discount, is_new FROM Purchasable_Packs WHERE instrument_id = ?",
                { instrument }, CollectRows, &rows);
    for (const auto& row : rows)
    {
        // Columns are read by position up to index 10, so a shorter row cannot be used.
        if (row.size() < 11)
            continue;
        PurchasablePackShortInfo info;
        info.name = TextOf(row[0]);
        info.price = TextOf(row[1]);
        info.base_price = TextOf(row[2]);
        info.is_free = Flag(row[3]);
        info.is_currently_free = Flag(row[4]);
        info.preset_count = Int32Of(row[5]);
        info.icons_folder = TextOf(row[6]);
        info.product_id = Int32Of(row[7]);
        info.baseline = TextOf(row[8]);
        info.discount = TextOf(row[9]);
        info.is_new = Flag(row[10]);
        mShortInfos.emplace(info.name, std::move(info));
    }

    // The vector is reused, so the pack rows must go before the count rows are read from it.
    rows.clear();
    // Counts the factory presets of every instrument whose pack has the store pack's name.
    db->Execute("SELECT COUNT(preset.key_id), pack.name FROM Preset_Id preset INNER JOIN Packs pack ON pack.key_id = "
                "preset.pack INNER JOIN Purchasable_Packs pp ON pp.name = pack.name WHERE pack.factory = 1 GROUP BY "
                "preset.pack",
                CollectRows, &rows);
    // This query is not limited to one instrument, so a name that is not in the cache is passed
    // over. A cached pack without a count row keeps its default installed_count.
    for (const auto& row : rows)
        if (row.size() >= 2 && row[1])
            if (const auto found = mShortInfos.find(*row[1]); found != mShortInfos.end())
                found->second.installed_count = Int32Of(row[0]);
}

// Returns a copy of the cached entry, or a default one with a logged warning if the name is
// unknown. With withState the state is also written into the cache, so a later call without it
// returns the last state fetched.
PurchasablePackShortInfo TonebazaarController::GetPackShortInfo(const std::string& name, bool withState)
{
    const auto found = mShortInfos.find(name);
    if (found == mShortInfos.end())
    {
        CLog::Log("database", kLogWarning, "No short info found for the preset pack ", name);
        return {};
    }
    if (withState)
    {
        const std::int32_t productId = found->second.product_id;
        // A pack never selected has no state yet: its tile still shows whether it is installed.
        if (mProductStates.find(productId) == mProductStates.end())
            RefreshPackState(productId);
        // Looked up again because the refresh may have added the entry; if there is still none,
        // the cached state stays as it was.
        if (const auto state = mProductStates.find(productId); state != mProductStates.end())
            found->second.state = state->second;
    }
    return found->second;
}

void TonebazaarController::InitCurrentPresetPackInfo()
{
    Corvell::CTiming timing("[Tonebazaar] InitCurrentPresetPackInfo", kLogDebug, "timing");
    // Reset before the checks, so that no selection or no database leaves a blank pack and not the
    // previous one.
    mCurrentPack = PurchasablePackInfo();
    const auto selected = GetSelectedPackNames();
    Database* db = FindDatabase();
    if (selected.empty() || db == nullptr)
        return;
    const auto instrument = static_cast<std::int64_t>(static_cast<std::uint32_t>(GetProductInstrumentKey()));

    std::vector<Row> rows;
    // Only the first selected name is used, even when several packs are selected.
    db->Execute("SELECT name, description, price, base_price, is_free, preset_count, icons_folder, product_id, "
                "parents, baseline, is_currently_free, discount, owned, sound_designer, issued_on "
                "FROM Purchasable_Packs WHERE name = ? AND instrument_id = ?",
                { selected.front(), instrument }, CollectRows, &rows);
    for (const auto& row : rows)
    {
        if (row.size() < 15)
            continue;
        mCurrentPack.name = TextOf(row[0]);
        mCurrentPack.description = TextOf(row[1]);
        mCurrentPack.price = TextOf(row[2]);
        mCurrentPack.base_price = TextOf(row[3]);
        mCurrentPack.is_free = Flag(row[4]);
        mCurrentPack.preset_count = Int32Of(row[5]);
        mCurrentPack.icons_folder = TextOf(row[6]);
        mCurrentPack.product_id = Int32Of(row[7]);
        mCurrentPack.baseline = TextOf(row[9]);
        mCurrentPack.is_currently_free = Flag(row[10]);
        mCurrentPack.discount = TextOf(row[11]);
        mCurrentPack.owned = Flag(row[12]);
        mCurrentPack.sound_designer = TextOf(row[13]);
        // The text is kept beside the decoded date so that the log can show the value that failed.
        // A bad date does not reject the pack: the other fields are still used.
        const std::string issued = TextOf(row[14]);
        if (const auto date = DecodeIssuedOn(issued))
            mCurrentPack.issued_on = *date;
        else
        {
            mCurrentPack.issued_on = boost::gregorian::date(boost::date_time::not_a_date_time);
            CLog::Log("database", kLogError, "Invalid value for the field 'issued_on' of the pack ",
                      mCurrentPack.product_id, ": ", issued, " is not a date.");
        }
        mCurrentPack.parents = DecodeParents(TextOf(row[8]));
    }

    // Must follow the loop, which supplies the product id. Preview rows are stored per instrument
    // and this query takes them from all instruments, so DISTINCT reduces repeated names to one.
    db->Execute("SELECT DISTINCT name FROM Purchasable_Packs_Preview WHERE product_id = ?",
                { mCurrentPack.product_id }, Database::CollectFirstColumn, &mCurrentPack.previews);
    // The emplace keeps a state that is already known and starts a new product at 0. From then on
    // GetPackShortInfo finds an entry and no longer refreshes the state by itself.
    mCurrentPack.state = mProductStates.emplace(mCurrentPack.product_id, 0).first->second;
}

// Gives an empty name when the id is not stored for this instrument.
std::string TonebazaarController::GetPackName(std::int32_t productId)
{
    std::string name;
    if (Database* db = FindDatabase())
        db->Execute("SELECT name FROM Purchasable_Packs WHERE product_id = ? AND instrument_id = ?",
                    { productId, static_cast<std::int64_t>(static_cast<std::uint32_t>(GetProductInstrumentKey())) },
                    Database::ReadSingleText, &name);
    return name;
}

std::int32_t TonebazaarController::GetPackProductId(const std::string& name)
{
    std::string id;
    if (Database* db = FindDatabase())
        db->Execute("SELECT product_id FROM Purchasable_Packs WHERE name = ? AND instrument_id = ?",
                    { name, static_cast<std::int64_t>(static_cast<std::uint32_t>(GetProductInstrumentKey())) },
                    Database::ReadSingleText, &id);
    // The id arrives as text, so it passes through the same range check as the table columns.
    return Int32Of(id);
}

// File paths are matched as text, so the given path is first brought into canonical form.
std::string TonebazaarController::GetPresetComment(const std::string& presetPath)
{
    std::string comment;
    if (Database* db = FindDatabase())
        db->Execute("SELECT comment FROM Preset_Id WHERE file_path = ?",
                    { MakeCanonicalPath(std::filesystem::path(presetPath)) }, Database::ReadSingleText, &comment);
    return comment;
}

std::optional<std::string> TonebazaarController::GetGenreOfSubgenre(const std::string& subgenre)
{
    std::string genre;
    if (Database* db = FindDatabase())
        db->Execute("SELECT Genres.name FROM Genres JOIN SubGenres ON Genres.key_id = SubGenres.genre_id "
                    "WHERE SubGenres.name = ?",
                    { subgenre }, Database::ReadSingleText, &genre);
    // Empty text stands for "no row", so a genre stored with an empty name is reported as missing
    // too.
    if (genre.empty())
        return std::nullopt;
    return genre;
}

std::vector<std::string> TonebazaarController::GetSubgenresOfGenre(const std::string& genre)
{
    std::vector<Row> rows;
    if (Database* db = FindDatabase())
        db->Execute("SELECT SubGenres.name FROM SubGenres JOIN Genres ON Genres.key_id = SubGenres.genre_id "
                    "WHERE Genres.name = ?",
                    { genre }, CollectRows, &rows);
    // Flattens the one-column rows and drops nulls. The query sets no order, so callers must not
    // rely on one.
    std::vector<std::string> names;
    for (const auto& row : rows)
        for (const auto& value : row)
            if (value)
                names.push_back(*value);
    return names;
}

// Needs both the pack's .json entry under the presets root and a non-zero preset count from the
// last LoadShortInfos. A freshly installed pack is therefore reported only after the cache has
// been reloaded.
bool TonebazaarController::IsPackInstalled(const std::string& name)
{
    const PresetBrowserModel* model = GetModel();
    if (model == nullptr || !EntryExists(PackPathUnderRoot(model->GetPresetsRoot(), name, ".json")))
        return false;
    const auto found = mShortInfos.find(name);
    return found != mShortInfos.end() && found->second.installed_count != 0;
}

// Looks on disk only: the pack's own folder under mTemporaryFolder must hold a .json entry for it
// in "Presets". If no path can be formed from the name, the answer is false.
bool TonebazaarController::IsDownloadedPackPresent(const std::string& name)
{
    const auto packFolder = PackPathUnderRoot(mTemporaryFolder, name);
    if (!packFolder)
        return false;
    return EntryExists(PackPathUnderRoot(*packFolder / "Presets", name, ".json"));
}

} // namespace Corvell::JuceCorvellLib
