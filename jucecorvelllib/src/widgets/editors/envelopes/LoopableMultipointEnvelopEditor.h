#pragma once

#include "jucecorvelllib/src/widgets/editors/envelopes/BasicMultiPointEnvelopEditor.h"
#include "jucecorvelllib/src/widgets/editors/points/LooperPin.h"
#include "jucecorvelllib/src/widgets/editors/points/LooperPinAttributes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The multi-segment envelope editor with a loop ("loopablemultisegment"): a loop start and a
    loop end point, kept as point indices in the parameters titled "Loop Start" and "Sustain
    Point". While "Display Sust Point" is on, two pins over the editor mark the loop and drag
    it point by point, with the region between them painted; otherwise the loop end is the
    sustain point, shown by its point's image and chosen by a double-click on a point.
    @code
    <loopablemultisegment title="Env" w="300" h="120" max-points="4" segment-color="FFFF8800"
                          pin-size="0.1" loop-color="40FF0000" support-empty-loop="1">
      ...the points' parameters as for "multisegment"...
      <multiple_params param="31" title="Loop Start"/> <multiple_params param="32" title="Sustain Point"/>
      <multiple_params param="33" title="Display Sust Point"/>
    </loopablemultisegment>
    @endcode
    Inserting or removing a point keeps the loop on the same points, in the same undo step
    as the insertion. The pins exist only in the editing mode 3. Message thread only. */
class LoopableMultipointEnvelopEditor : public BasicMultiPointEnvelopEditor,
                                        public LooperPin::Owner,
                                        public LooperPinAttributes
{
public:
    /** The creator of "loopablemultisegment". */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const DeclarativeUI::ComponentCreation& creation);

    LoopableMultipointEnvelopEditor(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                    const std::vector<std::int32_t>& paramIds);
    ~LoopableMultipointEnvelopEditor() override;

    int InsertPoint(int x, int y, float tensionBefore, float tensionAfter, bool notify) override;
    void DeletePoint(int index, bool notify) override;
    void SetNumberOfPoints(int count) override;
    void SetAttributes(const DeclarativeUI::ParametersAttributes& parameters, const XmlNode& element,
                       DeclarativeUI::SShared& shared) override;
    void OnPointChanged(int index) override;
    void SetStatus(int mode) override;
    void PointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintOverlay(juce::Graphics& g) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** The sustain parameter changed: the loop end follows it, pulled into the allowed range. */
    virtual void LoopEndChanged();
    /** Makes point `index` the loop end (ignored outside the allowed range), writing the
        sustain parameter with `notify`. */
    virtual void SetLoopEnd(int index, bool notify);

    // --- LooperPin::Owner ---
    void PinPressed(int pin) override;
    int PinReleased(int pin) override;
    void PinDragged(int pin, juce::Point<int> position) override;

    int GetLoopStart() const noexcept { return mLoopStart; }
    int GetLoopEnd() const noexcept { return mLoopEnd; }
    bool IsLoopShown() const noexcept { return mLoopShown; }
    LooperPin& GetPin(int index) noexcept { return index == 0 ? mStartPin : mEndPin; }

private:
    void SetLoopVisible(bool shown);
    /** 1 without "support-empty-loop": the least distance from the loop start to its end. */
    int LoopGap() const noexcept { return mSupportEmptyLoop ? 0 : 1; }
    /** The highest point index the loop end may take. */
    int LastLoopEnd() const noexcept { return mPointCount - 1 - (mLoopOnLastPoint ? 0 : 1); }
    bool IsExistingPoint(int index) const;
    void WriteLoopIndex(int position, int index);
    void PlaceStartPin();
    void PlaceEndPin();
    /** Shows the sustain point's image on the loop end point only. */
    void MarkSustainPoint();
    void SetPinActive(LooperPin& pin, bool active);

    LooperPin mStartPin;
    LooperPin mEndPin;
    int mDraggedPin = -1;
    /** Positions in the bound list; -1 for a role not bound. */
    int mLoopStartPosition = -1;
    int mSustainPosition = -1;
    int mDisplayPosition = -1;
    int mLoopStart = 0;
    int mLoopEnd = 1;
    bool mLoopShown = false;
};

} // namespace Corvell::JuceCorvellLib
