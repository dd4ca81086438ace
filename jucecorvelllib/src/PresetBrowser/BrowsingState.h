#pragma once

/** What the browser's result list is made of besides the filter lists: the search text, the
    view mode and the sort orders. The browser view writes it and reruns the list; the model
    holds one and copies it whole.
    @code
    BrowsingState state = model.browsingState;
    state.primaryOrder = 3;     // sound designer
    @endcode
*/

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

struct BrowsingState
{
    /** View modes of the result list. */
    static constexpr std::int32_t kViewAll = 0;
    static constexpr std::int32_t kViewLiked = 1;
    static constexpr std::int32_t kViewTag = 2;
    static constexpr std::int32_t kViewUser = 3;

    std::string searchText;
    std::int32_t viewMode = kViewAll;
    bool favoritesFirst = false;
    /** The name order becomes the featured order. */
    bool featuredOrder = false;
    std::int32_t primaryOrder = 1;
    bool primaryDescending = false;
    std::int32_t secondaryOrder = 3;
    bool secondaryDescending = false;
    bool spareFlag = false; ///< carried with the state, read by nothing

    bool operator==(const BrowsingState&) const = default;
};

} // namespace Corvell::JuceCorvellLib
