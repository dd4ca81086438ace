/*
 * Ties a multi-point envelope editor to a list of parameters, which it addresses by their position
 * in that list. BuildParamLayout settles which position carries a point, a tension, a randomness
 * or a role, with -1 for none, so SetAttributes has to run before the editor can exchange values.
 * Edits go out through the Send methods and WriteAt; changes come in through UpdateViewFromModel,
 * which finds the position and runs the matching branch. The parameters EditedX and EditedY mirror
 * the selected point, and values pass between them and the point's own parameters in both
 * directions. Snapping, linked ends and ends of fixed level are added around the base class's own
 * editing.
 */
#include "jucecorvelllib/src/widgets/editors/envelopes/BasicMultiPointEnvelopEditor.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/InterpolateCurve.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/EnvelopeEditorCreation.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"
#include "wrapperlib/src/Undo/UndoTransactionGuard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Callers check the range first: a negative index would turn into a huge one here.
std::size_t At(int index)
{
    return static_cast<std::size_t>(index);
}

// Nearest integer, halves away from zero.
float RoundAway(float value)
{
    return std::round(value);
}

// Integer halving toward zero, as the point side is halved everywhere.
int Half(int value)
{
    return value / 2;
}
} // namespace

BasicMultiPointEnvelopEditor::NotBendableSegment::NotBendableSegment(std::string name,
                                                                     IMultiPointEnvelopeEditor* editor, int index)
    : BendableSegment(std::move(name), editor, index)
{
    // Both flags are off, so neither the segment nor its children take the mouse and clicks reach
    // what lies beneath.
    setInterceptsMouseClicks(false, false);
}

std::unique_ptr<DeclarativeUI::SmartComponent> BasicMultiPointEnvelopEditor::Create(
    const DeclarativeUI::ComponentCreation& creation)
{
    return CreateBoundEnvelopeEditor<BasicMultiPointEnvelopEditor>(creation);
}

BasicMultiPointEnvelopEditor::BasicMultiPointEnvelopEditor(const std::string& name,
                                                           DeclarativeUI::IParameterControllerGenerator* generator,
                                                           const std::vector<std::int32_t>& paramIds)
    : IMultiPointEnvelopeEditor(name), IViewControlled(generator, paramIds, this)
{
    // No role has a position until BuildParamLayout has run, and the access methods treat -1 as an
    // absent parameter.
    mRolePositions.fill(-1);
    setMouseCursor(juce::MouseCursor::CrosshairCursor);
    RegisterSlotsAndSignals();
    // Status 3 is the one in which SetStatus allows editing and lets the mouse in.
    SetStatus(3);
}

BasicMultiPointEnvelopEditor::~BasicMultiPointEnvelopEditor()
{
    EndSlotLifetime();
    // A press may still hold gestures. They end here, while the controllers they refer to are
    // alive in the base.
    mPressGestures.clear();
}

void BasicMultiPointEnvelopEditor::RegisterSlotsAndSignals()
{
    RegisterSignal<void(double)>("SendLastPtPosition", &mSendLastPtPosition);
    RegisterSignal<void(int)>("IsFirstPointSelected", &mIsFirstPointSelected);
    RegisterSignal<void(int)>("IsLastPointSelected", &mIsLastPointSelected);
    RegisterSlot<void(int)>("ShowRandom", std::function<void(int)>([this](int v) {
                                // A repeat of the present state returns early, since the change
                                // below builds the point widgets anew.
                                if ((v != 0) == mShowRandomness)
                                    return;
                                mShowRandomness = v != 0;
                                CreatePointWidgets(false);
                            }));
    RegisterSlot<void()>("LastPtPositionAsked", std::function<void()>([this] { SendLastPointPosition(); }));
    RegisterSlot<void(int, int)>("Status", std::function<void(int, int)>([this](int a, int b) {
                                     // The message counts editors from 0 and mIndex from 1: (0, 3)
                                     // sets status 3 on the editor with index 1, and the others
                                     // ignore it.
                                     if (a + 1 == mIndex)
                                         SetStatus(b);
                                 }));
    RegisterSlot<void(double, double)>("SetGridSize", std::function<void(double, double)>([this](double a, double) {
                                           // Limited before the cast: a huge, infinite or NaN value has no integer.
                                           const float scaled = static_cast<float>(a) * 3.0f;
                                           const int k = scaled >= 2.0f ? 2 : scaled >= 1.0f ? 1 : 0;
                                           // Three steps of cell count: 0.1 gives 128, 0.5 gives
                                           // 1.5 and so 64, and 1.0 gives 3 and so 32. NaN fails
                                           // both comparisons and ends at 128.
                                           mGridX = 128 >> k;
                                           repaint();
                                       }));
    RegisterSlot<void()>("ResetEditedPoint", std::function<void()>([this] { SelectPoint(0, true); }));
    RegisterSlot<void(int)>("SetEditedPoint", std::function<void(int)>([this](int i) { SelectPoint(i, true); }));
    // While this is set, UpdatePointFromModel does not copy the selected point into the edited
    // pair.
    RegisterSlot<void(int)>("UpdatingParamBlock",
                            std::function<void(int)>([this](int v) { mUpdatingParamBlock = v > 0; }));
}

