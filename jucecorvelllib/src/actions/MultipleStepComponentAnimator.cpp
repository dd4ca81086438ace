/*
 * Moves components through lists of timed rectangles by changing their transforms, forwards or
 * backwards. Animate starts a run for the components in mSteps and calls timerCallback for the
 * first frame; each tick then goes through UpdateComponent, which draws the interpolated rectangle
 * and asks NextStep for the following step when time is up. mRunning holds the state of the
 * current playback, while mCurrentSteps outlives it so that a resize of the root can place the
 * components again. Rectangles are fractions of the root's size, turned into pixels by Scaled.
 */
#include "jucecorvelllib/src/actions/MultipleStepComponentAnimator.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/ActionClock.h"
#include "jucecorvelllib/src/actions/SnapshotPainting.h"
#include "jucecorvelllib/src/graphics/Easing.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

double StepRun::Interpolate(double duration, double from, double to, std::uint32_t easing) const
{
    // A zero duration jumps straight to the end. With a linear curve, 50 ms of 200 ms from 10 to
    // 30 gives t = 0.25 and the value 15.
    double t = duration != 0.0 ? mElapsedMs / duration : 1.0;
    // A duration that is no number (an expression such as 0/0) plays as none.
    if (!(t < 1.0))
        t = 1.0;
    const double value = static_cast<double>(ApplyEasing(static_cast<float>(t), easing)) * (to - from) + from;
    // A curve may run past its end value; the result is cut there in either direction. From 0 to
    // 100, 105 becomes 100; from 100 to 0, -5 becomes 0. Values beyond the start are not cut.
    if (to >= from ? value > to : value < to)
        return to;
    return value;
}

MultipleStepComponentAnimator::MultipleStepComponentAnimator(const std::string& name, SmartComponent& root,
                                                             DeclarativeUI::IParameterControllerGenerator* generator,
                                                             const std::vector<std::int32_t>& paramIds,
                                                             std::int32_t disableParam, std::int32_t positionParam)
    : ISmartComponentListener(name), IViewControlled(generator, paramIds, nullptr), mRoot(&root),
      mDisableParam(disableParam), mPositionParam(positionParam)
{
    RegisterSignal<void(int)>("mscompanim_isrunning", &mIsRunning);
    RegisterSignal<void()>("mscompanim_ended", &mEnded);
    RegisterSignal<void(int)>("mscompanim_direction", &mDirectionSignal);
    // NextStep moves forward for exactly 1, so larger values are folded to 1 here.
    RegisterSlot<void(int)>("animate", std::function<void(int)>([this](int v) { Animate(v >= 2 ? 1 : v); }));
    RegisterSlot<void()>("animateVoid", std::function<void()>([this] { Animate(1); }));
    RegisterSlot<void()>("interuptVoid", std::function<void()>([this] { Interrupt(); }));
    // The root is listened to for its size, on which the rectangles depend, and for its deletion.
    root.AddListener(this);
}

MultipleStepComponentAnimator::~MultipleStepComponentAnimator()
{
    EndSlotLifetime();
    stopTimer();
}

