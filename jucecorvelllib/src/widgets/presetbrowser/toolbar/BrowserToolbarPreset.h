#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/SavePopupListener.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/dialogs/PopupsHelper.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetPopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
class UIBuilder;
} // namespace DeclarativeUI

namespace SoundDesignManager
{
class SoundDesignerWindow;
} // namespace SoundDesignManager

class ATopLevelComponent;
class Button;
class PresetBrowserController;
class PresetSavePopup;

/** The preset strip of the editor ("browser_toolbar_preset"): it shows the current preset's
    name (with "*" while edited), steps to the previous or next result and loads the step
    once the presses settle, saves and saves as, marks the favourite, and opens the settings
    and preset-info menus. It holds no preset data: everything comes from the preset manager
    and the browser controller, whose absence throws std::runtime_error "The preset Browser
    Controller hasn't been created yet".
    @code
    <browser_toolbar_preset title="ToolbarPreset" extension="ksp" preset-load-delay="10">
      <button title="Toolbar_Preset_Preset"/> <button title="Toolbar_Settings_Button"/>
      <button title="Toolbar_Preset_Previous"/> <button title="Toolbar_Preset_Next"/>
      <button title="Toolbar_Preset_Favorite"/>
    </browser_toolbar_preset>
    @endcode
    The menu sections are virtual so that derived toolbars replace them; every entry runs
    its action as the entry's own callback (AddMenuEntry). Menus open through the shared
    menu runner, file choosers through IFileChooser. Message thread only. */
