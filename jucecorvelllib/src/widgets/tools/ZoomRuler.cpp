/*
 * Keeps the visible window as two fractions of the full range, mStart and mEnd, and turns mouse
 * input into changes of it. Press stores the grab point and DragTo pans or zooms relative to it,
 * so a drag needs a press first. Drags and resets go out through EmitZoomChanged, while NewZoom
 * and SetMaxValue, which other components reach through slots, only store and repaint. Painting
 * derives the marks afresh from the window through PlanTicks, which takes its spacing from
 * ChooseSteps.
 */
#include "jucecorvelllib/src/widgets/tools/ZoomRuler.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/rolls/TimeRuler.h"
#include "jucecorvelllib/src/widgets/tools/ZoomRulerNames.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace Corvell::JuceCorvellLib
{

namespace Names = ZoomRulerNames;

namespace
{

// Whole numbers print without decimals, multiples of a quarter with two and the rest with three: 3
// gives "3", 0.5 gives "0.50", 0.125 gives "0.125". Longer texts are cut to 15 characters.
std::string ValueLabel(double value)
{
    const char* format = std::fmod(value, 1.0) == 0.0 ? "%.f" : std::fmod(value, 0.25) == 0.0 ? "%.2f" : "%.3f";
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool HasDisplayAt(juce::Point<int> screen)
{
    return juce::Desktop::getInstance().getDisplays().getDisplayForPoint(screen) != nullptr;
}

} // namespace

std::unique_ptr<ZoomRuler> ZoomRuler::Create(const XmlNode& element, const std::string& title,
                                             DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto maxValue = static_cast<float>(
        JuceCorvellLib::GetAttribute<double>(Names::kMaxValue, &element, style, 10.0, shared.mNumericConstants, DBL_MAX));
    const double factor = JuceCorvellLib::GetAttribute<double>(Names::kMaxZoomFactor, &element, style, kDefaultMaxZoomFactor,
                                               shared.mNumericConstants, DBL_MAX);
    const bool displayMouse =
        GetBoolAttributeOrDefault(Names::kDisplayMouse, &element, style, false, shared.mNumericConstants);
    return std::make_unique<ZoomRuler>(title, maxValue, factor, displayMouse);
}

// The inverse of the factor is the narrowest window a drag can zoom to: 512 gives about 0.002 of
// the range. A factor of zero or less gives 1.0, so a drag cannot zoom in at all.
ZoomRuler::ZoomRuler(const std::string& name, float maxValue, double maxZoomFactor, bool displayMouse)
    : SmartComponent(name),
      mMaxValue(maxValue),
      mMinimumSpan(maxZoomFactor > 0.0 ? 1.0 / maxZoomFactor : 1.0),
      mDisplayMouse(displayMouse)
{
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    RegisterSignal<void(double, double)>(Names::kZoomChanged, &mZoomChanged);
    RegisterSlot<void()>(Names::kResetZoom, std::function<void()>([this] { ResetZoom(); }));
    RegisterSlot<void(double, double)>(Names::kNewZoom, std::function<void(double, double)>(
                                                            [this](double span, double start) { NewZoom(span, start); }));
    RegisterSlot<void(double)>(Names::kSetMaxValue, std::function<void(double)>([this](double value) {
                                   SetMaxValue(static_cast<float>(value));
                               }));
    RegisterSlot<void(int)>(Names::kSetMaxValueInt, std::function<void(int)>([this](int value) {
                                SetMaxValue(static_cast<float>(value));
                            }));
}

ZoomRuler::~ZoomRuler()
{
    EndSlotLifetime();
}

// Takes the first table entry whose step is wider than half a label. With labels 30 wide and 20
// pixels per unit the step must exceed 0.75; a step of 1 then spans 20 pixels, less than a label,
// so the result is thinned. If no entry is wide enough, both steps stay at 1.0.
ZoomRuler::Steps ZoomRuler::ChooseSteps(double labelWidth, double pixelsPerUnit)
{
    const std::vector<float>& table = TimeRuler::kDefaultZoomLevels;
    Steps steps;
    for (std::size_t k = 0; k < table.size(); ++k)
        if (labelWidth < 2.0 * pixelsPerUnit * table[k])
        {
            steps.mMinor = table[k];
            steps.mMajor = k + 1 < table.size() ? table[k + 1] : 1000.0;
            break;
        }
    steps.mThinned = labelWidth > pixelsPerUnit * steps.mMinor;
    return steps;
}

std::vector<ZoomRuler::Tick> ZoomRuler::PlanTicks(double start, double end, float maxValue, int width, int height,
                                                  double labelWidth)
{
    std::vector<Tick> ticks;
    if (maxValue == 0.0f || start == end || width <= 0)
        return ticks;
    const double lo = static_cast<double>(maxValue) * start;
    const double hi = static_cast<double>(maxValue) * end;
    // Pixels per unit. For the window 0.25 to 0.75 of a maximum of 10 over 400 pixels, lo is 2.5,
    // hi is 7.5 and f is 80, so the value 3 lands at x = 40.
    const double f = width / ((end - start) * static_cast<double>(maxValue));
    // NewZoom stores its arguments unchecked, so NaN, infinities and a reversed window can arrive
    // here; they must not reach the integer casts below.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(f) || f <= 0.0)
        return ticks;
    const int tickHeight = height / 4;
    const Steps steps = ChooseSteps(labelWidth, f);
    // A window far wider than the range would put many marks in one pixel column: marks
    // closer than a pixel are merged, so the loop never runs past the width.
    double step = steps.mMinor;
    if (f * step < 1.0)
        step *= std::ceil(1.0 / (f * step));
    const double first = std::floor(lo);
    const double last = std::ceil(hi);
    for (int k = 0; k <= width + 2; ++k)
    {
        // Multiplying by k, not adding step repeatedly, keeps rounding errors from piling up and
        // upsetting the exact fmod tests on the value.
        const double value = first + k * step;
        if (value > last)
            break;
        if (value < lo || value > hi)
            continue;
        Tick tick;
        tick.mX = static_cast<int>((value - lo) * f);
        if (steps.mThinned && std::fmod(value, steps.mMajor) != 0.0)
            tick.mHeight = static_cast<int>(0.6 * tickHeight);
        else
        {
            tick.mHeight = tickHeight;
            tick.mLabel = ValueLabel(value);
        }
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

void ZoomRuler::EmitZoomChanged()
{
    mZoomChanged(static_cast<float>(mEnd - mStart), static_cast<float>(mStart));
}

void ZoomRuler::ResetZoom()
{
    mStart = 0.0;
    mEnd = 1.0;
    EmitZoomChanged();
    repaint();
}

// Does not emit, so a view that reports its own zoom through this slot gets no signal back. The
// anchor moves to the left edge: a drag continued without a new press zooms around mStart.
void ZoomRuler::NewZoom(double span, double start)
{
    mStart = start;
    mEnd = start + span;
    mAnchor = 0.0;
    repaint();
}

void ZoomRuler::SetMaxValue(float value)
{
    mMaxValue = value;
    repaint();
}

void ZoomRuler::Press(juce::Point<float> position)
{
    mLast = position.roundToInt();
    mAnchor = getWidth() > 0 ? position.x / getWidth() : 0.0;
}

// Works on the movement since the previous call, so mLast advances even where the step is then
// ignored. Equal movement on both axes counts as a zoom.
void ZoomRuler::DragTo(juce::Point<int> position)
{
    const int dx = mLast.x - position.x;
    const int dy = position.y - mLast.y;
    mLast = position;
    if (std::abs(dy) < std::abs(dx))
    {
        if (getWidth() <= 0)
            return;
        double g = static_cast<double>(dx) / getWidth() * (mEnd - mStart);
        // The shift is limited before both ends take it, so the span is kept at the borders. On a
        // 400 pixel ruler showing 0.25 to 0.75, moving 80 pixels left gives 0.1 and the window
        // 0.35 to 0.85.
        g = std::max(std::min(g, 1.0 - mEnd), -mStart);
        mStart += g;
        mEnd += g;
    }
    else
    {
        const double e = 1.0 + 0.01 * dy;
        // Moving up 100 pixels or more in one event would make the divisor zero or negative.
        if (e <= 0.0)
            return;
        const double left = (mEnd - mStart) * mAnchor;
        const double right = mEnd - (mStart + left);
        const double oldStart = mStart;
        // Each side of the anchor is divided by e but keeps its share of the minimum span. From 0
        // to 1 with the anchor at 0.5, 25 pixels down make e 1.25, both sides 0.4 and the window
        // 0.1 to 0.9. The mEnd line needs oldStart because mStart is already overwritten there.
        mStart = std::max(0.0, mStart + left - std::max(left / e, mMinimumSpan * mAnchor));
        mEnd = std::min(1.0, oldStart + left + std::max(right / e, mMinimumSpan * (1.0 - mAnchor)));
    }
    EmitZoomChanged();
    repaint();
}

void ZoomRuler::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    mStart = 0.0;
    mEnd = 1.0;
    EmitZoomChanged();
}

void ZoomRuler::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    EmitZoomChanged();
}

void ZoomRuler::resized()
{
    SmartComponent::resized();
    repaint();
}

void ZoomRuler::PaintComponent(juce::Graphics& g)
{
    const int width = getWidth();
    const int height = getHeight();
    g.setColour(GetBackground().GetColour());
    g.fillRect(0, 0, width, height);
    if (mMaxValue == 0.0f || mStart == mEnd)
        return;
    g.setColour(GetForeground().GetColour());
    const juce::Font font = GetTextPart().GetFont();
    g.setFont(font);
    const int tickHeight = height / 4;
    const int labelHeight = static_cast<int>(std::lround(font.getHeight() * 1.5f));
    char text[64];
    // Six decimals make this text longer than the labels, which have at most three, so one width
    // serves for all: a maximum of 10 measures "10.250000".
    std::snprintf(text, sizeof text, "%f", static_cast<double>(mMaxValue + 0.25f));
    const double labelWidth = std::ceil(font.getStringWidthFloat(text));
    for (const Tick& tick : PlanTicks(mStart, mEnd, mMaxValue, width, height, labelWidth))
    {
        if (!tick.mLabel.empty())
            g.drawText(tick.mLabel,
                       juce::Rectangle<float>(static_cast<float>(tick.mX - labelWidth / 2.0), static_cast<float>(tickHeight),
                                              static_cast<float>(labelWidth),
                                              static_cast<float>(std::min(height - tickHeight, labelHeight))),
                       juce::Justification::centred, true);
        if (tick.mHeight > 0)
            g.fillRect(tick.mX, 0, 1, tick.mHeight);
    }
}

void ZoomRuler::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    Press(event.position);
    if (!mDisplayMouse && HasDisplayAt(event.getScreenPosition()))
        event.source.enableUnboundedMouseMovement(true);
}

void ZoomRuler::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    if (mDisplayMouse || !HasDisplayAt(event.getScreenPosition()))
        return;
    // setScreenPosition is not const but the event's source is, hence the copy, which refers to
    // the same pointer device. The pointer goes back to the press point after unbounded movement
    // has ended.
    juce::MouseInputSource source = event.source;
    source.enableUnboundedMouseMovement(false);
    source.setScreenPosition(localPointToGlobal(event.mouseDownPosition));
}

void ZoomRuler::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    DragTo(event.getPosition());
}

void ZoomRuler::mouseDoubleClick(const juce::MouseEvent& event)
{
    SmartComponent::mouseDoubleClick(event);
    ResetZoom();
}

} // namespace Corvell::JuceCorvellLib
