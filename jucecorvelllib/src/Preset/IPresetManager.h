#pragma once

/** Base of every preset manager: the edited preset, its listeners, the preset loader, the
    parameter wrapper and the browser controller, and everything that does not need the
    plug-in's controller (installing presets, single/multi conversions, saving with the
    database update, import, temporary preset files, export and the checks before a save).

    The controller-dependent operations are virtual with neutral answers; the plug-in's manager
    gives them meaning. All operations run on the message thread, except PostMessage.
    @code
    struct Panel : IPresetManager::IListener { ... };
    manager.AddListener(&panel);     // and RemoveListener(&panel) before panel goes away
    manager.SetCurrentPreset(preset, 0);
    @endcode
*/

#include "jucecorvelllib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvelllib/src/Preset/PresetLoader.h"
#include "jucecorvelllib/src/Preset/PresetState.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace juce
{
class Component;
}

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class UIBuilder;
}

namespace Corvell::JuceCorvellLib
{

class IOutputHWManager;
class IPresetManager;
class IUndoSystem;
class IUndoSystemGetter;
struct ExportResult;
class FileToImport;
struct FileToExport;
struct PurchasablePackInfo;

/** Delivers the manager's notifications on the message thread. */
class IPresetManagerMessageListener : public juce::MessageListener
{
public:
    /** A notification: 0 preset modified, 1 preset loaded, 2 preset list changed. */
    class Message : public juce::Message
    {
    public:
        explicit Message(std::int32_t kind) noexcept : mKind(kind) {}
        const std::int32_t mKind;
    };

    explicit IPresetManagerMessageListener(IPresetManager& manager) noexcept : mManager(manager) {}

    /** Tells the manager's listeners; any other message is ignored. Nothing it throws leaves. */
    void handleMessage(const juce::Message& message) override;

private:
    IPresetManager& mManager;
};

/** What the checks before a save answer. */
struct PresetSaveCheck
{
    bool mOk = true;
    std::string mTitle;
    std::string mMessage;
};

/** The three answers of the mode marker files. */
struct ModeMarkers
{
    bool mHasSoundDesignFile = false;
    bool mSoundDesignMode = false;
    bool mValidatorMode = false;
};

class IPresetManager
{
public:
    using SPresetState = PresetState;
    using IPresetParamWrapper = JuceCorvellLib::IPresetParamWrapper;
    using ParamIds = IPresetParamWrapper::ParamIds;

    /** Kinds of PostMessage. */
    enum MessageKind : std::int32_t
    {
        kMessagePresetModified = 0,
        kMessagePresetLoaded = 1,
        kMessagePresetListChanged = 2,
    };

    /** Told about preset events, on the message thread. */
    class IListener
    {
    public:
        virtual ~IListener() = default;

        /** The list of presets the browser shows has changed. */
        virtual void OnPresetListChanged() = 0;
        /** A loaded or converted preset has been applied. */
        virtual void OnPresetLoaded() = 0;
        /** The manager has left its loading state. */
        virtual void OnPresetLoadingFinished() {}
        /** A part or child of the edited preset changed; child -1 is the part itself. */
        virtual void OnPresetModified(const PresetDataId& element, int part, int child)
        {
            (void) element;
            (void) part;
            (void) child;
        }
    };

    /** The manager owns `loader` (which may be null for a manager that never loads). */
    explicit IPresetManager(std::unique_ptr<PresetLoader> loader = nullptr);
    /** Stops the loader, then frees the wrapper, the edited state, the loader and the browser
        controller, and removes this instance's temporary preset files. A derived manager whose
        loader calls back into it stops the loader in its own destructor. */
    virtual ~IPresetManager();

    IPresetManager(const IPresetManager&) = delete;
    IPresetManager& operator=(const IPresetManager&) = delete;

    // Listeners and notifications
    /** Registers `listener` once; a second add does nothing. */
    void AddListener(IListener* listener);
    void RemoveListener(IListener* listener);
    bool HasListener(IListener* listener) const;
    std::size_t ListenerCount() const noexcept { return mListeners.size(); }
    /** Delivered at once on the message thread; queued to it from any other thread. */
    void PostMessage(std::int32_t kind);
    /** Calls `OnPresetListChanged` on every listener, synchronously. */
    void NotifyPresetListChanged();
    /** Calls `OnPresetLoaded` on every listener, synchronously. */
    void NotifyPresetLoaded();
    /** Calls `OnPresetModified` with the modified element on every listener, synchronously. */
    void NotifyPresetModified();

