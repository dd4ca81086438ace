/*
 * Lets the user change one MIDI assignment in place, either by moving it to another controller and
 * channel pair or by setting one end of its range. The channel cell and the number box turn a menu
 * choice or typed text into a pair for MoveAssignmentTo, while the slider writes a quantised bound
 * with SetRange. The manager holds the assignments; an editor remembers the pair it edits and
 * reads the rest through ReadAssignment, so that pair has to follow each move.
 */
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentRowEditors.h"

#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentNames.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace Names = MidiAssignmentNames;

//==============================================================================

MidiAssignementWidgetBase::MidiAssignementWidgetBase(IMidiAssignmentManager* manager, std::int32_t cc,
                                                     std::int32_t channel, bool controllerFlag)
    : mManager(manager), mCc(cc), mChannel(channel), mControllerFlag(controllerFlag)
{
}

// A pair without an assignment gives the defaults of MidiEditedAssignment, parameter -1 and range
// 0..1, so callers test mParamId. It is static so that MidiMinMaxSlider, which does not derive
// from this base, can share it.
MidiEditedAssignment MidiAssignementWidgetBase::ReadAssignment(const IMidiAssignmentManager& manager, std::int32_t cc,
                                                               std::int32_t channel, bool controllerFlag)
{
    MidiEditedAssignment read;
    if (controllerFlag)
    {
        const MidiAssignmentConfig& config = manager.GetConfig(true);
        if (config.IsAssigned(cc, channel))
            read = { config.GetParamId(cc, channel), config.GetMinValue(cc, channel), config.GetMaxValue(cc, channel) };
        return read;
    }
    const MidiAssignmentInfo info = manager.GetAssignmentForCC(cc, channel, false);
    if (info.found)
        read = { info.paramId, info.min, info.max };
    return read;
}

// Example: the editor of controller 7 holds parameter 12 with range 0.25..0.75 and moves to
// controller 10, where parameter 5 sits. Parameter 5 is released, parameter 12 is released and
// assigned to 10, then its range is written back. The editor must still exist when the manager
// calls return, since its members are written after them.
void MidiAssignementWidgetBase::MoveAssignmentTo(std::int32_t cc, std::int32_t channel)
{
    if (mManager == nullptr || (cc == mCc && channel == mChannel))
        return;
    // Both pairs are read before anything is released, because the range to carry over belongs to
    // the old pair.
    const MidiEditedAssignment moved = ReadAssignment(*mManager, mCc, mChannel, mControllerFlag);
    // An editor whose assignment went meanwhile has nothing to move: assigning parameter -1
    // would make a placeholder entry out of the target pair.
    if (moved.mParamId == -1)
        return;
    const MidiEditedAssignment target = ReadAssignment(*mManager, cc, channel, mControllerFlag);
    // Stays set through the manager calls, so code they call back can ask IsBusy whether this
    // editor is in the middle of a move.
    mBusy = true;
    // The host hears of the move once, when the new pair is in place.
    if (target.mParamId != -1)
        mManager->SetMIDICCAssigned(target.mParamId, -1, -1, mControllerFlag, false);
    mManager->SetMIDICCAssigned(moved.mParamId, -1, -1, mControllerFlag, false);
    mManager->SetMIDICCAssigned(moved.mParamId, cc, channel, mControllerFlag, true);
    // A new assignment starts over 0..1.
    mManager->SetRange(moved.mMin, moved.mMax, cc, channel, mControllerFlag);
    mCc = cc;
    mChannel = channel;
    mBusy = false;
}

//==============================================================================

MidiAssignementChannel::MidiAssignementChannel(std::int32_t paramId, IMidiAssignmentManager* manager, std::int32_t cc,
                                               std::int32_t channel, bool controllerFlag)
    : SmartComponent(std::string(Names::kChannelSelectorPrefix) + std::to_string(paramId)),
      MidiAssignementWidgetBase(manager, cc, channel, controllerFlag)
{
}

MidiAssignementChannel::~MidiAssignementChannel() = default;

void MidiAssignementChannel::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    if (!isEnabled())
        return;
    juce::PopupMenu menu;
    // Item ids run from 1 because a JUCE menu reports 0 when it is dismissed, while mChannel
    // counts from 0. Channel 9 is thus ticked as 10, and choosing 10 gives ApplyChannel(9), which
    // changes nothing.
    for (int channel = 1; channel <= 16; ++channel)
        menu.addItem(channel, juce::String(channel), true, channel == mChannel + 1);
    // The choice may arrive after this cell has been deleted; the safe pointer is then null and
    // the choice is dropped.
    juce::Component::SafePointer<MidiAssignementChannel> self(this);
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(this),
                                    [self](int item) {
                                        if (self != nullptr && item >= 1 && item <= 16)
                                            self->ApplyChannel(item - 1);
                                    });
}

void MidiAssignementChannel::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
    mHovered = true;
    repaint();
}

void MidiAssignementChannel::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
    mHovered = false;
    repaint();
}

void MidiAssignementChannel::PaintComponent(juce::Graphics& g)
{
    // Filled before the base class paints, so the tint lies beneath what it draws.
    if (mHovered && isEnabled())
        g.fillAll(juce::Colour(kHoverColour));
    SmartComponent::PaintComponent(g);
}

