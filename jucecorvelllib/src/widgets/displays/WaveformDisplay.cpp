/*
 * Draws one period of an oscillator shape that follows two parameters. Create reads the attributes
 * and builds the display, whose constructor maps parameter ids to role names; Refresh needs that
 * map to tell whether a value feeds the shape index or the phase. UpdateViewFromModel reruns
 * Refresh and asks for a repaint, and PaintComponent then calls SampleAt once per pixel column
 * with those two fields. The outline scales with the height only once UpdateAfterChildrenLoading
 * has stored a reference.
 */
#include "jucecorvelllib/src/widgets/displays/WaveformDisplay.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/widgets/displays/ParameterDisplayNames.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace Names = ParameterDisplayNames::WaveformDisplay;

namespace
{
constexpr double kTwoPi = 6.283185307179586;
// The wave keeps this far from the top and bottom edges.
constexpr int kMargin = 5;
constexpr float kStroke = 6.0f;
constexpr float kGlow = 32.0f;
// About 15% opacity (38 of 255), put in place of the wave colour's own alpha when the area is
// filled.
constexpr std::uint8_t kFillAlpha = 38;
} // namespace

std::unique_ptr<WaveformDisplay> WaveformDisplay::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto display = std::make_unique<WaveformDisplay>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                                     parameters.mNames);
    const std::uint32_t wave =
        EditorXmlReaders::ReadColour(Names::kWaveColor, element, nullptr, shared, kDefaultWaveColour);
    display->SetCentered(
        JuceCorvellLib::GetAttribute<int>(Names::kCentered, &element, nullptr, 1, shared.mNumericConstants, INT_MAX) != 0);
    const std::uint32_t axis =
        EditorXmlReaders::ReadColour(Names::kAxisColor, element, nullptr, shared, kDefaultAxisColour);
    display->SetColours(wave, axis);
    DeclarativeUI::ApplyParametersAttributes(*display, *display, shared.mParamTooltipManager, parameters);
    return display;
}

WaveformDisplay::WaveformDisplay(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& paramNames)
    : SmartComponent(title), IViewControlled(generator, paramIds, this)
{
    // The builder's protocol: a bad view description fails the build, not the host.
    if (paramIds.size() != paramNames.size())
        CORVELL_THROW("The lists of param id and param name must have the same size");
    // One name is kept per id, so when an id occurs twice the later name wins. The map must be
    // full before the loop below, because Refresh ignores ids it doesn't find there.
    for (std::size_t i = 0; i < paramIds.size(); ++i)
        mParamNames[paramIds[i]] = paramNames[i];
    for (const std::int32_t id : paramIds)
        if (DeclarativeUI::IsBoundParamId(id))
            Refresh(id);
}

WaveformDisplay::~WaveformDisplay()
{
    EndSlotLifetime();
}

void WaveformDisplay::SetColours(std::uint32_t wave, std::uint32_t axis) noexcept
{
    mWaveColour = juce::Colour(wave);
    mAxisColour = juce::Colour(axis);
}

void WaveformDisplay::UpdateAfterChildrenLoading()
{
    mLoadHeight = getHeight();
    UpdateChildrenBounds();
}

void WaveformDisplay::Refresh(std::int32_t paramId)
{
    // An id the display was not built with changes nothing: a notification must not throw.
    const auto name = mParamNames.find(paramId);
    if (name == mParamNames.end())
        return;
    const auto index = GetParamIdxFromId(paramId);
    if (index < 0)
        return;
    const float value = GetParameterControllerAt(index).GetValue();
    // The product is truncated: 0.25 to just under 0.5 gives 1 (triangle), 0.99 gives 3, and only
    // a value of 1.0 reaches 4 (square).
    if (name->second == Names::kWaveForm)
        mWaveIndex = static_cast<std::int32_t>(value * 4.0f);
    else if (name->second == Names::kPhase)
        mPhase = value;
}

