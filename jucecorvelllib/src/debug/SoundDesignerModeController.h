#pragma once

/** The model of the sound-design window: what the selection is (a pack, the browser's result
    list or its selected rows), the errors and warnings of the last validation, the status
    message, and a runner that executes one long operation at a time on one worker thread with
    progress and cancel.
    @code
    SoundDesignerModeController controller(&presetManager, kProductInstrumentKey);
    controller.LoadPack("Keys");
    controller.RunTask([&controller] { controller.ValidatePack(); }, true);
    // message thread, every few milliseconds:
    controller.PollFinishedTask();
    @endcode

    Threads: every call comes from the message thread except what a task does on the worker.
    The task state and progress are atomics; the message and its level cross under a lock. A
    validation copies its selection, the browser's rows and their files on the message thread,
    and asks the preset manager there for each preset's samples. A worker never blocks the
    message thread: a save is posted to it and waited for, and the wait gives way as soon as
    cancel is requested, so the window can join the worker while it closes.
*/

#include "jucecorvelllib/src/Preset/PresetValidationReport.h"
#include "jucecorvelllib/src/PresetBrowser/BrowserPresetRecord.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class Hunspell;

namespace Corvell::JuceCorvellLib
{

class IPresetManager;
class PresetBrowserController;

/** Notifications of the sound-design views; called on the message thread. */
class ObserverSoundDesigner
{
public:
    /** A pack or a result list was selected. */
    virtual void OnPackLoaded() = 0;
    /** A task ended or a fix was saved; `currentTab` lets each view decide whether to refresh. */
    virtual void OnTaskFinished(const int& currentTab) = 0;

protected:
    ~ObserverSoundDesigner() = default;
};

/** The bottom info bar as the controller drives it while a task runs. */
class ISoundDesignerInfoBar
{
public:
    /** Shows the cancel button and restarts the bar's polling timer. */
    virtual void ShowRunningTask() = 0;
    /** Shows a help text in place of the status until EndHelpText. */
    virtual void ShowHelpText(const std::string& text) { (void) text; }
    /** Brings back what the bar showed before ShowHelpText. */
    virtual void EndHelpText() {}

protected:
    ~ISoundDesignerInfoBar() = default;
};

class SoundDesignerModeController
{
public:
    enum TaskState : int
    {
        Idle = 0,
        CancelRequested = 1,
        Running = 2,
        Finished = 3,
    };

    enum MessageLevel : int
    {
        Error = 0,
        Success = 1,
        Warning = 2,
        Info = 3,
        Notice = 4,
    };

    /** The selection names of the browser's result list and of its selected rows. */
    static constexpr const char* kFullResultList = "Full Result List";
    static constexpr const char* kFromSelection = "From Selection";

    SoundDesignerModeController(IPresetManager* presetManager, const int& productInstrumentKey);
    /** Requests cancel and joins the worker. */
    virtual ~SoundDesignerModeController();

    SoundDesignerModeController(const SoundDesignerModeController&) = delete;
    SoundDesignerModeController& operator=(const SoundDesignerModeController&) = delete;

    /** Called once per preset by ValidatePack after the built-in checks; empty here. */
    virtual void CheckPresetExtra(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset);

    // Status
    void SetMessage(int level, const std::string& text);
    /** The status message and its level. */
    std::pair<std::string, int> GetMessage() const;
    void RefreshInfoBar();
    void SetInfoBar(ISoundDesignerInfoBar* infoBar) noexcept { mInfoBar = infoBar; }
    ISoundDesignerInfoBar* GetInfoBar() const noexcept { return mInfoBar; }
    IPresetManager* GetPresetManager() const noexcept { return mPresetManager; }
    void AddObserver(ObserverSoundDesigner* observer) { mObservers.push_back(observer); }
    /** A view that goes before the controller leaves the observers. */
    void RemoveObserver(ObserverSoundDesigner* observer);
    double GetProgress() const noexcept { return mProgress.load(); }
    int GetTaskState() const noexcept { return mTaskState.load(); }
    /** The info bar's cancel button. */
    void RequestCancel() noexcept;
    /** Message thread: reports a finished background task to the observers and returns to Idle;
        true when it did. */
    bool PollFinishedTask();
    /** While a task runs: the status "A task is running. Wait or cancel it" and an info bar
        refresh. True, with nothing started, unless the runner is idle. */
    bool RefuseWhileBusy();
    /** Tells the observers that the current tab's work ended. */
    void NotifyTaskFinished();
    void SetCurrentTab(int tab) noexcept { mCurrentTab = tab; }
    int GetCurrentTab() const noexcept { return mCurrentTab; }

    // Selection
    std::vector<std::string> GetPackNames();
    bool LoadPack(const std::string& name);
    std::vector<PresetDataId> GetPresetsToValidate();
    const std::string& GetSelectedPack() const noexcept { return mSelectedPack; }

    // Tasks
    /** Runs `task` on the worker (when idle) or, not in background, on the calling thread. */
    void RunTask(std::function<void()> task, bool inBackground);
    /** Validates the current selection into the errors and warnings reports. */
    void ValidatePack();

