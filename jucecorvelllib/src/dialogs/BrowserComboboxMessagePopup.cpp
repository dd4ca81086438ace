/*
 * A popup that asks for a name in a combobox with a text box and passes it to a callback.
 * InitFromChildren() must run first, to find the combobox and register as its listener, and the
 * callback has to be set before opening. The Ok button, the return key in the popup and the return
 * key in the combobox all end in Name(). After opening, a short timer puts the text box into
 * editing mode.
 */
#include "jucecorvelllib/src/dialogs/BrowserComboboxMessagePopup.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/BrowserCombobox.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

namespace Corvell::JuceCorvellLib
{

BrowserComboboxMessagePopup::BrowserComboboxMessagePopup(const std::string& title)
    : MessagePopupBase(title, kCloseOnEscape | kDarkeningParent | kCenterOnOpening)
{
}

BrowserComboboxMessagePopup::~BrowserComboboxMessagePopup()
{
    // Stops the timer before the members its callback uses are destroyed.
    stopTimer();
}

void BrowserComboboxMessagePopup::InitFromChildren()
{
    IMessagePopup::InitFromChildren();
    mCombobox = dynamic_cast<BrowserCombobox*>(
        FindChildComponent("BrowserComboboxMessagePopup Save Pack Selector", true));
    // The combobox is mandatory, but its text box is optional; later code checks for both.
    if (mCombobox == nullptr)
        CORVELL_THROW("Missing mandatory BrowserCombobox in BrowserComboboxMessagePopup");
    SetStandardButtons();
    mCombobox->AddListener(this);
    if (TextBox* box = mCombobox->GetTextBox())
    {
        box->AddListener(this);
        box->SetInputRestriction(kMaxNameLength, std::string(AllowedNameCharacters));
    }
}

void BrowserComboboxMessagePopup::Reset()
{
    IMessagePopup::Reset();
    // The standard buttons are set again after the base reset, but not while recording and not
    // before InitFromChildren() has found the combobox.
    if (!IsRecording() && mCombobox != nullptr)
        SetStandardButtons();
}

void BrowserComboboxMessagePopup::SetStandardButtons()
{
    SetButton(1, "Ok", [this] {
        Name();
        return true;
    }, true);
    // Cancel does not touch the name callback.
    SetButton(2, "Cancel", [] { return true; }, true);
}

// Commits what is still being typed, so the name is right even if editing was not finished. An
// empty text, or no text box, gives mDefaultName.
void BrowserComboboxMessagePopup::Name()
{
    TextBox* box = mCombobox != nullptr ? mCombobox->GetTextBox() : nullptr;
    const std::string typed = box != nullptr ? box->CommitTypedText() : std::string {};
    if (!mNameCallback)
    {
        // Its caller sets it before opening; without one the name has nowhere to go.
        CLog::Log("gui", kLogError, getName().toStdString(), ": no name callback");
        return;
    }
    mNameCallback(typed.empty() ? mDefaultName : typed);
}

void BrowserComboboxMessagePopup::OnOpened()
{
    startTimer(kFocusDelayMs);
}

void BrowserComboboxMessagePopup::OnClosing()
{
    stopTimer();
}

void BrowserComboboxMessagePopup::timerCallback()
{
    // Makes the repeating timer fire just once per opening.
    stopTimer();
    if (TextBox* box = mCombobox != nullptr ? mCombobox->GetTextBox() : nullptr)
        box->SetEditing(true);
    grabKeyboardFocus();
}

// Return and escape act only without Shift, Ctrl and Alt; other keys go to the base class. The
// result is true in each case, so no key press travels on to the components behind the popup.
bool BrowserComboboxMessagePopup::keyPressed(const juce::KeyPress& key)
{
    const juce::ModifierKeys mods = key.getModifiers();
    const bool plain = !mods.isShiftDown() && !mods.isCtrlDown() && !mods.isAltDown();
    if (key.getKeyCode() == juce::KeyPress::returnKey && plain)
    {
        // The name is delivered before the popup closes, here and in onSmartComponentReturnKey().
        Name();
        CloseComponent();
    }
    else if (key.getKeyCode() == juce::KeyPress::escapeKey && plain)
    {
        if (isVisible())
            CloseComponent();
    }
    else
        SmartComponent::keyPressed(key);
    return true;
}

void BrowserComboboxMessagePopup::onSmartComponentReturnKey(DeclarativeUI::SmartComponent* component)
{
    if (component == nullptr || mCombobox == nullptr)
        return;
    // The event may come from the combobox or from its inner text box, as the popup listens to
    // both; other senders are ignored.
    if (component == mCombobox || component == mCombobox->GetTextBox())
    {
        Name();
        CloseComponent();
    }
}

} // namespace Corvell::JuceCorvellLib