    // Owned parts
    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet" when
        there is none. */
    virtual PresetBrowserController& GetPresetBrowserController();
    /** Null while there is none. */
    PresetBrowserController* FindPresetBrowserController() noexcept { return mPresetBrowserController.get(); }
    void SetPresetBrowserController(std::unique_ptr<PresetBrowserController> controller);
    /** Throws CException "You need to define a mPresetParamWrapper to use this function " when
        there is none. */
    virtual IPresetParamWrapper& GetPresetParamWrapper();
    IPresetParamWrapper* FindPresetParamWrapper() noexcept { return mPresetParamWrapper.get(); }
    void SetPresetParamWrapper(std::unique_ptr<IPresetParamWrapper> wrapper);
    /** Null for a manager built without a loader. */
    PresetLoader* GetPresetLoader() noexcept { return mPresetLoader.get(); }
    /** See PresetLoader::HasLoadWaiting; false without a loader. */
    bool HasLoadWaiting() const { return mPresetLoader && mPresetLoader->HasLoadWaiting(); }
    /** Throws CException when the wrapper is missing. */
    void CheckPresetParamWrapper() const;

    // Edited state
    /** A copy of the edited preset and its modified flag. */
    virtual SPresetState GetCurrentPresetState() const { return mEditedState; }
    /** Whether the edited preset differs from its file. */
    virtual bool IsCurrentPresetModified() const { return mEditedState.mModified.IsModified(); }
    /** Sets the modified flag and tells the listeners about the whole edited preset. */
    virtual void MarkCurrentPresetModified() { SetPresetModified(kNoParamId, 0, -1); }
    /** Sets the modified flag and, when there are listeners, tells them that the edited
        preset's own identifier changed in `part` (its child `child`, -1 none). */
    void MarkEditedPresetModified(std::int32_t part, std::int32_t child);
    /** The edited preset itself (message thread only). */
    const PresetData& GetEditedPreset() const noexcept { return mEditedState.mPreset; }
    PresetData& GetEditedPreset() noexcept { return mEditedState.mPreset; }
    /** A copy of the preset being edited. */
    virtual PresetData GetEditedPresetData() const { return mEditedState.mPreset; }
    /** Keeps `preset` as the one being edited; for the container keys 1, 50 and 60 the
        container key and its two child slots are set as well. */
    virtual void SetEditedPresetData(const PresetData& preset, uint32_t containerKey);
    void SetCurrentPresetId(const PresetDataId& id, std::uint32_t containerKey);
    void RenamePresetChild(const PresetDataId& id, std::int32_t part, std::int32_t child);
    /** The children of the current part (of the edited preset when no part is current). */
    std::vector<PresetDataId>& GetCurrentPartChildren();
    /** "*" while the edited preset differs from its file. */
    std::string GetModifiedMarker() const;
    /** Set just before the editor view is asked to rebuild its GUI, so that the closing of the
        old view reads as a rebuild; the builder clears it once it has built the view again. */
    void SetGuiRebuilding(bool rebuilding) noexcept { mGuiRebuilding = rebuilding; }
    bool IsGuiRebuilding() const noexcept { return mGuiRebuilding; }
    std::int32_t GetLoadedPart() const noexcept { return mLoadedPart; }
    std::int32_t GetCurrentPart() const noexcept { return mCurrentPart; }
    /** The element that changed last, its part and child (-1: the part itself). */
    const PresetDataId& GetModifiedElement() const noexcept { return mModifiedElement; }
    std::int32_t GetModifiedPart() const noexcept { return mModifiedPart; }
    std::int32_t GetModifiedChild() const noexcept { return mModifiedChild; }
    /** The folder presets are saved under outside a playlist: the presets root unless set. */
    const std::string& GetPresetFolder();
    void SetPresetFolder(const std::string& folder) { mPresetFolder = folder; }
    /** The resources folder; empty while the resources do not know it. */
    const std::string& GetResourcesFolder();
    const std::string& GetBankImageName() const noexcept { return mBankImageName; }
    bool IsImportInProgress() const noexcept { return mImportInProgress; }

    // Children of the current part
    /** Copies child `source` of the current part to child `target`. */
    bool ApplyWithLoadingState(std::int32_t source, std::int32_t target);
    /** Loads the stored preset `id` (its child `source`) into child `target` of the current part. */
    bool LoadPresetData(const PresetDataId& id, std::int32_t source, std::int32_t target);

