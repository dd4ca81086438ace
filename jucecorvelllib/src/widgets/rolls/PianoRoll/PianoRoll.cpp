/*
 * Holds a rows-by-steps grid of note lengths, two optional grids of per-cell parameters and
 * per-row track lengths and play positions, and keeps these copies in step with the bound
 * parameter controllers. Create builds the roll from XML: the constructor checks block sizes and
 * sizes the copies, then the look and edit attributes are read. Model changes enter through
 * UpdateViewFromModel, which turns a parameter id into a role and cleans the values; edits leave
 * through WriteGrid and WriteModel as raw float bytes. Slots change the selected or hovered cell,
 * and signals report the edited note and the current step.
 */
#include "jucecorvelllib/src/widgets/rolls/PianoRoll/PianoRoll.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/rolls/PianoRoll/PianoRollNames.h"

#include "basictools/log/CLog.h"
#include "basictools/midi/MidiNoteNames.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace Corvell::JuceCorvellLib
{

namespace
{

constexpr const char* kSource = "jucecorvelllib/src/widgets/PianoRoll";

// Throws rather than returns, so code after a failed check may rely on the condition it tested.
// The line is the caller's own __LINE__, not one inside this helper.
[[noreturn]] void Fail(const std::string& message, int line)
{
    throw CException(message, kSource, line);
}

// Cuts toward zero, so 15.5 gives 15 and -1 stays -1. Converting a NaN or a value outside the int
// range is undefined in C++, so the argument must already have gone through KeptInRange.
std::int32_t Trunc(float value)
{
    return static_cast<std::int32_t>(value);
}

/** A value from the host or a preset, kept in the range its copy holds: NaN gives `nan`. */
float KeptInRange(float value, float low, float high, float nan)
{
    // The NaN test has to come first: comparisons with NaN are false, so std::clamp would hand it
    // back unchanged. std::clamp also requires low <= high, which is why callers pass max(0, steps
    // - 1) as the upper end.
    return std::isnan(value) ? nan : std::clamp(value, low, high);
}

/** A slot's value kept in the range the copies of the parameter blocks keep, so a NaN or huge
    value from another widget never reaches the float-to-int conversions; a NaN gives nothing. */
std::optional<float> SlotCellValue(double value, double high)
{
    if (std::isnan(value))
        return std::nullopt;
    // Infinities end up at 0 or at `high`, and with a `high` of 1.0 a value of 1.7 is stored as
    // 1.0. The clamp runs in double, before the narrowing to float.
    return static_cast<float>(std::clamp(value, 0.0, high));
}

} // namespace

//==============================================================================
// PianoRollGrid

void PianoRollGrid::Allocate(std::int32_t rows, std::int32_t steps, float value)
{
    // Negative counts become 0, which gives an empty grid instead of a huge unsigned size.
    mRows = std::max(rows, 0);
    mSteps = std::max(steps, 0);
    // Both factors are widened before multiplying, so the product is not formed in 32 bits. The
    // assign replaces all earlier cell contents.
    mCells.assign(static_cast<std::size_t>(mRows) * static_cast<std::size_t>(mSteps), value);
}

//==============================================================================
// Creation

const std::vector<std::string>& PianoRoll::RoleNames()
{
    return PianoRollNames::kRoleNames;
}

std::string PianoRoll::NoteName(std::int32_t note)
{
    // The range test must precede the narrowing cast: 300 would otherwise wrap to 44 and return
    // the name of a different note. Notes out of range give an empty string.
    if (note < 0 || note > 127)
        return {};
    return GetMidiNoteName(static_cast<std::uint8_t>(note));
}

// Chooses between two forms of the roll by the parameter type attribute. The float form is handed
// over whole to floatCreator, while the data form, also the default, is built here with its
// parameters checked. A configuration that does not fit throws instead of returning null.
std::unique_ptr<DeclarativeUI::SmartComponent> PianoRoll::Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared,
                                                                 FloatParamsCreator floatCreator)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const std::string type =
        shared.GetOptionalStringAttribute(PianoRollNames::kParamType, &element, style, PianoRollNames::kTypeData);
    if (type == PianoRollNames::kTypeFloat)
    {
        if (floatCreator == nullptr)
            Fail(title + " : no float-parameter piano roll available", __LINE__);
        return floatCreator(element, title, shared);
    }
    // INT_MAX is passed as the limit for both counts because they are later cast to int32 for the
    // grid loops and the edit arithmetic.
    const auto rows = Corvell::JuceCorvellLib::GetAttribute<unsigned>(PianoRollNames::kRowsCount, &element, style, 4u, shared.mNumericConstants,
                                             static_cast<unsigned>(INT_MAX));
    const auto steps = Corvell::JuceCorvellLib::GetAttribute<unsigned>(PianoRollNames::kStepsCount, &element, style, 32u,
                                              shared.mNumericConstants, static_cast<unsigned>(INT_MAX));
    const bool edit = GetBoolAttributeOrDefault(PianoRollNames::kEdit, &element, style, false, shared.mNumericConstants);
    auto roll = std::make_unique<PianoRoll>(
        title, parameters.mGenerator,
        DeclarativeUI::ParamListDeclaration {RoleNames(), parameters.mNames, parameters.mIds}, rows, steps, edit, true);
    // Runs on the finished object, since it uses the member values as defaults. The row count is
    // passed as the default for the steps allowed per column.
    roll->ReadLookAndEditAttributes(element, style, shared, static_cast<std::int32_t>(rows));
    return roll;
}

