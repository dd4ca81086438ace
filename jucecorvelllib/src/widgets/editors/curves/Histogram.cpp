/*
 * Turns mouse positions into parameter values and parameter values back into bar heights. An edit
 * runs from the mouse handlers through HandleEdit and SetBar to WriteBar, while a model change
 * arrives in UpdateViewFromModel; both end in mValues, which PaintComponent draws. mValues holds
 * heights as shown, which differ from the stored parameters when a bar has discrete steps or a
 * shift, so the conversions in SetBar and UpdateViewFromModel must stay inverse to each other.
 * Preset shapes take a separate path, WriteShape, that skips those conversions. During an
 * animation the timer owns mValues and model changes go to mAnimTargets instead.
 */
#include "jucecorvelllib/src/widgets/editors/curves/Histogram.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveEditorNames.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <tuple>

namespace Corvell::JuceCorvellLib
{

namespace Names = CurveEditorNames;

namespace
{
// Alpha bytes of the empty columns and of locked bars (25.5 and 127.5 rounded to even).
constexpr std::uint8_t kColumnAlpha = 26;
constexpr std::uint8_t kLockedAlpha = 128;
// Thickness in pixels of the marker that replaces the filled bar in feedback mode.
constexpr int kMarkerHeight = 4;
// The easing reaches its end at step 10; counting step 0, that makes eleven timer callbacks.
constexpr int kAnimationTicks = 10;

// The flag is on for the integer 1 alone; 0, 2 or -1 all read as off.
bool ReadIntegerFlag(std::string_view name, const XmlNode& element, const DeclarativeUI::SShared& shared)
{
    return GetAttribute<int>(name, &element, nullptr, 0, shared.mNumericConstants, INT_MAX) == 1;
}

// The shift is a plain float text; the conversion's own exceptions would leave the creator
// as something other than the builder's error type.
float ReadShift(const XmlNode& element, const std::string& title)
{
    const XmlAttribute* attribute = FindAttributeNode(Names::kShift, &element, nullptr);
    if (attribute == nullptr)
        return 0.0f;
    // Built from pointer and length, so the attribute's value need not end in a null character.
    const std::string text(attribute->value(), attribute->value_size());
    try
    {
        // "nan" and "inf" convert, yet no bar can be shifted by them: every write would be NaN.
        const float shift = std::stof(text);
        // Throwing invalid_argument here lands in the handler below, so "nan" is reported in the
        // same way as text that is no number.
        if (!std::isfinite(shift))
            throw std::invalid_argument(text);
        return shift;
    }
    catch (const std::out_of_range&)
    {
        CORVELL_THROW("[Histogram] " + title + ": stof argument out of range");
    }
    catch (const std::invalid_argument&)
    {
        CORVELL_THROW("[Histogram] " + title + ": invalid stof argument");
    }
}

// Clearing the lowest set bit leaves nothing only when one bit was set: 8 & 7 is 0, but 6 & 5 is
// 4. 1 counts as a power of two; 0 is excluded by the first test.
bool IsPowerOfTwo(std::int32_t h)
{
    return h > 0 && (h & (h - 1)) == 0;
}

// Wraps a value onto one cycle: 1.25 gives 0.25, and exactly 1 gives 0. Full and empty therefore
// become the same number, which the callers have to tell apart afterwards.
float Remainder(float a)
{
    return std::fmod(a, 1.0f);
}
} // namespace

HistogramSettings HistogramSettings::Read(const XmlNode& element, const std::string& title,
                                          const DeclarativeUI::SShared& shared)
{
    HistogramSettings settings;
    settings.mSigned = ReadIntegerFlag(Names::kSigned, element, shared);
    settings.mFeedbackMode = ReadIntegerFlag(Names::kFeedbackMode, element, shared);
    settings.mShift = ReadShift(element, title);
    settings.mNbBars = GetAttribute<int>(Names::kBarsCount, &element, nullptr, 16, shared.mNumericConstants, kMaxBars);
    settings.mTooltipText = shared.GetOptionalStringAttribute(Names::kTooltipText, &element, nullptr, "");
    return settings;
}

// The order of the ids decides which bar each parameter drives. "bars-count" is read separately
// from the ids, so the constructor compares the two and throws when they disagree.
std::unique_ptr<Histogram> Histogram::Create(const XmlNode& element, const std::string& title,
                                             DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, Names::kParam);
    const HistogramSettings settings = HistogramSettings::Read(element, title, shared);
    auto histogram = std::make_unique<Histogram>(title, shared.mParameterControllerGenerator, parameters.mIds, settings);
    DeclarativeUI::ApplyParametersAttributes(*histogram, *histogram, shared.mParamTooltipManager, parameters);
    return histogram;
}

