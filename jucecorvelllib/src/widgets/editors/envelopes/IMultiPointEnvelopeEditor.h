#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/actions/IMouseBoundsScrollComp.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"
#include "jucecorvelllib/src/widgets/editors/points/RandomnessMarker.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
struct ParametersAttributes;
} // namespace DeclarativeUI

/** The base of the multi-segment envelope editors: a chain of points dragged with the mouse,
    joined by segments that bend with a handle in their middle. A click on the background
    inserts a point and drags it at once; a right click on a point deletes it at release.
    The base keeps the values (normalised X and Y per point, a randomness range per point,
    a normalised tension per segment, 0.5 straight) and the editing rules; every read and
    write of the model goes through the virtual model operations, which a subclass binds
    (BasicMultiPointEnvelopEditor binds them to parameters).
    With "x-relative", each X is a step from the previous point ("using-rates": a rate).
    Message thread only. */
class IMultiPointEnvelopeEditor : public DeclarativeUI::SmartComponent,
                                  public DraggablePoint::Owner,
                                  public IMouseBoundsScrollComp
{
public:
    /** Observers of the point structure; not owned, appended by derived editors. */
    class EnvelopeListener
    {
    public:
        virtual ~EnvelopeListener() = default;
        virtual void OnPointAdded(int) {}
        virtual bool CanRemovePoint(int) { return true; }
        virtual void OnPointPlaced(DraggablePoint*, int) {}
    };

    /** The tension handle of one segment: a vertical drag bends it on a log scale (Ctrl or the
        right button ten times slower), a double-click straightens it. */
    class BendableSegment : public DeclarativeUI::SmartComponent
    {
    public:
        BendableSegment(std::string name, IMultiPointEnvelopeEditor* editor, int index);

        void mouseEnter(const juce::MouseEvent& event) override;
        void mouseExit(const juce::MouseEvent& event) override;
        void mouseDown(const juce::MouseEvent& event) override;
        void mouseDrag(const juce::MouseEvent& event) override;
        void mouseUp(const juce::MouseEvent& event) override;
        void mouseDoubleClick(const juce::MouseEvent& event) override;
        void PaintComponent(juce::Graphics& g) override;

        float GetTension() const noexcept { return mTension; }
        /** Clamped to plus or minus the editor's max tension. */
        void SetTension(float tension);

    protected:
        IMultiPointEnvelopeEditor* mEditor;
        int mIndex;
        float mTension = 0.0f;
        float mLastDragOffset = 0.0f;
    };

    static constexpr int kPointSide = 64;
    static constexpr int kHandleWidth = 26;
    static constexpr int kHandleHeight = 38;

    explicit IMultiPointEnvelopeEditor(const std::string& name);
    ~IMultiPointEnvelopeEditor() override;

    // --- model operations, bound by the subclass ---
    virtual int GetModelPointCount() = 0;
    virtual float GetModelPointX(int index) = 0;
    virtual float GetModelPointY(int index) = 0;
    virtual float GetModelTension(int index) = 0;
    virtual float GetModelRandX(int) { return 0.0f; }
    virtual float GetModelRandY(int) { return 0.0f; }
    virtual float PixelToPointX(int pixelX, int previousIndex) = 0;
    virtual float PixelToPointY(int pixelY) = 0;
    virtual int PointXToPixel(int index) = 0;
    virtual int PointYToPixel(int index) = 0;
    virtual void SendPoint(int index) = 0;
    virtual void SendPointCount() = 0;
    virtual void SendTension(int index) = 0;
    virtual void SendRandomness(int) {}
    virtual void SendAddedPoint(int) {}
    virtual void SendRemovedPoint(int) {}
    virtual void AddPoint(int index);
    virtual void RemovePoint(int index);
    virtual bool CanDeleteLastPoint() { return false; }

    // --- editing ---
    /** Inserts a point at pixel (x, y); the index it took, or -1 at max points. */
    virtual int InsertPoint(int x, int y, float tensionBefore, float tensionAfter, bool notify);
    virtual void DeletePoint(int index, bool notify);
    virtual void MovePoint(int x, int y, int index, bool notify, bool moveFollowers);
    virtual void CreatePointWidgets(bool sendLastPoint);
    virtual void SetBipolar(bool bipolar);
    /** Reads the attributes shared by every multi-point editor; throws CException without
        "segment-color" or "max-points". */
    virtual void SetAttributes(const DeclarativeUI::ParametersAttributes& parameters, const XmlNode& element,
                               DeclarativeUI::SShared& shared);
    virtual void SetNumberOfPoints(int count);
    virtual void SelectPoint(int index, bool notify);
    virtual std::unique_ptr<BendableSegment> CreateSegment(const std::string& name, int index);
    virtual int ClampPointX(int index, int x, bool allowPastNext);
    virtual int SnapPointY(int, int y) { return y; }
    virtual void TensionFromHandle(int index);
    virtual void PlacePoint(int index);
    virtual void RebuildPath();
    virtual void OnPointChanged(int index);
    virtual void SendPointsFrom(int index);
    /** A press on the editor or on one of its points, handles or pins begins or ends (an end
        without a begin is allowed): what the subclass writes in between may reach the host
        as one gesture per parameter. */
    virtual void PressBegan() {}
    virtual void PressEnded() {}

    void PlacePointsFrom(int index);
    void PlaceSegmentHandle(int index);
    void PlaceSegmentHandlesFrom(int index);
    /** The index before the first point whose centre lies right of x; -1 left of the first. */
    int GetPointIndexAt(int x) const;
    void SetEditable(bool editable);
    /** The curve, its fill and the bipolar centre line; editors that draw more call it. */
    void PaintEnvelope(juce::Graphics& g);

    int GetPointCount() const noexcept { return mPointCount; }
    int GetSelectedPoint() const noexcept { return mSelectedPoint; }
    DraggablePoint* GetPointWidget(int index) const;
    BendableSegment* GetSegmentHandle(int index) const;
    const juce::Path& GetCurvePath() const noexcept { return mCurvePath; }
    /** How many times a rebuilt path differed from the stored one. */
    int GetPathChangeCount() const noexcept { return mPathChanges; }

    // --- DraggablePoint::Owner ---
    void PointDragged(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& event) override;
    void PointMouseUp(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& event) override;
    void PointMouseDown(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& event) override;
    void PointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent& event) override;
    void PointMouseEnter(DraggablePoint* point, int index, const juce::MouseEvent& event) override;
    void PointMouseExit(DraggablePoint* point, int index, const juce::MouseEvent& event) override;

    // --- IMouseBoundsScrollComp ---
    DraggablePoint* GetPoint(int index) override;

    // --- SmartComponent ---
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;