std::unique_ptr<MultipleStepComponentAnimator>
MultipleStepComponentAnimator::Create(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared,
                                      DeclarativeUI::IParameterControllerGenerator* generator)
{
    using XMLUtilsInternal::NameOf;
    const auto& constants = shared.mNumericConstants;
    SmartComponent* root = shared.mRootComponent;
    // An explicit "component" attribute replaces the shared root, and a wrong name throws instead
    // of falling back to it.
    if (FindAttributeNode("component", &node, nullptr) != nullptr)
    {
        const std::string rootName = shared.GetRequiredStringAttribute("component", &node, nullptr, name);
        root = shared.FindComponent(rootName);
        if (root == nullptr)
            CORVELL_THROW("The Animator root component " + rootName + " has not been found.");
    }
    if (root == nullptr)
        CORVELL_THROW("The Animator root component has not been found.");

    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    std::vector<std::int32_t> ids = parameters.mIds;
    std::int32_t disable = -1;
    std::int32_t position = -1;
    if (!ids.empty())
    {
        // Roles by name; a name holding both words disables.
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            const std::string role = i < parameters.mNames.size() ? parameters.mNames[i] : std::string();
            // When several names match the same role, the last one wins. Ids with neither word are
            // still handed to the animator but get no role.
            if (role.find("Disable") != std::string::npos)
                disable = ids[i];
            else if (role.find("Position") != std::string::npos)
                position = ids[i];
        }
    }
    else if (parameters.mId != -1)
    {
        // A single parameter takes the disabling role whatever its name is.
        ids.push_back(parameters.mId);
        disable = parameters.mId;
    }
    auto animator = std::make_unique<MultipleStepComponentAnimator>(name, *root, generator, ids, disable, position);
    animator->SetOneWay(GetBoolAttributeOrDefault("is-one-way", &node, nullptr, false, constants));

    for (const XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element || NameOf(child) != "smartcomponent")
            continue;
        const std::string title = shared.GetRequiredStringAttribute("title", child, nullptr, name);
        SmartComponent* component = shared.FindComponent(title);
        if (component == nullptr)
            CORVELL_THROW("[MultipleStepComponentAnimator] Unknown component " + title);
        std::vector<AnimationStep> steps;
        for (const XmlNode* item = child->first_node(); item != nullptr; item = item->next_sibling())
        {
            // A step without "time-ms" is left out, so step indices, including "init-step", count
            // the kept steps only.
            if (item->type() != rapidxml::node_element || NameOf(item) != "step"
                || FindAttributeNode("time-ms", item, nullptr) == nullptr)
                continue;
            const auto number = [&](const char* attribute) {
                return GetAttribute<double>(attribute, item, nullptr, 0.0, constants, DBL_MAX);
            };
            AnimationStep step;
            step.mDurationMs = number("time-ms");
            step.mEasing = static_cast<std::uint32_t>(
                EasingTypeFromName(shared.GetOptionalStringAttribute("easing", item, nullptr, "Linear")));
            step.mNoStart = number("no-start") != 0.0;
            // Positions and sizes are stored as fractions of the root's width and height; Scaled
            // converts them when a step starts or is placed, not here.
            step.mInitialX = number("initial-pos-x");
            step.mInitialY = number("initial-pos-y");
            step.mInitialW = number("initial-width");
            step.mInitialH = number("initial-height");
            step.mFinalX = number("final-pos-x");
            step.mFinalY = number("final-pos-y");
            step.mFinalW = number("final-width");
            step.mFinalH = number("final-height");
            step.mToFront = GetBoolAttributeOrDefault("to-front", item, nullptr, false, constants);
            // Read per step, but playback looks at the flag of the first step only and applies it
            // to the whole sequence.
            step.mDrawAsImage = GetBoolAttributeOrDefault("draw-as-image", item, nullptr, true, constants);
            steps.push_back(step);
        }
        // Kept optional because step 0 is a valid choice: without the attribute the component is
        // not placed when the GUI has loaded.
        std::optional<std::size_t> initial;
        if (FindAttributeNode("init-step", child, nullptr) != nullptr)
            initial = GetAttribute<unsigned>("init-step", child, nullptr, 0u, constants, UINT_MAX);
        animator->AddSteps(*component, std::move(steps), initial);
    }
    return animator;
}

void MultipleStepComponentAnimator::AddSteps(SmartComponent& component, std::vector<AnimationStep> steps,
                                             std::optional<std::size_t> initialStep)
{
    if (steps.empty())
        return;
    // A second call for the same component replaces its steps; an earlier initial step stays
    // unless a new one is given.
    mSteps[&component] = std::move(steps);
    if (initialStep.has_value())
        mInitialSteps[&component] = *initialStep;
    // Heard of for its deletion only.
    if (&component != mRoot)
        component.AddListener(this);
}

std::optional<std::size_t> MultipleStepComponentAnimator::GetCurrentStep(SmartComponent& component) const
{
    // Empty until the component has been started or placed once. After a sequence ends, the last
    // step reached is still reported.
    const auto found = mCurrentSteps.find(&component);
    if (found == mCurrentSteps.end())
        return std::nullopt;
    return found->second;
}