    // Saving, import and export
    bool SavePresetFileAndUpdatePresetList(const PresetData& preset, std::int32_t part, bool keepVersions,
                                           std::int32_t refreshMode);
    /** The file SavePresetFileAndUpdatePresetList writes for `id` (factory flag as given) outside
        a playlist; empty when bank or name is no plain file name or the file would not lie under
        the presets folder. */
    std::string GetPresetSavePath(const PresetDataId& id);
    /** Saves imported presets as user presets, a bank or name the library has already made
        unique; the identifiers they were saved under, in order, those not saved left out. */
    std::vector<PresetDataId> AddPresetsToDataBase(std::vector<PresetData> presets, bool keepVersions);
    void ExportPresets(ExportResult& result, const std::string& destination, std::vector<PresetData> presets);
    void MakeUniquePresetName(std::string& name);
    void MakeUniqueBankName(std::uint32_t instrumentKey, std::string& bank);
    bool PresetFileExists(const PresetDataId& id);
    bool IsPresetVersionSupported(const PresetData& preset, std::uint32_t instrumentKey);
    PresetSaveCheck CheckPresetInfoForSave(const PresetData& info);
    /** Removes this instance's temporary preset folder; true when something was removed. */
    virtual bool ClearTemporaryPresetFolder();
    /** This instance's own folder for temporary preset files, below the user's private
        temporary folder (not created by the call); empty when there is none. */
    std::filesystem::path GetTemporaryPresetFolder() const;

    // Mode markers
    /** Reads "sounddesignmode.txt" and "validatormode.txt" (exact names) of the maker's folder
        in the user's configuration folder. */
    static ModeMarkers ReadModeMarkerFiles();
    /** The same, in `makerFolder`. */
    static ModeMarkers ReadModeMarkerFiles(const std::filesystem::path& makerFolder);
    /** The maker's data folder the marker files live in; empty when no data root is known. */
    static std::filesystem::path GetModeMarkerFolder();
    /** Writes "1" or "0" as the whole "sounddesignmode.txt" of `makerFolder`; false when it
        cannot be written. */
    static bool WriteSoundDesignMarker(const std::filesystem::path& makerFolder, bool on);

