/*
 * Keeps a piano roll's notes in individual float parameters, with a fixed number of slots per
 * step. Creation reads the counts first, because they fix the role names, the role table and the
 * grid sizes, and reads the look attributes once the object exists. Edits live in the three grids,
 * and WriteModel packs them into slots from the lowest pitch up. In the other direction,
 * UpdateViewFromModel turns a changed parameter into its step and rereads that whole step into the
 * grids. Names, table and slot order must agree, or values land in the wrong parameter.
 */
#include "jucecorvelllib/src/widgets/rolls/PianoRollWithFloatParams.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Step first, then slot, both from zero: "Pitch", 3 and 1 give "Pitch_S3_I1".
std::string SlotName(const char* kind, std::int32_t step, std::int32_t slot)
{
    return std::string(kind) + "_S" + std::to_string(step) + "_I" + std::to_string(slot);
}

} // namespace

// Gives the first role index of each block, in the order in which RoleNames lists the names;
// change both together. With 16 steps of 6 slots a block is 96 long: pitch starts at 3, length at
// 99, velocity at 195, step state at 291, then track length 307, on/off 308 and the end, 309,
// which equals the number of names.
PianoRollWithFloatParams::RoleTable PianoRollWithFloatParams::MakeRoleTable(std::int32_t steps, std::int32_t slots)
{
    const std::int32_t perBlock = steps * slots;
    RoleTable table {};
    table[kIsRunningAt] = 0;
    table[kCurrentStepAt] = 1;
    table[kInStepPositionAt] = 2;
    table[kPitchAt] = 3;
    table[kLengthAt] = 3 + perBlock;
    table[kVelocityAt] = 3 + 2 * perBlock;
    table[kStepStateAt] = 3 + 3 * perBlock;
    table[kTrackLengthAt] = 3 + 3 * perBlock + steps;
    table[kOnOffAt] = 4 + 3 * perBlock + steps;
    table[kEndAt] = 5 + 3 * perBlock + steps;
    return table;
}

std::vector<std::string> PianoRollWithFloatParams::RoleNames(std::int32_t steps, std::int32_t slots)
{
    std::vector<std::string> names {"IsRunning", "PositionPointerCurrentStep", "PositionPointerInStep"};
    // Slots vary fastest within a step, which is what lets SlotRole compute an index as step times
    // slots plus slot.
    for (const char* kind : {"Pitch", "Length", "Velocity"})
        for (std::int32_t s = 0; s < steps; ++s)
            for (std::int32_t k = 0; k < slots; ++k)
                names.push_back(SlotName(kind, s, k));
    for (std::int32_t s = 0; s < steps; ++s)
        names.push_back("StepState_S" + std::to_string(s));
    names.emplace_back("TrackLength");
    names.emplace_back("OnOff");
    return names;
}

// Gathers what the constructor needs before there is an object, since the role names go to the
// base class constructor. Throws when the layout is too large.
PianoRollWithFloatParams::CreatorAttributes PianoRollWithFloatParams::ReadCreatorAttributes(
    const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    CreatorAttributes read;
    read.mStyle = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const auto& constants = shared.mNumericConstants;
    // Negative counts would wrap into billions of steps or slots.
    read.mSteps =
        std::max(0, Corvell::JuceCorvellLib::GetAttribute<int>("steps-count", &element, read.mStyle, 64, constants, INT_MAX));
    read.mSlots = std::max(0, Corvell::JuceCorvellLib::GetAttribute<int>("max-steps-per-column", &element, read.mStyle, 6,
                                                                         constants, INT_MAX));
    // One role name per slot and per step: a layout past this would overflow the int role
    // indexes, or build billions of names before any check could fail.
    const auto slotCount = static_cast<std::int64_t>(read.mSteps) * static_cast<std::int64_t>(read.mSlots);
    // Steps are checked on their own too: with 0 slots the product is 0, yet a step state name is
    // still built per step.
    if (read.mSteps > kMaxNoteSlots || slotCount > kMaxNoteSlots)
        CORVELL_THROW(title + " : too many note slots: " + std::to_string(read.mSteps) + " steps of "
                      + std::to_string(read.mSlots) + " (at most " + std::to_string(kMaxNoteSlots) + ")");
    read.mEdit = GetBoolAttributeOrDefault("edit", &element, read.mStyle, false, constants);
    read.mDeclaration = {RoleNames(read.mSteps, read.mSlots), parameters.mNames, parameters.mIds};
    return read;
}

