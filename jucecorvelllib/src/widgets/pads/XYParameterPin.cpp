/*
 * Moves a small pin inside its parent so that the pin's place and two parameters stay in step.
 * Changes from outside arrive in UpdateViewFromModel and end in UpdatePosition, which reads both
 * parameters through Target and either jumps or starts a glide that the timer carries on in
 * StepGlide. A drag runs the other way: the pin's place is turned into values, the values are
 * written, and the pin is placed again from the parameters. Layout changes place the pin at once,
 * without a glide.
 */
#include "jucecorvelllib/src/widgets/pads/XYParameterPin.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributeNumbers.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace Corvell::JuceCorvellLib
{

void XYParameterPinTimer::timerCallback()
{
    mPin.StepGlide();
}

std::unique_ptr<XYParameterPin> XYParameterPin::Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    int timeMs = 0;
    // The glide time may come from the element or its predefined style; a negative number becomes
    // 0, which turns gliding off.
    if (const XmlAttribute* time = FindAttributeNode("time-ms", &element, style))
        timeMs = std::max(0, DeclarativeUI::IntAttributeValue("time-ms", std::string(time->value(), time->value_size())));
    const std::string nodeName(element.name(), element.name_size());
    bool resetFromParent = false;
    if (const XmlAttribute* reset = FindAttributeNode("reset-from-parent", &element, style))
        resetFromParent = xml_tools::ReadBoolAttributeWithConstants(reset, nodeName, shared.mNumericConstants);
    auto pin = std::make_unique<XYParameterPin>(title, shared.mParameterControllerGenerator, parameters.mIds, timeMs,
                                                resetFromParent);
    DeclarativeUI::ApplyParametersAttributes(*pin, *pin, shared.mParamTooltipManager, parameters);
    return pin;
}

XYParameterPin::XYParameterPin(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                               const std::vector<std::int32_t>& paramIds, int animationTimeMs, bool resetFromParent)
    : SmartComponent(title),
      IViewControlled(generator, paramIds, this),
      ISmartComponentListener(title + "_Listener"),
      mIds(paramIds),
      mAnimationTimeMs(animationTimeMs),
      mResetFromParent(resetFromParent),
      mClock([] {
          return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                               std::chrono::steady_clock::now().time_since_epoch())
                                               .count());
      })
{
    // Every placement reads both axes.
    if (mIds.size() < 2 || !DeclarativeUI::IsBoundParamId(mIds[0]) || !DeclarativeUI::IsBoundParamId(mIds[1]))
        CORVELL_THROW("XYParameterPin " + title + " needs two parameters, X and Y");
    // The timer exists only with a positive glide time, so code that uses it has to allow for a
    // null mTimer.
    if (mAnimationTimeMs > 0)
        mTimer = std::make_unique<XYParameterPinTimer>(*this);
}

XYParameterPin::~XYParameterPin()
{
    if (mTimer != nullptr)
        mTimer->stopTimer();
    // mListening is set only once the pin has registered with its parent, so a pin without
    // "reset-from-parent" removes nothing here.
    if (mListening && mParent != nullptr)
        mParent->RemoveListener(this);
}

DeclarativeUI::SmartComponent* XYParameterPin::Parent()
{
    // The lookup is repeated until it succeeds and then kept; a parent that is not a
    // SmartComponent gives null.
    if (mParent == nullptr)
        mParent = dynamic_cast<SmartComponent*>(getParentComponent());
    return mParent;
}

juce::Point<int> XYParameterPin::Target()
{
    mValueX = GetParameterController(mIds[0]).GetValue();
    mValueY = GetParameterController(mIds[1]).GetValue();
    const SmartComponent* parent = Parent();
    if (parent == nullptr)
        return {};
    // The pin travels over the parent's size minus its own, and Y counts from the bottom. In a 200
    // x 100 parent, a 20 x 20 pin with X 0.25 and Y 0.75 gets x = 180 * 0.25 = 45 and y = 100 - 80
    // * 0.75 - 20 = 20.
    const int x = Utils::LayoutPixels(static_cast<float>(parent->getWidth() - getWidth()) * mValueX);
    const int y = parent->getHeight() - Utils::LayoutPixels(static_cast<float>(parent->getHeight() - getHeight()) * mValueY)
                  - getHeight();
    return {x, y};
}

void XYParameterPin::UpdatePosition(bool animate)
{
    const juce::Point<int> target = Target();
    // The first placement jumps even when a glide is asked for, because until then the pin has no
    // meaningful place to glide from.
    if (mAnimationTimeMs == 0 || mTimer == nullptr || !animate || !mPlacedOnce)
    {
        // A glide still running would pull the pin away from the place set next.
        mTimer != nullptr ? mTimer->stopTimer() : void();
        setTopLeftPosition(target);
        mPlacedOnce = true;
        return;
    }
    // The glide starts from where the pin is now, so a change in the middle of a glide redirects
    // it without a jump.
    mGlideStart = getPosition();
    mGlideTarget = target;
    mGlideStartNs = mClock();
    mTimer->stopTimer();
    mTimer->startTimer(kGlidePeriodMs);
}

