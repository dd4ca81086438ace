#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A piecewise-linear curve of draggable points (tag "basiccurveeditor"): at most 32 points in
    x order; a left click on the background adds a point and drags it at once, a right click
    on a point removes it (never the first or the last), a point moves only between its
    neighbours' x. Drawn as a glowing line with a translucent gradient under it.
    @code
    <basiccurveeditor title="Curve" firstxaxisfixed="1" lastxaxisfixed="1" gap-size="6" fg-color="ffffffff"/>
    @endcode
    Points are kept by their centres, in the editor's pixels. Message thread only. */
class BasicCurveEditor : public DeclarativeUI::SmartComponent, public DraggablePoint::Owner
{
public:
    static constexpr std::size_t kDefaultMaxPoints = 32;
    /** The point size when the editor has no "bg-image". */
    static constexpr int kDefaultPointSize = 50;

    static std::unique_ptr<BasicCurveEditor> Create(const XmlNode& node, const std::string& name);

    BasicCurveEditor(const std::string& name, bool seqXAxisConstraint, bool firstXAxisFixed, bool lastXAxisFixed,
                     int gapSize);
    ~BasicCurveEditor() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;

    // DraggablePoint::Owner
    void PointDragged(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& event) override;
    void PointMouseDown(DraggablePoint* point, int index, juce::Point<int> position,
                        const juce::MouseEvent& event) override;

    /** Adds a point centred at pixel (x, y), in x order; answers its index. */
    virtual int AddPoint(float x, float y);
    /** Removes point `index` unless it is the first or the last. */
    virtual void RemovePoint(int index);
    /** Rebuilds the line and the fill from the point centres and repaints. */
    virtual void UpdateCurvePaths();
    /** Back to the two end points, bottom left and top right. */
    virtual void ResetPoints();

    /** Centres point `index` at (x, y) limited by its neighbours and the edges. */
    void ConstrainPoint(int index, int x, int y);
    void ConstrainAllPoints();

    std::size_t GetNbPoints() const noexcept { return mPoints.size(); }
    DraggablePoint* GetPoint(std::size_t index) const;
    /** The centre of point `index`, by its bounds. */
    juce::Point<int> GetPointCentre(std::size_t index) const;
    std::size_t GetMaxPoints() const noexcept { return mMaxPoints; }
    /** The point size at the current height. */
    int GetScaledPointSize() const;
    const juce::Path& GetCurvePath() const noexcept { return mCurvePath; }
    const juce::Path& GetFillPath() const noexcept { return mFillPath; }
    bool IsFirstXFixed() const noexcept { return mFirstXAxisFixed; }
    bool IsLastXFixed() const noexcept { return mLastXAxisFixed; }
    bool IsSequentialConstraint() const noexcept { return mSeqXAxisConstraint; }
    int GetGapSize() const noexcept { return mGapSize; }

    const AttributesTable& GetAttributesTable() const override;

protected:
    void SetMaxPoints(std::size_t maxPoints) noexcept { mMaxPoints = maxPoints; }
    /** height / reference height; 1 without a reference height. */
    float GetHeightRatio() const;
    void DeleteAllPoints();

private:
    void RenumberPoints();
    /** Takes the point out of the curve; it is deleted once its own mouse handling returned. */
    void RetirePoint(std::size_t index);

    bool mSeqXAxisConstraint;
    bool mFirstXAxisFixed;
    bool mLastXAxisFixed;
    juce::Path mCurvePath;
    juce::Path mFillPath;
    std::int32_t mRefHeight = 0;
    std::int32_t mBasePointSize = 0;
    juce::Rectangle<int> mLastBounds;
    std::int32_t mGapSize;
    std::int32_t mDraggedPoint = -1;
    std::deque<std::unique_ptr<DraggablePoint>> mPoints;
    std::size_t mMaxPoints = kDefaultMaxPoints;
    std::vector<std::unique_ptr<DraggablePoint>> mRetiredPoints;
};

} // namespace Corvell::JuceCorvellLib