void PianoRollWithFloatParams::ReadLookAttributes(const XmlNode& element, const CreatorAttributes& read,
                                                  DeclarativeUI::SShared& shared)
{
    ReadLookAndEditAttributes(element, read.mStyle, shared, read.mSlots);
    // The polyphony is the slot count of the role layout, whatever the look attributes say.
    mMaxStepsPerColumn = read.mSlots;
}

// Checks the sizes before constructing, so an oversized element throws before its grids are
// allocated. The caller owns the returned roll.
std::unique_ptr<DeclarativeUI::SmartComponent> PianoRollWithFloatParams::Create(const XmlNode& element,
                                                                                const std::string& title,
                                                                                DeclarativeUI::SShared& shared)
{
    const CreatorAttributes read = ReadCreatorAttributes(element, title, shared);
    const XmlNode* style = read.mStyle;
    const auto& constants = shared.mNumericConstants;
    const int rows = std::max(0, Corvell::JuceCorvellLib::GetAttribute<int>("rows-count", &element, style, 128, constants, INT_MAX));
    // Three grids of rows × steps floats, filled at construction.
    if (static_cast<std::int64_t>(rows) * read.mSteps > kMaxGridCells)
        CORVELL_THROW(title + " : too many cells: " + std::to_string(rows) + " rows of " + std::to_string(read.mSteps)
                      + " steps (at most " + std::to_string(kMaxGridCells) + ")");
    auto roll = std::make_unique<PianoRollWithFloatParams>(title, shared.mParameterControllerGenerator, read.mDeclaration,
                                                           static_cast<std::uint32_t>(rows),
                                                           static_cast<std::uint32_t>(read.mSteps), read.mSlots, read.mEdit);
    roll->ReadLookAttributes(element, read, shared);
    // Affects the slots a step leaves unused: WriteModel sets their pitch to 1.0, and
    // ReadStepFromModel resets param1 to 1.0 across the column it rereads.
    roll->mPitchReset = GetBoolAttributeOrDefault("PitchReset", &element, style, true, constants);
    return roll;
}

PianoRollWithFloatParams::PianoRollWithFloatParams(const std::string& name,
                                                   DeclarativeUI::IParameterControllerGenerator* generator,
                                                   const DeclarativeUI::ParamListDeclaration& declaration,
                                                   std::uint32_t rows, std::uint32_t steps, std::int32_t slots,
                                                   bool editSelects)
    : PianoRollWithFloatParams(name, generator, declaration, rows, steps, slots, editSelects,
                               "Piano Roll : unable to find mandatory parameter : IsRunning, PositionPointerCurrentStep, "
                               "PositionPointerInStep, Pitch_S_x_Ix, Length_S_x_Ix, and Velocity_S_x_Ix")
{
}