PianoRoll::PianoRoll(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const DeclarativeUI::ParamListDeclaration& declaration, std::uint32_t rows, std::uint32_t steps,
                     bool editSelects, bool checkParameters)
    : SmartComponent(name),
      IViewControlledWithParamList(generator, this, declaration),
      mRowsCount(rows),
      mStepsCount(steps),
      mEditSelects(editSelects),
      mEditedNoteOnSignal(std::make_unique<boost::signals2::signal<void(int)>>()),
      mEditedLengthSignal(std::make_unique<boost::signals2::signal<void(double)>>()),
      mEditedParam1Signal(std::make_unique<boost::signals2::signal<void(double)>>()),
      mEditedParam2Signal(std::make_unique<boost::signals2::signal<void(double)>>()),
      mEditedStepInfoSignal(std::make_unique<boost::signals2::signal<void(const std::string&)>>()),
      mCurrentStepChangedSignal(std::make_unique<boost::signals2::signal<void(int)>>())
{
    // CheckParameters also allocates the grids, so a caller passing false gets a roll whose three
    // grids have not been sized here.
    if (checkParameters)
        CheckParameters();
    // These three vectors get one entry per row, and CopyDataInto later takes their size as the
    // expected block size. Each row starts at full length.
    mTrackLengths.assign(rows, static_cast<float>(steps));
    // -1 lies before the first step, so no step is current until the model supplies one.
    mCurrentSteps.assign(rows, -1.0f);
    mInStepPositions.assign(rows, 0.0f);
    // Must follow the creation of the signals in the initialiser list, because their raw pointers
    // are registered here.
    RegisterSignalsAndSlots();
}

PianoRoll::~PianoRoll()
{
    // Called in the destructor body, while the members still exist: the registered slots capture
    // this and refer to its grids.
    EndSlotLifetime();
}

