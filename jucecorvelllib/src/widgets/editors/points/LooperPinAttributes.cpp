#include "jucecorvelllib/src/widgets/editors/points/LooperPinAttributes.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <array>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
using A = LooperPinAttributes;

constexpr std::array kFloatRows {
    LooperPinFloatAttribute { "pin-size", &A::mPinSize },
    LooperPinFloatAttribute { "pin-line-size", &A::mPinLineSize },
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
    for (const LooperPinFloatAttribute& row : kFloatRows)
        this->*row.mField = GetAttribute<float>(row.mName, &element, style, this->*row.mField,
                                                shared.mNumericConstants, std::numeric_limits<float>::max());
    for (const LooperPinBoolAttribute& row : kBoolRows)
        this->*row.mField = GetBoolAttributeOrDefault(row.mName, &element, style, this->*row.mField,
                                                      shared.mNumericConstants);
    for (const LooperPinColourAttribute& row : kColourRows)
        if (const XmlAttribute* written = FindAttributeNode(row.mName, &element, style))
            this->*row.mField = juce::Colour(AColour::ColourFromAttribute(written, shared));
}

} // namespace Corvell::JuceCorvellLib
