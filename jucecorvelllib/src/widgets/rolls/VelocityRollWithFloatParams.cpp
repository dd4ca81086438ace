/*
 * Shows the notes of a step sequence as a grid of sliders, one for each step and slot, found by
 * name among the children. Parameter roles decide a slider's visibility, colour and width. The
 * roll also listens to its sliders: a click selects one, and a press, drag or release on one is
 * replayed on the other highlighted sliders, so that they move together. The sliders must be
 * collected after loading before any of this has an effect, and a dispatch flag keeps replayed
 * events from being replayed again.
 */
#include "jucecorvelllib/src/widgets/rolls/VelocityRollWithFloatParams.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Covers the pitch indices 0 to 127, the range in which UpdateSlider shows a slider.
constexpr std::uint32_t kVelocityRows = 128;

void SetSliderAttribute(ISlider& slider, const char* name, const DeclarativeUI::AttributeValue& value)
{
    // An attribute the slider does not have, or one without a setter, is skipped silently, so a
    // misspelt name just has no effect.
    if (const DeclarativeUI::AttributeEntry* entry = slider.GetAttributesTable().FindEntry(name);
        entry != nullptr && entry->setter)
        entry->setter(slider, value);
}

/** `event` moved to `position` of `target`, pressed there too. */
juce::MouseEvent EventAt(const juce::MouseEvent& event, juce::Component& target, juce::Point<float> position,
                         juce::Point<float> press)
{
    // Time, modifiers, pressure and click count come from the original event, so the target sees
    // the same gesture at another place.
    return juce::MouseEvent(event.source, position, event.mods, event.pressure, event.orientation, event.rotation,
                            event.tiltX, event.tiltY, &target, &target, event.eventTime, press, event.mouseDownTime,
                            event.getNumberOfClicks(), event.mouseWasDraggedSinceMouseDown());
}

} // namespace

std::unique_ptr<DeclarativeUI::SmartComponent> VelocityRollWithFloatParams::Create(const XmlNode& element,
                                                                                   const std::string& title,
                                                                                   DeclarativeUI::SShared& shared)
{
    const CreatorAttributes read = ReadCreatorAttributes(element, title, shared);
    auto roll = std::make_unique<VelocityRollWithFloatParams>(title, shared.mParameterControllerGenerator, read.mDeclaration,
                                                              static_cast<std::uint32_t>(read.mSteps), read.mSlots,
                                                              read.mEdit);
    roll->ReadLookAttributes(element, read, shared);
    return roll;
}

// The slider table is still empty here; UpdateAfterChildrenLoading fills it once the children
// exist.
VelocityRollWithFloatParams::VelocityRollWithFloatParams(const std::string& name,
                                                         DeclarativeUI::IParameterControllerGenerator* generator,
                                                         const DeclarativeUI::ParamListDeclaration& declaration,
                                                         std::uint32_t steps, std::int32_t slots, bool editSelects)
    : PianoRollWithFloatParams(name, generator, declaration, kVelocityRows, steps, slots, editSelects,
                               "Velocity Roll : unable to find mandatory parameter : IsRunning, "
                               "PositionPointerCurrentStep, PositionPointerInStep, Pitch_Sx, Length_Sx, and Velocity_Sx"),
      ISmartComponentListener(name), mSlotCount(slots)
{
}

VelocityRollWithFloatParams::~VelocityRollWithFloatParams() = default;

void VelocityRollWithFloatParams::WriteModel()
{
    WriteTrackLength();
}

void VelocityRollWithFloatParams::NotifyEditedNote()
{
    // The qualified call goes straight to PianoRoll and bypasses an override in
    // PianoRollWithFloatParams.
    PianoRoll::NotifyEditedNote();
}

std::int32_t VelocityRollWithFloatParams::GetMaxParam1Value() const
{
    return 127;
}

bool VelocityRollWithFloatParams::SetParam1OfNote(std::int32_t row, std::int32_t start, float delta)
{
    return PianoRoll::SetParam1OfNote(row, start, delta);
}

// Gives null for an index past the table and for an entry without a component, so callers have to
// test the result.
ISlider* VelocityRollWithFloatParams::GetSlider(std::size_t index) const
{
    return index < mSliders.size() ? mSliders[index].getComponent() : nullptr;
}

// Finds the sliders by name and stores them step by step at step * slots + slot. In a roll named
// "Vel" with 4 slots, "Vel_Slider_S2_I1" goes to index 9. Throws if one is missing or is not an
// ISlider.
void VelocityRollWithFloatParams::UpdateAfterChildrenLoading()
{
    const std::int32_t steps = static_cast<std::int32_t>(mStepsCount);
    // A negative slot count is taken as 0, which leaves an empty table instead of a huge size.
    mSliders.assign(static_cast<std::size_t>(steps) * static_cast<std::size_t>(std::max(0, mSlotCount)), nullptr);
    const std::string prefix = getName().toStdString() + "_Slider_S";
    bool missing = false;
    for (std::int32_t s = 0; s < steps; ++s)
        for (std::int32_t k = 0; k < mSlotCount; ++k)
        {
            auto* slider = dynamic_cast<ISlider*>(
                FindChildComponent(prefix + std::to_string(s) + "_I" + std::to_string(k), true));
            missing = missing || slider == nullptr;
            mSliders[static_cast<std::size_t>(s * mSlotCount + k)] = slider;
        }
    if (missing)
        throw CException("Missing sliders", "Corvell::JuceCorvellLib::VelocityRollWithFloatParams", __LINE__);
    // Runs after the check, so no entry is null here and a failed load has registered no listener.
    for (const auto& slider : mSliders)
        slider->AddListener(this);
}

