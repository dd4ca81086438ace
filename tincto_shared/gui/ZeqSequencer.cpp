/*
 * Runs a row of step sliders as a sequencer, with a draggable bar for the pattern length and a
 * highlight for the current step. After loading, the steps and their backgrounds are found by name
 * in the child tree and the sequencer listens to the steps and the bar. Parameter changes arrive
 * in UpdateViewFromModel and end in UpdateSteps or SetCurrentStep; mouse events arrive through the
 * listener callbacks and are routed to bar, shift or paint dragging. Press, drag and release share
 * the recorded start values, the last painted step and the steps' mDragSuspended flags. Steps and
 * backgrounds are borrowed pointers while the bar is owned, which governs the teardown order.
 */
#include "tincto_shared/gui/ZeqSequencer.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftBar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Corvell::JuceCorvellLib::TinctoShared
{

using DeclarativeUI::SmartComponent;

namespace
{
constexpr const char* kErrorPrefix = "Sequencer : ";

juce::uint8 Darken(juce::uint8 channel)
{
    return static_cast<juce::uint8>(static_cast<float>(channel) * ZeqSequencer::kInactiveFactor);
}

juce::uint8 Lighten(juce::uint8 channel)
{
    // Shrinks the distance to white instead of scaling the channel, so 255 stays 255 whatever the
    // factor.
    return static_cast<juce::uint8>(255.0f - (255.0f - static_cast<float>(channel)) * ZeqSequencer::kGroupLightFactor);
}
} // namespace

//==============================================================================
// The bar

ZeqSequencer::SeqBar::SeqBar(const std::string& name) : SmartComponent(name) {}

void ZeqSequencer::SeqBar::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
    // Set after the base call, so the resize cursor has the last word.
    setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
}

juce::Path ZeqSequencer::SeqBar::BuildPath() const
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    juce::Path path;
    // The handle is a block with a point below it. At a height of 200, a is 12 and b is 9: a
    // rectangle 9 high, then a triangle whose tip reaches 12.
    if (mHandle)
    {
        const float a = 0.06f * height;
        const float b = 0.75f * a;
        path.addRectangle(0.0f, 0.0f, width, b);
        path.addTriangle(0.0f, b, width, b, width / 2.0f, a);
    }
    // The line takes a fifth of the width but at least one pixel, centred: a width of 10 gives a
    // line of 2 starting at x = 4.
    const float line = 0.2f * width > 1.0f ? 0.2f * width : 1.0f;
    path.addRectangle((width - line) / 2.0f, 0.0f, line, height);
    return path;
}

void ZeqSequencer::SeqBar::PaintComponent(juce::Graphics& g)
{
    const juce::Path path = BuildPath();
    if (g.getClipBounds().isEmpty() || path.isEmpty())
        return;
    // Own fill colour, else the inherited one, else the library default.
    g.setColour(GetCurrentDrawable().GetBackground().GetColour());
    g.fillPath(path);
}

//==============================================================================
// Construction

std::unique_ptr<ZeqSequencer> ZeqSequencer::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const int maxSteps = GetRequiredAttribute<int>(kMaxStepsKey, &element, style, shared.mNumericConstants, "",
                                                   std::numeric_limits<int>::max());
    auto sequencer = std::make_unique<ZeqSequencer>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                                    maxSteps);
    if (const XmlAttribute* colour = FindAttributeNode(kBarColourKey, &element, style))
        sequencer->SetBarColour(juce::Colour(AColour::ColourFromAttribute(colour, shared)));
    sequencer->SetBarHandle(
        GetBoolAttributeOrDefault(kBarHandleKey, &element, style, kDefaultBarHandle, shared.mNumericConstants));
    return sequencer;
}

