/*
 * Edits a step pattern kept as a 17-byte record in one data parameter, with toggle buttons for the
 * steps and a discrete parameter for the length. The constructor checks both parameters, turns the
 * length texts into a table of bytes and loads the record; the buttons join in
 * UpdateAfterChildrenLoading. After that mRecord is the shared state: model changes load it and
 * set the buttons, clicks change one byte and write the whole record back. The length is held
 * twice, in byte 0 and as the parameter's index, and UpdateViewFromModel carries a change of
 * either one to the other.
 */
#include "jucecorvelllib/src/widgets/editors/curves/RhythmicPatternEditor.h"

#include "jucecorvelllib/src/DeclarativeUI/ComputeStepRatio.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveEditorNames.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace Corvell::JuceCorvellLib
{

namespace Names = CurveEditorNames;

namespace
{
// Both roles are positions in the list RoleNames returns and, through the declaration, in
// mParamIds, so the constants and that list must keep the same order.
constexpr std::int32_t kPatternRole = 0;
constexpr std::int32_t kLengthRole = 1;

std::vector<std::string> RoleNames()
{
    return {std::string(Names::kRolePattern), std::string(Names::kRoleLength)};
}

// The children the XML built are the components' owned children.
void CollectInto(DeclarativeUI::SmartComponent& parent, std::vector<Button*>& buttons)
{
    for (int k = 0; k < static_cast<int>(parent.GetOwnedChildCount()); ++k)
    {
        DeclarativeUI::SmartComponent* child = parent.GetOwnedChild(k);
        if (child == nullptr)
            continue;
        // A button's place in the result is its step number, so the order of the children in the
        // tree decides which byte a button edits.
        if (auto* button = dynamic_cast<Button*>(child))
            buttons.push_back(button);
        CollectInto(*child, buttons);
    }
}
} // namespace

std::unique_ptr<RhythmicPatternEditor> RhythmicPatternEditor::Create(const XmlNode& element, const std::string& title,
                                                                     DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, Names::kParam);
    auto editor = std::make_unique<RhythmicPatternEditor>(
        title, shared.mParameterControllerGenerator,
        DeclarativeUI::ParamListDeclaration {RoleNames(), parameters.mNames, parameters.mIds});
    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, shared.mParamTooltipManager, parameters);
    return editor;
}

RhythmicPatternEditor::RhythmicPatternEditor(const std::string& name,
                                             DeclarativeUI::IParameterControllerGenerator* generator,
                                             const DeclarativeUI::ParamListDeclaration& declaration)
    : SmartComponent(name),
      IViewControlledWithParamList(generator, this, declaration),
      ISmartComponentListener(name + "_Listener")
{
    // Checked before anything asks for the pattern's controller, which is then taken by reference.
    CheckRequiredParam(kPatternRole);
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterControllerAt(kPatternRole));
    // The interface alone is not enough: the controller must also report that its parameter is a
    // data parameter.
    if (data == nullptr || !data->IsDataParameter())
        CORVELL_THROW("[RhythmicPatternEditor] " + name + ": needs to have a data parameter");
    // With no length bound this is the first bound parameter, and the same checks decide whether
    // it can serve.
    const DeclarativeUI::IParameterController& length = LengthController();
    if (length.GetNbDiscreteValues() <= 0)
        CORVELL_THROW("[RhythmicPatternEditor] " + name + ": needs to have a discrete parameter for the pattern length");
    for (const std::string& text : length.GetItemList())
    {
        int value = -1;
        // The whole text must be a number that fits the record's byte: "16" passes, "16 steps"
        // stops at the space, an empty text gives an error, and "-1" and "300" fall to the range
        // check.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
        if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 255)
            CORVELL_THROW("[RhythmicPatternEditor] " + name
                          + ": the length parameter must have integer discrete values");
        // Entries keep the order of the item texts, so an index into this list is also the length
        // parameter's discrete index.
        mAllowedLengths.push_back(static_cast<std::uint8_t>(value));
    }
    // The record starts as the stored pattern: a length change heard before the pattern's
    // own refresh would otherwise write an empty pattern over it.
    LoadRecord();
}

RhythmicPatternEditor::~RhythmicPatternEditor()
{
    EndSlotLifetime();
}

DeclarativeUI::IParameterController& RhythmicPatternEditor::LengthController() const
{
    if (DeclarativeUI::IsBoundParamId(mParamIds[kLengthRole]))
        return GetParameterControllerAt(kLengthRole);
    // An unbound length stands for the first bound parameter.
    for (const BoundParameter& parameter : GetBoundParameters())
        if (parameter.mController)
            return *parameter.mController;
    return GetParameterControllerAt(kPatternRole);
}

std::vector<Button*> RhythmicPatternEditor::CollectButtons(DeclarativeUI::SmartComponent& root)
{
    std::vector<Button*> buttons;
    CollectInto(root, buttons);
    return buttons;
}

