#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The earlier product's curve of a handful of draggable points: a left click on the
    background adds a point centred under the mouse, a right click on a point removes it
    (never the first or the last), a point is dragged between its neighbours. The curve is a
    glowing polyline between the point centres with a gradient under it.

    Points live in the editor's pixels by their top-left corner; the interfaces' normalised
    coordinates run 0..1 over the free area (the size less one point), y downwards. It binds
    no parameter: the velocity editor derives from it. Message thread only. */
class DeprecatedBasicCurveEditor : public DeclarativeUI::SmartComponent
{
public:
    /** A point: a square child whose image is the editor's "bg-image", and "bg-image-hover"
        while pressed. */
    class DeprecatedBasicPoint : public DeclarativeUI::SmartComponent
    {
    public:
        DeprecatedBasicPoint(const std::string& name, DeprecatedBasicCurveEditor& owner, int index);
        ~DeprecatedBasicPoint() override;

        void mouseEnter(const juce::MouseEvent& event) override;
        void mouseExit(const juce::MouseEvent& event) override;
        void mouseDown(const juce::MouseEvent& event) override;
        void mouseDrag(const juce::MouseEvent& event) override;
        void mouseUp(const juce::MouseEvent& event) override;
        void paint(juce::Graphics& g) override;

        int GetIndex() const noexcept { return mIndex; }
        void SetIndex(int index) noexcept { mIndex = index; }
        bool IsPressed() const noexcept { return mPressed; }

    private:
        juce::Point<int> mDragStart;
        bool mPressed = false;
        DeprecatedBasicCurveEditor& mOwner;
        int mIndex;
    };

    static constexpr std::size_t kDefaultMaxPoints = 32;
    /** The point size when the editor has no "bg-image". */
    static constexpr int kDefaultPointSize = 40;

    DeprecatedBasicCurveEditor(const std::string& name, bool seqXAxisConstraint, bool firstXAxisFixed,
                               bool lastXAxisFixed, int gapSize);
    ~DeprecatedBasicCurveEditor() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;

    /** Moves point `index` to the pixel position (x, y) within its limits and redraws. */
    virtual void MovePoint(int index, int x, int y);
    /** A point was pressed: the right button removes it. */
    virtual void PointPressed(int index, const juce::MouseEvent& event);
    /** The press on a point ended. */
    virtual void PointReleased(int index, const juce::MouseEvent& event);
    /** Adds a point at normalised (x, y), in x order; does not redraw. */
    virtual void AddPoint(float x, float y);
    /** Removes point `index` unless it is the first or the last, and redraws. */
    virtual void RemovePoint(int index);
    virtual void RebuildPath();
    /** Back to the two end points, bottom left and top right. */
    virtual void ResetPoints();

    /** Every point limited by its neighbours and the edges, then the path rebuilt. */
    void UpdatePoints();
    /** Places point `index` at (x, y) limited by its neighbours and the edges. */
    void ConstrainPoint(int index, int x, int y);
    /** The points as (x, y) in 0..1 over the free area, y upwards, in order. */
    std::vector<juce::Point<float>> GetNormalizedPoints() const;
    /** Replaces the points by these, given as GetNormalizedPoints gives them (clamped into
        0..1), then limits and redraws them. */
    void SetNormalizedPoints(const std::vector<juce::Point<float>>& points);

    /** The point size at the current height. */
    int GetScaledPointSize() const;
    std::size_t GetNbPoints() const noexcept { return mPoints.size(); }
    DeprecatedBasicPoint* GetPoint(std::size_t index) const;
    std::size_t GetMaxPoints() const noexcept { return mMaxPoints; }
    bool IsModified() const noexcept { return mModified; }
    void SetModified(bool modified) noexcept { mModified = modified; }
    const juce::Path& GetStrokePath() const noexcept { return mStrokePath; }
    const juce::Path& GetFillPath() const noexcept { return mFillPath; }
    bool IsSequentialConstraint() const noexcept { return mSeqXAxisConstraint; }
    bool IsFirstXFixed() const noexcept { return mFirstXAxisFixed; }
    bool IsLastXFixed() const noexcept { return mLastXAxisFixed; }
    int GetGapSize() const noexcept { return mGapSize; }

    const AttributesTable& GetAttributesTable() const override;

protected:
    /** height / reference height; 1 before the view finished loading or without a height then. */
    float GetHeightRatio() const;
    void SetMaxPoints(std::size_t maxPoints) noexcept { mMaxPoints = maxPoints; }
    /** Deletes every point. */
    void ClearPoints();

private:
    void RenumberPoints();

    bool mSeqXAxisConstraint;
    bool mFirstXAxisFixed;
    bool mLastXAxisFixed;
    juce::Path mStrokePath;
    juce::Path mFillPath;
    int mRefHeight = 0;
    int mPointSize = kDefaultPointSize;
    juce::Rectangle<int> mLastBounds;
    int mGapSize;
    bool mModified = true;
    std::deque<std::unique_ptr<DeprecatedBasicPoint>> mPoints;
    std::size_t mMaxPoints = kDefaultMaxPoints;
};

} // namespace Corvell::JuceCorvellLib
