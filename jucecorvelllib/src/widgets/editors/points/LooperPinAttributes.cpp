/*
 * Reads the look and rules of two loop pins from XML and paints the loop between them. Reading is
 * driven by tables of attribute names and member pointers, and an absent attribute keeps the
 * field's present value. Painting takes its horizontal extent from the bounds of the two pins and
 * its vertical extent from the caller, so the pins must be placed before the loop is drawn.
 */
#include "jucecorvelllib/src/widgets/editors/points/LooperPinAttributes.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"
#include "jucecorvelllib/src/widgets/editors/points/LooperPin.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
using A = LooperPinAttributes;

constexpr float kLargestFloat = std::numeric_limits<float>::max();

// The pin's side is a share of the editor's height, turned into whole pixels.
constexpr std::array kFloatRows {
    LooperPinFloatAttribute { "pin-size", &A::mPinSize, 0.0f, 1.0f },
    LooperPinFloatAttribute { "pin-line-size", &A::mPinLineSize, -kLargestFloat, kLargestFloat },
};

constexpr std::array kBoolRows {
    LooperPinBoolAttribute { "support-empty-loop", &A::mSupportEmptyLoop },
    LooperPinBoolAttribute { "loop-on-last-point", &A::mLoopOnLastPoint },
};

constexpr std::array kColourRows {
    LooperPinColourAttribute { "pin-color", &A::mPinColour },
    LooperPinColourAttribute { "loop-color", &A::mLoopColour },
};
} // namespace

namespace LooperPinNames
{
std::span<const LooperPinFloatAttribute> FloatAttributes() { return kFloatRows; }
std::span<const LooperPinBoolAttribute> BoolAttributes() { return kBoolRows; }
std::span<const LooperPinColourAttribute> ColourAttributes() { return kColourRows; }
} // namespace LooperPinNames

void LooperPinAttributes::ReadLooperPinAttributes(const XmlNode& element, const XmlNode* style,
                                                  const BasicShared& shared)
{
    // The field's own value is passed as the default, so defaults live in the record's
    // initialisers and an editor can preset a field before reading.
    for (const LooperPinFloatAttribute& row : kFloatRows)
        this->*row.mField = EditorXmlReaders::ReadFloatInRange(row.mName, element, style, shared.mNumericConstants,
                                                               this->*row.mField, row.mMinimum, row.mMaximum);
    for (const LooperPinBoolAttribute& row : kBoolRows)
        this->*row.mField = GetBoolAttributeOrDefault(row.mName, &element, style, this->*row.mField,
                                                      shared.mNumericConstants);
    for (const LooperPinColourAttribute& row : kColourRows)
        if (const XmlAttribute* written = FindAttributeNode(row.mName, &element, style))
            this->*row.mField = juce::Colour(AColour::ColourFromAttribute(written, shared));
}

void LooperPinAttributes::DrawLoop(const LooperPin& startPin, const LooperPin& endPin, juce::Graphics& g, int height,
                                   int top) const
{
    const juce::Rectangle<int> s = startPin.getBounds();
    const juce::Rectangle<int> e = endPin.getBounds();
    // The loop reaches the end pin's right edge, with the start pin's width serving for both.
    // Start at 10, end at 50 and width 8 give a region from 10 to 58. With the end pin far to the
    // left, say start 40 and end 20, the maximum picks 40 over 28 and the region's width is 0
    // instead of negative.
    const int right = std::max(e.getX() + s.getWidth(), s.getX());
    const auto upper = static_cast<float>(top);
    const auto lower = static_cast<float>(top + height);
    const auto left = static_cast<float>(s.getX());
    const auto end = static_cast<float>(right);
    const auto side = static_cast<float>(s.getWidth());
    // The pins' own y is not used; markers hang from `top`. The half is an integer division,
    // matching the region's upper edge below: a pin 7 high has its middle at top + 3.
    const auto middle = static_cast<float>(top + s.getHeight() / 2);
    const auto bottom = static_cast<float>(top + s.getHeight());

    // The region is filled first so that the lines and triangles stay visible over it.
    g.setColour(mLoopColour);
    g.fillRect(s.getX(), top + s.getHeight() / 2, right - s.getX(), height);
    g.setColour(mPinColour);
    g.drawLine(left, upper, left, lower, mPinLineSize);
    g.drawLine(end, upper, end, lower, mPinLineSize);
    juce::Path triangles;
    triangles.addTriangle(left, upper, left + side, middle, left, bottom);
    // The base lies on the loop's right edge and the tip one side to the left, mirroring the start
    // triangle.
    triangles.addTriangle(end, upper, end, bottom, end - side, middle);
    g.fillPath(triangles);
}

} // namespace Corvell::JuceCorvellLib