Histogram::Histogram(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& paramIds, const HistogramSettings& settings)
    : SmartComponent(name),
      IViewControlled(generator, paramIds, this),
      mParamIds(paramIds),
      mNbBars(settings.mNbBars),
      mSigned(settings.mSigned),
      mShift(settings.mShift),
      mNeutral(settings.mSigned ? 0.5f : 0.0f),
      mFeedbackMode(settings.mFeedbackMode),
      mTooltipText(settings.mTooltipText)
{
    // The sign is tested before the cast, since a negative count would turn into a huge unsigned
    // one. Passing this check is what lets the other methods index mParamIds and the per-bar
    // vectors with any bar below mNbBars. Zero bars with zero ids is accepted.
    if (mNbBars < 0 || static_cast<std::size_t>(mNbBars) != mParamIds.size())
        CORVELL_THROW("Histogram: The number of bars is different from the number of parameters");
    const auto count = static_cast<std::size_t>(mNbBars);
    mValues.assign(count, mNeutral);
    mScaleSnapshot.assign(count, mNeutral);
    mRestricted.assign(count, false);
    mGestureOpen.assign(count, false);
    mAnimTargets.assign(count, mNeutral);
    // Needs mRestricted at its full size, because it writes one entry per bar. Mode 0 unlocks them
    // all.
    SetRestriction(0);
    RegisterSignal<void()>(Names::kAnimationTriggered, &mAnimationTriggered);
    // The number is stored unchecked; one outside 0..4 reaches the default case in HandleEdit and
    // edits nothing.
    RegisterSlot<void(int)>(Names::kSwitchTool, std::function<void(int)>([this](int tool) { mToolMode = tool; }));
    RegisterSlot<void(int)>(Names::kSwitchRestriction,
                            std::function<void(int)>([this](int mode) { SetRestriction(mode); }));
    RegisterSlot<void()>(Names::kReset, std::function<void()>([this] {
                             WriteShape(std::vector<float>(static_cast<std::size_t>(mNbBars), 0.0f));
                         }));
    RegisterSlot<void()>(Names::kAnimate, std::function<void()>([this] { Animate(); }));
    // Evaluates a formula for each bar index and writes the result in one go. The slots below
    // capture this lambda by value, so they stay usable after the constructor returns.
    const auto shape = [this](const std::function<float(std::int32_t)>& valueOf) {
        std::vector<float> values(static_cast<std::size_t>(mNbBars));
        for (std::int32_t i = 0; i < mNbBars; ++i)
            values[static_cast<std::size_t>(i)] = valueOf(i);
        WriteShape(values);
    };
    // Only the fundamental sounds: bar 0 is 1, the others are 0.
    RegisterSlot<void()>(Names::kSineHarmonics, std::function<void()>([shape] {
                             shape([](std::int32_t i) { return i == 0 ? 1.0f : 0.0f; });
                         }));
    // Harmonic h gets 1/h: 1, 0.5, 0.333, 0.25.
    RegisterSlot<void()>(Names::kSawtoothHarmonics, std::function<void()>([shape] {
                             shape([](std::int32_t i) { return 1.0f / static_cast<float>(i + 1); });
                         }));
    // Index i is harmonic i + 1, so even indices are the odd harmonics. They get 1/h²: 1, 0,
    // 0.111, 0, 0.04.
    RegisterSlot<void()>(Names::kTriangleHarmonics, std::function<void()>([shape] {
                             shape([](std::int32_t i) {
                                 const auto h = static_cast<float>(i + 1);
                                 return i % 2 == 0 ? 1.0f / (h * h) : 0.0f;
                             });
                         }));
    // Odd harmonics get 1/h and even ones 0: 1, 0, 0.333, 0, 0.2.
    RegisterSlot<void()>(Names::kSquareHarmonics, std::function<void()>([shape] {
                             shape([](std::int32_t i) { return i % 2 == 0 ? 1.0f / static_cast<float>(i + 1) : 0.0f; });
                         }));
    // Harmonics 3, 7, 11 and so on get 0.5, the others 0. Read as half a turn, this gives the
    // alternating signs of a triangle wave's sine series.
    RegisterSlot<void()>(Names::kTrianglePhases, std::function<void()>([shape] {
                             shape([](std::int32_t i) { return i % 4 == 2 ? 0.5f : 0.0f; });
                         }));
    // The first fill comes last because UpdateViewFromModel writes into vectors sized above.
    if (HasController())
        UpdateViewFromModelAll();
}