// The number of ids also picks the mouse behaviour. With four, a ctrl or right-button drag is left
// to the slider as a fine edit; with five that handling is off, and such a drag on a step paints
// nothing.
ZeqSequencer::ZeqSequencer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, int maxSteps)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), ISmartComponentListener(name),
      mIds(paramIds), mMaxSteps(maxSteps), mFiveParams(paramIds.size() == 5)
{
    // Every position below is read by index: a shorter list would read past its end.
    if (paramIds.size() != 4 && paramIds.size() != 5)
        CORVELL_THROW(std::string(kErrorPrefix) + "needs 4 or 5 parameters (length A, length B, length selector, "
                      + "current step, optional), not " + std::to_string(paramIds.size()));
    // GetDiscreteIndex of the lengths and of the current step is used directly as a step index, so
    // these parameters must have exactly as many values as there are steps: 16 steps need indices
    // 0 to 15.
    for (std::size_t i = 0; i < mIds.size(); ++i)
    {
        CheckParamIsDiscrete(mIds[i]);
        if (i == kLengthA || i == kLengthB || i == kCurrentStep)
            if (GetParameterControllerAt(static_cast<std::int32_t>(i)).GetNbDiscreteValues() != mMaxSteps)
                CORVELL_THROW(std::string(kErrorPrefix) + "Incorrect range for step param, must be equal to nb max steps");
    }
    RegisterSlot<void()>("Reset", std::function<void()>([this] { Reset(); }));
    RegisterSlot<void(int)>("DisableSeq", std::function<void(int)>([this](int value) { Disable(value); }));
}

// The order matters: the slots capture this, so they end first. An open bar gesture is closed
// while the parameter controllers, which belong to a base class, still exist. The listener leaves
// the bar before the bar is deleted, so its deletion does not call back into a half-destroyed
// sequencer.
ZeqSequencer::~ZeqSequencer()
{
    EndSlotLifetime();
    EndBarGesture();
    if (mBar != nullptr)
        mBar->RemoveListener(this);
    mBar.reset();
    ForgetParts();
}

void ZeqSequencer::ForgetParts()
{
    // The steps go with the tree after this listener: they must not report to it then.
    for (SoftBar* step : mSteps)
        step->RemoveListener(this);
    mSteps.clear();
    mBackgrounds.clear();
}

const DeclarativeUI::AttributesTable& ZeqSequencer::GetAttributesTable() const
{
    // Built once, by whichever instance asks first, and then shared by later ones. Entries added
    // here must therefore not depend on the state of an instance.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("zeq_seq");
        t.AddAccessors(kBarColourKey, juce::Colour(kDefaultBarColour), &ZeqSequencer::GetBarColour,
                       &ZeqSequencer::SetBarColour);
        t.AddAccessors(kBarHandleKey, kDefaultBarHandle, &ZeqSequencer::GetBarHandle, &ZeqSequencer::SetBarHandle);
        return t;
    }();
    return table;
}

// May be called before the bar exists, as Create does: the colour is then just stored and
// CreateBar applies it.
void ZeqSequencer::SetBarColour(juce::Colour colour)
{
    mBarColour = colour;
    if (mBar == nullptr)
        return;
    mBar->GetBackground().SetColour(colour);
    mBar->repaint();
}

void ZeqSequencer::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // A repeated load starts from empty lists, so no step is listed twice and earlier steps no
    // longer report here.
    ForgetParts();
    const std::string name = getName().toStdString();
    for (int n = 1; n <= mMaxSteps; ++n)
    {
        // Names count from 1 while the lists count from 0: in a sequencer named Seq, index 0 holds
        // Seq_Step1 and its button Seq_Step1_Bg. A missing or wrongly typed component throws, so
        // after loading both lists hold mMaxSteps entries in step order.
        const std::string stepName = name + "_Step" + std::to_string(n);
        auto* step = dynamic_cast<SoftBar*>(FindChildComponent(stepName, true));
        if (step == nullptr)
            CORVELL_THROW(std::string(kErrorPrefix) + "component " + stepName + "is missing or is not a slider.");
        mSteps.push_back(step);
        step->mDragSuspended = false;
        step->AddListener(this);
        const std::string backgroundName = stepName + "_Bg";
        auto* background = dynamic_cast<Button*>(FindChildComponent(backgroundName, true));
        if (background == nullptr)
            CORVELL_THROW(std::string(kErrorPrefix) + "component " + backgroundName + "is missing or is not a button.");
        mBackgrounds.push_back(background);
    }
    // Must stay at least as long as mSteps, because RecordShiftStartValues and ShiftDrag index
    // both with the same number.
    mShiftStartValues.assign(mSteps.size(), 0.0f);

    if (!mBackgrounds.empty())
    {
        // The first background stands for the whole row: its off colour if one is set, else its
        // plain background. This has to be read before UpdateSteps, which overwrites the colours
        // on the buttons.
        const Button& first = *mBackgrounds.front();
        const juce::Colour offState = first.GetInactiveBackgroundColour();
        mActiveColour = offState == juce::Colour(Button::kUnsetColour) ? first.GetBackground().GetColour() : offState;
        mInactiveColour = InactiveOf(mActiveColour);
    }
    CreateBar();
    // Passing the selector's id reads the selector and then falls through to the length it
    // selects, so this one call sets up the last active step, the colours and the bar.
    UpdateViewFromModel(mIds[kLengthSelector]);
}

