#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** A jack that counts the cables plugged into it: an input takes one, an output up to its
    "stack-max". It is drawn as a ring while shown, thicker and lighter while highlighted. */
class IStackableCableIO
{
public:
    virtual ~IStackableCableIO() = default;

    /** Plugs one more cable in; answers its place in the stack (0 for an input). */
    virtual std::int32_t AddCable() = 0;
    virtual void RemoveCable() = 0;
    virtual bool CanAcceptCable() const = 0;
    virtual std::int32_t GetNbCables() const = 0;

    bool IsShown() const noexcept { return mShown; }
    bool IsHighlighted() const noexcept { return mHighlighted; }
    /** The owner repaints the jack after a change. */
    void SetShown(bool shown) noexcept { mShown = shown; }
    void SetHighlighted(bool highlighted) noexcept { mHighlighted = highlighted; }

protected:
    bool mShown = false;
    bool mHighlighted = false;
};

/** "highlight-color" of the element or its predefined style, else `fallback`. */
juce::Colour ReadStackableHighlightColour(const XmlNode& element, DeclarativeUI::SShared& shared, juce::Colour fallback);
/** The "SetHighlightColor" slot of `jack`, writing `target` (a member of the jack). */
void RegisterStackableHighlightSlot(DeclarativeUI::SmartComponent& jack, juce::Colour& target);
/** The ring of a shown jack, centred, a third of its smaller side in radius. */
void PaintStackableRing(juce::Graphics& g, const juce::Component& jack, const IStackableCableIO& io, juce::Colour colour);

} // namespace Corvell::JuceCorvellLib