// The declaration must list its roles as RoleNames does for the same steps and slots: mRoles is
// computed from the counts alone and is not compared with the names. The caller supplies the text
// thrown when a role is missing.
PianoRollWithFloatParams::PianoRollWithFloatParams(const std::string& name,
                                                   DeclarativeUI::IParameterControllerGenerator* generator,
                                                   const DeclarativeUI::ParamListDeclaration& declaration,
                                                   std::uint32_t rows, std::uint32_t steps, std::int32_t slots,
                                                   bool editSelects, const char* missingRoles)
    : PianoRoll(name, generator, declaration, rows, steps, editSelects, false), mSlots(slots),
      mRoles(MakeRoleTable(static_cast<std::int32_t>(steps), slots))
{
    // Tests just the first role of a block, so later slots may be unbound; RoleValue, RoleIndex
    // and SetIfDifferent check for that themselves.
    for (std::size_t block = kIsRunningAt; block <= kOnOffAt; ++block)
        if (!IsRoleBound(mRoles[block]))
            throw CException(missingRoles, "Corvell::JuceCorvellLib::PianoRollWithFloatParams", __LINE__);
    mTrackLengthRole = mRoles[kTrackLengthAt];
    // Signal and slot both pass step, then slot; -1, -1 stands for no note.
    RegisterSignal<void(int, int)>("CurentNoteChanged", &mCurrentNoteChanged);
    RegisterSlot<void(int, int)>("SetEditedNote",
                                 std::function<void(int, int)>([this](int step, int slot) { SetEditedNote(step, slot); }));
    const auto r = static_cast<std::int32_t>(rows);
    const auto s = static_cast<std::int32_t>(steps);
    // Length 0 marks an empty cell, so the roll starts without notes. WriteModel skips such cells,
    // so the 1.0 and 0.8 filled in here are not sent for them.
    mStateGrid.Allocate(r, s, 0.0f);
    mParam1Grid.Allocate(r, s, 1.0f);
    mParam2Grid.Allocate(r, s, 0.8f);
    mMaxStepsPerColumn = slots;
}

PianoRollWithFloatParams::~PianoRollWithFloatParams() = default;

// Valid for the pitch, length and velocity blocks. Nothing is range checked, and a slot of mSlots
// would name the next step's first slot. With 16 steps of 6 slots, length at step 2, slot 1 is 99
// + 2 * 6 + 1 = 112.
std::int32_t PianoRollWithFloatParams::SlotRole(Block block, std::int32_t step, std::int32_t slot) const noexcept
{
    return mRoles[block] + step * mSlots + slot;
}

float PianoRollWithFloatParams::RoleValue(std::int32_t role) const
{
    return IsRoleBound(role) ? GetParameterControllerAt(role).GetValue() : 0.0f;
}

std::int32_t PianoRollWithFloatParams::RoleIndex(std::int32_t role) const
{
    return IsRoleBound(role) ? GetParameterControllerAt(role).GetDiscreteIndex() : 0;
}

// WriteModel passes through here for every slot it fills, so the exact comparison keeps an edit of
// one note from opening host gestures on parameters that did not change.
void PianoRollWithFloatParams::SetIfDifferent(std::int32_t role, float value)
{
    if (!IsRoleBound(role))
        return;
    DeclarativeUI::IParameterController& controller = GetParameterControllerAt(role);
    if (controller.GetValue() == value)
        return;
    // Each slot is a plain host parameter: the host records an edit only inside a gesture.
    DeclarativeUI::ParamGesture gesture(controller);
    controller.SetValue(value, false);
}

// Pitch follows from the row here, and WriteModel overwrites param1 accordingly, so a change aimed
// at param1 is applied to param2, the velocity.
bool PianoRollWithFloatParams::SetParam1OfNote(std::int32_t row, std::int32_t start, float delta)
{
    return SetParam2OfNote(row, start, delta);
}

