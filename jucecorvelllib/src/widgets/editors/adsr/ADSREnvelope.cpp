/*
 * Edits an envelope by dragging handles, and the curve segments between them, over a drawn path.
 * ComputeRolePosition turns parameter values into pixel distances in mRolePositions,
 * UpdatePointsForRole places the handles from those, and painting builds the path from the handle
 * centres. A drag runs the other way: pixels are limited, turned into values and written by
 * WriteRole, inside gestures held until the mouse goes up. mState decides whether handles show,
 * which colours apply and whether the mouse is taken. UpdateAfterChildrenLoading stores the height
 * that later sizes are scaled against.
 */
#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelope.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributeNumbers.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/InterpolateCurve.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace Names = ADSREnvelopeNames;

namespace
{
// Marks a role whose position has not been computed yet; PlacedPosition turns it into 0.
constexpr float kUnsetPosition = std::numeric_limits<float>::max();
// Positions are cast to int when handles are placed, and this bound keeps those casts within the
// range of int.
constexpr float kMaxPixel = 1.0e6f;
// Curvatures smaller than this are stored as exactly 0, which makes BuildPath draw a plain
// straight line.
constexpr float kTinyCurvature = 0.00001f;
constexpr float kGlowRadius = 32.0f;
// The voice dot's diameter at the reference height with a widgets scale of 1; at half that height
// it is 12.8.
constexpr float kDotDiameter = 25.6f;
constexpr float kDimmedDotAlpha = 0.4f;
constexpr std::uint8_t kDimmedPathAlpha = 76;
constexpr std::uint8_t kHighlightPathAlpha = 153;
constexpr float kEditingFillAlpha = 0.1f;
constexpr float kDisplayFillAlpha = 0.2f;
constexpr float kGradientEnd = 0.9f;
// Sent in place of a ratio when the last handle has no usable place or the parent no width.
constexpr double kNoLastPoint = 0.3;

std::size_t At(int index)
{
    return static_cast<std::size_t>(index);
}

std::vector<std::string> RoleNames()
{
    return {Names::kRoles.begin(), Names::kRoles.end()};
}

bool IsLevelRole(int role)
{
    return role == ADSREnvelope::kSustain || role == ADSREnvelope::kPeak || role == ADSREnvelope::kInitialPeak
           || role == ADSREnvelope::kReleaseLevel || role == ADSREnvelope::kAmplitudeStart
           || role == ADSREnvelope::kFeedbackValue;
}

bool IsTimeRole(int role)
{
    return role == ADSREnvelope::kAttack || role == ADSREnvelope::kDecay || role == ADSREnvelope::kRelease
           || role == ADSREnvelope::kDelay;
}

bool IsCurveRole(int role)
{
    return role >= ADSREnvelope::kAttackCurve && role <= ADSREnvelope::kReleaseCurve;
}

std::uint8_t ScaledAlpha(juce::Colour colour, float factor)
{
    // An alpha of 200 with factor 0.4 gives 80. The upper limit keeps a factor above 1 from
    // wrapping round in eight bits.
    return static_cast<std::uint8_t>(std::min(255L, std::lround(static_cast<float>(colour.getAlpha()) * factor)));
}

// "ff8800", " 0x80FF0000": base 16 up to the first other character; no digit or more than
// 32 bits gives transparent white.
juce::Colour ColourFromHexText(const std::string& text)
{
    std::size_t k = 0;
    while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k])) != 0)
        ++k;
    // The prefix is skipped only when a hex digit follows it. For "0x" alone the leading 0 is read
    // as the number, which gives colour 0.
    if (k + 1 < text.size() && text[k] == '0' && (text[k + 1] == 'x' || text[k + 1] == 'X')
        && k + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[k + 2])) != 0)
        k += 2;
    std::uint64_t value = 0;
    bool digits = false;
    for (; k < text.size() && std::isxdigit(static_cast<unsigned char>(text[k])) != 0; ++k)
    {
        // Six digits leave the alpha at 0: "ff8800" becomes 0x00FF8800.
        value = value * 16 + static_cast<std::uint64_t>(juce::CharacterFunctions::getHexDigitValue(
                                 static_cast<juce::juce_wchar>(text[k])));
        digits = true;
        // Testing after each digit stops the loop at the ninth significant digit at the latest,
        // long before 64 bits could overflow.
        if (value > 0xFFFFFFFFull)
            return juce::Colour(0x00FFFFFFu);
    }
    return juce::Colour(digits ? static_cast<std::uint32_t>(value) : 0x00FFFFFFu);
}
} // namespace

// --- creation ---