void ZeqSequencer::CreateBar()
{
    // The old bar is deleted by the assignment below; it must not report that deletion here.
    if (mBar != nullptr)
        mBar->RemoveListener(this);
    mBar = std::make_unique<SeqBar>(getName().toStdString() + "_Bar");
    mBar->GetBackground().SetColour(mBarColour);
    mBar->mHandle = true;
    // addChildComponent leaves the visibility as it is, so it is switched on explicitly.
    mBar->setVisible(true);
    addChildComponent(*mBar);
    mBar->AddListener(this);
    // The bar overlaps the steps and has to lie above them to be seen and grabbed; false leaves
    // the keyboard focus where it is.
    mBar->toFront(false);
}

void ZeqSequencer::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // The bar's bounds derive from the steps' positions, so they are recomputed after the children
    // have been laid out. The guard covers a layout that happens before the parts are loaded.
    if (mBar != nullptr && !mSteps.empty() && !mBackgrounds.empty())
        UpdateSteps();
}

//==============================================================================
// Colours

juce::Colour ZeqSequencer::InactiveOf(juce::Colour colour)
{
    return juce::Colour(Darken(colour.getRed()), Darken(colour.getGreen()), Darken(colour.getBlue()),
                        colour.getAlpha());
}

// Bit 4 of the index alternates the shade in groups of four: steps 0 to 3 keep the base, 4 to 7
// are lighter, 8 to 11 keep the base again.
juce::Colour ZeqSequencer::GroupShade(juce::Colour base, int step)
{
    if ((step & 4) == 0)
        return base;
    return juce::Colour(Lighten(base.getRed()), Lighten(base.getGreen()), Lighten(base.getBlue()), base.getAlpha());
}

//==============================================================================
// The view

std::int32_t ZeqSequencer::SelectedLengthId() const
{
    return mIds[mSelectorB ? kLengthB : kLengthA];
}

// A change of the selector falls through to re-read the length it now points to. The current step
// has its own path, and a change of the length that is not selected is ignored, since it is read
// when the selector switches to it.
void ZeqSequencer::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId < 0)
        return;
    // The fallback to 0 for an unknown id has no effect: index is used just where paramId has
    // matched one of mIds.
    const auto index = static_cast<std::size_t>(std::max(GetParamIdxFromId(paramId), 0));
    if (paramId == mIds[kLengthSelector])
        mSelectorB = GetParameterControllerAt(static_cast<std::int32_t>(index)).GetValue() >= 0.5f;
    else if (paramId == mIds[kCurrentStep])
    {
        SetCurrentStep(GetParameterControllerAt(static_cast<std::int32_t>(index)).GetDiscreteIndex());
        return;
    }
    else if (paramId != SelectedLengthId())
        return;
    const std::int32_t lengthId = SelectedLengthId();
    const std::int32_t lengthIndex = GetParamIdxFromId(lengthId);
    if (lengthIndex < 0)
        return;
    // The discrete index names the last active step, not a count: index 7 means steps 0 to 7, so
    // eight are active.
    mLastActiveStep = GetParameterControllerAt(lengthIndex).GetDiscreteIndex();
    UpdateSteps();
}

