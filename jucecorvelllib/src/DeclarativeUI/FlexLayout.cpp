/*
 * Turns the flex attributes of an XML node into settings, lays a container's children out with
 * juce::FlexBox and measures the result. LayOutFlexChildren makes an item for a counted child
 * through MakeFlexItem, whose sizes come from FlexItemWidth and FlexItemHeight, and lets the
 * toolkit place the components. FlexContentLength then reads the bounds those components received,
 * so it has to run after the layout, with the same settings and children. Nothing is remembered
 * between calls: all data travels through the arguments and the components' bounds.
 */
#include "jucecorvelllib/src/DeclarativeUI/FlexLayout.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/Easing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// Exact, case-sensitive search; an empty or misspelt text throws instead of falling back to a
// default.
template <std::size_t N>
std::int32_t KeywordValue(const FlexKeyword (&table)[N], std::string_view attribute, const std::string& text)
{
    for (const FlexKeyword& entry : table)
        if (entry.keyword == text)
            return entry.value;
    CORVELL_THROW(std::string(attribute) + ": '" + text + "' doesn't exist.");
}

// The numbering is the one ReadFlexSettings builds: 0 row, 1 reversed row, 2 column, 3 reversed
// column.
bool IsColumn(std::int32_t direction) noexcept
{
    return direction == 2 || direction == 3;
}

// The factor for a child's pixel limits and margins. Forced resizing needs the flag of both the
// container and the child, and then wins over the child's own mode; otherwise None and
// Proportional leave the numbers unscaled.
float ItemScale(const FlexSettings& settings, const FlexContainerState& container, const FlexChild& child) noexcept
{
    if ((settings.forceScaleResize && child.forceScaleResize) || child.scaling == FlexChildScaling::ViewScale)
        return container.scale;
    if (child.scaling == FlexChildScaling::DesktopScale)
        return container.desktopScale;
    return 1.0f;
}

float Scaled(std::int32_t value, float scale) noexcept
{
    // For the size limits -1 is the toolkit's mark for "not assigned" and must stay exactly -1: at
    // scale 1.5 a limit of 20 becomes 30, but -1 must not become -1.5.
    return value == -1 ? -1.0f : static_cast<float>(value) * scale;
}

// Adding 0.5 before the cast rounds a non-negative length to the nearest pixel. A desktop-scaled
// child gets half the display scale: at display scale 2 a length of 100 gives (200 + 1) * 0.5 =
// 100.5, cut to 100.
int ItemLength(bool full, int containerLength, double relative, double unscaled, const FlexSettings& settings,
               const FlexContainerState& container, const FlexChild& child) noexcept
{
    // Tested first, so a child that fills its container gets the exact container length whatever
    // its scaling mode is.
    if (full || std::abs(relative - 1.0) < 0.0001)
        return containerLength;
    if ((settings.forceScaleResize && child.forceScaleResize) || child.scaling == FlexChildScaling::ViewScale)
        return static_cast<int>(container.scale * unscaled + 0.5);
    // The component base re-bounds display-scaled children the same way.
    if (child.scaling == FlexChildScaling::DesktopScale)
        return static_cast<int>((container.displayScale * unscaled + 1.0) * 0.5);
    // Proportional to the container: half of 301 is 150.5, plus 0.5 makes 151.
    return static_cast<int>(containerLength * relative + 0.5);
}
/** Gives every line of items packed at the start its free length back in equal gaps, one more
    than the line has items. A line starts where an item begins before the end of the one
    placed just before it. */