// The slots capture this, so their lifetime ends first; the timer stops next. Gestures left open
// by a press still in progress are then closed while the controllers can still be reached.
Histogram::~Histogram()
{
    EndSlotLifetime();
    stopTimer();
    CloseGestures();
}

// The range test comes before the lookup, so callers may pass the -1 that GetBarAt returns when
// there are no bars.
bool Histogram::IsBarBound(std::int32_t bar) const
{
    return bar >= 0 && bar < mNbBars && DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(bar)]);
}

// While an animation runs this is the in-between height, not the target.
float Histogram::GetDisplayedValue(std::int32_t bar) const
{
    return bar >= 0 && bar < mNbBars ? mValues[static_cast<std::size_t>(bar)] : 0.0f;
}

// Points outside the component are clamped to its edges, so a drag that leaves it keeps editing
// the nearest bar. With 4 bars on 400 pixels, x = 250 gives 4 × 250 / 400 = 2. At a height of 200,
// y = 50 gives 0.75.
std::pair<std::int32_t, float> Histogram::GetBarAt(float x, float y) const
{
    const int width = getWidth();
    const int height = getHeight();
    std::int32_t bar = -1;
    if (HasBars() && width > 0)
    {
        // Clamping precedes the cast, as converting a float beyond the integer's range is
        // undefined. The right edge itself, x = width, would give bar mNbBars, hence the min on
        // the next line.
        const auto clampedX = static_cast<std::int64_t>(std::clamp(x, 0.0f, static_cast<float>(width)));
        bar = static_cast<std::int32_t>(std::min<std::int64_t>(mNbBars - 1, mNbBars * clampedX / width));
    }
    float value = 0.0f;
    if (height > 0)
    {
        const float h = static_cast<float>(height);
        value = std::min(1.0f, (h - std::clamp(y, 0.0f, h)) / h);
    }
    return {bar, value};
}

// Outside a press the write gets a gesture of its own that ends with the scope. During a press the
// bar's gesture opens at its first write and stays open until CloseGestures, so a long drag counts
// as one edit per bar. The bar must be bound; SetBar checks that beforehand.
void Histogram::WriteBar(std::int32_t bar, float value, bool notify)
{
    DeclarativeUI::IParameterController& controller = GetParameterControllerAt(bar);
    if (!mPressed)
    {
        DeclarativeUI::ParamGesture gesture(controller);
        controller.SetValue(value, notify);
        return;
    }
    const auto slot = static_cast<std::size_t>(bar);
    if (!mGestureOpen[slot])
    {
        mGestureOpen[slot] = true;
        controller.BeginGesture();
    }
    controller.SetValue(value, notify);
}

// Ends just the gestures that WriteBar opened, and clears each flag first, so a second call finds
// nothing to do.
void Histogram::CloseGestures()
{
    for (std::int32_t bar = 0; bar < mNbBars; ++bar)
    {
        const auto slot = static_cast<std::size_t>(bar);
        if (!mGestureOpen[slot])
            continue;
        mGestureOpen[slot] = false;
        if (IsBarBound(bar))
            GetParameterControllerAt(bar).EndGesture();
    }
}