// Checks the bound parameters against the row and step counts and sizes the grids to match.
// IsRunning, the two position roles and the state are mandatory; the parameter grids are optional;
// polyrhythm brings in further size checks on the per-row blocks.
void PianoRoll::CheckParameters()
{
    // Counts through role numbers, so the mandatory roles must stay consecutive from kIsRunning to
    // kSequencerState. A renumbered or inserted role changes what is mandatory.
    for (std::int32_t role = kIsRunning; role <= kSequencerState; ++role)
        if (!IsRoleBound(role))
            Fail("Piano Roll : unable to find mandatory parameter(s) : IsRunning, PositionPointerCurrentStep, "
                 "PositionPointerInStep, SequencerState",
                 __LINE__);
    const auto rows = static_cast<std::int32_t>(mRowsCount);
    const auto steps = static_cast<std::int32_t>(mStepsCount);
    // A controller without the data interface counts as 0 bytes, so binding a plain value where a
    // block is needed fails the same comparison as a block of the wrong size.
    const auto expectSize = [this](std::int32_t role, std::size_t bytes) {
        std::size_t size = 0;
        if (auto* data = dynamic_cast<DeclarativeUI::IDataParameterController*>(&GetParameterControllerAt(role)))
            size = data->GetValueBytes().size();
        if (size != bytes)
            Fail("Piano Roll : Parameter " + RoleNames()[static_cast<std::size_t>(role)] + " expected size is "
                     + std::to_string(bytes),
                 __LINE__);
    };
    // One float per cell: 4 rows of 32 steps need 4 * 32 * 4 = 512 bytes.
    const std::size_t gridBytes = static_cast<std::size_t>(mRowsCount) * mStepsCount * sizeof(float);
    // Indexed by role - kSequencerState, so this order must match the role numbers of the state,
    // first parameter and second parameter.
    const std::array<PianoRollGrid*, 3> grids {&mStateGrid, &mParam1Grid, &mParam2Grid};
    for (std::int32_t role = kSequencerState; role <= kParam2State; ++role)
    {
        // An unbound parameter role leaves its grid unallocated, and the parameter slots test for
        // an empty grid before touching a cell.
        if (!IsRoleBound(role))
            continue;
        expectSize(role, gridBytes);
        grids[static_cast<std::size_t>(role - kSequencerState)]->Allocate(rows, steps, 0.0f);
    }
    // Without polyrhythm the track length and the positions may be single values shared by all
    // rows. With it each must be a block of one float per row, 16 bytes for 4 rows.
    if (!IsRoleBound(kPolyrhythm))
        return;
    if (!IsRoleBound(kTrackLength))
        Fail("Piano Roll Polyrhythm : Parameter TrackLength mandatory", __LINE__);
    const std::size_t rowBytes = static_cast<std::size_t>(mRowsCount) * sizeof(float);
    for (std::int32_t role : {kTrackLength, kCurrentStep, kInStepPosition})
        expectSize(role, rowBytes);
}

