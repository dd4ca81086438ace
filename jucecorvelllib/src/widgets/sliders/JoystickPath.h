#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"
#include "jucecorvelllib/src/widgets/sliders/JoystickPathNames.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** An editable path of up to N points on a two-dimensional pad (tag "joystick-path"). Each
    point has an X, a Y and two rate parameters, given as blocks of consecutive ids by their
    first point's parameter; one parameter says how many points form the path, one chooses the
    edited point whose values four proxy parameters mirror, and two feedback parameters from
    the engine move a cursor along the path.
    @code
    <joystick-path title="Path" x="0" y="0" w="300" h="300" nb-points="8" min-points="2">
      <multiple_params param="PathX0" title="First Point X"/>
      <multiple_params param="PathY0" title="First Point Y"/>
      <multiple_params param="PathCount" title="Last Active Point Index"/>
      <multiple_params param="PathNext" title="Feedback Next Point"/>
      <multiple_params param="PathPos" title="Feedback Position In Segment"/>
    </joystick-path>
    @endcode
    A click on the pad appends a point, a right click removes the last one; a point dragged
    near point 0 snaps onto it unless Shift is held; double-clicking point 0 centres it. Slots
    "ResetPath" and "GenerateRandomPath". Message thread only. */
class JoystickPath : public DraggablePoint::Owner,
                     public DeclarativeUI::SmartComponent,
                     public DeclarativeUI::IViewControlled
{
public:
    /** Entries of the parameter layout after the four blocks of N. */
    enum Single
    {
        kLastActivePoint = 0,
        kFeedbackNextPoint = 1,
        kFeedbackPosition = 2,
        kEditedPoint = 3,
        kEditedX = 4,
        kEditedY = 5,
        kEditedRateSynced = 6,
        kEditedRateUnSynced = 7,
    };
    static constexpr int kSingleCount = 8;
    static constexpr int kMaxPoints = 256;

    static std::unique_ptr<JoystickPath> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);
    /** Throws std::logic_error when an X or Y entry, or a feedback entry, stays unbound. */
    JoystickPath(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator, int nbPoints,
                 const DeclarativeUI::ParametersAttributes& parameters);
    ~JoystickPath() override;

    /** The 4N + 8 ids of the layout (-1 unbound) from the node's titled parameters. */
    static std::vector<std::int32_t> BuildParamLayout(int nbPoints, const DeclarativeUI::ParametersAttributes& parameters);

    // --- DraggablePoint::Owner ---
    void PointDragged(DraggablePoint* point, int index, juce::Point<int> centre, const juce::MouseEvent& event) override;
    void PointMouseDown(DraggablePoint* point, int index, juce::Point<int> centre, const juce::MouseEvent& event) override;
    void PointMouseUp(DraggablePoint* point, int index, juce::Point<int> centre, const juce::MouseEvent& event) override;
    void PointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent& event) override;

    /** Clamps both to 0..1 in place. */
    virtual void ClampToUnit(float& x, float& y) const;
    /** The points' size in pixels at the view's scale. */
    virtual int GetPointSize() const;

    void ResetPath();
    void GenerateRandomPath();
    /** Restarts the path's own random sequence (tests make it repeatable). */
    void SeedRandom(std::uint32_t seed) { mRandom.seed(seed); }

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;

    void mouseDown(const juce::MouseEvent& event) override;

    // --- read-outs ---
    int GetNbPoints() const noexcept { return mNbPoints; }
    int GetMinPoints() const noexcept { return mMinPoints; }
    int GetLastActivePoint() const noexcept { return mLastActivePoint; }
    int GetEditedPoint() const noexcept { return mEditedPoint; }
    int GetFeedbackNextPoint() const noexcept { return mFeedbackNextPoint; }
    float GetFeedbackPosition() const noexcept { return mFeedbackPosition; }
    juce::Colour GetSegmentColour() const noexcept { return mSegmentColour; }
    const std::vector<std::int32_t>& GetParamLayout() const noexcept { return mParamIds; }
    DraggablePoint& GetPoint(int index) const { return *mPoints.at(static_cast<std::size_t>(index)); }
    /** The centre point `index` is drawn at (component coordinates). */
    juce::Point<int> GetPointCentre(int index) const;

private:
    std::size_t XSlot(int point) const noexcept { return static_cast<std::size_t>(point); }
    std::size_t YSlot(int point) const noexcept { return static_cast<std::size_t>(mNbPoints + point); }
    std::size_t RateSyncedSlot(int point) const noexcept { return static_cast<std::size_t>(2 * mNbPoints + point); }
    std::size_t RateUnSyncedSlot(int point) const noexcept { return static_cast<std::size_t>(3 * mNbPoints + point); }
    std::size_t SingleSlot(Single single) const noexcept { return static_cast<std::size_t>(4 * mNbPoints + single); }
    bool IsSlotBound(std::size_t slot) const;
    float ValueAt(std::size_t slot) const;
    /** k / (N - 1): a point index as the value of the count and edited-point parameters. */
    float IndexValue(int index) const noexcept;
    /** Writes a bound slot. A notified write is what the host hears: in a gesture of its own
        unless a point drag holds one, then followed here as the host's echo would be. */
    void Write(std::size_t slot, float value, bool notify);
    /** Write, unless the slot holds the value already. */
    void Mirror(std::size_t slot, float value, bool notify);
    /** The normalised position of a centre (Y upwards), clamped. */
    juce::Point<float> PositionOf(juce::Point<int> centre) const;
    void PlacePoint(int index);
    void ShowActivePoints();
    void SetEditedFlag(int index, bool edited);
    void RemoveLastPoint();
    void AppendPoint(juce::Point<int> at);
    void EndDragGestures();
    std::uint32_t NextRandom() { return mRandom() >> 17; } // 0 .. 32767
    /** Reads the model without writing: used when the view is built. */
    void ReadModel();

    const bool mInvertY = true;
    const bool mDrawCross = true;
    int mNbPoints;
    int mMinPoints = 1;
    int mLastActivePoint = 0;
    int mEditedPoint = 0;
    int mFeedbackNextPoint = 0;
    float mFeedbackPosition = 0.0f;
    juce::Colour mSegmentColour {JoystickPathNames::kDefaultSegmentColour};
    std::vector<std::unique_ptr<DraggablePoint>> mPoints;
    std::vector<std::int32_t> mParamIds;
    float mScale = 1.0f;
    float mCursorSize = 25.0f;
    std::mt19937 mRandom;
    /** The point whose X and Y gestures a drag holds open; -1 when none. */
    int mDragPoint = -1;
    /** Set while the edited point is pulled back inside the path, which must not recurse. */
    bool mClampingEditedPoint = false;
};

} // namespace Corvell::JuceCorvellLib