juce::Rectangle<double> MultipleStepComponentAnimator::Scaled(double x, double y, double w, double h) const
{
    // In a root of 400 by 200, the position (0.5, 0.25) becomes (200, 50). Without a root
    // everything collapses to zero.
    const double W = mRoot != nullptr ? mRoot->getWidth() : 0;
    const double H = mRoot != nullptr ? mRoot->getHeight() : 0;
    // The fractions come from the XML: the toolkit turns transformed bounds into ints, which a
    // huge or NaN rectangle would overflow.
    const auto limited = [](double value) {
        constexpr double kFar = Utils::kMaxLayoutPixels;
        return std::isnan(value) ? 0.0 : std::clamp(value, -kFar, kFar);
    };
    return { limited(W * x), limited(H * y), limited(W * w), limited(H * h) };
}

void MultipleStepComponentAnimator::ShowAt(SmartComponent& component, const juce::Rectangle<double>& area)
{
    const auto bounds = component.getBounds().toDouble();
    // A component without area has no scale that maps it anywhere.
    if (bounds.getWidth() <= 0.0 || bounds.getHeight() <= 0.0)
        return;
    // The component's bounds stay untouched and only its transform changes, so the scale is always
    // relative to the same layout size and does not build up from tick to tick.
    const auto sx = static_cast<float>(area.getWidth() / bounds.getWidth());
    const auto sy = static_cast<float>(area.getHeight() / bounds.getHeight());
    const auto x = static_cast<float>(bounds.getX());
    const auto y = static_cast<float>(bounds.getY());
    // Scaling works around the parent's origin and also moves the component, which the translation
    // makes up for. For x = 10, width 100 and a target of x = 50, width 200, the scale is 2 and
    // the shift 50 - 10 - 10 = 30: the left edge goes to 20 + 30 = 50 and the right one to 220 +
    // 30 = 250.
    component.setTransform(juce::AffineTransform::scale(sx, sy).translated(
        static_cast<float>(area.getX()) - x - (sx - 1.0f) * x, static_cast<float>(area.getY()) - y - (sy - 1.0f) * y));
}

void MultipleStepComponentAnimator::Animate(int direction)
{
    // Recorded for calls through the slots too, so that the position parameter and a resize
    // compare with the direction last asked for.
    mDirection = direction > 0;
    stopTimer();
    std::vector<SmartComponent*> components;
    // The keys are copied first, so a change to mSteps while a component is being started cannot
    // invalidate the iteration.
    for (const auto& entry : mSteps)
        components.push_back(entry.first);
    for (SmartComponent* component : components)
        StartComponent(*component, direction);
    mDirectionSignal(direction);
    // Called directly to show the first frame without waiting for a period; this call is also what
    // starts the timer.
    timerCallback();
}

void MultipleStepComponentAnimator::StartComponent(SmartComponent& component, int direction)
{
    const auto steps = mSteps.find(&component);
    if (steps == mSteps.end())
        return;
    if (mOneWay && direction == 0)
        return;
    // Without playback the component jumps to where the sequence would leave it: the final
    // rectangle of the last step going forward, the initial rectangle of the first one going back.
    if (mDisabled || mNoAnimation)
    {
        if (direction != 0)
            PlaceAtStep(component, steps->second.size() - 1, true);
        else
            PlaceAtStep(component, 0, false);
        return;
    }
    const auto running = mRunning.find(&component);
    if (running == mRunning.end())
    {
        // Switched on once for the whole sequence; NextStep switches it off after the last step,
        // Interrupt when it is cut short.
        if (steps->second.front().mDrawAsImage)
            SetSnapshotPainting(component, true);
        // The index starts just outside the list because NextStep moves before it reads: with
        // three steps, -1 becomes 0 going forward and 3 becomes 2 going back.
        NextStep(component, direction, direction != 0 ? -1 : static_cast<std::int32_t>(steps->second.size()));
        return;
    }
    StepRun& run = running->second;
    if (!run.mActive)
        return;
    // A step in progress is turned round in place by swapping its ends and mirroring its time. At
    // 50 ms of 200 ms from 0 to 100 a linear run stands at 25; afterwards it is at 150 ms from 100
    // to 0, again 25. Curves that are not symmetric jump at this point.
    run.mDirection = 1 - run.mDirection;
    std::swap(run.mStart, run.mEnd);
    run.mElapsedMs = run.mDurationMs - run.mElapsedMs;
}

