/*
 * Colours a slider's background by its main parameter's value. ColourFor has two ways: with at
 * least one visible colour configured it blends from the neutral colour to the positive or
 * negative one, otherwise it keeps the current colour and varies only its alpha with the distance
 * from the alpha origin. InitFromXML checks the limits and derives mRange, which the alpha way
 * divides by, and OnParamValueChanged applies the outcome and repaints.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithVaryingColor.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithVaryingColor";

// Weight 1 gives `towards`, 0 gives `neutral`, and the fraction is cut off, not rounded; `d` must
// lie in 0..1 for the sum to fit a byte.
std::uint8_t Blend(std::uint8_t towards, std::uint8_t neutral, float d)
{
    return static_cast<std::uint8_t>(static_cast<float>(towards) * d + static_cast<float>(neutral) * (1.0f - d));
}
} // namespace

void WithVaryingColor::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                   const DeclarativeUI::ParametersAttributes&)
{
    const SliderViewAttributes read(node, shared, title);
    read.Number("min-alpha", mMinAlpha);
    read.Number("max-alpha", mMaxAlpha);
    read.Number("alpha-origin", mAlphaOrigin);
    read.Colour("positive-color", mPositiveColour);
    read.Colour("neutral-color", mNeutralColour);
    read.Colour("negative-color", mNegativeColour);
    const std::string prefix = "(" + title + ") WithVaryingColor: ";
    // The checks negate a valid range, so a NaN, which fails these comparisons, is refused too.
    if (!(mMinAlpha >= 0.0f && mMinAlpha <= 1.0f))
        throw CException(prefix + "Invalid min alpha", kSource, __LINE__);
    if (!(mMaxAlpha >= mMinAlpha && mMaxAlpha <= 1.0f))
        throw CException(prefix + "Invalid max alpha", kSource, __LINE__);
    if (!(mAlphaOrigin >= 0.0f && mAlphaOrigin <= 1.0f))
        throw CException(prefix + "Invalid alpha origin", kSource, __LINE__);
    // The longer of the two distances from the origin: min 0.5, max 1 and origin 0.5 give 0.5. As
    // min is not above max here, it cannot be negative.
    mRange = std::max(mAlphaOrigin - mMinAlpha, mMaxAlpha - mAlphaOrigin);
}

void WithVaryingColor::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    const DeclarativeUI::AttributeValue none(juce::Colour(0x00FFFFFF));
    table.AddMember<&WithVaryingColor::mMinAlpha>("min-alpha", 0.5f);
    table.AddMember<&WithVaryingColor::mMaxAlpha>("max-alpha", 1.0f);
    table.AddMember<&WithVaryingColor::mAlphaOrigin>("alpha-origin", 0.5f);
    table.AddMember<&WithVaryingColor::mPositiveColour>("positive-color", none);
    table.AddMember<&WithVaryingColor::mNeutralColour>("neutral-color", none);
    table.AddMember<&WithVaryingColor::mNegativeColour>("negative-color", none);
}

juce::Colour WithVaryingColor::ColourFor(float value, juce::Colour current) const
{
    if (mPositiveColour.getAlpha() != 0 || mNeutralColour.getAlpha() != 0 || mNegativeColour.getAlpha() != 0)
    {
        // At 0.5 the weight is 0 and the neutral colour shows, whichever end is picked. At 0.75
        // the colour is half way to the positive one, at 0 it is fully the negative one.
        const juce::Colour end = value >= 0.5f ? mPositiveColour : mNegativeColour;
        // A value outside 0..1 (a parameter that holds plain values) goes no further than the
        // end colour: a weight above 1 would leave the byte range of the channels.
        const float d = std::isnan(value) ? 0.0f : std::min(std::abs(2.0f * value - 1.0f), 1.0f);
        return juce::Colour(Blend(end.getRed(), mNeutralColour.getRed(), d),
                            Blend(end.getGreen(), mNeutralColour.getGreen(), d),
                            Blend(end.getBlue(), mNeutralColour.getBlue(), d),
                            Blend(end.getAlpha(), mNeutralColour.getAlpha(), d));
    }
    // A range of 0 (min, max and origin alike) leaves one alpha, not 0 / 0.
    const float t = mRange > 0.0f ? std::clamp(std::abs(value - mAlphaOrigin) / mRange, 0.0f, 1.0f) : 0.0f;
    // With min 0.5, max 1 and origin 0.5, the values 0.25 and 0.75 both give t = 0.5 and alpha
    // 0.75, which becomes the byte 191.
    const float alpha = mMinAlpha + t * (mMaxAlpha - mMinAlpha);
    const std::uint8_t byte = alpha <= 0.0f   ? 0
                              : alpha >= 1.0f ? 255
                                              : static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    return current.withAlpha(byte);
}

void WithVaryingColor::OnParamValueChanged(std::int32_t paramId)
{
    ISlider& slider = GetSlider();
    if (paramId != slider.GetMainParamId())
        return;
    // The alpha is computed afresh from the value, so feeding the current colour back in does not
    // build up over repeated calls.
    slider.SetBackgroundColour(ColourFor(slider.GetShownValueOf(paramId), slider.GetBackground().GetColour()));
    slider.repaint();
}

} // namespace Corvell::JuceCorvellLib