void ZeqSequencer::UpdateSteps()
{
    if (mSteps.empty() || mBackgrounds.empty())
        return;
    const int count = std::min({mMaxSteps, static_cast<int>(mSteps.size()), static_cast<int>(mBackgrounds.size())});
    for (int i = 0; i < count; ++i)
    {
        const bool active = i <= mLastActiveStep && !mDisabled;
        SoftBar& step = *mSteps[static_cast<std::size_t>(i)];
        Button& background = *mBackgrounds[static_cast<std::size_t>(i)];
        step.OpenOrClose(active ? 1 : 0);
        step.setEnabled(active);
        // The border is compared first, so a step whose state did not change is not repainted for
        // it.
        if (background.GetBorder() != active)
        {
            background.SetBorder(active);
            background.repaint();
        }
        const juce::Colour base = active ? mActiveColour : mInactiveColour;
        // Only active steps get the group shade, and only for the button's off state; the on state
        // takes the plain base colour.
        const juce::Colour shaded = active && !mDisabled ? GroupShade(base, i) : base;
        // Each setter applies its colour at once when it belongs to the button's state.
        background.SetActiveBackgroundColour(base);
        background.SetInactiveBackgroundColour(shaded);
        background.ApplyStateColours(background.GetToggleState());
    }
    if (mBar != nullptr)
    {
        if (mDisabled)
            mBar->CloseComponent();
        else if (mSteps.size() >= 2 && mLastActiveStep >= 0 && mLastActiveStep < static_cast<int>(mSteps.size()))
        {
            // The bar is centred on the right edge of the last active step: a width of 10 on an
            // edge at x = 120 starts at 115. It is placed before it is opened, so it does not
            // appear at its old position.
            const juce::Point<int> edge = StepRightEdge(mLastActiveStep);
            const int width = static_cast<int>(static_cast<float>(kBarWidth) * GetScaleFactor());
            mBar->setBounds(edge.x - width / 2, 0, width, getHeight());
            mBar->OpenComponent();
        }
    }
    repaint();
}

void ZeqSequencer::SetCurrentStep(int index)
{
    if (mBackgrounds.empty() || mCurrentStep < 0 || mCurrentStep >= static_cast<int>(mBackgrounds.size()))
        return;
    // An index outside the row is logged and dropped, and the highlight stays where it was.
    if (index < 0 || index >= static_cast<int>(mBackgrounds.size()))
    {
        CLog::Log("gui", kLogError, "ZeqSequencer::SetCurrentStep: no step ", index);
        return;
    }
    // The position is followed while disabled too, but nothing is lit: the old button goes off
    // here and the last line keeps the new one off. Enabling again can then light the right step
    // at once.
    if (index != mCurrentStep || mDisabled)
    {
        mBackgrounds[static_cast<std::size_t>(mCurrentStep)]->SetToggleState(false);
        mCurrentStep = index;
    }
    mBackgrounds[static_cast<std::size_t>(mCurrentStep)]->SetToggleState(!mDisabled);
}

//==============================================================================
// Slots

void ZeqSequencer::Reset()
{
    for (SoftBar* step : mSteps)
    {
        const std::int32_t id = step->GetMainParamId();
        // The default is mirrored for a reversed step, as ShownValue does: 0.3 becomes 0.7. A
        // custom reset value replaces the result and is used as it is, without mirroring.
        float value = step->mReverse ? 1.0f - step->GetParamDefaultValue(id) : step->GetParamDefaultValue(id);
        if (step->mHasCustomResetValue)
            value = step->mCustomResetValue;
        // Lives until the end of the loop body, so it spans the write and each step gets a gesture
        // of its own.
        const DeclarativeUI::ParamGesture gesture(step->GetParameterControllerAt(0));
        step->SetMainParamValue(value);
    }
}