std::unique_ptr<DeclarativeUI::SmartComponent> ADSREnvelope::Create(const DeclarativeUI::ComponentCreation& creation)
{
    const XmlNode& element = creation.mElement;
    DeclarativeUI::SShared& shared = creation.mShared;
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto strictBool = [&](const std::string& name, bool fallback) {
        return EditorXmlReaders::ReadStrictBool(name, element, style, shared, fallback);
    };
    const auto number = [&](const std::string& name, float fallback) {
        return JuceCorvellLib::GetAttribute<float>(name, &element, style, fallback, shared.mNumericConstants,
                                   std::numeric_limits<float>::max());
    };

    const int index = JuceCorvellLib::GetAttribute<int>(Names::kIndex, &element, style, -1, shared.mNumericConstants,
                                        std::numeric_limits<int>::max());
    const std::string sustainStyle = shared.GetOptionalStringAttribute(Names::kSustainStyle, &element, style,
                                                                       Names::kSustainStyleNone);
    // 0 means no sustain mark, and any unknown style text also ends there. 1 shows an image on
    // handle 3 and 2 draws a level line. The size is read for the line only, so for the other
    // styles it stays 0 and the release starts right at handle 3.
    std::int32_t sustainStyleCode = 0;
    float sustainSize = 0.0f;
    if (sustainStyle == Names::kSustainStyleImage)
        sustainStyleCode = 1;
    else if (sustainStyle == Names::kSustainStyleLine)
    {
        sustainStyleCode = 2;
        sustainSize = number(Names::kSustainSize, 1.0f);
    }
    const bool usingRates = strictBool(Names::kUsingRates, false);
    const bool linearTime = strictBool(Names::kLinearTime, true);
    const bool shiftDragEnable = strictBool(Names::kShiftDragEnable, false);
    const bool drawGlow = strictBool(Names::kDrawGlow, true);
    const bool fillBelow = strictBool(Names::kFillBelow, true);
    const bool prettyAlpha = strictBool(Names::kPrettyAlpha, false);
    const bool bipolar = strictBool(Names::kBipolar, false);
    const float lineThickness = number(Names::kLineThickness, 4.0f);
    const float prettyAlphaAmount = number(Names::kPrettyAlphaAmount, 0.3f);

    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, creation.mTitle, shared, "param");
    // The role names fix the order of the parameter list: a role number is later used directly as
    // an index into mParamIds. The constructor may throw, so the plain fields are filled in after
    // it.
    auto editor = std::make_unique<ADSREnvelope>(
        creation.mTitle, shared.mParameterControllerGenerator,
        DeclarativeUI::ParamListDeclaration {RoleNames(), parameters.mNames, parameters.mIds}, shiftDragEnable);
    DraggablePoint::GetPointAttribute(editor.get(), element, shared);

    editor->mIndex = index;
    editor->mSustainStyle = sustainStyleCode;
    editor->mSustainSize = sustainSize;
    editor->mUsingRates = usingRates;
    editor->mLinearTime = linearTime;
    editor->mDrawGlow = drawGlow;
    editor->mFillBelow = fillBelow;
    editor->mPrettyAlpha = prettyAlpha;
    editor->mBipolar = bipolar;
    editor->mLineThickness = lineThickness;
    editor->mPrettyAlphaAmount = prettyAlphaAmount;

    // The field's present value serves as the default, so a missing attribute leaves the colour
    // the class starts with.
    editor->mDefaultColour = juce::Colour(
        EditorXmlReaders::ReadColour(Names::kDefaultColor, element, style, shared, editor->mDefaultColour.getARGB()));
    editor->mHighlightColour = juce::Colour(
        EditorXmlReaders::ReadColour(Names::kHlColor, element, style, shared, editor->mHighlightColour.getARGB()));
    // These two bend the drawn decay and release when no curve parameter is bound; Curvature picks
    // between them.
    editor->mFakeDecayReleaseCurve = number(Names::kFakeDecayReleaseCurve, 0.0f);
    editor->mFakeReleaseCurve = number(Names::kFakeReleaseCurve, 0.0f);
    // The scale is the text itself: no expression, no constants.
    if (const XmlAttribute* scale = FindAttributeNode(Names::kWidgetsScale, &element, style))
    {
        const std::string text(scale->value(), scale->value_size());
        // The range test below is a negated "inside" test, so NaN is refused as well.
        const float value = DeclarativeUI::FloatAttributeValue(Names::kWidgetsScale, text);
        // The handles and the voice dot are sized by it in whole pixels; past 64 no layout
        // places a handle unless the editor shrinks to a 64th of its first height.
        if (!(value >= 0.0f && value <= kMaxWidgetsScale))
            CORVELL_THROW(creation.mTitle + " : attribute " + std::string(Names::kWidgetsScale) + " out of range: " + text
                          + " (0 to 64)");
        editor->mWidgetsScale = value;
    }
    // This has to be set before UpdateAfterChildrenLoading, which creates the curve segments only
    // when it is true.
    editor->mAllowCurveEdition = strictBool(Names::kAllowCurveEdition, false);

    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, shared.mParamTooltipManager, parameters);
    return editor;
}

ADSREnvelope::ADSREnvelope(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const DeclarativeUI::ParamListDeclaration& declaration, bool shiftDragEnable)
    : SmartComponent(name), IViewControlledWithParamList(generator, this, declaration),
      mShiftDragEnable(shiftDragEnable)
{
    // The loop takes every role number from kAttack to kRelease, so reordering the role enum
    // changes which parameters are checked.
    for (int role = kAttack; role <= kRelease; ++role)
        CheckRequiredParam(role);
    // Each of these two places the voice dot by itself: one gives its level, from which the time
    // is worked out, the other gives its progress through the stage. PaintVoiceDot can follow one
    // of them only.
    if (IsBound(kPhasePosition) && IsBound(kFeedbackValue))
        CORVELL_THROW("(" + name + ") can't use both feedback_value and feedback_phase_position");
    RegisterSlotsAndSignals();
    mRolePositions.fill(kUnsetPosition);

    // Point 0 is the start, 1 the end of the delay, 2 the peak, 3 the sustain and 4 the end of the
    // release. The number k is handed to each point and comes back as the index in the mouse
    // callbacks. mPoints owns the points; addChildComponent does not take them over.
    for (int k = 0; k < kPointCount; ++k)
    {
        auto point = std::make_unique<DraggablePoint>("Point " + std::to_string(k), this, k, juce::Point<int>());
        addChildComponent(*point);
        point->toFront(false);
        mPoints[At(k)] = std::move(point);
    }
    for (int k = 2; k < kPointCount; ++k)
        mPoints[At(k)]->setVisible(true);
    mPoints[1]->setVisible(HasDelay() || IsBound(kInitialPeak));
    if (!HasStartPoint())
    {
        mPoints[0]->setVisible(false);
        mPoints[0]->setEnabled(false);
    }
}

ADSREnvelope::~ADSREnvelope()
{
    EndSlotLifetime();
    // If the editor goes away in the middle of a drag, its gestures are ended here, while the base
    // classes are still whole.
    CloseGestures();
    for (auto& point : mPoints)
        removeChildComponent(point.get());
}

void ADSREnvelope::RegisterSlotsAndSignals()
{
    // The slot's editor number is one below mIndex: an editor with index 3 answers to 2 and
    // ignores the rest. mIndex is read at each call, so a later SetIndex takes effect.
    RegisterSlot<void(int, int)>(Names::kStatusSlot, std::function<void(int, int)>([this](int editor, int state) {
                                     if (editor == mIndex - 1)
                                         SetState(state);
                                 }));
    RegisterSignal<void(double)>(Names::kSendLastPtPositionSignal, &mSendLastPtPosition);
    RegisterSlot<void()>(Names::kLastPtPositionAskedSlot, std::function<void()>([this] { SendLastPointPosition(); }));
    RegisterSlot<void(const std::string&)>(
        Names::kSetPointInnerDotColorSlot,
        std::function<void(const std::string&)>([this](const std::string& text) { SetPointInnerDotColour(text); }));
}