void MultipleStepComponentAnimator::NextStep(SmartComponent& component, int direction, std::int32_t index)
{
    const auto steps = mSteps.find(&component);
    if (steps == mSteps.end())
        return;
    index = direction == 1 ? index + 1 : index - 1;
    StepRun run;
    if (index >= 0 && index < static_cast<std::int32_t>(steps->second.size()))
    {
        const AnimationStep& step = steps->second[static_cast<std::size_t>(index)];
        mCurrentSteps[&component] = static_cast<std::size_t>(index);
        const auto initial = Scaled(step.mInitialX, step.mInitialY, step.mInitialW, step.mInitialH);
        const auto final = Scaled(step.mFinalX, step.mFinalY, step.mFinalW, step.mFinalH);
        run.mStepIndex = index;
        run.mDirection = direction != 0 ? 1 : 0;
        // Going back plays the same step from its final rectangle to its initial one.
        run.mStart = direction != 0 ? initial : final;
        run.mEnd = direction != 0 ? final : initial;
        // Takes the rectangle at which the component appears now, transform included, so the step
        // continues from wherever it was left.
        if (step.mNoStart)
            run.mStart = component.getBounds().toDouble().transformedBy(component.getTransform());
        run.mDurationMs = step.mDurationMs;
        run.mEasing = step.mEasing;
        run.mActive = true;
        // Overwrites the old record, including its last tick time, so the new step begins counting
        // at its first update. When called from a tick the key already exists, which keeps the
        // iteration over mRunning valid.
        mRunning[&component] = run;
        if (step.mToFront)
            component.toFront(false);
        return;
    }
    // Past either end an inactive record is stored instead of erasing the entry, because
    // timerCallback may be iterating over the map. It is removed once no run is active.
    run.mStepIndex = index;
    run.mDirection = direction != 0 ? 1 : 0;
    mRunning[&component] = run;
    if (steps->second.front().mDrawAsImage)
        SetSnapshotPainting(component, false);
}

void MultipleStepComponentAnimator::PlaceAtStep(SmartComponent& component, std::size_t index, bool useFinal)
{
    const auto steps = mSteps.find(&component);
    // An index beyond the list, for instance from "init-step", leaves the component where it is.
    if (steps == mSteps.end() || index >= steps->second.size())
        return;
    const AnimationStep& step = steps->second[index];
    const auto area = useFinal ? Scaled(step.mFinalX, step.mFinalY, step.mFinalW, step.mFinalH)
                               : Scaled(step.mInitialX, step.mInitialY, step.mInitialW, step.mInitialH);
    if (step.mToFront)
        component.toFront(false);
    ShowAt(component, area);
    mCurrentSteps[&component] = index;
}

void MultipleStepComponentAnimator::UpdateComponent(SmartComponent& component, StepRun& run, std::int64_t nowNs)
{
    // The first update of a step adds no time and so shows its start.
    if (!run.mLastTickNs.has_value())
        run.mLastTickNs = nowNs;
    // Whole milliseconds per tick: the remainder of each tick is dropped.
    run.mElapsedMs += static_cast<double>((nowNs - *run.mLastTickNs) / 1000000);
    run.mLastTickNs = nowNs;
    if (run.mStart.getX() != run.mEnd.getX() || run.mStart.getY() != run.mEnd.getY())
    {
        const juce::Rectangle<double> area(run.Interpolate(run.mDurationMs, run.mStart.getX(), run.mEnd.getX(), run.mEasing),
                                           run.Interpolate(run.mDurationMs, run.mStart.getY(), run.mEnd.getY(), run.mEasing),
                                           run.Interpolate(run.mDurationMs, run.mStart.getWidth(), run.mEnd.getWidth(), run.mEasing),
                                           run.Interpolate(run.mDurationMs, run.mStart.getHeight(), run.mEnd.getHeight(), run.mEasing));
        ShowAt(component, area);
    }
    // Written as a negation so that a NaN duration ends the step instead of running forever. A
    // zero duration needs its own test, since 0 <= 0 holds on the first tick. Index and direction
    // are passed by value, as NextStep overwrites the record behind run.
    if (!(run.mElapsedMs <= run.mDurationMs) || run.mDurationMs == 0.0)
        NextStep(component, run.mDirection, run.mStepIndex);
}

void MultipleStepComponentAnimator::EmitStopped()
{
    mIsRunning(0);
    mEnded();
}

