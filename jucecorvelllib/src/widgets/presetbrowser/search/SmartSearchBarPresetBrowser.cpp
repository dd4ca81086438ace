/*
 * Connects the delayed search box to the preset browser: typed text opens a popup of filter chips,
 * and Return either applies the selected chip or loads the first result row. An edit passes
 * through the base's refresh timer to RefreshSuggestions and the popup; Return comes back through
 * the base's second timer to ValidateSearch. InitAfterAllGUILoaded has to run before suggestions
 * can appear, as it finds the popup. keyPressed serves two focus states, the inner editor and the
 * bar itself, with different keys in each. mSuggestionsDismissed keeps a refresh from reopening
 * the popup after Escape until the next edit.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/PresetBrowser/ScreenReaderAnnouncer.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"

#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kFilterValidated = "FilterValidated";
constexpr const char* kFilterValidatedVoid = "FilterValidatedVoid";
constexpr const char* kDeleteKeyPressed = "DeleteKeyPressed";

bool HasNoModifier(const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    return !modifiers.isShiftDown() && !modifiers.isCtrlDown() && !modifiers.isAltDown();
}
} // namespace

SmartSearchBarPresetBrowser::SmartSearchBarPresetBrowser(const std::string& name, const TextBoxAttributes& attributes,
                                                         std::int32_t refreshDelay,
                                                         PresetBrowserController* controller,
                                                         juce::Component* topComponent)
    : SmartSearchBar(name, attributes, refreshDelay), mController(controller), mTopComponent(topComponent)
{
    // Create passes null when there is no preset manager or the manager finds no controller, so
    // both cases end in this exception.
    if (mController == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    // The focus rules of this bar replace the box's edit-and-select-all on focus.
    mFocusEditorOnFocusGained = false;
}

SmartSearchBarPresetBrowser::~SmartSearchBarPresetBrowser()
{
    // Another bar may have become the popup's owner since; the link is cut when it still points
    // here, so a newer owner is kept.
    if (mDialog != nullptr && mDialog->GetOwner() == this)
        mDialog->SetOwner(nullptr);
}

std::unique_ptr<DeclarativeUI::SmartComponent>
SmartSearchBarPresetBrowser::Create(const DeclarativeUI::ComponentCreation& creation)
{
    TextBoxAttributes attributes = GetTextBoxAttribute(creation.mElement, creation.mTitle, creation.mShared);
    attributes.mEditable = true;
    IPresetManager* manager = creation.mBuilder.GetPresetManager();
    PresetBrowserController* controller = manager != nullptr ? manager->FindPresetBrowserController() : nullptr;
    return std::make_unique<SmartSearchBarPresetBrowser>(creation.mTitle, attributes,
                                                         ReadRefreshDelay(creation.mElement, creation.mShared),
                                                         controller, creation.mBuilder.GetRootComponent());
}

IActiveFiltersView* SmartSearchBarPresetBrowser::GetActiveFiltersView() const
{
    return mController != nullptr ? mController->GetActiveFilters().GetView() : nullptr;
}

void SmartSearchBarPresetBrowser::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartSearchBar::InitAfterAllGUILoaded(shared);
    mDialog = &shared.GetRequiredComponentAs<SearchResultDialog>(kDialogName, getName().toStdString(),
                                                                 "the search bar's suggestions");
    // ShowResultsForText gives the popup's position in the top component's coordinates, so the
    // popup has to be its direct child. addChildComponent does not make it visible.
    if (mTopComponent != nullptr && mDialog->getParentComponent() != mTopComponent)
        mTopComponent->addChildComponent(mDialog);
    mDialog->setVisible(false);
    // False brings the popup to the front without giving it the keyboard focus.
    mDialog->toFront(false);
    mDialog->SetOwner(this);
    RefreshLayout();
}

//==============================================================================
// Suggestions

void SmartSearchBarPresetBrowser::ShowResultsForText()
{
    if (mDialog == nullptr)
        return;
    const std::string text = GetText();
    if (text.empty())
    {
        mDialog->Hide();
        return;
    }
    // The popup hangs from the bar's bottom left corner. For a bar 30 high placed at (50, 20)
    // directly in the top component, (0, 30) becomes (50, 50).
    juce::Point<int> corner = getLocalBounds().getBottomLeft();
    if (mTopComponent != nullptr && mTopComponent != this)
        corner = mTopComponent->getLocalPoint(this, corner);
    mDialog->ShowResults(text, corner.x, corner.y, getWidth());
}

void SmartSearchBarPresetBrowser::RefreshSuggestions()
{
    // The flag holds back the popup alone; RunRefresh still emits its change signals afterwards.
    if (!mSuggestionsDismissed)
        ShowResultsForText();
}

void SmartSearchBarPresetBrowser::NotifyTextEdited()
{
    // Typing asks for suggestions again.
    mSuggestionsDismissed = false;
    SmartSearchBar::NotifyTextEdited();
}

bool SmartSearchBarPresetBrowser::ApplyResult(std::int64_t index)
{
    // With three chips the indices 0 to 2 pass; without chips every index is refused.
    if (mDialog == nullptr || index < 0 || static_cast<std::size_t>(index) >= mDialog->GetChips().size())
        return false;
    return ApplyResultComponent(static_cast<std::size_t>(index));
}

// Needs mDialog to be set, which ApplyResult checks before it calls this.
bool SmartSearchBarPresetBrowser::ApplyResultComponent(std::size_t index)
{
    SearchResultComponent* chip = mDialog->GetChip(static_cast<std::int64_t>(index));
    if (chip == nullptr)
        return false;
    // The action reruns the lists and hiding may delete nothing, but the next search deletes
    // the chip: keep its entry.
    const FilterEntry entry = chip->GetEntry();
    mDialog->ClearSelection();
    mDialog->UpdateResultColours();
    mDialog->Hide();
    EmitFilterValidated();
    entry.RunAction();
    SetText("");
    EmitIsEmpty(true);
    // Called directly so that the emptied text is told at once; it also stops a refresh still
    // pending. The signals run their slots synchronously, so the first row is selected after the
    // listeners have reacted.
    RunRefresh();
    SelectFirstResultRow();
    return true;
}

void SmartSearchBarPresetBrowser::ValidateSearch()
{
    if (mDialog != nullptr && mDialog->IsShown())
    {
        if (mDialog->HasSelection())
        {
            // Applying a chip emits the validation and selects the first row itself. Returning
            // here avoids a second emission and leaves out LoadFirstResultRow, which belongs to a
            // search by text.
            ApplyResult(mDialog->GetSelectedIndex());
            return;
        }
        mDialog->Hide();
    }
    EmitFilterValidated();
    if (mController != nullptr)
        mController->LoadFirstResultRow();
    SelectFirstResultRow();
}

// The int signal is a pulse, 1 then 0, so a listener that keeps the last value sees a change again
// at the next validation.
void SmartSearchBarPresetBrowser::EmitFilterValidated()
{
    if (mFilterValidated != nullptr)
    {
        (*mFilterValidated)(1);
        (*mFilterValidated)(0);
    }
    if (mFilterValidatedVoid != nullptr)
        (*mFilterValidatedVoid)();
}

void SmartSearchBarPresetBrowser::SelectFirstResultRow()
{
    if (mController != nullptr)
        if (IPresetBrowserView* browser = mController->GetBrowserView())
            browser->SelectResultRow(0, true);
}

//==============================================================================
// Spoken texts

void SmartSearchBarPresetBrowser::Announce(const std::string& text)
{
    if (mController != nullptr && AccessibilityAnnouncementsEnabled())
        mController->GetScreenReaderAnnouncer().Announce(text);
}

// Two filters named Bass and Warm give "Currently 2 Active filters : Bass, Warm, ", with the
// separator after the last name too.
std::string SmartSearchBarPresetBrowser::GetActiveFiltersText() const
{
    const IActiveFiltersView* strip = GetActiveFiltersView();
    if (strip == nullptr)
        return "Currently no active filters.";
    const std::vector<std::string> names = strip->GetShownNames();
    if (names.empty())
        return "Currently  no active filters.";
    std::string text = "Currently " + std::to_string(names.size()) + " Active filters : ";
    for (const std::string& name : names)
        text += name + ", ";
    return text;
}

void SmartSearchBarPresetBrowser::UpdateAccessibleTitle()
{
    std::string title = "Search editor, " + GetActiveFiltersText();
    const std::string text = GetText();
    if (text.empty())
        title += " Type in to search presets then press Enter to apply filter, use arrow keys to select filters or "
                 "tab to exit the editor. ";
    else
        title += " Press Enter to filter by current name : " + text
                 + ", type in to change it, use arrow keys to select filters or tab to exit the editor. ";
    // The title contains filter names and typed text, which may go beyond ASCII; juce::String's
    // plain char constructor expects ASCII, hence fromUTF8.
    mEditor.setTitle(juce::String::fromUTF8(title.c_str()));
}

//==============================================================================
// Keys, mouse, focus

void SmartSearchBarPresetBrowser::FocusActiveFilters(bool last)
{
    // A strip that refuses the focus is treated like a missing strip: both are announced as having
    // no active filter.
    IActiveFiltersView* strip = GetActiveFiltersView();
    if (strip == nullptr || !strip->FocusEntry(last))
        Announce("No active filter");
}

// Returning true consumes the key, false passes it on. Keys come from the editor through the
// base's listener, before the editor handles them, or directly when the bar has the focus; the
// editor's focus state tells the two cases apart.
bool SmartSearchBarPresetBrowser::keyPressed(const juce::KeyPress& key)
{
    if (mController == nullptr || mDialog == nullptr || mController->GetBrowserView() == nullptr)
    {
        CLog::Log("gui", kLogError, "Missing components in SmartSearchBarPresetBrowser::keyPressed.");
        return false;
    }
    const bool plain = HasNoModifier(key);
    const int code = key.getKeyCode();
    if (mEditor.hasKeyboardFocus(false))
    {
        const int caret = mEditor.getCaretPosition();
        const int length = mEditor.getTotalNumChars();
        // In an empty field the caret and the length are both 0, so either arrow goes to the
        // filters.
        if (plain && code == juce::KeyPress::leftKey && caret == 0)
            FocusActiveFilters(true);
        else if (plain && code == juce::KeyPress::rightKey && caret >= length - 1)
            FocusActiveFilters(false);
        else if (code == juce::KeyPress::tabKey)
        {
            // Tab, with or without modifiers, steps from the editor to the bar itself, so the next
            // keys take the branch for an unfocused editor. JUCE expects a component to be showing
            // when it grabs the focus, hence the test.
            mEditor.giveAwayKeyboardFocus();
            if (isShowing())
                grabKeyboardFocus();
            return true;
        }
    }
    else
    {
        // The editor is not focused here, so the delete keys leave the text alone and are told as
        // a signal. They are consumed even when that signal was not created.
        if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey)
        {
            if (mDeleteKeyPressed != nullptr)
                (*mDeleteKeyPressed)();
            return true;
        }
        if (plain && code == juce::KeyPress::returnKey)
        {
            FocusAndSelectAll();
            return true;
        }
        if (plain && (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey))
        {
            FocusActiveFilters(code == juce::KeyPress::leftKey);
            return true;
        }
    }
    if (plain && code == juce::KeyPress::downKey)
    {
        if (mDialog->IsShown())
            mDialog->SelectNextCategory();
        else if (mEditor.hasKeyboardFocus(false))
            Announce("No filter found");
        return true;
    }
    // Consumed so that the editor does not get it and move its caret.
    if (plain && code == juce::KeyPress::upKey)
        return true;
    // With the popup open, Escape stops here: textEditorEscapeKeyPressed does not run, and the
    // typed text stays, selected for retyping.
    if (plain && code == juce::KeyPress::escapeKey && mDialog->IsShown())
    {
        mDialog->Hide();
        FocusAndSelectAll();
        return true;
    }
    return SmartSearchBar::keyPressed(key);
}

// NotifyTextEdited clears the dismissed flag, so the flag has to be set after the base call. Set
// earlier, it would be lost and the refresh started by the restored text would reopen the popup.
void SmartSearchBarPresetBrowser::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (mDialog != nullptr)
        mDialog->Hide();
    FocusAndSelectAll();
    SmartSearchBar::textEditorEscapeKeyPressed(editor);
    // The base tells the restored text as an edit, which restarts the refresh.
    mSuggestionsDismissed = true;
}

void SmartSearchBarPresetBrowser::mouseDown(const juce::MouseEvent& event)
{
    // Calls ShowResultsForText and not RefreshSuggestions, so a click brings the popup back even
    // after Escape dismissed it.
    if (!GetText().empty())
        ShowResultsForText();
    SmartSearchBar::mouseDown(event);
}

void SmartSearchBarPresetBrowser::focusGained(FocusChangeType cause)
{
    if (mDialog != nullptr)
        mDialog->Hide();
    // Both texts name the active filters, which may have changed since the last focus, so they are
    // rebuilt before the base handles the gain.
    SetAccessibilityTexts("Preset Searchbar : " + GetActiveFiltersText(), "", "", false);
    UpdateAccessibleTitle();
    SmartSearchBar::focusGained(cause);
}

void SmartSearchBarPresetBrowser::focusLost(FocusChangeType cause)
{
    SmartSearchBar::focusLost(cause);
    // Focus that moves from the bar into its own editor means a return to the text, so the
    // suggestions come back unless they were dismissed. Focus going elsewhere leaves the popup as
    // it is here.
    if (juce::Component::getCurrentlyFocusedComponent() == &mEditor)
        RefreshSuggestions();
}

void SmartSearchBarPresetBrowser::ClickedOutside()
{
    // The base handles the click first; the popup is then hidden whether or not a chip was
    // selected.
    SmartSearchBar::ClickedOutside();
    if (mDialog != nullptr)
        mDialog->Hide();
}

bool SmartSearchBarPresetBrowser::CreateSignal(const std::string& name)
{
    // The chain stops at the first name that matches; other names go on to the search bar and from
    // there to the text box.
    if (CreateOwnSignal(name, kFilterValidated, mFilterValidated)
        || CreateOwnSignal(name, kFilterValidatedVoid, mFilterValidatedVoid)
        || CreateOwnSignal(name, kDeleteKeyPressed, mDeleteKeyPressed))
        return true;
    return SmartSearchBar::CreateSignal(name);
}

} // namespace Corvell::JuceCorvellLib