// Each helper passes the member's present value as the default, so an absent attribute leaves the
// initial setting in place. The combinations that exclude each other are tested after all flags
// are read, and then throw.
void PianoRoll::ReadLookAndEditAttributes(const XmlNode& element, const XmlNode* style, DeclarativeUI::SShared& shared,
                                          std::int32_t defaultMaxStepsPerColumn)
{
    namespace N = PianoRollNames;
    const auto& constants = shared.mNumericConstants;
    const auto colour = [&](const std::string& name, std::uint32_t& member) {
        if (const XmlAttribute* attribute = FindAttributeNode(name, &element, style))
            member = AColour::ColourFromAttribute(attribute, shared);
    };
    const auto flag = [&](const std::string& name, bool& member) {
        member = GetBoolAttributeOrDefault(name, &element, style, member, constants);
    };
    const auto number = [&](const std::string& name, float& member) {
        member = Corvell::JuceCorvellLib::GetAttribute<float>(name, &element, style, member, constants, std::numeric_limits<float>::max());
    };
    const auto integer = [&](const std::string& name, std::int32_t& member) {
        member = Corvell::JuceCorvellLib::GetAttribute<int>(name, &element, style, member, constants, INT_MAX);
    };
    colour(N::kBgDark, mBgDarkColour);
    colour(N::kBgLight, mBgLightColour);
    colour(N::kInactiveColor, mInactiveColour);
    colour(N::kLinesColor, mLinesColour);
    colour(N::kStepsColor, mStepsColour);
    colour(N::kEditedNoteColor, mEditedNoteColour);
    colour(N::kTrackLengthColor, mTrackLengthColour);
    colour(N::kPlaybackLineColor, mPlaybackLineColour);
    flag(N::kEnableStepEdit, mStepEditEnabled);
    flag(N::kShowParamInStep, mShowParamInStep);
    flag(N::kShowSelectedStep, mShowSelectedStep);
    flag(N::kShowParam1AsNote, mShowParam1AsNote);
    flag(N::kShowParam2AsVelocity, mShowParam2AsVelocity);
    flag(N::kResetParam2, mResetParam2);
    number(N::kParam1DefaultVal, mParam1DefaultValue);
    number(N::kParam2DefaultVal, mParam2DefaultValue);
    number(N::kParam1Sensitivity, mParam1Sensitivity);
    number(N::kParam2Sensitivity, mParam2Sensitivity);
    flag(N::kColorKeyRows, mColorKeyRows);
    integer(N::kColorKeyRowsOffset, mColorKeyRowsOffset);
    flag(N::kMultiSelect, mMultiSelect);
    flag(N::kFreeDraw, mFreeDraw);
    flag(N::kEnableDragTopStep, mDragTopStepEnabled);
    flag(N::kLengthInHalfSteps, mLengthInHalfSteps);
    // Has to be set before the attribute is read, because `integer` takes the member as its
    // default. Without the attribute a 4-row roll allows 4 notes in one column.
    mMaxStepsPerColumn = defaultMaxStepsPerColumn;
    integer(N::kMaxStepsPerColumn, mMaxStepsPerColumn);
    flag(N::kEnableDelKey, mDelKeyEnabled);
    // Select-all depends on multiselect: the attribute is ignored and the flag stays false when
    // multiselect is off.
    mSelectAllEnabled = false;
    if (mMultiSelect)
        flag(N::kEnableSelectAll, mSelectAllEnabled);
    flag(N::kEnableNotesResizing, mNotesResizingEnabled);

    const std::string name = getName().toStdString();
    if (mFreeDraw && mMultiSelect)
        Fail(name + " : can't have both free-draw mode and multiselect", __LINE__);
    // The default per-column limit is the row count, so a free-draw roll with more than one row
    // must state a limit of 1 in its XML or creation fails here.
    if (mFreeDraw && mMaxStepsPerColumn > 1)
        Fail(name + " : can't be both polyphonic and free-draw mode", __LINE__);
    // Keyboard focus is requested just when a key has something to do, so other rolls do not take
    // it from the rest of the window.
    setWantsKeyboardFocus(mDelKeyEnabled || mSelectAllEnabled);
}

