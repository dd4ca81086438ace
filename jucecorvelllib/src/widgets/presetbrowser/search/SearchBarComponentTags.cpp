/*
 * Lists the XML tag names of the search widgets with the factory function for each, as a table
 * that callers read through a span.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchBarComponentTags.h"

#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBar.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;

constexpr std::array kSearchBarTags {
    ComponentTag { "smartsearchbar", &SmartSearchBar::Create },
    ComponentTag { "smartsearchbarpresetbrowser", &SmartSearchBarPresetBrowser::Create },
    ComponentTag { "search-result-dialog", &SearchResultDialog::Create },
};
} // namespace

// The span points at a constant array with static storage, so it stays valid for the whole run of
// the program.
std::span<const DeclarativeUI::ComponentTag> SearchBarComponentTags()
{
    return kSearchBarTags;
}

} // namespace Corvell::JuceCorvellLib
