#pragma once

/** The store's genre filter: the genres of the packs that the search admits, in the order the
    database gives them. Its clause stands for a selected genre only while none of that genre's
    subgenres is selected; the selected subgenres speak for it otherwise.
    @code
    genres.SetSelectedNames({ "Jazz", "Rock" }, false);
    subgenres.SetSelectedNames({ "Cool" }, false);       // a subgenre of Jazz
    genres.GetFilterClause(" OR ", clause, joins);        // (sg.genre_id=<Rock> OR ppg.subgenre_id=<Cool>)
    @endcode
*/

#include "jucecorvelllib/src/Tonebazaar/FilterStoreController.h"

namespace Corvell::JuceCorvellLib
{

class FilterGenresController : public FilterStoreController
{
public:
    static FilterSettings MakeSettings();

    ~FilterGenresController() override = default;

    BoundSql BuildNamesQuery(const std::string& joins, const BoundSql& where, const std::string& alias,
                             const BoundSql& searchColumns, const BoundSql& withPrefix) override;
    /** The database's order is kept. */
    void SortNames(std::vector<std::string>&) override {}
    void ClearSelection(bool notifyOwner) override;
    void NotifyListeners() override;
    /** A replaced genre selection drops the subgenre selection, the store not told. */
    void OnSelectionReplaced() override;
    void GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins) override;
};

} // namespace Corvell::JuceCorvellLib