class BrowserToolbarPreset : public DeclarativeUI::SmartComponent,
                             public DeclarativeUI::ISmartComponentListener,
                             public IPresetManager::IListener,
                             public SavePopupListener,
                             public PopupsHelper,
                             public juce::MultiTimer,
                             public IBrowserToolbarView
{
public:
    static constexpr const char* kNoControllerError = "The preset Browser Controller hasn't been created yet";
    static constexpr const char* kMissingButtonError = "Missing at least one mandatory button";
    static constexpr const char* kProductName = "Keystrand";
    static constexpr const char* kSavePopupName = "PresetSavePopup";
    /** The product's instrument key: the browser's banks, types and display name are its. */
    static constexpr std::int32_t kProductInstrumentKey = 82;
    static constexpr std::int32_t kHostKindLive = 1;
    static constexpr std::int32_t kHostKindProTools = 7;
    static constexpr int kReloadTimer = 0;
    /** The view constant that tells the host application's family (from its name); absent: 0. */
    static constexpr const char* kHostKindConstant = "__HOST_KIND__";

    /** What a save asks for; the controller may turn it into a save as and set its slot. */
    struct SaveRequest
    {
        bool saveAs = false;
        std::int32_t slot = 0;
    };

    /** Reads the node's attributes (writing the extensions to the controller first) and makes
        the toolbar; the host kind, standalone flag and slot come from `shared`. */
    static std::unique_ptr<BrowserToolbarPreset> Create(const XmlNode& node, const std::string& name,
                                                        IPresetManager* presetManager, DeclarativeUI::SShared& shared,
                                                        DeclarativeUI::UIBuilder* builder);

    /** `presetManager` may be null (every controller access then throws); it must outlive the
        toolbar. `slot` 0 is the main toolbar. */
    BrowserToolbarPreset(const std::string& name, IPresetManager* presetManager, bool isStandalone,
                         std::int32_t hostKind, std::int32_t slot);
    ~BrowserToolbarPreset() override;

    BrowserToolbarPreset(const BrowserToolbarPreset&) = delete;
    BrowserToolbarPreset& operator=(const BrowserToolbarPreset&) = delete;

    // --- SmartComponent ---
    /** Image folders and variants; the main toolbar registers with the controller and finds
        its buttons (CException "Missing at least one mandatory button" without the five). */
    void UpdateAfterChildrenLoading() override;
    /** Binds the shared popups, the browser panel and the mandatory "PresetSavePopup" (main
        toolbar), then shows the current preset once. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    bool keyPressed(const juce::KeyPress& key) override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    // --- ISmartComponentListener ---
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    // --- IPresetManager::IListener ---
    void OnPresetListChanged() override {}
    void OnPresetLoaded() override;
    void OnPresetLoadingFinished() override;
    /** The current preset changed: `part` 0 with `child` -1 shows `element` itself. */
    void OnPresetModified(const PresetDataId& element, int part, int child) override;

    // --- SavePopupListener ---
    /** Saves through the controller; `confirmed` (the popup's answer) changes nothing. */
    void PopupSaveOk(const PresetDataId& record, bool confirmed) override;
    void PopupSaveClosed() override;

    // --- juce::MultiTimer ---
    void timerCallback(int timerId) override;

    // --- IBrowserToolbarView ---
    /** Shows the current preset's name and favourite mark again. */
    void Refresh() override;
    void ShowLoadedPreset() override;
    /** The save popup or its message popup is visible and showing. */
    bool IsPopupShown() const override;
    void ShowLiked(bool liked) override;
    /** A save the controller could not do plainly: the save popup for `target`, part `part`. */
    void ShowSaveAsPopup(const PresetDataId& target, std::int32_t part) override;

    // --- The toolbar's own operations, in slot order ---
    /** A file of the backup extension chosen for import; it owns the wait notice from then on. */
    virtual void ImportBackupFile(const std::wstring& path);
    virtual void ShowPresetMenu();
    /** 0 prepared and handed over, 1 file missing, 2 newer version. */
    virtual void OnPresetLoadResult(std::int32_t code);
    virtual void RefreshFavoriteButton();
    virtual void PublishPresetName();
    virtual void AfterPresetLoaded() {}
    virtual void Save(SaveRequest request);
    virtual void OnNewPreset() {}
    virtual bool VetoNextStep() { return false; }
    virtual bool VetoPreviousStep() { return false; }
    virtual void UpdateBanner();
    virtual void SetInstrumentsImagePath(const std::string& path) { (void) path; }
    /** Emits "Save" with 1 for whatever the GUI connects to it. */
    virtual void RequestSave();
    /** True when it added the entry. */
    virtual bool AddNewPresetEntry(juce::PopupMenu& menu);
    virtual void AddSaveEntries(juce::PopupMenu& menu);
    virtual void AddDeleteEntry(juce::PopupMenu& menu);
    virtual void AddOpeningPresetEntry(juce::PopupMenu& menu);
    virtual void AddImportExportEntries(juce::PopupMenu& menu);
    virtual void AddResizeEntries(juce::PopupMenu& menu);
    virtual void AddThemeEntries(juce::PopupMenu& menu);
    virtual void AddAudioSettingsEntry(juce::PopupMenu& menu);
    virtual void AddTutorialsEntry(juce::PopupMenu& menu);
    virtual void AddHelpEntries(juce::PopupMenu& menu);
    virtual void AddAboutEntry(juce::PopupMenu& menu);
    virtual void AddSoundDesignEntries(juce::PopupMenu& menu);
    virtual void AddSettingsMenuEnd(juce::PopupMenu& menu) { (void) menu; }
    virtual void AddPresetInfoSection(juce::PopupMenu& menu) { (void) menu; }
    virtual void AddTagEntries(juce::PopupMenu& menu, const PresetDataId& preset);
    virtual void AddPlaylistEntries(juce::PopupMenu& menu, const PresetDataId& preset);
    virtual void ShowPresetInfoMenu();
    virtual void FocusLibraryButton();
    /** The sound-design tool window for a display area of that size; none where it is not built. */
    virtual std::unique_ptr<SoundDesignManager::SoundDesignerWindow> CreateSoundDesignerWindow(int width, int height);

    // --- Stepping and loading ---
    void LoadNextPreset();
    void LoadPreviousPreset();
    /** Shows the controller's selected preset and (re)starts the reload timer. */
    void PreviousNextReloadTimer();
    void OnNewPresetToLoad(const std::string& path, std::int32_t slot);
    void SetFavoriteButtonState(bool on);
    void UpdatePresetInfoImage(const PresetDataId& record);
    /** The part the toolbar shows: child `slot` of the current preset, else the preset. */
    PresetDataId GetCurrentPartRecord() const;
    /** The record's name with the modified mark, shortened with "..." to the name button. */
    std::string FitPresetName(const PresetDataId& record) const;

    // --- Menus (their sections above) ---
    void ShowSettingsMenu();
    /** Asks before writing the current preset as the opening preset. */
    void ConfirmOpeningPresetChange();
    bool WriteOpeningPreset();
    /** The files a tag or playlist entry acts on: the browser's selected rows (two or more),
        else the preset's own file. */
    std::vector<std::string> GetMenuSelection(const PresetDataId& preset);
    void OpenSoundDesignWindow();
    /** Opens the tutorial editor window over the builder's tutorial action and zone picker;
        nothing when one is open or there is no display. At most one exists. */
    void OpenTutoEditorWindow();
    /** Marks the preset manager's GUI rebuild, copies the GUI files listed for copying and
        has the editor view rebuild 200 ms later; nothing without a builder and its view. */
    void RequestGuiRebuild();

    // --- Export and import ---
    void ExportPresets();
    void ExportBank(const std::string& bankName);
    /** Local time as "%Y%m%d_%Hh%M". */
    static std::string GetExportTimestamp();
    void Import(const std::string& wildcard);
    /** The shared message popup, reset, with `title`, `message` and its default button. */
    void ShowPopupMessage(const std::string& title, const std::string& message);
    /** Where export and import ask for their file; null returns to the toolkit's chooser. */
    void SetFileChooser(IFileChooser* chooser) noexcept { mFileChooser = chooser; }

    /** Appends an entry whose action runs when it is picked; ids are unique within one menu
        tree from BeginMenu on. */
    void AddMenuEntry(juce::PopupMenu& menu, const std::string& text, bool enabled, bool ticked,
                      std::function<void()> action);
    /** Starts the numbering of a new menu tree. */
    void BeginMenu() noexcept { mNextMenuId = 1; }

    // --- State the tests and derived toolbars read ---
    PresetBrowserController& GetController() const;
    IPresetManager* GetPresetManager() const noexcept { return mPresetManager; }
    Button* GetPresetButton() const noexcept { return mPresetButton; }
    Button* GetSettingsButton() const noexcept { return mSettingsButton; }
    Button* GetNextButton() const noexcept { return mNextButton; }
    Button* GetPreviousButton() const noexcept { return mPreviousButton; }
    Button* GetFavoriteButton() const noexcept { return mFavoriteButton; }
    Button* GetLibraryButton() const noexcept { return mLibraryButton; }
    const std::string& GetVersionMessage() const noexcept { return mVersionMessage; }
    const std::string& GetSelectedPresetPath() const noexcept { return mSelectedPresetPath; }
    std::int32_t GetSaveSlot() const noexcept { return mSaveSlot; }
    std::int32_t GetSlot() const noexcept { return mSlot; }
    std::int32_t GetHostKind() const noexcept { return mHostKind; }
    bool IsStandalone() const noexcept { return mIsStandalone; }
    bool IsInlineDelete() const noexcept { return mInlineDelete; }
    bool IsSaveEnabled() const noexcept { return mEnableSave; }
    bool IsUsingPlaylists() const noexcept { return mUsingPlaylists; }
    bool UpdatesFiltersAfterImport() const noexcept { return mUpdateFiltersAfterImport; }
    bool IsAudioSettingsEnabled() const noexcept { return mAudioSettingsEnabled; }
    std::int32_t GetReloadDelayMs() const noexcept { return mReloadDelayMs; }
    const juce::File& GetLastBrowseFolder() const noexcept { return mLastBrowseFolder; }
    const std::string& GetImagesFolder() const noexcept { return mImagesFolder; }
    const std::string& GetPresetInfoImageBase() const noexcept { return mPresetInfoImageBase; }
    const std::unordered_map<std::string, std::int32_t>& GetImageVariantCounts() const noexcept
    {
        return mImageVariantCounts;
    }
    PresetPopupMenu& GetPresetPopupMenu() noexcept { return mPresetPopupMenu; }
    PresetSavePopup* GetSavePopup() const noexcept { return mSavePopup; }
    void SetUIBuilder(DeclarativeUI::UIBuilder* builder) noexcept { mUIBuilder = builder; }
    DeclarativeUI::UIBuilder* GetUIBuilder() const noexcept { return mUIBuilder; }

protected:
    /** Reads the attributes after the extensions (shared by both toolbar tags). */
    void ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared);
    /** What every creator does once the toolbar is made: its attributes, the playlist flag, its builder. */
    void FinishCreation(const XmlNode& node, DeclarativeUI::SShared& shared, DeclarativeUI::UIBuilder* builder);
    /** The host kind the view's constants carry. */
    static std::int32_t ReadHostKind(const DeclarativeUI::SShared& shared);
    /** The preset "New Preset..." starts from; none in this product, so the entry stays hidden. */
    virtual std::string GetNewPresetTemplatePath() const { return {}; }
    /** Writes "extension" and "backup-extension" to the controller. */
    static void WriteExtensions(const XmlNode& node, IPresetManager* presetManager, DeclarativeUI::SShared& shared);
    /** Shows `name` on the name button with its accessible title; announces unless skipped. */
    void ShowNameOnButton(const std::string& text, const std::string& title);
    /** The component that carries the accessible title: the name button when it can take it. */
    juce::Component& GetTitleHolder();
    void SetStepButtonsOff();
    /** Opens `menu` attached to `target` (toggled on while it shows); `picked` gets the id. */
    void ShowMenuAt(juce::PopupMenu menu, Button* target, int maxColumns, std::function<void(int)> picked = {});
    /** Fills the shared save popup for `record` (part 0 the whole preset) and opens it. */
    virtual void OpenSavePopup(const PresetDataId& record, std::int32_t part);
    /** The save popup or the message popup is visible. */
    virtual bool IsSavePopupShowing() const;
    /** Finds the mandatory shared "PresetSavePopup". */
    void BindSavePopup(DeclarativeUI::SShared& shared);

    IPresetManager* mPresetManager = nullptr;
    /** The browser panel the controller knows (main toolbar); none for a slot toolbar. */
    IPresetBrowserView* mBrowser = nullptr;
    Button* mPresetButton = nullptr;
    Button* mSettingsButton = nullptr;
    Button* mNextButton = nullptr;
    Button* mPreviousButton = nullptr;
    Button* mFavoriteButton = nullptr;
    Button* mLibraryButton = nullptr;
    DeclarativeUI::SmartComponent* mBanner = nullptr;
    DeclarativeUI::SmartComponent* mPresetInfoImage = nullptr;
    ATopLevelComponent* mPresetPopupContainer = nullptr;
    std::string mVersionMessage;
    std::string mSelectedPresetPath;
    std::int32_t mSaveSlot = 0;
    std::int32_t mSlot = 0;
    bool mInlineDelete = false;
    bool mUsingPlaylists = true;
    juce::File mLastBrowseFolder;
    bool mIsStandalone = false;
    std::unique_ptr<SoundDesignManager::SoundDesignerWindow> mSoundDesignerWindow;
    std::unique_ptr<juce::DocumentWindow> mTutorialEditorWindow;
    std::string mDebugText = "debug";
    bool mAudioSettingsEnabled = false;
    PresetSavePopup* mSavePopup = nullptr;
    /** The shared "PresetSavePopup" as a component, for its visibility. */
    DeclarativeUI::SmartComponent* mSavePopupComponent = nullptr;
    bool mEnableSave = true;
    bool mUpdateFiltersAfterImport = true;
    bool mSkipNextAnnouncement = false;
    std::unordered_map<std::string, std::int32_t> mImageVariantCounts;
    std::string mImagesFolder;
    std::string mPresetInfoImageBase;
    PresetPopupMenu mPresetPopupMenu;
    /** The popup options the preset menu's picks read again. */
    bool mPopupShowSubtype = false;
    std::vector<std::string> mPopupSubtypeTypes;
    DeclarativeUI::UIBuilder* mUIBuilder = nullptr;
    std::int32_t mReloadDelayMs = 10;
    std::int32_t mHostKind = 0;
    std::string mResourcesFolder;
    int mNextMenuId = 1;

    using VoidSignal = boost::signals2::signal<void()>;
    using IntSignal = boost::signals2::signal<void(int)>;
    using StringSignal = boost::signals2::signal<void(const std::string&)>;
    IntSignal mCustomItemClicked;
    VoidSignal mLoadAnyPreset;
    VoidSignal mLoadPreset;
    VoidSignal mLoadPresetMulti;
    StringSignal mChangeCurrentPresetName;
    StringSignal mChangeCurrentPresetMultiName;
    VoidSignal mStartLoadPresetMulti;
    VoidSignal mStopLoadPresetMulti;
    VoidSignal mStartLoadPreset;
    VoidSignal mStopLoadPreset;
    VoidSignal mOpenAudioSettings;
    VoidSignal mOpenAbout;
    VoidSignal mImportSuccessful;
    IntSignal mSave;
    VoidSignal mSaveDone;
    VoidSignal mTutoClicked;
    VoidSignal mZoomIn;
    VoidSignal mZoomOut;
    VoidSignal mPresetLoadedAllDone;
    VoidSignal mDeletePreset;
    VoidSignal mDeletePlaylistPreset;
    IntSignal mIsStandaloneSignal;
    VoidSignal mCreateNewPlaylist;
    VoidSignal mPresetSelectedInToolbar;

