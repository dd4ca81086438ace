/*
 * Runs an on/off button whose clicks can be diverted to a second parameter that switches a
 * modulation, with an optional third parameter that reports feedback. The parameters are found by
 * fixed positions in the bound list, so their order matters. While a modulation is assigned,
 * clicks toggle the amount and leave the button's own state alone; otherwise they change the value
 * parameter. UpdateViewFromModel sorts incoming changes by parameter id, and the feedback state
 * together with the assignment decides enablement, image and tooltip.
 */
#include "jucecorvelllib/src/widgets/buttons/ModulableButton.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kTag = "modbutton";
constexpr const char* kModColour = "mod-color";
// These two names serve as XML attributes in Create and as image names in PaintComponent, so both
// uses must keep the same string.
constexpr const char* kImgAssignedOn = "img-assigned-on";
constexpr const char* kImgAssignedOff = "img-assigned-off";
constexpr const char* kHasModulation = "HasModulation";
constexpr const char* kControlledSuffix = " (Controlled by an ASSIGN source)";

// The main parameter first, then the rest of the list.
std::vector<std::int32_t> OrderedIds(const DeclarativeUI::ParametersAttributes& parameters)
{
    std::vector<std::int32_t> ids = parameters.mIds;
    // Main id 7 with the list 8, 9 gives 7, 8, 9; a list that already starts with 7 is left
    // unchanged.
    if (DeclarativeUI::IsBoundParamId(parameters.mId) && (ids.empty() || ids.front() != parameters.mId))
        ids.insert(ids.begin(), parameters.mId);
    // Reached with an empty list when the main id is unbound. The result then holds that one id,
    // and the constructor rejects it for want of a second parameter.
    if (ids.empty())
        ids.push_back(parameters.mId);
    return ids;
}
} // namespace

ModulableButton::ModulableButton(const std::string& name, bool latching,
                                 DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds)
    : ButtonControlled(name, latching, generator, paramIds)
{
    RegisterSignal<void(int)>(kHasModulation, &mHasModulationSignal);
    const BoundParameters& parameters = GetBoundParameters();
    // The value and the amount are both mandatory, so a missing controller fails at construction
    // and not at the first click.
    if (parameters.size() < 2 || ControllerAt(kValueIndex) == nullptr || ControllerAt(kModAmountIndex) == nullptr)
        CORVELL_THROW("ModulableButton need a param for the on/off value and a param for the modulation.");
    // ToggleModulation writes just 0 or 1, which fits a parameter with two values.
    if (ControllerAt(kModAmountIndex)->GetNbDiscreteValues() != 2)
        CORVELL_THROW("ModulableButton: Mod Amount must be a On/Off parameter.");
    // Feedback is optional: a third entry without a controller is accepted and leaves mHasFeedback
    // as it was.
    if (parameters.size() > 2 && ControllerAt(kFeedbackIndex) != nullptr)
    {
        if (ControllerAt(kFeedbackIndex)->GetNbDiscreteValues() != 4)
            CORVELL_THROW("ModulableButton: Feedback param must have 4 discrete values: Off, Not Assigned Off, Note "
                          "Assigned On, and On.");
        mHasFeedback = true;
        // The enabled state follows once the look is read: a button disabled before it has its
        // images keeps the disabled foreground.
        mFeedbackState = std::clamp(ControllerAt(kFeedbackIndex)->GetDiscreteIndex(), 0, 3);
    }
}

ModulableButton::~ModulableButton() = default;

std::unique_ptr<ModulableButton> ModulableButton::Create(const XmlNode& node, const std::string& name,
                                                         MidiConfigManager* midi, DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    const ToggleAttributes toggle = Button::GetToggleAttribute(node, shared);
    // The latching mode and the ordered ids are constructor arguments, so both attribute groups
    // are read before the button exists. The remaining attributes are applied to the finished
    // object.
    auto button = std::make_unique<ModulableButton>(name, toggle.mLatching, parameters.mGenerator, OrderedIds(parameters));
    button->SetIconOrSwitchAttributes(node, name, midi, shared, toggle, parameters);

    const XmlNode* style = shared.GetPredefinedStyle(&node);
    if (const XmlAttribute* colour = FindAttributeNode(kModColour, &node, style))
        button->mModColour = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    for (const char* key : {kImgAssignedOn, kImgAssignedOff})
        if (const std::string path = shared.GetOptionalStringAttribute(key, &node, style, ""); !path.empty())
            button->SetBackgroundImage(key, path, false);
    return button;
}

