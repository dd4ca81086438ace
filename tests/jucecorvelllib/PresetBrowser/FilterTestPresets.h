/*
 * Builds a preset database in which each trait of preset i follows from a remainder of i, so a
 * test can work out by arithmetic which presets a filter has to return. FilterTestDatabase writes
 * the rows, DatabaseFilterOwner answers the filter lists from a database and keeps what they
 * asked, and InputsFor and ListNames turn a browsing state and the lists' selections into the
 * names the browser would show. The owner holds references only, so the database and the lists
 * have to outlive it.
 */
#pragma once

// A preset database filled through the model with generated presets, and a filter-list owner
// that runs the lists' statements on it. Used by the filter tests and the search benchmark.

#include "jucecorvelllib/src/PresetBrowser/FilterListOwner.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserFilterLists.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;

struct GeneratedBank
{
    const char* name;
    bool factory;
};

// Indexed by i % 4, so four entries are needed. The lower-case name tells sort orders apart: by
// byte value "alpha" comes last, ignoring case it comes first.
inline constexpr GeneratedBank kGeneratedBanks[] = {
    { "Factory", true }, { "Zeta", true }, { "alpha", false }, { "Rock 'n' Roll", false }
};
inline constexpr const char* kGeneratedTypes[] = { "Bass", "Keys", "Pad", "Piano" };
// Row n belongs to kGeneratedTypes[n], so both arrays must keep the same order. "Other" stands
// under Bass and under Keys, so a subtype name alone does not identify a subtype.
inline constexpr const char* kGeneratedSubtypes[][2] = {
    { "Synth", "Other" }, { "Clav", "Other" }, { "Soft", "Dark" }, { "Grand", "Upright" }
};
// Three designers against four banks: every pairing of the two turns up within twelve consecutive
// presets.
inline constexpr const char* kGeneratedDesigners[] = { "Ann", "Bob", "O'Neil" };

/** Preset i: bank i % 4, type i % 4 with subtype (i / 4) % 2, designer i % 3, artist "Band" on
    every seventh, liked when i % 5 == 0, hidden when i % 50 == 49, characteristic Bright when
    i is even and Warm when i % 3 == 0. A few names and comments carry LIKE wildcards and quotes. */
inline std::string GeneratedName(int i)
{
    switch (i)
    {
        case 1: return "100% Pure";
        case 2: return "a_b";
        case 3: return "Rock 'n' Roll Lead";
        case 4: return "back\\slash";
        case 5: return "'; DROP TABLE Preset_Id; --";
        default: return "Preset " + std::to_string(i);
    }
}

inline std::string GeneratedComment(int i)
{
    // No generated name contains "needle", so a search that finds preset 6 by it has looked at the
    // comment.
    return i == 6 ? "has the needle inside" : (i == 7 ? "100 percent" : "");
}

