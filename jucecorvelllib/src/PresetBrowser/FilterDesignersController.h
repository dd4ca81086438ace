#pragma once

/** The sound designers filter: designers credited on at least 15 presets of the whole database,
    most presets first; names that are no designer of the database keep their place after them. */

#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"

#include <utility>

namespace Corvell::JuceCorvellLib
{

class FilterDesignersController : public SmartFilledController
{
public:
    /** Designers with fewer presets get no entry. */
    static constexpr std::int32_t kMinimumPresets = 15;

    ~FilterDesignersController() override = default;

    void SetNames(const BoundSql& select, bool prune) override;
    void SortNames(std::vector<std::string>& list) override;

private:
    std::vector<std::pair<std::string, std::int32_t>> presetCounts;
};

} // namespace Corvell::JuceCorvellLib