void ZeqSequencer::Disable(int value)
{
    // Any value above zero disables; zero and negative values enable.
    mDisabled = value > 0;
    UpdateSteps();
    // Called with the unchanged index to switch the current step's highlight off or on again under
    // the new state.
    SetCurrentStep(mCurrentStep);
}

//==============================================================================
// Mouse

int ZeqSequencer::StepIndexOf(const SmartComponent* component) const
{
    // Answers -1 for whatever is not a step, the bar included; the mouse callbacks use that to
    // filter their events.
    const auto found = std::find(mSteps.begin(), mSteps.end(), component);
    return found == mSteps.end() ? -1 : static_cast<int>(found - mSteps.begin());
}

int ZeqSequencer::StepAt(juce::Point<int> point) const
{
    // The steps may be nested deeper in the tree, so their bounds are converted to the sequencer's
    // coordinates. Where steps overlap, the lower index wins.
    for (std::size_t i = 0; i < mSteps.size(); ++i)
        if (getLocalArea(mSteps[i], mSteps[i]->getLocalBounds()).contains(point))
            return static_cast<int>(i);
    return -1;
}

// The index must be valid: it is not checked here, and callers test it or loop over mSteps.
juce::Point<int> ZeqSequencer::StepRightEdge(int index) const
{
    const SoftBar* step = mSteps[static_cast<std::size_t>(index)];
    return getLocalPoint(step, juce::Point<int>(step->getWidth(), 0));
}

// The value as the slider displays it: a reversed step with a parameter value of 0.2 shows 0.8.
// The drag code records and compares these shown values.
float ZeqSequencer::ShownValue(const SoftBar& step)
{
    const float value = step.GetParameterControllerAt(0).GetValue();
    return step.mReverse ? 1.0f - value : value;
}

void ZeqSequencer::WriteStep(SoftBar& step, float value)
{
    // The gesture is opened here but not ended: the release calls EndParamChange on the steps, so
    // a whole drag stays within one edit.
    step.OpenParamGesture(step.GetParameterControllerAt(0));
    step.SetParamValue(std::clamp(value, 0.0f, 1.0f), step.GetMainParamId(), true, false);
}

bool ZeqSequencer::IsSpecial(const juce::MouseEvent& event) const noexcept
{
    return event.mods.isCtrlDown() || event.mods.isRightButtonDown();
}

void ZeqSequencer::RecordShiftStartValues()
{
    for (std::size_t i = 0; i < mSteps.size(); ++i)
    {
        mShiftStartValues[i] = ShownValue(*mSteps[i]);
        mSteps[i]->mDragSuspended = false;
    }
}

void ZeqSequencer::onSmartComponentMouseDown(SmartComponent* component, const juce::MouseEvent& event)
{
    // Presses on the bar end here; its gesture starts in DragBar, once the length really changes.
    if (StepIndexOf(component) < 0)
        return;
    // A step hears its drag before the sequencer does: a shift-drag from the press measures
    // from the values the press found, not from the first step's own move.
    RecordShiftStartValues();
    mStartValuesFresh = true;
    // A shift press sets no value. It leaves just the recorded start values, from which ShiftDrag
    // measures.
    if (event.mods.isShiftDown())
        return;
    // Looks up what lies under the pointer instead of using the reporting component; if that is
    // not a slider, nothing is written.
    auto* slider = dynamic_cast<ISlider*>(getComponentAt(event.getEventRelativeTo(this).getPosition()));
    if (slider == nullptr)
        return;
    if (IsSpecial(event) && !mFiveParams)
    {
        // The slider's own drag then edits finely with the pointer hidden.
        SliderPointer::Get().SetUnboundedMovement(event, true);
        return;
    }
    const float height = static_cast<float>(slider->getHeight());
    if (height <= 0.0f)
        return;
    const float y = event.getEventRelativeTo(slider).position.y;
    // y runs downwards, so the top edge is 1 and the bottom edge 0: a height of 100 with y = 25
    // gives 0.75.
    const float value = std::clamp((height - y) / height, 0.0f, 1.0f);
    const std::int32_t id = slider->GetMainParamId();
    slider->BeginParamChange(event, id, value);
    slider->SetParamValue(value, id, true, false);
    // The step's own drag would move the clicked value on by the first drag's distance.
    if (auto* step = dynamic_cast<SoftBar*>(slider))
        step->mDragSuspended = true;
}

