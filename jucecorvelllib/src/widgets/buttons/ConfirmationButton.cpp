/*
 * Holds back a press until the user has answered a popup. mouseDown stores a copy of the event,
 * fills the shared popup and opens it, and the "Ok" callback sends the stored press and a release
 * through ButtonControlled. InitAfterAllGUILoaded has to run first, since it supplies the popup;
 * until then a press is stored but leads to nothing.
 */
#include "jucecorvelllib/src/widgets/buttons/ConfirmationButton.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListNames.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
/** The event again, from the desktop's main mouse source. */
juce::MouseEvent CopyFromMainSource(const juce::MouseEvent& e)
{
    // Only the input source is exchanged; position, modifiers, times and click count are carried
    // over, so the replay sees the press as it was made.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), e.position, e.mods, e.pressure,
                            e.orientation, e.rotation, e.tiltX, e.tiltY, e.eventComponent, e.originalComponent,
                            e.eventTime, e.mouseDownPosition, e.mouseDownTime, e.getNumberOfClicks(),
                            e.mouseWasDraggedSinceMouseDown());
}
} // namespace

ConfirmationButton::~ConfirmationButton() = default;

std::unique_ptr<ConfirmationButton> ConfirmationButton::Create(const XmlNode& node, const std::string& name,
                                                               MidiConfigManager* midi, DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    const ToggleAttributes toggle = Button::GetToggleAttribute(node, shared);
    auto button = std::make_unique<ConfirmationButton>(name, toggle.mLatching, parameters.mGenerator, parameters.mId);
    // Applied before the trigger is set below, so that the press trigger is the setting that
    // remains.
    button->SetIconOrSwitchAttributes(node, name, midi, shared, toggle, parameters);
    // The confirmed press is what acts: a release comes only with the replay.
    button->SetTriggerOnMouseDown(true);
    // The null style means that "info-text" is read from the element alone, not from a predefined
    // style. Without it the popup's message is empty.
    if (const XmlAttribute* text = FindAttributeNode(ConfirmationButtonNames::kInfoText, &node, nullptr))
        button->mInfoText.assign(text->value(), text->value_size());
    return button;
}

const DeclarativeUI::AttributesTable& ConfirmationButton::GetAttributesTable() const
{
    // Built once, on the first call, and shared by all buttons of this class. It extends a copy,
    // so the table of ButtonControlled stays as it was.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = ButtonControlled::GetAttributesTable();
        t.SetName(ConfirmationButtonNames::kTag);
        t.AddMember<&ConfirmationButton::mInfoText>(ConfirmationButtonNames::kInfoText, std::string());
        return t;
    }();
    return table;
}

void ConfirmationButton::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    ButtonControlled::InitAfterAllGUILoaded(shared);
    // A borrowed pointer: the popup belongs to the GUI, and this button never deletes it.
    mPopup = &shared.GetRequiredComponentAs<IMessagePopup>("MessagePopup", "", "");
}

void ConfirmationButton::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    mPendingPress.reset();
    // Constructed in place, because a juce::MouseEvent can be copied but not assigned.
    mPendingPress.emplace(CopyFromMainSource(event));
    if (mPopup == nullptr)
        return;
    // The answer may come after the view was rebuilt: it must not reach a deleted button.
    juce::Component::SafePointer<ConfirmationButton> self(this);
    // Other components may use the same popup, so it is reset before its title, message and
    // buttons are set.
    mPopup->Reset();
    mPopup->SetTitleText("Warning");
    mPopup->SetMessage(mInfoText);
    mPopup->SetButton(
        1, "Ok",
        [self] {
            if (self != nullptr)
                self->ReplayPendingPress();
            return true;
        },
        true);
    // Leaves the stored press where it is; nothing replays it, and the next press replaces it.
    mPopup->SetButton(2, "Cancel", [] { return true; }, true);
    if (DeclarativeUI::SmartComponent* popup = mPopup->GetComponent())
        popup->OpenComponent();
}

// Calls the base class explicitly, since this class's own mouseDown would open the popup again.
// The stored press is cleared before the replay, so a second answer finds nothing to send.
void ConfirmationButton::ReplayPendingPress()
{
    if (!mPendingPress)
        return;
    const juce::MouseEvent press = *mPendingPress;
    mPendingPress.reset();
    // The button's release runs the SmartComponent release as well; it stands for both.
    ButtonControlled::mouseDown(press);
    ButtonControlled::mouseUp(press);
}

} // namespace Corvell::JuceCorvellLib
