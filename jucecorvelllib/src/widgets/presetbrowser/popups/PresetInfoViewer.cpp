/*
 * Shows the loaded preset, or the several presets selected in the browser, in a panel of fields
 * and writes the user's edits back through the preset browser controller. UpdateInfo gathers a
 * record into mEditInfo and the names into mPresetNames, ShowInfo puts them in the fields, and
 * SaveChanges reads the fields back, compares them with mEditInfo and applies the result to each
 * key. mEditInfo is therefore the baseline for every later comparison and must match what the
 * fields show. The fields are found once the children are loaded, the popup and the
 * characteristics sets once the whole GUI is, and the first fill comes after both.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetInfoViewer.h"

#include "basictools/constants/NameCharacters.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/ModifiedMark.h"
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditTarget.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/BrowserCombobox.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetFieldTexts.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kNoController = "The preset Browser Controller hasn't been created yet";
// The label is the key into the vocabulary and the type under which characteristics are saved; the
// second name is the one the component is looked up by. The lookup, the vocabulary and the saving
// loop over this table or over mSets, which is built from it.
constexpr std::pair<const char*, const char*> kSetNames[] = {
    { "Styles", "Characteristics Set Styles" },
    { "Genres", "Characteristics Set Genres" },
    { "Characteristics", "Characteristics Set Characteristics" },
};
// The instrument whose names and banks are shorter.
constexpr std::uint32_t kShortNamesKey = 66;
// Shown both when the record resolved to no row and when its row no longer belongs to the preset
// on show.
constexpr const char* kPresetGone = "The preset can't be found.";
// The fields of one preset's edit that keep the file's value when the panel left them as shown.
constexpr std::pair<PresetEditInfo::MixedBit, std::string PresetEditInfo::*> kKeptFields[] = {
    { PresetEditInfo::kMixedName, &PresetEditInfo::name },
    { PresetEditInfo::kMixedSoundDesigner, &PresetEditInfo::soundDesigner },
    { PresetEditInfo::kMixedArtist, &PresetEditInfo::artist },
    { PresetEditInfo::kMixedComment, &PresetEditInfo::comment },
    { PresetEditInfo::kMixedFavourite, &PresetEditInfo::favourite },
    { PresetEditInfo::kMixedBankName, &PresetEditInfo::bankName },
    { PresetEditInfo::kMixedBankKey, &PresetEditInfo::bankKey },
    { PresetEditInfo::kMixedTypeName, &PresetEditInfo::typeName },
    { PresetEditInfo::kMixedTypeKey, &PresetEditInfo::typeKey },
    { PresetEditInfo::kMixedSubtypeName, &PresetEditInfo::subtypeName },
    { PresetEditInfo::kMixedSubtypeKey, &PresetEditInfo::subtypeKey },
};

// Throws instead of returning null. The constructor calls it in its initialiser list, so a null
// manager is refused before the constructor's body registers a listener on it.
PresetBrowserController& RequireController(IPresetManager* manager)
{
    if (manager == nullptr || manager->FindPresetBrowserController() == nullptr)
        throw std::runtime_error(kNoController);
    return *manager->FindPresetBrowserController();
}

using PresetFieldTexts::FileNameAndExtra;
using PresetFieldTexts::TextOf;
using PresetFieldTexts::Trimmed;

// Sorting has to come first because std::unique drops only neighbouring duplicates: Warm, Dark,
// Warm becomes Dark, Warm, Warm and then Dark, Warm. The sorted, duplicate-free form is also what
// lets SaveChanges compare two lists with a plain inequality.
std::vector<std::string> SortedNames(std::vector<std::string> names)
{
    std::stable_sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Drops the types and keeps the names, so a name stored under two types is listed once: Styles
// with Warm and Genres with Ambient and Warm give Ambient, Warm.
std::vector<std::string> Flatten(const std::map<std::string, std::vector<std::string>>& byType)
{
    std::vector<std::string> names;
    for (const auto& [type, list] : byType)
        names.insert(names.end(), list.begin(), list.end());
    return SortedNames(std::move(names));
}
} // namespace

std::unique_ptr<PresetInfoViewer> PresetInfoViewer::Create(const XmlNode& node, const std::string& name,
                                                           DeclarativeUI::SShared& shared, IPresetManager* presetManager)
{
    auto viewer = std::make_unique<PresetInfoViewer>(name, presetManager);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    // The flag decides whether FillSet puts the add entry at the end of each set's names; true is
    // the default passed here.
    viewer->mEditableCharacteristics =
        GetBoolAttributeOrDefault("editable-characteristics", &node, style, true, shared.mNumericConstants);
    return viewer;
}

PresetInfoViewer::PresetInfoViewer(const std::string& name, IPresetManager* presetManager)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mPresetManager(presetManager),
      mController(&RequireController(presetManager))
{
    mPresetManager->AddListener(this);
    RegisterSignal<void()>("Save", &mSave);
    RegisterSignal<void()>("SaveAs", &mSaveAs);
    RegisterSignal<void()>("DisableEdit", &mDisableEdit);
    RegisterSlot<void()>("UpdateInfo", [this] { UpdateInfo(); });
    // The event's arguments are ignored: whatever happened, the panel is rebuilt from the current
    // selection.
    RegisterSlot<void(const std::string&, int)>("component-event", [this](const std::string&, int) { UpdateInfo(); });
    RegisterSlot<void()>("SaveChanges", [this] { SaveChanges(); });
    RegisterSlot<void(int)>("SavePreset", [this](int value) { SavePreset(value); });
    RegisterSlot<void()>("SaveAndLoadNextPreset", [this] { SaveAndLoadNextPreset(); });
    // Editing goes on only where it is allowed: a factory preset's edit would be refused on save.
    RegisterSlot<void(int)>("ToggleEdit", [this](int value) { SetEditable(value != 0 && IsEditable()); });
    RegisterSlot<void()>("delete-preset", [this] { DeletePresets(); });
    // These two slots carry a characteristic's change in opposite directions: this one brings the
    // panel's own list in line with the sets, the next brings the sets in line with the list. Both
    // then save.
    RegisterSlot<void(const std::string&, int)>("AddOrRemoveCharacteristicsView",
                                                [this](const std::string& name, int added) {
                                                    AddOrRemoveCharacteristicsView(name, added);
                                                });
    RegisterSlot<void(const std::string&, int)>("AddOrRemoveCharacteristicsSet",
                                                [this](const std::string& name, int added) {
                                                    AddOrRemoveCharacteristicsSet(name, added);
                                                });
    RegisterSlot<void()>("ReloadAllCharacs", [this] { ReloadAllCharacteristics(); });
}

// The manager and the fields hold this viewer as a plain listener pointer, so it must leave them
// here or they would call a destroyed object.
PresetInfoViewer::~PresetInfoViewer()
{
    if (mPresetManager != nullptr)
        mPresetManager->RemoveListener(this);
    for (DeclarativeUI::SmartComponent* field : Fields())
        field->RemoveListener(this);
}

// The fields whose end of editing triggers a save. The list of characteristics is not among them,
// since its changes arrive through the AddOrRemove slots. Missing fields are skipped, so the
// result is useful only after UpdateAfterChildrenLoading has found them.
std::vector<DeclarativeUI::SmartComponent*> PresetInfoViewer::Fields() const
{
    std::vector<DeclarativeUI::SmartComponent*> fields;
    for (DeclarativeUI::SmartComponent* field : std::initializer_list<DeclarativeUI::SmartComponent*> {
             mNameEditor, mTypeSelector, mPackSelector, mSoundDesignerEditor, mArtistEditor, mCommentsEditor })
        if (field != nullptr)
            fields.push_back(field);
    return fields;
}

// Callers use the reference unchecked because a missing controller throws. Code that must stay
// quiet without a controller has to test FindPresetBrowserController first, as OnPresetLoaded
// does.
PresetBrowserController& PresetInfoViewer::Controller() const
{
    // The manager may have been given another controller since the viewer was built.
    PresetBrowserController* controller
        = mPresetManager != nullptr ? mPresetManager->FindPresetBrowserController() : nullptr;
    if (controller == nullptr)
        throw std::runtime_error(kNoController);
    return *controller;
}

// Without a browser view the count is 0, which callers testing for at most one row treat like a
// single preset.
std::size_t PresetInfoViewer::SelectedRowCount() const
{
    const IPresetBrowserView* view = Controller().GetBrowserView();
    return view != nullptr ? view->GetSelectedRows().size() : 0;
}

bool PresetInfoViewer::IsSoundDesignMode() const
{
    return mPresetManager != nullptr && mPresetManager->IsSoundDesignMode();
}

// SaveChanges relies on this test when it later uses the model without checking it for null.
bool PresetInfoViewer::DatabaseReady() const
{
    const PresetBrowserController& controller = Controller();
    return controller.GetModel() != nullptr && !controller.IsPopulating();
}

void PresetInfoViewer::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    mCharacteristics = dynamic_cast<SmartFilledComponent*>(FindChildComponent(kCharacteristicsList, true));
    if (mCharacteristics == nullptr)
        throw std::runtime_error("Mandatory component preset_viewer_characteristics for the characteristics not found");
    // The type to cast to is deduced from the member passed in. A component that has the right
    // name but another type gives null from the cast, and so counts as not found. The artist field
    // is the optional one, hence the null checks wherever it is used.
    const auto require = [this]<typename T>(T*& field, const char* name, bool required) {
        field = dynamic_cast<T*>(FindChildComponent(name, true));
        if (field == nullptr && required)
            throw std::runtime_error(std::string("Mandatory component ") + name + " not found");
    };
    require(mCommentsEditor, kCommentsEditor, true);
    require(mNameEditor, kNameEditor, true);
    require(mSoundDesignerEditor, kSoundDesignerEditor, true);
    require(mArtistEditor, kArtistEditor, false);
    require(mTypeSelector, kTypeSelector, true);
    require(mPackSelector, kPackSelector, true);
    mPlaylistTitle = FindChildComponent(kPlaylistTitle, true);

    const std::string names(FileNameCharacters);
    mCommentsEditor->SetInputRestriction(250, FileNameAndExtra());
    mNameEditor->SetInputRestriction(32, names);
    mSoundDesignerEditor->SetInputRestriction(21, names);
    if (mArtistEditor != nullptr)
    {
        mArtistEditor->SetInputRestriction(21, names);
        mArtistEditor->SetEditable(IsSoundDesignMode());
    }
    if (TextBox* text = mTypeSelector->GetTextBox())
        text->SetInputRestriction(20, FileNameAndExtra());
    if (TextBox* text = mPackSelector->GetTextBox())
        text->SetInputRestriction(24, names);
    // This has to follow the lookups above: Fields skips null members, so an earlier call would
    // register on nothing.
    for (DeclarativeUI::SmartComponent* field : Fields())
        field->AddListener(this);
    // Both selectors start disabled and stay so until SetEditable has decided on the permission.
    mTypeSelector->setEnabled(false);
    mPackSelector->setEnabled(false);
    // Starting from the list's own setting lets SetEditable refill the characteristics only when
    // the last element really has to appear or go.
    mLastElementShown = mCharacteristics->GetSettings().mLastElement;
}

void PresetInfoViewer::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    mMessage = &shared.GetRequiredComponentAs<MessagePopup>("MessagePopup", "preset-viewer", "");
    // Emptied first so that a repeated call does not list the same sets twice. The pointers stored
    // below refer to components looked up in the shared GUI; the viewer does not own them.
    mSets.clear();
    for (const auto& [label, name] : kSetNames)
    {
        auto& set = shared.GetRequiredComponentAs<SmartFilledComponent>(name, "preset-viewer", "");
        set.SetInputRestrictions(std::string(FileNameCharacters));
        mSets.emplace_back(label, &set);
    }
}

void PresetInfoViewer::InitAsynchronouslyAtTheEnd()
{
    SmartComponent::InitAsynchronouslyAtTheEnd();
    UpdateInfo();
    // UpdateInfo normally ends with this call, but it returns early when there is no browser view,
    // and the fields still need their enabled state then.
    UpdateEditState();
}

//==============================================================================
bool PresetInfoViewer::IsEditable() const
{
    // One factory preset is enough to lock a whole selection outside sound design mode: with three
    // rows selected and one of them factory, none can be edited.
    if (mPresetNames.size() >= 2 && mEditInfo.hasFactoryPreset && !IsSoundDesignMode())
        return false;
    // A preset without a row (deleted elsewhere, or never saved) has no file an edit could go to.
    if (mPresetNames.size() <= 1 && mEditInfo.keys.empty())
        return false;
    // Tested after the missing key above, so sound design mode lifts the factory restriction but
    // does not make a single preset without a row editable.
    if (IsSoundDesignMode())
        return true;
    // A factory preset may be edited only as a playlist's own copy.
    return !(mEditInfo.hasFactoryPreset && !mEditInfo.hiddenInBrowser);
}

// Sets the enabled state of the fields from one switch, with two exceptions: the name is off for
// several presets, since they cannot share one, and both name and bank are off while a playlist's
// own preset is loaded. Switching off also raises DisableEdit, on each call and not just on a
// change.
void PresetInfoViewer::SetEditable(bool on)
{
    if (mNameEditor == nullptr)
        return;
    const bool locked = mPresetManager->GetCurrentPresetState().mPreset.mId.mPlaylistPreset != 0;
    mNameEditor->setEnabled(on && mPresetNames.size() <= 1 && !locked);
    mPackSelector->setEnabled(on && !locked);
    for (juce::Component* field : std::initializer_list<juce::Component*> {
             mCommentsEditor, mTypeSelector, mCharacteristics, mSoundDesignerEditor, mArtistEditor })
        if (field != nullptr)
            field->setEnabled(on);

    // The characteristics are filled again only when the flag flips, because filling replaces the
    // entries of the list and of the sets.
    if (on != mLastElementShown)
    {
        mLastElementShown = on;
        mCharacteristics->SetLastElement(on);
        FillCharacteristics(mEditInfo);
    }
    // The key is kept as text in the record. A negative reading is clamped to 0 before the cast,
    // which would otherwise wrap it to a huge unsigned number; 0 then selects the longer limits.
    if (on)
        ApplyNameLimits(static_cast<std::uint32_t>(std::max<std::int64_t>(
            0, PresetQuery::ReadDecimal(mEditInfo.instrumentKey.c_str()))));
    else
        mDisableEdit();
}

// The short-name instrument gets 13 characters for the name and 20 for the bank, others 32 and 24.
// These limits leave no room for the modified mark, unlike the ones OnPresetLoaded sets.
void PresetInfoViewer::ApplyNameLimits(std::uint32_t instrumentKey)
{
    const bool shortNames = instrumentKey == kShortNamesKey;
    mNameEditor->SetInputRestriction(shortNames ? 13 : 32, std::string(FileNameCharacters));
    if (TextBox* text = mPackSelector->GetTextBox())
        text->SetInputRestriction(shortNames ? 20 : 24, std::string(FileNameCharacters));
}

// Works from mEditInfo and mPresetNames, so it has to be called after they change, not before.
void PresetInfoViewer::UpdateEditState()
{
    // The preset record carries no flag that forbids editing on its own: the permission decides.
    SetEditable(IsEditable());
    if (mPackSelector != nullptr && mPresetManager->GetCurrentPresetState().mPreset.mId.mPlaylistPreset != 0)
        mPackSelector->setEnabled(false);
}

//==============================================================================
void PresetInfoViewer::UpdateInfo()
{
    PresetBrowserController& controller = Controller();
    if (controller.GetBrowserView() == nullptr || mNameEditor == nullptr)
        return;
    PresetBrowserModel* model = controller.GetModel();
    const IPresetBrowserView& view = *controller.GetBrowserView();
    const std::vector<std::int32_t> rows = view.GetSelectedRows();
    // With no row or one row selected, the panel describes the loaded preset and not the selected
    // row; the selection counts from two rows on. A missing model also leads here, since the other
    // branch reads its results.
    if (rows.size() <= 1 || model == nullptr)
    {
        const PresetDataId current = mPresetManager->GetCurrentPresetState().mPreset.mId;
        PresetEditInfo record;
        record.name = current.mName;
        record.instrumentKey = std::to_string(current.mInstrumentKey);
        record.comment = current.mComment;
        record.typeName = current.mType;
        record.subtypeName = current.mSubtype;
        record.bankName = current.mPackName;
        record.favourite = current.mIsFavorite ? "1" : "0";
        record.soundDesigner = current.mSoundDesigner;
        record.artist = current.mArtist;
        record.hasFactoryPreset = current.mIsFactory;
        record.hiddenInBrowser = current.mPlaylistPreset != 0;
        record.characteristics = current.mCharacteristics;
        if (model != nullptr && !model->currentPresetPath.empty())
            record.filePath = model->currentPresetPath;
        PresetEditTarget target { &controller, {} };
        // GetPresetKey stands first so that it runs even without a model: target.summary becomes
        // mEditInfo either way. The keys are read only after it has succeeded.
        if (target.GetPresetKey(record) && model != nullptr)
        {
            // The keys and stored characteristics come from the row the record resolved to.
            const PresetEditInfo stored(PresetQuery::ReadDecimal(target.summary.keys.front().c_str()),
                                           model->GetDatabase());
            target.summary.typeKey = stored.typeKey;
            target.summary.subtypeKey = stored.subtypeKey;
            target.summary.bankKey = stored.bankKey;
            target.summary.filePath = stored.filePath;
            // The characteristics stored in the database replace those of the loaded state, so
            // that SaveChanges later compares the user's selection with what is really stored.
            CharacteristicsByType characteristics;
            target.ReadCharacteristics(characteristics, -1);
            target.summary.characteristics = characteristics;
        }
        mEditInfo = target.summary;
        // One name is set even when no row is selected, so a size of 1 stands for the
        // single-preset case in the rest of the class.
        mPresetNames = { mEditInfo.name };
        if (mPlaylistTitle != nullptr)
            if (IPlaylistController* playlists = controller.GetPlaylistController())
            {
                const PlaylistEntry entry = playlists->GetEntry(playlists->GetCurrentIndex());
                // The title changes only when the playlist's current entry is a preset, not a
                // song, with the loaded preset's name, for example "Live: Warm Pad". Otherwise the
                // text already there stays.
                if (!entry.isSong && !entry.preset.presetName.empty() && entry.preset.presetName == current.mName)
                    mPlaylistTitle->SetText(playlists->GetCurrentPlaylistName() + ": "
                                            + (entry.preset.presetName.empty() ? "No preset" : entry.preset.presetName));
            }
    }
    else
    {
        std::vector<std::int64_t> keys;
        mPresetNames.clear();
        // Row numbers outside the present results are dropped: rows 0, 4 and 12 with ten results
        // give two keys and two names. Both lists are filled together, so their sizes agree.
        for (const std::int32_t row : rows)
            if (row >= 0 && static_cast<std::size_t>(row) < model->results.size())
            {
                const BrowserPresetRecord& result = model->results[static_cast<std::size_t>(row)];
                keys.push_back(result.presetKey);
                mPresetNames.push_back(result.mName);
            }
        PresetEditInfo record;
        record.Fill(keys, model->GetDatabase());
        mEditInfo = record;
    }
    ShowInfo(mEditInfo);
    // Tells SavePreset whether the fields have to be written before it raises the Save signal.
    mEditPending = IsEditable();
    UpdateEditState();
}

// A single preset's names come straight from the record; for several they are read through an edit
// target built from the record. Flatten merges the types, so a name appears once.
std::vector<std::string> PresetInfoViewer::ShownCharacteristics(const PresetEditInfo& record) const
{
    if (mPresetNames.size() < 2)
        return Flatten(record.characteristics);
    PresetEditTarget target { &Controller(), record };
    CharacteristicsByType all;
    target.ReadCharacteristics(all, -1);
    return Flatten(all);
}

// Fills the fields from a record without changing mEditInfo, which is why a refused edit can be
// undone by showing mEditInfo again. The number of presets comes from mPresetNames, so that must
// be current before the call.
void PresetInfoViewer::ShowInfo(const PresetEditInfo& record)
{
    if (mNameEditor == nullptr)
        return;
    const bool several = mPresetNames.size() >= 2;
    const std::string placeholder = several ? kMultipleSelection : "";
    // The empty text appears while the field holds nothing, as with names that differ. For three
    // presets it is the multiple-selection text followed by " (3)".
    mNameEditor->SetEmptyText(several ? placeholder + " (" + std::to_string(mPresetNames.size()) + ")" : "");
    for (TextBox* box : { mSoundDesignerEditor, mArtistEditor, mCommentsEditor, mTypeSelector->GetTextBox(),
                          mPackSelector->GetTextBox() })
        if (box != nullptr)
            box->SetEmptyText(placeholder);
    FillCharacteristics(record);

    // A field being typed in keeps what the user typed: another instance's change shown meanwhile
    // must not take it away.
    const auto show = [](TextBox* box, const std::string& text) {
        if (box != nullptr && !box->IsEditing())
            box->SetText(text);
    };
    show(mNameEditor, record.name);
    show(mSoundDesignerEditor, record.soundDesigner);
    show(mArtistEditor, record.artist);
    show(mCommentsEditor, record.comment);
    const bool typeDiffers = record.IsMixed(PresetEditInfo::kMixedTypeName)
                             || record.IsMixed(PresetEditInfo::kMixedSubtypeName);
    // The subtype wins over the type, and the type is kept as the category: type Bass with subtype
    // Sub shows Sub, and without a subtype it shows Bass. SaveChanges reads both back and depends
    // on this pairing.
    mTypeSelector->SetText(typeDiffers ? "" : (!record.subtypeName.empty() ? record.subtypeName : record.typeName));
    mTypeSelector->SetCategory(typeDiffers ? "" : record.typeName);
    mPackSelector->SetText(record.IsMixed(PresetEditInfo::kMixedBankName) ? "" : record.bankName);
}

void PresetInfoViewer::FillSet(SmartFilledComponent& set, const std::string& label,
                               const std::vector<std::string>& selected, bool keepRecords)
{
    auto& names = mVocabulary[label];
    // The names are a reference into the cached vocabulary, so the add entry stays there between
    // calls. Without the look at the last name, each refill would append another one. Code that
    // reads the selected names must leave this entry out.
    if (mEditableCharacteristics && (names.empty() || names.back() != SimpleFilledComponent::kAddEntryText))
        names.push_back(SimpleFilledComponent::kAddEntryText);
    set.SetEntries(names, mPresetNames.size() >= 2 ? 1 : 0, !keepRecords);
    set.SetSelectedNames(selected, true);
}

// The panel's list receives just the preset's own names, all selected, while each set receives its
// full vocabulary with those same names selected in it.
void PresetInfoViewer::FillCharacteristics(const PresetEditInfo& record)
{
    if (mCharacteristics == nullptr)
        return;
    const std::vector<std::string> names = ShownCharacteristics(record);
    mCharacteristics->SetEntries(names, mPresetNames.size() >= 2 ? 1 : 0, true);
    mCharacteristics->SetSelectedNames(names, true);
    // The vocabulary is read from the controller on first use and then reused; emptying it is how
    // other methods force a fresh read.
    if (mVocabulary.empty())
        FillVocabulary();
    for (const auto& [label, set] : mSets)
        FillSet(*set, label, names, false);
}

void PresetInfoViewer::FillVocabulary()
{
    CharacteristicsMap byType;
    Controller().GetCharacteristicsByType(byType);
    mVocabulary.clear();
    // The index operator makes an empty list for a type that has no characteristics, so each label
    // gets an entry and the vocabulary no longer counts as unread.
    for (const auto& [label, set] : kSetNames)
        mVocabulary[label] = byType[label];
}

void PresetInfoViewer::ReloadAllCharacteristics()
{
    mVocabulary.clear();
    FillVocabulary();
    // Comes last because it refills the sets from the vocabulary just read.
    UpdateInfo();
}

// A value above 0 adds the name, 0 or less removes it. The list is then rebuilt from what the sets
// have selected, so the sets have the last word, and a name selected in two of them is listed
// once.
void PresetInfoViewer::AddOrRemoveCharacteristicsView(const std::string& name, int added)
{
    mCharacteristics->AddOrRemoveName(added > 0, name, true, false);
    std::vector<std::string> selected;
    for (const auto& [label, set] : mSets)
    {
        const auto names = set->GetSelectedNames();
        selected.insert(selected.end(), names.begin(), names.end());
    }
    selected = SortedNames(std::move(selected));
    mCharacteristics->SetEntries(selected, mPresetNames.size() >= 2 ? 1 : 0, false);
    mCharacteristics->SetSelectedNames(selected, false);
    SaveChanges();
}

// Changes the name in those sets that offer it, then makes every shown button agree with the names
// selected in the panel's list. The sets must be right before the save, since SaveChanges reads
// the selection from them and not from the list.
void PresetInfoViewer::AddOrRemoveCharacteristicsSet(const std::string& name, int added)
{
    const std::vector<std::string> listed = mCharacteristics->GetSelectedNames();
    for (const auto& [label, set] : mSets)
    {
        const auto names = set->GetNames();
        if (std::find(names.begin(), names.end(), name) != names.end())
            set->AddOrRemoveName(added > 0, name, true, false);
    }
    for (const auto& [label, set] : mSets)
        for (std::size_t i = 0; i < set->GetShownCount(); ++i)
            if (EditableButton* entry = set->GetEntry(i))
            {
                entry->SetToggleState(std::find(listed.begin(), listed.end(), entry->GetText()) != listed.end());
                entry->repaint();
            }
    SaveChanges();
}

//==============================================================================
void PresetInfoViewer::ShowCanceled(const std::string& message)
{
    // Until the popup has been looked up in InitAfterAllGUILoaded, the log is the one place the
    // message can go.
    if (mMessage == nullptr)
    {
        CLog::LogError("Preset", "Operation canceled: ", message);
        return;
    }
    // DeletePresets uses the same popup with a second button, so it is reset before each use.
    mMessage->Reset();
    mMessage->SetTitleText("Operation canceled");
    mMessage->SetMessage(message);
    mMessage->SetButton(1, "Ok", [] { return true; }, true);
    mMessage->GetComponent()->OpenComponent();
}

// Moves the focus to the result list only if the panel or one of its children holds it, so a save
// started from elsewhere does not take the focus away from where the user is.
void PresetInfoViewer::FocusResultsWhenInside()
{
    if (!hasKeyboardFocus(true))
        return;
    if (IPresetBrowserView* view = Controller().GetBrowserView())
        view->FocusResultList();
}

// Reads the fields into a copy of mEditInfo, has it checked, writes it to each key and then
// refreshes the loaded preset, the lists and the panel. False means the edit was refused before
// any preset was written, and in the refusals with a message the fields go back to mEditInfo. A
// failed write is logged and the refresh still runs.
bool PresetInfoViewer::SaveChanges()
{
    PresetBrowserController& controller = Controller();
    if (!DatabaseReady() || mPresetNames.empty() || mNameEditor == nullptr)
        return false;
    const bool several = mPresetNames.size() >= 2;
    // ShowInfo leaves the name, designer, artist and comment boxes alone while they are being
    // edited, so open edits are ended before anything is shown again.
    for (TextBox* box : { mNameEditor, mTypeSelector->GetTextBox(), mPackSelector->GetTextBox(), mSoundDesignerEditor,
                          mArtistEditor, mCommentsEditor })
        if (box != nullptr && box->IsEditing())
            box->FinishEditing();
    // The preset's row went (another instance deleted it): an edit would write nothing.
    if (mEditInfo.keys.empty())
    {
        ShowCanceled(kPresetGone);
        ShowInfo(mEditInfo);
        return false;
    }

    std::string bank = Trimmed(TextOf(mPackSelector->GetTextBox()));
    std::string name = TextOf(mNameEditor);
    // OnPresetLoaded shows the name followed by the modified mark. The mark is cut off here or it
    // would be saved as part of the name; trimming afterwards removes a blank left in front of it.
    if (!kModifiedMark.empty() && name.size() >= kModifiedMark.size()
        && name.compare(name.size() - kModifiedMark.size(), kModifiedMark.size(), kModifiedMark) == 0)
        name.resize(name.size() - kModifiedMark.size());
    name = Trimmed(name);
    mPackSelector->SetText(bank);

    std::string type = mTypeSelector->GetCategory();
    std::string subtype = Trimmed(TextOf(mTypeSelector->GetTextBox()));
    const auto instrument = static_cast<std::uint32_t>(
        std::max<std::int64_t>(0, PresetQuery::ReadDecimal(mEditInfo.instrumentKey.c_str())));
    // A subtype with no category gets its type from the instrument's vocabulary. An instrument key
    // of 0, which a negative key is also clamped to, is replaced by 82 for this lookup. If no
    // parent is found, the type stays empty.
    if (type.empty() && !subtype.empty())
        if (const auto parent = FindTypeOfSubtype(instrument != 0 ? instrument : 82, subtype))
            type = std::string(*parent);
    // A preset without a subtype shows its type in the text box, so Bass with category Bass means
    // type Bass and no subtype.
    if (subtype == type)
        subtype.clear();
    mTypeSelector->SetNewEntryMode(false);
    mTypeSelector->SetText(!subtype.empty() ? subtype : type);
    mTypeSelector->SetCategory(type);

    // Starting from a copy carries over what the panel has no field for, such as the keys, the
    // instrument and the favourite flag.
    PresetEditInfo edited = mEditInfo;
    edited.name = name;
    mNameEditor->SetText(name);
    edited.comment = TextOf(mCommentsEditor);
    edited.typeName = type;
    edited.subtypeName = subtype;
    edited.bankName = bank;
    // The key belongs to the old bank name and must not travel with a new one.
    if (bank != mEditInfo.bankName)
        edited.bankKey.clear();
    edited.soundDesigner = Trimmed(TextOf(mSoundDesignerEditor));
    if (mArtistEditor != nullptr)
    {
        edited.artist = Trimmed(TextOf(mArtistEditor));
        // An empty artist box can mean "untouched" or "removed on purpose"; this flag tells them
        // apart. It is used up here, so it counts for one save.
        edited.clearArtist = mArtistCleared;
        mArtistCleared = false;
    }
    // Emptied keys are passed over by the loop below, so any mixed bits they have stay set and the
    // presets keep their own types.
    if (several && subtype.empty())
    {
        edited.typeKey.clear();
        edited.subtypeKey.clear();
    }
    // A differing field left empty keeps each preset's own value.
    const std::pair<PresetEditInfo::MixedBit, const std::string*> differing[] = {
        { PresetEditInfo::kMixedName, &edited.name },
        { PresetEditInfo::kMixedTypeKey, &edited.typeKey },
        { PresetEditInfo::kMixedTypeName, &edited.typeName },
        { PresetEditInfo::kMixedSubtypeKey, &edited.subtypeKey },
        { PresetEditInfo::kMixedSubtypeName, &edited.subtypeName },
        { PresetEditInfo::kMixedBankKey, &edited.bankKey },
        { PresetEditInfo::kMixedBankName, &edited.bankName },
        { PresetEditInfo::kMixedSoundDesigner, &edited.soundDesigner },
        { PresetEditInfo::kMixedArtist, &edited.artist },
        { PresetEditInfo::kMixedComment, &edited.comment },
    };
    // The enumerators are bit positions, not masks: position 3 gives 1u << 3, which is 8. If three
    // presets have different comments, an empty comment box leaves the bit set, while typing
    // Bright clears it so that the text applies to all three.
    for (const auto& [bit, value] : differing)
        if (!value->empty())
            edited.mixedBits &= ~(1u << bit);
    const bool keepNames = several && edited.IsMixed(PresetEditInfo::kMixedName);

    std::string message;
    // The check compares the edit with the baseline and supplies the message. Nothing has been
    // written at this point, so showing mEditInfo again is enough to take the edit back.
    if (!controller.CheckPresetInfoEdit(edited, mEditInfo, message))
    {
        ShowCanceled(message);
        ShowInfo(mEditInfo);
        return false;
    }
    // The shown preset's row may have been renamed or moved by another instance since it was
    // shown, and its key given to another preset once it was deleted: the edit goes to the
    // preset shown, wherever it is now, or nowhere.
    const std::vector<std::string> keys = mEditInfo.keys;
    if (!several && !controller.IsSamePresetRow(PresetQuery::ReadDecimal(keys.front().c_str()), mEditInfo.filePath))
    {
        ShowCanceled(kPresetGone);
        ShowInfo(mEditInfo);
        return false;
    }
    // One preset's file gets only what was changed here, over what it holds now.
    PresetEditInfo written = edited;
    // The bits are set on a separate copy because edited becomes mEditInfo below, and ShowInfo
    // blanks the type and the bank when their bits are set.
    if (!several)
        KeepUnchangedFields(written);

    bool changesRecorded = false;
    for (const auto& [label, set] : mSets)
        changesRecorded = changesRecorded || !set->GetChangeRecords().empty();
    // Several presets can hold different characteristics, so only recorded changes count there.
    // For one preset the whole selection is compared with the stored one; both sides are sorted,
    // so Warm, Dark against Dark, Warm is no change.
    const bool handOver = several ? changesRecorded : SelectedCharacteristics() != Flatten(mEditInfo.characteristics);
    if (handOver)
    {
        CharacteristicsByType selected;
        CharacteristicsSelection changes;
        for (const auto& [label, set] : mSets)
        {
            for (const std::string& characteristic : set->GetSelectedNames())
                if (characteristic != SimpleFilledComponent::kAddEntryText)
                    selected[label].push_back(characteristic);
            for (const auto& record : set->GetChangeRecords())
                changes[label].emplace_back(record.mName, record.mAdded);
        }
        PresetEditTarget target { &controller, edited };
        // One preset receives its complete selection. Several receive an empty selection and the
        // list of additions and removals, so that names the user did not touch can stay as they
        // are in each preset.
        target.ApplyCharacteristicsEdit(several ? CharacteristicsByType {} : selected, changes);
    }
    PresetBrowserModel* model = controller.GetModel();
    bool applied = true;
    // The call stands before the "&& applied" so that one failure does not short-circuit it and
    // skip the remaining presets.
    for (const std::string& key : keys)
        applied = controller.ApplyPresetInfo(written, key, handOver) && applied;
    if (!applied)
        CLog::LogError("Preset", "The edit could not be written to every selected preset");
    // The loaded preset follows a move another instance made before this edit, and shows what
    // its file now holds: this edit and the other's.
    if (!several)
        controller.FollowLoadedPreset();
    // The paths are read from the database after the edit, so a rename is already in them. A
    // loaded preset with an empty path matches nothing.
    bool currentEdited = false;
    for (const std::string& key : keys)
        currentEdited = currentEdited
                        || (!model->currentPresetPath.empty()
                            && PresetEditInfo(PresetQuery::ReadDecimal(key.c_str()), model->GetDatabase()).filePath
                                   == model->currentPresetPath);
    if (currentEdited)
    {
        // The edited preset follows its file (renamed or moved by the edit), before the list's
        // refresh and the load notification read the current preset.
        PresetData stored;
        // If the file can't be read, the current preset's identity stays as it was and no message
        // is posted.
        if (PresetData::ReadPresetFile(model->currentPresetPath, stored, 0))
        {
            mPresetManager->SetCurrentPresetId(stored.mId, 0);
            mPresetManager->PostMessage(IPresetManager::kMessagePresetModified);
        }
    }
    // A value the edit replaced may be used by no preset now: the filter lists must not offer it.
    model->DeleteOrphanRows(true);

    controller.UpdateSmartFilledControllers(false);
    // An edit of several presets that left their differing names alone refreshes the list without
    // announcing a loaded preset.
    if (keepNames)
        controller.UpdatePresetList(true, SelectedRowCount() <= 1);
    else
    {
        controller.UpdatePresetList(true, true);
        mPresetManager->NotifyPresetLoaded();
    }
    // The edit may have stored a characteristic that was new, so the vocabulary is read again
    // before the sets are filled below.
    if (handOver)
    {
        mVocabulary.clear();
        FillVocabulary();
    }
    // The saved edit becomes the baseline, so the next save compares with it and not with the
    // values from before.
    mEditInfo = edited;
    if (several)
        FillCharacteristics(mEditInfo);
    else
    {
        // The fields this edit kept show what the file holds now, another instance's change too.
        const PresetEditInfo now(PresetQuery::ReadDecimal(keys.front().c_str()), model->GetDatabase());
        // If only the comment was changed, the name's bit is set in the written copy and the name
        // is taken from the database here. The path is taken regardless, because the next save
        // uses it to recognise the preset's row. With no row left, the edited values stay.
        if (!now.keys.empty())
        {
            for (const auto& [bit, field] : kKeptFields)
                if (written.IsMixed(bit))
                    mEditInfo.*field = now.*field;
            mEditInfo.filePath = now.filePath;
        }
        ShowInfo(mEditInfo);
    }
    FocusResultsWhenInside();
    return true;
}

// The names selected across the sets without the add entry, in the same sorted form as Flatten,
// which SaveChanges compares them with.
std::vector<std::string> PresetInfoViewer::SelectedCharacteristics() const
{
    std::vector<std::string> names;
    for (const auto& [label, set] : mSets)
        for (const std::string& name : set->GetSelectedNames())
            if (name != SimpleFilledComponent::kAddEntryText)
                names.push_back(name);
    return SortedNames(std::move(names));
}

// Compares the edit with mEditInfo and sets the mixed bit of each unchanged field, which marks it
// as one where the file's own value stays. With a new comment and the old name, the name's bit is
// set and the comment's is left alone. It must run before mEditInfo is replaced by the edit.
void PresetInfoViewer::KeepUnchangedFields(PresetEditInfo& edit) const
{
    const auto same = [&](std::string PresetEditInfo::*field) { return edit.*field == mEditInfo.*field; };
    const auto keep = [&edit](bool unchanged, std::initializer_list<PresetEditInfo::MixedBit> bits) {
        if (unchanged)
            for (const PresetEditInfo::MixedBit bit : bits)
                edit.mixedBits |= 1u << bit;
    };
    keep(same(&PresetEditInfo::name), { PresetEditInfo::kMixedName });
    keep(same(&PresetEditInfo::soundDesigner), { PresetEditInfo::kMixedSoundDesigner });
    // An artist removed on purpose may equal an already empty baseline; the flag keeps it from
    // being marked as unchanged.
    keep(same(&PresetEditInfo::artist) && !edit.clearArtist, { PresetEditInfo::kMixedArtist });
    keep(same(&PresetEditInfo::comment), { PresetEditInfo::kMixedComment });
    keep(same(&PresetEditInfo::favourite), { PresetEditInfo::kMixedFavourite });
    keep(same(&PresetEditInfo::bankName), { PresetEditInfo::kMixedBankName, PresetEditInfo::kMixedBankKey });
    // A type and its subtype go together: a subtype alone over another type would name no type.
    keep(same(&PresetEditInfo::typeName) && same(&PresetEditInfo::subtypeName),
         { PresetEditInfo::kMixedTypeName, PresetEditInfo::kMixedTypeKey, PresetEditInfo::kMixedSubtypeName,
           PresetEditInfo::kMixedSubtypeKey });
}

//==============================================================================
void PresetInfoViewer::SavePreset(int value)
{
    if (value == 0)
        return;
    // With no edit pending there is nothing to write, and Save is raised with mInfoSaved off.
    // Otherwise mInfoSaved is on just while the signal runs, so its receivers can tell the cases
    // apart, and a refused edit raises no signal.
    if (!mEditPending)
    {
        mInfoSaved = false;
        mSave();
        return;
    }
    if (SaveChanges())
    {
        mInfoSaved = true;
        mSave();
        mInfoSaved = false;
    }
}

void PresetInfoViewer::SaveAndLoadNextPreset()
{
    // The save comes first because loading another preset changes the current preset that the edit
    // belongs to.
    SaveChanges();
    Controller().LoadNextPreset(false);
}

void PresetInfoViewer::DeletePresets()
{
    if (!DatabaseReady() || mMessage == nullptr)
        return;
    // Pending edits are dropped before the question is asked: the fields go back to mEditInfo, and
    // with the flag off a later SavePreset does not write them.
    if (mEditPending)
    {
        ShowInfo(mEditInfo);
        mEditPending = false;
        UpdateEditState();
    }
    mMessage->Reset();
    mMessage->SetTitleText("Delete Presets");
    const std::size_t count = mPresetNames.size();
    // Deleting needs the same permission as editing, so a factory preset outside sound design mode
    // leads to the refusal below.
    if (IsEditable() && count >= 1)
    {
        mMessage->SetMessage("Are you sure you want to delete " + std::to_string(count) + " preset"
                             + (count >= 2 ? "s" : "") + "?");
        // The popup outlives a viewer taken out of the view.
        mMessage->SetButton(1, "Ok", [self = juce::Component::SafePointer<PresetInfoViewer>(this)] {
            // The deletion happens when the button is pressed and goes by the controller's
            // selection at that moment. The pointer turns null once the viewer is destroyed.
            if (self != nullptr)
                self->Controller().DeleteSelectedPresets();
            return true;
        }, true);
        mMessage->SetButton(2, "Cancel", [] { return true; }, true);
    }
    else
    {
        mMessage->SetMessage("You are not allowed to delete the selected presets");
        mMessage->SetButton(1, "Ok", [] { return true; }, true);
    }
    mMessage->GetComponent()->OpenComponent();
}

// Returning true tells JUCE that the key was used; false lets it travel on to the parent. The
// shortcuts work in sound design mode only and match lower-case letters, so a typed capital Q is
// passed on.
bool PresetInfoViewer::keyPressed(const juce::KeyPress& key)
{
    if (!IsSoundDesignMode() || !isVisible())
        return false;
    const juce::juce_wchar c = key.getTextCharacter();
    // Brings the pending state back in line with the permission, for example after z has switched
    // it off, and ends an edit of the bank's text.
    if (c == 'q')
    {
        const bool editable = IsEditable();
        if (editable != mEditPending)
        {
            mEditPending = editable;
            UpdateEditState();
        }
        if (TextBox* text = mPackSelector->GetTextBox(); text != nullptr && text->IsEditing())
            text->FinishEditing();
        return true;
    }
    if (c == 'z')
    {
        SaveChanges();
        if (mEditPending || IsEditable())
        {
            // The edit has just been handled, so a following SavePreset raises its signal without
            // writing again.
            mEditPending = false;
            UpdateEditState();
        }
        return true;
    }
    if (c == 'd')
    {
        // Unlike SaveAndLoadNextPreset, this moves on without saving the fields.
        Controller().LoadNextPreset(false);
        return true;
    }
    return false;
}

//==============================================================================
void PresetInfoViewer::onSmartComponentEditingEnded(DeclarativeUI::SmartComponent* component, bool validated)
{
    // An abandoned edit is not saved; just the focus goes back to the results.
    if (!validated)
    {
        FocusResultsWhenInside();
        return;
    }
    // The null check matters because a null component would equal a missing artist field. The flag
    // has to be set before SaveChanges, which uses it up.
    if (component == mArtistEditor && mArtistEditor != nullptr)
        mArtistCleared = Trimmed(mArtistEditor->GetText()).empty();
    SaveChanges();
}

// Refreshes just the name and its mark after a load. With several rows selected the name box
// belongs to the selection and is left alone.
void PresetInfoViewer::OnPresetLoaded()
{
    if (mNameEditor == nullptr || mPresetManager->FindPresetBrowserController() == nullptr || SelectedRowCount() > 1)
        return;
    const PresetDataId current = mPresetManager->GetCurrentPresetState().mPreset.mId;
    const bool shortNames = current.mInstrumentKey == kShortNamesKey;
    // One character more than the 13 and 32 of ApplyNameLimits, and the mark's characters are
    // allowed too, because the text set below can end with the mark. SaveChanges removes it again.
    mNameEditor->SetInputRestriction(shortNames ? 14 : 33, std::string(FileNameCharacters) + kModifiedMark);
    mNameEditor->SetText(current.mName + mPresetManager->GetModifiedMarker());
}

} // namespace Corvell::JuceCorvellLib
