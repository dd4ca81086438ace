#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** How a flex container measures the length of its content: along which axis, and from its
    last or its first item (a reversed direction puts the farthest item first). */
struct FlexLayoutMode
{
    std::int32_t direction = 0;
    std::int32_t wrap = 0;
    bool measureFromLastItem = true;
    bool measureVertically = false;

    bool operator==(const FlexLayoutMode&) const = default;
};

/** The measure of every (direction, wrap) pair, searched in this order. */
constexpr FlexLayoutMode kFlexLayoutModes[] = {
    { 0, 0, true, false }, { 0, 1, true, true },   { 0, 2, false, true },
    { 2, 0, true, true },  { 2, 1, true, false },  { 2, 2, false, false },
    { 1, 0, false, false }, { 1, 1, true, false }, { 1, 2, false, true },
    { 3, 0, false, true },  { 3, 1, true, false }, { 3, 2, false, false },
};

/** The row of the pair; the first row as a whole when no row matches. */
FlexLayoutMode FindFlexLayoutMode(std::int32_t direction, std::int32_t wrap) noexcept;

/** One XML keyword of a flex setting and the toolkit's enumerator index it stands for. */
struct FlexKeyword
{
    std::string_view keyword;
    std::int32_t value;
};

constexpr FlexKeyword kFlexWrapKeywords[] = { { "no-wrap", 0 }, { "wrap", 1 }, { "wrapReverse", 2 } };
constexpr FlexKeyword kFlexAlignContentKeywords[] = { { "stretch", 0 },      { "flex-start", 1 },    { "flex-end", 2 },
                                                      { "center", 3 },       { "space-between", 4 }, { "space-around", 5 } };
constexpr FlexKeyword kFlexAlignItemsKeywords[] = { { "stretch", 0 }, { "flex-start", 1 }, { "flex-end", 2 }, { "center", 3 } };
constexpr FlexKeyword kFlexJustifyContentKeywords[] = { { "flex-start", 0 },    { "flex-end", 1 },     { "center", 2 },
                                                        { "space-between", 3 }, { "space-around", 4 }, { "space-evenly", 5 } };

/** The settings of a flex container, as the XML, the attribute table and derived containers
    set them. The five layout numbers are the toolkit's enumerator indexes (justify-content 5
    is space-evenly, which this toolkit version lacks: it is laid out with spacers). */
struct FlexSettings
{
    std::int32_t direction = 0;
    std::int32_t wrap = 0;
    std::int32_t alignContent = 1;
    std::int32_t alignItems = 1;
    std::int32_t justifyContent = 0;
    bool ignoreVisibleState = false;
    bool ignoreOwnVisibleState = false;
    bool forceScaleResize = true;
    bool adaptToChildrenLength = false;
    bool animateResize = false;
    std::int32_t animationDuration = 500;
    std::int32_t easingType = 2;
    std::int32_t framesPerSecond = 1000;
    /** Set by derived containers only. */
    bool fullWidthItems = false;
    bool fullHeightItems = false;
    FlexLayoutMode layoutMode;
};

/** Reads the container attributes of a "flex-horizontal" or "flex-vertical" node (then its
    style): alignments, wrap, visibility flags, "reverse", adapting and its animation. An
    unknown keyword throws name + ": '" + value + "' doesn't exist." */
void ReadFlexSettings(const XmlNode& node, const XmlNode* style, const SShared& shared, bool horizontal,
                      FlexSettings& settings);

/** How a child's size follows the view's scale (the component base's resize modes). */
enum class FlexChildScaling : std::int32_t
{
    None = 0,
    Proportional = 1,
    ViewScale = 2,
    DesktopScale = 3
};

/** What the layout needs of one child. */
struct FlexChild
{
    juce::Component* component = nullptr;
    bool visible = true;
    std::int32_t order = 0;
    /** The grow factor; negative: the child keeps its own size. */
    std::int32_t flex = -1;
    /** juce::FlexItem::AlignSelf index. */
    std::int32_t alignSelf = 0;
    std::int32_t minWidth = 0, maxWidth = -1, minHeight = 0, maxHeight = -1;
    std::int32_t marginLeft = -1, marginRight = -1, marginTop = -1, marginBottom = -1;
    bool forceScaleResize = true;
    FlexChildScaling scaling = FlexChildScaling::Proportional;
    /** Size relative to the container's, and unscaled size in pixels. */
    double relativeWidth = 0, relativeHeight = 0;
    double unscaledWidth = 0, unscaledHeight = 0;
};

/** The container side of one layout pass. */
struct FlexContainerState
{
    int width = 0;
    int height = 0;
    /** The container's GUI scale. */
    float scale = 1.0f;
    /** The display scale of its render state (1 without one). */
    float displayScale = 1.0f;
    /** The toolkit's global desktop scale. */
    float desktopScale = 1.0f;
};

/** The extent along the adapt axis while adapting, instead of the container's own length. */
constexpr int kFlexAdaptExtent = 100000;

int FlexItemWidth(const FlexSettings& settings, const FlexContainerState& container, const FlexChild& child);
int FlexItemHeight(const FlexSettings& settings, const FlexContainerState& container, const FlexChild& child);
juce::FlexItem MakeFlexItem(const FlexSettings& settings, const FlexContainerState& container, const FlexChild& child);

/** Lays the counted children out (the toolkit sets their bounds) and returns their items in
    layout order, spacers excluded. */
juce::Array<juce::FlexItem> LayOutFlexChildren(const FlexSettings& settings, const FlexContainerState& container,
                                               const std::vector<FlexChild>& children);

/** The length of the laid-out content along the adapt axis; 1 without items. */
int FlexContentLength(const FlexSettings& settings, const juce::Array<juce::FlexItem>& items,
                      const std::vector<FlexChild>& children);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