void BasicMultiPointEnvelopEditor::SetAttributes(const DeclarativeUI::ParametersAttributes& parameters,
                                                 const XmlNode& element, DeclarativeUI::SShared& shared)
{
    // The base goes first: the code below relies on mMaxPoints, mHasLevel and mSegmentColour, none
    // of which this method sets.
    IMultiPointEnvelopeEditor::SetAttributes(parameters, element, shared);
    // BuildParamLayout finds roles by these names, so they must stay parallel to the bound
    // parameters.
    mParamNames = parameters.mNames;
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const ElementReader read { element, style, shared };

    mIndex = read.Int("index", 1);
    mSustainPointImage = shared.GetOptionalStringAttribute("sustain-point-img", &element, style, "");
    mHasTension = read.Bool("has-tension", true);
    mDisplayColour = read.Colour("display-color", juce::Colour(0x00000000u));
    mHighlightColour = read.Colour("hl-color", juce::Colour(0x00000000u));
    mLinkFirstAndLast = read.Bool("link-first-last", false);
    mZeroFirstAndLast = read.Bool("zero-first-last", false);
    mZeroLastY = read.Bool("zero-last-y", false);
    mShowRandomness = read.Bool("show-random", false);
    mDisplayGrid = read.Bool("display-grid", true);
    // Counted in cells. No position is more than 0.5 from a grid line, so a larger reach would
    // have no meaning; a value out of range leaves the member as it was.
    if (const float magnetism = read.Float("magnetism", 0.2f); magnetism >= 0.0f && magnetism <= 0.5f)
        mMagnetism = magnetism;
    mDisplayFeedbackLine = read.Bool("display-feedback-line", false);
    mGridAlpha = read.Float("grid-color-alpha", 0.08f);
    mSnapAlphaFactor = read.Float("grid-color-alpha-snap-to-grid-factor", 2.5f);
    mQuarterLineFactor = read.Float("grid-color-alpha-quarter-line-factor", 2.8f);
    mInvertLink = read.Bool("invert-link-param", false);
    // Kept apart because SetStatus overwrites mSegmentColour with the colour of the status; status
    // 3 takes this one back.
    mEditColour = mSegmentColour;

    // HasRole below depends on the positions found here.
    BuildParamLayout();
    if (HasRole(Role::SnapToGrid))
    {
        // Required just when a snap parameter is bound; without one both counts become -1, which
        // turns snapping and grid lines off.
        mGridX = JuceCorvellLib::GetRequiredAttribute<int>("grid-size", &element, style, shared.mNumericConstants, "",
                                                           std::numeric_limits<int>::max());
        mGridY = read.Int("grid-size-y", -1);
        // Every paint draws one line per cell: a typo of a few digits would stall the editor.
        for (const auto& [name, cells] : { std::pair { "grid-size", mGridX }, std::pair { "grid-size-y", mGridY } })
            if (cells > kMaxGridCells)
                CORVELL_THROW(getName().toStdString() + " : " + name + " " + std::to_string(cells)
                              + " is more than " + std::to_string(kMaxGridCells) + " cells");
    }
    else
        mGridX = mGridY = -1;
}

void BasicMultiPointEnvelopEditor::BuildParamLayout()
{
    const int m = mMaxPoints;
    if (m < 2)
        throw std::logic_error("BasicMultiPointEnvelopEditor needs at least 2 points");
    if (mHasTension && m - 1 < 1)
        throw std::logic_error("BasicMultiPointEnvelopEditor needs at least 1 segment");

    const int bound = static_cast<int>(GetBoundParameters().size());
    // Points come first, as x and y pairs or x alone, then the tensions. With 4 points, levels and
    // tension that is 8 + 3 = 11 parameters; roles and randomness are found by name.
    const int needed = mHasTension ? 2 * m + (m - 1) : (mHasLevel ? 2 * m : m);
    // Positions past the list would bind the first parameter in their place.
    if (bound < needed)
        CORVELL_THROW(getName().toStdString() + " : " + std::to_string(m) + " points need " + std::to_string(needed)
                      + " parameters, " + std::to_string(bound) + " are bound");

    mPointPositions.clear();
    for (int i = 0; i < m; ++i)
    {
        if (mHasLevel)
        {
            mPointPositions.push_back(2 * i);
            mPointPositions.push_back(2 * i + 1);
        }
        else
            mPointPositions.push_back(i);
    }
    // The tensions start at 2 * m even when the points have no level, which is also what `needed`
    // counts.
    mSegmentPositions.clear();
    if (mHasTension)
        for (int j = 0; j < m - 1; ++j)
            mSegmentPositions.push_back(2 * m + j);

    // Cleared first, because a role keeps the first position it is given and an earlier layout
    // would otherwise win.
    mRolePositions.fill(-1);
    mRandomPositions.assign(At(mHasLevel ? 2 * m : m), -1);
    const std::string title = getName().toStdString();
    for (int position = 0; position < static_cast<int>(mParamNames.size()) && position < bound; ++position)
    {
        const std::string& name = mParamNames[At(position)];
        bool matched = false;
        for (std::size_t r = 0; r < EnvelopeEditorNames::kRoleNames.size() && !matched; ++r)
        {
            const auto& role = EnvelopeEditorNames::kRoleNames[r];
            // The first entry must equal the whole name; for the others it is enough to occur
            // within it. The search stops at the first hit, so the order of the table decides for
            // a name that contains two of them.
            matched = r == 0 ? name == role.mName : name.find(role.mName) != std::string::npos;
            if (matched && mRolePositions[static_cast<std::size_t>(role.mRole)] < 0)
                mRolePositions[static_cast<std::size_t>(role.mRole)] = position;
        }
        // A name that matched a role is not tried as a randomness, even when the role already had
        // a position.
        if (matched)
            continue;
        const bool randomX = name.starts_with(EnvelopeEditorNames::kRandomXPrefix);
        const bool randomY = name.starts_with(EnvelopeEditorNames::kRandomYPrefix);
        if (!randomX && !randomY)
            continue;
        // One length serves for both prefixes, so the two must stay equally long.
        const std::string_view rest = std::string_view(name).substr(EnvelopeEditorNames::kRandomXPrefix.size());
        int number = 0;
        // Reading stops at the first character that is no digit, so text after the number is
        // ignored; a name without a number throws.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (error != std::errc() || rest.empty())
            throw std::invalid_argument(title + " : the parameter " + name + " has no point number after "
                                        + std::string(randomX ? EnvelopeEditorNames::kRandomXPrefix
                                                              : EnvelopeEditorNames::kRandomYPrefix));
        // Names count points from 1. A number beyond the points, or a y randomness without levels,
        // is passed over without an error.
        if (number < 1 || number > m || (randomY && !mHasLevel))
            continue;
        // The entries follow the layout of mPointPositions: with levels, point 3 has its x at 2 *
        // 3 - 2 = 4 and its y at 5; without levels its x is at 2.
        const int entry = mHasLevel ? 2 * number - (randomX ? 2 : 1) : number - 1;
        mRandomPositions[At(entry)] = position;
    }
    // This role is demanded because the number of points is read from it; the other roles may be
    // absent.
    if (!HasRole(Role::LastActivePointIndex))
        CORVELL_THROW(title + ": Missing required parameter " + std::string(EnvelopeEditorNames::kRoleNames[0].mName)
                      + ".");
}