void VelocityRollWithFloatParams::UpdateChildrenBounds()
{
    PianoRollWithFloatParams::UpdateChildrenBounds();
    // Slider widths derive from the roll's width, so a resize has to recompute them. Before
    // loading the table is empty and nothing happens.
    for (std::size_t i = 0; i < mSliders.size(); ++i)
        UpdateSlider(static_cast<std::int32_t>(i));
}

void VelocityRollWithFloatParams::UpdateSlider(std::int32_t index)
{
    // Clamping keeps a negative index from turning into a huge unsigned one; the test below then
    // rejects it.
    ISlider* slider = GetSlider(static_cast<std::size_t>(std::max(0, index)));
    if (slider == nullptr || index < 0 || mSlotCount <= 0)
        return;
    const std::int32_t step = index / mSlotCount;
    // The pitch role is counted per slot, the step state per step: with 4 slots, index 9 reads
    // pitch role 9 and step state 2. A pitch index above 127 or a state of zero hides the slider.
    const bool shown = RoleIndex(mRoles[kPitchAt] + index) <= 127 && RoleValue(mRoles[kStepStateAt] + step) != 0.0f;
    if (!shown)
    {
        slider->setVisible(false);
        return;
    }
    slider->setVisible(true);
    SetSliderAttribute(*slider, "fader-color",
                       DeclarativeUI::AttributeValue(juce::Colour(GetNoteColour(RoleValue(mRoles[kVelocityAt] + index)))));
    // A roll of no steps shows no slider, so the step width never divides by zero.
    const float stepW = static_cast<float>(getWidth()) / static_cast<float>(mStepsCount);
    // The length index counts half steps from one: index 0 is half a step, 1 a whole one. With 640
    // pixels and 16 steps a step is 40 wide, so index 2 gives 1.5 * 40 = 60.
    const auto width = static_cast<int>(std::trunc(static_cast<float>(RoleIndex(mRoles[kLengthAt] + index) + 1) * 0.5f * stepW));
    slider->setSize(width, slider->getHeight());
    slider->repaint();
}

void VelocityRollWithFloatParams::ReadSlotRole(std::int32_t role)
{
    if (role >= mRoles[kStepStateAt])
        UpdateSlider((role - mRoles[kStepStateAt]) * mSlotCount);
    else
        UpdateSlider(SlotOfRole(role));
}

void VelocityRollWithFloatParams::AfterModelRead()
{
    // The sliders show the slots; the grid holds no note to drop.
}

void VelocityRollWithFloatParams::Highlight(std::int32_t step, std::int32_t slot)
{
    // The slot needs its own upper limit, because a larger one would reach into the next step:
    // with 4 slots, step 0 and slot 5 would give index 5, which is slot 1 of step 1. A step past
    // the end gets no slider below.
    if (step < 0 || slot < 0 || slot >= mSlotCount)
        return;
    // Listed twice, a slider would follow a drag twice.
    if (std::find(mHighlighted.begin(), mHighlighted.end(), std::array<std::int32_t, 2> {step, slot})
        != mHighlighted.end())
        return;
    ISlider* slider = GetSlider(static_cast<std::size_t>(step * mSlotCount + slot));
    if (slider == nullptr)
        return;
    SetSliderAttribute(*slider, "fader-border-color", DeclarativeUI::AttributeValue(juce::Colour(mEditedNoteColour)));
    SetSliderAttribute(*slider, "fader-border-thickness", DeclarativeUI::AttributeValue(2.0));
    // Raises the slider above its siblings so that they do not cover its border; false leaves the
    // keyboard focus where it is.
    slider->toFront(false);
    mHighlighted.push_back({step, slot});
}

void VelocityRollWithFloatParams::ClearHighlights()
{
    for (const auto& [step, slot] : mHighlighted)
        if (ISlider* slider = GetSlider(static_cast<std::size_t>(step * mSlotCount + slot)))
        {
            SetSliderAttribute(*slider, "fader-border-thickness", DeclarativeUI::AttributeValue(0.0));
            slider->repaint();
        }
    // Emptied after the loop, which needs the entries to find the borders to remove.
    mHighlighted.clear();
}