const DeclarativeUI::AttributesTable& ADSREnvelope::GetAttributesTable() const
{
    // The table is built once, on the first call, and shared by all editors. The captured object
    // serves only to reach the base class's table, so nothing that differs between editors belongs
    // in here.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("adsrenvelope");
        t.AddAccessors(Names::kIndex, std::int64_t {0}, &ADSREnvelope::GetIndex, &ADSREnvelope::SetIndex);
        t.AddField<&ADSREnvelope::mSustainStyle>(Names::kSustainStyle, std::int64_t {0});
        t.AddField<&ADSREnvelope::mSustainSize>(Names::kSustainSize, 0.0);
        t.AddField<&ADSREnvelope::mUsingRates>(Names::kUsingRates, false);
        t.AddField<&ADSREnvelope::mLinearTime>(Names::kLinearTime, true);
        t.AddField<&ADSREnvelope::mDefaultColour>(Names::kDefaultColor, juce::Colour(0x4C6551D0u));
        t.AddField<&ADSREnvelope::mHighlightColour>(Names::kHlColor, juce::Colour(0x0000A8FFu));
        t.AddField<&ADSREnvelope::mDrawGlow>(Names::kDrawGlow, true);
        t.AddField<&ADSREnvelope::mShiftDragEnable>(Names::kShiftDragEnable, false);
        return t;
    }();
    return table;
}

// --- geometry ---

bool ADSREnvelope::IsBound(int role) const
{
    // The role is the index into the id list, which may be shorter than the role count, and -1
    // marks an unbound entry. Negative roles give false, so callers can pass the -1 of the role
    // tables without a test of their own.
    return role >= 0 && At(role) < mParamIds.size() && mParamIds[At(role)] != -1;
}

float ADSREnvelope::GetStageBudget() const
{
    // The widest a single time stage can be, in pixels. An editor 420 wide with handles 20 high,
    // no sustain width and a stage count of 4 gives (420 - 20) / 4 = 100.
    return (static_cast<float>(getWidth()) - 2.0f * Inset() - mSustainWidth) / static_cast<float>(StageCount());
}

float ADSREnvelope::Inset() const
{
    // Time 0, level 0 and the longest times sit half a handle inside the editor, so that no
    // handle is cut by its edges.
    return static_cast<float>(mPoints[0]->getHeight()) / 2.0f;
}

float ADSREnvelope::ReleaseOffset() const
{
    // The pixels between handle 3 and the start of the release, taken up by the sustain line. Code
    // that measures or draws the release must leave them out.
    return mSustainStyle == 2 ? mSustainWidth : 0.0f;
}

float ADSREnvelope::HandleSide() const
{
    // An editor shrunk to half its reference height gets handles of half the size.
    return static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight) * kHandleSide * mWidgetsScale;
}

juce::Point<int> ADSREnvelope::Centre(int point) const
{
    // The halves are whole numbers: a handle 25 wide at x = 10 has its centre at 22. Layout,
    // dragging and painting all go through this, so they agree on the same pixel.
    const DraggablePoint& p = *mPoints[At(point)];
    return {p.getX() + p.getWidth() / 2, p.getY() + p.getHeight() / 2};
}

void ADSREnvelope::UpdateAfterChildrenLoading()
{
    for (auto& point : mPoints)
        point->ApplyPointAttributes(mPointAttributes);
    if (mSustainStyle == 1)
    {
        mPoints[3]->mDisplayImage = true;
        mPoints[3]->repaint();
    }
    // Segments exist only for bound curve roles, and the other entries of mSegments stay null,
    // which is why its users test for null.
    if (mAllowCurveEdition)
        for (int role = kAttackCurve; role <= kReleaseCurve; ++role)
        {
            if (!IsBound(role))
                continue;
            const int k = role - kAttackCurve;
            auto segment = std::make_unique<BendableSegment>(getName().toStdString() + " Segments " + std::to_string(k),
                                                             this, k);
            segment->setVisible(true);
            addAndMakeVisible(*segment);
            segment->toFront(false);
            segment->setBounds(segment->getX(), segment->getY(), kSegmentSide, kSegmentSide);
            segment->mColour = mPointAttributes.colour;
            segment->mShowArrowsOnHoverOnly = true;
            // mSegments keeps a plain pointer, taken before the ownership moves on to
            // AddOwnedChild in the next statement.
            mSegments[At(k)] = segment.get();
            AddOwnedChild(std::move(segment));
        }
    // A zero height would leave no scale to draw at.
    mReferenceHeight = std::max(1, getHeight());
    mState = kEditingState;
    toFront(false);
    SendLastPointPosition();
    ShowHandlesForState();
    repaint();
    UpdateChildrenBounds();
}

void ADSREnvelope::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    // The sustain line takes a share of one stage: at 400 wide, size 1 and a bound delay it is 100
    // pixels. It is set before any time position because GetStageBudget subtracts it.
    mSustainWidth = w * mSustainSize * (HasDelay() ? 0.25f : 1.0f / 3.0f);
    const float side = HandleSide();
    // Past the largest handle the layout keeps the handles where they are.
    if (!(side <= kHandleSide))
        return;
    // Handles are resized before positions are computed, since Inset and the level formula read
    // the height of point 0. The side is cut to whole pixels.
    for (auto& point : mPoints)
        point->setBounds(point->getX(), point->getY(), static_cast<int>(side), static_cast<int>(side));
    // Every position first: placing a role's point cascades to the later stages' points.
    for (int role = 0; role < static_cast<int>(ADSREnvelopeNames::kRoleCount); ++role)
    {
        // Level positions count upwards from the bottom edge. At height 100 and side 20 an unbound
        // peak gets 90, so its handle centre is at y = 10; other unbound levels sit at the bottom
        // inset, or at 50 when bipolar.
        if (IsBound(role))
            ComputeRolePosition(role);
        else if (role == kPeak)
            mRolePositions[At(role)] = h - side * 0.5f;
        else if (IsLevelRole(role))
            mRolePositions[At(role)] = mBipolar ? h * 0.5f : Inset();
        else
            // Only levels sit in the middle of a bipolar editor: an unbound delay stays 0.
            mRolePositions[At(role)] = 0.0f;
    }
    // Cascading repeats some placements but leaves each handle placed from the final centre of the
    // one before it.
    for (int role = 0; role < static_cast<int>(ADSREnvelopeNames::kRoleCount); ++role)
        UpdatePointsForRole(role, true);
    mPoints[0]->SetCentre(Inset(), static_cast<float>(Centre(0).y));
    repaint();
}

float ADSREnvelope::PlacedPosition(int role) const
{
    // A position not computed yet (no layout so far) places nothing far away.
    const float p = mRolePositions[At(role)];
    // Anything not finite counts as 0 and the rest is bounded, so the callers' casts to int are
    // well defined.
    return p == kUnsetPosition || !std::isfinite(p) ? 0.0f : std::clamp(p, -kMaxPixel, kMaxPixel);
}