// --- parameter access ---

float BasicMultiPointEnvelopEditor::ValueAt(int position) const
{
    // Position -1 means no such parameter, so callers can pass the position of a role or point
    // unchecked and get 0.
    if (position < 0 || position >= static_cast<int>(GetBoundParameters().size())
        || GetBoundParameters()[At(position)].mController == nullptr)
        return 0.0f;
    return GetParameterControllerAt(position).GetValue();
}

int BasicMultiPointEnvelopEditor::DiscreteIndexAt(int position) const
{
    if (position < 0 || position >= static_cast<int>(GetBoundParameters().size())
        || GetBoundParameters()[At(position)].mController == nullptr)
        return 0;
    return GetParameterControllerAt(position).GetDiscreteIndex();
}

int BasicMultiPointEnvelopEditor::ItemCountAt(int position) const
{
    if (position < 0 || position >= static_cast<int>(GetBoundParameters().size())
        || GetBoundParameters()[At(position)].mController == nullptr)
        return 0;
    return GetParameterControllerAt(position).GetNbDiscreteValues();
}

void BasicMultiPointEnvelopEditor::WriteAt(int position, float value)
{
    // A write to an absent parameter does nothing, which lets the Send methods treat optional
    // roles like bound ones.
    if (position < 0 || position >= static_cast<int>(GetBoundParameters().size())
        || GetBoundParameters()[At(position)].mController == nullptr)
        return;
    DeclarativeUI::IParameterController& controller = GetParameterControllerAt(position);
    // The editor already shows the value: no echo back into it.
    if (mPressed)
    {
        // During a press the first write to a position opens its gesture and later ones reuse it,
        // so a long drag is one gesture for a parameter, not one for a mouse move.
        std::unique_ptr<DeclarativeUI::ParamGesture>& gesture = mPressGestures[position];
        if (gesture == nullptr)
            gesture = std::make_unique<DeclarativeUI::ParamGesture>(controller);
        controller.SetValue(value, false);
        return;
    }
    // Outside a press the gesture covers this single write and ends with the function.
    DeclarativeUI::ParamGesture gesture(controller);
    controller.SetValue(value, false);
}

void BasicMultiPointEnvelopEditor::PressBegan()
{
    mPressed = true;
}

// Destroying the stored gestures is what ends them. With the flag down, later writes open their
// own short ones again.
void BasicMultiPointEnvelopEditor::PressEnded()
{
    mPressed = false;
    mPressGestures.clear();
}

int BasicMultiPointEnvelopEditor::XPosition(int point) const
{
    // With levels the entries alternate x and y, so point 2 is at entry 4; without them it is at
    // entry 2. Out of range gives -1, which ValueAt and WriteAt accept.
    const int entry = mHasLevel ? 2 * point : point;
    return point >= 0 && entry < static_cast<int>(mPointPositions.size()) ? mPointPositions[At(entry)] : -1;
}

int BasicMultiPointEnvelopEditor::YPosition(int point) const
{
    const int entry = 2 * point + 1;
    return mHasLevel && point >= 0 && entry < static_cast<int>(mPointPositions.size()) ? mPointPositions[At(entry)]
                                                                                       : -1;
}

int BasicMultiPointEnvelopEditor::RandomPosition(int point, bool y) const
{
    if (y && !mHasLevel)
        return -1;
    const int entry = mHasLevel ? 2 * point + (y ? 1 : 0) : point;
    return point >= 0 && entry < static_cast<int>(mRandomPositions.size()) ? mRandomPositions[At(entry)] : -1;
}

float BasicMultiPointEnvelopEditor::GetXParamValue(std::int32_t paramId)
{
    return GetParameterController(paramId).GetValue();
}

float BasicMultiPointEnvelopEditor::GetYParamValue(std::int32_t paramId)
{
    return GetParameterController(paramId).GetValue();
}

int BasicMultiPointEnvelopEditor::GetModelPointCount()
{
    // The parameter holds the index of the last point, so index 4 means 5 points, and an absent
    // parameter gives 1.
    return DiscreteIndexAt(RolePosition(Role::LastActivePointIndex)) + 1;
}

float BasicMultiPointEnvelopEditor::GetModelPointX(int index)
{
    return ValueAt(XPosition(index));
}

float BasicMultiPointEnvelopEditor::GetModelPointY(int index)
{
    // Without levels the points lie at half height.
    return mHasLevel ? ValueAt(YPosition(index)) : 0.5f;
}

float BasicMultiPointEnvelopEditor::GetModelTension(int index)
{
    // 0.5 is the parameter value of a straight segment: SendTension maps tension 0 to it.
    if (!mHasTension || index < 0 || index >= static_cast<int>(mSegmentPositions.size()))
        return 0.5f;
    return ValueAt(mSegmentPositions[At(index)]);
}

float BasicMultiPointEnvelopEditor::GetModelRandX(int index)
{
    const int position = RandomPosition(index, false);
    return position >= 0 ? ValueAt(position) : 0.0f;
}

float BasicMultiPointEnvelopEditor::GetModelRandY(int index)
{
    const int position = RandomPosition(index, true);
    return position >= 0 ? ValueAt(position) : 0.0f;
}

void BasicMultiPointEnvelopEditor::SendPoint(int index)
{
    if (index < 0 || index >= mPointCount)
        return;
    WriteAt(XPosition(index), mPointX[At(index)]);
    if (mHasLevel)
        WriteAt(YPosition(index), mPointY[At(index)]);
    // The selected point is mirrored in the edited pair, which would show old values if it were
    // not written along.
    if (index == mSelectedPoint)
    {
        WriteAt(RolePosition(Role::EditedX), mPointX[At(index)]);
        WriteAt(RolePosition(Role::EditedY), mPointY[At(index)]);
    }
}

