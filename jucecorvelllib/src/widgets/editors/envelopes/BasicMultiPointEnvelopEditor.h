#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/EnvelopeEditorNames.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/IMultiPointEnvelopeEditor.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;

namespace DeclarativeUI
{
struct ComponentCreation;
}

/** The parameter-bound multi-segment envelope editor ("multisegment"). Point i's X and Y are
    the parameters at positions 2i and 2i + 1 of its list (only X, at i, "without-level"),
    segment j's tension the one at 2M + j (M = "max-points"); other parameters are found by
    their titles (see EnvelopeEditorNames).
    @code
    <multisegment title="Env" w="300" h="120" max-points="4" segment-color="FFFF8800">
      <multiple_params param="10" title="X1"/> <multiple_params param="11" title="Y1"/> ...
      <multiple_params param="30" title="EnvelopLastActivePointIndex"/>
    </multisegment>
    @endcode
    Adding or removing a point is one undo step, "<title> : Adding Point" or
    "<title> : Removing Point". "Status"(index, mode) switches between display modes 0 to 2
    (clicks pass through) and the editing mode 3. Message thread only. */
class BasicMultiPointEnvelopEditor : public IMultiPointEnvelopeEditor, public DeclarativeUI::IViewControlled
{
public:
    using Role = EnvelopeEditorNames::Role;

    /** A handle for segments without tension: draws nothing and lets the mouse through. */
    class NotBendableSegment : public IMultiPointEnvelopeEditor::BendableSegment
    {
    public:
        NotBendableSegment(std::string name, IMultiPointEnvelopeEditor* editor, int index);
        void mouseDown(const juce::MouseEvent&) override {}
        void mouseDrag(const juce::MouseEvent&) override {}
        void mouseUp(const juce::MouseEvent&) override {}
        void mouseDoubleClick(const juce::MouseEvent&) override {}
        void PaintComponent(juce::Graphics&) override {}
    };

    /** The creator of "multisegment": the parameters of the element, then its attributes. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const DeclarativeUI::ComponentCreation& creation);

    BasicMultiPointEnvelopEditor(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds);
    ~BasicMultiPointEnvelopEditor() override;

    /** Where the undo history is reached from (the builder's preset manager). */
    void SetPresetManager(IPresetManager* manager) noexcept { mPresetManager = manager; }

    // --- model ---
    int GetModelPointCount() override;
    float GetModelPointX(int index) override;
    float GetModelPointY(int index) override;
    float GetModelTension(int index) override;
    float GetModelRandX(int index) override;
    float GetModelRandY(int index) override;
    float PixelToPointX(int pixelX, int previousIndex) override;
    float PixelToPointY(int pixelY) override;
    int PointXToPixel(int index) override;
    int PointYToPixel(int index) override;
    void SendPoint(int index) override;
    void SendPointCount() override;
    void SendTension(int index) override;
    void SendRandomness(int index) override;
    void SendAddedPoint(int index) override;
    void SendRemovedPoint(int index) override;
    void AddPoint(int index) override;
    void RemovePoint(int index) override;
    bool CanDeleteLastPoint() override;

    // --- editing ---
    void MovePoint(int x, int y, int index, bool notify, bool moveFollowers) override;
    void SetBipolar(bool bipolar) override;
    void SetAttributes(const DeclarativeUI::ParametersAttributes& parameters, const XmlNode& element,
                       DeclarativeUI::SShared& shared) override;
    void SelectPoint(int index, bool notify) override;
    std::unique_ptr<IMultiPointEnvelopeEditor::BendableSegment> CreateSegment(const std::string& name, int index) override;
    int ClampPointX(int index, int x, bool allowPastNext) override;
    int SnapPointY(int index, int y) override;
    void TensionFromHandle(int index) override;
    void PlacePoint(int index) override;
    void OnPointChanged(int index) override;
    void PointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent& event) override;
    void PressBegan() override;
    void PressEnded() override;
    void PaintComponent(juce::Graphics& g) override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    virtual float GetXParamValue(std::int32_t paramId);
    virtual float GetYParamValue(std::int32_t paramId);
    /** Finds the positions of the points, segments, randomness ranges and roles. */
    virtual void BuildParamLayout();
    virtual void SetStatus(int mode);
    virtual void SendLastPointPosition();

    int GetStatus() const noexcept { return mStatus; }
    int GetGridX() const noexcept { return mGridX; }

