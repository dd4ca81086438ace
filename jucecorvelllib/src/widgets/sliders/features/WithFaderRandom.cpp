/*
 * Draws a band of possible values and a thin marker at one randomised value beneath a fader's own
 * cursor. Parameter changes only update the amount, deviation and lock members and ask for a
 * repaint. Painting then works out the band and marker from those members and the slider's value
 * at that moment, so no derived position is stored.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithFaderRandom.h"

#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The marker's alpha: 0.3 of full.
constexpr std::uint8_t kMarkerAlpha = 76;
} // namespace

void WithFaderRandom::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                  const DeclarativeUI::ParametersAttributes& parameters)
{
    mRandAmountParamIdx = FindTitle(parameters, "rand-amount");
    mDeviationParamIdx = FindTitle(parameters, "deviation");
    mRandLockParamIdx = FindTitle(parameters, "rand-lock");
    SliderViewAttributes read(node, shared, title);
    read.Colour("rand-color", mRandomColour);
    read.Number("rand-default-value", mAmount);
    read.Flag("triangle-random", mTriangleRandom);
    read.Flag("show-random-background", mShowRandomBackground);
    read.Flag("scaled-rand-amount", mScaledRandomAmount);
    WithFader::InitFromXML(node, title, shared, parameters);
}

void WithFaderRandom::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

void WithFaderRandom::OnParamValueChanged(std::int32_t paramId)
{
    ISlider& owner = GetSlider();
    // The -1 test comes first so that an absent parameter is never looked up by index.
    const auto is = [&](std::int32_t index) { return index != -1 && paramId == owner.GetParamIdFromIdx(index); };
    // The shown deviation is stretched from 0..1 to -1..1: 0.75 becomes 0.5, and 0.5 means no
    // deviation.
    if (is(mRandAmountParamIdx))
        mAmount = owner.GetShownValueOf(paramId);
    else if (is(mDeviationParamIdx))
        mDeviation = 2.0f * owner.GetShownValueOf(paramId) - 1.0f;
    else if (is(mRandLockParamIdx))
        mLocked = owner.GetShownValueOf(paramId) > 0.5f;
    else
        return;
    owner.repaint();
}

float WithFaderRandom::RandomOffset(float value) const
{
    float offset = mDeviation;
    if (mTriangleRandom)
    {
        // The inverse distribution function of a triangle on [a, b] with its mode at 0.
        const float u = (mDeviation + 1.0f) / 2.0f;
        const float a = -mAmount * value;
        const float b = mAmount * (1.0f - value);
        const float width = b - a;
        // With value 0.5 and amount 0.4 the triangle runs from -0.2 to 0.2: u = 0 gives -0.2, u =
        // 0.5 gives 0 and u = 1 gives 0.2. An amount of 0 leaves no width to divide by. The max
        // calls keep rounding from handing sqrt a negative number.
        if (width <= 0.0f)
            offset = 0.0f;
        else if (u >= -a / width)
            offset = b - std::sqrt(std::max(0.0f, (1.0f - u) * width * b));
        else
            offset = a + std::sqrt(std::max(0.0f, -width * u * a));
    }
    if (mScaledRandomAmount)
        offset *= mAmount;
    return offset;
}

void WithFaderRandom::Paint(juce::Graphics& g)
{
    PaintRandomisation(g);
    WithFader::Paint(g);
}

void WithFaderRandom::PaintRandomisation(juce::Graphics& g)
{
    // The negated comparison also stops on an amount that is NaN.
    if (mRandomColour.getARGB() == 0 || !(mAmount > 0.0f) || mLocked)
        return;
    ISlider& owner = GetSlider();
    const std::int32_t shownId = owner.GetShownParamId();
    const float v = owner.GetShownValueOf(shownId);
    // A value that is no number has no place on the track, and the step snap below would turn
    // it into an integer.
    if (std::isnan(v))
        return;
    const float d = Zoom() * mFaderSize;
    if (mShowRandomBackground)
    {
        // Value 0.9 with amount 0.2 gives a band from 0.7 to 1.0, cut at the end of the track.
        const juce::Rectangle<float> low = owner.GetValueRect(std::clamp(v - mAmount, 0.0f, 1.0f), d);
        const juce::Rectangle<float> high = owner.GetValueRect(std::clamp(v + mAmount, 0.0f, 1.0f), d);
        g.setColour(mRandomColour);
        g.fillRect(juce::Rectangle<float>(low.getX(), high.getY(), low.getWidth(), low.getBottom() - high.getY()));
    }
    float r = std::clamp(v + RandomOffset(v), 0.0f, 1.0f);
    // A NaN offset passes through the clamp, so it is caught here, before the integer cast.
    if (std::isnan(r))
        return;
    if (const std::int32_t n = owner.GetNbDiscreteValues(shownId); n > 0)
    {
        // With 5 steps, 0.5 falls in step 2 and snaps to 2/4; 1.0 would give step 5 and is held at
        // 4. A single step is put at 0, as n - 1 would divide by zero.
        const std::int32_t k = std::clamp(static_cast<std::int32_t>(static_cast<float>(n) * r), 0, n - 1);
        r = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
    }
    // The thin bar takes the centre of a cursor-sized rectangle, so it lines up with the middle of
    // a fader cursor at the same value.
    const juce::Rectangle<float> marker = owner.GetValueRect(r, d);
    const juce::Rectangle<float> thin = owner.GetValueRect(r, 2.0f);
    g.setColour(mFaderColour.withAlpha(kMarkerAlpha));
    g.fillRect(thin.withCentre(marker.getCentre()));
}

} // namespace Corvell::JuceCorvellLib
