#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorAttributes.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorRenderer.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionPoints.h"
#include "jucecorvelllib/src/widgets/editors/functions/ScreenProperty.h"
#include "jucecorvelllib/src/widgets/editors/points/BendableSegment.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"
#include "jucecorvelllib/src/widgets/editors/points/LooperPin.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class CopyBlockComponent;
class VaroFileBrowser;

/** The editor of a free-form function of one variable: an LFO shape (mode 0), an envelope
    with a sustain point (mode 1) or with a sustain loop between two pins (mode 2). Points are
    added by a click, dragged, bent by their tension handles, lasso-selected with Ctrl and
    deleted with Delete; the drawing tool ("draw-mode") paints whole grid cells.
    @code
    <paramdata-functioneditor title="Lfo" points-limit="32" curve-color="ffff8000">
      <multiple_params param="40" title="function-data"/>
      <multiple_params param="41" title="horizontal-grid"/> ...
    </paramdata-functioneditor>
    <button ...><connect signal="..." slot="Lfo.SetFunctionMode(2)"/></button>
    @endcode
    The editor does not keep the function: every change calls StoreFunction, which the
    concrete class implements. Message thread only. */
class FunctionEditor : public DeclarativeUI::SmartComponent,
                       public FunctionEditorAttributes,
                       public DeclarativeUI::IViewControlledWithParamList,
                       public DraggablePoint::Owner,
                       public BendableSegment::Owner,
                       public LooperPin::Owner,
                       public ScreenProperty
{
public:
    enum Mode : std::int32_t
    {
        kFunctionMode = 0,
        kEnvelopeMode = 1,
        kLoopableEnvelopeMode = 2,
    };
    enum Pin : std::int32_t
    {
        kLoopStartPin = 0,
        kLoopEndPin = 1,
    };
    /** Item ids of the background menu; the copy targets follow from kCopyToFirstItem. */
    enum BackgroundItem : int
    {
        kResetItem = 1,
        kDuplicateItem = 2,
        kHorizontalFlipItem = 3,
        kVerticalFlipItem = 4,
        kDeleteSelectedItem = 5,
        kCopyToFirstItem = 6,
    };
    /** Item ids of a point's menu. */
    enum PointItem : int
    {
        kDeletePointItem = 1,
        kDeleteSelectedPointsItem = 2,
        kSetLoopStartItem = 3,
        kSetSustainItem = 4,
    };
    /** The role names, "function-data" last. */
    static std::vector<std::string> RoleNames();

    /** Throws CException on a bad attribute (see FunctionEditorAttributes::Read), on an
        unbound "feedback-phase-additional" or "feedback-next-segment-index-additional" with
        "stereo-feedback", and on a grid parameter whose value texts are no integers. */
    FunctionEditor(const XmlNode& element, const std::string& name, DeclarativeUI::SShared& shared);
    ~FunctionEditor() override;

    /** Writes the function where the concrete editor keeps it; called after every change. */
    virtual void StoreFunction() = 0;

    /** Sets the mode 0, 1 or 2. Throws CException, changing nothing, when the mode is unknown
        or its roles ("sustain-point"; with 2 also "loopstart-point") are unbound. */
    void SetFunctionMode(std::int32_t mode);
    std::int32_t GetFunctionMode() const noexcept { return mFunctionMode; }

    /** Empties the editor; with default points it puts back the flat function on the reset level. */
    void Reset(bool withDefaultPoints);
    void ClearSelection();
    void ReadLoopIndex(std::int32_t role);
    void RecolourPoints();
    void SetSustainIndex(std::int32_t index);
    void SetLoopStartIndex(std::int32_t index);
    /** Adds a point at a pixel position unless "points-limit" is reached; the new point
        becomes the dragged one. */
    void AddPointAt(float x, float y, bool bypassSnap);
    void DeletePoint(std::int32_t index);
    void DeleteSelectedPoints();
    void DuplicateFunction();
    /** Rotates one grid step (periodic functions only). */
    void ShiftFunction(bool left);
    void FlipHorizontal();
    void FlipVertical();
    /** The drawing tool at the mouse position: paints the cell under it, and every cell
        skipped since the previous call of the same gesture. */
    void DrawAt(const juce::MouseEvent& event);
    /** The square around a scanner's position (0 first, 1 second); empty when it is hidden. */
    juce::Rectangle<float> GetScannerBounds(std::int32_t which) const;

    /** The loop pins: kLoopStartPin and kLoopEndPin. */
    LooperPin& GetPin(std::int32_t pin) noexcept { return pin == kLoopStartPin ? mStartPin : mEndPin; }
    juce::Rectangle<int> GetPinBounds(std::int32_t pin) const
    {
        return (pin == kLoopStartPin ? mStartPin : mEndPin).getBounds();
    }
    bool ArePinsShown() const noexcept { return mStartPin.isVisible() && mEndPin.isVisible(); }

    FunctionPoints& GetFunction() noexcept { return mFunction; }
    const FunctionPoints& GetFunction() const noexcept { return mFunction; }
    std::int32_t GetSustainIndex() const noexcept { return mSustainIndex; }
    std::int32_t GetLoopStartIndex() const noexcept { return mLoopStartIndex; }
    const std::vector<DraggablePoint*>& GetSelectedPoints() const noexcept { return mSelectedPoints; }
    const std::vector<BendableSegment*>& GetSelectedSegments() const noexcept { return mSelectedSegments; }
    juce::Rectangle<int> GetLassoRectangle() const noexcept { return mLasso; }
    std::pair<std::uint8_t, std::uint8_t> GetGridShown() const noexcept { return {mGridXShown, mGridYShown}; }
    const std::vector<std::uint8_t>& GetGridChoicesX() const noexcept { return mGridChoicesX; }
    bool IsBipolar() const noexcept { return mBipolar; }
    bool IsCurveDirty() const noexcept { return mCurveDirty; }
    bool IsMenuOpen() const noexcept { return mMenuOpen; }
    DraggablePoint* GetDraggedPoint() const noexcept { return mDraggedPoint; }
    OpenGLRenderedSmartComponent& GetPointContainer() noexcept { return *mPointContainer; }
    /** The cursor the drawing tool shows, made at layout; its image is null on the fallback. */
    const juce::Image& GetDrawCursorImage() const noexcept { return mDrawCursorImage; }
    bool HasDrawCursorGlyph() const noexcept { return mDrawCursorImage.isValid(); }
    std::int32_t GetDrawMode() const noexcept { return mDrawMode; }
    const std::wstring& GetPresetRootFolder() const noexcept { return mPresetRootFolder; }

    // juce::Component
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;

    // SmartComponent
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;
    void PaintOverlay(juce::Graphics& g) override;
    void PropagateShownState(bool shown) override;
    // Render thread, context current.
    void OnOpenGLContextCreated() override;
    void OnOpenGLContextClosing() override;
    void RenderOpenGL() override;
    bool CreateSlot(const std::string& name) override;
    bool CreateSignal(const std::string& name) override;

    // IViewControlled
    void UpdateViewFromModel(std::int32_t paramId) override;

    // ScreenProperty
    void Init(float width, float height, float margin) override;

    // DraggablePoint::Owner
    void PointDragged(DraggablePoint* point, int index, juce::Point<int> position,
                      const juce::MouseEvent& event) override;
    void PointMouseUp(DraggablePoint* point, int index, juce::Point<int> position,
                      const juce::MouseEvent& event) override;
    void PointMouseDown(DraggablePoint* point, int index, juce::Point<int> position,
                        const juce::MouseEvent& event) override;
    void PointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent& event) override;
    void PointMouseEnter(DraggablePoint* point, int index, const juce::MouseEvent& event) override;
    void PointMouseExit(DraggablePoint* point, int index, const juce::MouseEvent& event) override;

    // BendableSegment::Owner
    int GetPointY(int pointIndex) override;
    void TensionChanged(int) override {}
    void TensionResetStored(int segmentIndex) override;
    void UpdateSegment(int segmentIndex) override;
    void SegmentResetDone(int, bool) override {}
    float GetMaxTension() override { return mMaxTension; }
    void SegmentDragged(BendableSegment* segment, int index, juce::Point<int> mousePosition,
                        const juce::MouseEvent& event) override;
    void SegmentMouseDown(BendableSegment* segment, int index, juce::Point<int> mousePosition,
                          const juce::MouseEvent& event) override;

    // LooperPin::Owner
    void PinPressed(int pin) override;
    /** The pin that was being dragged, -1 when none. */
    int PinReleased(int pin) override;
    /** Snaps the pin to the point nearest to its marked edge: the start pin's left edge, the
        end pin's right edge (`position` is the dragged top-left corner). */
    void PinDragged(int pin, juce::Point<int> position) override;

