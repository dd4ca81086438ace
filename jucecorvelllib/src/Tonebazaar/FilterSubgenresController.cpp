/*
 * Supplies the subgenre half of the store search and decides which subgenres its lists show. The
 * shown names are worked out from both filters' selections on each notification, not stored, so a
 * change in either filter appears only after NotifyListeners runs.
 */
#include "jucecorvelllib/src/Tonebazaar/FilterSubgenresController.h"

#include "jucecorvelllib/src/Tonebazaar/FilterGenresController.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

FilterSettings FilterSubgenresController::MakeSettings()
{
    FilterSettings settings;
    settings.tableName = "SubGenres";
    // This column is on the pack link table itself, so the clause needs no join to SubGenres.
    settings.clauseColumn = "ppg.subgenre_id";
    settings.displayName = "Sub-Genres";
    settings.tableAlias = "sg";
    return settings;
}

BoundSql FilterSubgenresController::BuildNamesQuery(const std::string& joins, const BoundSql& where,
                                                    const std::string& alias, const BoundSql& searchColumns,
                                                    const BoundSql& withPrefix)
{
    return BuildGenreNamesQuery(joins, where, alias, searchColumns, withPrefix,
                                "JOIN SubGenres " + alias + " ON sg.key_id = ppg.subgenre_id JOIN Genres g ON g.key_id = "
                                    + alias + ".genre_id ");
}

std::vector<std::string> FilterSubgenresController::GetShownNames() const
{
    if (store == nullptr)
        return {};
    // The genres to expand start with the selected ones, then gain the owner of each selected
    // subgenre unless already present. With Rock selected and Cool, a subgenre of Jazz, the list
    // is {Rock, Jazz}: all of Rock's subgenres come first, then all of Jazz's. A subgenre with no
    // known genre adds nothing.
    std::vector<std::string> genres = store->GetGenreFilter().GetSelectedNames();
    for (const std::string& subgenre : GetSelectedNames())
        if (const auto genre = store->GetGenreOfSubgenre(subgenre))
            if (std::find(genres.begin(), genres.end(), *genre) == genres.end())
                genres.push_back(*genre);
    std::vector<std::string> shown;
    for (const std::string& genre : genres)
        for (std::string& subgenre : store->GetSubgenresOfGenre(genre))
            shown.push_back(std::move(subgenre));
    return shown;
}

void FilterSubgenresController::NotifyListeners()
{
    // Leaves the lists as they are; without a store there is no genre to look up.
    if (store == nullptr)
        return;
    const std::vector<std::string> shown = GetShownNames();
    for (FilterListView* listener : listeners)
        if (listener != nullptr)
            listener->SetEntries(shown, 0, true);
}

} // namespace Corvell::JuceCorvellLib