bool ADSREnvelope::ComputeRolePosition(int role)
{
    if (role < 0 || At(role) >= ADSREnvelopeNames::kRoleCount || !IsBound(role))
        return false;
    const DeclarativeUI::IParameterController& controller = GetParameterControllerAt(role);
    const float v = controller.GetValue();
    const float h = static_cast<float>(getHeight());
    float position = 0.0f;
    if (IsLevelRole(role))
    {
        const float s = static_cast<float>(mPoints[0]->getHeight());
        // Half a handle is left free at both ends: a value of 0.5 at height 100 and handle height
        // 20 gives 0.5 * 80 + 10 = 50. PointDragged holds the inverse, so the two must change
        // together.
        position = v * (h - s) + s / 2.0f;
    }
    else if (IsTimeRole(role))
    {
        // On a linear time axis the plain value is compared with the largest one: 2.5 out of 10 is
        // 0.25 of the stage budget. When rates are used it is 0.75 instead, since a higher rate
        // means a shorter stage. Without the linear axis the normalised value itself is the
        // fraction.
        const auto& mapping = controller.GetMapping();
        const float maxPlain = mapping.Map(1.0f);
        const float plain = mapping.Map(v);
        float f = 0.0f;
        if (mLinearTime)
            f = maxPlain != 0.0f ? (mUsingRates ? (maxPlain - plain) / maxPlain : plain / maxPlain) : 0.0f;
        else
            f = mUsingRates ? 1.0f - v : v;
        position = f * GetStageBudget();
    }
    else if (IsCurveRole(role))
    {
        // Curve roles store the plain curvature here, not pixels.
        position = controller.GetMapping().Map(v);
        if (std::abs(position) < kTinyCurvature)
            position = 0.0f;
    }
    else if (role == kCurrentPhase)
    {
        // Without a delay, index 1 becomes 2, the number the attack has in PaintVoiceDot's table;
        // 0 stays 0 and shows no dot.
        position = static_cast<float>(controller.GetDiscreteIndex());
        // The stages are numbered with the delay stage, bound or not.
        if (position != 0.0f && !HasDelay())
            position += 1.0f;
    }
    else if (role == kPhasePosition)
        position = v;
    // The result tells UpdateViewFromModel whether anything has to move, so a repeated value costs
    // no layout or repaint.
    const bool changed = position != mRolePositions[At(role)];
    mRolePositions[At(role)] = position;
    return changed;
}

void ADSREnvelope::UpdatePointsForRole(int role, bool cascade)
{
    if (role < 0 || At(role) >= ADSREnvelopeNames::kRoleCount)
        return;
    const int h = getHeight();
    const auto position = [this](int r) { return PlacedPosition(r); };
    // Each handle's x is measured from the centre of the one before it, so a new time shifts all
    // the later handles. With cascade set, the call passes along from delay to attack, decay and
    // release in that order; going backwards would measure from old centres.
    switch (role)
    {
        case kAmplitudeStart:
            mPoints[0]->SetCentreY(h - static_cast<int>(position(kAmplitudeStart)));
            [[fallthrough]];
        case kDelay:
            mPoints[1]->SetCentreX(static_cast<int>(Inset() + position(kDelay)));
            if (cascade)
                UpdatePointsForRole(kAttack, true);
            break;
        case kAttack:
            mPoints[2]->SetCentreX(Centre(1).x + static_cast<int>(position(kAttack)));
            UpdateSegment(0);
            if (cascade)
                UpdatePointsForRole(kDecay, true);
            break;
        case kDecay:
            mPoints[3]->SetCentreX(Centre(2).x + static_cast<int>(position(kDecay)));
            UpdateSegment(1);
            if (cascade)
                UpdatePointsForRole(kRelease, true);
            break;
        case kRelease:
            // The release begins after the sustain line, so its width is added to the distance
            // from handle 3.
            mPoints[4]->SetCentreX(Centre(3).x + static_cast<int>(mSustainWidth + position(kRelease)));
            UpdateSegment(2);
            break;
        case kSustain: mPoints[3]->SetCentreY(h - static_cast<int>(position(kSustain))); break;
        case kPeak: mPoints[2]->SetCentreY(h - static_cast<int>(position(kPeak))); break;
        case kInitialPeak: mPoints[1]->SetCentreY(h - static_cast<int>(position(kInitialPeak))); break;
        case kReleaseLevel:
            // Without a start point of its own, the path begins at the level where it ends.
            if (!HasStartPoint())
                mPoints[0]->SetCentreY(h - static_cast<int>(position(kReleaseLevel)));
            mPoints[4]->SetCentreY(h - static_cast<int>(position(kReleaseLevel)));
            break;
        default: break;
    }
    // Segment k lies between handles k + 1 and k + 2, so moving handle 2 affects segments 0 and 1,
    // handle 3 affects 1 and 2, and handle 4 affects 2 alone. The comparison relies on the roles
    // after kReleaseLevel moving no handle.
    if (mAllowCurveEdition && role <= kReleaseLevel)
        switch (role)
        {
            case kAttack:
            case kPeak:
                UpdateSegment(0);
                UpdateSegment(1);
                break;
            case kDecay:
            case kSustain:
            case kDecayCurve:
                UpdateSegment(1);
                UpdateSegment(2);
                break;
            case kRelease:
            case kReleaseCurve:
            case kReleaseLevel: UpdateSegment(2); break;
            default: UpdateSegment(0); break;
        }
    repaint();
}

void ADSREnvelope::UpdateViewFromModel(std::int32_t paramId)
{
    // The search goes on after a match, because one parameter may be bound to several roles. An id
    // of -1 matches nothing, as unbound roles are skipped first.
    for (int role = 0; role < static_cast<int>(ADSREnvelopeNames::kRoleCount); ++role)
        if (IsBound(role) && mParamIds[At(role)] == paramId && ComputeRolePosition(role))
            UpdatePointsForRole(role, true);
}

void ADSREnvelope::UpdateSegment(int k)
{
    if (k < 0 || k >= kSegmentCount || mSegments[At(k)] == nullptr)
        return;
    BendableSegment& segment = *mSegments[At(k)];
    segment.SetTension(mRolePositions[At(kAttackCurve + k)]);
    const juce::Point<int> from = Centre(k + 1);
    const juce::Point<int> to = Centre(k + 2);
    // The segment is centred halfway along x, at the height the curve has there, so it sits on the
    // drawn line. The tension is set first because that height depends on it.
    const int xm = from.x + (to.x - from.x) / 2;
    const int ym = static_cast<int>(Utils::InterpolateCurve(static_cast<float>(from.x), static_cast<float>(from.y),
                                                            static_cast<float>(to.x), static_cast<float>(to.y),
                                                            static_cast<float>(xm), segment.mTension));
    segment.setCentrePosition(xm, ym);
    segment.repaint();
}

