/*
 * Shows a step pattern over child sliders and edits it with tools that work across several steps.
 * Entry 0 of the parameter list gives the active length, entry 1 the playing position, then come
 * the optional link and accent blocks and two grid entries. Construction checks this list, and
 * UpdateAfterChildrenLoading then binds one slider per step, which editing and step painting rely
 * on. Model updates go through RefreshValues into cached values, and ApplyStepColoursAndLinks
 * turns those into colours and widths. Mouse events and slots write through SetStepValue, which
 * opens parameter gestures that CloseTouchedGestures must end.
 */
#include "jucecorvelllib/src/widgets/pads/StepSequencer.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/displays/Glower.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Used when the grid parameter offers no item list of its own. Entries must fit in 8 bits, as the
// choice lists store bytes.
constexpr std::uint8_t kDefaultHorizontalChoices[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 24, 32};
// Every paint draws one rectangle per division: the count from XML bounds that loop.
constexpr unsigned kMaxGridDivisions = 8192;

// Multiplies the colour's existing alpha instead of replacing it, so a translucent grid colour
// stays proportionally translucent: alpha 200 with factor 0.35 gives 70.
juce::Colour ScaleAlpha(juce::Colour colour, float factor)
{
    // The cap keeps a factor above 1 from wrapping in the 8-bit cast below.
    const int alpha = std::min(255, juce::roundToInt(static_cast<float>(colour.getAlpha()) * factor));
    return colour.withAlpha(static_cast<std::uint8_t>(alpha));
}

// A division count of 0 (from a grid choice or the attribute) draws as a single division.
std::uint32_t AtLeastOne(std::uint32_t divisions)
{
    // PaintComponent divides by this count, so a zero must not reach it.
    return std::max<std::uint32_t>(divisions, 1u);
}
} // namespace

// Collects the attributes from the element and its predefined style, with a fallback for those
// found in neither. Only max-step is mandatory. The step counts are accepted here over the full
// unsigned range; the constructor is what limits them.
StepSequencerAttributes StepSequencerAttributes::Read(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const std::string nodeName(element.name(), element.name_size());
    const auto colour = [&](const char* name, juce::Colour fallback) {
        const XmlAttribute* attribute = FindAttributeNode(name, &element, style);
        return attribute != nullptr ? juce::Colour(AColour::ColourFromAttribute(attribute, shared)) : fallback;
    };
    const auto flag = [&](const char* name, bool fallback) {
        const XmlAttribute* attribute = FindAttributeNode(name, &element, style);
        return attribute != nullptr ? xml_tools::ReadBoolAttribute(attribute, nodeName) : fallback;
    };
    StepSequencerAttributes a;
    // Without a step count there is no pattern to show.
    if (FindAttributeNode("max-step", &element, style) == nullptr)
        CORVELL_THROW("[StepSequencer] Missing attribute max-step");
    a.mMaxSteps = GetAttribute<unsigned>("max-step", &element, style, 0u, shared.mNumericConstants, UINT_MAX);
    a.mMinSteps = GetAttribute<unsigned>("min-step", &element, style, 1u, shared.mNumericConstants, UINT_MAX);
    a.mAccentColour = colour("accent-color", juce::Colour(0u));
    a.mCurrentColour = colour("current-color", juce::Colour(0u));
    // Must follow the read of current-color, whose result is the fallback here.
    a.mAxisColour = colour("axis-color", a.mCurrentColour);
    a.mLink = flag("link", true);
    a.mAccent = flag("accent", true);
    a.mGlowOnAxis = flag("glow-on-axis", false);
    a.mDrawGradient = flag("draw-gradient", true);
    a.mUniformStepsColour = flag("uniform-steps-color", false);
    // An expression such as "0/0" is not a value a step or its parameter can take.
    const auto number = [&](const char* name, float fallback) {
        const float value = GetAttribute<float>(name, &element, style, fallback, shared.mNumericConstants, FLT_MAX);
        if (std::isnan(value))
            CORVELL_THROW("[StepSequencer] attribute " + std::string(name) + " is not a number");
        return value;
    };
    a.mResetValue = number("reset-value", 0.5f);
    a.mGridColour = colour("grid-color", juce::Colour(0u));
    a.mHorizontalGrid = GetAttribute<unsigned>("horizontal-grid", &element, style, 1u, shared.mNumericConstants,
                                                 kMaxGridDivisions);
    a.mVerticalGrid = GetAttribute<unsigned>("vertical-grid", &element, style, 1u, shared.mNumericConstants,
                                               kMaxGridDivisions);
    // Without the gradient the alpha is not read at all, so a bad gradient-alpha expression does
    // not throw in that case.
    if (a.mDrawGradient)
        a.mGradientAlpha = number("gradient-alpha", 0.3f);
    return a;
}