void RhythmicPatternEditor::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // Leaves the old buttons before collecting anew, so a repeated call neither registers twice
    // nor keeps hearing buttons that dropped out of the list.
    for (Button* button : mButtons)
        button->RemoveListener(this);
    mButtons = CollectButtons(*this);
    for (Button* button : mButtons)
        button->AddListener(this);
    // The constructor loaded the record before any button was known, so the pattern is applied
    // once more to set the toggles and the enablement.
    UpdateViewFromModel(mParamIds[kPatternRole]);
}

std::size_t RhythmicPatternEditor::LoadRecord()
{
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterControllerAt(kPatternRole));
    if (data == nullptr)
        return 0;
    const std::vector<std::uint8_t> bytes = data->GetValueBytes();
    // A shorter value fills just the front of the record and the rest keeps its former bytes. The
    // returned size tells the caller how far to trust it: 9 bytes are the length and steps 0 to 7.
    const std::size_t size = std::min(bytes.size(), kRecordSize);
    std::copy_n(bytes.begin(), size, mRecord.begin());
    return size;
}

void RhythmicPatternEditor::WriteRecord()
{
    // The full 17 bytes go out whatever the length, so steps beyond it survive being switched off
    // and on again.
    GetParameterControllerAt(kPatternRole).SetValueData(mRecord.data(), mRecord.size(), false);
}

void RhythmicPatternEditor::ApplyEnablement()
{
    for (std::size_t i = 0; i < mButtons.size(); ++i)
        mButtons[i]->setEnabled(i < mRecord[0]);
}

void RhythmicPatternEditor::ApplyLength(std::uint8_t length)
{
    mRecord[0] = length;
    WriteRecord();
    ApplyEnablement();
}

void RhythmicPatternEditor::UpdateViewFromModel(std::int32_t paramId)
{
    // An unbound length role leaves an unbound id in mParamIds, which an unbound `paramId` could
    // otherwise match below.
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    if (paramId == mParamIds[kPatternRole])
    {
        const std::size_t size = LoadRecord();
        for (std::size_t i = 0; i < kMaxSteps && i < mButtons.size() && i + 1 < size; ++i)
            mButtons[i]->SetToggleState(mRecord[1 + i] == 1);
        if (mAllowedLengths.empty())
            return;
        DeclarativeUI::IParameterController& length = LengthController();
        // With lengths 4, 8 and 16, a stored 8 is found at k = 1 and the parameter follows. A
        // stored 5 is not found, so the parameter goes to 1.0 and the record is written again with
        // 16.
        const auto found = std::find(mAllowedLengths.begin(), mAllowedLengths.end(), mRecord[0]);
        if (found != mAllowedLengths.end())
        {
            const auto k = static_cast<std::int32_t>(found - mAllowedLengths.begin());
            // An unchanged length is not written again: this runs on every preset load.
            if (length.GetDiscreteIndex() != k)
                length.SetValue(DeclarativeUI::ComputeStepRatio(k, length.GetNbDiscreteValues()), false);
            // The record already holds this length, so the buttons change and nothing is written.
            ApplyEnablement();
        }
        else
        {
            // The length moves to its maximum, and the pattern with it: a record whose length
            // is none of the allowed ones would keep every step disabled.
            if (length.GetValue() != 1.0f)
                length.SetValue(1.0f, false);
            ApplyLength(mAllowedLengths.back());
        }
        return;
    }
    if (paramId == mParamIds[kLengthRole])
    {
        const std::int32_t k = LengthController().GetDiscreteIndex();
        if (k < 0 || static_cast<std::size_t>(k) >= mAllowedLengths.size())
            return;
        const std::uint8_t length = mAllowedLengths[static_cast<std::size_t>(k)];
        // A length the record already holds is not written again, so an index that merely followed
        // the pattern causes no second pattern write.
        if (length != mRecord[0])
            ApplyLength(length);
    }
}

void RhythmicPatternEditor::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    const auto found = std::find(mButtons.begin(), mButtons.end(), component);
    if (found == mButtons.end())
        return;
    const auto i = static_cast<std::size_t>(found - mButtons.begin());
    if (i >= kMaxSteps)
        return;
    // The byte takes the button's present state instead of being flipped, so the record and the
    // button agree after the click.
    mRecord[1 + i] = (*found)->GetToggleState() ? 1 : 0;
    // A step beyond the length changes the record but not the parameter. It goes out with the next
    // write, unless a load replaces the record first.
    if (i < mRecord[0])
    {
        // Lives to the end of the block, so the write falls inside one gesture.
        DeclarativeUI::ParamGesture gesture(GetParameterControllerAt(kPatternRole));
        WriteRecord();
    }
}

} // namespace Corvell::JuceCorvellLib