void BasicMultiPointEnvelopEditor::SendPointCount()
{
    // The reverse of GetModelPointCount, as a share of the highest index: 5 points of at most 9
    // give 4 / 8 = 0.5.
    WriteAt(RolePosition(Role::LastActivePointIndex),
            mMaxPoints > 1 ? static_cast<float>(mPointCount - 1) / static_cast<float>(mMaxPoints - 1) : 0.0f);
}

void BasicMultiPointEnvelopEditor::SendTension(int index)
{
    if (index < 0 || index >= static_cast<int>(mSegmentHandles.size()) || index >= static_cast<int>(mSegmentTension.size()))
        return;
    // Maps the range from -mMaxTension to mMaxTension onto 0 to 1: with a maximum of 2, tension 1
    // gives 3 / 4 = 0.75. The cached value is set even when no tension parameter exists.
    mSegmentTension[At(index)] =
        mMaxTension != 0.0f ? (mSegmentHandles[At(index)]->GetTension() + mMaxTension) / (2.0f * mMaxTension) : 0.5f;
    if (mHasTension && index < static_cast<int>(mSegmentPositions.size()))
        WriteAt(mSegmentPositions[At(index)], mSegmentTension[At(index)]);
}

void BasicMultiPointEnvelopEditor::SendRandomness(int index)
{
    if (index < 0 || index >= mPointCount)
        return;
    WriteAt(RandomPosition(index, false), mPointRandomX[At(index)]);
    if (mHasLevel)
        WriteAt(RandomPosition(index, true), mPointRandomY[At(index)]);
}

void BasicMultiPointEnvelopEditor::SendAddedPoint(int index)
{
    // The index goes out one higher than it is: with at most 9 points, index 3 gives 4 / 8 = 0.5.
    WriteAt(RolePosition(Role::AddedPoint),
            mMaxPoints > 1 ? static_cast<float>(index + 1) / static_cast<float>(mMaxPoints - 1) : 0.0f);
}

void BasicMultiPointEnvelopEditor::SendRemovedPoint(int index)
{
    WriteAt(RolePosition(Role::RemovedPoint),
            mMaxPoints > 1 ? static_cast<float>(index + 1) / static_cast<float>(mMaxPoints - 1) : 0.0f);
}

void BasicMultiPointEnvelopEditor::RunInTransaction(std::string_view what, const std::function<void()>& work)
{
    // Without a preset manager there is no undo system and the guard gets null; the work runs all
    // the same.
    IUndoSystem* undo = mPresetManager != nullptr ? mPresetManager->GetUndoSystem() : nullptr;
    // An open transaction (a larger edit) takes the writes in.
    WrapperLib::UndoTransactionGuard transaction(undo, getName().toStdString() + std::string(what), false, true);
    work();
}

void BasicMultiPointEnvelopEditor::AddPoint(int index)
{
    RunInTransaction(EnvelopeEditorNames::kAddingPoint, [&] { IMultiPointEnvelopeEditor::AddPoint(index); });
}

void BasicMultiPointEnvelopEditor::RemovePoint(int index)
{
    RunInTransaction(EnvelopeEditorNames::kRemovingPoint, [&] { IMultiPointEnvelopeEditor::RemovePoint(index); });
}

bool BasicMultiPointEnvelopEditor::CanDeleteLastPoint()
{
    // These options tie the last point to a fixed place or level, which a deletion would leave to
    // another point.
    return !mConstrainedLastPoint && !mLinkFirstAndLast && !mZeroFirstAndLast && !mZeroLastY;
}

// --- coordinates ---

int BasicMultiPointEnvelopEditor::PointYToPixel(int index)
{
    // The travel is shortened by one point side, so the whole dot stays inside. With height 110
    // and side 10, level 1 is at pixel 5, 0.5 at 55 and 0 at 105.
    const int side = PointSide();
    return static_cast<int>(static_cast<float>(Half(side))
                            + (1.0f - mPointY[At(index)]) * static_cast<float>(getHeight() - side));
}

float BasicMultiPointEnvelopEditor::PixelToPointY(int pixelY)
{
    const int side = PointSide();
    const int range = getHeight() - side;
    if (range <= 0)
        return 0.5f;
    // The reverse of PointYToPixel: with height 110 and side 10, pixel 30 gives 1 - 25 / 100 =
    // 0.75. Nothing is clamped here.
    return 1.0f - static_cast<float>(pixelY - Half(side)) / static_cast<float>(range);
}

int BasicMultiPointEnvelopEditor::PointXToPixel(int index)
{
    const int w = getWidth();
    if (!(mXRelative && mUsingRates))
        return static_cast<int>(static_cast<float>(w) * mPointX[At(index)]);
    // The first point is the origin of the relative layout and sits at 0.
    if (index < 1 || index >= mPointCount)
        return 0;
    const float x = mInvertedRates ? 1.0f - mPointX[At(index)] : mPointX[At(index)];
    const int step = mMaxPoints > 1 ? w / (mMaxPoints - 1) : w;
    // Counted from the previous point's present centre, so points must be placed from left to
    // right. In a width of 400 with at most 5 points a step is 100 pixels, and x 0.5 lies 50 to
    // the right of the point before.
    return PointCentre(index - 1).x + static_cast<int>(static_cast<float>(step) * x);
}

float BasicMultiPointEnvelopEditor::Snapped(float cells) const
{
    // Measured in cells: with a magnetism of 0.2, 3.85 is 0.15 from a line and becomes 4, while
    // 3.7 stays. A magnetism of 0 snaps nothing, as the comparison is strict.
    const float nearest = RoundAway(cells);
    return std::abs(nearest - cells) < mMagnetism ? nearest : cells;
}

