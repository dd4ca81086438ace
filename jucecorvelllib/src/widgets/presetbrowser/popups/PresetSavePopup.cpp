/*
 * Runs a save-as from the filled form to the listener's PopupSaveOk. ShowSaveAs comes before
 * opening: it keeps the listener and the stored record and fills the fields. Save reads them back
 * through GetPresetFromFields and passes the record along four checks. A refusal leaves the form
 * open, while an overwrite question closes it and hands control to the message popup, whose
 * buttons end in OnOverwriteConfirmed or OnOverwriteCanceled. None of these steps changes the
 * stored record, from which each reading of the fields starts.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetSavePopup.h"

#include "basictools/constants/NameCharacters.h"
#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/PresetPartNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/dialogs/ShowMessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/BrowserCombobox.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetFieldTexts.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kNameEditor = "Save Preset Name Editor";
constexpr const char* kAuthorEditor = "Save Author Name Editor";
constexpr const char* kArtistEditor = "Save Artist Name Editor";
constexpr const char* kPackSelector = "Save Pack Selector";
constexpr const char* kTypeSelector = "Save Type Selector";
constexpr const char* kCommentEditor = "Save Comment Name Editor";
constexpr const char* kCancelButton = "Save Buttons Cancel";
constexpr const char* kOkButton = "Save Buttons Ok";
constexpr const char* kTitleButton = "Toolbar_Save_Title";
// Child component name, then the category key under which ShowSaveAs looks up the entries and
// GetPresetFromFields stores the selection. The two keys must stay equal to those of
// GetCharacteristicsByType, or the viewer is skipped when the form is filled.
constexpr std::pair<const char*, const char*> kViewers[] = {
    { "Save Viewer Characteristics Styles", "Styles" },
    { "Save Viewer Characteristics Genres", "Genres" },
    { "Save Viewer Characteristics Characteristics", "Characteristics" },
};
// The instrument whose names and packs are shorter.
constexpr std::uint32_t kShortNamesKey = 66;
// Used for the title alone: a multi record with this key, saved whole, reads "Save As Patchery
// Preset".
constexpr std::uint32_t kContainerKey = 60;

using PresetFieldTexts::FileNameAndExtra;
using PresetFieldTexts::TextOf;
using PresetFieldTexts::Trimmed;

// Wraps the record for CheckPresetInfoForSave, which takes a PresetData; everything but mId keeps
// its default value.
PresetData AsPresetData(const PresetDataId& record)
{
    PresetData data;
    data.mId = record;
    return data;
}
} // namespace

std::unique_ptr<PresetSavePopup> PresetSavePopup::Create(const XmlNode& node, const std::string& name,
                                                         DeclarativeUI::SShared& shared, IPresetManager* presetManager)
{
    auto popup = std::make_unique<PresetSavePopup>(name, presetManager);
    popup->SetTopLevelAttributes(node, name, shared);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    // Decides whether ShowSaveAs appends the "add" entry to the characteristic lists; true is the
    // default.
    popup->mEditableCharacteristics =
        GetBoolAttributeOrDefault("editable-characteristics", &node, style, true, shared.mNumericConstants);
    return popup;
}

PresetSavePopup::PresetSavePopup(const std::string& name, IPresetManager* presetManager)
    : ATopLevelComponent(name, kCloseOnClick | kCloseOnEscape | kDarkeningParent | kCenterOnOpening),
      PresetSaveAsHelper(presetManager)
{
}

PresetSavePopup::~PresetSavePopup()
{
    // Stopped before the members go away, so no focus callback can run on a half-destroyed popup.
    // The button pointers are still null if the children were never loaded, hence the checks.
    stopTimer();
    if (mCancelButton != nullptr)
        mCancelButton->RemoveListener(this);
    if (mOkButton != nullptr)
        mOkButton->RemoveListener(this);
}

void PresetSavePopup::UpdateAfterChildrenLoading()
{
    ATopLevelComponent::UpdateAfterChildrenLoading();
    const auto find = [this](const char* name) { return FindChildComponent(name, true); };
    // A missing child and a child of another class both end as a null pointer here, so the test
    // below covers the two cases at once.
    mNameEditor = dynamic_cast<TextBox*>(find(kNameEditor));
    mAuthorEditor = dynamic_cast<TextBox*>(find(kAuthorEditor));
    mArtistEditor = dynamic_cast<TextBox*>(find(kArtistEditor));
    mPackSelector = dynamic_cast<BrowserCombobox*>(find(kPackSelector));
    mTypeSelector = dynamic_cast<BrowserCombobox*>(find(kTypeSelector));
    mCommentEditor = dynamic_cast<TextBox*>(find(kCommentEditor));
    mCancelButton = dynamic_cast<Button*>(find(kCancelButton));
    mOkButton = dynamic_cast<Button*>(find(kOkButton));
    mTitle = dynamic_cast<Button*>(find(kTitleButton));
    // Throws before any restriction is set or listener added. The two selectors must also own a
    // text box, because it is dereferenced below. The artist editor and the characteristic viewers
    // are left out of the test: a layout may omit them.
    if (mNameEditor == nullptr || mAuthorEditor == nullptr || mPackSelector == nullptr || mTypeSelector == nullptr
        || mCommentEditor == nullptr || mCancelButton == nullptr || mOkButton == nullptr || mTitle == nullptr
        || mPackSelector->GetTextBox() == nullptr || mTypeSelector->GetTextBox() == nullptr)
        CORVELL_THROW("Missing mandatory button in PresetSavePopup");

    mAuthorEditor->SetInputRestriction(21, std::string(FileNameCharacters));
    if (mArtistEditor != nullptr)
        mArtistEditor->SetInputRestriction(21, std::string(FileNameCharacters));
    mTypeSelector->GetTextBox()->SetInputRestriction(20, FileNameAndExtra());
    mCommentEditor->SetInputRestriction(250, FileNameAndExtra());

    // Emptied first so that loading the children again does not list a viewer twice.
    mCharacteristicViewers.clear();
    for (const auto& [name, key] : kViewers)
        if (auto* viewer = dynamic_cast<SimpleFilledComponent*>(find(name)))
        {
            viewer->SetInputRestrictions(std::string(FileNameCharacters));
            mCharacteristicViewers.emplace_back(key, viewer);
        }
    mTypeSelector->SetEditable(false);

    if (mArtistEditor != nullptr)
        mArtistEditor->AddListener(this);
    // These seven were proved non-null above and need no test; the optional artist editor is
    // registered separately for that reason.
    for (DeclarativeUI::SmartComponent* field : std::initializer_list<DeclarativeUI::SmartComponent*> {
             mNameEditor, mAuthorEditor, mPackSelector, mTypeSelector, mCommentEditor, mCancelButton, mOkButton })
        field->AddListener(this);
}

void PresetSavePopup::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    ATopLevelComponent::InitAfterAllGUILoaded(shared);
    PopupsHelper::Init(shared);
    // A message popup set earlier wins; otherwise mMessagePopup is taken, which is why
    // PopupsHelper::Init runs first.
    if (mMessage == nullptr)
        mMessage = mMessagePopup;
}

PresetBrowserController* PresetSavePopup::FindController() const
{
    return mPresetManager != nullptr ? mPresetManager->FindPresetBrowserController() : nullptr;
}

// Fills the form for one record without opening it. Throws std::runtime_error when there is no
// browser controller; by then the listener, the stored record and the author and artist texts have
// already been replaced.
void PresetSavePopup::ShowSaveAs(const PresetDataId& record, SavePopupListener* listener, std::int32_t part)
{
    mListener = listener;
    mStoredRecord = record;
    // Cleared in the stored copy only, so the record handed to the listener starts without the
    // playlist value of the preset it came from.
    mStoredRecord.mPlaylistPreset = 0;
    // The limits depend on the instrument, so they are set on each call and not once at loading:
    // 13 characters for the name and 20 for the pack with the short-names instrument, 32 and 24
    // with the others.
    const bool shortNames = record.mInstrumentKey == kShortNamesKey;
    if (mNameEditor != nullptr)
        mNameEditor->SetInputRestriction(shortNames ? 13 : 32, std::string(FileNameCharacters));
    if (mPackSelector != nullptr && mPackSelector->GetTextBox() != nullptr)
        mPackSelector->GetTextBox()->SetInputRestriction(shortNames ? 20 : 24, std::string(FileNameCharacters));
    if (mAuthorEditor != nullptr)
        mAuthorEditor->SetText(record.mSoundDesigner);
    if (mArtistEditor != nullptr)
        mArtistEditor->SetText(record.mArtist);

    PresetBrowserController* controller = FindController();
    if (controller == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    // No null test is needed on the manager: FindController returns a controller only when there
    // is a manager.
    const bool soundDesign = mPresetManager->IsSoundDesignMode();
    const std::vector<std::string> packs = controller->GetAllBankNames(soundDesign ? 2 : 1);
    std::string pack = "User";
    // Keeps the record's pack when it is in the list, and falls back to "User" otherwise.
    // "Factory" is tested apart from the list: it is kept in sound-design mode, while outside it a
    // factory preset is offered "User", even if the list contains "Factory".
    if (record.mPackName != "Factory" && std::find(packs.begin(), packs.end(), record.mPackName) != packs.end())
        pack = record.mPackName;
    else if (record.mPackName == "Factory" && soundDesign)
        pack = "Factory";
    if (mPackSelector != nullptr)
        mPackSelector->SetText(pack);

    std::string title = "Save As";
    // The part argument counts from 1 and the naming function from 0: part 3 asks for the name of
    // index 2. Zero or less means the whole preset is saved.
    if (part > 0)
        title = "Save As (" + MakePartParameterName(static_cast<std::uint32_t>(part - 1), record.mInstrumentKey).second + ")";
    else if (record.mInstrumentKey == kContainerKey && record.mMode == eMode_Multi)
        title = "Save As Patchery Preset";
    if (mTitle != nullptr)
        mTitle->SetText(title);

    if (mTypeSelector != nullptr)
    {
        if (!record.mSubtype.empty())
            mTypeSelector->SetText(record.mSubtype);
        else
        {
            mTypeSelector->SetText("Default");
            mTypeSelector->SetPreviousCategory("Template");
        }
        mTypeSelector->SetNewEntryMode(false);
        // An empty category tells GetPresetFromFields to look the type up from the subtype; a
        // leftover from the previous save would be written as the type of this one.
        mTypeSelector->SetCategory("");
    }
    if (mCommentEditor != nullptr)
        mCommentEditor->SetText(record.mComment);
    if (mNameEditor != nullptr)
        mNameEditor->SetText(record.mName);

    CharacteristicsMap characteristics;
    controller->GetCharacteristicsByType(characteristics);
    // The names of all categories go into one list, and each viewer receives the whole of it. A
    // name therefore need not sit in the record under the same category as the viewer that shows
    // it.
    std::vector<std::string> ticked;
    for (const auto& [category, names] : record.mCharacteristics)
        ticked.insert(ticked.end(), names.begin(), names.end());
    for (const auto& [key, viewer] : mCharacteristicViewers)
    {
        const auto found = characteristics.find(key);
        if (found == characteristics.end())
            continue;
        std::vector<std::string> names = found->second;
        // Added to the copy after the real names, so it comes last in what SetEntries receives.
        if (mEditableCharacteristics)
            names.push_back(viewer->GetAddEntryText());
        viewer->SetEntries(names, 0, true);
        viewer->SetSelectedNames(ticked, true);
    }
    if (mNameEditor != nullptr)
        mNameEditor->SetEditing(true);
}

void PresetSavePopup::OpenComponent()
{
    ATopLevelComponent::OpenComponent();
    // Focus waits for the timer; reopening after a canceled overwrite passes here too and starts
    // it again.
    startTimer(kFocusDelayMs);
}

void PresetSavePopup::CloseComponent()
{
    // Closing within the focus delay must cancel the pending callback, or it would put a closed
    // form back into editing.
    stopTimer();
    ATopLevelComponent::CloseComponent();
    // Sent on every close, whatever the cause. A direct save gives PopupSaveOk and then
    // PopupSaveClosed; a confirmed overwrite gives PopupSaveClosed first, since the form closes
    // before the question. A listener cannot take this call alone for a cancel.
    if (mListener != nullptr)
        mListener->PopupSaveClosed();
    if (mTypeSelector != nullptr)
        mTypeSelector->SetEditable(false);
}

void PresetSavePopup::timerCallback()
{
    // A JUCE timer repeats until stopped; this makes it fire once per opening.
    stopTimer();
    if (mNameEditor == nullptr)
        return;
    mNameEditor->SetEditing(true);
    mNameEditor->FocusAndSelectAll();
    juce::TextEditor& editor = mNameEditor->GetEditor();
    // JUCE expects a component to be showing when it grabs the keyboard focus.
    if (editor.isShowing())
        editor.grabKeyboardFocus();
    editor.moveCaretToEnd(false);
    // From position 0, moving to the end with selection on marks the whole text: for "Warm Keys",
    // characters 0 to 9, with the caret after the last. The first key typed then replaces the
    // name.
    editor.setCaretPosition(0);
    editor.moveCaretToEnd(true);
}

PresetDataId PresetSavePopup::GetPresetFromFields()
{
    // The base call supplies what the form has no field for, such as the instrument key, and notes
    // the factory origin from the stored record, before the name and pack are overwritten here.
    PresetDataId record = PresetSaveAsHelper::GetPresetFromFields();
    record.mName = Trimmed(TextOf(mNameEditor));
    record.mSoundDesigner = Trimmed(TextOf(mAuthorEditor));
    if (mArtistEditor != nullptr)
        record.mArtist = Trimmed(TextOf(mArtistEditor));
    if (mPackSelector != nullptr)
        record.mPackName = Trimmed(TextOf(mPackSelector->GetTextBox()));
    if (mTypeSelector != nullptr)
    {
        record.mSubtype = Trimmed(TextOf(mTypeSelector->GetTextBox()));
        record.mType = mTypeSelector->GetCategory();
        // Without a category from the selector, the type comes from the subtype. A match is
        // written back to the selector, so the next reading takes it directly; "Custom" goes into
        // the record only, so the lookup is tried again next time.
        if (record.mType.empty())
        {
            if (const auto type = FindTypeOfSubtype(record.mInstrumentKey, record.mSubtype))
            {
                record.mType = std::string(*type);
                mTypeSelector->SetCategory(record.mType);
                mTypeSelector->SetPreviousCategory(record.mType);
            }
            else
                record.mType = "Custom";
        }
    }
    record.mComment = TextOf(mCommentEditor);
    // Rebuilt from the viewers: a category of the stored record that has no viewer in this layout
    // is not carried over.
    record.mCharacteristics.clear();
    for (const auto& [key, viewer] : mCharacteristicViewers)
        record.mCharacteristics[key] = viewer->GetSelectedNames();
    return record;
}

void PresetSavePopup::Save()
{
    const PresetDataId record = GetPresetFromFields();
    // The order matters, as the first check to return true ends the chain and the user sees one
    // message at most. ConfirmFactoryOverwrite must precede ConfirmOverwrite, which would also
    // match the same record and ask with the general wording.
    if (CheckSavePermission(record) || CheckCaseSensitiveOverwrite(record) || ConfirmFactoryOverwrite(record)
        || ConfirmOverwrite(record))
        return;
    if (mListener != nullptr)
        mListener->PopupSaveOk(record, true);
    CloseComponent();
}

void PresetSavePopup::ShowMessage(const std::string& title, const std::string& message)
{
    if (mMessage != nullptr)
        JuceCorvellLib::ShowMessagePopup(*mMessage, title, message);
    else
        CLog::LogError("preset", getName().toStdString(), ": no message popup to say ", title, ": ", message);
}

bool PresetSavePopup::CheckSavePermission(const PresetDataId& record)
{
    if (mPresetManager == nullptr)
        return false;
    const PresetSaveCheck check = mPresetManager->CheckPresetInfoForSave(AsPresetData(record));
    if (check.mOk)
        return false;
    ShowMessage(check.mTitle, check.mMessage);
    return true;
}

bool PresetSavePopup::CheckCaseSensitiveOverwrite(const PresetDataId& record)
{
    // A file on disk that the controller does not find for this record leads to refusal. Without a
    // controller, an existing file is refused as well.
    if (mPresetManager == nullptr || !mPresetManager->PresetFileExists(record))
        return false;
    PresetBrowserController* controller = FindController();
    if (controller != nullptr && controller->PresetExistsInBank(record, true))
        return false;
    ShowMessage("Overwriting (Case-Sensitive)", "You are trying to update to an existing preset.\nOperation not permitted.");
    return true;
}

bool PresetSavePopup::ConfirmFactoryOverwrite(const PresetDataId& record)
{
    // Tests the stored record, not the new one: in sound-design mode GetPresetFromFields marks
    // each record as factory, so only the stored one still tells that the source was a user
    // preset. A factory source falls through to ConfirmOverwrite.
    if (mPresetManager == nullptr || !mPresetManager->IsSoundDesignMode() || mStoredRecord.mIsFactory)
        return false;
    PresetBrowserController* controller = FindController();
    if (controller == nullptr || !controller->PresetExistsInBank(record, true))
        return false;
    AskOverwrite("Overwrite Factory file ?",
                 "You are trying to save a modified USER preset under a FACTORY preset with the SAME PRESET and BANK "
                 "name. This will erase the FACTORY preset. Are you sure you want to overwrite it ? This operation "
                 "cannot be reverted.");
    return true;
}

bool PresetSavePopup::ConfirmOverwrite(const PresetDataId& record)
{
    PresetBrowserController* controller = FindController();
    if (controller == nullptr || !controller->PresetExistsInBank(record, true))
        return false;
    std::string kind;
    // The kind is named in sound-design mode only, giving "already exists (FACTORY)"; elsewhere
    // the sentence has no suffix.
    if (mPresetManager != nullptr && mPresetManager->IsSoundDesignMode())
        kind = std::string(" (") + (record.mIsFactory ? "FACTORY" : "USER") + ")";
    AskOverwrite("Overwrite existing file ?", "The preset you chose already exists" + kind
                                                  + ". Are you sure you want to overwrite it ? This operation cannot "
                                                    "be reverted.");
    return true;
}

void PresetSavePopup::AskOverwrite(const std::string& title, const std::string& message)
{
    // The form makes way for the question, but ShowSaveAs is not run again, so the handlers below
    // work from the fields. With no message popup the save ends here, and the listener gets no
    // PopupSaveOk.
    CloseComponent();
    if (mMessage == nullptr)
    {
        CLog::LogError("preset", getName().toStdString(), ": no message popup to ask ", title);
        return;
    }
    mMessage->Reset();
    mMessage->SetTitleText(title);
    mMessage->SetMessage(message);
    // Both handlers capture this popup, so it must outlive the question.
    mMessage->SetButton(1, "Ok", [this] { return OnOverwriteConfirmed(); }, true);
    mMessage->SetButton(2, "Cancel", [this] { return OnOverwriteCanceled(); }, true);
    if (DeclarativeUI::SmartComponent* component = mMessage->GetComponent())
        component->OpenComponent();
}

bool PresetSavePopup::OnOverwriteConfirmed()
{
    // Reads the fields again instead of keeping the checked record, which also renews the save
    // time. The checks are not repeated: the user has just answered the last one.
    const PresetDataId record = GetPresetFromFields();
    if (mListener != nullptr)
        mListener->PopupSaveOk(record, true);
    return true;
}

bool PresetSavePopup::OnOverwriteCanceled()
{
    // Opened without ShowSaveAs, which would refill the fields from the stored record. The record
    // read next serves the log line only.
    OpenComponent();
    const PresetDataId record = GetPresetFromFields();
    CLog::Log("preset", kLogInfo, "save action canceled by the user to not overwrite another preset ",
                  record.GetDescriptionText());
    return true;
}

void PresetSavePopup::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // The darkened panel behind does nothing: a click outside never loses what was typed.
    if (component == mCancelButton)
        CloseComponent();
    else if (component == mOkButton)
        Save();
}

void PresetSavePopup::onSmartComponentReturnKey(DeclarativeUI::SmartComponent* component)
{
    // Return in any field this popup listens to acts like Ok. The type selector is locked
    // afterwards even when the save was refused and the form stays open.
    Save();
    if (component == mTypeSelector && mTypeSelector != nullptr)
        mTypeSelector->SetEditable(false);
}

void PresetSavePopup::onSmartComponentEditingEnded(DeclarativeUI::SmartComponent* component, bool validated)
{
    if (!validated || component == nullptr)
        return;
    TextBox* box = nullptr;
    if (component == mNameEditor || component == mAuthorEditor || (component == mArtistEditor && mArtistEditor != nullptr))
        box = static_cast<TextBox*>(component);
    else if (component == mPackSelector)
        box = mPackSelector->GetTextBox();
    // Shows the user the same trimmed text that GetPresetFromFields will store. The type and
    // comment fields leave the box null and stay as typed.
    if (box != nullptr)
        box->SetText(Trimmed(box->GetText()));
}

} // namespace Corvell::JuceCorvellLib