// Both attribute sets are read before the object exists, since the constructor checks the number
// of parameters against the step count and throws if they do not match. MIDI assignment and the
// parameter attributes need the finished object and so come last.
std::unique_ptr<StepSequencer> StepSequencer::Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared, MidiConfigManager* midi)
{
    const StepSequencerAttributes attributes = StepSequencerAttributes::Read(element, shared);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto sequencer =
        std::make_unique<StepSequencer>(title, attributes, shared.mParameterControllerGenerator, parameters.mIds);
    DeclarativeUI::MidiAssignable::Init(*sequencer, midi, sequencer.get());
    DeclarativeUI::ApplyParametersAttributes(*sequencer, *sequencer, shared.mParamTooltipManager, parameters);
    return sequencer;
}

StepSequencer::StepSequencer(const std::string& title, const StepSequencerAttributes& attributes,
                             DeclarativeUI::IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds)
    : SmartComponent(title),
      IViewControlled(generator, paramIds, this),
      ISmartComponentListener(title + "_Listener"),
      mAttributes(attributes),
      mParamIds(paramIds),
      mRandom(&juce::Random::getSystemRandom())
{
    // Checked on the unsigned value, before the conversion to int. Two steps is also the least
    // that Shift can rotate.
    if (attributes.mMaxSteps < 2 || attributes.mMaxSteps > 4096)
        CORVELL_THROW("Invalid number of steps, must be at least 2");
    mNbSteps = static_cast<int>(attributes.mMaxSteps);
    // A min-step above max-step is lowered to it. With 16 steps and min-step 32 both ends are 16,
    // so the active length is 16 whatever its parameter says.
    mMinSteps = static_cast<int>(std::min(attributes.mMinSteps, attributes.mMaxSteps));
    // Each present block follows the previous one, so no two blocks share an index.
    mFirstLinkIndex = 2;
    // A block that is switched off takes no room and the later ones move down. With 16 steps and
    // both blocks, links are entries 2..17, accents 18..33 and the grids 34 and 35; without links,
    // accents are 2..17 and the grids 18 and 19.
    mFirstAccentIndex = mFirstLinkIndex + (attributes.mLink ? mNbSteps : 0);
    mHorizontalGridIndex = mFirstAccentIndex + (attributes.mAccent ? mNbSteps : 0);
    // The two fixed entries and each enabled block must be complete. The grid entries are optional
    // and are not checked here, because ReadGridChoices and EntryValue cope with a shorter list.
    const auto count = static_cast<std::int32_t>(mParamIds.size());
    if (count < 2)
        CORVELL_THROW("[StepSequencer] Needs the active length and playing position parameters");
    if (attributes.mLink && count < mFirstLinkIndex + mNbSteps)
        CORVELL_THROW("[StepSequencer] Not enough link parameters given");
    if (attributes.mAccent && count < mFirstAccentIndex + mNbSteps)
        CORVELL_THROW("[StepSequencer] Not enough accent parameters given");
    // The attributes set the grid until an update for a grid parameter arrives;
    // UpdateViewFromModel then replaces them.
    mHorizontalGrid = AtLeastOne(attributes.mHorizontalGrid);
    mVerticalGrid = AtLeastOne(attributes.mVerticalGrid);
    mHorizontalGridChoices = ReadGridChoices(mHorizontalGridIndex, {std::begin(kDefaultHorizontalChoices),
                                                                    std::end(kDefaultHorizontalChoices)});
    std::vector<std::uint8_t> vertical;
    for (std::uint8_t k = 1; k <= 24; ++k)
        vertical.push_back(k);
    mVerticalGridChoices = ReadGridChoices(mHorizontalGridIndex + 1, vertical);
    mCurrentStep = GetParameterControllerAt(1).GetDiscreteIndex();
    mActiveSteps = GetParameterControllerAt(0).GetDiscreteIndex();
    // Needs the step counts and block offsets set above. It also gives the link and accent lists
    // their full size, which ApplyStepColoursAndLinks relies on when indexing them.
    RefreshValues();

    RegisterSlot<void(int)>("SelectCurrentTool", std::function<void(int)>([this](int tool) { SelectCurrentTool(tool); }));
    RegisterSlot<void()>("EraseAll", std::function<void()>([this] { EraseAll(); }));
    RegisterSlot<void()>("Randomize", std::function<void()>([this] { Randomize(); }));
    RegisterSlot<void()>("ShiftLeft", std::function<void()>([this] { ShiftLeft(); }));
    RegisterSlot<void()>("ShiftRight", std::function<void()>([this] { ShiftRight(); }));
}