float BasicMultiPointEnvelopEditor::PixelToPointX(int pixelX, int previousIndex)
{
    const float w = static_cast<float>(getWidth());
    if (w <= 0.0f)
        return 0.0f;
    // In a width of 320 with 16 cells, pixel 62 is 3.1 cells, snaps to 3 and gives 3 / 16 =
    // 0.1875.
    if (mSnapActive && mGridX > 0)
        return Snapped(static_cast<float>(pixelX) / w * static_cast<float>(mGridX)) / static_cast<float>(mGridX);
    if (!(mXRelative && mUsingRates))
        return static_cast<float>(pixelX) / w;
    // The relative case reverses PointXToPixel: with a step of 100 and the previous point at 100,
    // pixel 175 gives 0.75, or 0.25 with inverted rates. Points further than one step away are
    // held at the limit.
    const int base = previousIndex != 0 ? PointXToPixel(previousIndex) : 0;
    const int step = mMaxPoints > 1 ? getWidth() / (mMaxPoints - 1) : getWidth();
    float value = step > 0 ? static_cast<float>(pixelX - base) / static_cast<float>(step) : 0.0f;
    if (mInvertedRates)
        value = 1.0f - value;
    return std::clamp(value, 0.0f, 1.0f);
}

int BasicMultiPointEnvelopEditor::ClampPointX(int index, int x, bool allowPastNext)
{
    const float w = static_cast<float>(getWidth());
    if (mSnapActive && mGridX > 0 && w > 0.0f)
        x = static_cast<int>(w * Snapped(static_cast<float>(x) / w * static_cast<float>(mGridX))
                             / static_cast<float>(mGridX));
    // The limits apply after snapping, so a grid line beyond the permitted range cannot carry the
    // point there.
    return IMultiPointEnvelopeEditor::ClampPointX(index, x, allowPastNext);
}

int BasicMultiPointEnvelopEditor::SnapPointY(int, int y)
{
    const float h = static_cast<float>(getHeight());
    // Without a level, an active snap, a grid or a height there is nothing to snap to and y passes
    // unchanged.
    if (!mHasLevel || !mSnapActive || mGridY <= 0 || h <= 0.0f)
        return y;
    return static_cast<int>(h * Snapped(static_cast<float>(y) / h * static_cast<float>(mGridY))
                            / static_cast<float>(mGridY));
}

// --- editing ---

std::unique_ptr<IMultiPointEnvelopeEditor::BendableSegment> BasicMultiPointEnvelopEditor::CreateSegment(
    const std::string& name, int index)
{
    if (mHasTension)
        return IMultiPointEnvelopeEditor::CreateSegment(name, index);
    // A segment is made even without tension, so indices into the handles keep matching the
    // segment numbers.
    return std::make_unique<NotBendableSegment>(name, this, index);
}

void BasicMultiPointEnvelopEditor::TensionFromHandle(int index)
{
    IMultiPointEnvelopeEditor::TensionFromHandle(index);
    // Bending segment i selects point i, the one it starts from, and remembers it as the selection
    // to restore.
    mRestoreSelection = index;
    SelectPoint(index, true);
}

void BasicMultiPointEnvelopEditor::PlacePoint(int index)
{
    IMultiPointEnvelopeEditor::PlacePoint(index);
    // One point has no segment, and the modulo below would divide by zero.
    if (mPointCount < 2)
        return;
    const int segments = mPointCount - 1;
    // A point touches the segment before it and the one after, wrapping at the ends. With 4 points
    // and so 3 segments, point 0 gives -1 % 3 = -1, plus 3 is 2, the last segment. The added count
    // is needed because % keeps the negative sign.
    PlaceSegmentHandle((((index - 1) % segments) + segments) % segments);
    PlaceSegmentHandle(((index % segments) + segments) % segments);
}

void BasicMultiPointEnvelopEditor::OnPointChanged(int index)
{
    if (index >= 0 && index < mPointCount)
        mPointMoved(index);
}

void BasicMultiPointEnvelopEditor::CopyY(int from, int to)
{
    if (from < 0 || to < 0 || from >= mPointCount || to >= mPointCount)
        return;
    // Sets the level directly instead of through MovePoint, whose link rule would copy it back
    // again.
    mPointY[At(to)] = mPointY[At(from)];
    SendPoint(to);
    PlacePoint(to);
    OnPointChanged(to);
}

void BasicMultiPointEnvelopEditor::MovePoint(int x, int y, int index, bool notify, bool moveFollowers)
{
    const int last = mPointCount - 1;
    // Such ends are held entirely: they do not move sideways either.
    if (mZeroFirstAndLast && (index == 0 || index == last))
        return;
    IMultiPointEnvelopeEditor::MovePoint(x, y, index, notify, moveFollowers);
    if (!mHasLevel)
        return;
    // Follows the base call because the copy needs the level that the move arrived at.
    if (mLinkFirstAndLast)
    {
        if (index == last)
            CopyY(last, 0);
        else if (index == 0)
            CopyY(0, last);
    }
    // The last point may still move sideways; its level is put back to 0 once the move is done.
    if (mZeroLastY && index == last)
    {
        mPointY[At(last)] = 0.0f;
        SendPoint(last);
        PlacePoint(last);
    }
}

void BasicMultiPointEnvelopEditor::PointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent& event)
{
    IMultiPointEnvelopeEditor::PointDoubleClicked(point, index, event);
    // mPointCount is read after the base call, so the ends compared are those that exist now.
    if (mLinkFirstAndLast && (index == 0 || index == mPointCount - 1))
        CopyY(index, index == 0 ? mPointCount - 1 : 0);
}

void BasicMultiPointEnvelopEditor::SetBipolar(bool bipolar)
{
    IMultiPointEnvelopeEditor::SetBipolar(bipolar);
    if (!mZeroFirstAndLast)
        return;
    // The held ends follow the base level, which is asked for after the switch. With no points
    // both entries fail the check; with one point the second pass repeats the first.
    for (const int end : { 0, mPointCount - 1 })
    {
        if (end < 0 || end >= mPointCount)
            continue;
        mPointY[At(end)] = BaseLevel();
        SendPoint(end);
        PlacePoint(end);
        OnPointChanged(end);
    }
}