void PianoRoll::RegisterSignalsAndSlots()
{
    namespace N = PianoRollNames;
    RegisterSignal<void(int)>(N::kCurrentEditedNoteOn, mEditedNoteOnSignal.get());
    RegisterSignal<void(double)>(N::kCurrentEditedLength, mEditedLengthSignal.get());
    RegisterSignal<void(double)>(N::kCurrentEditedParam1, mEditedParam1Signal.get());
    RegisterSignal<void(double)>(N::kCurrentEditedParam2, mEditedParam2Signal.get());
    RegisterSignal<void(const std::string&)>(N::kCurrentEditedStepInfo, mEditedStepInfoSignal.get());
    RegisterSignal<void(int)>(N::kCurrentStepChanged, mCurrentStepChangedSignal.get());

    // The incoming value is a fraction of the whole step count: 0.25 on a 32-step roll sets a
    // length of 8 steps. This mirrors the fraction NotifyEditedNote sends. The int argument is not
    // used.
    RegisterSlot<void(int, float)>(N::kCurrentEditedLengthChanged, std::function<void(int, float)>([this](int, float value) {
                                       const PianoRollCell cell = SlotTarget();
                                       if (!cell.IsSet() || !mStateGrid.Contains(cell.mRow, cell.mStep))
                                           return;
                                       const std::optional<float> length = SlotCellValue(
                                           static_cast<double>(value) * mStepsCount, static_cast<double>(mStepsCount));
                                       if (!length)
                                       {
                                           LogIgnoredSlotValue(PianoRollNames::kCurrentEditedLengthChanged);
                                           return;
                                       }
                                       mStateGrid.At(cell.mRow, cell.mStep) = *length;
                                       // The edit state follows the cell, so it does not keep a
                                       // length that the slot has just replaced.
                                       mOriginalLength = mEditedLength = *length;
                                       WriteGrid(kSequencerState, mStateGrid);
                                       repaint();
                                   }));
    // The parameter slots set the target cell of their grid; an unbound grid only repaints.
    const auto parameterSlot = [this](const std::string& slot, std::int32_t role, PianoRollGrid& grid) {
        // The slot name and role are captured by value because this lambda outlives the call that
        // builds it. The grid is captured by reference, which works because it is a member of the
        // roll.
        return std::function<void(int, float)>([this, slot, role, &grid](int, float value) {
            const PianoRollCell cell = SlotTarget();
            if (!cell.IsSet())
                return;
            const std::optional<float> kept = SlotCellValue(value, 1.0);
            if (!kept)
            {
                LogIgnoredSlotValue(slot);
                return;
            }
            if (!grid.IsEmpty() && grid.Contains(cell.mRow, cell.mStep))
            {
                grid.At(cell.mRow, cell.mStep) = *kept;
                WriteGrid(role, grid);
            }
            repaint();
        });
    };
    RegisterSlot<void(int, float)>(N::kCurrentEditedParam1Changed,
                                   parameterSlot(N::kCurrentEditedParam1Changed, kParam1State, mParam1Grid));
    RegisterSlot<void(int, float)>(N::kCurrentEditedParam2Changed,
                                   parameterSlot(N::kCurrentEditedParam2Changed, kParam2State, mParam2Grid));
    RegisterSlot<void(double, int)>(N::kParam1TrackChanged, std::function<void(double, int)>([this](double value, int row) {
                                        if (!HasParam1() || row < 0 || row >= mParam1Grid.mRows)
                                            return;
                                        const std::optional<float> kept = SlotCellValue(value, 1.0);
                                        if (!kept)
                                        {
                                            LogIgnoredSlotValue(PianoRollNames::kParam1TrackChanged);
                                            return;
                                        }
                                        // The whole row is filled before the single write below,
                                        // so the model gets one new block instead of one per step.
                                        for (std::int32_t s = 0; s < mParam1Grid.mSteps; ++s)
                                            mParam1Grid.At(row, s) = *kept;
                                        WriteGrid(kParam1State, mParam1Grid);
                                    }));
}

void PianoRoll::LogIgnoredSlotValue(const std::string& slot) const
{
    CLog::Log("gui", kLogError, "[PianoRoll ", getName().toStdString(), "]: slot ", slot, " got no number; ignored");
}

//==============================================================================
// Roles and parameters

bool PianoRoll::IsRoleBound(std::int32_t role) const noexcept
{
    return DeclarativeUI::IsBoundParamId(RoleParamId(role));
}

std::int32_t PianoRoll::RoleParamId(std::int32_t role) const noexcept
{
    // Any role outside the declared list gives -1, so IsRoleBound can be asked about it without an
    // index error.
    if (role < 0 || static_cast<std::size_t>(role) >= mParamIds.size())
        return -1;
    return mParamIds[static_cast<std::size_t>(role)];
}

// The reverse of RoleParamId: a role is the position of its id in mParamIds. Unbound ids are
// refused first, as they would otherwise match the first unbound role. If two roles share one id,
// the lower role is returned.
std::int32_t PianoRoll::RoleOfParamId(std::int32_t paramId) const noexcept
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return -1;
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    return found == mParamIds.end() ? -1 : static_cast<std::int32_t>(found - mParamIds.begin());
}

// Both tests are needed: a controller may implement the data interface and still report that it is
// not a data parameter, in which case it is read as a single value.
bool PianoRoll::IsDataRole(std::int32_t role) const
{
    if (!IsRoleBound(role))
        return false;
    auto* data = dynamic_cast<DeclarativeUI::IDataParameterController*>(&GetParameterControllerAt(role));
    return data != nullptr && data->IsDataParameter();
}