StepSequencer::~StepSequencer()
{
    // The slots registered in the constructor capture this object, so they are ended before
    // anything else is taken down.
    EndSlotLifetime();
    for (const Step& step : mSteps)
        if (step.mComponent != nullptr)
            step.mComponent->RemoveListener(this);
}

// Returns the divisions a grid parameter can select, in item order, or the fallback when the entry
// is absent, unbound or has no items. The order matters: UpdateViewFromModel maps the parameter
// value to a position in this list.
std::vector<std::uint8_t> StepSequencer::ReadGridChoices(std::int32_t entry, std::vector<std::uint8_t> fallback) const
{
    if (entry < 0 || entry >= static_cast<std::int32_t>(mParamIds.size())
        || !DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(entry)]))
        return fallback;
    const std::vector<std::string> items = GetParameterControllerAt(entry).GetItemList();
    if (items.empty())
        return fallback;
    std::vector<std::uint8_t> choices;
    // Each item must begin with an integer, as std::stoi throws otherwise; text after the number
    // is ignored, so "16 steps" gives 16.
    for (const std::string& item : items)
        choices.push_back(static_cast<std::uint8_t>(std::stoi(item)));
    return choices;
}

// Reads as 0 when the entry is past the end of the list or unbound. For a link or accent that
// means off, and for the playing position the first step.
float StepSequencer::EntryValue(std::int32_t entry) const
{
    if (entry < 0 || entry >= static_cast<std::int32_t>(mParamIds.size())
        || !DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(entry)]))
        return 0.0f;
    return GetParameterControllerAt(entry).GetValue();
}

// Rebuilds the cached values from the parameters without touching the components; callers follow
// it with ApplyStepColoursAndLinks and a repaint to show the result.
void StepSequencer::RefreshValues()
{
    mLinkValues.clear();
    mAccentValues.clear();
    for (int i = 0; i < mNbSteps; ++i)
    {
        if (mAttributes.mLink)
            mLinkValues.push_back(EntryValue(mFirstLinkIndex + i));
        if (mAttributes.mAccent)
            mAccentValues.push_back(EntryValue(mFirstAccentIndex + i));
    }
    const float p = EntryValue(1);
    // Saturating: a parameter that is no number or far outside 0..1 gives an end, not a wrapped int.
    mCurrentStep = std::clamp(XMLUtilsInternal::TruncateToInt32(static_cast<float>(mNbSteps) * p), 0, mNbSteps - 1);
    const float q = EntryValue(0);
    // Maps 0..1 onto min-step..max-step. With 16 steps, a minimum of 1 and a value of 0.5 this is
    // 0.5 * 15 + 1 = 8.5, rounded to 9. The result is not clamped, so PaintOverlay checks its
    // range before using it as an index.
    mActiveSteps = XMLUtilsInternal::TruncateToInt32(
        std::round(q * static_cast<float>(mNbSteps - mMinSteps) + static_cast<float>(mMinSteps)));
}

