/*
 * Builds the genre half of the store search and keeps the subgenre half in step with it. The two
 * filters do not hold each other: they meet through `store`, and each step toward the subgenres is
 * skipped while that pointer is null. Clearing and notifying run the base step first, then the
 * same step on the subgenre filter. In the clause, selected subgenres displace their own genre
 * before both halves are joined by OR.
 */
#include "jucecorvelllib/src/Tonebazaar/FilterGenresController.h"

#include "jucecorvelllib/src/Tonebazaar/FilterSubgenresController.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

FilterSettings FilterGenresController::MakeSettings()
{
    FilterSettings settings;
    settings.tableName = "Genres";
    // The column lies on the subgenre table, so a query using this clause needs SubGenres joined
    // as `sg`.
    settings.clauseColumn = "sg.genre_id";
    settings.displayName = "Genres";
    settings.tableAlias = "g";
    return settings;
}

BoundSql FilterGenresController::BuildNamesQuery(const std::string& joins, const BoundSql& where,
                                                 const std::string& alias, const BoundSql& searchColumns,
                                                 const BoundSql& withPrefix)
{
    // Packs link to subgenres, so a genre takes two joins: link row to subgenre, then subgenre to
    // genre. `alias` names the Genres table and cannot be "sg", which the first join takes.
    return BuildGenreNamesQuery(joins, where, alias, searchColumns, withPrefix,
                                "JOIN SubGenres sg ON sg.key_id = ppg.subgenre_id JOIN Genres " + alias
                                    + " ON sg.genre_id = " + alias + ".key_id ");
}

void FilterGenresController::ClearSelection(bool notifyOwner)
{
    FilterStoreController::ClearSelection(notifyOwner);
    if (store != nullptr)
        store->GetSubgenreFilter().ClearSelection(notifyOwner);
}

void FilterGenresController::NotifyListeners()
{
    FilterStoreController::NotifyListeners();
    if (store != nullptr)
        store->GetSubgenreFilter().NotifyListeners();
}

void FilterGenresController::OnSelectionReplaced()
{
    // A subgenre left over from the old genres would otherwise keep adding its OR term to the
    // clause.
    if (store != nullptr)
        store->GetSubgenreFilter().SmartFilledController::SetSelectedNames({}, false);
}

void FilterGenresController::GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins)
{
    clause.clear();
    std::vector<std::string> genres = GetSelectedNames();
    FilterSubgenresController* subgenres = store != nullptr ? &store->GetSubgenreFilter() : nullptr;
    if (subgenres != nullptr && !genres.empty())
    {
        const std::vector<std::string> selectedSubgenres = subgenres->GetSelectedNames();
        // Works on a local copy, so the selection itself stays as it is. A genre kept beside its
        // own subgenre would admit the whole genre and undo the narrower choice.
        std::erase_if(genres,
                      [&](const std::string& genre)
                      {
                          const auto own = store->GetSubgenresOfGenre(genre);
                          return std::any_of(own.begin(), own.end(), [&](const std::string& subgenre) {
                              return std::find(selectedSubgenres.begin(), selectedSubgenres.end(), subgenre)
                                     != selectedSubgenres.end();
                          });
                      });
    }
    BuildFilterClause(separator, clause, genres);

    BoundSql subgenreClause;
    if (subgenres != nullptr)
        subgenres->GetFilterClause(" OR ", subgenreClause, joins);
    // With one half empty there is nothing to merge, and the other keeps both its parentheses.
    if (!clause.empty() && !subgenreClause.empty())
    {
        // "(a OR b)" and "(c)" become "(a OR b OR c)".
        clause.text.pop_back();
        clause += " OR ";
        subgenreClause.text.erase(0, 1);
    }
    clause += subgenreClause;
}

} // namespace Corvell::JuceCorvellLib