void BasicMultiPointEnvelopEditor::SelectPoint(int index, bool notify)
{
    IMultiPointEnvelopeEditor::SelectPoint(index, notify);
    // Both signals fall to 0 before one rises, so the former end is released whichever point is
    // chosen. With a single point it counts as the first.
    mIsFirstPointSelected(0);
    mIsLastPointSelected(0);
    if (index == 0)
        mIsFirstPointSelected(1);
    else if (index == mPointCount - 1)
        mIsLastPointSelected(1);
    // UpdateViewFromModel passes false, as the choice then came from the parameter itself.
    if (notify && HasRole(Role::EditedPoint))
    {
        const int items = ItemCountAt(RolePosition(Role::EditedPoint));
        // Scaled by the parameter's own item count, not by the points in use: point 3 of 16 items
        // gives 3 / 15 = 0.2.
        const float value = items > 1 ? static_cast<float>(mSelectedPoint) / static_cast<float>(items - 1) : 0.0f;
        if (ValueAt(RolePosition(Role::EditedPoint)) != value)
            WriteAt(RolePosition(Role::EditedPoint), value);
        if (auto* signal = GetDiscreteParameterValueChangedSignal())
            (*signal)(mSelectedPoint);
    }
    // An editor that is not showing leaves the edited pair alone, just as UpdateViewFromModel
    // ignores changes to the pair then.
    if (isShowing() && mSelectedPoint >= 0 && mSelectedPoint < mPointCount)
    {
        WriteAt(RolePosition(Role::EditedX), mPointX[At(mSelectedPoint)]);
        WriteAt(RolePosition(Role::EditedY), mPointY[At(mSelectedPoint)]);
    }
}

// Status 0 puts the editor behind its siblings in a highlight colour at 51 / 255, or 20 %,
// opacity. 1 and 2 bring it forward in the display or highlight colour, and 3 makes it editable in
// its own colour. Other values look like 3 but cannot be edited.
void BasicMultiPointEnvelopEditor::SetStatus(int mode)
{
    mStatus = mode;
    if (mode == 0)
        toBack();
    else
        toFront(false);
    SetEditable(mode == 3);
    mDrawGlow = mode == 3;
    mDrawAlpha = mode != 0;
    switch (mode)
    {
        case 0:
            mSegmentColour = mHighlightColour.withAlpha(std::uint8_t { 51 });
            break;
        case 1:
            mSegmentColour = mDisplayColour;
            mFillAlpha = 0.2f * mAlphaMultiplier;
            break;
        case 2:
            mSegmentColour = mHighlightColour;
            mFillAlpha = 0.2f * mAlphaMultiplier;
            break;
        default:
            mSegmentColour = mEditColour;
            mFillAlpha = 0.1f * mAlphaMultiplier;
            break;
    }
    // Outside status 3 the mouse passes through the editor and its children to whatever lies
    // beneath.
    setInterceptsMouseClicks(mode == 3, mode == 3);
    repaint();
}

void BasicMultiPointEnvelopEditor::SendLastPointPosition()
{
    // In statuses 0 and 1 the editor stays silent, so a request reaching several editors is not
    // answered by those in the background.
    if ((mStatus != 2 && mStatus != 3) || !isVisible() || mPointWidgets.empty() || getWidth() <= 0)
        return;
    const DraggablePoint& last = *mPointWidgets[At(std::min(mPointCount, static_cast<int>(mPointWidgets.size())) - 1)];
    // Uses the dot's right edge, not its centre, as a share of the width: an edge at 300 of 400
    // sends 0.75.
    mSendLastPtPosition(static_cast<double>(last.getRight()) / static_cast<double>(getWidth()));
}

// --- changes from the model ---

void BasicMultiPointEnvelopEditor::UpdateEditedX()
{
    const int s = mSelectedPoint;
    if (s < 0 || s >= mPointCount)
        return;
    const int last = mPointCount - 1;
    float v = ValueAt(RolePosition(Role::EditedX));
    // The first point is fixed at x 0 and a constrained last one at 1, whatever was entered.
    if (s == 0)
        v = 0.0f;
    else if (s == last && mConstrainedLastPoint)
        v = 1.0f;
    else if (!(mUsingRates && mXRelative))
    {
        const float low = mPointX[At(s - 1)];
        const float high = s == last ? 1.0f : mPointX[At(s + 1)];
        if (v < low || v > high)
        {
            WriteAt(RolePosition(Role::EditedX), mPointX[At(s)]);
            // std::clamp needs an upper limit not below the lower one, which neighbours out of
            // order would break without the max.
            v = std::clamp(v, low, std::max(low, high));
        }
    }
    mPointX[At(s)] = v;
    PlacePoint(s);
    OnPointChanged(s);
    WriteAt(XPosition(s), v);
    // Relative points are placed from the one before, so those that follow have to be placed
    // again.
    if (mUsingRates && mXRelative)
        PlacePointsFrom(s);
}

void BasicMultiPointEnvelopEditor::UpdateEditedY()
{
    const int s = mSelectedPoint;
    if (s < 0 || s >= mPointCount)
        return;
    float v = ValueAt(RolePosition(Role::EditedY));
    // A held end takes the base level instead of the entered one, and that level goes to the
    // point's own parameter below.
    if (mZeroFirstAndLast && (s == 0 || s == mPointCount - 1))
        v = BaseLevel();
    mPointY[At(s)] = v;
    PlacePoint(s);
    OnPointChanged(s);
    WriteAt(YPosition(s), v);
}