float ADSREnvelope::GetMaxTension()
{
    // The first bound curve role sets one limit for all the segments; 0.95 applies when none is
    // bound.
    for (int role = kAttackCurve; role <= kReleaseCurve; ++role)
        if (IsBound(role))
            return GetParameterControllerAt(role).GetMapping().GetMax();
    return 0.95f;
}

// --- states ---

void ADSREnvelope::SetState(int state)
{
    mState = state;
    // State 0 sends the editor behind its siblings and the states up to kEditingState bring it
    // forward; other numbers leave the order as it is.
    if (state == 0)
        toBack();
    else if (state >= 1 && state <= kEditingState)
        toFront(false);
    // The sender tests mState itself, so the new state has to be stored before this call.
    if (state == kEditingState)
        SendLastPointPosition();
    ShowHandlesForState();
    repaint();
}

void ADSREnvelope::ShowHandlesForState()
{
    const bool editing = mState == kEditingState;
    for (auto& point : mPoints)
    {
        // All handles are switched together first, then the exceptions below hide the ones that
        // have no role to play.
        point->setVisible(editing);
        point->setEnabled(editing);
    }
    if (!HasStartPoint())
        mPoints[0]->setVisible(false);
    if (!HasDelay())
        mPoints[1]->setVisible(false);
    if (!HasStartPoint())
        mPoints[0]->setEnabled(false);
}

float ADSREnvelope::GetAuxiliaryValue()
{
    // The result is the right edge of the last handle as a share of the parent's width: x = 280
    // with a 20-pixel handle in a parent 400 wide gives 0.75. It is 0 in other states, when
    // hidden, or before the handle has a place.
    if ((mState != 2 && mState != kEditingState) || !isVisible() || mPoints[4]->getX() <= 0)
        return 0.0f;
    const juce::Component* parent = getParentComponent();
    const int parentWidth = parent != nullptr ? parent->getWidth() : 0;
    return parentWidth > 0 ? static_cast<float>(mPoints[4]->getX() + mPoints[4]->getWidth())
                                 / static_cast<float>(parentWidth)
                           : 0.0f;
}

void ADSREnvelope::SendLastPointPosition()
{
    // Editors that are hidden or in another state send nothing at all, so they don't overwrite the
    // position sent by the one in use.
    if ((mState != 2 && mState != kEditingState) || !isVisible())
        return;
    const juce::Component* parent = getParentComponent();
    const int parentWidth = parent != nullptr ? parent->getWidth() : 0;
    // Without a parent width there is nothing to be relative to.
    if (mPoints[4]->getX() <= 0 || parentWidth <= 0)
        mSendLastPtPosition(kNoLastPoint);
    else
        mSendLastPtPosition(static_cast<double>(mPoints[4]->getX() + mPoints[4]->getWidth())
                            / static_cast<double>(parentWidth));
}

void ADSREnvelope::SetPointInnerDotColour(const std::string& text)
{
    const juce::Colour colour = ColourFromHexText(text);
    for (auto& point : mPoints)
    {
        point->mDotColour = colour;
        point->mDotSize = mPointAttributes.dotSize;
        point->repaint();
    }
}

DraggablePoint* ADSREnvelope::GetPoint(int index)
{
    // Point 0 is left out on purpose of the range: asking for it gives null, as does any index
    // outside 1 to 4.
    return index >= 1 && index < kPointCount ? mPoints[At(index)].get() : nullptr;
}

// --- mouse ---

bool ADSREnvelope::hitTest(int x, int y)
{
    // Only handles and segments take the mouse, and only while editing. Elsewhere the click goes
    // on to whatever lies beneath, which matters when several editors are stacked.
    if (mState != kEditingState)
        return false;
    for (const auto& point : mPoints)
        if (point->getBounds().contains(x, y))
            return true;
    if (mAllowCurveEdition)
        for (const BendableSegment* segment : mSegments)
            if (segment != nullptr && segment->getBounds().contains(x, y))
                return true;
    return false;
}

void ADSREnvelope::CloseGestures()
{
    for (auto& gesture : mGestures)
        gesture.reset();
}

void ADSREnvelope::WriteRole(int role, float value, bool notify)
{
    if (!IsBound(role))
        return;
    // The first write to a role opens its gesture, and later writes reuse it, so a whole drag
    // counts as one change until CloseGestures runs. Each path that writes through here therefore
    // needs a mouse-up handler that closes them.
    DeclarativeUI::IParameterController& controller = GetParameterControllerAt(role);
    if (mGestures[At(role)] == nullptr)
        mGestures[At(role)] = std::make_unique<DeclarativeUI::ParamGesture>(controller);
    controller.SetValue(std::clamp(value, 0.0f, 1.0f), notify);
}

float ADSREnvelope::TimeValueOf(int role, float fraction) const
{
    // The inverse of the time placement: on a linear axis a fraction of 0.25 with a largest plain
    // value of 10 becomes Unmap(2.5). Otherwise, and for the role -1, the fraction is returned as
    // it is.
    if (!mLinearTime || !IsBound(role))
        return fraction;
    const auto& mapping = GetParameterControllerAt(role).GetMapping();
    return mapping.Unmap(fraction * mapping.Map(1.0f));
}

void ADSREnvelope::EmitValueChanged(int role, float value) const
{
    // The value is clamped as in WriteRole, so listeners hear the same number that was written.
    if (auto* signal = GetParameterValueChangedWithParamIdSignal(); signal != nullptr && IsBound(role))
        (*signal)(mParamIds[At(role)], std::clamp(value, 0.0f, 1.0f));
}

void ADSREnvelope::PointMouseDown(DraggablePoint*, int index, juce::Point<int>, const juce::MouseEvent&)
{
    if (index == 0 && !HasStartPoint())
        return;
    if (IsBound(kEditedPoint))
    {
        // Points are numbered from 0 for the first usable one. With neither start point nor delay,
        // handle 4 becomes 3 and is written as 3 * 1/3 = 1; with both it stays 4 and is written as
        // 4 * 0.25 = 1.
        const int n = HasStartPoint() ? index : index - 1;
        const float k = HasDelay() ? 0.25f : 1.0f / 3.0f;
        DeclarativeUI::IParameterController& controller = GetParameterControllerAt(kEditedPoint);
        {
            // The inner block ends this gesture before the signal goes out. It is separate from
            // the drag gestures in mGestures.
            const DeclarativeUI::ParamGesture gesture(controller);
            controller.SetValue(std::clamp(static_cast<float>(n) * k, 0.0f, 1.0f), false);
        }
        if (auto* signal = GetDiscreteParameterValueChangedSignal())
            (*signal)(n);
    }
    // The drag measures the stage length from where the previous handle stood at this moment.
    if (index > 0)
        mDragAnchorX = static_cast<float>(Centre(index - 1).x);
}