// Converts a mouse height into the stored value and the shown one. Locked and unbound bars are
// left alone, so the tools in HandleEdit can run over whole ranges without testing each bar.
void Histogram::SetBar(std::int32_t bar, float x)
{
    if (!IsBarBound(bar) || mRestricted[static_cast<std::size_t>(bar)])
        return;
    const auto slot = static_cast<std::size_t>(bar);
    DeclarativeUI::IParameterController& controller = GetParameterControllerAt(bar);
    const std::int32_t n = controller.GetNbDiscreteValues();
    float p = x;
    float displayed = p;
    if (n > 0)
    {
        // The steps are stored rotated by half the item count (a phase: the middle step is 0);
        // the bar shows the step the mouse chose.
        const std::int32_t step = std::clamp(static_cast<std::int32_t>(static_cast<float>(n) * x), 0, n - 1);
        // With n = 4 and x = 0.6 the step is 2, the index (2 + 2) % 4 = 0, so 0 is stored while
        // the bar shows 2/3. At x = 1 the product is n itself, which the clamp brings back to the
        // last step.
        const std::int32_t index = (step + (n + 1) / 2) % n;
        // A single step has no span to divide by, so it is stored as 0.
        p = n == 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(n - 1);
        WriteBar(bar, p, true);
        displayed = n == 1 ? 0.0f : static_cast<float>(step) / static_cast<float>(n - 1);
    }
    else
    {
        // The wrap is skipped without a shift, because it would turn a full bar, x = 1, into 0.
        if (mShift != 0.0f)
            p = Remainder(mShift + x);
        WriteBar(bar, p, false);
        displayed = p;
        if (mShift != 0.0f)
        {
            // With a shift of 0.5, x = 0.75 is stored as 0.25 and shown as 0.75 again. Heights 0
            // and 1 are both stored as 0.5 and both come back as 0; the bar's previous height then
            // decides, so one that stood above neutral goes to the top.
            displayed = Remainder(mShift + p);
            if (displayed == 0.0f && mValues[slot] > mNeutral)
                displayed = 1.0f;
        }
    }
    // Set after the write, so the height the mouse chose stands even if a notified write has
    // already updated this entry.
    mValues[slot] = displayed;
}

// Applies the active tool for one mouse event. mPressBar and mPressValue must already hold the
// press point, and mDragging tells the scale tool whether this is the press or a later move.
void Histogram::HandleEdit(float x, float y, const juce::MouseEvent& event)
{
    std::int32_t tool = mToolMode;
    // With several modifiers held, the right button wins over Shift, and Shift over Alt.
    if (tool == 4)
    {
        if (event.mods.isRightButtonDown())
            tool = 2;
        else if (event.mods.isShiftDown())
            tool = 1;
        else if (event.mods.isAltDown())
            tool = 3;
        else
            tool = 0;
    }
    std::tie(mCurrentBar, mCurrentValue) = GetBarAt(x, y);
    UpdateTooltip(x);

    // Orders the press point and the current point so that a is never above b, each end keeping
    // its own value. On the same bar both ends take the current value.
    std::int32_t a = mCurrentBar;
    std::int32_t b = mCurrentBar;
    float va = mCurrentValue;
    float vb = mCurrentValue;
    if (mCurrentBar < mPressBar)
    {
        b = mPressBar;
        vb = mPressValue;
    }
    else if (mCurrentBar > mPressBar)
    {
        a = mPressBar;
        va = mPressValue;
    }

    switch (tool)
    {
    case 0:
        SetBar(mCurrentBar, mCurrentValue);
        break;
    case 1:
        // One bar has no slope, and the interpolation would divide by b - a = 0. Pressing bar 2 at
        // 0.2 and dragging to bar 6 at 1.0 sets bar 4 to 0.2 + 2 × 0.8 / 4 = 0.6.
        if (a == b)
            SetBar(a, vb);
        else
            for (std::int32_t j = a; j <= b; ++j)
                SetBar(j, va + static_cast<float>(j - a) * (vb - va) / static_cast<float>(b - a));
        break;
    case 2:
        for (std::int32_t j = a; j <= b; ++j)
            SetBar(j, mNeutral);
        break;
    case 3:
        if (mDragging)
        {
            // The factor is relative to the last event: moving up 20 pixels at a height of 200
            // multiplies by 1.1, moving down 20 by 0.9.
            const float f = (mLastY - y) / static_cast<float>(getHeight()) + 1.0f;
            mLastY = y;
            for (std::int32_t j = 0; j < mNbBars; ++j)
            {
                float& s = mScaleSnapshot[static_cast<std::size_t>(j)];
                // Bars at neutral when the snapshot was taken count as empty and do not grow with
                // the others.
                if (s == mNeutral)
                    continue;
                // The snapshot keeps the unclamped size, so a drag back restores the proportions.
                s *= f;
                SetBar(j, std::clamp(s, 0.0f, 1.0f));
            }
        }
        else
        {
            // The press changes no bar; it records the starting point and sizes that later moves
            // multiply.
            mLastY = y;
            if (mPressed)
                mScaleSnapshot = mValues;
        }
        break;
    default:
        break;
    }
    repaint();
}