void BasicMultiPointEnvelopEditor::UpdatePointFromModel(int d, bool isX)
{
    const bool loading = GetParameterControllerAt(isX ? XPosition(d) : YPosition(d)).IsLoadingPreset();
    const int last = mPointCount - 1;
    mPointX[At(d)] = ValueAt(XPosition(d));
    mPointY[At(d)] = GetModelPointY(d);
    // These corrections wait while a preset loads: measured against a neighbour not yet loaded,
    // they would overwrite the preset's own value.
    if (!loading)
    {
        if (mConstrainedLastPoint && !mXRelative && !mUsingRates && d > 0 && d < last
            && mPointX[At(d - 1)] > mPointX[At(d)])
        {
            // A point left of its predecessor is pulled up to it: 0.5 after a neighbour at 0.6
            // becomes 0.6 and is written back.
            mPointX[At(d)] = mPointX[At(d - 1)];
            WriteAt(XPosition(d), mPointX[At(d)]);
        }
        if (mHasLevel && mZeroLastY && d == last && mPointY[At(d)] != 0.0f)
        {
            mPointY[At(d)] = 0.0f;
            WriteAt(YPosition(d), 0.0f);
        }
    }
    if (mLinkFirstAndLast && !isX && (d == 0 || d == last))
    {
        const int other = d == 0 ? last : 0;
        // Copying just on a difference ends the exchange: when the other end reports its new
        // level, the two already agree.
        if (mPointY[At(other)] != mPointY[At(d)])
            CopyY(d, other);
    }
    PlacePoint(d);
    OnPointChanged(d);
    if (mXRelative || mUsingRates)
        PlacePointsFrom(d);
    if (!mUpdatingParamBlock && d == mSelectedPoint && !loading)
    {
        const Role role = isX ? Role::EditedX : Role::EditedY;
        const float value = isX ? mPointX[At(d)] : mPointY[At(d)];
        // Compared first, because UpdateEditedX and UpdateEditedY write back to the point, and
        // equal values would otherwise go round between the two parameters.
        if (HasRole(role) && ValueAt(RolePosition(role)) != value)
            WriteAt(RolePosition(role), value);
    }
    repaint();
}

void BasicMultiPointEnvelopEditor::UpdateRandomnessFromModel(int entry)
{
    // With levels entry 5 is point 5 / 2 = 2, and the odd number makes it the y randomness.
    const int d = mHasLevel ? entry / 2 : entry;
    if (d < 0 || d >= mPointCount)
        return;
    const bool isY = mHasLevel && entry % 2 == 1;
    const int last = mPointCount - 1;
    mPointRandomX[At(d)] = GetModelRandX(d);
    mPointRandomY[At(d)] = GetModelRandY(d);
    if (isY && mLinkFirstAndLast && (d == 0 || d == last))
    {
        const int other = d == 0 ? last : 0;
        if (mPointRandomY[At(other)] != mPointRandomY[At(d)])
        {
            mPointRandomY[At(other)] = mPointRandomY[At(d)];
            SendRandomness(other);
            PlacePoint(other);
        }
    }
    // The x of the first point, and of a constrained last one, is fixed, so a randomness set there
    // goes back to 0 in the parameter too.
    if (!isY && (d == 0 || (d == last && mConstrainedLastPoint)) && mPointRandomX[At(d)] != 0.0f)
    {
        mPointRandomX[At(d)] = 0.0f;
        WriteAt(RandomPosition(d, false), 0.0f);
    }
    PlacePoint(d);
}

void BasicMultiPointEnvelopEditor::UpdateViewFromModel(std::int32_t paramId)
{
    const int position = GetParamIdxFromId(paramId);
    if (position < 0)
        return;
    const bool loading = GetParameterControllerAt(position).IsLoadingPreset();
    // Roles are tried before tensions, points and randomness, and the first match ends the search.
    const auto is = [&](Role role) { return RolePosition(role) == position; };

    if (is(Role::LastActivePointIndex))
    {
        SetNumberOfPoints(GetModelPointCount());
        repaint();
        return;
    }
    if (is(Role::EditedPoint))
    {
        if (loading)
            return;
        int m = DiscreteIndexAt(position);
        if (m < 0 || m >= mPointCount)
        {
            // A choice beyond the points in use falls back and is written to the parameter: with 5
            // points, 5 becomes 4, and 7 becomes 6 and is then limited to 4.
            m = m >= 2 ? m - 1 : 0;
            m = std::clamp(m, 0, std::max(0, mPointCount - 1));
            SelectPoint(m, false);
            mRestoreSelection = m;
            const int items = ItemCountAt(position);
            WriteAt(position, items > 1 ? static_cast<float>(m) / static_cast<float>(items - 1) : 0.0f);
        }
        else
        {
            // No notification: the parameter already holds this choice.
            SelectPoint(m, false);
            mRestoreSelection = m;
        }
        return;
    }
    if (is(Role::EditedX))
    {
        if (!loading && isShowing())
            UpdateEditedX();
        return;
    }
    if (is(Role::EditedY))
    {
        if (!loading && isShowing())
            UpdateEditedY();
        return;
    }
    if (is(Role::FeedbackCurrentPhase) || is(Role::CurrentPhasePosition))
    {
        // The area is taken before the change, so the marker's old place is repainted as well as
        // the new one.
        const juce::Rectangle<int> before = PhaseMarkerArea();
        if (is(Role::FeedbackCurrentPhase))
            mPhasePoint = static_cast<std::uint64_t>(std::max(0, DiscreteIndexAt(position)));
        else
            mPhaseFraction = ValueAt(position);
        repaint(before);
        repaint(PhaseMarkerArea());
        return;
    }
    if (is(Role::Bipolar))
    {
        SetBipolar(ValueAt(position) > 0.0f);
        return;
    }
    if (is(Role::LinkFirstAndLast))
    {
        // The comparison inverts the value when mInvertLink is set: a value above 0 then means not
        // linked.
        const bool linked = (ValueAt(position) > 0.0f) != mInvertLink;
        const int last = mPointCount - 1;
        // At the moment of linking the last point takes over the first one's level and randomness;
        // later changes pass in both directions.
        if (linked && !mLinkFirstAndLast && last > 0)
        {
            if (mPointRandomY[At(last)] != mPointRandomY[0])
            {
                mPointRandomY[At(last)] = mPointRandomY[0];
                SendRandomness(last);
            }
            if (mPointY[At(last)] != mPointY[0])
                CopyY(0, last);
        }
        mLinkFirstAndLast = linked;
        return;
    }
    if (is(Role::SnapToGrid))
    {
        mSnapActive = ValueAt(position) > 0.0f;
        repaint();
        return;
    }
    if (is(Role::Scale))
    {
        // Maps 0 to 1 onto -1 to 1, so 0.75 gives a scale of 0.5. The points stay where they are,
        // and just the handles and the path are made anew.
        const float scale = 2.0f * ValueAt(position) - 1.0f;
        if (scale != mYScale)
        {
            mYScale = scale;
            PlaceSegmentHandlesFrom(0);
            RebuildPath();
        }
        return;
    }
    for (int j = 0; j < static_cast<int>(mSegmentPositions.size()); ++j)
    {
        if (mSegmentPositions[At(j)] != position)
            continue;
        // A tension beyond the segments in use has no handle to move and is left in its parameter.
        if (j < static_cast<int>(mSegmentHandles.size()) && j < mPointCount - 1)
        {
            mSegmentTension[At(j)] = ValueAt(position);
            mSegmentHandles[At(j)]->SetTension(TensionOf(mSegmentTension[At(j)]));
            PlaceSegmentHandle(j);
            RebuildPath();
        }
        return;
    }
    for (int entry = 0; entry < static_cast<int>(mPointPositions.size()); ++entry)
    {
        if (mPointPositions[At(entry)] != position)
            continue;
        const int d = mHasLevel ? entry / 2 : entry;
        // Without levels all entries are x; with them the even ones are.
        if (d < mPointCount)
            UpdatePointFromModel(d, !mHasLevel || entry % 2 == 0);
        return;
    }
    for (int entry = 0; entry < static_cast<int>(mRandomPositions.size()); ++entry)
        if (mRandomPositions[At(entry)] == position)
        {
            UpdateRandomnessFromModel(entry);
            return;
        }
}