// Returns true when `target` was replaced by different values. A false result means no data
// interface, a wrong block size or no change, and `target` is untouched in each case. Callers use
// this to skip needless repaints and signals.
bool PianoRoll::CopyDataInto(std::int32_t role, std::vector<float>& target, float low, float high, float nan) const
{
    auto* data = dynamic_cast<DeclarativeUI::IDataParameterController*>(&GetParameterControllerAt(role));
    if (data == nullptr)
        return false;
    const std::vector<std::uint8_t> bytes = data->GetValueBytes();
    // The arrays keep the size checked at creation; a block of another size would write past them.
    if (bytes.size() != target.size() * sizeof(float))
    {
        CLog::Log("gui", kLogError, "[PianoRoll ", getName().toStdString(), "]: parameter ",
                  RoleNames()[static_cast<std::size_t>(role)], " holds ", bytes.size(), " bytes, expected ",
                  target.size() * sizeof(float), "; ignored");
        return false;
    }
    // The bytes go into a temporary, so `target` never holds values that have not been cleaned.
    // The memcpy avoids reading floats through a byte pointer of unknown alignment.
    std::vector<float> values(target.size());
    if (!bytes.empty())
        std::memcpy(values.data(), bytes.data(), bytes.size());
    // The block comes from the host or a preset: a NaN or a huge value would reach the
    // float-to-int conversions of the editing and the painting.
    for (float& value : values)
        value = KeptInRange(value, low, high, nan);
    // Compared after clamping, so a block that differs just in out-of-range values counts as
    // unchanged if it clamps to the same numbers.
    if (values == target)
        return false;
    target = std::move(values);
    return true;
}

// Sends the entire grid as raw float bytes, even for a single changed cell. An unbound role is
// skipped, so callers need not test it first.
void PianoRoll::WriteGrid(std::int32_t role, const PianoRollGrid& grid)
{
    if (!IsRoleBound(role))
        return;
    GetParameterControllerAt(role).SetValueData(reinterpret_cast<const std::uint8_t*>(grid.mCells.data()),
                                                grid.ByteSize(), false);
}

// Writes the state, then any bound parameter grids, then the track lengths. A length role bound to
// a block gets all rows, while a single value can carry just the first row's length.
void PianoRoll::WriteModel()
{
    // Widened to 64 bits so that a large product cannot wrap to 0 and be mistaken for an empty
    // grid.
    if (static_cast<std::uint64_t>(mRowsCount) * mStepsCount == 0)
        return;
    WriteGrid(kSequencerState, mStateGrid);
    if (IsRoleBound(kParam1State))
        WriteGrid(kParam1State, mParam1Grid);
    if (IsRoleBound(kParam2State))
        WriteGrid(kParam2State, mParam2Grid);
    if (!IsRoleBound(mTrackLengthRole))
        return;
    if (IsDataRole(mTrackLengthRole))
    {
        GetParameterControllerAt(mTrackLengthRole)
            .SetValueData(reinterpret_cast<const std::uint8_t*>(mTrackLengths.data()),
                          mTrackLengths.size() * sizeof(float), false);
        return;
    }
    // Maps lengths 1 to mStepsCount onto 0 to 1: length 16 of 32 gives 15 / 31, about 0.484. With
    // one step the divisor would be 0, so 0 is sent instead.
    const float value = mStepsCount == 1 || mTrackLengths.empty()
                            ? 0.0f
                            : (mTrackLengths[0] - 1.0f) / static_cast<float>(mStepsCount - 1);
    SetParamValueById(RoleParamId(mTrackLengthRole), value, false);
}