// Modes count harmonics from 1: mode 3 leaves 1, 2, 4, 8 open and mode 4 leaves 3, 6, 12, 24. An
// unknown mode opens every bar. A lock stops SetBar alone and leaves the bar's present value as it
// is.
void Histogram::SetRestriction(std::int32_t mode)
{
    mRestrictionMode = mode;
    for (std::int32_t i = 0; i < mNbBars; ++i)
    {
        const std::int32_t h = i + 1;
        bool locked = false;
        switch (mode)
        {
        case 1: locked = h % 2 == 0; break;
        case 2: locked = h % 2 != 0; break;
        case 3: locked = !IsPowerOfTwo(h); break;
        case 4: locked = !(h % 3 == 0 && IsPowerOfTwo(h / 3)); break;
        default: break;
        }
        mRestricted[static_cast<std::size_t>(i)] = locked;
    }
    repaint();
}

// Replaces mValues as a whole, so the vector must hold exactly mNbBars entries. Each bound
// parameter gets its own short gesture.
void Histogram::WriteShape(const std::vector<float>& values)
{
    mValues = values;
    for (std::int32_t i = 0; i < mNbBars; ++i)
        if (IsBarBound(i))
        {
            DeclarativeUI::IParameterController& controller = GetParameterControllerAt(i);
            DeclarativeUI::ParamGesture gesture(controller);
            controller.SetValue(values[static_cast<std::size_t>(i)], true);
        }
    repaint();
}

// Turns a stored parameter back into a height. Ids should be distinct, since the search stops at
// the first bar that holds the id.
void Histogram::UpdateViewFromModel(std::int32_t paramId)
{
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    if (!DeclarativeUI::IsBoundParamId(paramId) || found == mParamIds.end())
        return;
    const auto bar = static_cast<std::int32_t>(found - mParamIds.begin());
    const auto slot = static_cast<std::size_t>(bar);
    const DeclarativeUI::IParameterController& controller = GetParameterControllerAt(bar);
    float b = controller.GetValue();
    const std::int32_t n = controller.GetNbDiscreteValues();
    if (n > 0)
    {
        // Undoes the rotation SetBar applied to the step, with or without a shift.
        const std::int32_t g = std::clamp(static_cast<std::int32_t>(static_cast<float>(n) * b), 0, n - 1);
        // SetBar added (n + 1) / 2 and this adds n / 2, together n, a full turn. For n = 5, step 3
        // is stored as index 1, or 0.25; here g is 1 and (1 + 2) % 5 gives 3 again.
        b = n == 1 ? 0.0f : static_cast<float>((g + n / 2) % n) / static_cast<float>(n - 1);
    }
    else if (mShift != 0.0f)
    {
        b = Remainder(mShift + b);
        // Same choice as in SetBar: a wrapped 0 is shown as full if the bar stood above neutral.
        if (b == 0.0f && mValues[slot] > mNeutral)
            b = 1.0f;
    }
    // The running animation would overwrite mValues at its next tick, so the new height becomes
    // the target and the easing starts over from step 0.
    if (isTimerRunning())
    {
        mAnimTargets[slot] = b;
        mAnimStep = 0;
    }
    else
    {
        mValues[slot] = b;
    }
    repaint();
}