// Pushes the cached values into the step components. It does nothing until the children are
// loaded, since the loop is bounded by the steps bound so far.
void StepSequencer::ApplyStepColoursAndLinks()
{
    const int count = std::min(mNbSteps, static_cast<int>(mSteps.size()));
    for (int i = 0; i < count; ++i)
    {
        SmartComponent* step = mSteps[static_cast<std::size_t>(i)].mComponent;
        juce::Colour colour = mStepColour;
        // The playing step wins over an accent, so an accented step loses its accent colour while
        // it plays and gets it back on the next pass.
        if (i == mCurrentStep)
            colour = mAttributes.mCurrentColour;
        else if (mAttributes.mAccent && mAccentValues[static_cast<std::size_t>(i)] > 0.0f)
            colour = mAttributes.mAccentColour;
        // Setting and repainting only on a change keeps a moving play position from redrawing
        // steps whose colour stays the same.
        if (step->GetForeground().GetColour() != colour)
        {
            step->GetForeground().SetColour(colour);
            step->repaint();
        }
        // A linked step is widened to reach the left edge of the next one, and an unlinked step
        // gets its recorded width back. The last step has no neighbour to reach, so its link value
        // has no effect. With left edges at 20 and 44 and a recorded width of 20, linking gives a
        // width of 24.
        if (mAttributes.mLink && i < count - 1 && static_cast<std::size_t>(i) < mStepWidths.size())
        {
            const int width = mLinkValues[static_cast<std::size_t>(i)] > 0.0f
                                  ? mSteps[static_cast<std::size_t>(i + 1)].mComponent->getX() - step->getX()
                                  : mStepWidths[static_cast<std::size_t>(i)];
            step->setSize(width, step->getHeight());
        }
    }
}

// A grid parameter only changes its division count. Any other id, bound or not, rereads the step
// values, because one update may concern the length, the position, a link or an accent.
void StepSequencer::UpdateViewFromModel(std::int32_t paramId)
{
    const auto choice = [this](std::int32_t entry, const std::vector<std::uint8_t>& choices) {
        const auto length = static_cast<int>(choices.size());
        // Splits 0..1 evenly over the list. For the 15 default horizontal choices 0.5 gives 7.5,
        // so index 7 and 8 divisions; 1.0 gives 15, clamped to 14 and 32 divisions. The list must
        // not be empty, or the upper bound would be -1; the branches below check that.
        const int index =
            std::clamp(XMLUtilsInternal::TruncateToInt32(static_cast<float>(length) * EntryValue(entry)), 0, length - 1);
        return AtLeastOne(choices[static_cast<std::size_t>(index)]);
    };
    const auto isEntry = [this, paramId](std::int32_t entry) {
        // Unbound ids are ruled out first, so an unbound update cannot match an unbound grid
        // entry.
        return DeclarativeUI::IsBoundParamId(paramId) && entry < static_cast<std::int32_t>(mParamIds.size())
               && mParamIds[static_cast<std::size_t>(entry)] == paramId;
    };
    if (isEntry(mHorizontalGridIndex) && !mHorizontalGridChoices.empty())
        mHorizontalGrid = choice(mHorizontalGridIndex, mHorizontalGridChoices);
    else if (isEntry(mHorizontalGridIndex + 1) && !mVerticalGridChoices.empty())
        mVerticalGrid = choice(mHorizontalGridIndex + 1, mVerticalGridChoices);
    else
    {
        RefreshValues();
        ApplyStepColoursAndLinks();
    }
    repaint();
}

// Binds the children as steps, in child order, and throws unless there is one IStepSlider per
// step. StepIndexAt and the link widths expect that order to run from left to right.
void StepSequencer::UpdateAfterChildrenLoading()
{
    if (static_cast<int>(GetOwnedChildCount()) != mNbSteps)
        CORVELL_THROW("Incompatible number of steps and sliders in sequencer");
    mSteps.clear();
    for (int i = 0; i < mNbSteps; ++i)
    {
        SmartComponent* child = GetOwnedChild(i);
        auto* slider = dynamic_cast<IStepSlider*>(child);
        if (slider == nullptr)
            CORVELL_THROW("Incompatible number of steps and sliders in sequencer");
        mSteps.push_back({child, slider});
    }
    // The first step stands for the whole pattern: its colours are used for every step's
    // background, for plain steps and for the shading of inactive ones.
    mStepBackgroundColour = mSteps[0].mComponent->GetBackground().GetColour();
    mStepColour = mSteps[0].mComponent->GetForeground().GetColour();
    mInactiveColour = mSteps[0].mComponent->mDisabledColour;
    mStepWidths.clear();
    for (const Step& step : mSteps)
    {
        step.mComponent->AddListener(this);
        // A slider's own drag would stay on one step. The sequencer edits from its listener
        // callbacks instead, so that a drag can cross from step to step.
        step.mSlider->SetDragEditing(false);
        if (mAttributes.mLink)
            mStepWidths.push_back(step.mComponent->getWidth());
    }
}