void SpreadLinesEvenly(juce::FlexBox& box, float lineLength)
{
    const bool row = box.flexDirection == juce::FlexBox::Direction::row
                     || box.flexDirection == juce::FlexBox::Direction::rowReverse;
    const bool reverse = box.flexDirection == juce::FlexBox::Direction::rowReverse
                         || box.flexDirection == juce::FlexBox::Direction::columnReverse;
    // The toolkit's placing order: by flex order, ties in array order.
    std::vector<juce::FlexItem*> placed;
    // The pointers are sorted, not the items: box.items keeps its array order, which
    // LayOutFlexChildren needs to pair item k with component k. They stay valid only as long as
    // nothing is added to or removed from box.items.
    for (juce::FlexItem& item : box.items)
        placed.push_back(&item);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const juce::FlexItem* a, const juce::FlexItem* b) { return a->order < b->order; });

    // Extent of an item along the line, in the direction the line fills, margins included.
    const auto extent = [&](const juce::FlexItem& item) {
        const juce::Rectangle<float>& b = item.currentBounds;
        const float start = row ? b.getX() : b.getY();
        const float size = row ? b.getWidth() : b.getHeight();
        // A reversed line fills from its far end, so positions are mirrored: on a line of 300, an
        // item at 250 with size 50 starts at 300 - 250 - 50 = 0.
        const float from = reverse ? lineLength - start - size : start;
        return std::pair<float, float>(from - (row ? item.margin.left : item.margin.top),
                                       from + size + (row ? item.margin.right : item.margin.bottom));
    };
    const auto spread = [&](std::size_t first, std::size_t end) {
        float used = 0.0f;
        for (std::size_t k = first; k < end; ++k)
        {
            const auto [from, to] = extent(*placed[k]);
            used += to - from;
        }
        // Three items of 50 on a line of 300 leave 150 for four gaps of 37.5. An overfull line
        // gets a gap of 0 and stays where the toolkit put it.
        const float gap = std::max(0.0f, (lineLength - used) / static_cast<float>(end - first + 1));
        for (std::size_t k = first; k < end; ++k)
        {
            // The shift grows by one gap per item, since the item also has to make room for the
            // gaps before its predecessors: with gaps of 37.5 the items move by 37.5, 75 and
            // 112.5.
            const float shift = gap * static_cast<float>(k - first + 1) * (reverse ? -1.0f : 1.0f);
            juce::Rectangle<float>& b = placed[k]->currentBounds;
            b = row ? b.translated(shift, 0.0f) : b.translated(0.0f, shift);
        }
    };

    std::size_t lineStart = 0;
    float lineEnd = 0.0f;
    for (std::size_t k = 0; k < placed.size(); ++k)
    {
        const auto [from, to] = extent(*placed[k]);
        // The 0.001 absorbs float rounding between items that touch. Both sides of the comparison
        // are unshifted positions: spread moves only items before k, and lineEnd was stored before
        // they moved.
        if (k > lineStart && from < lineEnd - 0.001f)
        {
            spread(lineStart, k);
            lineStart = k;
        }
        lineEnd = to;
    }
    // A line is spread when the next one begins, so the last line is still waiting here; an empty
    // box has none.
    if (lineStart < placed.size())
        spread(lineStart, placed.size());
}
} // namespace

FlexLayoutMode FindFlexLayoutMode(std::int32_t direction, std::int32_t wrap) noexcept
{
    for (const FlexLayoutMode& mode : kFlexLayoutModes)
        if (mode.direction == direction && mode.wrap == wrap)
            return mode;
    // A pair outside the table, such as direction 7, is thus measured horizontally from the last
    // item.
    return kFlexLayoutModes[0];
}

// Flags and the frame rate pass their present value as the default, so a value set earlier
// survives a missing attribute; alignments, wrap, direction, duration and easing are overwritten
// in any case. layoutMode is left to the caller: it is not derived here from the new direction and
// wrap.
void ReadFlexSettings(const XmlNode& node, const XmlNode* style, const SShared& shared, bool horizontal,
                      FlexSettings& settings)
{
    const auto& constants = shared.mNumericConstants;
    // The main-axis attribute is named after the orientation, so a vertical container reads
    // "vertical-align" and pays no heed to "horizontal-align".
    const char* mainAlign = horizontal ? "horizontal-align" : "vertical-align";
    settings.justifyContent = KeywordValue(kFlexJustifyContentKeywords, mainAlign,
                                           shared.GetOptionalStringAttribute(mainAlign, &node, style, "flex-start"));
    settings.alignContent = KeywordValue(kFlexAlignContentKeywords, "align-content",
                                         shared.GetOptionalStringAttribute("align-content", &node, style, "flex-start"));
    // Without the attribute the result is stretch (0), not the flex-start (1) that FlexSettings
    // starts with.
    settings.alignItems = KeywordValue(kFlexAlignItemsKeywords, "align-items",
                                       shared.GetOptionalStringAttribute("align-items", &node, style, "stretch"));
    settings.wrap = KeywordValue(kFlexWrapKeywords, "wrap", shared.GetOptionalStringAttribute("wrap", &node, style, "no-wrap"));
    settings.ignoreVisibleState
        = GetBoolAttributeOrDefault("ignore-visible-state", &node, style, settings.ignoreVisibleState, constants);
    settings.ignoreOwnVisibleState
        = GetBoolAttributeOrDefault("ignore-own-visible-state", &node, style, settings.ignoreOwnVisibleState, constants);
    settings.forceScaleResize
        = GetBoolAttributeOrDefault("force-scale-resize", &node, style, settings.forceScaleResize, constants);
    const bool reverse = GetBoolAttributeOrDefault("reverse", &node, style, false, constants);
    // A reversed vertical container gives 2 + 1 = 3, the toolkit's index for a reversed column.
    settings.direction = (horizontal ? 0 : 2) + (reverse ? 1 : 0);
    // Presence is tested first so that a missing attribute keeps the flag as it was, while an
    // explicit 0 turns it off.
    if (FindAttributeNode("adapt-to-children-length", &node, style) != nullptr)
        settings.adaptToChildrenLength = GetAttribute<double>("adapt-to-children-length", &node, style, 0.0, constants,
                                                              std::numeric_limits<double>::max())
                                         != 0.0;
    settings.animateResize = GetBoolAttributeOrDefault("animate-resize", &node, style, settings.animateResize, constants);
    settings.animationDuration = GetAttribute<int>("animation-duration", &node, style, 200, constants, kMaxInt);
    settings.easingType = EasingTypeFromName(shared.GetOptionalStringAttribute("easing-type", &node, style, "OutCubic"));
    settings.framesPerSecond
        = GetAttribute<int>("animation-frames-per-second", &node, style, settings.framesPerSecond, constants, kMaxInt);
}

