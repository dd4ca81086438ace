#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/IMultiPointEnvelopeEditor.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveData.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A multi-segment curve over the 128 MIDI notes (note 0 at the left edge, 127 at the
    right), drawn over an octave grid, edited with points and tension handles like the
    multi-point envelope editor. The whole curve is one data parameter (a NoteCurveData), so
    presets keep it; each edit also sends the curve sampled at every note (128 floats, 0
    bottom, 1 top) to a second data parameter. A note's activity parameter reaching 1 flares
    a glowing column at that note, which fades over kFadeSteps ticks.
    @code
    <notecurveeditor title="Keytrack" w="400" h="120" max-points="8" segment-color="FF30C0FF">
      <multiple_params param="100"/> ... (notes 0 to 127)
      <multiple_params param="228"/> <!-- the curve -->
      <multiple_params param="229"/> <!-- the sampled curve, unless send-to-processor="0" -->
    </notecurveeditor>
    @endcode
    Bipolar with a constrained last point unless the element says otherwise. GUI thread only. */
class NoteCurveEditor : public IMultiPointEnvelopeEditor, public DeclarativeUI::IViewControlled, private juce::Timer
{
public:
    static constexpr int kNoteCount = 128;
    static constexpr std::size_t kCurvePosition = 128;
    static constexpr std::size_t kProcessorCurvePosition = 129;
    static constexpr int kFadeSteps = 20;
    static constexpr int kFadeIntervalMs = 60;

    /** The creator of "notecurveeditor"; throws CException. */
    static std::unique_ptr<NoteCurveEditor> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);
    NoteCurveEditor(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds);
    ~NoteCurveEditor() override;

    /** Throws CException "Note curve editor - Wrong number of parameters" for a list shorter
        than the positions it binds, and for a "max-points" the block cannot hold. */
    void SetAttributes(const DeclarativeUI::ParametersAttributes& parameters, const XmlNode& element,
                       DeclarativeUI::SShared& shared) override;
    /** Loads a curve block and rebuilds the points. A block that is short or whose count is
        out of range is logged and repaired (at least two points); answers false then. */
    bool ConsumeGuiData(const std::vector<std::uint8_t>& bytes);
    /** The curve sampled at every note, as it is sent: 0 bottom, 1 top. */
    std::array<float, kNoteCount> SampleProcessorCurve() const;
    const NoteCurveData& GetCurveData() const noexcept { return mData; }

    // --- model ---
    int GetModelPointCount() override;
    float GetModelPointX(int index) override;
    float GetModelPointY(int index) override;
    float GetModelTension(int index) override;
    float PixelToPointX(int pixelX, int previousIndex) override;
    float PixelToPointY(int pixelY) override;
    int PointXToPixel(int index) override;
    int PointYToPixel(int index) override;
    void SendPoint(int index) override;
    void SendPointCount() override;
    void SendTension(int index) override;
    void OnPointChanged(int index) override;
    /** Writes the whole curve, whatever the index. */
    void SendPointsFrom(int index) override;

    void PointDragged(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** One fade step of the note glows, as the timer runs it. */
    void timerCallback() override;
    using juce::Timer::isTimerRunning;

private:
    void LoadCurveFromParameter(bool rebuild);
    /** Writes a block to the parameter at that position of the list, without a refresh. */
    void WriteData(std::size_t position, const std::uint8_t* bytes, std::size_t size);
    void PaintOctaveGrid(juce::Graphics& g) const;
    void PaintNoteGlows(juce::Graphics& g) const;
    int NoteOf(std::int32_t paramId) const;

    NoteCurveData mData;
    std::vector<std::int32_t> mParamIds;
    std::array<int, kNoteCount> mFadeCounters {};
    std::array<int, kNoteCount> mGlowHeights {};
    bool mSendToProcessor = true;
};

} // namespace Corvell::JuceCorvellLib
