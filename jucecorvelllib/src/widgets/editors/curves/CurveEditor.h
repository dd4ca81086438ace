#pragma once

#include "jucecorvelllib/src/widgets/editors/curves/CurveSmallView.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What a curve editor reads from its element or its predefined style. */
struct CurveEditorAttributes
{
    std::uint32_t mColour = 0xFFFFFFFFu;
    /** The glow of every line is 50 × this × the height scale. */
    float mGlowSize = 1.0f;
    /** The fill under the curve has alpha 0.3 × this. */
    float mAlphaValue = 1.0f;
};

/** The editable curve view: the roles and display of CurveSmallView, plus drawing tools and
    an undo history of its own, apart from the host's.
    @code
    <curve-editor title="Shape" color="ff40c0ff" glow-size="0.5" alpha-value="1">
      <multiple_params param="20" title="Curve"/> ...
    </curve-editor>
    <button ...><connect signal="..." slot="Shape.SetActive(3)"/></button>
    @endcode
    Tools ("SetActive"): 0 freehand and 6 eraser write into the curve as the mouse moves; 1
    line, 2 exponential, 3 sine, 4 noise and 5 square draw a preview that the release writes.
    "Undo" and "Redo" step through the states the edits left (a freehand drag is one state, an
    eraser drag one per changing step), at most kMaxHistoryStates of them. A press opens one
    host gesture on the curve, the release closes it. GUI thread only. */
class CurveEditor : public CurveSmallView
{
public:
    /** The oldest states go beyond this many (an eraser drag adds a state per step). */
    static constexpr std::size_t kMaxHistoryStates = 100;

    static CurveEditorAttributes GetCurveEditorAttribute(const XmlNode& element, DeclarativeUI::SShared& shared);
    /** The creator of "curve-editor". */
    static std::unique_ptr<CurveEditor> Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared);

    CurveEditor(const std::string& name, const std::vector<std::int32_t>& paramIds,
                const std::vector<std::string>& roleNames, const CurveEditorAttributes& attributes,
                DeclarativeUI::IParameterControllerGenerator* generator);
    ~CurveEditor() override;

    /** Steps back to the previous state; nothing with a single one. */
    void Undo();
    /** Re-applies the last undone state; nothing when none is left. */
    void Redo();
    std::size_t GetUndoDepth() const noexcept { return mUndoHistory.size(); }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;
    void UpdateViewFromModel(std::int32_t paramId) override;

private:
    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
    };
    struct Selection
    {
        float x0 = 0.0f;
        float x1 = 0.0f;
        float y0 = 0.0f;
        float y1 = 0.0f;
    };

    Point CurveCoordinates(const juce::MouseEvent& event) const;
    /** The curve position of x in [−1, 1]. */
    std::int32_t PositionOf(float x) const;
    void PushHistoryState();
    void BuildEditorPaths();
    void ApplyTool(float x, float y);
    void DrawLine(std::vector<float>& buffer, Point a, Point b) const;
    void Exponential(std::int32_t s0, std::int32_t s1, float height);
    void WriteCurve(const std::vector<float>& curve, bool notify);
    /** Writes a history state over the curve, refreshing without recording it. */
    void RestoreState(const std::vector<float>& state);
    void Glow(juce::Graphics& g, const juce::Path& path, float thickness, float glow, juce::Colour colour) const;

    juce::Path mPreviewPath;
    juce::Path mFillPath;
    std::int32_t mTool = 0;
    float mCurvature = 1.0f;
    juce::Colour mPreviewColour {0xFFFF00FFu};
    bool mPreviewActive = false;
    bool mLiveWriting = false;
    bool mHistoryStepPending = false;
    /** The press opened the host gesture (only on valid data, so the release always closes it). */
    bool mGestureOpen = false;
    Point mLastMouse;
    Point mPressPoint;
    std::vector<float> mScratch;
    std::deque<std::vector<float>> mUndoHistory;
    std::deque<std::vector<float>> mRedoHistory;
    Selection mSelection;
    std::array<float, 2> mLastSelection {0.0f, 0.0f};
    Point mReleasePoint;
    std::uint32_t mNoiseSeed = 0;
    bool mLoaded = false;
    float mGlowSize;
    float mAlphaValue;
};

} // namespace Corvell::JuceCorvellLib