class FilterTestDatabase
{
public:
    FilterTestDatabase(const std::filesystem::path& folder, int presetCount)
        : model((folder / PresetBrowserModel::kDatabaseFileName).string(), {})
    {
        model.AddInstrument(82);
        Database& db = model.GetDatabase();
        db.Execute("INSERT OR REPLACE INTO Variations (key_id, name, display_name, variation_idx, instrument_id) "
                   "VALUES (?, ?, ?, ?, ?)",
                   { 1, "Keystrand", "Keystrand", 0, 82 });
        // The pairs go in as group, then name, but the key map below is looked up as name, then
        // group. "It's" is given to no preset.
        model.AddCharacteristics({ { "Genres", "Bright" }, { "Genres", "Warm" }, { "Styles", "It's" } });
        const auto characteristicKeys = model.GetCharacteristicKeys();
        const std::int64_t bright = characteristicKeys.at({ "Bright", "Genres" });
        const std::int64_t warm = characteristicKeys.at({ "Warm", "Genres" });

        // One transaction around the loop spares a commit per row, which counts when many presets
        // are generated.
        ScopedTransaction transaction(db);
        for (int i = 0; i < presetCount; ++i)
        {
            const GeneratedBank& bank = kGeneratedBanks[i % 4];
            const int type = i % 4;
            PresetRowValues row;
            row.name = GeneratedName(i);
            row.comment = GeneratedComment(i);
            row.instrumentKey = 82;
            row.packKey = model.GetOrAddPack(bank.name, bank.factory);
            row.typeKey = model.GetOrAddType(kGeneratedTypes[type]);
            // Dividing by 4 first keeps the subtype independent of the type: presets 1 and 5 are
            // both Keys, but 1 / 4 = 0 gives Clav and 5 / 4 = 1 gives Other. With i % 2, Keys
            // would only ever get Other.
            row.subtypeKey = model.GetOrAddSubtype(kGeneratedSubtypes[type][(i / 4) % 2], kGeneratedTypes[type]);
            row.soundDesignerKey = model.GetOrAddSoundDesigner(kGeneratedDesigners[i % 3]);
            row.artistKey = i % 7 == 0 ? model.GetOrAddArtist("Band") : 0;
            row.favorite = i % 5 == 0;
            // The first hidden preset is 49, so fewer than 50 presets leave none hidden. A hidden
            // preset is never liked, since 49 % 5 is 4.
            row.hidden = i % 50 == 49;
            row.filePath = (folder / bank.name / (std::to_string(i) + ".preset")).string();
            const std::int64_t key = model.AddPreset(row);
            keys.push_back(key);
            if (i % 2 == 0)
                db.Execute("INSERT INTO Preset_Characteristics (preset_key, characteristic_key) VALUES (?, ?)",
                           { key, bright });
            if (i % 3 == 0)
                db.Execute("INSERT INTO Preset_Characteristics (preset_key, characteristic_key) VALUES (?, ?)",
                           { key, warm });
        }
        transaction.Commit();
        model.instrumentKeys = { "82" };
    }

    PresetBrowserModel model;
    // The database key of preset i is keys[i].
    std::vector<std::int64_t> keys;
};

/** Runs the lists' statements on a database; records them for the tests. */
class DatabaseFilterOwner : public QuietFilterListOwner
{
public:
    DatabaseFilterOwner(Database& db, PresetBrowserFilterLists& filterLists) : database(db), lists(filterLists) {}

    std::vector<FilterRow> RunFilterQuery(const BoundSql& statement) override
    {
        // Recorded before it runs, so a statement that fails can still be inspected.
        statements.push_back(statement);
        return RunStatement(database, statement);
    }
    void UpdatePresetList(bool, bool) override { ++listUpdates; }
    FilterTypesController* GetTypesFilter() override { return &lists.types; }
    FilterSubtypesController* GetSubtypesFilter() override { return &lists.subtypes; }

    Database& database;
    PresetBrowserFilterLists& lists;
    std::vector<BoundSql> statements;
    int listUpdates = 0;
};

/** The clause inputs of the browser with the given state over instrument 82. */
inline PresetBrowserFilterLists::ClauseInputs InputsFor(const BrowsingState& state, const std::string& tag = {})
{
    PresetBrowserFilterLists::ClauseInputs inputs;
    inputs.searchText = state.searchText;
    inputs.viewMode = state.viewMode;
    inputs.tagName = tag;
    const std::vector<std::string> keys = { "82" };
    inputs.instruments = PresetQuery::BuildInstrumentsClause(keys, true, {});
    inputs.visibility = BoundSql(std::string(PresetQuery::kVisibilityCondition));
    return inputs;
}

/** The file names (without folder) of the browser list of `state` and the lists' selections. */
inline std::vector<std::string> ListNames(PresetBrowserFilterLists& lists, Database& db, const BrowsingState& state,
                                          const std::string& tag = {})
{
    const PresetQuery::FilterClauses clauses = lists.BuildClauses(InputsFor(state, tag), false);
    const auto characteristics = static_cast<std::int32_t>(lists.characteristics.GetSelectedNames().size());
    const BoundSql statement = PresetQuery::BuildBrowserListStatement(clauses, state, characteristics, 82);
    std::vector<std::string> names;
    // Column 1 holds the name; a row where it is null is left out, so the result can be shorter
    // than the list.
    for (const FilterRow& row : RunStatement(db, statement))
        if (row.size() > 1 && row[1])
            names.push_back(*row[1]);
    return names;
}

} // namespace KeystrandTest
