#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class BrowserCombobox;
class IMessagePopup;
class PresetBrowserController;
class SmartFilledComponent;
class TextBox;

/** The browser panel that shows and edits the descriptive data of the current preset, or of the
    presets selected together in the result list ("preset-viewer"). Edits go to the files and the
    database through the browser controller:
    @code
    viewer.UpdateInfo();             // the current preset, or the combined record of the selection
    nameEditor.SetText("Warm Keys"); // or the user types and validates
    viewer.SaveChanges();            // refused edits show "Operation canceled"
    @endcode
    With several presets, a field left empty keeps each preset's own value; characteristics are
    handed over only when a set recorded a change. Message thread only. */
class PresetInfoViewer : public DeclarativeUI::SmartComponent,
                         public DeclarativeUI::ISmartComponentListener,
                         public IPresetManager::IListener
{
public:
    static constexpr const char* kCharacteristicsList = "preset_viewer_characteristics";
    static constexpr const char* kCommentsEditor = "Preset Comments Editor";
    static constexpr const char* kNameEditor = "Preset Name Editor";
    static constexpr const char* kSoundDesignerEditor = "Preset Sound Designer Editor";
    static constexpr const char* kArtistEditor = "Preset Artist Editor";
    static constexpr const char* kTypeSelector = "Preset Type Selector";
    static constexpr const char* kPackSelector = "Preset Pack Selector";
    static constexpr const char* kPlaylistTitle = "Preset Playlist Title";
    static constexpr const char* kMultipleSelection = "Multiple Selection";

    /** Throws std::runtime_error without a browser controller. */
    static std::unique_ptr<PresetInfoViewer> Create(const XmlNode& node, const std::string& name,
                                                    DeclarativeUI::SShared& shared, IPresetManager* presetManager);

    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet". */
    PresetInfoViewer(const std::string& name, IPresetManager* presetManager);
    ~PresetInfoViewer() override;

    /** Finds the editors; throws std::runtime_error for a missing required one. */
    void UpdateAfterChildrenLoading() override;
    /** Finds "MessagePopup" and the three characteristic sets (required). */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void InitAsynchronouslyAtTheEnd() override;
    bool keyPressed(const juce::KeyPress& key) override;

    void UpdateInfo();
    void ShowInfo(const PresetEditInfo& record);
    /** Returns whether the edit was applied. */
    bool SaveChanges();
    bool IsEditable() const;
    void SetEditable(bool on);
    void UpdateEditState();
    void DeletePresets();
    void SavePreset(int value);
    void SaveAndLoadNextPreset();
    void AddOrRemoveCharacteristicsView(const std::string& name, int added);
    void AddOrRemoveCharacteristicsSet(const std::string& name, int added);
    void ReloadAllCharacteristics();

    // ISmartComponentListener
    void onSmartComponentEditingEnded(DeclarativeUI::SmartComponent* component, bool validated) override;
    // IPresetManager::IListener
    void OnPresetListChanged() override {}
    void OnPresetLoaded() override;

    const PresetEditInfo& GetEditInfo() const noexcept { return mEditInfo; }
    const std::vector<std::string>& GetShownPresetNames() const noexcept { return mPresetNames; }
    bool IsEditPending() const noexcept { return mEditPending; }
    bool HasEditableCharacteristics() const noexcept { return mEditableCharacteristics; }
    void SetEditableCharacteristics(bool editable) noexcept { mEditableCharacteristics = editable; }
    /** Set while "Save" is emitted after a successful keyboard save. */
    bool IsInfoSaved() const noexcept { return mInfoSaved; }
    const std::map<std::string, std::vector<std::string>>& GetVocabulary() const noexcept { return mVocabulary; }
    /** The characteristic sets: label and list, in the order Styles, Genres, Characteristics. */
    const std::vector<std::pair<std::string, SmartFilledComponent*>>& GetSets() const noexcept { return mSets; }
    void SetMessagePopup(IMessagePopup* popup) noexcept { mMessage = popup; }

    SmartFilledComponent* mCharacteristics = nullptr;
    TextBox* mCommentsEditor = nullptr;
    TextBox* mNameEditor = nullptr;
    TextBox* mSoundDesignerEditor = nullptr;
    TextBox* mArtistEditor = nullptr;
    BrowserCombobox* mTypeSelector = nullptr;
    BrowserCombobox* mPackSelector = nullptr;
    DeclarativeUI::SmartComponent* mPlaylistTitle = nullptr;

private:
    PresetBrowserController& Controller() const;
    std::size_t SelectedRowCount() const;
    bool IsSoundDesignMode() const;
    bool DatabaseReady() const;
    /** The record's characteristics, or those of every selected preset with two or more. */
    std::vector<std::string> ShownCharacteristics(const PresetEditInfo& record) const;
    void FillCharacteristics(const PresetEditInfo& record);
    void FillSet(SmartFilledComponent& set, const std::string& label, const std::vector<std::string>& selected,
                 bool keepRecords);
    void FillVocabulary();
    void ApplyNameLimits(std::uint32_t instrumentKey);
    void ShowCanceled(const std::string& message);
    void FocusResultsWhenInside();
    /** The characteristics chosen in the three sets, sorted. */
    std::vector<std::string> SelectedCharacteristics() const;
    /** Sets the mixed bit of every field `edit` leaves as the panel showed it: the preset's file
        keeps its own value there, which another instance may have written meanwhile. */
    void KeepUnchangedFields(PresetEditInfo& edit) const;
    std::vector<DeclarativeUI::SmartComponent*> Fields() const;

    IPresetManager* mPresetManager = nullptr;
    PresetBrowserController* mController = nullptr;
    PresetEditInfo mEditInfo;
    std::vector<std::string> mPresetNames;
    bool mEditPending = false;
    bool mEditableCharacteristics = true;
    bool mArtistCleared = false;
    bool mInfoSaved = false;
    bool mLastElementShown = false;
    IMessagePopup* mMessage = nullptr;
    std::vector<std::pair<std::string, SmartFilledComponent*>> mSets;
    std::map<std::string, std::vector<std::string>> mVocabulary;
    boost::signals2::signal<void()> mSave;
    boost::signals2::signal<void()> mSaveAs;
    boost::signals2::signal<void()> mDisableEdit;
};

} // namespace Corvell::JuceCorvellLib