// Each case copies one role's model value into the view. `break` leads to the repaint at the end,
// whereas `return` leaves early because nothing visible changed or the role is not handled here.
void PianoRoll::UpdateViewFromModel(std::int32_t paramId)
{
    const std::int32_t role = RoleOfParamId(paramId);
    if (role < 0)
        return;
    DeclarativeUI::IParameterController& controller = GetParameterControllerAt(role);
    const bool isData = IsDataRole(role);
    const auto steps = static_cast<float>(mStepsCount);
    // Gives all rows one value and tells whether that changed anything; an empty vector counts as
    // unchanged. NaN must be removed beforehand, since it never equals itself and would report a
    // change on each call.
    const auto everyRow = [](std::vector<float>& values, float value) {
        if (std::all_of(values.begin(), values.end(), [value](float v) { return v == value; }))
            return false;
        std::fill(values.begin(), values.end(), value);
        return true;
    };
    switch (role)
    {
    case kIsRunning:
        mIsRunning = controller.GetValue() >= 0.5f;
        break;
    case kCurrentStep:
        if (isData)
        {
            if (!CopyDataInto(role, mCurrentSteps, -1.0f, std::max(0.0f, steps - 1.0f), -1.0f))
                return;
            // With one position per row, the signal still carries a single step, that of row 0. It
            // is sent when any row's position changed.
            if (!mCurrentSteps.empty())
                (*mCurrentStepChangedSignal)(Trunc(mCurrentSteps[0]));
        }
        else
        {
            // In the ranges of the block form: an internal parameter may hold any value.
            const float step = KeptInRange(controller.GetValue() * (steps - 1.0f), -1.0f, std::max(0.0f, steps - 1.0f),
                                           -1.0f);
            // A controller value of 0.5 on 32 steps gives 0.5 * 31 = 15.5; the rows keep the
            // fraction while the signal gets 15.
            if (!everyRow(mCurrentSteps, step))
                return;
            (*mCurrentStepChangedSignal)(Trunc(step));
        }
        break;
    case kInStepPosition:
        if (isData ? !CopyDataInto(role, mInStepPositions, 0.0f, 1.0f, 0.0f)
                   : !everyRow(mInStepPositions, KeptInRange(controller.GetValue(), 0.0f, 1.0f, 0.0f)))
            return;
        break;
    case kSequencerState:
        if (isData)
            CopyDataInto(role, mStateGrid.mCells, 0.0f, steps, 0.0f);
        // Runs even if the copied block was the same: the edited cell and drag offsets refer to
        // the earlier grid, so a state update ends the edit instead of applying it to other notes.
        mEditedRow = mEditedStep = -1;
        mDragStepOffset = mDragEndOffset = mDragRowOffset = 0;
        mEditedLength = 0.0f;
        break;
    case kParam1State:
        if (isData)
            CopyDataInto(role, mParam1Grid.mCells, 0.0f, 1.0f, 0.0f);
        break;
    case kParam2State:
        if (isData)
            CopyDataInto(role, mParam2Grid.mCells, 0.0f, 1.0f, 0.0f);
        break;
    case kTrackLength:
        if (isData)
            CopyDataInto(role, mTrackLengths, 0.0f, steps, steps);
        else if (!everyRow(mTrackLengths, static_cast<float>(controller.GetDiscreteIndex() + 1)))
            return;
        break;
    case kPolyrhythm:
        mPolyrhythm = controller.GetValue() >= 0.5f;
        // Leaving polyrhythm gives all rows the longest length: 8, 16, 12 and 4 become 16
        // throughout. The empty test is needed because max_element would return end(), which must
        // not be dereferenced.
        if (!mPolyrhythm && !mTrackLengths.empty())
            std::fill(mTrackLengths.begin(), mTrackLengths.end(),
                      *std::max_element(mTrackLengths.begin(), mTrackLengths.end()));
        // Writes back on both changes of the flag, so the model's track lengths match the rows as
        // they now stand.
        WriteModel();
        break;
    case kOnOff:
        mOnOff = controller.GetValue() >= 0.5f;
        break;
    default:
        return;
    }
    repaint();
}

//==============================================================================
// Signals and slots

