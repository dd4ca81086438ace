#pragma once

#include "jucecorvelllib/src/widgets/editors/envelopes/BasicMultiPointEnvelopEditor.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/LoopableMultipointEnvelopEditor.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Adds regeneration, cell drawing and erasing to a multi-segment envelope editor
    ("regen-drawing_multisegment", "regen-drawing_loopablemultisegment").
    - "Regen On" switching on snapshots every point's level and draws a random target per
      point; "Regen Amount" then morphs each level from its snapshot (0) to its target (1).
    - While "Drawing Tool" selects a tool (1 flat, 2 rising, 3 falling, other: bottom), a
      drag paints the editor's grid ("grid-size") cell by cell, each cell four points.
    - A right-button drag sweeps a band; on release every point in it but the first goes.
    The targets come from a fixed-seed generator, so every editor draws the same sequence.
    Instantiated for BasicMultiPointEnvelopEditor and LoopableMultipointEnvelopEditor only.
    Message thread only. */
template <typename Editor>
class MsegRegenDrawingFeature : public Editor, public IMultiPointEnvelopeEditor::EnvelopeListener
{
public:
    static constexpr juce::juce_wchar kPenGlyph = 0xE9FE;
    static constexpr juce::juce_wchar kEraserGlyph = 0xE9F1;
    static constexpr int kCursorSide = 30;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const DeclarativeUI::ComponentCreation& creation);

    MsegRegenDrawingFeature(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                            const std::vector<std::int32_t>& paramIds);
    ~MsegRegenDrawingFeature() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void PaintOverlay(juce::Graphics& g) override;
    void SetAttributes(const DeclarativeUI::ParametersAttributes& parameters, const XmlNode& element,
                       DeclarativeUI::SShared& shared) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- EnvelopeListener ---
    void OnPointAdded(int index) override;
    bool CanRemovePoint(int index) override;
    void OnPointPlaced(DraggablePoint* point, int index) override;

    /** The 30 x 30 cursor images; empty when the icon font lacks their glyph. */
    const juce::Image& GetPenImage() const noexcept { return mPenImage; }
    const juce::Image& GetEraserImage() const noexcept { return mEraserImage; }
    juce::Rectangle<int> GetEraseBand() const noexcept { return mEraseBand; }
    int GetDrawingTool() const noexcept { return mDrawingTool; }

private:
    void StartRegeneration();
    void Morph(float amount);
    /** Paints the grid cell under the event with the current tool. */
    void Draw(const juce::MouseEvent& event);
    /** Gives the cell from `left` to `right` exactly four points; false when the editor cannot
        (it holds its maximum of points, or refuses a deletion), and then nothing moved. */
    bool RebuildCell(int left, int right);
    void EraseBand();
    void BuildCursors();
    juce::MouseCursor IdleCursor() const;
    juce::Point<int> WidgetCentre(int index) const;

    int mRegenOnPosition = -1;
    bool mRegenOn = false;
    int mRegenAmountPosition = -1;
    float mLastAmount = 0.0f;
    std::vector<float> mStartLevels;
    std::vector<float> mTargetLevels;
    std::mt19937 mRandom;
    int mDrawingToolPosition = -1;
    int mDrawingTool = 0;
    std::vector<juce::Point<int>> mPointCentres;
    int mLastDrawnCell = -1;
    std::vector<std::int64_t> mCellPoints;
    juce::Rectangle<int> mEraseBand;
    juce::MouseCursor mPenCursor;
    juce::MouseCursor mEraserCursor;
    juce::Image mPenImage;
    juce::Image mEraserImage;
    juce::Colour mCursorColour { 0xFFFFFFFFu };
};

extern template class MsegRegenDrawingFeature<BasicMultiPointEnvelopEditor>;
extern template class MsegRegenDrawingFeature<LoopableMultipointEnvelopEditor>;

} // namespace Corvell::JuceCorvellLib
