#pragma once

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Selection signals that the tree and list browsers add to the signal names they publish. */
inline constexpr std::array<std::string_view, 4> BrowserSelectionSignalNames {
    "selected-item", "pre-selected-item", "selected-item-name", "pre-selected-item-name"
};

} // namespace Corvell::JuceCorvellLib