// Sends the grids to the parameters. Slots are handed out per step from the bottom row up, so slot
// 0 holds the lowest note; EmitSlotOf counts in the same order and has to change along with this.
void PianoRollWithFloatParams::WriteModel()
{
    const auto rows = static_cast<std::int32_t>(mRowsCount);
    const auto steps = static_cast<std::int32_t>(mStepsCount);
    for (std::int32_t s = 0; s < steps; ++s)
    {
        std::int32_t k = 0;
        for (std::int32_t j = 0; j < rows; ++j)
        {
            // Row 0 is the top, while j counts pitches from the bottom: with 128 rows, pitch 60 is
            // row 67.
            const std::int32_t r = rows - 1 - j;
            const float length = mStateGrid.At(r, s);
            if (length <= 0.0f)
                continue;
            float& pitch = mParam1Grid.At(r, s);
            pitch = static_cast<float>(j) / static_cast<float>(rows);
            // Past the slots there is no parameter left to hold the note.
            if (k < mSlots)
            {
                // Length is sent as half steps minus one over 127: 1.5 steps give trunc(2.0) = 2,
                // so 2/127. With mLengthInHalfSteps set, reading index 2 back gives (2 + 1) * 0.5
                // = 1.5.
                SetIfDifferent(SlotRole(kLengthAt, s, k), std::trunc(2.0f * length - 1.0f) * (1.0f / 127.0f));
                SetIfDifferent(SlotRole(kPitchAt, s, k), pitch);
                SetIfDifferent(SlotRole(kVelocityAt, s, k), mParam2Grid.At(r, s));
            }
            // Counts notes beyond the slots as well; they stay in the grid but reach no parameter.
            ++k;
        }
        if (mPitchReset)
            for (std::int32_t free = k; free < mSlots; ++free)
                SetIfDifferent(SlotRole(kPitchAt, s, free), 1.0f);
        // Reading stops at this flag when it is off, so lengths and velocities left over in the
        // slots of an emptied step do no harm.
        SetIfDifferent(mRoles[kStepStateAt] + s, k > 0 ? 1.0f : 0.0f);
    }
    WriteTrackLength();
}

// A data parameter receives the lengths of all rows as raw float bytes; a plain one can hold a
// single number, taken from the first row.
void PianoRollWithFloatParams::WriteTrackLength()
{
    const std::int32_t lengthRole = mRoles[kTrackLengthAt];
    if (auto* data = dynamic_cast<DeclarativeUI::IDataParameterController*>(&GetParameterControllerAt(lengthRole));
        data != nullptr && data->IsDataParameter())
    {
        GetParameterControllerAt(lengthRole)
            .SetValueData(reinterpret_cast<const std::uint8_t*>(mTrackLengths.data()), mTrackLengths.size() * sizeof(float),
                          false);
        return;
    }
    // Maps 1..steps onto 0..1: length 12 of 16 gives 11/15. A single step would divide by zero, so
    // it sends 0.
    const float value = mStepsCount == 1 || mTrackLengths.empty()
                          ? 0.0f
                          : (mTrackLengths[0] - 1.0f) / static_cast<float>(mStepsCount - 1);
    SetIfDifferent(lengthRole, value);
}

// Rebuilds one column: it is emptied first, then filled from the slots, so notes that no longer
// exist in the parameters vanish. If two slots hold the same pitch, the later one wins.
void PianoRollWithFloatParams::ReadStepFromModel(std::int32_t step)
{
    const auto rows = static_cast<std::int32_t>(mRowsCount);
    if (step < 0 || step >= static_cast<std::int32_t>(mStepsCount))
        return;
    // Unless mResetParam2 is set, the empty cells of the column take on slot 0's velocity too.
    const float firstVelocity = RoleValue(SlotRole(kVelocityAt, step, 0));
    for (std::int32_t r = 0; r < rows; ++r)
    {
        mStateGrid.At(r, step) = 0.0f;
        if (mPitchReset)
            mParam1Grid.At(r, step) = 1.0f;
        mParam2Grid.At(r, step) = mResetParam2 ? 0.0f : firstVelocity;
    }
    if (RoleValue(mRoles[kStepStateAt] + step) <= 0.5f)
        return;
    for (std::int32_t k = 0; k < mSlots; ++k)
    {
        const std::int32_t pitch = RoleIndex(SlotRole(kPitchAt, step, k));
        // A pitch without a row is skipped, as the mirrored row below would fall outside the grid.
        if (pitch < 0 || pitch > rows - 1)
            continue;
        const std::int32_t row = rows - 1 - pitch;
        const auto length = static_cast<float>(RoleIndex(SlotRole(kLengthAt, step, k)) + 1);
        mStateGrid.At(row, step) = mLengthInHalfSteps ? length * 0.5f : length;
        mParam1Grid.At(row, step) = static_cast<float>(pitch) / static_cast<float>(rows);
        mParam2Grid.At(row, step) = RoleValue(SlotRole(kVelocityAt, step, k));
    }
}

