/*
 * Draws the tanh curve of a drive parameter over four background rectangles. A parameter change
 * stores the normalized amount and asks for a repaint; painting turns that amount into a drive
 * through a small table and samples the curve once per pixel column. Resizing updates the
 * thickness, which sets the gap between the rectangles as well as the width of the curve.
 */
#include "jucecorvelllib/src/widgets/editors/screens/DistortionScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"

#include <array>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The drive at amounts 0, 0.1, ..., 1.
constexpr std::array<float, 11> kDrives {1.0f, 1.2f, 1.5f, 1.8f, 2.1f, 2.6f, 3.0f, 3.7f, 4.5f, 5.45f, 6.0f};
} // namespace

std::unique_ptr<DistortionScreen> DistortionScreen::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // A list of ids takes precedence over the single id, and only its first entry drives the
    // curve.
    const std::int32_t id = parameters.mIds.empty() ? parameters.mId : parameters.mIds.front();
    auto screen = std::make_unique<DistortionScreen>(title, shared.mParameterControllerGenerator, id);
    DeclarativeUI::ApplyParametersAttributes(*screen, *screen, shared.mParamTooltipManager, parameters);
    return screen;
}

DistortionScreen::DistortionScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                   std::int32_t paramId)
    : SmartComponent(title), IViewControlled(generator, paramId, this)
{
    SetRepaintsOnMouseActivity(false);
    // Reads the starting value, so that the first paint already shows the parameter's state.
    UpdateViewFromModel(paramId);
}

DistortionScreen::~DistortionScreen()
{
    EndSlotLifetime();
}

// Interpolates linearly between neighbouring table entries and clamps outside 0 to 1.
float DistortionScreen::DriveOf(float amount)
{
    // The negated test also catches NaN, which would fail a plain "less than 0" and then reach the
    // integer conversion below.
    if (!(amount >= 0.0f))
        return kDrives.front();
    // Besides clamping, this keeps step + 1 inside the table.
    if (amount >= 1.0f)
        return kDrives.back();
    // An amount of 0.25 gives position 2.5, step 2 and fraction 0.5, hence 1.5 + 0.3 * 0.5 = 1.65.
    const float position = amount * 10.0f;
    const auto step = static_cast<std::size_t>(position);
    const float fraction = position - static_cast<float>(step);
    return kDrives[step] + (kDrives[step + 1] - kDrives[step]) * fraction;
}

void DistortionScreen::UpdateViewFromModel(std::int32_t)
{
    // The id argument is ignored, since the first bound parameter is the one shown; without a
    // controller the last amount stays.
    if (!HasController() || GetBoundParameters().empty() || GetBoundParameters().front().mController == nullptr)
        return;
    mDrive = GetBoundParameters().front().mController->GetValue();
    repaint();
}

void DistortionScreen::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    mThickness = kThickness * GetScaleFactor();
}

void DistortionScreen::PaintComponent(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float t = mThickness;
    const ADrawable& drawable = GetCurrentDrawable();
    g.setColour(drawable.GetBackground().GetColour());
    // With a width of 100 and a thickness of 3, each rectangle is 48.5 wide and the right pair
    // starts at 51.5, leaving a bar of 3 uncovered.
    const float qw = (w - t) / 2.0f;
    const float qh = (h - t) / 2.0f;
    const float right = (w + t) / 2.0f;
    const float bottom = (h + t) / 2.0f;
    g.fillRect(0.0f, 0.0f, qw, qh);
    g.fillRect(right, 0.0f, qw, qh);
    g.fillRect(right, bottom, qw, qh);
    g.fillRect(0.0f, bottom, qw, qh);

    const int width = getWidth();
    if (width <= 0)
        return;
    const float d = DriveOf(mDrive);
    const float span = (h - std::trunc(t)) * 0.5f;
    juce::Path curve;
    for (int i = 0; i < width; ++i)
    {
        const float x = static_cast<float>(i);
        // The tanh argument falls from d at the left towards -d at the right, and y grows
        // downwards, so the curve rises from bottom left to top right. With h = 100, t = 3 and d =
        // 1, column 0 gives (0.762 + 1) * 48.5 + 3, about 88.4; a drive of 6 brings it close to
        // 100.
        const float y = (std::tanh((1.0f - 2.0f * x / w) * d) + 1.0f) * span + t;
        if (i == 0)
            curve.startNewSubPath(x, y);
        else
            curve.lineTo(x, y);
    }
    juce::Path stroke;
    juce::PathStrokeType(t, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath(stroke, curve);
    g.setColour(drawable.GetBorderPart().GetColour());
    g.fillPath(stroke);
}

} // namespace Corvell::JuceCorvellLib