    // Presets
    /** Saves through the preset manager on the message thread; from the worker the save is
        posted there and waited for, and false is returned when cancel comes first. */
    bool SavePreset(const PresetData& preset);
    void DeletePresetFile(const std::string& path);
    /** Repairs the issue's preset and current path in memory; true when the finding is gone. */
    bool FixIssue(PresetValidationIssue& issue);
    /** Writes the repaired preset, then removes the file the issue was recorded for (when it is
        another file), updates the reports and the browser. True when the preset was saved. */
    bool SaveFixedPreset(PresetValidationIssue& issue, bool notify);

    // Export folder, pack exports and text reports
    /** The slot property that holds the export folder. */
    static constexpr const char* kExportFolderProperty = "SoundDesign_export_folder_path";
    /** The slot-0 property kExportFolderProperty; the Desktop (with an error message) while it
        was never set. Message thread; tasks read it through it. */
    std::string GetExportPath();
    /** Stores the folder in the slot property and reports it. */
    void SetExportPath(const std::string& folder);
    /** Writes "<pack>_info.yml", the store description of the selection, into the export folder. */
    void ExportPackInfoYaml();
    /** Writes "<pack>.csv", one row per readable preset of the selection, into the export folder;
        stops at a cancel request, keeping the rows so far. */
    void ExportCsv();
    /** "<bank>_COMMENTS.txt": "[name] comment" and an empty line per preset. */
    void ExportComments();
    /** "<bank>_ARTISTS.csv": name and artist per preset. */
    void ExportArtists();
    /** "preset_spell_issues.txt": the spelling findings of the last validation, one a line. */
    void ExportSpellIssues();

    // In-app pack export and imports
    /** Copies the selection's presets and samples into a dated run folder of
        "<export folder>/<pack>_InApp", writes them as one bundle there and zips the folder. */
    void ExportPresets();
    /** The bundle the imports read and the bank the factory import files its presets in. */
    void SetImportPath(const std::string& path) { mImportPath = path; }
    void SetImportBankName(const std::string& bank) { mImportBankName = bank; }
    const std::string& GetImportPath() const noexcept { return mImportPath; }
    const std::string& GetImportBankName() const noexcept { return mImportBankName; }
    /** Installs the bundle's single preset as the instrument's "Default" factory template. */
    void ImportAsDefault();
    /** Installs every preset of the bundle as a factory preset of the import bank. */
    void ImportAsFactory();
    /** Points the preset's samples at the instrument's factory samples where it can; the lines
        it could not resolve. `changed` tells whether the preset was rewritten. */
    std::string ImportFactorySamples(PresetData& preset, bool& changed);

    // Bulk rewriting of the selection's presets
    /** Adds the affix before or after every name, or removes its first occurrence. */
    void AddAffix(bool prefix, bool add, const std::string& affix);
    /** Lower-cases the capitals that follow another letter inside a word ("DEEP PAD" -> "Deep Pad"). */
    void CapitalizePresetNames();
    /** Turns every preset that is not a multi preset into slot 1 of one. */
    void ConvertToMulti();
    /** Resets the macros of every preset through the running instrument; message thread. A
        preset the instrument cannot take stops the reset with its file unchanged. */
    void ResetMacros(std::optional<std::uint32_t> macroIndex);
    /** False, with the error message set, when the preset could not be applied to the
        instrument: the record then holds only the removals and must not be saved. */
    bool ResetPresetMacros(PresetData& preset, std::optional<std::uint32_t> macroIndex);
    /** Gives the macros their default names, in place. */
    void RenameMacros(std::optional<std::uint32_t> macroIndex);
    /** Copies the "FXBus" values of the preset named `baseName` into every multi preset. */
    void DuplicateFxFromBase(const std::string& baseName);
    /** Files every preset as variation `variation` of an effect product. */
    void ConvertToVariation(const std::string& variation);
    /** "(Presets :c created, r replaced, l left)" of the last ConvertToVariation. */
    std::string FormatVariationProgress() const;
    void ChangeInstrumentId(std::uint32_t instrumentKey);
    /** Sets the instrument flags below from the selection; message thread. */
    void CheckSameInstrument();
    bool IsInstrumentChecked() const noexcept { return mInstrumentChecked; }
    bool IsInstrumentMulti() const noexcept { return mInstrumentIsMulti; }

    // Preset search and parameter utilities
    /** The factory presets of every bank that holds presets of the product, bank after bank in
        byte order of the bank names; of any instrument when the product is the multi container. */
    std::vector<PresetDataId> GetAllPresets();
    /** Replaces the browser's result list with the presets of `designer` ("ALL": every preset
        of GetAllPresets). */
    void FilterByDesigner(const std::string& designer);
    /** Replaces the result list with the presets of the selection whose float parameter `name`
        (slot 1's parameter of a multi selection) compares true with `threshold` by a
        ParameterComparison code, and writes them to "<export folder>/<search name>.csv". */
    void FilterByParameterValue(const std::string& name, int comparison, float threshold);
    /** Sets parameter `name` of every preset of the selection: a value text that reads as a
        float sets the float parameter (0 to 1; added when missing and `createMissing`), any
        other text an existing text parameter. Each changed preset is rewritten. */
    void SetParameterForAll(const std::string& name, const std::string& valueText, bool createMissing);