int FlexItemWidth(const FlexSettings& settings, const FlexContainerState& container, const FlexChild& child)
{
    return ItemLength(settings.fullWidthItems, container.width, child.relativeWidth, child.unscaledWidth, settings,
                      container, child);
}

int FlexItemHeight(const FlexSettings& settings, const FlexContainerState& container, const FlexChild& child)
{
    return ItemLength(settings.fullHeightItems, container.height, child.relativeHeight, child.unscaledHeight, settings,
                      container, child);
}

juce::FlexItem MakeFlexItem(const FlexSettings& settings, const FlexContainerState& container, const FlexChild& child)
{
    juce::FlexItem item;
    item.order = child.order;
    // Only a negative factor keeps the child's own main-axis length. A factor of 0 counts as
    // flexible: that length stays unassigned and the item does not grow.
    if (child.flex >= 0)
    {
        item.flexGrow = static_cast<float>(child.flex);
        // The main-axis size comes from the grow factor, the cross-axis size is the child's.
        if (IsColumn(settings.direction))
            item.width = static_cast<float>(FlexItemWidth(settings, container, child));
        else
            item.height = static_cast<float>(FlexItemHeight(settings, container, child));
    }
    else
    {
        item.width = static_cast<float>(FlexItemWidth(settings, container, child));
        item.height = static_cast<float>(FlexItemHeight(settings, container, child));
    }
    const float s = ItemScale(settings, container, child);
    item.minWidth = Scaled(child.minWidth, s);
    item.maxWidth = Scaled(child.maxWidth, s);
    item.minHeight = Scaled(child.minHeight, s);
    item.maxHeight = Scaled(child.maxHeight, s);
    // The toolkit takes margins clockwise from the top, unlike the left, right, top, bottom order
    // of FlexChild's fields.
    item.margin = juce::FlexItem::Margin(Scaled(child.marginTop, s), Scaled(child.marginRight, s),
                                         Scaled(child.marginBottom, s), Scaled(child.marginLeft, s));
    // An index out of range is drawn to the nearest enumerator, so 9 is laid out as 4 and -3 as 0.
    item.alignSelf = static_cast<juce::FlexItem::AlignSelf>(std::clamp(child.alignSelf, 0, 4));
    item.associatedComponent = child.component;
    return item;
}