void StepSequencer::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    if (!mAttributes.mLink || mSteps.empty())
        return;
    // The widths must be recorded between the base layout and the link pass. Taken later, a linked
    // step would report its stretched width, and unlinking could not restore it.
    mStepWidths.clear();
    for (const Step& step : mSteps)
        mStepWidths.push_back(step.mComponent->getWidth());
    ApplyStepColoursAndLinks();
}

// Compares x with the left edge of the following step, so gaps and stretched links belong to the
// step on their left. With left edges 0, 20 and 40, x = 19 gives 0, x = 20 gives 1 and x = 500
// gives 2; a position before the first step also gives 0.
int StepSequencer::StepIndexAt(int x) const
{
    const auto count = static_cast<int>(mSteps.size());
    int index = count - 1;
    for (int i = 0; i < count - 1; ++i)
        if (x < mSteps[static_cast<std::size_t>(i + 1)].mComponent->getX())
        {
            index = i;
            break;
        }
    return std::clamp(index, 0, mNbSteps - 1);
}

// Tool 0 draws freehand, 1 draws a straight line and 2 resets steps. Tool 3 is a temporary state
// for a right-button press and cannot be selected here; mSavedTool holds the tool to return to
// after it.
void StepSequencer::SelectCurrentTool(int tool)
{
    if (tool < 0 || tool > 2)
        return;
    mTool = tool;
    mSavedTool = tool;
}

// The write path shared by mouse edits and slots. The first write to a step in an edit opens its
// gesture, so a long drag is one gesture per step and not one per event. Callers must end the edit
// with CloseTouchedGestures. Indexes without a bound step are ignored.
void StepSequencer::SetStepValue(int index, float value)
{
    if (index < 0 || index >= mNbSteps || index >= static_cast<int>(mSteps.size()))
        return;
    IStepSlider* slider = mSteps[static_cast<std::size_t>(index)].mSlider;
    if (std::find(mTouchedSteps.begin(), mTouchedSteps.end(), index) == mTouchedSteps.end())
    {
        mTouchedSteps.push_back(index);
        // The open flag lives in the slider, so a gesture that is already open there is not begun
        // a second time.
        if (!slider->IsGestureOpen())
            if (DeclarativeUI::IParameterController* controller = slider->GetStepController())
            {
                controller->BeginGesture();
                slider->SetGestureOpen(true);
            }
    }
    slider->SetStepValue(std::clamp(value, 0.0f, 1.0f));
}

// Ends the gestures of the steps touched in this edit, except that of `released`, which is left as
// it is; null leaves none out. The list is emptied in either case, so the next edit starts afresh.
void StepSequencer::CloseTouchedGestures(const SmartComponent* released)
{
    for (const int index : mTouchedSteps)
    {
        const Step& step = mSteps[static_cast<std::size_t>(index)];
        if (step.mComponent == released || !step.mSlider->IsGestureOpen())
            continue;
        if (DeclarativeUI::IParameterController* controller = step.mSlider->GetStepController())
            controller->EndGesture();
        step.mSlider->SetGestureOpen(false);
    }
    mTouchedSteps.clear();
}

