#pragma once

/** The characteristics filter: characteristic names grouped by characteristic type, one list
    component per type, and a clause that requires every selected characteristic (the list
    statement groups by preset and counts the matches).
    @code
    characteristics.AddTypedListener("Filter Genres", &genresList);
    @endcode
*/

#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"

#include <utility>

namespace Corvell::JuceCorvellLib
{

class FilterCharacteristicsController : public SmartFilledController
{
public:
    ~FilterCharacteristicsController() override = default;

    void RemoveAllListeners() override;
    void RemoveTypedListener(FilterListView* component) override;
    BoundSql BuildNamesQuery(const std::string& joins, const BoundSql& where, const std::string& alias,
                             const BoundSql& searchColumns, const BoundSql& withPrefix) override;
    void SetNames(const BoundSql& select, bool prune) override;
    void NotifyListeners() override;
    void SetFocusedIndex(std::int32_t index, std::int32_t number) override;
    std::vector<std::int32_t> GetEnabledIndices() override;
    std::vector<std::string> GetEnabledNames() override;
    std::int32_t NextEnabledIndex(std::int32_t index, std::int32_t step) override;
    std::string GetName(std::int32_t index) override;
    void GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins) override;

    /** Registers the list of one characteristic type: the last word of `registrationName`. */
    void AddTypedListener(const std::string& registrationName, FilterListView* component);
    /** The names of `focusedType`; empty when it has none. */
    std::vector<std::string> GetFocusedTypeNames() const;
    const std::map<std::string, std::vector<std::string>>& GetNamesByType() const noexcept { return namesByType; }

    /** The characteristic type navigation works in; empty for all names. */
    std::string focusedType;

private:
    std::vector<std::string> NamesOfType(const std::string& registrationName) const;

    std::vector<std::pair<std::string, FilterListView*>> typedLists;
    std::map<std::string, std::vector<std::string>> namesByType;
};

} // namespace Corvell::JuceCorvellLib
