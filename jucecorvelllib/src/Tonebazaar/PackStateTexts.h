#pragma once

/** What the pack tiles and the pack page show for a pack state, the count texts beside it,
    and the state values themselves.
    @code
    tileButton.setButtonText(TileActionText(TileDisplayState(info.state, info.installed_count)));
    countLabel.setText(PresetCountText(info.preset_count));
    @endcode
*/

#include <cstdint>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Values of the store page's state (one for the pack shown on the pack page). */
namespace StoreState
{
inline constexpr std::int32_t kNoPack = 0;
inline constexpr std::int32_t kExamining = 1;
inline constexpr std::int32_t kDownloading = 2;
inline constexpr std::int32_t kContentOnDisk = 3;
inline constexpr std::int32_t kInstallOffered = 7;
inline constexpr std::int32_t kInstalled = 8;
inline constexpr std::int32_t kPreviewOnDisk = 9;
} // namespace StoreState

/** Values of a pack's own state, shown on its tile and the pack page's action button. */
namespace PackState
{
inline constexpr std::int32_t kNotInstalled = 2;
inline constexpr std::int32_t kInstalled = 3;
inline constexpr std::int32_t kBusy = 5;
/** Installed, its presets not in the database yet: set by the tiles only. */
inline constexpr std::int32_t kSyncing = 6;
} // namespace PackState

/** The state a tile shows: an installed pack without installed presets is still syncing. */
constexpr std::int32_t TileDisplayState(std::int32_t state, std::int32_t installedCount) noexcept
{
    return state == PackState::kInstalled && installedCount == 0 ? PackState::kSyncing : state;
}

/** The text of a tile's (always disabled) action button; nothing for states tiles never show. */
constexpr std::optional<const char*> TileActionText(std::int32_t state) noexcept
{
    switch (state)
    {
        case PackState::kNotInstalled:
        case PackState::kBusy: return "Owned";
        case PackState::kInstalled: return "Installed";
        case PackState::kSyncing: return "Syncing...";
        default: return std::nullopt;
    }
}

/** The pack page's action button for a state. */
struct PackPageAction
{
    /** Nothing: the text stays as it was. */
    std::optional<const char*> text;
    bool enabled = true;
};

constexpr PackPageAction PackPageActionFor(std::int32_t state) noexcept
{
    switch (state)
    {
        case PackState::kNotInstalled: return { "Install", true };
        case PackState::kInstalled: return { "Installed", false };
        default: return { std::nullopt, true };
    }
}

/** "1 presets", "12 presets": the tiles' count. */
inline std::string PresetCountText(std::int32_t count) { return std::to_string(count) + " presets"; }

/** "1 Sound", "12 Sounds": the pack page's count. */
inline std::string SoundCountText(std::int32_t count)
{
    return std::to_string(count) + (count >= 2 ? " Sounds" : " Sound");
}

} // namespace Corvell::JuceCorvellLib