// Applies the current tool at a point in sequencer coordinates. The callers set mEditStep, and for
// the line tool mPressStep and mPressValue, beforehand. Points left of the component are ignored,
// while points past the right end edit the last step.
void StepSequencer::SetValueAt(int x, int y)
{
    if (x < 0 || getHeight() <= 0)
        return;
    const float height = static_cast<float>(getHeight());
    // The y axis points down, so the value is turned over: at height 200, y = 50 gives 0.75.
    // Dragging above or below the component holds the value at 1 or 0.
    mEditValue = std::clamp((height - static_cast<float>(y)) / height, 0.0f, 1.0f);
    switch (mTool)
    {
    case 0:
        SetStepValue(mEditStep, mEditValue);
        break;
    case 1:
    {
        const int low = std::min(mPressStep, mEditStep);
        const int high = std::max(mPressStep, mEditStep);
        for (int i = low; i <= high; ++i)
        {
            // Interpolates from the pressed step to the current one, and works in both directions
            // because numerator and denominator change sign together. From step 2 at 0.2 to step 6
            // at 1.0, step 4 gets 0.2 + 0.8 * 2 / 4 = 0.6. On a single step the division would be
            // by zero, so the pointer's value is used directly.
            const float value = mPressStep == mEditStep
                                    ? mEditValue
                                    : mPressValue + (mEditValue - mPressValue) * static_cast<float>(i - mPressStep)
                                                        / static_cast<float>(mEditStep - mPressStep);
            SetStepValue(i, value);
        }
        break;
    }
    case 2:
        SetStepValue(mEditStep, mAttributes.mResetValue);
        break;
    // Tool 3 ends up here: the sliders edit themselves during it, and the sequencer writes
    // nothing.
    default:
        break;
    }
}

void StepSequencer::SetDragEditingOfSteps(bool enabled)
{
    for (const Step& step : mSteps)
        step.mSlider->SetDragEditing(enabled);
}

void StepSequencer::onSmartComponentMouseDown(SmartComponent* step, const juce::MouseEvent& event)
{
    if (step == nullptr || mSteps.empty())
        return;
    // The event position is relative to the step, so the step's origin is added to get sequencer
    // coordinates.
    const int x = juce::roundToInt(event.position.x) + step->getX();
    const int y = event.getPosition().y + step->getY();
    if (x < 0 || y < 0)
        return;
    // A right-button press with the freehand tool hands the drag over to the sliders. The switch
    // comes before SetValueAt, so this press writes no value from here.
    if (event.mods.isRightButtonDown() && mTool == 0)
    {
        mTool = 3;
        SetDragEditingOfSteps(true);
    }
    mPressStep = StepIndexAt(x);
    mEditStep = mPressStep;
    const float height = static_cast<float>(std::max(getHeight(), 1));
    mPressValue = (height - static_cast<float>(y)) / height;
    SetValueAt(x, y);
    RefreshValues();
    ApplyStepColoursAndLinks();
    repaint();
}

void StepSequencer::onSmartComponentMouseDrag(SmartComponent* step, const juce::MouseEvent& event)
{
    // JUCE keeps sending drag events to the component that was pressed, so `step` does not follow
    // the pointer; the step to edit is worked out from x instead.
    if (step == nullptr || mSteps.empty() || mTool == 3)
        return;
    const int x = step->getX() + juce::roundToInt(event.position.x - event.mouseDownPosition.x)
                  + juce::roundToInt(event.mouseDownPosition.x);
    const int y = step->getY() + event.getPosition().y;
    mEditStep = StepIndexAt(x);
    // Once the drag leaves the pressed step, that step is told the mouse has gone and its tooltip
    // is switched off, as the edit now concerns another step. Mouse-up switches the tooltip on
    // again.
    if (mEditStep != mPressStep)
    {
        SmartComponent* pressed = mSteps[static_cast<std::size_t>(mPressStep)].mComponent;
        pressed->mouseExit(event);
        if (auto* bound = dynamic_cast<IViewControlled*>(pressed))
            bound->mTooltipEnabled = false;
    }
    SetValueAt(x, y);
    RefreshValues();
    ApplyStepColoursAndLinks();
    repaint();
}

void StepSequencer::onSmartComponentMouseUp(SmartComponent* step, const juce::MouseEvent& event)
{
    if (mTool == 3)
    {
        mTool = mSavedTool;
        SetDragEditingOfSteps(false);
    }
    if (event.mods.isRightButtonDown())
        mTool = mSavedTool;
    if (auto* bound = dynamic_cast<IViewControlled*>(step); bound != nullptr && bound->HasController())
        bound->mTooltipEnabled = true;
    CloseTouchedGestures(step);
}

