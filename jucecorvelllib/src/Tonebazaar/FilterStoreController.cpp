/*
 * Ties a filter to the store model behind its owner and routes selection changes there. Also
 * assembles the names query that the genre and subgenre filters share, each adding its own closing
 * joins.
 */
#include "jucecorvelllib/src/Tonebazaar/FilterStoreController.h"

#include "jucecorvelllib/src/Tonebazaar/StoreListOwner.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

namespace Corvell::JuceCorvellLib
{

void FilterStoreController::Init(const FilterSettings& newSettings, FilterListOwner* newOwner)
{
    SmartFilledController::Init(newSettings, newOwner);
    store = StoreListOwner::StoreOf(newOwner);
}

void FilterStoreController::NotifyOwner()
{
    // Without a store the filter still works, through the base class's owner.
    if (store != nullptr)
        store->OnListSelectionChanged(*this);
    else
        SmartFilledController::NotifyOwner();
}

BoundSql FilterStoreController::BuildGenreNamesQuery(const std::string& joins, const BoundSql& where,
                                                     const std::string& alias, const BoundSql& searchColumns,
                                                     const BoundSql& withPrefix, const std::string& tailJoins) const
{
    BoundSql query = withPrefix;
    // DISTINCT is needed because packs share genres: two Jazz packs give one "Jazz" row.
    query += "SELECT DISTINCT " + alias + ".name FROM (SELECT pp.product_id ";
    // Follows `product_id` directly, so extra columns must bring their own leading comma.
    query += searchColumns;
    query += " FROM Purchasable_Packs pp " + joins;
    query += where;
    query += ") AS res JOIN Purchasable_Packs_SubGenres ppg ON res.product_id = ppg.product_id ";
    query += tailJoins;
    return query;
}

} // namespace Corvell::JuceCorvellLib
