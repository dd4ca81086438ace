#pragma once

/** The store's subgenre filter. Its lists show the subgenres of the genres selected in the
    genre filter and of the genres that own a selected subgenre; with nothing selected they are
    empty.
    @code
    subgenres.SetSelectedNames({ "Cool" }, false);
    subgenres.NotifyListeners();   // every subgenre of Jazz
    @endcode
*/

#include "jucecorvelllib/src/Tonebazaar/FilterStoreController.h"

namespace Corvell::JuceCorvellLib
{

class FilterSubgenresController : public FilterStoreController
{
public:
    static FilterSettings MakeSettings();

    ~FilterSubgenresController() override = default;

    /** The joins name the subgenre table "sg": the alias must be "sg". */
    BoundSql BuildNamesQuery(const std::string& joins, const BoundSql& where, const std::string& alias,
                             const BoundSql& searchColumns, const BoundSql& withPrefix) override;
    void NotifyListeners() override;

    /** The names NotifyListeners shows. */
    std::vector<std::string> GetShownNames() const;
};

} // namespace Corvell::JuceCorvellLib
