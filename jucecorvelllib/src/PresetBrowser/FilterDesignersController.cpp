/*
 * Orders designer names by how many presets credit them. SetNames loads the counts into
 * presetCounts before it calls the base, so that sorting from there on works with fresh numbers;
 * SortNames relies on that order.
 */
#include "jucecorvelllib/src/PresetBrowser/FilterDesignersController.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace Corvell::JuceCorvellLib
{

void FilterDesignersController::SetNames(const BoundSql& select, bool prune)
{
    presetCounts.clear();
    const BoundSql counts("SELECT sd.name, count(pi.key_id) FROM Sound_Designers sd JOIN Preset_Id pi ON "
                          "pi.sound_designer = sd.key_id GROUP BY sd.name ORDER BY count(pi.key_id) DESC;");
    for (const FilterRow& row : Run(counts))
        if (row.size() >= 2 && row[0] && row[1])
        {
            // Limited to the 32-bit range before the cast, so that a huge count cannot turn
            // negative and fall below kMinimumPresets.
            const std::int64_t count = std::clamp<std::int64_t>(PresetQuery::ReadDecimal(row[1]->c_str()), 0,
                                                                std::numeric_limits<std::int32_t>::max());
            presetCounts.emplace_back(*row[0], static_cast<std::int32_t>(count));
        }
    SmartFilledController::SetNames(select, prune);
}

void FilterDesignersController::SortNames(std::vector<std::string>& list)
{
    // Both lists come from the database: look names up in sets, or a library of many
    // designers makes every refresh quadratic.
    const std::unordered_set<std::string> listed(list.begin(), list.end());
    std::unordered_set<std::string> designers;
    designers.reserve(presetCounts.size());
    std::vector<std::string> ordered;
    for (const auto& [designer, count] : presetCounts)
    {
        // Recorded even below the minimum, or the next loop would put the designer back as an
        // unknown name. With counts X 40 and Y 3, the list Y, Z, X becomes X, Z.
        designers.insert(designer);
        if (count >= kMinimumPresets && listed.count(designer) != 0)
            ordered.push_back(designer);
    }
    for (const std::string& name : list)
        if (designers.count(name) == 0)
            ordered.push_back(name);
    list = std::move(ordered);
}

} // namespace Corvell::JuceCorvellLib