// The pair -1, -1 ends the selection. Another pair adds to it, so several calls in a row highlight
// several sliders, which then follow each other's drags.
void VelocityRollWithFloatParams::SetEditedNote(std::int32_t step, std::int32_t slot)
{
    if (step == -1 && slot == -1)
        ClearHighlights();
    else
        Highlight(step, slot);
}

std::int32_t VelocityRollWithFloatParams::SliderIndexOf(const DeclarativeUI::SmartComponent* component) const
{
    // The null test matters because an entry without a component is null too and would otherwise
    // match a null argument.
    for (std::size_t i = 0; i < mSliders.size(); ++i)
        if (component != nullptr && mSliders[i].getComponent() == component)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Lists the highlighted sliders except the one being dragged, in the order of highlighting. The
// mouse handlers rely on that order to pair each follower with its start point.
std::vector<ISlider*> VelocityRollWithFloatParams::Followers(const DeclarativeUI::SmartComponent* source) const
{
    std::vector<ISlider*> followers;
    for (const auto& [step, slot] : mHighlighted)
        if (ISlider* slider = GetSlider(static_cast<std::size_t>(step * mSlotCount + slot)); slider != nullptr && slider != source)
            followers.push_back(slider);
    return followers;
}

void VelocityRollWithFloatParams::onSmartComponentClicked(DeclarativeUI::SmartComponent* source, const juce::MouseEvent&)
{
    // Ignores clicks raised while events are being replayed, which would otherwise change the
    // selection in the middle of a drag.
    if (mDispatching || mSlotCount <= 0)
        return;
    const std::int32_t index = SliderIndexOf(source);
    if (index < 0)
        return;
    const std::array<std::int32_t, 2> slot {index / mSlotCount, index % mSlotCount};
    // A click on a highlighted slider keeps the whole group; a click on another one replaces it.
    if (std::find(mHighlighted.begin(), mHighlighted.end(), slot) != mHighlighted.end())
        return;
    // Receivers first hear that the old selection ends, then the new step and slot; with 4 slots,
    // index 9 is step 2, slot 1.
    mCurrentNoteChanged(-1, -1);
    mCurrentNoteChanged(slot[0], slot[1]);
    // Done here as well, so that one slider ends up highlighted whether or not a receiver calls
    // SetEditedNote.
    ClearHighlights();
    Highlight(slot[0], slot[1]);
}

void VelocityRollWithFloatParams::onSmartComponentMouseDown(DeclarativeUI::SmartComponent* source,
                                                            const juce::MouseEvent& event)
{
    if (mDispatching || dynamic_cast<ISlider*>(source) == nullptr)
        return;
    mFollowerStarts.clear();
    // Set before the first replayed press, since this roll listens to the followers too and would
    // be called again by them. The flag is restored on leaving, also by an exception.
    const juce::ScopedValueSetter<bool> dispatching(mDispatching, true);
    for (ISlider* follower : Followers(source))
    {
        const float value = follower->GetShownValue();
        // Each follower is pressed at the centre of its own value and not at the pointer, so it
        // moves on from its present value. A reversed slider has its value mirrored: 0.2 is looked
        // up at 0.8.
        const juce::Point<float> start = follower->GetValueRect(follower->mReverse ? 1.0f - value : value, 0.0f).getCentre();
        mFollowerStarts.push_back(start);
        follower->mouseDown(EventAt(event, *follower, start, start));
    }
}

void VelocityRollWithFloatParams::ForwardToFollowers(Forward kind, DeclarativeUI::SmartComponent* source,
                                                     const juce::MouseEvent& event)
{
    if (mDispatching || dynamic_cast<ISlider*>(source) == nullptr)
        return;
    // Followers get the distance from the press, in whole pixels. A move from (10, 50) to (10.4,
    // 30.2) becomes (0, -20), so a follower pressed at (8, 70) is dragged to (8, 50).
    const juce::Point<float> moved = (event.position - event.mouseDownPosition).roundToInt().toFloat();
    const juce::ScopedValueSetter<bool> dispatching(mDispatching, true);
    const std::vector<ISlider*> followers = Followers(source);
    // Both sizes limit the loop, because the highlights may have changed since the press recorded
    // the start points.
    for (std::size_t i = 0; i < followers.size() && i < mFollowerStarts.size(); ++i)
    {
        const juce::MouseEvent forwarded = EventAt(event, *followers[i], mFollowerStarts[i] + moved, mFollowerStarts[i]);
        if (kind == Forward::Drag)
            followers[i]->mouseDrag(forwarded);
        else
            followers[i]->mouseUp(forwarded);
    }
}

void VelocityRollWithFloatParams::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* source,
                                                            const juce::MouseEvent& event)
{
    ForwardToFollowers(Forward::Drag, source, event);
}

void VelocityRollWithFloatParams::onSmartComponentMouseUp(DeclarativeUI::SmartComponent* source,
                                                          const juce::MouseEvent& event)
{
    // Ends the gesture on the followers as well; their start points stay stored until the next
    // press clears them.
    ForwardToFollowers(Forward::Up, source, event);
}

} // namespace Corvell::JuceCorvellLib