// Being disabled in the middle of an edit ends it here, so that no gesture stays open and the
// temporary tool does not persist. Tool 3 has to be tested before mTool is restored.
void StepSequencer::enablementChanged()
{
    SmartComponent::enablementChanged();
    if (IsEffectivelyEnabled())
        return;
    if (mTool == 3)
        SetDragEditingOfSteps(false);
    mTool = mSavedTool;
    CloseTouchedGestures(nullptr);
}

void StepSequencer::EraseAll()
{
    for (int i = 0; i < static_cast<int>(mSteps.size()); ++i)
        SetStepValue(i, mAttributes.mResetValue);
    CloseTouchedGestures(nullptr);
}

void StepSequencer::Randomize()
{
    // nextFloat gives values from 0 up to but not including 1, which already suits a step.
    for (int i = 0; i < static_cast<int>(mSteps.size()); ++i)
        SetStepValue(i, mRandom->nextFloat());
    CloseTouchedGestures(nullptr);
}

// Moves the step values by one place, with the value at the end wrapping round: 1 2 3 4 becomes 2
// 3 4 1 to the left and 4 1 2 3 to the right. All steps take part, including those past the active
// length, while links and accents stay where they are.
void StepSequencer::Shift(bool left)
{
    if (mNbSteps < 2 || mSteps.size() < 2)
        return;
    // All values are read before the first write; shifting in place would read steps that were
    // already overwritten.
    std::vector<float> values;
    for (const Step& step : mSteps)
        values.push_back(step.mSlider->GetStepValue());
    if (left)
        std::rotate(values.begin(), values.begin() + 1, values.end());
    else
        std::rotate(values.rbegin(), values.rbegin() + 1, values.rend());
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        SetStepValue(i, values[static_cast<std::size_t>(i)]);
    CloseTouchedGestures(nullptr);
}

void StepSequencer::ShiftLeft()
{
    Shift(true);
}

void StepSequencer::ShiftRight()
{
    Shift(false);
}

float StepSequencer::GridLineAlphaFactor(std::uint32_t divisions, std::uint32_t line)
{
    if (divisions < 12)
        return 1.0f;
    if (divisions == 12)
        return line % 3 == 0 ? 1.0f : 0.35f;
    if (divisions == 16)
        return line % 4 == 0 ? 1.0f : 0.35f;
    if (divisions == 32)
        return line % 8 == 0 ? 1.0f : (line % 4 == 0 ? 0.675f : 0.35f);
    return line % 8 == 0 ? 1.0f : 0.35f;
}

juce::Colour StepSequencer::GridLineColour(std::uint32_t line) const
{
    return ScaleAlpha(mAttributes.mGridColour, GridLineAlphaFactor(mHorizontalGrid, line));
}

void StepSequencer::PaintComponent(juce::Graphics& g)
{
    const int w = getWidth() - 2;
    const int h = getHeight() - 2;
    const std::uint32_t columns = AtLeastOne(mHorizontalGrid);
    juce::Colour last = mAttributes.mGridColour;
    for (std::uint32_t i = 0; i <= columns; ++i)
    {
        last = GridLineColour(i);
        g.setColour(last);
        // Signed 64-bit arithmetic keeps a large product from overflowing and a negative w, in a
        // component under 2 pixels wide, from turning into a huge unsigned value. Multiplying
        // before dividing spreads the rounding over the columns.
        g.drawRect(static_cast<int>(static_cast<std::int64_t>(i) * w / static_cast<std::int64_t>(columns)) + 1, 1, 2, h, 1);
    }
    // The top and bottom edges take the colour of the rightmost line, the last one drawn in the
    // loop.
    g.setColour(last);
    g.drawRect(1, 1, w, 2, 1);
    g.drawRect(1, h + 1, w, 2, 1);
    g.setColour(ScaleAlpha(mAttributes.mGridColour, 0.35f));
    const std::uint32_t rows = AtLeastOne(mVerticalGrid);
    // Starts at 1 and stops before `rows`, because the outer edges are already drawn.
    for (std::uint32_t j = 1; j < rows; ++j)
        g.drawRect(1, static_cast<int>(static_cast<std::int64_t>(j) * h / static_cast<std::int64_t>(rows)) + 1, w, 2, 1);
    juce::Colour previous {0u};
    // Backgrounds are painted in groups of four, the last one possibly shorter. Comparing with the
    // previous group's colour makes full and 0.6 alpha alternate: an opaque background gives 255,
    // 153, 255 and so on.
    for (std::size_t group = 0; group * 4 < mSteps.size(); ++group)
    {
        juce::Colour colour = mStepBackgroundColour;
        if (!mAttributes.mUniformStepsColour && group > 0 && colour == previous)
            colour = ScaleAlpha(colour, 0.6f);
        previous = colour;
        g.setColour(colour);
        for (std::size_t k = group * 4; k < std::min(mSteps.size(), group * 4 + 4); ++k)
            g.fillRect(mSteps[k].mComponent->getBounds());
    }
}