DeclarativeUI::IParameterController* ModulableButton::ControllerAt(std::int32_t index) const noexcept
{
    const BoundParameters& parameters = GetBoundParameters();
    // A position outside the list and an entry without a controller both give null, so callers
    // need a single test.
    if (index < 0 || static_cast<std::size_t>(index) >= parameters.size())
        return nullptr;
    return parameters[static_cast<std::size_t>(index)].mController.get();
}

bool ModulableButton::IsModulationOn() const
{
    const DeclarativeUI::IParameterController* amount = ControllerAt(kModAmountIndex);
    // A missing amount reads as off.
    return amount != nullptr && amount->GetValue() > 0.0f;
}

void ModulableButton::ToggleModulation()
{
    DeclarativeUI::IParameterController* amount = ControllerAt(kModAmountIndex);
    if (amount == nullptr)
        return;
    // One click is one edit for the host.
    DeclarativeUI::ParamGesture gesture(*amount);
    // The new value is worked out from the present one before the write: 0 becomes 1, and anything
    // above 0 becomes 0. The signal and the repaint are left to UpdateViewFromModel.
    SetParamValueById(amount->GetParamId(), IsModulationOn() ? 0.0f : 1.0f, true);
}

void ModulableButton::UpdateEnablement()
{
    // In the two middle feedback states something else determines what is shown, so the button
    // accepts clicks there just while a modulation is assigned. In the Off and On states it is
    // enabled either way.
    setEnabled(mHasModulation || mFeedbackState == kFeedbackOff || mFeedbackState == kFeedbackOn);
}

void ModulableButton::UpdateAfterChildrenLoading()
{
    ButtonControlled::UpdateAfterChildrenLoading();
    // Once the builder is done with the element, which may have enabled the button.
    UpdateEnablement();
}

void ModulableButton::SetHasModulation(bool assigned)
{
    if (assigned == mHasModulation)
        return;
    // Must be set before the call below, which emits the signal just while a modulation is
    // assigned. A new assignment thus announces the present amount as 1 or 0.
    mHasModulation = assigned;
    UpdateViewFromModel(GetParamIdFromIdx(kModAmountIndex));
    UpdateEnablement();
    repaint();
    // After a removal UpdateViewFromModel stays silent, so the 0 is sent here; otherwise connected
    // components would keep showing a modulation that was on.
    if (!assigned)
        mHasModulationSignal(0);
}

void ModulableButton::UpdateViewFromModel(std::int32_t paramId)
{
    const DeclarativeUI::IParameterController* amount = ControllerAt(kModAmountIndex);
    // A change of the amount ends in this branch and does not reach the base class, which would
    // treat it as a change of the button. The bound-id test keeps an unbound id from matching.
    if (amount != nullptr && paramId == amount->GetParamId() && DeclarativeUI::IsBoundParamId(paramId))
    {
        if (mHasModulation)
        {
            mHasModulationSignal(IsModulationOn() ? 1 : 0);
            repaint();
        }
        return;
    }
    const DeclarativeUI::IParameterController* feedback = mHasFeedback ? ControllerAt(kFeedbackIndex) : nullptr;
    if (feedback != nullptr && paramId == feedback->GetParamId() && DeclarativeUI::IsBoundParamId(paramId))
    {
        // Limited to the four known states, as in the constructor. An unchanged state causes no
        // repaint.
        const std::int32_t state = std::clamp(feedback->GetDiscreteIndex(), 0, 3);
        if (state != mFeedbackState)
        {
            mFeedbackState = state;
            UpdateEnablement();
            repaint();
        }
        return;
    }
    ButtonControlled::UpdateViewFromModel(paramId);
}

