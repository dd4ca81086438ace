#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/actions/IMouseBoundsScrollComp.h"
#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelopeNames.h"
#include "jucecorvelllib/src/widgets/editors/points/BendableSegment.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
struct ComponentCreation;
}

/** The delay/attack/decay/sustain/release envelope editor ("adsrenvelope"). Its five points
    and three tension handles stand for parameters bound by role (ADSREnvelopeNames::kRoles);
    it keeps no envelope of its own. Stage times are relative: a longer attack moves every
    later point right. Each timed stage takes at most (width - sustain width) / stages.
    @code
    <adsrenvelope title="Env" w="400" h="150" index="1" shift-drag-enable="1">
      <multiple_params param="Attack" title="attack"/>   <multiple_params param="Decay" title="decay"/>
      <multiple_params param="Sustain" title="sustain"/> <multiple_params param="Release" title="release"/>
    </adsrenvelope>
    @endcode
    "adsrenvelope_status"(index - 1, state) switches between the display states 0 to 2 (the
    mouse passes through) and the editing state 3. A point drag is one host gesture per
    parameter it writes. Message thread only. */
class ADSREnvelope : public DeclarativeUI::SmartComponent,
                     public DeclarativeUI::IViewControlledWithParamList,
                     public DraggablePoint::Owner,
                     public BendableSegment::Owner,
                     public IMouseBoundsScrollComp
{
public:
    /** Positions in the role list. */
    enum Role : int
    {
        kAttack = 0,
        kDecay,
        kSustain,
        kRelease,
        kDelay,
        kAttackCurve,
        kDecayCurve,
        kReleaseCurve,
        kPeak,
        kInitialPeak,
        kReleaseLevel,
        kCurrentPhase,
        kPhasePosition,
        kEditedPoint,
        kAmplitudeStart,
        kFeedbackValue,
    };
    static constexpr int kPointCount = 5;
    static constexpr int kSegmentCount = 3;
    static constexpr int kEditingState = 3;
    /** The handle side at the reference height, before "widgets-scale". */
    static constexpr float kHandleSide = 64.0f;
    /** The largest "widgets-scale". */
    static constexpr float kMaxWidgetsScale = 64.0f;
    static constexpr int kSegmentSide = 50;

    /** The creator of "adsrenvelope"; throws CException for a missing required role. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const DeclarativeUI::ComponentCreation& creation);

    ADSREnvelope(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const DeclarativeUI::ParamListDeclaration& declaration, bool shiftDragEnable);
    ~ADSREnvelope() override;

    /** 0 to 3; another value hides the handles and keeps the z-order. */
    void SetState(int state);
    int GetState() const noexcept { return mState; }
    void SetIndex(int index) { mIndex = index; }
    int GetIndex() const { return mIndex; }
    /** Emits "SendLastPtPosition" in states 2 and 3 while visible. */
    void SendLastPointPosition();
    DraggablePoint& GetPointHandle(int index) const { return *mPoints[static_cast<std::size_t>(index)]; }
    /** Null unless curve edition made it. */
    BendableSegment* GetSegmentHandle(int index) const { return mSegments[static_cast<std::size_t>(index)]; }
    float GetSustainWidth() const noexcept { return mSustainWidth; }
    /** The stage budget: (width - two insets - sustain width) / timed stages. */
    float GetStageBudget() const;

    // --- SmartComponent ---
    bool hitTest(int x, int y) override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;
    const AttributesTable& GetAttributesTable() const override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- DraggablePoint::Owner ---
    void PointDragged(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& event) override;
    void PointMouseUp(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& event) override;
    void PointMouseDown(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& event) override;
    /** The last point's relative position, as "SendLastPtPosition" sends it; 0 when not shown. */
    float GetAuxiliaryValue() override;

    // --- BendableSegment::Owner ---
    int GetPointY(int pointIndex) override;
    void TensionChanged(int segmentIndex) override;
    void TensionResetStored(int) override {}
    void UpdateSegment(int segmentIndex) override;
    void SegmentResetDone(int, bool) override {}
    float GetMaxTension() override;
    void SegmentDragged(BendableSegment* segment, int index, juce::Point<int> mousePosition,
                        const juce::MouseEvent& event) override;
    void SegmentMouseUp(BendableSegment* segment, int index, juce::Point<int> mousePosition,
                        const juce::MouseEvent& event) override;
    void SegmentMouseDown(BendableSegment* segment, int index, juce::Point<int> mousePosition,
                          const juce::MouseEvent& event) override;

    // --- IMouseBoundsScrollComp ---
    DraggablePoint* GetPoint(int index) override;

private:
    /** The x a point may take, and the time parameters that x edits. */
    struct ConstrainedX
    {
        int mX = 0;
        int mMainRole = -1;
        int mNeighbourRole = -1;
    };
    struct DotPlace;

    bool IsBound(int role) const;
    bool HasDelay() const { return IsBound(kDelay); }
    bool HasStartPoint() const { return IsBound(kDelay) && IsBound(kAmplitudeStart); }
    int StageCount() const { return HasDelay() ? 4 : 3; }
    float HandleSide() const;
    /** Half a point handle: the margin between the editor's edges and its handles' centres. */
    float Inset() const;
    /** The pixels between point 3 and the start of the release: the sustain line's width. */
    float ReleaseOffset() const;
    juce::Point<int> Centre(int point) const;
    /** The stored position of a role from its parameter; true when it changed. */
    bool ComputeRolePosition(int role);
    /** The role's position as the layout and the paint use it: 0 until one was computed, and
        held within a million pixels. */
    float PlacedPosition(int role) const;
    void UpdatePointsForRole(int role, bool cascade);
    /** Clamped to 0..1; a drag opens the parameter's gesture at its first write. */
    void WriteRole(int role, float value, bool notify);
    /** The normalised value of a time role whose stage takes `fraction` of the budget. */
    float TimeValueOf(int role, float fraction) const;
    void EmitValueChanged(int role, float value) const;
    ConstrainedX ConstrainPointX(int index, int x, bool linked) const;
    void ShowHandlesForState();
    void CloseGestures();
    void RegisterSlotsAndSignals();
    void SetPointInnerDotColour(const std::string& text);
    float Curvature(int endPoint) const;
    juce::Colour PathColour();
    /** The path through the points; `crossingX` gets where it meets the voice's level. */
    juce::Path BuildPath(int voiceEndPoint, float& crossingX) const;
    void PaintFill(juce::Graphics& g, const juce::Path& path);
    void PaintVoiceDot(juce::Graphics& g, int phase, float crossingX);

    std::int32_t mState = kEditingState;
    juce::Colour mDefaultColour { 0x4C6551D0u };
    juce::Colour mHighlightColour { 0x0000A8FFu };
    bool mDrawGlow = true;
    bool mFillBelow = true;
    bool mPrettyAlpha = true;
    float mPrettyAlphaAmount = 0.3f;
    float mFakeDecayReleaseCurve = 0.0f;
    float mFakeReleaseCurve = 0.0f;
    float mLineThickness = 4.0f;
    std::int32_t mIndex = 0;
    std::int32_t mReferenceHeight = 1;
    float mDragAnchorX = 0.0f;
    float mWidgetsScale = 1.0f;
    std::array<float, ADSREnvelopeNames::kRoleCount> mRolePositions {};
    std::array<std::unique_ptr<DraggablePoint>, kPointCount> mPoints;
    std::array<BendableSegment*, kSegmentCount> mSegments {};
    bool mUsingRates = false;
    bool mLinearTime = true;
    std::int32_t mSustainStyle = 0;
    float mSustainSize = 0.0f;
    float mSustainWidth = 0.0f;
    bool mAllowCurveEdition = false;
    bool mShiftDragEnable = false;
    bool mBipolar = false;
    boost::signals2::signal<void(double)> mSendLastPtPosition;
    /** The host gesture of each role a drag wrote, closed at the release. */
    std::array<std::unique_ptr<DeclarativeUI::ParamGesture>, ADSREnvelopeNames::kRoleCount> mGestures;
};

} // namespace Corvell::JuceCorvellLib
