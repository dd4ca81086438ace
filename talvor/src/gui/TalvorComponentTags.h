#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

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
    /** The widget's creator; none while a plain panel stands in for it. */
    JuceCorvellLib::DeclarativeUI::ComponentCreator mCreate = nullptr;
};

/** The product's component tags, dispatched by their text. A row without a creator is a
    plain panel until its widget exists; a panel keeps the node's geometry, images and
    children. */
inline constexpr TalvorComponentTag kTalvorComponentTags[] = {
    { "wtviewer" },
    { "modknobbg" },
    { "talvor-kbd" },
    { "talvor-kbd-popup" },
    { "talvor_event_listener" },
    { "modulation-strip", false },
    { "mod-strip-notifier", false },
    { "wt3dviewer" },
    { "multisample-icon-view" },
    { "multisample-kbd-range" },
    { "layer-part-placeholder" },
    { "layer-parts-organizer" },
    { "mod-strip-view" },
    { "wavetablebrowser" },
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