// --- painting ---

juce::Rectangle<int> BasicMultiPointEnvelopEditor::PhaseMarkerArea() const
{
    // mPhasePoint names the point at the end of the running segment: 1 is the segment from point 0
    // to point 1, and 0 means no marker.
    if (mPhasePoint == 0 || mPhasePoint >= static_cast<std::uint64_t>(mPointCount) || mPointWidgets.empty())
        return {};
    const int end = static_cast<int>(mPhasePoint);
    const juce::Point<int> s = PointCentre(end - 1);
    const juce::Point<int> e = PointCentre(end);
    const float u = static_cast<float>(s.x) + static_cast<float>(e.x - s.x) * mPhaseFraction;
    const float ys = CurveY(static_cast<float>(s.y));
    const float ye = CurveY(static_cast<float>(e.y));
    float y = ye;
    // Interpolation is left to places strictly inside a segment. At its end the marker takes that
    // point's height, and at its start, or on a vertical segment, the height of the start point.
    if (s.x != e.x && static_cast<float>(e.x) != u && static_cast<float>(s.x) != u)
    {
        const float t = end - 1 < static_cast<int>(mSegmentHandles.size())
                            ? std::clamp(mSegmentHandles[At(end - 1)]->GetTension(), -mMaxTension, mMaxTension)
                            : 0.0f;
        y = Utils::InterpolateCurve(static_cast<float>(s.x), ys, static_cast<float>(e.x), ye, u, t);
    }
    else if (static_cast<float>(s.x) == u)
        y = ys;
    // The marker measures 0.4 of a point's height, so 4 pixels for a dot of 10.
    const float d = 0.4f * static_cast<float>(mPointWidgets[0]->getHeight());
    if (mDisplayFeedbackLine)
        return juce::Rectangle<float>(u - d / 2.0f, y, 1.0f, static_cast<float>(getHeight())).getSmallestIntegerContainer();
    return juce::Rectangle<float>(u - d / 2.0f, y - d / 2.0f, d, d).getSmallestIntegerContainer();
}

void BasicMultiPointEnvelopEditor::PaintGrid(juce::Graphics& g)
{
    if (!mDisplayGrid)
        return;
    const juce::Colour colour = GetBorderPart().GetColour();
    const float factor = mSnapActive ? mSnapAlphaFactor : 1.0f;
    // With a border alpha of 255, a grid alpha of 0.08 and a snap factor of 2.5, an active snap
    // gives 51; without it 20.4 rounds to 20.
    const float base = std::min(std::nearbyint(static_cast<float>(colour.getAlpha()) * mGridAlpha * factor), 255.0f);
    const auto lineColour = [&](int i, int count) {
        // Every fourth line is stronger, except the closing one at the border: a base of 51 and a
        // factor of 2.8 give 143.
        const float q = i % 4 == 0 && i != count ? mQuarterLineFactor : 1.0f;
        return colour.withAlpha(static_cast<std::uint8_t>(std::clamp(std::nearbyint(base * q), 0.0f, 255.0f)));
    };
    const int w = getWidth();
    const int h = getHeight();
    if (mGridX > 0)
        for (int i = 1; i <= mGridX; ++i)
        {
            g.setColour(lineColour(i, mGridX));
            // Multiplied before dividing, so rounding does not build up: 3 cells in 100 pixels
            // give 33, 66 and 100. The 64-bit product keeps a large grid from overflowing.
            g.fillRect(static_cast<int>(static_cast<std::int64_t>(i) * w / mGridX), 0, 1, h);
        }
    if (mGridY > 0)
        for (int i = 1; i <= mGridY; ++i)
        {
            g.setColour(lineColour(i, mGridY));
            g.fillRect(0, static_cast<int>(static_cast<std::int64_t>(i) * h / mGridY), w, 1);
        }
}

void BasicMultiPointEnvelopEditor::PaintPhaseMarker(juce::Graphics& g)
{
    const juce::Rectangle<int> area = PhaseMarkerArea();
    if (area.isEmpty())
        return;
    // Full opacity in status 3, where mDrawGlow is set, and 102 / 255, or 40 %, in the others.
    g.setColour(mSegmentColour.withAlpha(mDrawGlow ? std::uint8_t { 255 } : std::uint8_t { 102 }));
    if (mDisplayFeedbackLine)
        g.fillRect(area);
    else
        g.fillEllipse(area.toFloat());
}

void BasicMultiPointEnvelopEditor::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    // Drawn from back to front: the envelope covers the grid, and the phase marker lies on top of
    // both.
    PaintGrid(g);
    PaintEnvelope(g);
    PaintPhaseMarker(g);
}

} // namespace Corvell::JuceCorvellLib
