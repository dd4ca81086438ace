#pragma once

/** The instrument variations filter (the home page's instruments): entries by display name,
    renumbered instruments left out, and the entry "Multi" alone standing for the two-part
    presets of the sibling product. */

#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"

namespace Corvell::JuceCorvellLib
{

class FilterVariationsController : public SmartFilledController
{
public:
    /** The entry that selects the two-instrument presets. */
    static constexpr const char* kMultiEntry = "Multi";
    /** The sibling product whose two-part presets "Multi" selects. */
    static constexpr const char* kSiblingProduct = "Patchery";

    ~FilterVariationsController() override = default;

    BoundSql BuildNamesQuery(const std::string& joins, const BoundSql& where, const std::string& alias,
                             const BoundSql& searchColumns, const BoundSql& withPrefix) override;
    std::string GetEntryImage(const std::string& name) override;
    void GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins) override;

    /** Old keys of renumbered instruments, ascending; their presets give no entry. */
    std::vector<std::int32_t> renamedOldKeys;
};

} // namespace Corvell::JuceCorvellLib
