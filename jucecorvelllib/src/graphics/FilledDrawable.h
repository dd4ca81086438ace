#pragma once

#include "jucecorvelllib/src/graphics/Gradient.h"
#include "jucecorvelllib/src/graphics/IDrawable.h"

namespace Corvell::JuceCorvellLib
{

/** Fills a shape with a plain colour or a gradient: the background and foreground parts of
    every composite drawable. Unset values come from the parent's same part.
    @code
    // <view bg-color="ff202020" bg-gradient="1" bg-gradient-color="0,black;1,white"/>
    background.InitFromXML(node, style, shared, "bg-", true);
    @endcode
*/
class FilledDrawable : public IDrawable
{
public:
    explicit FilledDrawable(std::string name = {}) : IDrawable(std::move(name)) {}

    const AttributesTable& GetAttributesTable() const override;
    void Paint(juce::Graphics& g) override;
    void InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                     const std::string& prefix, bool readBounds) override;

    juce::Colour GetColour() const;
    void SetColour(juce::Colour colour);
    /** Drops the own colour, so the inherited one shows again. */
    void ClearColour();
    /** The drawable has a colour of its own (not only an inherited one). */
    bool HasOwnColour() const noexcept { return mColour.has; }
    bool GetUseGradient() const;
    void SetUseGradient(bool useGradient);
    /** The own gradient, else the inherited one, else the default gradient. */
    const Gradient& GetGradient() const;
    /** The own gradient, first copied from the inherited (or default) one when there is none. */
    Gradient& GetGradientForWrite();
    bool HasOwnGradient() const noexcept { return mGradient.has_value(); }

    /** Fills `shape`; nothing for an empty rectangle or a transparent colour without gradient. */
    void FillShape(juce::Graphics& g, const Shape& shape) const;

private:
    OptionalValue<juce::Colour> mColour;
    std::optional<Gradient> mGradient;
    OptionalValue<bool> mUseGradient;
};

} // namespace Corvell::JuceCorvellLib
