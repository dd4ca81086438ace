#include "jucecorvelllib/src/DeclarativeUI/FlexLayout.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/Easing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

template <std::size_t N>
std::int32_t KeywordValue(const FlexKeyword (&table)[N], std::string_view attribute, const std::string& text)
{
    for (const FlexKeyword& entry : table)
        if (entry.keyword == text)
            return entry.value;
    CORVELL_THROW(std::string(attribute) + ": '" + text + "' doesn't exist.");
}

bool IsColumn(std::int32_t direction) noexcept
{
    return direction == 2 || direction == 3;
}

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
    return value == -1 ? -1.0f : static_cast<float>(value) * scale;
}

int ItemLength(bool full, int containerLength, double relative, double unscaled, const FlexSettings& settings,
               const FlexContainerState& container, const FlexChild& child) noexcept
{
    if (full || std::abs(relative - 1.0) < 0.0001)
        return containerLength;
    if ((settings.forceScaleResize && child.forceScaleResize) || child.scaling == FlexChildScaling::ViewScale)
        return static_cast<int>(container.scale * unscaled + 0.5);
    // The component base re-bounds display-scaled children the same way.
    if (child.scaling == FlexChildScaling::DesktopScale)
        return static_cast<int>((container.displayScale * unscaled + 1.0) * 0.5);
    return static_cast<int>(containerLength * relative + 0.5);
}
} // namespace

FlexLayoutMode FindFlexLayoutMode(std::int32_t direction, std::int32_t wrap) noexcept
{
    for (const FlexLayoutMode& mode : kFlexLayoutModes)
        if (mode.direction == direction && mode.wrap == wrap)
            return mode;
    return kFlexLayoutModes[0];
}

void ReadFlexSettings(const XmlNode& node, const XmlNode* style, const SShared& shared, bool horizontal,
                      FlexSettings& settings)
{
    const auto& constants = shared.mNumericConstants;
    const char* mainAlign = horizontal ? "horizontal-align" : "vertical-align";
    settings.justifyContent = KeywordValue(kFlexJustifyContentKeywords, mainAlign,
                                           shared.GetOptionalStringAttribute(mainAlign, &node, style, "flex-start"));
    settings.alignContent = KeywordValue(kFlexAlignContentKeywords, "align-content",
                                         shared.GetOptionalStringAttribute("align-content", &node, style, "flex-start"));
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
    settings.direction = (horizontal ? 0 : 2) + (reverse ? 1 : 0);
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
    item.margin = juce::FlexItem::Margin(Scaled(child.marginTop, s), Scaled(child.marginRight, s),
                                         Scaled(child.marginBottom, s), Scaled(child.marginLeft, s));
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
    // Space-evenly is space-between with an empty item at each end: n + 1 equal gaps.
    box.justifyContent = spaceEvenly ? juce::FlexBox::JustifyContent::spaceBetween
                                     : static_cast<juce::FlexBox::JustifyContent>(std::clamp(settings.justifyContent, 0, 4));
    for (const FlexChild& child : children)
        if (child.component != nullptr && (settings.ignoreVisibleState || child.visible))
            box.items.add(MakeFlexItem(settings, container, child));
    if (spaceEvenly && !box.items.isEmpty())
    {
        juce::FlexItem spacer(0.0f, 0.0f);
        spacer.order = std::numeric_limits<int>::min();
        box.items.insert(0, spacer);
        spacer.order = std::numeric_limits<int>::max();
        box.items.add(spacer);
    }

    float width = static_cast<float>(container.width), height = static_cast<float>(container.height);
    if (settings.adaptToChildrenLength)
        (settings.layoutMode.measureVertically ? height : width) = static_cast<float>(kFlexAdaptExtent);
    box.performLayout(juce::Rectangle<float>(0.0f, 0.0f, width, height));

    juce::Array<juce::FlexItem> items;
    for (const juce::FlexItem& item : box.items)
        if (item.associatedComponent != nullptr)
            items.add(item);
    return items;
}

int FlexContentLength(const FlexSettings& settings, const juce::Array<juce::FlexItem>& items,
                      const std::vector<FlexChild>& children)
{
    if (items.isEmpty())
        return 1;
    const bool vertical = settings.layoutMode.measureVertically;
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
    return Utils::LayoutPixels(vertical ? double(bounds.getBottom()) + std::trunc(item.margin.bottom) + 1
                                        : double(bounds.getRight()) + std::trunc(item.margin.right) + 1);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