ADSREnvelope::ConstrainedX ADSREnvelope::ConstrainPointX(int index, int x, bool linked) const
{
    // For each point, the stage that ends at it and the stage that starts at it; -1 means there is
    // none.
    static constexpr std::array<std::array<int, 2>, kPointCount> kTimeRoles {{
        {-1, -1}, {kDelay, kAttack}, {kAttack, kDecay}, {kDecay, kRelease}, {kRelease, -1}}};
    ConstrainedX result;
    if (index <= 0 || index >= kPointCount)
        return result;
    result.mMainRole = kTimeRoles[At(index)][0];
    result.mNeighbourRole = kTimeRoles[At(index)][1];
    const int inset = static_cast<int>(Inset());
    const int right = getWidth() - inset;
    // The release stage starts a sustain line's width after point 3.
    const int sustain = static_cast<int>(ReleaseOffset());
    const int upper = linked && index < 4 ? Centre(index + 1).x - (index == 3 ? sustain : 0) : right;
    // The limits are applied by hand and not with std::clamp, which requires them to be in order.
    // Unlinked, a handle may go as far as the right inset, because the later ones move along with
    // it.
    result.mX = x >= upper ? upper : std::max(x, Centre(index - 1).x);
    if (!linked)
        return result;

    // In a linked drag both adjoining stages must stay within the budget. With handle 1 at 50,
    // handle 3 at 160 and a budget of 100, handle 2 is kept between 60 and 150: further left the
    // decay would be too long, further right the attack.
    const int budget = static_cast<int>(GetStageBudget());
    int low = 0;
    int high = 0;
    switch (index)
    {
        case 1:
            low = Centre(2).x - budget;
            high = budget;
            break;
        case 2:
            low = Centre(3).x - budget;
            high = Centre(1).x + budget;
            break;
        case 3:
            low = Centre(4).x - sustain - budget;
            high = Centre(2).x + budget;
            break;
        default:
            low = Centre(3).x + sustain;
            high = low + budget;
            break;
    }
    low = std::clamp(low, inset, right);
    high = std::clamp(high, inset, right);
    // If the two limits cross, a position at or past the upper one gives the upper one.
    result.mX = result.mX >= high ? high : std::max(result.mX, low);
    return result;
}

void ADSREnvelope::PointDragged(DraggablePoint* point, int index, juce::Point<int> position,
                                const juce::MouseEvent& event)
{
    if (index == 0 && !HasStartPoint())
        return;
    // With shift held, and if enabled, only the dragged handle moves: the stage before it grows by
    // what the stage after it loses.
    const bool linked = mShiftDragEnable && event.mods.isShiftDown();
    const ConstrainedX constrained = ConstrainPointX(index, position.x, linked);
    const float x = static_cast<float>(constrained.mX);
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float budget = GetStageBudget();
    // The release, the stage before point 4 and after point 3, leaves out the sustain line.
    const float mainOffset = index == 4 ? ReleaseOffset() : 0.0f;
    const float neighbourOffset = index == 3 ? ReleaseOffset() : 0.0f;
    // Without a budget there is no length to measure against, so the fraction is 0 and no division
    // takes place.
    const auto fraction = [budget](float pixels) { return budget > 0.0f ? std::clamp(pixels / budget, 0.0f, 1.0f) : 0.0f; };

    float g = 0.0f;
    if (linked)
    {
        const float next = index < 4 ? static_cast<float>(Centre(index + 1).x) : w - Inset();
        g = fraction(next - x - neighbourOffset);
    }
    float l = fraction(x - mDragAnchorX - mainOffset);
    const float previous = index > 0 ? static_cast<float>(Centre(index - 1).x) : 0.0f;
    SetLastDrag(static_cast<int>(previous + w * 0.25f * l), index, event);
    // A longer stage means a lower rate, so the fractions are turned round here, after SetLastDrag
    // has used the length itself.
    if (mUsingRates)
    {
        l = 1.0f - l;
        if (linked)
            g = 1.0f - g;
    }

    // The inverse of the level's placement in ComputeRolePosition.
    const float side = static_cast<float>(point != nullptr ? point->getHeight() : mPoints[At(index)]->getHeight());
    // At height 100 and handle height 20, y = 50 gives (100 - 50 - 10) / 80 = 0.5. A handle as
    // tall as the editor leaves no travel, hence the zero test.
    const float level = h - side != 0.0f
        ? std::clamp((h - static_cast<float>(position.y) - side / 2.0f) / (h - side), 0.0f, 1.0f)
        : 0.0f;
    const float f = TimeValueOf(constrained.mMainRole, l);
    const float gValue = TimeValueOf(constrained.mNeighbourRole, g);

    static constexpr std::array<int, kPointCount> kLevelRoles {kAmplitudeStart, kInitialPeak, kPeak, kSustain,
                                                                kReleaseLevel};
    const int levelRole = kLevelRoles[At(index)];
    // A coordinate the drag left where it is keeps its value: written back from whole pixels,
    // it would drift.
    const juce::Point<int> shown = Centre(index);
    // Point 0 has no time, and point 1 has one only when a delay is bound. The comparison uses the
    // limited x, so pushing against a limit writes nothing new.
    const bool timed = index != 0 && (index != 1 || HasDelay()) && constrained.mX != shown.x;
    const bool levelled = position.y != shown.y;
    if (timed)
    {
        const int main = constrained.mMainRole;
        const int neighbour = constrained.mNeighbourRole;
        const bool withNeighbour = linked && neighbour >= 0;
        if (withNeighbour)
        {
            // The neighbour's position is recomputed here at once, so a later UpdateViewFromModel
            // with the same value finds no change. A cascade from it would push the later handles
            // along and undo the linked drag.
            WriteRole(neighbour, gValue, false);
            ComputeRolePosition(neighbour);
        }
        // The notify flag is set only for an unlinked drag, where the handles aren't placed here
        // and wait for UpdateViewFromModel. The linked case places its handle itself just below.
        WriteRole(main, f, !withNeighbour);
        if (withNeighbour)
        {
            // Only the dragged point moves: the stages on both sides change together.
            ComputeRolePosition(main);
            const int from = index - 1;
            const int offset = static_cast<int>(PlacedPosition(main));
            // Point 1 is measured from the inset, where time 0 lies, and the others from the
            // handle before them. Point 4 doesn't come here because it has no neighbour stage, so
            // the sustain line needs no place in the sum.
            mPoints[At(index)]->SetCentreX(index == 1 ? static_cast<int>(Inset()) + offset : Centre(from).x + offset);
            if (index >= 2)
                UpdateSegment(index - 2);
            if (mAllowCurveEdition)
            {
                if (index >= 2)
                    UpdateSegment(index - 2);
                UpdateSegment(index - 1);
            }
            repaint();
        }
        // The sustain is written before any signal; the other levels after them.
        if (index == 3 && levelled)
            WriteRole(levelRole, level, true);
        EmitValueChanged(main, f);
        if (withNeighbour)
            EmitValueChanged(neighbour, gValue);
        if (index == 3 && levelled)
            EmitValueChanged(levelRole, level);
    }
    else if (index == 3 && levelled)
    {
        WriteRole(levelRole, level, true);
        EmitValueChanged(levelRole, level);
    }
    if (index != 3 && levelled)
    {
        WriteRole(levelRole, level, true);
        EmitValueChanged(levelRole, level);
    }

    // The loop runs over a copy of the listeners and looks each one up again before calling it,
    // because a callback may remove itself or another one.
    const auto listeners = GetListeners();
    for (auto* listener : listeners)
        if (GetListeners().count(listener) != 0)
            listener->onSmartComponentMouseDrag(this, event);
}