juce::Array<juce::FlexItem> LayOutFlexChildren(const FlexSettings& settings, const FlexContainerState& container,
                                               const std::vector<FlexChild>& children)
{
    juce::FlexBox box;
    box.flexDirection = static_cast<juce::FlexBox::Direction>(std::clamp(settings.direction, 0, 3));
    box.flexWrap = static_cast<juce::FlexBox::Wrap>(std::clamp(settings.wrap, 0, 2));
    box.alignContent = static_cast<juce::FlexBox::AlignContent>(std::clamp(settings.alignContent, 0, 5));
    box.alignItems = static_cast<juce::FlexBox::AlignItems>(std::clamp(settings.alignItems, 0, 3));
    const bool spaceEvenly = settings.justifyContent == 5;
    // The toolkit has no space-evenly: the items are packed at the start, then spread per line.
    box.justifyContent = spaceEvenly ? juce::FlexBox::JustifyContent::flexStart
                                     : static_cast<juce::FlexBox::JustifyContent>(std::clamp(settings.justifyContent, 0, 4));
    // The same test of component and visibility stands in FlexContentLength; the two must agree,
    // or the measure would include a child that was not placed in this pass.
    for (const FlexChild& child : children)
        if (child.component != nullptr && (settings.ignoreVisibleState || child.visible))
            box.items.add(MakeFlexItem(settings, container, child));
    // The toolkit places the components of its items: held back, each is placed once, spread.
    std::vector<juce::Component*> components;
    // Entry k of components belongs to item k of the box, so the items must not be added to,
    // removed or reordered until the pointers are handed back below.
    if (spaceEvenly)
        for (juce::FlexItem& item : box.items)
            components.push_back(std::exchange(item.associatedComponent, nullptr));

    float width = static_cast<float>(container.width), height = static_cast<float>(container.height);
    // The measured axis gets the large extent so that the container's present length does not
    // limit its content; the other axis keeps the container's size.
    if (settings.adaptToChildrenLength)
        (settings.layoutMode.measureVertically ? height : width) = static_cast<float>(kFlexAdaptExtent);
    box.performLayout(juce::Rectangle<float>(0.0f, 0.0f, width, height));

    if (spaceEvenly)
    {
        // This must be the main-axis extent performLayout was given, because reversed items are
        // mirrored against it.
        SpreadLinesEvenly(box, IsColumn(settings.direction) ? height : width);
        for (int k = 0; k < box.items.size(); ++k)
        {
            juce::FlexItem& item = box.items.getReference(k);
            item.associatedComponent = components[static_cast<std::size_t>(k)];
            // Edges are cut, not position and size, so neighbours sharing an edge stay joined: x
            // 10.6 with width 20.6 covers 10 to 31 and becomes 21 wide.
            const juce::Rectangle<float> bounds = item.currentBounds;
            // Rounded as the toolkit rounds the bounds it places.
            item.associatedComponent->setBounds(juce::Rectangle<int>::leftTopRightBottom(
                static_cast<int>(bounds.getX()), static_cast<int>(bounds.getY()), static_cast<int>(bounds.getRight()),
                static_cast<int>(bounds.getBottom())));
        }
    }

    // The copies keep a raw pointer to their component, so the children must outlive the returned
    // array as long as it is measured.
    juce::Array<juce::FlexItem> items;
    for (const juce::FlexItem& item : box.items)
        if (item.associatedComponent != nullptr)
            items.add(item);
    return items;
}

int FlexContentLength(const FlexSettings& settings, const juce::Array<juce::FlexItem>& items,
                      const std::vector<FlexChild>& children)
{
    // The single-item measure further down indexes the array and needs at least one element.
    if (items.isEmpty())
        return 1;
    const bool vertical = settings.layoutMode.measureVertically;
    // With wrapping the farthest edge may lie in any line, so the children are all examined; an
    // unwrapped line needs only the item at its far end, which layoutMode names.
    if (settings.wrap == 1 || settings.wrap == 2)
    {
        // Summed in double and held to a layout length: a margin from the XML may be near the int limit.
        double farthest = 0;
        for (const FlexChild& child : children)
        {
            if (child.component == nullptr || !(settings.ignoreVisibleState || child.visible))
                continue;
            const juce::Rectangle<int> bounds = child.component->getBounds();
            farthest = std::max(farthest, vertical ? double(bounds.getBottom()) + child.marginBottom
                                                   : double(bounds.getRight()) + child.marginRight);
        }
        return Utils::LayoutPixels(farthest + 1);
    }
    const juce::FlexItem& item = settings.layoutMode.measureFromLastItem ? items.getReference(items.size() - 1)
                                                                          : items.getReference(0);
    const juce::Rectangle<int> bounds = item.associatedComponent->getBounds();
    // A scaled margin loses its fraction: a bottom edge at 100 with a margin of 7.5 gives 100 + 7
    // + 1 = 108.
    return Utils::LayoutPixels(vertical ? double(bounds.getBottom()) + std::trunc(item.margin.bottom) + 1
                                        : double(bounds.getRight()) + std::trunc(item.margin.right) + 1);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
