#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The results header of the browser view as the browser controller drives it: its sortable
    columns, some with a list of choices (the third column's choice picks what it shows), and
    the liked-first and featured-first toggles. */
class IResultsHeaderView
{
public:
    virtual ~IResultsHeaderView() = default;

    virtual std::size_t GetColumnCount() const = 0;
    /** The texts of the column's choices; empty for a column without choices. */
    virtual std::vector<std::string> GetColumnChoices(std::size_t column) const = 0;
    virtual void SetColumnChoice(std::size_t column, std::size_t choice) = 0;
    virtual void SetColumnText(std::size_t column, const std::string& text) = 0;

    virtual void SetFavoritesToggle(bool on) = 0;
    virtual void SetFeaturedToggle(bool on) = 0;
    /** Lays the header out again after a toggle changed. */
    virtual void Relayout() = 0;
};

} // namespace Corvell::JuceCorvellLib