    PresetValidationReport mErrors;
    PresetValidationReport mWarnings;

private:
    PresetBrowserController& Browser();
    bool SavePresetOnMessageThread(const PresetData& preset);
    /** Runs `task`; what it throws is logged and becomes the error message. */
    void RunGuarded(const std::function<void()>& task);
    /** What a validation works on, taken on the message thread. */
    struct ValidationSelection
    {
        std::string mPack;
        std::vector<PresetDataId> mPresets;
        /** The file of each preset, empty where the database has none. */
        std::vector<std::string> mPaths;
    };
    /** Sets the "Validating Pack" status and copies the selection; false when cancel came
        before the message thread got to it. Rethrows what the selection's reading threw. */
    bool TakeValidationSelection(ValidationSelection& selection);
    void ValidateOnePreset(const PresetDataId& id, const std::string& path, const std::string& pack, double step,
                           bool& needsSave);
    /** Runs `call` on the message thread: at once there, else posted and waited for; false when
        cancel came before it started, when it could not be posted, or when the posted call threw. */
    bool CallOnMessageThread(std::function<bool()> call);
    /** Runs `read` on the message thread and rethrows what it threw; false when cancel came
        before it started. */
    bool ReadOnMessageThread(const std::function<void()>& read);
    /** What a task works on, read on the message thread: the selection, the browser's rows and
        the database are its. Empty when cancel came first. */
    std::vector<PresetDataId> TakePresetsToWorkOn();
    /** A preset's file as the database has it, read on the message thread; empty when cancel
        came first. */
    std::string PresetFilePath(const PresetDataId& id);
    /** Reads the import bundle and adds its presets to the database, on the message thread;
        `presetsRoot` is the manager's presets folder. False, with the message set, on failure. */
    bool ReadImportBundle(std::vector<PresetData>& presets, std::string& presetsRoot);
    bool ExportPresetFiles(const PresetData& preset, const std::string& sourcePath, const std::string& runFolder);
    /** The export folder read on the message thread; false when cancel came first. */
    bool ReadExportPath(std::string& folder);
    /** Saves `preset`, then removes the entry of `oldPath` when the save wrote another file;
        `newPath` is the file written (empty when unknown). A name that another preset's file
        holds is refused (false) before anything is written. */
    bool SaveReplacingFile(const PresetData& preset, const std::string& oldPath, std::string& newPath);
    /** What a rewrite of many presets could not do. Its end message is the first failure
        (with the number of the others) in place of the done message. */
    struct RewriteFailures
    {
        std::size_t mCount = 0;
        std::string mFirst;
        void Add(const std::string& text);
    };
    /** The done message at level Success, or the failures at level Error. */
    void FinishRewrite(const RewriteFailures& failures, const std::string& doneText);
    /** SaveReplacingFile; a failure is added to `failures` as "Error when saving preset <name>". */
    bool SaveRewrittenPreset(const PresetData& preset, const std::string& oldPath, RewriteFailures& failures);
    /** Reads the selection's preset `id` from its file; `path` is that file. */
    bool ReadSelectedPreset(const PresetDataId& id, PresetData& preset, std::string& path);
    /** The result-list row of the selection's preset `id` stored at `path`; false, with the
        message set, when the database has no decimal key for it. */
    bool MakeResultRow(const PresetDataId& id, const std::string& path, BrowserPresetRecord& row);
    /** Message thread: the browser's result list becomes `rows`, with the count message. */
    void ShowResultRows(const std::vector<BrowserPresetRecord>& rows);
    /** Writes a whole report into the export folder (temporary file, then rename). */
    bool WriteTextReport(const std::string& folder, const std::string& fileName, const std::string& text);

    IPresetManager* mPresetManager;
    int mProductInstrumentKey;
    std::vector<ObserverSoundDesigner*> mObservers;
    ISoundDesignerInfoBar* mInfoBar = nullptr;
    bool mUseResultList = false;
    bool mUseSelection = false;
    mutable std::mutex mMessageMutex;
    std::string mMessage;
    int mMessageLevel = Info;
    std::string mSelectedPack;
    std::thread mWorker;
    std::mutex mMutex;
    std::atomic<int> mTaskState{Idle};
    std::atomic<double> mProgress{0.0};
    std::string mResourcesFolder;
    int mCurrentTab = 0;
    std::unique_ptr<Hunspell> mSpellChecker;
    std::string mExportPath; ///< the last folder read; message thread only
    std::string mImportPath;
    std::string mImportBankName;
    bool mInstrumentChecked = false;
    bool mInstrumentIsMulti = false;
    int mVariationsCreated = 0;
    int mVariationsReplaced = 0;
    int mVariationsTotal = 0;
};

} // namespace Corvell::JuceCorvellLib