void ADSREnvelope::PointMouseUp(DraggablePoint*, int index, juce::Point<int>, const juce::MouseEvent& event)
{
    // The gestures end before the listeners are told, and also for point 0, which reports no
    // mouse-up.
    CloseGestures();
    if (index == 0)
        return;
    const auto listeners = GetListeners();
    for (auto* listener : listeners)
        if (GetListeners().count(listener) != 0)
            listener->onSmartComponentMouseUp(this, event);
}

int ADSREnvelope::GetPointY(int pointIndex)
{
    // Index 0 to 2 means handles 1 to 3; any other index gives the editor's height.
    return pointIndex >= 0 && pointIndex <= 2 ? Centre(pointIndex + 1).y : getHeight();
}

void ADSREnvelope::SegmentMouseDown(BendableSegment* segment, int, juce::Point<int>, const juce::MouseEvent& event)
{
    if (segment != nullptr)
        segment->mLastDragOffsetY = std::nearbyint(event.position.y - event.mouseDownPosition.y);
}

void ADSREnvelope::SegmentDragged(BendableSegment* segment, int index, juce::Point<int>, const juce::MouseEvent& event)
{
    if (segment == nullptr)
        return;
    // The offset is counted from the mouse-down position in whole pixels, the same measure that
    // SegmentMouseDown stored, so the two can be compared.
    segment->DragTension(std::nearbyint(event.position.y - event.mouseDownPosition.y),
                         event.mods.isCtrlDown() || event.mods.isRightButtonDown());
    TensionChanged(index);
}

void ADSREnvelope::SegmentMouseUp(BendableSegment*, int, juce::Point<int>, const juce::MouseEvent&)
{
    CloseGestures();
}

void ADSREnvelope::TensionChanged(int k)
{
    if (k < 0 || k >= kSegmentCount || mSegments[At(k)] == nullptr)
        return;
    const int role = kAttackCurve + k;
    if (!IsBound(role))
        return;
    // The segment holds a plain tension, so it is unmapped to the normalised value before writing.
    // The gesture this opens is closed in SegmentMouseUp.
    WriteRole(role, GetParameterControllerAt(role).GetMapping().Unmap(mSegments[At(k)]->mTension), true);
}

// --- painting ---

float ADSREnvelope::Curvature(int endPoint) const
{
    const auto position = [this](int role) { return PlacedPosition(role); };
    switch (endPoint)
    {
        case 2: return IsBound(kAttackCurve) ? position(kAttackCurve) : 0.0f;
        case 3: return IsBound(kDecayCurve) ? position(kDecayCurve) : mFakeDecayReleaseCurve;
        case 4:
            if (IsBound(kReleaseCurve))
                return position(kReleaseCurve);
            return mFakeReleaseCurve != 0.0f ? mFakeReleaseCurve : mFakeDecayReleaseCurve;
        default: return 0.0f;
    }
}

juce::Colour ADSREnvelope::PathColour()
{
    // The disabled colour counts only if its alpha is not 0, so a transparent one means that none
    // was set.
    if (!IsEffectivelyEnabled() && mDisabledColour.getAlpha() != 0)
        return mDisabledColour;
    const juce::Colour foreground = GetForeground().GetColour();
    switch (mState)
    {
        // withAlpha replaces the colour's own alpha and doesn't multiply it.
        case 1: return foreground.withAlpha(kDimmedPathAlpha);
        case 2: return mHighlightColour.withAlpha(kHighlightPathAlpha);
        case kEditingState: return foreground;
        default: return mDefaultColour;
    }
}

juce::Path ADSREnvelope::BuildPath(int voiceEndPoint, float& crossingX) const
{
    const float h = static_cast<float>(getHeight());
    // The feedback level as a y coordinate. It matters only for the stage ending at voiceEndPoint,
    // where the loop below looks for the x at which the curve passes it.
    const float level = h - PlacedPosition(kFeedbackValue);
    juce::Path path;
    const juce::Point<int> start = Centre(0);
    path.startNewSubPath(start.toFloat());
    juce::Point<float> end = start.toFloat();
    for (int i = 1; i < kPointCount; ++i)
    {
        const juce::Point<float> target = Centre(i).toFloat();
        // The sustain line is a flat piece at the height of handle 3, and the release curve then
        // starts from its far end.
        if (i == 4 && mSustainStyle == 2)
        {
            end = {static_cast<float>(Centre(3).x) + mSustainWidth, static_cast<float>(Centre(3).y)};
            path.lineTo(end);
        }
        const float t = Curvature(i);
        // A stage without width is drawn straight too, since the curve needs a distance in x to
        // run over.
        if (t == 0.0f || target.x - end.x <= 0.0f)
        {
            path.lineTo(target);
            end = target;
            continue;
        }
        // One straight piece per pixel: the same curve places the tension handles.
        const juce::Point<float> from = end;
        const float width = target.x - from.x;
        const int n = static_cast<int>(width);
        // The stage's end is the answer when no crossing is found.
        if (i == voiceEndPoint)
            crossingX = target.x;
        // The level is held within the stage's own heights, so a value beyond either end is looked
        // for at that end.
        const float watched = std::clamp(level, std::min(from.y, target.y), std::max(from.y, target.y));
        bool wasAbove = watched - from.y >= 0.0f;
        for (int j = 1; j <= n; ++j)
        {
            const float x = from.x + static_cast<float>(j);
            const float y = Utils::InterpolateCurve(from.x, from.y, target.x, target.y, x, t);
            path.lineTo(x, y);
            end = {x, y};
            // y grows downwards, so the flag turns true once the curve has reached the level or
            // gone above it. On a rise from y = 90 to 10 with the level at 50, it changes at the
            // first pixel where y is 50 or less, and that x is kept.
            const bool above = watched - y >= 0.0f;
            if (i == voiceEndPoint && above != wasAbove)
                crossingX = x;
            wasAbove = above;
        }
    }
    return path;
}

