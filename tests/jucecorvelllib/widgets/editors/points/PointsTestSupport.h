/*
 * Turns the reports of draggable points and bendable segments into lines of text that a test can
 * compare. A callback arrives with an index and often a position, passes through one formatting
 * helper and lands in a single list in order of arrival, so whole sequences of calls can be
 * checked at once. The two questions the widgets ask back, a point's height and the tension limit,
 * are answered from public fields that a test fills in first.
 */
#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/points/BendableSegment.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"

#include <map>
#include <string>
#include <vector>

namespace KeystrandTest
{

using Corvell::JuceCorvellLib::BendableSegment;
using Corvell::JuceCorvellLib::DraggablePoint;
using Corvell::JuceCorvellLib::DraggablePointAttributes;

// Inline so that several test sources can include this header without defining the function twice.
inline std::string PointText(juce::Point<int> p)
{
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

/** A 200 x 100 editor that owns points and tension handles and records what they report as
    "dragged 0 (60,45)" lines; point y positions for the handles are set by the test. */
class RecordingOwner : public SmartComponent, public DraggablePoint::Owner, public BendableSegment::Owner
{
public:
    RecordingOwner() : SmartComponent("owner") { setBounds(0, 0, 200, 100); }

    void PointDragged(DraggablePoint*, int index, juce::Point<int> at, const juce::MouseEvent&) override
    {
        Add("dragged", index, PointText(at));
    }
    void PointMouseUp(DraggablePoint*, int index, juce::Point<int> at, const juce::MouseEvent&) override
    {
        Add("up", index, PointText(at));
    }
    void PointMouseDown(DraggablePoint*, int index, juce::Point<int> at, const juce::MouseEvent&) override
    {
        Add("down", index, PointText(at));
    }
    void PointDoubleClicked(DraggablePoint*, int index, const juce::MouseEvent&) override { Add("double", index); }
    void PointMouseEnter(DraggablePoint*, int index, const juce::MouseEvent&) override { Add("enter", index); }
    void PointMouseExit(DraggablePoint*, int index, const juce::MouseEvent&) override { Add("exit", index); }

    // Reads through the map's operator[], so an index the test has not set gives 0 and is stored
    // as a new entry.
    int GetPointY(int pointIndex) override { return mPointY[pointIndex]; }
    void TensionChanged(int index) override { Add("tension changed", index); }
    void TensionResetStored(int index) override { Add("reset stored", index); }
    void UpdateSegment(int index) override { Add("update segment", index); }
    void SegmentResetDone(int index, bool reset) override { Add("reset done", index, reset ? "true" : "false"); }
    float GetMaxTension() override { return mMaxTension; }
    void SegmentDragged(BendableSegment*, int index, juce::Point<int> at, const juce::MouseEvent&) override
    {
        Add("segment dragged", index, PointText(at));
    }
    void SegmentMouseUp(BendableSegment*, int index, juce::Point<int> at, const juce::MouseEvent&) override
    {
        Add("segment up", index, PointText(at));
    }
    void SegmentMouseDown(BendableSegment*, int index, juce::Point<int> at, const juce::MouseEvent&) override
    {
        Add("segment down", index, PointText(at));
    }

    // Grows with each report and is not emptied here, so a test that cares only about later calls
    // clears it itself.
    std::vector<std::string> mCalls;
    std::map<int, int> mPointY;
    float mMaxTension = 0.95f;

private:
    // The detail follows after a space only when there is one: "enter" with index 2 gives "enter
    // 2", while "reset done" with index 2 and "true" gives "reset done 2 true".
    void Add(const std::string& what, int index, const std::string& detail = {})
    {
        mCalls.push_back(what + " " + std::to_string(index) + (detail.empty() ? "" : " " + detail));
    }
};

} // namespace KeystrandTest