    // Controller-dependent operations: neutral answers here
    /** The builder of the main slot's GUI; null while no editor was built. */
    virtual DeclarativeUI::UIBuilder* GetMainUIBuilder() { return nullptr; }
    /** A new builder for `slot`'s GUI under `component` (the caller owns it); null without controller. */
    virtual std::unique_ptr<DeclarativeUI::UIBuilder> CreateUIBuilder(std::int32_t slot, juce::Component* component);
    virtual bool IsPresetWritable(const PresetDataId& id);
    virtual bool CanBrowserAcceptPreset() { return true; }
    virtual bool IsExcludedStoreProduct(const std::string& storeProductId) { (void) storeProductId; return false; }
    virtual bool IsInstrumentGroupA(const std::string& storeProductId) { (void) storeProductId; return false; }
    virtual bool IsInstrumentGroupB(const std::string& storeProductId) { (void) storeProductId; return false; }
    virtual bool IsInstrumentGroupC(const std::string& storeProductId) { (void) storeProductId; return false; }
    virtual bool IsInstrumentGroupD(const std::string& storeProductId) { (void) storeProductId; return false; }
    virtual bool IsInstrumentGroupE(const std::string& storeProductId) { (void) storeProductId; return false; }
    virtual void RefreshPresetBrowser() {}
    // Browser services
    /** Told before a list load starts; the plug-in records its state before the change. */
    virtual void OnListLoadStarting(std::int32_t target) { (void) target; }
    /** The database population ended (here or in another instance): the browser refilters and
        the listeners hear that the preset list changed. */
    virtual void OnPresetDatabaseReady();
    /** The current preset's information was edited in the info panel and not saved. */
    virtual bool IsPresetInfoEdited() const { return false; }
    /** Sets the shell's internal parameter 11 (the hardware's filter mode): 0.0 when filter
        browsing starts, 1.0 after a preset step, when browsing stops and once the browser is
        built. Nothing without a shell or without that parameter. */
    virtual void SetBrowserParameter(float value) { (void) value; }
    /** The instrument ids (decimal texts) of a product that lists its instruments; none for
        products without such a list. */
    virtual const std::vector<std::string>* GetInstrumentList() const { return nullptr; }
    /** The plug-in controller's product-kind test: true when the product is the sibling
        multi-instrument product; false without a shell. */
    virtual bool IsPatchery() const { return false; }
    virtual bool IsSoundDesignMode() { return false; }
    virtual void SetSoundDesignMode(bool on) { (void) on; }
    virtual bool HasSoundDesignModeFile() { return false; }
    virtual bool IsValidatorMode() { return false; }
    virtual void CheckPresetSamples(std::vector<std::string>& files, const PresetData& preset)
    {
        (void) files;
        (void) preset;
    }
    virtual void SetHardwareFilterMode(float value) { (void) value; }
    virtual void SetHardwareFilterDisplay(float value) { (void) value; }
    virtual void ShowHardwareText(const std::string& text) { (void) text; }
    virtual void SetMapControllerTab(float value) { (void) value; }
    virtual float GetMapControllerTab() { return 0.0f; }
    virtual bool IsApplyingState() { return false; }
    virtual bool IsControllerLoadingPreset() { return false; }
    virtual bool IsControllerBusy() { return false; }
    /** Ends (false) or starts (true) the preset-loading state of a part. */
    virtual void SetPresetLoadingState(bool loading, uint32_t part) { (void) loading; (void) part; }
    /** The flag set while an undo or redo reloads a stored preset. */
    virtual bool GetLoadFlag() const { return mLoadFlag; }
    virtual void SetLoadFlag(bool flag) { mLoadFlag = flag; }
    /** Set while a local preset (a small preset of one editor section) is being loaded. */
    void SetLocalPresetLoading(bool loading) noexcept { mLocalPresetLoading = loading; }
    bool IsLocalPresetLoading() const noexcept { return mLocalPresetLoading; }
    virtual void UpdateMultiStateParameter(std::int32_t part) { (void) part; }
    virtual bool IsEngineLoading() { return false; }
    /** Hands the request to the preset loader; false when there is none. */
    virtual bool RequestPresetLoad(const PresetLoadRequest& request);
    /** Installs a loaded preset into the whole preset (part 0) or into part n. */
    virtual void SetCurrentPreset(const PresetData& preset, std::int32_t part);
    virtual void SetCurrentPresetFavorite(bool favorite);
    virtual void ClearCurrentPresetText();
    /** Records that parameter `paramId` of `part` (its child `child`, -1 none) changed. */
    virtual void SetPresetModified(std::uint32_t paramId, std::int32_t part, std::int32_t child);
    /** Applies a prepared preset through the loader and installs it. */
    virtual bool LoadPresetAndFinish(PresetData& preset, const PresetLoadRequest& request);
    virtual bool SavePreset(const PresetData& info, std::int32_t part, bool loadAfterSave);
    virtual bool ConvertToMulti();
    virtual bool ConvertToSingle(std::int32_t partToRemove);
    virtual void SetCurrentPart(std::int32_t part) { mCurrentPart = part; }
    virtual bool GenerateDefaultMacros(std::int32_t part, const PresetLoadRequest& request);
    virtual bool ReloadSlotMapping(std::int32_t part, const PresetLoadRequest& request);
    virtual bool HasMacroChanges() { return false; }
    virtual bool ApplyStateFromPresetData(const SPresetState& state, std::int32_t value);
    virtual PresetData GetControllerPresetData() { return {}; }
    virtual bool ControllerQueryA() { return true; }
    virtual bool ControllerQueryB() { return true; }
    virtual bool ControllerQueryC() { return true; }
    virtual void ConvertCurrentEditedPresetFromSingleToMulti(bool copyFirstChild);
    virtual void ConvertCurrentEditedPresetFromMultiToSingle();
    /** The live preset of part 0. */
    virtual PresetData GetCurrentPresetData() { return GetPartPresetData(0, 0); }
    /** Applies the record to the running instrument; false without a plug-in controller. */
    virtual bool ApplyPresetData(const PresetData& preset) { (void) preset; return false; }
    /** Repairs the bounds of the running instrument's macro values; true when any was repaired. */
    virtual bool RepairMacroValues() { return false; }
    /** The live preset of `part`, built by the wrapper. */
    virtual PresetData GetPartPresetData(std::int32_t part, std::int32_t option);
    virtual bool WriteTemporaryPartPresetFile(std::string& outPath, std::int32_t part);
    virtual bool WriteTemporaryPresetFile(std::string& outPath);
    virtual bool WriteTemporaryPresetDataFile(std::string& outPath, const PresetData& preset);
    virtual bool WriteTemporaryPartFromFile(std::string& outPath, std::int32_t part, const std::string& presetPath,
                                            std::int32_t slotOption);
    virtual void ImportSysEx(const std::string& sysExFile, std::vector<PresetData>& presets, const std::string& bank);
    virtual bool CanImportSysEx() { return false; }
    virtual bool GetSlotProperty(const std::string& key, std::string& value, std::int32_t slot);
    virtual bool GetSlotFloatProperty(const std::string& key, float& value, std::int32_t slot);
    /** The float preference `name` of the preferences of processor slot `index`; false, with
        `value` unchanged, when there is none (always, in this basic manager). */
    virtual bool GetPreferenceValue(const std::string& name, float& value, std::int32_t index)
    {
        (void) name;
        (void) value;
        (void) index;
        return false;
    }
    virtual void SetSlotPropertyMove(const std::string& key, std::string value, bool notify, std::int32_t slot);
    virtual void SetSlotProperty(const std::string& key, const std::string& value, bool notify, std::int32_t slot);
    virtual void SetSlotFloatProperty(const std::string& key, float value, bool notify, std::int32_t slot);
    virtual bool IsMidiAssignmentActive() { return false; }
    virtual bool ControllerQueryD() { return false; }
    virtual void WriteNKSFile() {}
    /** The description of `instrumentKey` (a JSON object); false when there is none, as always
        in this basic manager. */
    virtual bool GetInstrumentInfo(std::int32_t instrumentKey, nlohmann::json& info)
    {
        (void) instrumentKey;
        (void) info;
        return false;
    }
    /** The instance's hardware controller manager; null when it has none. */
    virtual IOutputHWManager* GetOutputHWManager() { return nullptr; }
    /** Told before the preset of a playlist entry loads. */
    virtual void OnPlaylistEntryLoading(bool flag) { (void) flag; }
    /** The index of the playlist entry just loaded, for the plug-in's playlist-entry parameter. */
    virtual void SetPlaylistEntryParameter(float entryIndex) { (void) entryIndex; }
    virtual void SelectMidiControllerByName(const std::string& name) { (void) name; }
    virtual std::string GetParamNameFromDisplayName(const std::string& displayName) { return displayName; }
    /** Adds the sample files of `preset` to an export's list and points the preset's sample
        references at the paths the export stores them under. */
    virtual void CollectPresetSampleFiles(PresetData& preset, std::vector<FileToExport>& files, bool flag);
    virtual void ResolveImportedSampleFiles(PresetData& preset, std::vector<FileToImport>& importedFiles,
                                            bool flag);
    virtual std::string GetParamDisplayName(std::uint32_t paramId, std::int32_t value);
    virtual std::string GetParamName(std::uint32_t paramId, std::int32_t value);
    virtual ParamIds GetPartParamIds(std::int32_t part);
    virtual ParamIds GetMidiAssignableParamIds(std::int32_t part, std::int32_t option);
    /** Asks the account service for the store's pack list; it arrives later through the store
        controller. Nothing happens without a service. */
    virtual void RequestStorePacks() {}
    /** Asks the account service to download a pack (`component` empty) or its "samples" into
        `destination`; false when the service refused or there is none. */
    virtual bool RequestPackDownload(std::int32_t productId, const std::string& destination,
                                     const std::string& component)
    {
        (void) productId;
        (void) destination;
        (void) component;
        return false;
    }
    /** A pack list the account service delivered, for the store controller: false (nothing
        stored) without a store controller or while its database is being populated. */
    virtual bool DeliverStorePacks(const std::vector<PurchasablePackInfo>& packs);
    /** Records a usage event of `category` ("Preset", "Store"); `content` is nothing or a text.
        Nothing without a plug-in controller. */
    virtual void AddStatisticsEvent(const std::string& category, const std::string& eventName,
                                    const std::optional<std::string>& content, bool flag)
    {
        (void) category;
        (void) eventName;
        (void) content;
        (void) flag;
    }
    /** Stores the float preference `name` in the preferences of processor slot `index`,
        saving them at once when `saveNow` is set; nothing without a plug-in controller. */
    virtual void SetPreferenceValue(const std::string& name, float value, bool saveNow, std::int32_t index)
    {
        (void) name;
        (void) value;
        (void) saveNow;
        (void) index;
    }
    /** Gives the float preference `name` of slot `index` a default when it has none; unlike a
        value set, a saved file's value wins over it. Here: set when not held. */
    virtual void SeedPreferenceValue(const std::string& name, float value, std::int32_t index)
    {
        float held = 0.0f;
        if (!GetPreferenceValue(name, held, index))
            SetPreferenceValue(name, value, false, index);
    }
    virtual void SetAudioPreviewUrl(const std::string& url) { (void) url; }
    virtual void StopAudioPreview() {}
    virtual IUndoSystem* GetUndoSystem() { return nullptr; }
    virtual IUndoSystemGetter* GetUndoSystemGetter() { return nullptr; }
    virtual void BeginUndoablePresetChange(std::int32_t option) { (void) option; }
    virtual void CommitPresetChangeUndo() {}
    virtual void EndPresetChangeUndo() {}
    /** Answers whether it changed the identifiers of a preset it was given. */
    using PresetRename = std::function<bool(PresetData&)>;
    /** Hands every preset state the undo history keeps to `rename`, so that an undo or redo
        loads a moved preset from where it is now; the steps it changed are named again.
        Nothing without a plug-in controller. */
    virtual void RenameInUndoHistory(const PresetRename& rename) { (void) rename; }

