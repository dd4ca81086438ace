#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kColumn2TypePreference = "Pref_presetbrowserresultlist_column2_type";
constexpr const char* kFavoritesPreference = "Pref_presetbrowserresultlist_favorites";
constexpr const char* kFeaturedPreference = "Pref_presetbrowserresultlist_featured";
constexpr std::size_t kChoiceColumn = 2;

// The stored choice as an index into `count` choices. The preferences file is outside data:
// a negative, NaN or too large value names no choice (and must not reach the conversion).
std::optional<std::size_t> ChoiceIndex(float value, std::size_t count)
{
    if (!std::isfinite(value) || value < 0.0f || static_cast<double>(value) >= static_cast<double>(count))
        return std::nullopt;
    return static_cast<std::size_t>(value);
}
} // namespace

void PresetBrowserController::ApplyResultListPreferences()
{
    IPresetManager* manager = GetPresetManager();
    IResultsHeaderView* header = mBrowser != nullptr ? mBrowser->GetResultsHeader() : nullptr;
    if (manager == nullptr || header == nullptr)
        return;
    float column2Type = 0.0f;
    float favorites = 0.0f;
    float featured = 0.0f;
    const bool hasColumn2Type = manager->GetPreferenceValue(kColumn2TypePreference, column2Type, 0);
    const bool hasFavorites = manager->GetPreferenceValue(kFavoritesPreference, favorites, 0);
    const bool hasFeatured = manager->GetPreferenceValue(kFeaturedPreference, featured, 0);

    if (header->GetColumnCount() > kChoiceColumn)
    {
        const std::vector<std::string> choices = header->GetColumnChoices(kChoiceColumn);
        const std::size_t choice = hasColumn2Type ? ChoiceIndex(column2Type, choices.size()).value_or(0) : 0;
        header->SetColumnChoice(kChoiceColumn, choice);
        // The text follows the choice, so the header never shows another choice's label.
        if (choice < choices.size())
            header->SetColumnText(kChoiceColumn, choices[choice]);
    }
    if (hasFavorites)
    {
        header->SetFavoritesToggle(favorites > 0.0f);
        header->Relayout();
    }
    header->SetFeaturedToggle(!hasFeatured || featured > 0.0f);
    header->Relayout();
}

} // namespace Corvell::JuceCorvellLib