void Histogram::UpdateTooltip(float x)
{
    const int width = getWidth();
    if (!HasBars() || width <= 0)
        return;
    const auto clampedX = static_cast<std::int64_t>(std::clamp(x, 0.0f, static_cast<float>(width)));
    const auto bar = static_cast<std::int32_t>(std::min<std::int64_t>(mNbBars - 1, mNbBars * clampedX / width));
    const std::string name = mTooltipText.empty() ? std::string(Names::kDefaultTooltipWord) : mTooltipText;
    std::string valueText;
    if (IsBarBound(bar))
    {
        const DeclarativeUI::IParameterController& controller = GetParameterControllerAt(bar);
        const std::vector<std::string>& items = controller.GetItemList();
        // An index outside the item list leaves the text empty, and the number is shown instead.
        const std::int32_t index = controller.GetDiscreteIndex();
        if (controller.GetNbDiscreteValues() > 0 && index >= 0 && static_cast<std::size_t>(index) < items.size())
            valueText = items[static_cast<std::size_t>(index)];
    }
    if (valueText.empty())
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(mValues[static_cast<std::size_t>(bar)]));
        valueText = text;
    }
    // Bar 2 with the word "Gain" and height 0.25 ends in "3 Gain: 0.250".
    mTooltip = std::string(Names::kHarmonicPrefix) + std::to_string(bar + 1) + " " + name + ": " + valueText;
}

void Histogram::Animate()
{
    // A second start would take half-grown heights as the targets, so it is ignored.
    if (isTimerRunning())
        return;
    mAnimTargets = mValues;
    std::fill(mValues.begin(), mValues.end(), mNeutral);
    mAnimStep = 0;
    startTimer(kAnimationIntervalMs);
    // Emitted once the timer runs, so a listener that calls Animate again returns at once.
    mAnimationTriggered();
    repaint();
}

void Histogram::timerCallback()
{
    const float t = static_cast<float>(mAnimStep) / static_cast<float>(kAnimationTicks);
    // Quartic ease in and out. Both halves give 0.5 at t = 0.5, and e is exactly 1 at t = 1.
    const float e = t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * std::pow(t - 1.0f, 4.0f);
    bool arrived = true;
    for (std::size_t i = 0; i < mValues.size(); ++i)
    {
        const float target = mAnimTargets[i];
        float v = 0.0f;
        if (mSigned && target < 0.5f)
        {
            // Signed bars below the centre move down from 0.5 and stop at the target. For 0.2 the
            // travel is 0.8 × e, so the bar arrives once e passes 0.375, before the easing ends.
            v = std::max(mNeutral - (1.0f - target) * e, target);
            arrived = arrived && v <= target;
        }
        else
        {
            // Unsigned bars grow from 0 and get there when e is 1. Signed ones start at 0.5 and
            // are held at the target as soon as they reach it.
            v = std::min(target * e + mNeutral, target);
            arrived = arrived && v >= target;
        }
        mValues[i] = v;
    }
    // One bar still moving keeps the timer going for the whole row.
    if (arrived)
    {
        mValues = mAnimTargets;
        stopTimer();
    }
    ++mAnimStep;
    repaint();
}

void Histogram::mouseMove(const juce::MouseEvent& event)
{
    SmartComponent::mouseMove(event);
    UpdateTooltip(event.position.x);
}

void Histogram::mouseDown(const juce::MouseEvent& event)
{
    // Without bars there is nothing to edit.
    if (!HasBars())
        return;
    // Set before HandleEdit, because WriteBar uses it to keep gestures open and the scale tool to
    // take its snapshot.
    mPressed = true;
    std::tie(mPressBar, mPressValue) = GetBarAt(event.position.x, event.position.y);
    HandleEdit(event.position.x, event.position.y, event);
}

