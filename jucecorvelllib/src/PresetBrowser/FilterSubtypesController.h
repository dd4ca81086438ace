#pragma once

/** The subtypes filter: the subtypes of every type, one nested list per type in the types
    grid, and a flat list of the subtypes of the selected types. Navigation stays within the
    subtypes of the first selected type.
    @code
    subtypes.AddTypedListener("Pad", &padSubtypesList);
    auto padSubtypes = subtypes.GetSubtypesOf("Pad");
    @endcode
*/

#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"

#include <utility>

namespace Corvell::JuceCorvellLib
{

class FilterSubtypesController : public SmartFilledController
{
public:
    ~FilterSubtypesController() override = default;

    void RemoveTypedListener(FilterListView* component) override;
    void RemoveAllListeners() override;
    void SetNames(const BoundSql& select, bool prune) override;
    void NotifyListeners() override;
    void SetFocusedIndex(std::int32_t index, std::int32_t number) override;
    std::vector<std::int32_t> GetEnabledIndices() override;
    std::int32_t NextEnabledIndex(std::int32_t index, std::int32_t step) override;
    std::string GetName(std::int32_t index) override;

    /** Registers the nested list of one type (replacing an earlier one of that name). */
    void AddTypedListener(const std::string& typeName, FilterListView* component);
    /** The subtypes of `type`, "All" first when the list has it; empty for an unknown type. */
    std::vector<std::string> GetSubtypesOf(const std::string& type) const;
    /** The nested list registered for `type`; null when none is. */
    FilterListView* GetTypedList(const std::string& type) const;

private:
    /** The first selected type, empty when none (or no owner). */
    std::string CurrentType() const;

    std::vector<std::pair<std::string, FilterListView*>> typedLists;
    std::vector<std::pair<std::string, std::vector<std::string>>> subtypesByType;
};

} // namespace Corvell::JuceCorvellLib
