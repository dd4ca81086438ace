/*
 * Splits one flat id list into played velocities, point count and point coordinates, and reaches
 * their controllers through the view by entry number. The editors look up a changed id here, then
 * read or write by entry. It also owns the gesture objects of the current press and the life and
 * position of each played-velocity line: MarkPlayed starts a line, FadeLines ages it on each timer
 * tick and PaintLine draws it.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityCurveBinding.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Returns the first match, so a repeated id resolves to its earliest position.
std::int32_t PositionOf(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found != ids.end() ? static_cast<std::int32_t>(found - ids.begin()) : -1;
}
} // namespace

VelocityCurveBinding::VelocityCurveBinding(const std::vector<std::int32_t>& paramIds)
{
    // This check must come first: the sizes are unsigned, and the subtraction below would wrap on
    // a short list. 129 ids is the least accepted, giving no points; 4 points need 137.
    if (paramIds.size() < kNbPlayedVelocities + 1)
        CORVELL_THROW("Velocity curve editor - Missing parameters: 128 played velocities and the point count come "
                      "before the points, " + std::to_string(paramIds.size()) + " given");
    if ((paramIds.size() - kNbPlayedVelocities - 1) % 2 != 0)
        CORVELL_THROW("Velocity curve editor - Wrong number of curve parameters");
    mPlayedVelocityParamIds.assign(paramIds.begin(), paramIds.begin() + kNbPlayedVelocities);
    mPointCountParamId = paramIds[kNbPlayedVelocities];
    mPointParamIds.assign(paramIds.begin() + kNbPlayedVelocities + 1, paramIds.end());
}

VelocityCurveBinding::~VelocityCurveBinding() = default;

std::int32_t VelocityCurveBinding::FindPlayedVelocity(std::int32_t paramId) const
{
    // The id -1 is refused before the search, so it cannot match a list entry that is itself -1.
    return paramId == -1 ? -1 : PositionOf(mPlayedVelocityParamIds, paramId);
}

std::int32_t VelocityCurveBinding::FindPointParameter(std::int32_t paramId) const
{
    return paramId == -1 ? -1 : PositionOf(mPointParamIds, paramId);
}

// The view keeps ownership of the controller. The sign is tested before the cast, since a negative
// entry would become a huge index.
DeclarativeUI::IParameterController* VelocityCurveBinding::Controller(const DeclarativeUI::IViewControlled& view,
                                                                      std::int32_t entry)
{
    const auto& bound = view.GetBoundParameters();
    if (entry < 0 || static_cast<std::size_t>(entry) >= bound.size())
        return nullptr;
    return bound[static_cast<std::size_t>(entry)].mController.get();
}

float VelocityCurveBinding::Value(const DeclarativeUI::IViewControlled& view, std::int32_t entry)
{
    const DeclarativeUI::IParameterController* controller = Controller(view, entry);
    return controller != nullptr ? controller->GetValue() : 0.0f;
}

void VelocityCurveBinding::Write(const DeclarativeUI::IViewControlled& view, std::int32_t entry, float value)
{
    if (DeclarativeUI::IParameterController* controller = Controller(view, entry))
        controller->SetValue(value, false);
}

void VelocityCurveBinding::BeginGesture(const DeclarativeUI::IViewControlled& view)
{
    if (!mGestures.empty())
        return;
    // With 4 pairs, PointEntry(4) is 137, so the loop covers entries 128 to 136: the count and 8
    // coordinates. Played velocities are left out, and unbound entries are skipped.
    for (std::int32_t entry = kCountEntry; entry <= PointEntry(GetNbPairs()) - 1; ++entry)
        if (DeclarativeUI::IParameterController* controller = Controller(view, entry))
            mGestures.push_back(std::make_unique<DeclarativeUI::ParamGesture>(*controller));
}

void VelocityCurveBinding::EndGesture() noexcept
{
    // Destroying the gesture objects is what ends them; an empty list makes this a no-op.
    mGestures.clear();
}

bool VelocityCurveBinding::MarkPlayed(std::int32_t index, float value)
{
    // Written as !(value > 0) so that NaN is refused too. A refused value leaves a line already
    // fading untouched; an accepted one restarts it at full life.
    if (index < 0 || static_cast<std::size_t>(index) >= kNbPlayedVelocities || !(value > 0.0f) || value > 1.0f)
        return false;
    mLineLife[static_cast<std::size_t>(index)] = kLineLife;
    mLinePosition[static_cast<std::size_t>(index)] = value;
    return true;
}

bool VelocityCurveBinding::FadeLines() noexcept
{
    int sum = 0;
    for (int& life : mLineLife)
    {
        if (life <= kLineLife)
            life = std::max(life - 1, 0);
        // Summed after the decrement, so the tick that takes the last line to 0 already returns
        // false. A fresh line lasts 20 ticks of 60 ms, about 1.2 seconds.
        sum += life;
    }
    return sum > 0;
}

void VelocityCurveBinding::PaintLine(juce::Graphics& g, const std::vector<juce::Point<float>>& centres, int x,
                                     int height, int life)
{
    if (centres.size() < 2 || life <= 0)
        return;
    // Life 20 gives full opacity and life 4 gives 0.2, an alpha of 51.
    const float strength = static_cast<float>(life) * 0.05f;
    const int alpha = strength >= 1.0f ? 255 : juce::roundToInt(strength * 255.0f);
    const auto fx = static_cast<float>(x);
    std::size_t j = 0;
    // Finds the segment under x, with centres expected in rising x order. Stopping at size - 2
    // keeps j + 1 valid and lets the last segment serve any x beyond the end, as the first does
    // before the start.
    while (j < centres.size() - 2 && centres[j + 1].x <= fx)
        ++j;
    const juce::Point<float> a = centres[j];
    const juce::Point<float> b = centres[j + 1];
    // Linear interpolation: from (0, 100) to (100, 0), x 25 gives y 75. A vertical segment takes
    // its first point's y to avoid dividing by zero.
    const float y = b.x == a.x ? a.y : a.y + (b.y - a.y) * (fx - a.x) / (b.x - a.x);
    if (!(y < static_cast<float>(height)))
        return;
    g.setColour(juce::Colour(0xD3, 0xD3, 0xD3).withAlpha(static_cast<std::uint8_t>(alpha)));
    g.fillRect(juce::Rectangle<float>(fx, y, 1.0f, static_cast<float>(height) - y));
}

} // namespace Corvell::JuceCorvellLib
