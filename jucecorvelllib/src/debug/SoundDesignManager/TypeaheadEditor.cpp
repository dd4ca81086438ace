/*
 * Offers parameter names in a list under a text field and puts the chosen one into the field. A
 * mouse press reads the names from the preset manager, UpdateMatches filters them by the field's
 * text, and the pop-up shows the result. A choice comes back through mOnChoose, which sets the
 * text and posts the pop-up's deletion. While the list is up, a timer and a global mouse listener
 * look for reasons to close it; HidePopup ends both.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/TypeaheadEditor.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/GuardedCall.h"

#include <algorithm>
#include <locale>
#include <stdexcept>

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

namespace
{
std::string ToLower(const std::string& text)
{
    const std::locale locale;
    std::string lower = text;
    for (char& c : lower)
        c = std::tolower(c, locale);
    return lower;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Pop-up

TypeaheadPopupMenu::TypeaheadPopupMenu(std::string placeholder) : mList({}, this), mPlaceholder(std::move(placeholder))
{
    mList.setColour(juce::ListBox::backgroundColourId, juce::Colour(0x00000000));
    addAndMakeVisible(mList);
    setAlwaysOnTop(true);
    setOpaque(true);
}

TypeaheadPopupMenu::~TypeaheadPopupMenu()
{
    // The list is a member and is destroyed after this body, while its model is this object;
    // detaching it keeps the list from calling into a half-destroyed model.
    mList.setModel(nullptr);
}

void TypeaheadPopupMenu::resized()
{
    mList.setBounds(getLocalBounds());
}

int TypeaheadPopupMenu::getNumRows()
{
    return static_cast<int>(mItems.size());
}

void TypeaheadPopupMenu::paintListBoxItem(int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (rowNumber < 0 || rowNumber >= static_cast<int>(mItems.size()))
        return;
    g.fillAll(rowIsSelected ? juce::Colours::white : juce::Colours::black);
    g.setColour(rowIsSelected ? juce::Colours::black : juce::Colours::white);
    g.drawText(juce::String::fromUTF8(mItems[static_cast<std::size_t>(rowNumber)].c_str()), 0, 0, width, height,
               juce::Justification::left, true);
}

void TypeaheadPopupMenu::listBoxItemClicked(int row, const juce::MouseEvent& event)
{
    (void) event;
    if (!mOnChoose || row < 0 || row >= static_cast<int>(mItems.size()))
        return;
    const std::string item = mItems[static_cast<std::size_t>(row)];
    if (item != mPlaceholder)
        mOnChoose(item);
}

void TypeaheadPopupMenu::returnKeyPressed(int lastRowSelected)
{
    if (!mOnChoose || lastRowSelected < 0 || lastRowSelected >= static_cast<int>(mItems.size()))
        return;
    const std::string item = mItems[static_cast<std::size_t>(lastRowSelected)];
    mOnChoose(item);
}

// ---------------------------------------------------------------------------------------------
// Field

TypeaheadEditor::TypeaheadEditor(SoundDesignerModeController& controller) : mController(controller)
{
    addAndMakeVisible(mEditor);
    mEditor.addListener(this);
    mEditor.addMouseListener(this, true);
    mEditor.addKeyListener(this);
    mEditor.setTextToShowWhenEmpty("Parameters", juce::Colours::white);
    mController.AddObserver(this);

    // If the process is seen behind, in front and behind again after the pop-up opens, the answers
    // are false, false and true.
    mIsOtherProcessInFront = [this] {
        if (juce::Process::isForegroundProcess())
        {
            mSeenInFront = true;
            return false;
        }
        return mSeenInFront;
    };
}

TypeaheadEditor::~TypeaheadEditor()
{
    // Without this the controller would later notify a dead field. It also means that the
    // controller has to outlive the field.
    mController.RemoveObserver(this);
    if (mGlobalListener)
        juce::Desktop::getInstance().removeGlobalMouseListener(this);
    mEditor.removeMouseListener(this);
    mPopup.reset();
    stopTimer();
}

void TypeaheadEditor::resized()
{
    mEditor.setBounds(getLocalBounds());
}

bool TypeaheadEditor::IsInside(const juce::Component* component) const
{
    return component != nullptr && (component == this || isParentOf(component));
}

// Hears presses on the field, on the editor through its nested listener and, while the global
// listener is joined, elsewhere in the application. A press reads the names afresh, so a changed
// slot takes effect then.
void TypeaheadEditor::mouseDown(const juce::MouseEvent& event)
{
    // A press on the pop-up is the pop-up's: it chooses (and goes after its callback) or scrolls.
    if (mPopup != nullptr && (event.eventComponent == mPopup.get() || mPopup->isParentOf(event.eventComponent)))
        return;
    if (!mController.IsInstrumentChecked())
    {
        mParameterNames = {mPlaceholder};
        mController.SetMessage(SoundDesignerModeController::Error, mPlaceholder);
        mController.RefreshInfoBar();
    }
    else
    {
        mController.SetMessage(SoundDesignerModeController::Warning, "Retrieving parameters");
        // Cleared before the read, so a missing manager leaves no names; UpdateMatches then finds
        // no match and closes the pop-up.
        mParameterNames.clear();
        GuardedCall(mController, [this] {
            IPresetManager* manager = mController.GetPresetManager();
            if (manager == nullptr)
                return;
            for (const std::uint32_t id : manager->GetPartParamIds(mSlot))
                mParameterNames.push_back(manager->GetParamName(id, 0));
        });
        UpdateMatches();
    }
    if (!IsInside(event.eventComponent))
        HidePopup();
}

void TypeaheadEditor::textEditorTextChanged(juce::TextEditor& editor)
{
    (void) editor;
    UpdateMatches();
}

void TypeaheadEditor::UpdateMatches()
{
    mMatches.clear();
    // An empty text is found in every name, so an empty field offers the whole list; "cut" finds
    // "Filter Cutoff".
    const std::string text = ToLower(mEditor.getText().toStdString());
    for (const std::string& name : mParameterNames)
        if (ToLower(name).find(text) != std::string::npos)
            mMatches.push_back(name);
    if (mMatches.empty())
    {
        HidePopup();
        return;
    }
    if (mPopup == nullptr)
    {
        mPopup = std::make_unique<TypeaheadPopupMenu>(mPlaceholder);
        // Without a display the pop-up stays off the desktop.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
            mPopup->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        mPopup->setVisible(true);
        TypeaheadPopupMenu* popup = mPopup.get();
        mPopup->mOnChoose = [this, popup](const std::string& item) {
            // Set without notification, or textEditorTextChanged would filter again and could
            // bring the list back up.
            mEditor.setText(juce::String::fromUTF8(item.c_str()), juce::dontSendNotification);
            // The list that called is the pop-up's own: it goes after this call.
            popup->setVisible(false);
            DeletePopupLater(popup);
        };
        mPopup->addKeyListener(this);
        // The flag stays set when focusLost or DeletePopupLater drops the pop-up, as neither
        // leaves the listeners, so the next pop-up does not join a second time.
        if (!mGlobalListener)
            juce::Desktop::getInstance().addGlobalMouseListener(this);
        mGlobalListener = true;
        mSeenInFront = false;
        startTimer(kTimerPeriodMs);
    }
    // A field 200 wide and 24 high at (100, 50) puts the pop-up at (100, 74), 500 wide. With 40
    // matches and rows 22 high it is 15 rows, or 330, high, and the rest scrolls.
    const juce::Point<int> origin = getScreenPosition();
    const int rows = std::min(static_cast<int>(mMatches.size()), kMaxVisibleRows);
    mPopup->setBounds(origin.x, origin.y + getHeight(), static_cast<int>(getWidth() * 2.5),
                      mPopup->GetList().getRowHeight() * rows);
    mPopup->mItems = mMatches;
    mPopup->GetList().updateContent();
}

void TypeaheadEditor::DeletePopupLater(TypeaheadPopupMenu* popup)
{
    // Either object may be gone when the message runs, so both are held by pointers that turn null
    // on deletion. The last test resets mPopup only if it still owns this very pop-up.
    juce::MessageManager::callAsync([safe = juce::Component::SafePointer<TypeaheadEditor>(this),
                                     target = juce::Component::SafePointer<TypeaheadPopupMenu>(popup)] {
        if (safe != nullptr && target != nullptr && safe->mPopup.get() == target.getComponent())
            safe->mPopup.reset();
    });
}

// Deletes at once, so code called from the pop-up's own list must use DeletePopupLater instead.
// Calling it with nothing open is harmless.
void TypeaheadEditor::HidePopup()
{
    mPopup.reset();
    stopTimer();
    if (mGlobalListener)
        juce::Desktop::getInstance().removeGlobalMouseListener(this);
    mGlobalListener = false;
}

bool TypeaheadEditor::keyPressed(const juce::KeyPress& key, juce::Component* originatingComponent)
{
    if (originatingComponent == &mEditor)
    {
        const bool plainDown = key.getKeyCode() == juce::KeyPress::downKey
                               && !key.getModifiers().isAnyModifierKeyDown();
        if (!plainDown)
            return false;
        if (mPopup != nullptr)
        {
            mPopup->toFront(true);
            mPopup->GetList().grabKeyboardFocus();
            mPopup->GetList().selectRow(0);
        }
        return true;
    }
    // Keys that the list leaves unused climb to the pop-up. They are handed to the editor along
    // with the focus, so typing goes on while the list is open.
    if (mPopup != nullptr && originatingComponent == mPopup.get())
    {
        mEditor.toFront(true);
        mEditor.grabKeyboardFocus();
        return mEditor.keyPressed(key);
    }
    return false;
}

void TypeaheadEditor::focusLost(FocusChangeType cause)
{
    (void) cause;
    if (mPopup == nullptr)
        return;
    // Focus that moves into the pop-up keeps it open; any other target, or none, deletes it. The
    // timer and the global listener run on until HidePopup.
    const juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused != mPopup.get() && !mPopup->isParentOf(focused))
        mPopup.reset();
}

void TypeaheadEditor::timerCallback()
{
    // Tested before the focus, so another application in front closes the list even if the field
    // still counts as focused. No focused component closes it too.
    if (mIsOtherProcessInFront && mIsOtherProcessInFront())
    {
        HidePopup();
        return;
    }
    const juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    if (IsInside(focused))
        return;
    if (mPopup != nullptr && focused != nullptr && (focused == mPopup.get() || mPopup->isParentOf(focused)))
        return;
    HidePopup();
}

void TypeaheadEditor::OnTaskFinished(const int& currentTab)
{
    if (currentTab != 1 || !mController.IsInstrumentChecked())
        return;
    GuardedCall(mController, [this] {
        const std::vector<PresetDataId> presets = mController.GetPresetsToValidate();
        if (presets.empty())
            return;
        IPresetManager* manager = mController.GetPresetManager();
        PresetBrowserController* browser = manager != nullptr ? manager->FindPresetBrowserController() : nullptr;
        // A null manager also ends here, so the lines below can use the manager without another
        // test.
        if (browser == nullptr)
            throw std::runtime_error("The preset Browser Controller hasn't been created yet");
        PresetDataId first = presets.front();
        first.mIsFactory = true;
        const std::string path = browser->GetPresetFilePath(first, false);
        // Compares names only, so a preset of the same name that is already current is not loaded
        // again.
        if (presets.front().mName != manager->GetCurrentPresetData().mId.mName)
            browser->LoadPresetFromPath(0, 0, path, 3);
    });
}

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
