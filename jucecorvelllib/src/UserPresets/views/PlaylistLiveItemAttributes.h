#pragma once

#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
class SmartComponent;
} // namespace DeclarativeUI

class Button;

/** The item style shared by both columns of the live playlist panel (song buttons and preset
    buttons), read from the column's node or its predefined style. A plain base: the columns
    apply it to every button they make. Message thread only. */
class PlaylistLiveItemAttributes
{
public:
    static constexpr const char* kTextColourActive = "item-text-color-active";
    static constexpr const char* kTextColourInactive = "item-text-color-inactive";
    static constexpr const char* kBackgroundActive = "item-bg-color-active";
    static constexpr const char* kHoverColour = "item-hover-color";
    static constexpr const char* kItemHeight = "item-height";
    static constexpr const char* kTextXPosition = "item-text-x-pos";
    static constexpr std::int32_t kDefaultItemHeight = 60;
    /** A hover colour of transparent white means no hover feedback at all. */
    static constexpr std::uint32_t kNoHoverColour = 0x00FFFFFF;
    /** Item fonts take this share of the item's height. */
    static constexpr float kFontHeightRatio = 0.44f;

    PlaylistLiveItemAttributes() = default;
    virtual ~PlaylistLiveItemAttributes() = default;

    /** Absent attributes keep their value; bad colours and numbers throw the readers'
        CExceptions. */
    void InitFromXml(const XmlNode& node, DeclarativeUI::SShared& shared);
    /** State text colours, hover and on-state backgrounds, centred-left text without border,
        the text's x offset scaled by `scale`. */
    void ApplyToItem(Button& item, float scale) const;
    /** Places `item` below `previous` (at the top without one) across `container`, styles it
        with the container's background and font, and adds it to the container.
        `textHeightToItem` gives the text area the item's height first (the song column). */
    void StyleItem(DeclarativeUI::SmartComponent& container, Button& item, const std::string& text,
                   const juce::Component* previous, bool textHeightToItem) const;
    /** A column as high as its items (`height`), shown; without items one pixel high across
        its parent, hidden. */
    static void SizeColumn(DeclarativeUI::SmartComponent& column, int height);
    /** The scaled item height in `container`, truncated. */
    int ScaledItemHeight(const DeclarativeUI::SmartComponent& container) const;

    /** The attribute table `name` of a column: its base class's rows and these. */
    static DeclarativeUI::AttributesTable MakeColumnTable(const DeclarativeUI::AttributesTable& base,
                                                          const char* name);

private:
    juce::Colour mTextColourActive {0u};
    juce::Colour mTextColourInactive {0u};
    juce::Colour mBackgroundActive {0u};
    juce::Colour mHoverColour {0u};
    std::int32_t mItemHeight = kDefaultItemHeight;
    std::int32_t mTextXPosition = 0;
};

} // namespace Corvell::JuceCorvellLib