void XYParameterPin::StepGlide()
{
    // Progress follows the clock, not the number of ticks, so late ticks do not lengthen the
    // glide. With 200 ms set and 50 ms gone, progress is 0.25, and a glide from 40 to 80 stands at
    // 50.
    const std::int64_t elapsedMs = (mClock() - mGlideStartNs) / 1000000;
    const double progress = mAnimationTimeMs > 0 ? static_cast<double>(elapsedMs) / mAnimationTimeMs : 1.0;
    if (progress >= 1.0)
    {
        // The end sets the exact target, as the mix below cuts fractions off.
        setTopLeftPosition(mGlideTarget);
        if (mTimer != nullptr)
            mTimer->stopTimer();
        return;
    }
    const auto mix = [progress](int from, int to) {
        return static_cast<int>(from * (1.0 - progress) + to * progress);
    };
    setTopLeftPosition(mix(mGlideStart.x, mGlideTarget.x), mix(mGlideStart.y, mGlideTarget.y));
}

void XYParameterPin::UpdateViewFromModel(std::int32_t)
{
    // Either parameter's change leads here; Target reads both again, so the id is not needed.
    UpdatePosition(true);
}

juce::Point<int> XYParameterPin::GetTooltipAnchor() const
{
    if (getParentComponent() == nullptr)
        return getPosition();
    const float scale = GetScaleFactor();
    // A zero, negative or non-finite scale counts as 1, which keeps the divisions below defined.
    const float s = scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
    const juce::Point<int> pin = getScreenPosition();
    const juce::Point<int> top = getTopLevelComponent()->getScreenPosition();
    // Taking getY() off the pin's height leaves the parent's top. With the pin at screen (300,
    // 260), the top level at (100, 50), width 20, getY() 30 and scale 2, the result is (110, 90).
    return { static_cast<int>(static_cast<float>(getWidth() + pin.x - top.x) / s),
             static_cast<int>(static_cast<float>(pin.y - top.y - getY()) / s) };
}

void XYParameterPin::GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const
{
    IViewControlled::GetParamInfo(list);
    char text[30];
    // Shows the values last read by Target or set by a drag, such as "X:0.250, Y:0.750"; each
    // record gets the same text.
    std::snprintf(text, sizeof(text), "X:%.3f, Y:%.3f", static_cast<double>(mValueX), static_cast<double>(mValueY));
    for (DeclarativeUI::ParamInfoRecord& record : list)
        record.mText = text;
}

void XYParameterPin::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    if (mResetFromParent && !mListening)
        if (SmartComponent* parent = Parent())
        {
            parent->AddListener(this);
            mListening = true;
        }
}

void XYParameterPin::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    UpdatePosition(false);
}

void XYParameterPin::parentSizeChanged()
{
    UpdatePosition(false);
}

void XYParameterPin::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
    repaint();
}

void XYParameterPin::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
    repaint();
}

void XYParameterPin::mouseDown(const juce::MouseEvent& event)
{
    // mouseDrag adds the whole mouse travel to this place, so it must stay unchanged during the
    // drag.
    mDragStartPosition = getPosition();
    SmartComponent::mouseDown(event);
}

void XYParameterPin::mouseDrag(const juce::MouseEvent& event)
{
    // Both positions are relative to the pin as it stands now, so their difference is the full
    // travel since the press even though the pin moves along.
    const int dx = juce::roundToInt(event.position.x - event.mouseDownPosition.x);
    const int dy = juce::roundToInt(event.position.y - event.mouseDownPosition.y);
    if (const SmartComponent* parent = Parent())
    {
        // The reverse of Target: with 180 pixels of travel, a pin that started at 45 and was
        // dragged 45 to the right gives X = 90 / 180 = 0.5. Y is turned over, so the top edge
        // gives 1.
        const float travelX = static_cast<float>(parent->getWidth() - getWidth());
        const float travelY = static_cast<float>(parent->getHeight() - getHeight());
        // A pin as large as its parent has no travel on that axis.
        mValueX = travelX > 0.0f ? std::clamp(static_cast<float>(mDragStartPosition.x + dx) / travelX, 0.0f, 1.0f) : 0.0f;
        mValueY = 1.0f
                  - (travelY > 0.0f ? std::clamp(static_cast<float>(mDragStartPosition.y + dy) / travelY, 0.0f, 1.0f)
                                    : 0.0f);
    }
    SetParamValueById(mIds[0], mValueX, false);
    SetParamValueById(mIds[1], mValueY, false);
    // Places the pin from what the parameters now hold and stops any glide, which would otherwise
    // work against the mouse.
    UpdatePosition(false);
    SmartComponent::mouseDrag(event);
}

void XYParameterPin::mouseDoubleClick(const juce::MouseEvent& event)
{
    const DeclarativeUI::MidiAssignable* record = GetParameterController(-1).GetMidiAssignable();
    // During a MIDI assignment the double-click is dropped entirely, base handling included.
    if (record != nullptr && record->IsInAssignmentState())
        return;
    if (GetParameterController(-1).CanReset())
    {
        SetParamValueById(mIds[0], GetParameterController(mIds[0]).GetDefaultValue(), false);
        SetParamValueById(mIds[1], GetParameterController(mIds[1]).GetDefaultValue(), false);
        UpdatePosition(false);
    }
    SmartComponent::mouseDoubleClick(event);
}

void XYParameterPin::onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component,
                                                   const juce::MouseEvent& event)
{
    // Only registered with "reset-from-parent"; the parent's double-click then takes the same path
    // as one on the pin.
    if (component == mParent)
        mouseDoubleClick(event);
}

} // namespace Corvell::JuceCorvellLib