// Returns the offset within the block, step times slots plus slot, not the slot alone;
// ReadSlotRole divides it to get the step. Blocks are tested from the highest start down. With 16
// steps of 6 slots, role 112 is in the length block: 112 - 99 = 13, and 13 / 6 is step 2. Roles
// from step state upwards must not be passed in.
std::int32_t PianoRollWithFloatParams::SlotOfRole(std::int32_t role) const noexcept
{
    const Block block = role >= mRoles[kVelocityAt] ? kVelocityAt : role >= mRoles[kLengthAt] ? kLengthAt : kPitchAt;
    return role - mRoles[block];
}

// Returns true when the role was one of these two and has been dealt with; false leaves it to
// ReadSlotRole.
bool PianoRollWithFloatParams::ReadOnOffOrTrackLength(std::int32_t role)
{
    if (role == mRoles[kOnOffAt])
    {
        mOnOff = RoleValue(role) >= 0.5f;
        return true;
    }
    if (role != mRoles[kTrackLengthAt])
        return false;
    const auto length = static_cast<float>(RoleIndex(role) + 1);
    if (std::any_of(mTrackLengths.begin(), mTrackLengths.end(), [length](float v) { return v != length; }))
        std::fill(mTrackLengths.begin(), mTrackLengths.end(), length);
    return true;
}

void PianoRollWithFloatParams::UpdateViewFromModel(std::int32_t paramId)
{
    const std::int32_t role = RoleOfParamId(paramId);
    if (role < 0)
        return;
    // The three transport roles hold the lowest indexes, so one comparison picks them out for the
    // base class.
    if (role <= mRoles[kInStepPositionAt])
    {
        PianoRoll::UpdateViewFromModel(paramId);
        return;
    }
    if (!ReadOnOffOrTrackLength(role))
        ReadSlotRole(role);
    // Has to follow the reading above, because it judges the edited note and the selection by the
    // refreshed grid.
    AfterModelRead();
    repaint();
}

void PianoRollWithFloatParams::ReadSlotRole(std::int32_t role)
{
    // Step state lies above the slot blocks and has one role per step, so it is tested first and
    // needs no division. The mSlots test below prevents a division by zero.
    if (role >= mRoles[kStepStateAt])
        ReadStepFromModel(role - mRoles[kStepStateAt]);
    else if (mSlots > 0)
        ReadStepFromModel(SlotOfRole(role) / mSlots);
}

// Forgets the edited note once its cell is empty. A single vanished cell drops the entire
// selection, not just that cell. Comparing with exactly 0 works because ReadStepFromModel clears
// cells to exactly that value.
void PianoRollWithFloatParams::AfterModelRead()
{
    const PianoRollCell edited = GetEditedNote();
    if (edited.IsSet() && mStateGrid.Contains(edited.mRow, edited.mStep) && mStateGrid.At(edited.mRow, edited.mStep) == 0.0f)
    {
        mSelection.clear();
        mCurrentNote = {-1, -1};
        mSelectedNote = {};
        ClearEditedNote();
    }
    if (std::any_of(mSelection.begin(), mSelection.end(), [this](const PianoRollCell& cell) {
            return !mStateGrid.Contains(cell.mRow, cell.mStep) || mStateGrid.At(cell.mRow, cell.mStep) == 0.0f;
        }))
        mSelection.clear();
}

