/*
 * Resolves a colour, a gradient flag and a gradient, each either own or inherited, and fills a
 * shape with the result. Reading XML and the setters change only the own values; the getters fall
 * back to the parent's part and then to a default at the time of the call. Painting goes through
 * those getters, so a change in the parent shows at the next paint without copying anything down.
 */
#include "jucecorvelllib/src/graphics/FilledDrawable.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/DrawablePaint.h"

namespace Corvell::JuceCorvellLib
{

const AttributesTable& FilledDrawable::GetAttributesTable() const
{
    // Built once, on the first call, and shared by every instance; the entries hold member
    // functions rather than values of one object.
    static const AttributesTable table = [] {
        AttributesTable t("filled-drawable");
        t.AddAccessors("color", juce::Colour(0x00FFFFFFu), &FilledDrawable::GetColour, &FilledDrawable::SetColour);
        t.AddAccessors("gradient", false, &FilledDrawable::GetUseGradient, &FilledDrawable::SetUseGradient);
        Gradient::AddGradientEntries<FilledDrawable>(t);
        return t;
    }();
    return table;
}

juce::Colour FilledDrawable::GetColour() const
{
    return Inherited(this, &FilledDrawable::mColour, juce::Colour(0x00000000u));
}

void FilledDrawable::SetColour(juce::Colour colour)
{
    SetOwn(mColour, colour);
}

void FilledDrawable::ClearColour()
{
    // Without an own colour nothing visible changes, so no repaint is requested.
    if (!mColour.has)
        return;
    mColour.Clear();
    RequestRepaint();
}

bool FilledDrawable::GetUseGradient() const
{
    return Inherited(this, &FilledDrawable::mUseGradient, false);
}

void FilledDrawable::SetUseGradient(bool useGradient)
{
    SetOwn(mUseGradient, useGradient);
}

const Gradient& FilledDrawable::GetGradient() const
{
    return Gradient::Inherited(this, &FilledDrawable::mGradient);
}

// After the first call the drawable owns a copy, so later changes to the parent's gradient no
// longer show here. No repaint is requested; that is left to the caller.
Gradient& FilledDrawable::GetGradientForWrite()
{
    if (!mGradient)
        mGradient = GetGradient();
    return *mGradient;
}

void FilledDrawable::FillShape(juce::Graphics& g, const Shape& shape) const
{
    if (shape.rectangle.getWidth() <= 0.0f || shape.rectangle.getHeight() <= 0.0f)
        return;
    DrawablePaint::FillWithPaint(g, shape, nullptr, GetUseGradient(), GetColour(), GetGradient());
}

void FilledDrawable::Paint(juce::Graphics& g)
{
    Shape shape;
    shape.rectangle = GetBounds();
    FillShape(g, shape);
}

void FilledDrawable::InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                                 const std::string& prefix, bool readBounds)
{
    DrawablePaint::ReadNamed(GetName(), [&] {
        // A missing attribute clears the own value, so reading again with another node returns the
        // drawable to inheritance rather than keeping old settings.
        if (const XmlAttribute* colour = FindAttributeByParts("color", prefix, node, fallback))
            mColour.Set(juce::Colour(AColour::ColourFromAttribute(colour, context)));
        else
            mColour.Clear();
        if (FindAttributeByParts("gradient", prefix, node, fallback) != nullptr)
            mUseGradient.Set(
                GetBoolAttributeOrDefault(prefix + "gradient", node, fallback, false, context.mNumericConstants));
        else
            mUseGradient.Clear();
        // Gradient attributes alone do not switch the gradient on; the separate flag, own or
        // inherited, decides whether it is used.
        mGradient = Gradient::ReadOptionalGradient(node, fallback, context, prefix);
        if (readBounds)
            InitBoundsFromXML(node, fallback, context, prefix);
    });
}

} // namespace Corvell::JuceCorvellLib
