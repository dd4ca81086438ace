/*
 * Adds to the plain output jack a cable count with an upper limit and a coloured ring. The count
 * changes only through AddCable and RemoveCable, and CanAcceptCable compares it with the limit;
 * AddCable does not check it, so a caller must ask first.
 */
#include "jucecorvelllib/src/widgets/routing/StackableCableOutput.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/routing/CableJackNames.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

juce::Colour StackableCableOutput::DefaultHighlightColour()
{
    // Hue 0.36 is about 130 degrees on the colour wheel, a green; 153 out of 255 is 60 % opacity.
    return juce::Colour(0.36f, 1.0f, 1.0f, static_cast<juce::uint8>(153));
}

std::unique_ptr<StackableCableOutput> StackableCableOutput::Create(const XmlNode& element, const std::string& title,
                                                                   DeclarativeUI::SShared& shared)
{
    Settings settings = ReadSettings(element, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    // A limit of 0 or less makes a jack that accepts no cable.
    const int stackMax = JuceCorvellLib::GetAttribute<int>(CableJackNames::kStackMax, &element, style, 1, shared.mNumericConstants,
                                           std::numeric_limits<int>::max());
    return std::make_unique<StackableCableOutput>(title, std::move(settings.mOutTarget), settings.mCableColour,
                                                  stackMax,
                                                  ReadStackableHighlightColour(element, shared, DefaultHighlightColour()));
}

StackableCableOutput::StackableCableOutput(const std::string& name, std::string outTarget, juce::Colour cableColour,
                                           std::int32_t stackMax, juce::Colour highlightColour)
    : CableOutput(name, std::move(outTarget), cableColour), mStackMax(stackMax), mHighlightColour(highlightColour)
{
    RegisterStackableHighlightSlot(*this, mHighlightColour);
}

StackableCableOutput::~StackableCableOutput()
{
    // Ends the slot before mHighlightColour, which it refers to, is destroyed.
    EndSlotLifetime();
}

std::int32_t StackableCableOutput::AddCable()
{
    // Answers the count from before this cable: with a limit of 3 the places are 0, 1 and 2, after
    // which CanAcceptCable is false.
    return mNbCables++;
}

void StackableCableOutput::RemoveCable()
{
    // Must be paired with an earlier AddCable, as the count is not held at zero.
    --mNbCables;
}

void StackableCableOutput::paint(juce::Graphics& g)
{
    PaintStackableRing(g, *this, *this, mHighlightColour);
}

} // namespace Corvell::JuceCorvellLib