    // Controller-side operations the plug-in state and the slots use
    /** 0 while no single preset is being converted to a multi one (or back). */
    virtual int GetSingleMultiConversionState() const { return 0; }
    /** Whether the loader refuses `preset`: its instrument, or one of its children's. */
    virtual bool UsesRefusedInstrument(const PresetData& preset) const { (void) preset; return false; }
    /** Takes the child presets and the slot children of `preset` into the edited preset. */
    virtual void ReplaceCurrentPresetChildren(const PresetData& preset);
    /** The part of a multi preset being edited (1 or 2); 0 when none is. */
    virtual int32_t GetEditedPart() const { return mCurrentPart; }
    virtual void SetEditedPart(int32_t part) { SetCurrentPart(part); }
    /** The controller released a slot's parameters. */
    virtual void OnSlotReleased(uint32_t slot) { (void) slot; }

    /** The parameter id SetPresetModified takes when no single parameter changed. */
    static constexpr std::uint32_t kNoParamId = 0xffffffffu;

    template <class Archive>
    void serialize(Archive& ar, unsigned version);

protected:
    const std::set<IListener*>& GetListeners() const { return mListeners; }
    /** The edited state itself, for derived managers. */
    SPresetState& GetEditedState() noexcept { return mEditedState; }
    /** The identifier of the current part: child n-1 of a container preset, else the edited one. */
    PresetDataId& GetCurrentPartId();
    /** Writes `preset` as <temporary folder>/<instance>/bank/name and gives the path. */
    bool WriteTemporaryFile(std::string& outPath, PresetData& preset);

private:
    friend class IPresetManagerMessageListener;