void ZeqSequencer::onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent& event)
{
    const bool special = IsSpecial(event);
    if (special && !mFiveParams)
    {
        // When a paint drag turns into a special one, the step's own drag is still suspended by
        // the painting. Lifting that lets the slider take over the fine edit.
        if (mLastPaintedStep >= 0 && StepIndexOf(component) == mLastPaintedStep)
            mSteps[static_cast<std::size_t>(mLastPaintedStep)]->mDragSuspended = false;
        return;
    }
    // Tested before the step lookup, for which the bar would count as unknown. With four
    // parameters a special drag has already returned above, so it does not move the bar.
    if (mBar != nullptr && component == mBar.get())
    {
        DragBar(event);
        return;
    }
    const int dragged = StepIndexOf(component);
    if (dragged < 0)
        return;
    if (event.mods.isShiftDown())
        ShiftDrag(dragged);
    else
    {
        // Letting go of shift ends the shift drag, so pressing it again in the same drag records
        // new start values.
        mShiftDragging = false;
        if (!special)
            PaintDrag(dragged, event);
    }
    // After the first handled drag event the values from the press may no longer match the steps,
    // so a later shift drag must record its own.
    mStartValuesFresh = false;
}

void ZeqSequencer::DragBar(const juce::MouseEvent& event)
{
    if (mSteps.empty() || mMaxSteps <= 0)
        return;
    const float x = event.getEventRelativeTo(this).position.x;
    int nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(mSteps.size()); ++i)
    {
        // Picks the step whose right edge is closest: with edges at 20, 40 and 60 and x = 47 the
        // distances are 27, 7 and 13, so index 1 wins. On a tie the lower index stays.
        const float distance = std::abs(static_cast<float>(StepRightEdge(i).x) - x);
        if (distance < best)
        {
            best = distance;
            nearest = i;
        }
    }
    // No gesture is opened and nothing is written until the bar snaps to a different step.
    if (nearest == mLastActiveStep)
        return;
    const std::int32_t id = SelectedLengthId();
    // One gesture from the first snap to the release.
    if (mBarGestureId != id)
    {
        // If the selector switches to the other length during the drag, the gesture on the old
        // parameter is closed before one on the new parameter begins.
        EndBarGesture();
        GetParameterControllerAt(GetParamIdxFromId(id)).BeginGesture();
        mBarGestureId = id;
    }
    // index / steps can fall a hair below the step in float (7 / 23 reads back as 6): the
    // next float up is the same value to the engine and reads back as the step written.
    const auto steps = static_cast<float>(mMaxSteps);
    float value = static_cast<float>(nearest) / steps;
    while (static_cast<int>(steps * value) < nearest && value < 1.0f)
        value = std::nextafter(value, 1.0f);
    SetParamValueById(id, value, true);
    // Also when the host does not echo the sequencer's own write.
    UpdateViewFromModel(id);
}

void ZeqSequencer::ShiftDrag(int dragged)
{
    if (!mShiftDragging)
    {
        // Values still fresh from the press are reused, and just the suspension is lifted so that
        // the dragged step moves by its own drag. When shift joins later, the present values
        // become the starting point.
        if (mStartValuesFresh)
            for (SoftBar* step : mSteps)
                step->mDragSuspended = false;
        else
            RecordShiftStartValues();
        mShiftDragging = true;
    }
    const auto draggedIndex = static_cast<std::size_t>(dragged);
    // The dragged step moves itself; the others follow by its distance from the start. If it went
    // from 0.5 to 0.7, a step that began at 0.1 becomes 0.3 and one at 0.9 stops at 1. Because the
    // start values are the reference, dragging back restores the original spacing even after
    // clamping.
    const float delta = ShownValue(*mSteps[draggedIndex]) - mShiftStartValues[draggedIndex];
    for (std::size_t j = 0; j < mSteps.size(); ++j)
        if (j != draggedIndex)
            WriteStep(*mSteps[j], std::clamp(mShiftStartValues[j] + delta, 0.0f, 1.0f));
}