void ModulableButton::GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const
{
    const DeclarativeUI::IParameterController* value = ControllerAt(kValueIndex);
    // In the two middle states the text comes from the feedback, not from the value parameter.
    // Assigned on without a modulation reads "On (Controlled by an ASSIGN source)", while mValue
    // still carries the parameter's own number.
    if (value != nullptr && (mFeedbackState == kFeedbackNotAssignedOff || mFeedbackState == kFeedbackAssignedOn))
    {
        list.clear();
        DeclarativeUI::ParamInfoRecord record;
        record.mParamId = value->GetParamId();
        record.mTitle = GetTooltipName(record.mParamId);
        record.mText = mFeedbackState == kFeedbackAssignedOn ? "On" : "Off";
        if (!mHasModulation)
            record.mText += kControlledSuffix;
        record.mColour = mTooltipColour;
        record.mValue = std::to_string(value->GetValue());
        record.mName = value->GetName();
        list.push_back(std::move(record));
    }
    else
        ButtonControlled::GetParamInfo(list);

    const DeclarativeUI::IParameterController* amount = ControllerAt(kModAmountIndex);
    // An assigned modulation adds its own record after the value's, so the tooltip data lists
    // both.
    if (mHasModulation && amount != nullptr)
    {
        DeclarativeUI::ParamInfoRecord record;
        record.mParamId = amount->GetParamId();
        record.mTitle = amount->GetTitle();
        record.mText = IsModulationOn() ? "On" : "Off";
        record.mColour = mTooltipColour;
        record.mValue = std::to_string(amount->GetValue());
        record.mName = amount->GetName();
        list.push_back(std::move(record));
    }
}

void ModulableButton::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    // Remembered until the release, so that mouseUp can drop the second half of a press the
    // parameter has already used.
    mPressTaken = PressTakenByParameter(ControllerAt(kValueIndex), event);
    if (mPressTaken)
        return;
    if (mHasModulation)
    {
        // The click belongs to the modulation: the button's own state stays.
        if (IsTriggerOnMouseDown())
            ToggleModulation();
        // Calls the basic component handler directly and bypasses Button::mouseDown.
        DeclarativeUI::SmartComponent::mouseDown(event);
        return;
    }
    Button::mouseDown(event);
    // With the press trigger the new state is written now; otherwise mouseUp does it.
    if (IsTriggerOnMouseDown())
        UpdateModelFromView();
}

void ModulableButton::mouseUp(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled() || mPressTaken)
    {
        // Cleared with the release that belongs to the taken press, so the mark does not outlive
        // that click.
        mPressTaken = false;
        return;
    }
    if (mHasModulation)
    {
        // Mirrors mouseDown: the modulation toggles on the press or on the release, not on both.
        if (!IsTriggerOnMouseDown())
            ToggleModulation();
        DeclarativeUI::SmartComponent::mouseUp(event);
        return;
    }
    Button::mouseUp(event);
    // A latching button with the press trigger has already written its state. A non-latching one
    // with that trigger writes again here, so its release reaches the parameter too. An Alt
    // release on a button attached to the global listener writes nothing.
    if (!(IsLatching() && IsTriggerOnMouseDown()) && !(IsAttachedToGlobalListener() && event.mods.isAltDown()))
        UpdateModelFromView();
}

void ModulableButton::PaintComponent(juce::Graphics& g)
{
    juce::Image image;
    // The two middle feedback states replace the image whatever the toggle state is; the others
    // show the button's own state.
    if (mFeedbackState == kFeedbackAssignedOn)
        image = GetNamedImage(kImgAssignedOn);
    else if (mFeedbackState == kFeedbackNotAssignedOff)
        image = GetNamedImage(kImgAssignedOff);
    else
        image = GetStateImage(GetToggleState());
    DrawStateImage(g, image);

    // Painted after the image, so the modulation colour and the border lie on top of it.
    if (mHasModulation && IsModulationOn())
    {
        ADrawable& drawable = GetCurrentDrawable();
        drawable.FillWithColour(g, mModColour);
        drawable.PaintBorder(g);
    }
    // The overlay comes last, above the modulation colour, and receives the image chosen above.
    if (const DeclarativeUI::IParameterController* value = ControllerAt(kValueIndex))
        PaintButtonMidiLearnOverlay(*this, value->GetMidiAssignable(), g, image);
}

const DeclarativeUI::AttributesTable& ModulableButton::GetAttributesTable() const
{
    static const DeclarativeUI::AttributesTable table = [this] {
        // Works on a copy, so the added entries and the new name do not alter the base class's
        // table. The result is built once and shared by all buttons of this class.
        DeclarativeUI::AttributesTable copy = ButtonControlled::GetAttributesTable();
        copy.SetName(kTag);
        copy.AddField<&ModulableButton::mModColour>(kModColour, juce::Colour(kDefaultModColour));
        copy.AddNamedImage(kImgAssignedOn);
        copy.AddNamedImage(kImgAssignedOff);
        return copy;
    }();
    return table;
}

} // namespace Corvell::JuceCorvellLib