    /** Calls `call` on every listener registered now and still registered when its turn comes. */
    template <class Call>
    void ForEachListener(Call&& call);
    void DeliverMessage(std::int32_t kind);
    void RenameBankImage(const std::string& bank);

    std::string mBankImageName = "__Bank_Image";
    std::set<IListener*> mListeners;
    IPresetManagerMessageListener mMessageListener{*this};
    std::string mPresetFolder; ///< empty: the presets root, found when first needed
    std::unique_ptr<PresetBrowserController> mPresetBrowserController;
    std::unique_ptr<PresetLoader> mPresetLoader;
    SPresetState mEditedState;
    std::int32_t mLoadedPart = 0;
    bool mLocalPresetLoading = false;
    std::int32_t mCurrentPart = 0;
    std::unique_ptr<IPresetParamWrapper> mPresetParamWrapper;
    bool mImportInProgress = false;
    PresetDataId mModifiedElement;
    std::int32_t mModifiedPart = 0;
    std::int32_t mModifiedChild = -1;
    bool mLoadFlag = false;
    bool mGuiRebuilding = false;
    std::string mResourcesFolder;
    std::string mInstanceTag;
    std::set<std::filesystem::path> mTemporaryFolders; ///< written by this instance, removed with it
};

template <class Archive>
void IPresetManager::serialize(Archive& ar, unsigned)
{
    ar & mEditedState;
}

} // namespace Corvell::JuceCorvellLib

BOOST_CLASS_VERSION(Corvell::JuceCorvellLib::IPresetManager, 0)