private:
    void RegisterSignalsAndSlots();
    void FindChildren();
    bool IsMandatoryButtonsDefined() const;
    void ScanImageVariants();
    void OnPresetMenuPicked(int chosen);
    /** The controller's answer to a step; negative ends it. */
    void FinishStep(int answer);

    // Export and import, after the dialog answered.
    IFileChooser& GetFileChooser();
    /** The shared popup as a notice without buttons; `closable` leaves click and Escape on. */
    void ShowWaitNotice(const std::string& title, const std::string& message, bool closable);
    void HideWaitNotice();
    void WriteExport(const std::string& target, std::vector<PresetData> presets, const std::string& errorTitle,
                     const std::string& defaultError);
    void ImportChosenFile(const std::string& path);
    /** False when the import failed or loaded nothing it should have. */
    bool ImportPresetFile(const std::string& path, std::vector<PresetDataId>& failed);
    void ShowImportEnd(const std::string& title, const std::string& message, const std::string& details);
    /** A menu entry that opens `urlKey` of the product's instrument description. */
    void OpenHelpLink(std::string_view urlKey);

    IFileChooser* mFileChooser = nullptr;
    std::shared_ptr<IFileChooser> mDefaultFileChooser;

    // Lets a pending menu's answer see whether the toolbar still exists.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Corvell::JuceCorvellLib