void MultipleStepComponentAnimator::timerCallback()
{
    // Also reached from Animate while disabled: the components have already been placed, and
    // listeners still hear that the animation is over.
    if (mDisabled)
    {
        stopTimer();
        EmitStopped();
        return;
    }
    // An Animate that started no run ends here, without a running or ended signal.
    if (mRunning.empty())
        return;
    // One time stamp serves all components, so those started together stay in step.
    const std::int64_t now = ActionClock::NowNs();
    for (auto& [component, run] : mRunning)
    {
        if (!run.mActive)
            continue;
        UpdateComponent(*component, run, now);
        if (!isTimerRunning())
            startTimer(kTimerPeriodMs);
    }
    // Sent on every tick, including the last one, where the 0 follows.
    mIsRunning(1);
    if (std::none_of(mRunning.begin(), mRunning.end(), [](const auto& entry) { return entry.second.mActive; }))
    {
        // The records go before the signals are sent, so a slot that calls Animate on the end
        // starts a new sequence instead of meeting the finished records.
        mRunning.clear();
        stopTimer();
        EmitStopped();
    }
}

void MultipleStepComponentAnimator::Interrupt()
{
    // A sequence that ends early still gives the component its own painting back.
    for (auto& [component, run] : mRunning)
    {
        const auto steps = mSteps.find(component);
        // Inactive runs are skipped, since NextStep has already given them back their painting.
        if (run.mActive && steps != mSteps.end() && steps->second.front().mDrawAsImage)
            SetSnapshotPainting(*component, false);
    }
    mRunning.clear();
    // Components stay at their last drawn rectangle, and "mscompanim_ended" is not sent, unlike at
    // a normal end.
    if (isTimerRunning())
    {
        stopTimer();
        mIsRunning(0);
    }
}

void MultipleStepComponentAnimator::UpdateViewFromModel(std::int32_t paramId)
{
    const float value = std::clamp(GetParameterController(paramId).GetValue(), 0.0f, 1.0f);
    if (paramId == mDisableParam)
    {
        // Only the flag changes here; a playing animation stops at its next tick.
        mDisabled = value > 0.0f;
        return;
    }
    if (paramId != mPositionParam)
        return;
    const bool forward = value >= 0.5f;
    // Acts on a change of side only: 0.5 is forward and 0.49 backward, while going from 0.6 to 0.9
    // does nothing. Before the GUI has loaded, mDirection is left alone, so the difference is
    // still there for onAllGUILoaded to find.
    if (forward != mDirection && mGuiLoaded)
    {
        mDirection = forward;
        Animate(forward ? 1 : 0);
    }
}

void MultipleStepComponentAnimator::onAllGUILoaded()
{
    for (const auto& [component, initial] : mInitialSteps)
        PlaceAtStep(*component, initial, false);
    // Must be set before the call below, which would otherwise ignore the position parameter.
    mGuiLoaded = true;
    if (mPositionParam == -1)
        return;
    // The parameter's state is shown at once, without playing; the flag comes back even when a
    // slot of the signals sent meanwhile throws.
    const juce::ScopedValueSetter<bool> placing(mDisabled, true);
    // With mDisabled forced on, a change of direction reaches the placing branch of
    // StartComponent. If the parameter already agrees with mDirection, nothing moves.
    UpdateViewFromModel(mPositionParam);
}

void MultipleStepComponentAnimator::onSmartComponentResized(SmartComponent* component)
{
    if (component == nullptr || component != mRoot)
        return;
    // Resting places follow the last direction: the step's final rectangle after forward, its
    // initial one after backward. PlaceAtStep writes to this same map, but under a key that
    // exists, so the loop stays valid.
    for (const auto& [placed, index] : mCurrentSteps)
        PlaceAtStep(*placed, index, mDirection);
}

void MultipleStepComponentAnimator::onSmartComponentDeleted(SmartComponent* component)
{
    if (component == mRoot)
    {
        // Without the root there is no size to scale by, so ticking stops.
        stopTimer();
        mRoot = nullptr;
        return;
    }
    // The maps are keyed by raw pointers; an entry left in one of them would be dereferenced by a
    // later tick, Animate or resize.
    mRunning.erase(component);
    mSteps.erase(component);
    mInitialSteps.erase(component);
    mCurrentSteps.erase(component);
}

} // namespace Corvell::JuceCorvellLib
