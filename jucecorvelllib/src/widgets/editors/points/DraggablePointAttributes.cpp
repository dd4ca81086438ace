/*
 * Fills a record of point looks from an XML element, with a predefined style as the second source.
 * Three constexpr tables pair an attribute name with a member pointer and a value for when it is
 * absent, so reading takes one loop per type and a further bool, float or colour needs only a
 * field and a row. The shape and the image path are read by hand because they are texts. The
 * tables are also handed out as spans, which keeps the names known elsewhere identical to the
 * names read here.
 */
#include "jucecorvelllib/src/widgets/editors/points/DraggablePointAttributes.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <array>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
using A = DraggablePointAttributes;

constexpr std::array kBoolRows {
    PointBoolAttribute { "flat-design", &A::flatDesign, false },
    PointBoolAttribute { "pt-fill", &A::fill, false },
    PointBoolAttribute { "circled-pt", &A::circled, false },
    // Spelled so in the stored GUI files.
    PointBoolAttribute { "diplay-pt-img", &A::displayImage, false },
    PointBoolAttribute { "display-pt-on-hover", &A::displayOnHover, false },
    PointBoolAttribute { "display-pt-shadow", &A::displayShadow, false },
};

// The value for an absent attribute can differ from the field's initialiser: a record that was
// never read has a shadow size of 0, while reading an element without "pt-shadow-size" sets 1.5.
constexpr std::array kFloatRows {
    PointFloatAttribute { "pt-shadow-size", &A::shadowSize, 1.5f },
    PointFloatAttribute { "pt-shadow-x", &A::shadowX, 0.0f },
    PointFloatAttribute { "pt-shadow-y", &A::shadowY, 0.0f },
    PointFloatAttribute { "pt-border-thickness", &A::borderThickness, 2.0f },
    PointFloatAttribute { "pt-dot-size", &A::dotSize, 0.0f },
};

constexpr std::array kColourRows {
    PointColourAttribute { "pt-color", &A::colour, std::nullopt },
    PointColourAttribute { "pt-fill-color", &A::fillColour, std::nullopt },
    PointColourAttribute { "circled-pt-color", &A::circleColour, A::kPointColourStandIn },
    PointColourAttribute { "pt-shadow-color", &A::shadowColour, 0xFF000000u },
    PointColourAttribute { "pt-dot-color", &A::dotColour, 0x00000000u },
};
} // namespace

namespace DraggablePointNames
{
// The span points into a constexpr array of static storage, so callers may keep it.
std::span<const PointBoolAttribute> BoolAttributes() { return kBoolRows; }
std::span<const PointFloatAttribute> FloatAttributes() { return kFloatRows; }
std::span<const PointColourAttribute> ColourAttributes() { return kColourRows; }
} // namespace DraggablePointNames

void DraggablePointAttributes::Read(const XmlNode& element, const XmlNode* style, const BasicShared& shared)
{
    const std::string shapeName = shared.GetOptionalStringAttribute(DraggablePointNames::kShape, &element, style,
                                                                    DraggablePointNames::kCircleShape);
    // An absent attribute arrives as the circle name and so resets the shape, whereas an unknown
    // word matches neither branch and keeps the earlier one.
    if (shapeName == DraggablePointNames::kCircleShape)
        shape = kCircle;
    else if (shapeName == DraggablePointNames::kSquareShape)
        shape = kSquare;

    imagePath = shared.GetOptionalStringAttribute(DraggablePointNames::kImage, &element, style, "");

    for (const PointBoolAttribute& row : kBoolRows)
        this->*row.mField = GetBoolAttributeOrDefault(row.mName, &element, style, row.mWhenAbsent,
                                                      shared.mNumericConstants);
    for (const PointFloatAttribute& row : kFloatRows)
        this->*row.mField = GetAttribute<float>(row.mName, &element, style, row.mWhenAbsent, shared.mNumericConstants,
                                                std::numeric_limits<float>::max());
    for (const PointColourAttribute& row : kColourRows)
    {
        // Looking up the node first tells a written colour from an absent one, so no colour value
        // has to be reserved to mean "absent".
        if (const XmlAttribute* written = FindAttributeNode(row.mName, &element, style))
            this->*row.mField = juce::Colour(AColour::ColourFromAttribute(written, shared));
        else if (row.mWhenAbsent.has_value())
            this->*row.mField = juce::Colour(*row.mWhenAbsent);
    }
}

} // namespace Corvell::JuceCorvellLib
