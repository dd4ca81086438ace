/*
 * Adds to the plain input jack a one-cable occupancy flag and a coloured ring. Create combines the
 * settings read by CableInput with the highlight colour, and the shared stackable helpers do the
 * slot and the painting.
 */
#include "jucecorvelllib/src/widgets/routing/StackableCableInput.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

namespace Corvell::JuceCorvellLib
{

juce::Colour StackableCableInput::DefaultHighlightColour()
{
    // Hue 0 is red, and an alpha of 153 out of 255 gives the 60 % opacity. The cast selects the
    // constructor that takes an 8-bit alpha.
    return juce::Colour(0.0f, 1.0f, 1.0f, static_cast<juce::uint8>(153));
}

std::unique_ptr<StackableCableInput> StackableCableInput::Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    const Settings settings = ReadSettings(element, title, shared);
    return std::make_unique<StackableCableInput>(title, settings.mParamId, settings.mNoneIndex, settings.mBypassIndex,
                                                 ReadStackableHighlightColour(element, shared, DefaultHighlightColour()));
}

StackableCableInput::StackableCableInput(const std::string& name, std::int32_t paramId, std::int32_t noneIndex,
                                         std::int32_t bypassIndex, juce::Colour highlightColour)
    : CableInput(name, paramId, noneIndex, bypassIndex), mHighlightColour(highlightColour)
{
    RegisterStackableHighlightSlot(*this, mHighlightColour);
}

StackableCableInput::~StackableCableInput()
{
    // Called while mHighlightColour still exists, since the slot writes to it by reference.
    EndSlotLifetime();
}

std::int32_t StackableCableInput::AddCable()
{
    // A flag, not a count: adding twice still leaves one cable, and one removal frees the jack.
    mFree = false;
    return 0;
}

void StackableCableInput::RemoveCable()
{
    mFree = true;
}

void StackableCableInput::paint(juce::Graphics& g)
{
    PaintStackableRing(g, *this, *this, mHighlightColour);
}

} // namespace Corvell::JuceCorvellLib