protected:
    /** Reads the attributes of an editor's element, else of its style, with the constants. */
    struct ElementReader
    {
        const XmlNode& mElement;
        const XmlNode* mStyle;
        DeclarativeUI::SShared& mShared;

        bool Bool(std::string_view name, bool fallback) const;
        float Float(std::string_view name, float fallback) const;
        int Int(std::string_view name, int fallback) const;
        juce::Colour Colour(std::string_view name, juce::Colour fallback) const;
    };

    int PointSide() const;
    int HandleWidth() const;
    int HandleHeight() const;
    /** The drawn y of a point centre y: the y scale applied (mirrored for a negative one). */
    float CurveY(float y) const;
    /** The handle's tension of segment `index` from the normalised value. */
    float TensionOf(float normalised) const;
    juce::Point<int> PointCentre(int index) const;
    /** Reads every point's values and every tension from the model again and places them. */
    void ReadPointsFromModel();
    void AddPointWidget(int index, juce::Point<int> centre);
    void AddSegmentHandle(int index);
    /** Tells the editor's own listeners of a drag or a release of the editor. */
    void NotifyListenersOfDrag(const juce::MouseEvent& event);
    void NotifyListenersOfMouseUp(const juce::MouseEvent& event);

    std::vector<EnvelopeListener*> mEnvelopeListeners;
    float mMaxTension = 10.0f;
    int mInitialHeight = 0;
    int mMinPoints = 2;
    int mMaxPoints = 2;
    float mSegmentThickness = 3.0f;
    float mWidgetsScale = 1.0f;
    bool mFillBottom = true;
    bool mShowRandomness = false;
    bool mDeletePending = false;
    std::vector<float> mPointX;
    std::vector<float> mPointY;
    std::vector<float> mPointRandomX;
    std::vector<float> mPointRandomY;
    std::vector<float> mSegmentTension;
    std::vector<std::unique_ptr<DraggablePoint>> mPointWidgets;
    std::vector<std::unique_ptr<RandomnessMarker>> mRandomnessMarkers;
    std::vector<std::unique_ptr<BendableSegment>> mSegmentHandles;
    int mPointCount = 0;
    int mDraggedPoint = -1;
    int mSelectedPoint = 0;
    int mRestoreSelection = 0;
    bool mConstrainedLastPoint = true;
    bool mUsingRates = false;
    bool mInvertedRates = false;
    float mYScale = 1.0f;
    juce::Colour mSegmentColour;
    juce::Colour mBipolarLineColour;
    float mFillAlpha = 0.3f;
    float mAlphaMultiplier = 1.0f;
    bool mDrawGlow = true;
    bool mDrawAlpha = true;
    bool mPrettyAlpha = false;
    bool mEditable = true;
    bool mBipolar = false;
    bool mXRelative = false;
    bool mForceRelativeMove = false;
    bool mSetValueOnMouseUp = false;
    bool mHasTension = true;
    juce::Path mCurvePath;
    bool mHasLevel = true;
    boost::signals2::signal<void(int)> mPointMoved;

private:
    juce::Path BuildClippedPath(const juce::Rectangle<int>& clip, const juce::Path& path) const;
    void ResizeChildren();
    void ClearWidgets();

    int mPathChanges = 0;
};

} // namespace Corvell::JuceCorvellLib
