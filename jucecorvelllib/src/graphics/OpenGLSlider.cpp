/*
 * Builds a knob from XML and draws it from a locked snapshot of its state. Changes of value, size,
 * disc colour or bipolar mode end in Publish, which copies the state into mRenderValues under
 * mRenderLock and asks for a repaint. RenderOpenGL takes that copy once at its start and works
 * from it alone, so a frame does not mix two states. ValueToAngle and ValueArc turn the normalized
 * value into the angles drawn.
 */
#include "jucecorvelllib/src/graphics/OpenGLSlider.h"

#include "basictools/math/ArithmeticExpression.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/DrawablePaint.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

OpenGLSlider::OpenGLSlider(const std::string& title, const Settings& settings,
                           DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId)
    : Slider(title, settings, generator, paramId)
{
    RegisterOpenGLUse();
    Publish();
}

OpenGLSlider::OpenGLSlider(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds)
    : OpenGLSlider(title, Settings {}, generator, paramIds.empty() ? -1 : paramIds.front())
{
}

std::unique_ptr<OpenGLSlider> OpenGLSlider::Create(const XmlNode* element, const std::string& title,
                                                   DeclarativeUI::SShared& shared, MidiConfigManager* midiManager)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, element);
    DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::ReadParametersAttributes(*element, title, shared, "param");
    const Settings settings = InitFromXML(*element, style, shared);
    auto slider = std::make_unique<OpenGLSlider>(title, settings, parameters.mGenerator, parameters.mId);
    DrawablePaint::ReadNamed(title, [&] {
        if (const XmlAttribute* colour = FindAttributeNode("disc_color", element, nullptr))
            slider->SetDiscColour(juce::Colour(AColour::ColourFromAttribute(colour, shared)));
        if (const XmlAttribute* bipolar = FindAttributeNode("bipolar", element, nullptr))
            slider->SetBipolar(ArithmeticExpression::EvaluateOrThrow(
                                   std::string_view(bipolar->value(), bipolar->value_size()), shared.mNumericConstants)
                               != 0.0);
    });
    // Comes after disc_color and bipolar have been read: a malformed one throws before this step
    // is reached, and the unique_ptr frees the slider.
    DeclarativeUI::BindParametersAttributes(*element, title, shared, parameters, *slider, true);
    DeclarativeUI::MidiAssignable::Init(*slider, midiManager, slider.get());
    DeclarativeUI::ApplyParametersAttributes(*slider, *slider, shared.mParamTooltipManager, parameters);
    return slider;
}

const DeclarativeUI::AttributesTable& OpenGLSlider::GetAttributesTable() const
{
    // Built once, at the first call, and shared by all knobs: the two rows added here use member
    // pointers, so they are not tied to the instance that built them.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = Slider::GetAttributesTable();
        t.SetName("opengl_knob");
        t.AddAccessors("disc_color", juce::Colour(kDefaultDiscColour), &OpenGLSlider::GetDiscColour,
                       &OpenGLSlider::SetDiscColour);
        t.AddAccessors("bipolar", false, &OpenGLSlider::IsBipolar, &OpenGLSlider::SetBipolar);
        return t;
    }();
    return table;
}

float OpenGLSlider::ValueToAngle(float value) noexcept
{
    // std::clamp would hand a NaN through, so it is replaced first and shows as the start angle. A
    // value of 0.5 gives 0.75 pi + 0.5 * 1.5 pi = 1.5 pi, which is kCentreAngle.
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    return kStartAngle + v * (kEndAngle - kStartAngle);
}

OpenGLSlider::Arc OpenGLSlider::ValueArc(float value, bool bipolar) noexcept
{
    const float angle = ValueToAngle(value);
    if (!bipolar)
        return {kStartAngle, angle};
    // A value below the middle has an angle before kCentreAngle, so min and max put the ends in
    // order: 0.25 gives 1.125 pi to 1.5 pi, 0.75 gives 1.5 pi to 1.875 pi, and 0.5 an empty arc.
    return {std::min(angle, kCentreAngle), std::max(angle, kCentreAngle)};
}

void OpenGLSlider::SetBipolar(bool bipolar)
{
    if (bipolar == mBipolar)
        return;
    mBipolar = bipolar;
    Publish();
}

void OpenGLSlider::SetDiscColour(juce::Colour colour)
{
    if (colour == mDiscColour)
        return;
    mDiscColour = colour;
    Publish();
}

OpenGLSlider::RenderValues OpenGLSlider::GetRenderValues() const
{
    std::lock_guard<std::mutex> lock(mRenderLock);
    return mRenderValues;
}

void OpenGLSlider::Publish()
{
    {
        std::lock_guard<std::mutex> lock(mRenderLock);
        // With 0 as its first argument, std::max turns a negative value and a NaN alike into 0. No
        // upper bound is set here; ValueToAngle clamps to 1 when drawing.
        mRenderValues.value = std::max(0.0f, QuantizeNormalizedValue(CurrentValue()));
        mRenderValues.bipolar = mBipolar;
        mRenderValues.disc = mDiscColour;
        mRenderValues.width = getWidth();
        mRenderValues.height = getHeight();
    }
    // Called after the lock is released, so a render thread woken by it need not wait for this
    // one.
    TriggerOpenGLRepaint();
}

void OpenGLSlider::UpdateViewFromModel(std::int32_t paramId)
{
    Slider::UpdateViewFromModel(paramId);
    Publish();
}

void OpenGLSlider::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
}

void OpenGLSlider::resized()
{
    Slider::resized();
    Publish();
}

void OpenGLSlider::RenderOpenGL()
{
    const RenderValues values = GetRenderValues();
    if (values.width <= 0 || values.height <= 0)
        return;
    const auto width = static_cast<float>(values.width);
    const auto height = static_cast<float>(values.height);
    const juce::Point<float> centre(width * 0.5f, height * 0.5f);
    // One unit is kept free at the border. A 40 by 60 knob gets centre (20, 30) and radius 19, so
    // the rings run from 14.82 to 19 and the disc ends at 11.4.
    const float radius = std::min(width, height) * 0.5f - 1.0f;
    if (radius <= 0.0f)
        return;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0); // y downwards, as the component's own coordinates
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const juce::Colour track = values.disc.withMultipliedAlpha(0.3f);
    OpenGLHelpers::DrawArcBand(kTrackSegments, centre, radius * 0.78f, track, radius, track, kStartAngle, kEndAngle);
    const Arc arc = ValueArc(values.value, values.bipolar);
    // Uses the same radii as the track, so the value ring paints over it. The order of these calls
    // is the stacking order: the pointer must follow the disc it lies on.
    OpenGLHelpers::DrawArcBand(kValueSegments, centre, radius * 0.78f, values.disc, radius, values.disc, arc.start,
                               arc.end);
    OpenGLHelpers::DrawFilledCircle(centre, radius * 0.6f, radius * 0.6f, values.disc);
    const float angle = ValueToAngle(values.value);
    const juce::Colour pointer = values.disc.contrasting();
    OpenGLHelpers::DrawArcBand(kPointerSegments, centre, radius * 0.15f, pointer, radius * 0.55f, pointer,
                               angle - 0.08f, angle + 0.08f);
    glPopAttrib();
}

} // namespace Corvell::JuceCorvellLib