void WaveformDisplay::UpdateViewFromModel(std::int32_t paramId)
{
    // An id of -1 stands for all parameters, so each bound one is read again.
    if (paramId == -1)
    {
        for (const auto& [id, name] : mParamNames)
            if (DeclarativeUI::IsBoundParamId(id))
                Refresh(id);
    }
    else
        Refresh(paramId);
    repaint();
}

// The centred flag changes the starting point of the cycle by half a period: a centred rising saw
// is 0 at t = 0, an uncentred one is -1. fmod keeps the sign of its argument, so the -1 to 1 range
// of the saws and the triangle holds for t of zero or more.
float WaveformDisplay::SampleAt(std::int32_t waveIndex, double t, bool centered)
{
    const auto cycle = [](double x) { return std::fmod(x, 1.0); };
    switch (waveIndex)
    {
    case 0:
        return static_cast<float>(centered ? std::sin(kTwoPi * t) : std::sin(-kTwoPi * t));
    case 1:
    {
        const double e = cycle(t + (centered ? 0.0 : 0.5));
        return static_cast<float>(e < 0.5 ? 4.0 * e - 1.0 : 3.0 - 4.0 * e);
    }
    case 2:
        return static_cast<float>(2.0 * cycle(t + (centered ? 0.5 : 0.0)) - 1.0);
    case 3:
        return static_cast<float>(1.0 - 2.0 * cycle(t + (centered ? 0.5 : 0.0)));
    case 4:
        return cycle(t + (centered ? 0.0 : 0.5)) >= 0.5 ? -1.0f : 1.0f;
    default:
        return 0.0f;
    }
}

void WaveformDisplay::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    const int width = getWidth();
    const int height = getHeight();
    // Before the children are loaded there is no reference height: draw at unit scale.
    const float scale = mLoadHeight > 0 ? static_cast<float>(height) / static_cast<float>(mLoadHeight) : 1.0f;
    juce::Graphics::ScopedSaveState state(g);
    g.setColour(mAxisColour);
    if (width > 0)
        g.fillRect(0, height / 2, width, 1);
    if (mCentered && height > 0)
        g.fillRect(width / 2, 0, 1, height);
    // The axes are already drawn here, so an index without a shape still shows them. The width
    // test also protects the division by width and samples.front() below.
    if (mWaveIndex < 0 || mWaveIndex > 4 || width <= 0)
        return;

    std::vector<float> samples(static_cast<std::size_t>(width));
    // Starting at 1 means that samples are scaled down when one exceeds 1, but not scaled up.
    float largest = 1.0f;
    for (int i = 0; i < width; ++i)
    {
        const double t = static_cast<double>(i) / width + mPhase;
        samples[static_cast<std::size_t>(i)] = SampleAt(mWaveIndex, t, mCentered);
        largest = std::max(largest, std::abs(samples[static_cast<std::size_t>(i)]));
    }
    // With a height of 60, half is 25, so values -1, 0 and 1 land on y = 5, 30 and 55.
    const float half = static_cast<float>(height - 2 * kMargin) * 0.5f;
    const auto yOf = [&](float value) {
        return static_cast<float>(static_cast<int>(value / largest * half + half) + kMargin);
    };
    juce::Path path;
    // The path starts left of x = 0, so the steep line from the bottom edge up to the wave falls
    // outside the component.
    path.startNewSubPath(-100.0f, static_cast<float>(height));
    path.lineTo(-50.0f, yOf(samples.front()));
    for (int i = 0; i < width; ++i)
        path.lineTo(static_cast<float>(i), yOf(samples[static_cast<std::size_t>(i)]));
    ALookAndFeel::GetInstance()->DrawGlowingPath(g, path, kStroke * scale, kGlow * scale, mWaveColour);
    // This corner is added after the outline is drawn, otherwise the glow would also run down the
    // right edge. Both ends of the path now lie at y = height, so the area closes along the
    // bottom.
    path.lineTo(static_cast<float>(width), static_cast<float>(height));
    if (!g.getClipBounds().isEmpty() && !path.isEmpty())
    {
        g.setColour(mWaveColour.withAlpha(kFillAlpha));
        g.fillPath(path);
    }
}

} // namespace Corvell::JuceCorvellLib