void ZeqSequencer::PaintDrag(int dragged, const juce::MouseEvent& event)
{
    const juce::Point<float> pointer = event.getEventRelativeTo(this).position;
    // The step is sought at half the sequencer's height, so only x counts and the pointer may
    // leave the row upwards or downwards. Over a gap nothing is found and the last painted step
    // stays the target.
    const int under = StepAt(juce::Point<int>(static_cast<int>(pointer.x), getHeight() / 2));
    if (under >= 0)
        mLastPaintedStep = under;
    SoftBar& source = *mSteps[static_cast<std::size_t>(dragged)];
    // Without this the pressed step's own drag would move its value while other steps are being
    // painted.
    source.mDragSuspended = true;
    if (mLastPaintedStep < 0)
        return;
    SoftBar& target = *mSteps[static_cast<std::size_t>(mLastPaintedStep)];
    // JUCE keeps sending the drag to the step that was pressed, so that step has to be told by
    // hand that the pointer has left it.
    if (&target != &source)
        source.mouseExit(event);
    const float height = static_cast<float>(target.getHeight());
    if (height <= 0.0f)
        return;
    const float y = event.getEventRelativeTo(&target).position.y;
    // A pointer above the step paints 1 and one below it paints 0.
    const float value = std::clamp((height - y) / height, 0.0f, 1.0f);
    // An ordinary press has already begun the change on the pressed step, so it is just written;
    // other steps open their gesture through WriteStep.
    if (&target == &source)
        source.SetParamValue(value, source.GetMainParamId(), true, false);
    else
        WriteStep(target, value);
}

void ZeqSequencer::EndBarGesture()
{
    if (mBarGestureId < 0)
        return;
    // The id is cleared as it is read, so a second call, for instance from the destructor after a
    // release, does nothing.
    const std::int32_t index = GetParamIdxFromId(std::exchange(mBarGestureId, -1));
    if (index >= 0)
        GetParameterControllerAt(index).EndGesture();
}

void ZeqSequencer::onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent& event)
{
    mShiftDragging = false;
    EndBarGesture();
    const int index = StepIndexOf(component);
    if (index >= 0 && !mFiveParams && IsSpecial(event))
    {
        SoftBar& step = *mSteps[static_cast<std::size_t>(index)];
        // Ends the pointer mode begun on the press, then puts the pointer on the centre of the
        // handle, at the value the fine edit arrived at.
        SliderPointer::Get().SetUnboundedMovement(event, false);
        const juce::Rectangle<float> handle
            = step.GetValueRect(ShownValue(step), ISlider::kReleaseCursorSize * step.GetReferenceScale());
        SliderPointer::Get().SetScreenPosition(event, step.localPointToGlobal(handle.getCentre()));
    }
    // The painted steps' gestures end with the drag.
    for (SoftBar* step : mSteps)
    {
        // Painting and shift dragging can touch steps other than the reporting one, so the whole
        // row is closed.
        step->mDragSuspended = false;
        step->EndParamChange();
    }
}

void ZeqSequencer::onSmartComponentDeleted(SmartComponent* component)
{
    // The bar is already being destroyed here, so the pointer is released and not reset: a reset
    // would delete it a second time.
    if (mBar != nullptr && component == mBar.get())
    {
        (void) mBar.release();
        return;
    }
    // A step going before the sequencer leaves nothing to point at.
    if (StepIndexOf(component) < 0)
        return;
    // The step being deleted is left out; the remaining ones are unregistered because the lists
    // are dropped as a whole. Removing a single entry would shift the indices, which stand for the
    // step numbers.
    for (SoftBar* step : mSteps)
        if (step != component)
            step->RemoveListener(this);
    mSteps.clear();
    mBackgrounds.clear();
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