void ADSREnvelope::PaintFill(juce::Graphics& g, const juce::Path& path)
{
    if (!mFillBelow || mState < 1 || mState > kEditingState)
        return;
    const float h = static_cast<float>(getHeight());
    // The outline is copied and closed along the bottom edge, so the caller can still stroke the
    // open path without these extra lines.
    juce::Path area(path);
    area.lineTo(static_cast<float>(Centre(4).x), h);
    area.lineTo(0.0f, h);
    area.closeSubPath();
    const float k = mPrettyAlpha ? mPrettyAlphaAmount : (mState == kEditingState ? kEditingFillAlpha : kDisplayFillAlpha);
    const juce::Colour colour = mState == 2 ? mHighlightColour : GetForeground().GetColour();
    // The fraction becomes an eight-bit alpha: 0.2 gives 51. The clamp is needed because the
    // amount may come straight from an attribute.
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(k, 0.0f, 1.0f) * 255.0f));
    if (mPrettyAlpha)
        g.setGradientFill(juce::ColourGradient(colour.withAlpha(alpha), 0.0f, 0.0f, colour.withAlpha(std::uint8_t {0}),
                                               0.0f, kGradientEnd * h, false));
    else
        g.setColour(colour.withAlpha(alpha));
    g.fillPath(area);
}

// The two handles between which a stage of the voice is shown.
struct ADSREnvelope::DotPlace
{
    int mStart;
    int mEnd;
};

void ADSREnvelope::PaintVoiceDot(juce::Graphics& g, int phase, float crossingX)
{
    // The entries stand for delay, attack, decay, sustain and release, for phases 1 to 5. The
    // sustain starts and ends at handle 3, so it has no width; any other phase draws no dot.
    static constexpr std::array<DotPlace, 5> kStages {{{0, 1}, {1, 2}, {2, 3}, {3, 3}, {3, 4}}};
    if (phase < 1 || phase > 5)
        return;
    const DotPlace stage = kStages[At(phase - 1)];
    const juce::Colour foreground = GetForeground().GetColour();
    juce::Colour colour = foreground.withAlpha(ScaledAlpha(foreground, kDimmedDotAlpha));
    if (mState == 2)
        colour = mHighlightColour.withAlpha(ScaledAlpha(mHighlightColour, kDimmedDotAlpha));
    else if (mState == kEditingState)
        colour = foreground;

    const float h = static_cast<float>(getHeight());
    const juce::Point<float> p0 = Centre(stage.mStart).toFloat();
    const juce::Point<float> p1 = Centre(stage.mEnd).toFloat();
    const float f = stage.mEnd == 4 ? ReleaseOffset() : 0.0f;
    const float b = stage.mEnd >= 2 ? Curvature(stage.mEnd) : 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    // A feedback value gives the height and the time has to be found from it. On a straight stage
    // from (100, 90) to (200, 10), y = 50 lies halfway, so x is 150. On a curved stage BuildPath
    // has already found the crossing.
    if (IsBound(kFeedbackValue))
    {
        y = h - PlacedPosition(kFeedbackValue);
        if (b != 0.0f)
            x = crossingX;
        else if (p1.y == p0.y)
            // A flat stage (the sustain, above all) says nothing of the time: its start.
            x = p0.x + f;
        else
            x = (y - p0.y) / (p1.y - p0.y) * (p1.x - p0.x - f) + p0.x + f;
    }
    else
    {
        // Here the progress is known: 0.25 of that same stage puts the dot at x = 125. The height
        // then comes from the curve, with x running from 0 to 1, or from a straight line when
        // there is no curvature.
        const float j = PlacedPosition(kPhasePosition);
        x = (p1.x - p0.x - f) * j + p0.x + f;
        y = b == 0.0f ? p0.y + (p1.y - p0.y) * j : Utils::InterpolateCurve(0.0f, p0.y, 1.0f, p1.y, j, b);
    }
    const float diameter = h / static_cast<float>(mReferenceHeight) * kDotDiameter * mWidgetsScale;
    g.setColour(colour);
    g.fillEllipse(x - diameter / 2.0f, y - diameter / 2.0f, diameter, diameter);
}

void ADSREnvelope::PaintComponent(juce::Graphics& g)
{
    if (const juce::Colour background = GetBackground().GetColour(); !background.isTransparent())
        g.fillAll(background);
    const float u = static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight);
    // Until a layout or the host has placed the phase, no stage plays.
    const int phase = static_cast<int>(PlacedPosition(kCurrentPhase));
    // Indexed by the phase, this gives the handle at which the current stage ends, or -1 for none.
    // The sustain, phase 4, shares handle 3 with the decay.
    static constexpr std::array<int, 6> kVoiceEndPoints {-1, 1, 2, 3, 3, 4};
    const int voiceEnd = phase >= 1 && phase <= 5 ? kVoiceEndPoints[At(phase)] : -1;
    // This start value remains for straight stages, as BuildPath changes it only while following a
    // curve.
    float crossingX = voiceEnd >= 0 ? static_cast<float>(Centre(voiceEnd).x) : 0.0f;
    const juce::Path path = BuildPath(voiceEnd, crossingX);
    // For the sustain BuildPath has followed the decay curve and may have left a crossing inside
    // it. The dot belongs at handle 3, so the value is set back.
    if (phase == 4)
        crossingX = static_cast<float>(Centre(3).x);

    // The fill goes first and the dot last, so the outline lies over the fill and the dot stays
    // visible on both.
    PaintFill(g, path);
    const juce::Colour colour = PathColour();
    if (mState == kEditingState && mDrawGlow)
        ALookAndFeel::GetInstance()->DrawGlowingPath(g, path, u * mLineThickness, u * kGlowRadius, colour);
    else
    {
        g.setColour(colour);
        g.strokePath(path, juce::PathStrokeType(u * mLineThickness, juce::PathStrokeType::mitered,
                                                juce::PathStrokeType::butt));
    }
    PaintVoiceDot(g, phase, crossingX);
}

} // namespace Corvell::JuceCorvellLib
