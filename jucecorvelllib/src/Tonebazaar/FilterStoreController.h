#pragma once

/** The base of the store's genre and subgenre filters: the store model they steer each other
    through, and their selection changes going to the store's search.
    @code
    genres.Init(FilterGenresController::MakeSettings(), &storeOwner);
    genres.ToggleSelection("Jazz", false, true);   // the store searches again
    @endcode
    Message thread only.
*/

#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"

namespace Corvell::JuceCorvellLib
{

class TonebazaarController;

class FilterStoreController : public SmartFilledController
{
public:
    ~FilterStoreController() override = default;

    void Init(const FilterSettings& settings, FilterListOwner* owner) override;
    void NotifyOwner() override;

    TonebazaarController* GetStore() const noexcept { return store; }

protected:
    /** "SELECT DISTINCT alias.name" over the genres or subgenres of the packs that `joins` and
        `where` admit; `subgenreJoin` and `genreJoin` close the joins of each kind. */
    BoundSql BuildGenreNamesQuery(const std::string& joins, const BoundSql& where, const std::string& alias,
                                  const BoundSql& searchColumns, const BoundSql& withPrefix,
                                  const std::string& tailJoins) const;

    TonebazaarController* store = nullptr;
};

} // namespace Corvell::JuceCorvellLib
