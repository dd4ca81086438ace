#pragma once

/** The types filter: only the built-in types, in their own order. Its clause also carries the
    subtypes selection: a type with a selected subtype gives way to that subtype's key.
    @code
    BoundSql clause; std::string joins;
    types.GetFilterClause(" OR ", clause, joins);   // (type_v2=? OR subtype_v2=?)
    @endcode
*/

#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"

namespace Corvell::JuceCorvellLib
{

class FilterTypesController : public SmartFilledController
{
public:
    ~FilterTypesController() override = default;

    void SortNames(std::vector<std::string>& list) override;
    void NotifyListeners() override;
    void OnSelectionReplaced() override;
    void GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins) override;

    /** Whether a subtype of `type` is selected (its "All" entry does not count). */
    bool HasSelectedSubtype(const std::string& type) const;

    /** Set from the connected hardware controller's definition. */
    void SetIncludeAllTypeSubtype(bool include) noexcept { mIncludeAllTypeSubtype = include; }
    bool GetIncludeAllTypeSubtype() const noexcept { return mIncludeAllTypeSubtype; }

private:
    bool mIncludeAllTypeSubtype = false;
};

} // namespace Corvell::JuceCorvellLib