protected:
    /** Runs `edit` with the updating flag set, as a read of the parameters does. */
    template <typename Edit>
    void WhileUpdating(Edit&& edit)
    {
        const bool was = std::exchange(mUpdating, true);
        edit();
        mUpdating = was;
    }
    /** The ordinary parameter reads; the concrete editor reads the function itself. */
    void UpdateViewFromRole(std::int32_t role);
    /** Adds the handles the model created to the point container (tension handles behind),
        coloured as new handles are. */
    void AddHandles(const std::vector<FunctionHandles>& handles, bool segmentsInFront);
    std::int32_t RoleOf(std::int32_t paramId) const;
    bool IsRoleBound(std::int32_t role) const;
    DeclarativeUI::IParameterController* RoleController(std::int32_t role) const;
    void MarkCurveDirty();

    bool mUpdating = false;
    bool mBatch = false;

private:
    float Margin() const;
    /** Writes a loop index into its role quietly, as index / (points-limit − 1). */
    void WriteLoopRole(std::int32_t role, std::int32_t index);
    void PlacePins();
    void ShowPins(bool shown);
    void ResizeHandles();
    void ReadGridChoices(std::int32_t role, std::vector<std::uint8_t>& choices);
    void ReadScanner(std::int32_t which);
    void MakeDrawCursor();
    void ApplyCursor();
    void SetSelectedLook(BendableSegment& segment, bool selected);
    void PaintCurve(juce::Graphics& g);
    /** Hands the renderer what the next frame draws; the curve's vertices again when it changed. */
    void PublishFrame(bool curveChanged);
    void ShowBackgroundMenu();
    void ShowPointMenu(DraggablePoint& point, std::int32_t index);
    void OnBackgroundMenuItem(int item);
    void OnPointMenuItem(int item, std::int32_t index);
    void SelectInLasso();
    /** Snapping while a point is dragged: "snap-to-grid" exclusive-or Shift. */
    bool SnapWanted(const juce::MouseEvent& event) const;
    void SetCurrentPresetRelativeToRoot(const std::string& relative);
    void SetColourFromSlot(const std::string& text, void (*apply)(FunctionEditor&, std::uint32_t));
    bool IsSelected(const DraggablePoint* point) const;
    bool IsSelected(const BendableSegment* segment) const;

    FunctionPoints mFunction;
    std::int32_t mDrawMode = 0;
    std::int32_t mLastDrawnCell = 0;
    bool mLastDrawnCellValid = false;
    juce::MouseCursor mDrawCursor;
    juce::Image mDrawCursorImage;
    std::vector<std::uint8_t> mGridChoicesX;
    std::vector<std::uint8_t> mGridChoicesY;
    std::unique_ptr<OpenGLRenderedSmartComponent> mPointContainer;
    bool mBipolar = false;
    bool mClickCleared = false;
    DraggablePoint* mDraggedPoint = nullptr;
    std::uint32_t mSustainColour = 0;
    std::uint32_t mLoopStartColour = 0;
    std::vector<DraggablePoint*> mSelectedPoints;
    std::vector<BendableSegment*> mSelectedSegments;
    juce::Rectangle<int> mLasso;
    std::array<float, 2> mScannerPhase {0.0f, 0.0f};
    std::array<std::int32_t, 2> mScannerIndex {0, 0};
    std::uint8_t mGridXShown = 16;
    std::uint8_t mGridYShown = 1;
    bool mMenuOpen = false;
    bool mCurveDirty = true;
    std::int32_t mFunctionMode = kFunctionMode;
    std::int32_t mSustainIndex = 0;
    std::int32_t mLoopStartIndex = 0;
    VaroFileBrowser* mVaroFileBrowser = nullptr;
    CopyBlockComponent* mCopyBlockSelector = nullptr;
    LooperPin mStartPin;
    LooperPin mEndPin;
    std::int32_t mDraggedPin = -1;
    bool mForwarding = false;
    std::wstring mPresetRootFolder;
    std::unique_ptr<boost::signals2::signal<void()>> mResetSignal;
    /** While an OpenGL context runs the curve is drawn there, else by the software painting. */
    std::atomic<bool> mOpenGLActive {false};
    std::vector<float> mSoftwareVertices;
    FunctionEditorRenderer mRenderer;
};

} // namespace Corvell::JuceCorvellLib