protected:
    /** The value at a position of the list; 0 for none. */
    float ValueAt(int position) const;
    int DiscreteIndexAt(int position) const;
    /** Writes a position of the list (nothing for none): as one gesture, or during a press in
        the press's gesture of that parameter, which opens at its first write. */
    void WriteAt(int position, float value);
    /** Runs `work` in one undo step named after the editor, or in the one already open. */
    void RunInTransaction(std::string_view what, const std::function<void()>& work);
    /** The titles of the bound parameters, by position. */
    const std::vector<std::string>& GetParamNames() const noexcept { return mParamNames; }
    bool IsLinkingFirstAndLast() const noexcept { return mLinkFirstAndLast; }
    bool IsZeroingLastY() const noexcept { return mZeroLastY; }
    juce::Colour GetEditColour() const noexcept { return mEditColour; }

private:
    /** The most grid cells either way; no screen is wider. */
    static constexpr int kMaxGridCells = 8192;

    int RolePosition(Role role) const noexcept { return mRolePositions[static_cast<std::size_t>(role)]; }
    bool HasRole(Role role) const noexcept { return RolePosition(role) >= 0; }
    int ItemCountAt(int position) const;
    int XPosition(int point) const;
    int YPosition(int point) const;
    int RandomPosition(int point, bool y) const;
    float Snapped(float cells) const;
    float BaseLevel() const { return mBipolar ? 0.5f : 0.0f; }
    /** Point `to` takes the Y of point `from`, written, placed and notified. */
    void CopyY(int from, int to);
    void UpdatePointFromModel(int point, bool isX);
    void UpdateRandomnessFromModel(int entry);
    void UpdateEditedX();
    void UpdateEditedY();
    void RegisterSlotsAndSignals();
    juce::Rectangle<int> PhaseMarkerArea() const;
    void PaintGrid(juce::Graphics& g);
    void PaintPhaseMarker(juce::Graphics& g);

    std::vector<std::string> mParamNames;
    IPresetManager* mPresetManager = nullptr;
    float mMagnetism = 0.2f;
    std::vector<int> mPointPositions;
    std::vector<int> mSegmentPositions;
    std::vector<int> mRandomPositions;
    std::array<int, static_cast<std::size_t>(Role::Count)> mRolePositions {};
    bool mInvertLink = false;
    float mGridAlpha = 0.08f;
    float mSnapAlphaFactor = 2.5f;
    float mQuarterLineFactor = 2.8f;
    std::uint64_t mPhasePoint = 0;
    float mPhaseFraction = 0.0f;
    bool mLinkFirstAndLast = false;
    bool mZeroFirstAndLast = false;
    bool mSnapActive = false;
    int mGridX = -1;
    int mGridY = -1;
    bool mDisplayGrid = true;
    bool mZeroLastY = false;
    bool mUpdatingParamBlock = false;
    bool mDisplayFeedbackLine = false;
    std::string mSustainPointImage;
    int mIndex = 1;
    int mStatus = 3;
    juce::Colour mEditColour { 0x00FFFFFFu };
    juce::Colour mDisplayColour { 0x00FFFFFFu };
    juce::Colour mHighlightColour { 0x00FFFFFFu };
    /** While a press lasts, the host sees one gesture on each parameter it writes, however
        often and from whichever piece: a drag, an insertion and its drag, a drawn stroke. */
    bool mPressed = false;
    std::map<int, std::unique_ptr<DeclarativeUI::ParamGesture>> mPressGestures;
    boost::signals2::signal<void(double)> mSendLastPtPosition;
    boost::signals2::signal<void(int)> mIsFirstPointSelected;
    boost::signals2::signal<void(int)> mIsLastPointSelected;
};

} // namespace Corvell::JuceCorvellLib