void Histogram::mouseDrag(const juce::MouseEvent& event)
{
    // Set before HandleEdit so that the scale tool treats this event as a move rather than a new
    // press.
    mDragging = true;
    if (mPressed)
        HandleEdit(event.position.x, event.position.y, event);
}

void Histogram::mouseUp(const juce::MouseEvent&)
{
    CloseGestures();
    mPressed = false;
    mDragging = false;
    mPressBar = -1;
    mCurrentBar = -1;
}

// Resets through the controller directly, so locked bars are reset too. The height is not touched
// here; it follows when the change comes back through UpdateViewFromModel.
void Histogram::mouseDoubleClick(const juce::MouseEvent& event)
{
    const std::int32_t bar = GetBarAt(event.position.x, event.position.y).first;
    if (!IsBarBound(bar))
        return;
    DeclarativeUI::IParameterController& controller = GetParameterControllerAt(bar);
    DeclarativeUI::ParamGesture gesture(controller);
    controller.SetValue(controller.GetDefaultValue(), true);
}

void Histogram::PaintComponent(juce::Graphics& g)
{
    const int width = getWidth();
    const int height = getHeight();
    const juce::Colour background = GetBackground().GetColour();
    const juce::Colour foreground = GetForeground().GetColour();
    g.fillAll(background);
    if (HasBars())
    {
        // Positions come from i × w, not from a running sum, so rounding does not build up along
        // the row. 16 bars on 160 pixels are 8 wide and start at 1, 11, 21, one pixel free on each
        // side.
        const float w = static_cast<float>(width) / static_cast<float>(mNbBars);
        const int barWidth = static_cast<int>(w - 2.0f);
        for (std::int32_t i = 0; i < mNbBars; ++i)
        {
            const auto slot = static_cast<std::size_t>(i);
            const int x = static_cast<int>(std::lround(static_cast<float>(i) * w)) + 1;
            const float v = mValues[slot];
            int top = 0;
            int barHeight = 0;
            bool hanging = false;
            if (!mSigned)
            {
                top = std::max(0, static_cast<int>((1.0f - v) * static_cast<float>(height)));
                barHeight = height - top;
            }
            else if (v >= 0.5f)
            {
                // c is the distance below full height, as a negative number. At height 100, v =
                // 0.75 gives c = -25, top 26 and a bar 25 high that ends at the centre; v = 0.5
                // gives height 0.
                const int c = std::min(0, static_cast<int>((v - 1.0f) * static_cast<float>(height)));
                top = 1 - c;
                barHeight = height / 2 + c;
            }
            else
            {
                // Below the centre the bar hangs down: v = 0.25 at height 100 starts at 50 and is
                // 25 high.
                top = height / 2;
                barHeight = static_cast<int>((0.5f - v) * static_cast<float>(height));
                hanging = true;
            }
            if (!mFeedbackMode)
            {
                g.setColour(foreground.withAlpha(kColumnAlpha));
                g.fillRect(x, 0, barWidth, height);
            }
            // A bar without height gets neither a fill nor a feedback marker, but its pale column
            // is already drawn.
            if (barHeight == 0)
                continue;
            g.setColour(mRestricted[slot] ? foreground.withAlpha(kLockedAlpha) : foreground);
            if (!mFeedbackMode)
                g.fillRect(x, top, barWidth, barHeight);
            else if (hanging)
                g.fillRect(x, top + barHeight, barWidth, kMarkerHeight);
            else
                g.fillRect(x, top - kMarkerHeight, barWidth, kMarkerHeight);
        }
    }
    if (!mFeedbackMode && width > 0)
    {
        // The base line is drawn last, over the bars: at the centre for signed bars, otherwise on
        // the bottom pixel row, height - 1.
        const float y0 = mNeutral == 0.5f ? static_cast<float>(static_cast<int>(static_cast<float>(height) * 0.5f))
                                          : static_cast<float>(height - 1);
        g.setColour(foreground);
        g.fillRect(juce::Rectangle<float>(0.0f, y0, static_cast<float>(width), 1.0f));
    }
}

} // namespace Corvell::JuceCorvellLib