void MidiAssignementChannel::ApplyChannel(std::int32_t channel)
{
    MoveAssignmentTo(mCc, channel);
}

//==============================================================================

MidiAssignementCC::MidiAssignementCC(std::int32_t paramId, IMidiAssignmentManager* manager, std::int32_t cc,
                                     std::int32_t channel, bool controllerFlag)
    : TextBox(std::string(Names::kCcSelectorPrefix) + std::to_string(paramId)),
      MidiAssignementWidgetBase(manager, cc, channel, controllerFlag),
      mLastText(std::to_string(cc))
{
    SetInputRestriction(3, "0123456789");
    SetText(mLastText);
}

MidiAssignementCC::~MidiAssignementCC() = default;

// Stops at the first character that is no digit: "12a" gives 12 and "a12" gives 0.
std::int32_t MidiAssignementCC::ParseCcText(const std::string& text)
{
    std::int64_t value = 0;
    for (const char c : text)
    {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            break;
        // Capping at every step keeps a long text from overflowing: "200" goes 2, 20, 127, and
        // further digits leave it at 127.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), kMaxCc);
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMaxCc));
}

// The text is rewritten from the parsed number, so "007" shows as 7, "300" as 127 and an empty box
// as 0. Committing the same number twice, as when Return is followed by leaving the box, ends at
// the unchanged-pair test of MoveAssignmentTo.
void MidiAssignementCC::CommitText()
{
    const std::int32_t cc = ParseCcText(GetEditor().getText().toStdString());
    mLastText = std::to_string(cc);
    SetText(mLastText);
    ApplyCC(cc);
}

void MidiAssignementCC::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    // Taken before the base handler runs, so that a change of state made in there cannot decide
    // whether this key press counts.
    const bool editable = IsEditableAndEnabled();
    TextBox::textEditorReturnKeyPressed(editor);
    if (editable)
        CommitText();
}

void MidiAssignementCC::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    TextBox::textEditorEscapeKeyPressed(editor);
    SetText(mLastText);
}

void MidiAssignementCC::textEditorFocusLost(juce::TextEditor& editor)
{
    const bool editable = IsEditableAndEnabled();
    TextBox::textEditorFocusLost(editor);
    if (editable)
        CommitText();
}

void MidiAssignementCC::ApplyCC(std::int32_t cc)
{
    MoveAssignmentTo(cc, mChannel);
}

//==============================================================================

MidiMinMaxSlider::MidiMinMaxSlider(std::int32_t paramId, IMidiAssignmentManager* manager,
                                   DeclarativeUI::IParameterController* controller, std::int32_t cc,
                                   std::int32_t channel, MidiRangeBound bound, bool controllerFlag)
    : IUncontrolledSlider(MakeName(paramId, bound)),
      mManager(manager),
      mController(controller),
      mCc(cc),
      mChannel(channel),
      mBound(bound),
      mControllerFlag(controllerFlag)
{
    Refresh();
}

MidiMinMaxSlider::~MidiMinMaxSlider() = default;

std::string MidiMinMaxSlider::MakeName(std::int32_t paramId, MidiRangeBound bound)
{
    return "Param_" + std::to_string(paramId) + (bound == MidiRangeBound::Min ? "_Min_Slider" : "_Max_Slider");
}

float MidiMinMaxSlider::Quantise(float value)
{
    // Example: 0.5 gives 63.5, rounds to 64 and returns 64/127, about 0.504; -0.2 and 1.3 end at 0
    // and 1.
    const float steps = std::clamp(std::round(value * 127.0f), 0.0f, 127.0f);
    return steps / 127.0f;
}

void MidiMinMaxSlider::Refresh()
{
    if (mManager != nullptr)
    {
        const MidiEditedAssignment read =
            MidiAssignementWidgetBase::ReadAssignment(*mManager, mCc, mChannel, mControllerFlag);
        // An absent assignment reads as 0..1, so the slider then shows 0 or 1. Without a manager
        // the value stays as it was.
        mValue = mBound == MidiRangeBound::Min ? read.mMin : read.mMax;
    }
    SetText(GetValueText());
    repaint();
}

void MidiMinMaxSlider::SetValue(float value)
{
    const float q = Quantise(value);
    if (mManager != nullptr)
    {
        // SetRange takes both ends, so the other one is read back first and passed on unchanged.
        const MidiEditedAssignment read =
            MidiAssignementWidgetBase::ReadAssignment(*mManager, mCc, mChannel, mControllerFlag);
        const float min = mBound == MidiRangeBound::Min ? q : read.mMin;
        const float max = mBound == MidiRangeBound::Max ? q : read.mMax;
        mManager->SetRange(min, max, mCc, mChannel, mControllerFlag);
    }
    mValue = q;
    SetText(GetValueText());
    repaint();
}

std::string MidiMinMaxSlider::GetValueText() const
{
    if (mController == nullptr)
        return {};
    // The bound is a position within 0..1, so it goes through the parameter's mapping before it
    // becomes text.
    const auto& mapping = mController->GetMapping();
    return mapping.ValueToText(mapping.Map(mValue), 0) + mController->GetUnit();
}

} // namespace Corvell::JuceCorvellLib