PianoRollCell PianoRoll::SlotTarget() const
{
    // A selected note takes precedence over the hovered one. The result may be unset, so the slots
    // test IsSet before using it.
    return mSelectedNote.IsSet() ? mSelectedNote : mHoveredNote;
}

// Reports the cell the edit is now over, including the drag offsets. Listeners get the position
// first, then the note-on flag; length and parameters follow just for a cell that holds a note.
void PianoRoll::NotifyEditedNote()
{
    const auto rows = static_cast<std::int32_t>(mRowsCount);
    const auto steps = static_cast<std::int32_t>(mStepsCount);
    // Row 3 dragged down by 2 in a 4-row roll stays at row 3. The max is applied before the min so
    // that a roll with no rows gives -1, which the next test catches. With no edited note, -1
    // becomes 0 and the first cell is reported.
    const std::int32_t row = std::min(rows - 1, std::max(0, mEditedRow + mDragRowOffset));
    const std::int32_t step = std::min(steps - 1, std::max(0, mEditedStep + mDragStepOffset));
    if (row < 0 || step < 0)
    {
        (*mEditedNoteOnSignal)(0);
        return;
    }
    (*mEditedStepInfoSignal)("[" + std::to_string(row) + "," + std::to_string(step) + "]");
    if (!mStateGrid.Contains(row, step) || mStateGrid.At(row, step) <= 0.0f)
    {
        (*mEditedNoteOnSignal)(0);
        return;
    }
    (*mEditedNoteOnSignal)(1);
    (*mEditedLengthSignal)(static_cast<double>(mStateGrid.At(row, step)) / static_cast<double>(mStepsCount));
    if (HasParam1() && mParam1Grid.Contains(row, step))
        (*mEditedParam1Signal)(static_cast<double>(mParam1Grid.At(row, step)));
    if (HasParam2() && mParam2Grid.Contains(row, step))
        (*mEditedParam2Signal)(static_cast<double>(mParam2Grid.At(row, step)));
}

void PianoRoll::OpenComponent()
{
    SmartComponent::OpenComponent();
    // Sent after the base class has opened, so connected widgets start from the current note
    // instead of waiting for the first edit.
    NotifyEditedNote();
}

std::int32_t PianoRoll::GetMaxParam1Value() const
{
    return 127;
}

// Velocity becomes the alpha of the steps colour, whose own alpha is dropped: 0.5 gives 127.5,
// rounded to 128. The ends are handled apart so that out-of-range velocities cannot spill into the
// colour bits.
std::uint32_t PianoRoll::GetNoteColour(float velocity) const
{
    const std::uint32_t alpha =
        velocity <= 0.0f ? 0u : velocity >= 1.0f ? 255u : static_cast<std::uint32_t>(std::lround(255.0f * velocity));
    return (mStepsColour & 0x00FFFFFFu) | (alpha << 24);
}

// Row and step -1 mean that no cell is being edited. The selected and hovered notes are left
// alone.
void PianoRoll::ClearEditedNote()
{
    mEditedRow = mEditedStep = -1;
    mDragStepOffset = mDragEndOffset = mDragRowOffset = 0;
    mOriginalLength = mEditedLength = 0.0f;
}

bool PianoRoll::IsShiftDown() const
{
    // A provider, when set, replaces the live keyboard state, so the modifiers can be supplied
    // from elsewhere.
    const juce::ModifierKeys modifiers = mModifierProvider ? mModifierProvider() : juce::ModifierKeys::currentModifiers;
    return modifiers.isShiftDown();
}

float PianoRoll::StepWidth() const
{
    // The width stays fractional, so 100 pixels over 32 steps give 3.125 rather than a rounded
    // step that drifts across the grid. Zero steps give 0, which callers must not divide by.
    return mStepsCount == 0 ? 0.0f : static_cast<float>(getWidth()) / static_cast<float>(mStepsCount);
}

float PianoRoll::RowHeight() const
{
    return mRowsCount == 0 ? 0.0f : static_cast<float>(getHeight()) / static_cast<float>(mRowsCount);
}

} // namespace Corvell::JuceCorvellLib