// Finds a note's slot by counting the notes below it in its step: with notes at rows 67 and 60 of
// step 3, row 67 is slot 0 and row 60 emits 3, 1. A cell without a note emits nothing.
void PianoRollWithFloatParams::EmitSlotOf(std::int32_t row, std::int32_t step)
{
    if (row < 0 || step < 0)
    {
        // Signals the loss of a current note once; after the reset, further calls stay silent.
        if (mCurrentNote[0] >= 0)
        {
            mCurrentNote = {-1, -1};
            mCurrentNoteChanged(-1, -1);
        }
        return;
    }
    std::int32_t count = 0;
    for (std::int32_t r = static_cast<std::int32_t>(mRowsCount) - 1; r >= 0; --r)
    {
        if (!mStateGrid.Contains(r, step) || mStateGrid.At(r, step) <= 0.0f)
            continue;
        if (r == row)
        {
            mCurrentNoteChanged(step, count);
            return;
        }
        ++count;
    }
}

// Listeners get -1, -1 before the new notes, so they can drop the old ones first. A selection
// takes precedence over the single edited note.
void PianoRollWithFloatParams::NotifyEditedNote()
{
    PianoRoll::NotifyEditedNote();
    mCurrentNoteChanged(-1, -1);
    if (!mSelection.empty())
    {
        mCurrentNoteChanged(-1, -1);
        for (const PianoRollCell& cell : mSelection)
            EmitSlotOf(cell.mRow, cell.mStep);
    }
    else if (GetEditedNote().IsSet())
        EmitSlotOf(mEditedRow, mEditedStep);
}

// Scale that turns a stored pitch fraction back into a note number: with 128 rows, pitch 60 is
// stored as 0.46875, and 0.46875 * 128 = 60.
std::int32_t PianoRollWithFloatParams::GetMaxParam1Value() const
{
    return 128;
}

// Velocity changes saturation alone, from 40% of the base at 0 through 70% at 0.5 to the full
// value at 1, so quiet notes look paler but do not lose all their colour. The cap holds for
// velocities above 1.
std::uint32_t PianoRollWithFloatParams::GetNoteColour(float velocity) const
{
    const juce::Colour base(mStepsColour);
    return juce::Colour::fromHSV(base.getHue(), std::min(1.0f, base.getSaturation() * (0.6f * velocity + 0.4f)),
                                 base.getBrightness(), base.getFloatAlpha())
        .getARGB();
}

// Selects a note from outside by step and slot; -1, -1 clears edit and selection. The selecting
// path sets the fields directly and does not call NotifyEditedNote, so a listener that answers the
// signal through this slot starts no loop.
void PianoRollWithFloatParams::SetEditedNote(std::int32_t step, std::int32_t slot)
{
    if (step == -1 && slot == -1)
    {
        ClearEditedNote();
        mSelection.clear();
        mCurrentNote = {-1, -1};
        mSelectedNote = {};
        repaint();
        return;
    }
    // A slot outside the layout names no parameter.
    if (step < 0 || slot < 0 || step >= static_cast<std::int32_t>(mStepsCount) || slot >= mSlots)
        return;
    const std::int32_t pitch = RoleIndex(SlotRole(kPitchAt, step, slot));
    const auto rows = static_cast<std::int32_t>(mRowsCount);
    if (pitch < 0 || pitch > rows - 1)
        return;
    mEditedRow = rows - 1 - pitch;
    mEditedStep = step;
    mSelectedNote = {mEditedRow, step};
    // Equal lengths mean no resize is pending. The value comes from the grid, so an empty cell
    // gives 0 and the edit outline is not drawn.
    mOriginalLength = mEditedLength = mStateGrid.At(mEditedRow, step);
    mCurrentNote = {step, slot};
    repaint();
}

} // namespace Corvell::JuceCorvellLib
