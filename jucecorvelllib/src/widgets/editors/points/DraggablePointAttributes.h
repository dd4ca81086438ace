#pragma once

#include <juce_graphics/juce_graphics.h>

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The look of every point of one editor. The editor keeps one record, filled from its own
    XML node, and each point it creates copies it (DraggablePoint::ApplyPointAttributes).
    Transparent white in `fillColour` or `circleColour` stands for the point colour. */
struct DraggablePointAttributes
{
    static constexpr std::int32_t kCircle = 0;
    static constexpr std::int32_t kSquare = 1;
    static constexpr std::uint32_t kPointColourStandIn = 0x00FFFFFFu;

    std::int32_t shape = kCircle;
    bool fill = false;
    juce::Colour colour { 0xFFFFFFFFu };
    juce::Colour fillColour { kPointColourStandIn };
    juce::Colour circleColour { kPointColourStandIn };
    bool circled = false;
    std::string imagePath;
    bool displayImage = false;
    bool displayOnHover = false;
    bool displayShadow = false;
    juce::Colour shadowColour { 0xFF000000u };
    /** Multiples of the point diameter. */
    float shadowSize = 0.0f;
    float shadowX = 0.0f;
    float shadowY = 0.0f;
    /** Pixels at the point's reference size. */
    float borderThickness = 2.0f;
    juce::Colour dotColour { 0x00000000u };
    /** Fraction of the point diameter. */
    float dotSize = 0.0f;
    bool flatDesign = false;

    bool operator==(const DraggablePointAttributes&) const = default;

    /** Reads the point attributes of an editor's element (each one from the element, else its
        predefined style; texts through the constants) over the record's current values. */
    void Read(const XmlNode& element, const XmlNode* style, const BasicShared& shared);
};

/** The rows of the point attributes an editor's element may carry. A colour row without a
    value when absent leaves the colour as it was. */
struct PointBoolAttribute
{
    std::string_view mName;
    bool DraggablePointAttributes::*mField;
    bool mWhenAbsent;
};
struct PointFloatAttribute
{
    std::string_view mName;
    float DraggablePointAttributes::*mField;
    float mWhenAbsent;
};
struct PointColourAttribute
{
    std::string_view mName;
    juce::Colour DraggablePointAttributes::*mField;
    std::optional<std::uint32_t> mWhenAbsent;
};

namespace DraggablePointNames
{
/** "circle" or "square"; any other word keeps the shape. */
inline constexpr std::string_view kShape = "pt-shape";
inline constexpr std::string_view kCircleShape = "circle";
inline constexpr std::string_view kSquareShape = "square";
/** The image file of the points; empty keeps none. */
inline constexpr std::string_view kImage = "pt-img";

std::span<const PointBoolAttribute> BoolAttributes();
std::span<const PointFloatAttribute> FloatAttributes();
std::span<const PointColourAttribute> ColourAttributes();
} // namespace DraggablePointNames

} // namespace Corvell::JuceCorvellLib
