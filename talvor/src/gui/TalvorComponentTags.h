#pragma once

#include <string_view>

namespace Corvell::Talvor
{

/** One tag of the product's GUI XML components. */
struct TalvorComponentTag
{
    std::string_view mTag;
    /** False for widgets that build their own children; their stand-in panels leave the
        children to the builder. */
    bool mBuildChildren = true;
};

/** The product's component tags, dispatched by their text. Their widgets are plain panels
    until each widget exists; a panel keeps the node's geometry, images and children. */
inline constexpr TalvorComponentTag kTalvorComponentTags[] = {
    { "wtviewer" },
    { "keymapkbd" },
    { "modknobbg" },
    { "talvor-kbd" },
    { "filterscreen_birch" },
    { "filterscreen_fir" },
    { "talvor-kbd-popup" },
    { "talvor_event_listener" },
    { "filterscreen_cedar" },
    { "filterscreen_lpg" },
    { "filterscreen_elm" },
    { "modulation-strip", false },
    { "wavetablebanklist" },
    { "mod-strip-notifier", false },
    { "harmviewer" },
    { "keymapview" },
    { "wt3dviewer" },
    { "multisample-icon-view" },
    { "multisample-kbd-range" },
    { "sampleringview" },
    { "sampleminiview" },
    { "layer-part-placeholder" },
    { "layer-parts-organizer" },
    { "wavetablelist" },
    { "filterscreen_phaser" },
    { "sgsampleview" },
    { "mod-strip-view" },
    { "wavetablebrowser" },
    { "filterscreen_surgeon" },
    { "filterscreen_formant" },
};

/** The product's background tag. */
inline constexpr std::string_view kTalvorBackgroundTag = "talvor-bg";

/** The row of `tag`; null for a tag that is not the product's. */
constexpr const TalvorComponentTag* FindTalvorComponentTag(std::string_view tag) noexcept
{
    for (const TalvorComponentTag& row : kTalvorComponentTags)
        if (row.mTag == tag)
            return &row;
    return nullptr;
}

} // namespace Corvell::Talvor
