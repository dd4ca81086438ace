#pragma once

/** The in-place editors of a MIDI assignment row: the channel selector, the controller
    number box and the range sliders. Each edits the manager directly; the list hears of the
    change through the manager's notifications. Message thread only. */

#include "jucecorvelllib/src/widgets/sliders/IUncontrolledSlider.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IMidiAssignmentManager;
namespace DeclarativeUI
{
class IParameterController;
}

/** What an assignment reads as for the editors; parameter -1 when absent. */
struct MidiEditedAssignment
{
    std::int32_t mParamId = -1;
    float mMin = 0.0f;
    float mMax = 1.0f;
};

/** The (cc, channel) an editor edits, and the move of its assignment to another pair. */
class MidiAssignementWidgetBase
{
public:
    MidiAssignementWidgetBase(IMidiAssignmentManager* manager, std::int32_t cc, std::int32_t channel,
                              bool controllerFlag);
    virtual ~MidiAssignementWidgetBase() = default;

    std::int32_t GetCc() const noexcept { return mCc; }
    std::int32_t GetChannel() const noexcept { return mChannel; }
    void SetCc(std::int32_t cc) noexcept { mCc = cc; }
    bool IsBusy() const noexcept { return mBusy; }

    /** The assignment of a pair: from the controller configuration in controller edit mode,
        else as the current configuration answers it. */
    static MidiEditedAssignment ReadAssignment(const IMidiAssignmentManager& manager, std::int32_t cc,
                                               std::int32_t channel, bool controllerFlag);

protected:
    /** Moves the assignment of the editor's pair to (cc, channel), first freeing that pair;
        the moved assignment keeps its range. */
    void MoveAssignmentTo(std::int32_t cc, std::int32_t channel);

    IMidiAssignmentManager* mManager;
    std::int32_t mCc;
    std::int32_t mChannel;
    bool mBusy = false;
    bool mControllerFlag;
};

/** The channel cell: a click opens the channels 1 to 16. */
class MidiAssignementChannel : public DeclarativeUI::SmartComponent, public MidiAssignementWidgetBase
{
public:
    static constexpr std::uint32_t kHoverColour = 0x16FFFFFFu;

    MidiAssignementChannel(std::int32_t paramId, IMidiAssignmentManager* manager, std::int32_t cc,
                           std::int32_t channel, bool controllerFlag);
    ~MidiAssignementChannel() override;

    void mouseUp(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;

    /** Moves the assignment to `channel` of the same controller; nothing when unchanged. */
    void ApplyChannel(std::int32_t channel);

private:
    bool mHovered = false;
};

/** The controller number cell: up to three digits; Return or leaving the box applies the
    number kept within 0..127, Escape restores the last applied text. */
class MidiAssignementCC : public TextBox, public MidiAssignementWidgetBase
{
public:
    static constexpr std::int32_t kMaxCc = 127;

    MidiAssignementCC(std::int32_t paramId, IMidiAssignmentManager* manager, std::int32_t cc, std::int32_t channel,
                      bool controllerFlag);
    ~MidiAssignementCC() override;

    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    /** The number a typed text stands for: its digits read in decimal (none: 0), kept within
        0..127. */
    static std::int32_t ParseCcText(const std::string& text);
    /** Reads, applies and remembers the editor's text. */
    void CommitText();
    /** Moves the assignment to controller `cc` of the same channel; nothing when unchanged. */
    void ApplyCC(std::int32_t cc);
    const std::string& GetLastAppliedText() const noexcept { return mLastText; }

private:
    std::string mLastText;
};

enum class MidiRangeBound : std::int32_t
{
    Min = 0,
    Max = 1
};

/** The minimum or maximum of an assignment's range, in steps of 1/127; the value shows as
    the parameter's own text. Nothing keeps the minimum below the maximum. */
class MidiMinMaxSlider : public IUncontrolledSlider
{
public:
    MidiMinMaxSlider(std::int32_t paramId, IMidiAssignmentManager* manager,
                     DeclarativeUI::IParameterController* controller, std::int32_t cc, std::int32_t channel,
                     MidiRangeBound bound, bool controllerFlag);
    ~MidiMinMaxSlider() override;

    static std::string MakeName(std::int32_t paramId, MidiRangeBound bound);
    /** x x 127 rounded half away from zero, within 0..127, over 127. */
    static float Quantise(float value);

    float GetValue() const override { return mValue; }
    /** The user moved the slider: stores the quantised bound in the manager. */
    void SetValue(float value) override;
    /** Shows the bound the manager holds. */
    void Refresh();
    /** The parameter value of the shown bound with its unit; empty without controller. */
    std::string GetValueText() const;

    MidiRangeBound GetBound() const noexcept { return mBound; }
    std::int32_t GetCc() const noexcept { return mCc; }
    std::int32_t GetChannel() const noexcept { return mChannel; }

private:
    IMidiAssignmentManager* mManager;
    DeclarativeUI::IParameterController* mController;
    std::int32_t mCc;
    std::int32_t mChannel;
    MidiRangeBound mBound;
    bool mControllerFlag;
};

} // namespace Corvell::JuceCorvellLib