void StepSequencer::PaintOverlay(juce::Graphics& g)
{
    if (!mSteps.empty())
    {
        // Limits the clip to this block, so that the base overlay and the disabled fill at the end
        // cover the full component and not just the steps.
        const juce::Graphics::ScopedSaveState state(g);
        const int left = mSteps.front().mComponent->getX();
        const int right = mSteps.back().mComponent->getRight();
        g.reduceClipRegion(left, 0, right - left, getHeight());
        const float axisY = static_cast<float>(getHeight()) * 0.5f;
        if (mAttributes.mGlowOnAxis)
        {
            juce::Path axis;
            axis.startNewSubPath(0.0f, axisY);
            axis.lineTo(static_cast<float>(getWidth()), axisY);
            DrawGlowingPath(g, axis, 2.0f, 16.0f, mAttributes.mAxisColour);
        }
        else
        {
            g.setColour(mAttributes.mAxisColour);
            g.drawLine(0.0f, axisY, static_cast<float>(getWidth()), axisY, 2.0f);
        }
        if (mAttributes.mDrawGradient && mCurrentStep < static_cast<int>(mSteps.size()))
        {
            const SmartComponent* playing = mSteps[static_cast<std::size_t>(mCurrentStep)].mComponent;
            const float r = static_cast<float>(playing->getRight());
            const float w = static_cast<float>(playing->getWidth());
            const float alpha = std::clamp(mAttributes.mGradientAlpha, 0.0f, 1.0f);
            // The trail fades in over five widths of the playing step and is strongest at its
            // right edge. With 20 pixel steps from x = 0, step 7 ends at 160 and the trail runs
            // from 60 to 160. For the first five steps the fill begins at 0, already part of the
            // way into the gradient.
            g.setGradientFill(juce::ColourGradient(juce::Colour(0x00FFFFFFu), r - 5.0f * w, 0.0f,
                                                   mAttributes.mAxisColour.withAlpha(static_cast<std::uint8_t>(
                                                       juce::roundToInt(alpha * 255.0f))),
                                                   r, 0.0f, false));
            const float x0 = mCurrentStep >= 5 ? r - 5.0f * w : 0.0f;
            g.fillRect(juce::Rectangle<float>(x0, 0.0f, r - x0, static_cast<float>(getHeight())));
        }
        // Shades from the first inactive step to the end of the pattern. With 16 steps and 12
        // active, that is steps 12 to 15; at full length there is nothing to shade and no step to
        // index.
        if (mActiveSteps >= 0 && mActiveSteps < mNbSteps && mActiveSteps < static_cast<int>(mSteps.size()))
        {
            const SmartComponent* first = mSteps[static_cast<std::size_t>(mActiveSteps)].mComponent;
            g.setColour(mInactiveColour);
            g.fillRect(juce::Rectangle<int>::leftTopRightBottom(first->getX(), first->getY(), right,
                                                                mSteps.back().mComponent->getBottom()));
        }
    }
    SmartComponent::PaintOverlay(g);
    const auto* parent = getParentComponent();
    // Drawn last, so that it covers the steps, the trail and the base class overlay alike.
    if (!isEnabled() || (parent != nullptr && !parent->isEnabled()))
    {
        g.setColour(mDisabledColour);
        g.fillAll();
    }
}

} // namespace Corvell::JuceCorvellLib
