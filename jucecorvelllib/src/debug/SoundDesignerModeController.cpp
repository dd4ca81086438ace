/*
 * Runs sound-design tasks, one at a time, and validates the presets of a pack. RunTask moves
 * mTaskState from Idle to Running and starts the worker, which ends by setting Finished;
 * PollFinishedTask then joins it, notifies the observers and returns to Idle. The worker reaches
 * the browser, the selection and the preset manager through CallOnMessageThread, which waits for
 * the answer but gives up a still queued call when a cancel is requested. Status text has its own
 * mutex, since both threads use it.
 */
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/debug/PresetGuidelineChecks.h"
#include "jucecorvelllib/src/debug/PresetMetadataValidation.h"
#include "jucecorvelllib/src/debug/SampleHelper.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "jucecorvelllib/src/Utils/SpellChecker.h"

#include <juce_events/juce_events.h>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
constexpr std::string_view kCategory = "sounddesign";
constexpr std::uint32_t kLastSupportedArchiveVersion = 7;
constexpr std::uint32_t kResultListReadOptions = kPresetReadCheckFileSystem | kPresetReadConvertLegacy;
constexpr std::uint32_t kFullReadOptions = kPresetReadConvertLegacy;

// A call (a save, an import step) handed from the worker to the message thread. The worker may
// give up while the call is still queued; then the queued call does nothing.
struct PostedSave
{
    // Goes from Queued to Saving to Done, or from Queued to Abandoned, and is read and changed
    // only under the mutex.
    enum Stage
    {
        Queued,
        Saving,
        Done,
        Abandoned,
    };
    std::mutex mutex;
    std::condition_variable done;
    Stage stage = Queued;
    bool saved = false;
};

bool IsOnMessageThread()
{
    // Without a message manager there is no queue to post to, so the caller counts as being on the
    // right thread and calls run directly.
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager == nullptr || manager->isThisTheMessageThread()
           || manager->currentThreadHasLockedMessageManager();
}
} // namespace

// The manager is dereferenced in the initialiser list, so it must not be null.
SoundDesignerModeController::SoundDesignerModeController(IPresetManager* presetManager, const int& productInstrumentKey)
    : mErrors(presetManager->GetPresetFolder()), mWarnings(presetManager->GetPresetFolder()),
      mPresetManager(presetManager), mProductInstrumentKey(productInstrumentKey)
{
    const std::string dataRoot = Resources::GetInstance()->GetDataRoot();
    if (!dataRoot.empty())
        mResourcesFolder = ToGenericPath(fs::path(Utf8ToPath(dataRoot)) / "resources") + "/";

    mSpellChecker = Utils::OpenSpellChecker();
}

SoundDesignerModeController::~SoundDesignerModeController()
{
    // Set before the join: a worker waiting for a queued call would otherwise wait for the message
    // thread while that thread waits here, and neither would go on. With the cancel it abandons
    // the call and returns.
    mTaskState = CancelRequested;
    if (mWorker.joinable())
        mWorker.join();
}

void SoundDesignerModeController::CheckPresetExtra(PresetValidationReport& errors, PresetValidationReport& warnings,
                                                   PresetData& preset)
{
    (void) errors;
    (void) warnings;
    (void) preset;
}

// ---------------------------------------------------------------------------------------------
// Status

void SoundDesignerModeController::SetMessage(int level, const std::string& text)
{
    const std::lock_guard lock(mMessageMutex);
    mMessage = text;
    mMessageLevel = level;
}

std::pair<std::string, int> SoundDesignerModeController::GetMessage() const
{
    // Text and level are copied under one lock, so they belong to the same message.
    const std::lock_guard lock(mMessageMutex);
    return {mMessage, mMessageLevel};
}

void SoundDesignerModeController::RefreshInfoBar()
{
    if (mInfoBar != nullptr)
        mInfoBar->ShowRunningTask();
}

void SoundDesignerModeController::RequestCancel() noexcept
{
    // Only a running task can be cancelled. If Finished were overwritten, PollFinishedTask would
    // never see the end of the task, and RefuseWhileBusy would turn down everything after it.
    int running = Running;
    mTaskState.compare_exchange_strong(running, CancelRequested);
}

bool SoundDesignerModeController::PollFinishedTask()
{
    if (mTaskState.load() != Finished)
        return false;
    if (mWorker.joinable())
        mWorker.join();
    // Notified while the state is still Finished, so an observer that issues a background task
    // from its callback is refused. The worker has been joined by then, so its results are
    // complete.
    NotifyTaskFinished();
    mTaskState = Idle;
    return true;
}

void SoundDesignerModeController::RemoveObserver(ObserverSoundDesigner* observer)
{
    mObservers.erase(std::remove(mObservers.begin(), mObservers.end(), observer), mObservers.end());
}

void SoundDesignerModeController::NotifyTaskFinished()
{
    // Copied once, so all observers get the same tab even if one of them changes it. Observers
    // must not join or leave during the loop, which could invalidate its iterators.
    const int tab = mCurrentTab;
    for (auto* observer : mObservers)
        observer->OnTaskFinished(tab);
}

// ---------------------------------------------------------------------------------------------
// Selection

PresetBrowserController& SoundDesignerModeController::Browser()
{
    return mPresetManager->GetPresetBrowserController();
}

std::vector<std::string> SoundDesignerModeController::GetPackNames()
{
    std::vector<std::string> names = Browser().GetBankNames(2, PresetQuery::kAnyMode, mProductInstrumentKey);
    std::sort(names.begin(), names.end());
    return names;
}

bool SoundDesignerModeController::LoadPack(const std::string& name)
{
    SetMessage(Success, "Loading Pack " + name);
    if (name == kFullResultList)
    {
        mUseResultList = true;
        mUseSelection = false;
        mSelectedPack = kFullResultList;
    }
    else if (name == kFromSelection)
    {
        // Both result-list modes store the same pack name; mUseSelection alone tells the selected
        // rows from the whole list.
        mUseResultList = true;
        mUseSelection = true;
        mSelectedPack = kFullResultList;
    }
    else
    {
        mUseResultList = false;
        mUseSelection = false;
        mSelectedPack = name;
    }
    // Runs the full query just to learn whether it is empty. An error text set inside it is
    // replaced by the one below.
    const bool found = !GetPresetsToValidate().empty();
    if (found)
        SetMessage(Success, "Selected Pack " + name);
    else
        SetMessage(Error, "No Preset in bank " + name);
    for (auto* observer : mObservers)
        observer->OnPackLoaded();
    RefreshInfoBar();
    return found;
}

std::vector<PresetDataId> SoundDesignerModeController::GetPresetsToValidate()
{
    PresetBrowserController& browser = Browser();
    std::vector<PresetDataId> presets;
    if (mUseResultList)
    {
        PresetBrowserModel* model = browser.GetModel();
        std::vector<std::string> paths;
        if (mUseSelection)
        {
            IPresetBrowserView* view = browser.GetBrowserView();
            if (view == nullptr || model == nullptr)
            {
                SetMessage(Error, "Unable to get presets from the result list selection");
                return presets;
            }
            // The selection may hold rows that the results no longer have. With 3 results, rows 1
            // and 5 give only the path of row 1.
            for (const std::int32_t row : view->GetSelectedRows())
                if (row >= 0 && static_cast<std::size_t>(row) < model->results.size())
                    paths.push_back(model->results[static_cast<std::size_t>(row)].filePath);
        }
        else if (model != nullptr)
        {
            for (const auto& row : model->results)
                paths.push_back(row.filePath);
        }
        for (const std::string& path : paths)
        {
            PresetDataId id;
            // A file whose id cannot be read is left out, so the list can be shorter than the
            // rows.
            if (PresetData::ReadPresetId(path, id, kResultListReadOptions))
                presets.push_back(std::move(id));
        }
        return presets;
    }
    if (mSelectedPack.empty())
    {
        SetMessage(Error, "Please select a pack");
        return presets;
    }
    // A product with this container key searches the pack across all instruments, any other
    // product within its own.
    const std::int32_t instrumentKey =
        mProductInstrumentKey == static_cast<int>(kContainerKeySecondGeneration) ? PresetQuery::kAllInstruments
                                                                                 : mProductInstrumentKey;
    return browser.GetFilteredPresets(PresetQuery::kAnyMode, mSelectedPack, 2, "", instrumentKey, "", {}, false);
}

// ---------------------------------------------------------------------------------------------
// Tasks

void SoundDesignerModeController::RunTask(std::function<void()> task, bool inBackground)
{
    // This path does not test for a running task: the caller has to ask RefuseWhileBusy first, as
    // ResetMacrosNow does. Task, notification and return to Idle all happen before it returns.
    if (!inBackground)
    {
        mProgress = 0.0;
        mTaskState = Running;
        RefreshInfoBar();
        RunGuarded(task);
        NotifyTaskFinished();
        mTaskState = Idle;
        return;
    }
    if (RefuseWhileBusy())
        return;
    // Assigning to a std::thread that is still joinable terminates the program, so an earlier
    // worker is joined first.
    if (mWorker.joinable())
        mWorker.join();
    mProgress = 0.0;
    // Set before the thread starts, or a quick task's Finished could be overwritten by Running.
    mTaskState = Running;
    RefreshInfoBar();
    mWorker = std::thread([this, task = std::move(task)]
                          {
                              SetCurrentThreadName("SoundDesign");
                              RunGuarded(task);
                              mTaskState = Finished;
                          });
}

void SoundDesignerModeController::RunGuarded(const std::function<void()>& task)
{
    // A task runs on the worker or inside a host's UI callback: nothing it throws may leave it.
    try
    {
        task();
    }
    catch (const std::exception& error)
    {
        CLog::Log(kCategory, kLogError, "sound-design task failed: ", error.what());
        // The failure ends as a status message and the function returns normally, so RunTask still
        // reaches its closing steps.
        SetMessage(Error, error.what());
    }
    catch (...)
    {
        CLog::Log(kCategory, kLogError, "sound-design task failed");
        SetMessage(Error, "The task failed");
    }
}

bool SoundDesignerModeController::RefuseWhileBusy()
{
    const int state = mTaskState.load();
    if (state == Running)
    {
        SetMessage(Warning, "A task is running. Wait or cancel it");
        RefreshInfoBar();
    }
    // True means refused. Finished and CancelRequested refuse as well, without a message: the
    // controller is free again only when PollFinishedTask has set Idle.
    return state != Idle;
}

bool SoundDesignerModeController::TakeValidationSelection(ValidationSelection& selection)
{
    // The selection, the browser's rows and the database are the message thread's: the worker
    // validates a copy taken there and reads nothing else of them.
    return ReadOnMessageThread(
        [this, &selection]
        {
            selection.mPack = mSelectedPack;
            SetMessage(Warning, "Validating Pack " + selection.mPack);
            selection.mPresets = GetPresetsToValidate();
            PresetBrowserController& browser = Browser();
            // One path for each preset in the same order, since ValidatePack reads both lists with
            // one index.
            for (const PresetDataId& id : selection.mPresets)
                selection.mPaths.push_back(browser.GetPresetFilePath(id, true));
        });
}

bool SoundDesignerModeController::ReadOnMessageThread(const std::function<void()>& read)
{
    // Carries an exception across the threads: it is caught where the read runs and thrown again
    // in the caller. The wrapped call returns true even then, so false means that the read did not
    // run.
    std::exception_ptr failure;
    const bool done = CallOnMessageThread(
        [&read, &failure]
        {
            try
            {
                read();
            }
            catch (...)
            {
                failure = std::current_exception();
            }
            return true;
        });
    if (failure)
        std::rethrow_exception(failure);
    return done;
}

std::vector<PresetDataId> SoundDesignerModeController::TakePresetsToWorkOn()
{
    std::vector<PresetDataId> presets;
    ReadOnMessageThread([this, &presets] { presets = GetPresetsToValidate(); });
    return presets;
}

std::string SoundDesignerModeController::PresetFilePath(const PresetDataId& id)
{
    std::string path;
    ReadOnMessageThread([this, &id, &path] { path = Browser().GetPresetFilePath(id, true); });
    return path;
}

void SoundDesignerModeController::ValidatePack()
{
    mErrors.Clear();
    mWarnings.Clear();
    ValidationSelection selection;
    if (!TakeValidationSelection(selection))
    {
        mProgress = 1.0;
        // The read is missing either because of a cancel or because the call could not be queued;
        // the state tells which.
        if (mTaskState.load() == CancelRequested)
            SetMessage(Warning, "Validation cancelled");
        else
        {
            CLog::Log(kCategory, kLogError, "validation: the selection could not be read on the message thread");
            SetMessage(Error, "Validation stopped: the selection could not be read");
        }
        return;
    }
    const std::vector<PresetDataId>& presets = selection.mPresets;
    // The presets share 0.75 of the bar: with 50 of them a step is 0.015. The 1.0 set after the
    // loop covers the rest, and an empty list avoids the division by zero.
    const double step = presets.empty() ? 0.0 : 0.75 / static_cast<double>(presets.size());
    // Set by checks that find something a save would settle; the pass itself does not act on it.
    bool needsSave = false;
    for (std::size_t i = 0; i < presets.size(); ++i)
    {
        if (mTaskState.load() == CancelRequested)
        {
            mProgress = 1.0;
            SetMessage(Warning, "Validation cancelled");
            return;
        }
        // Taken anew for each preset, so another thread that needs the mutex can get in between
        // two of them.
        const std::lock_guard lock(mMutex);
        ValidateOnePreset(presets[i], selection.mPaths[i], selection.mPack, step, needsSave);
    }
    mProgress = 1.0;
    if (!mErrors.IsEmpty() || !mWarnings.IsEmpty())
        SetMessage(Warning, selection.mPack + " is not valid");
    else
        SetMessage(Success, selection.mPack + " is valid !");
}

void SoundDesignerModeController::ValidateOnePreset(const PresetDataId& id, const std::string& path,
                                                    const std::string& pack, double step, bool& needsSave)
{
    PresetData preset;
    const bool read = !path.empty() && PresetData::ReadPresetFile(path, preset, kFullReadOptions);
    const std::string relativePath = BuildPresetFilePath(id, "", id.mIsFactory);
    // A file that could not be read names no instrument: the database's record still does.
    const std::uint32_t labelKey = preset.mId.mInstrumentKey != 0 ? preset.mId.mInstrumentKey : id.mInstrumentKey;
    const std::string label = GetInstrumentFolderName(labelKey) + "/" + relativePath;
    if (!read)
    {
        mErrors.AddIssue(kIssueCannotReadPreset, label, preset);
        SetMessage(Error, "Can't read " + label);
        return;
    }

    const int version = PresetArchiveHeaderCheck(mErrors, path);
    // Compared as int, because an unsigned comparison would turn a negative result into a huge
    // version. Version 8 adds the issue, 7 does not.
    if (version > static_cast<int>(kLastSupportedArchiveVersion))
        mErrors.AddIssue(kIssueArchiveVersion,
                         relativePath
                             + ". This file will not be readbale into released ZY6 QX3 version. You should convert the "
                               "bank by calling Export To ZY6 Format from the menu and then revalidate your pack",
                         preset);

    const std::uint32_t key = preset.mId.mInstrumentKey;
    ValidatePresetMetadata(mErrors, mWarnings, preset, GetTypeTree(key), GetCharacteristicTree(key), {pack},
                           needsSave);

    preset.ValidatePresetName(mErrors, GetFileName(label));

    if (IsSampleBasedInstrument(preset.mId.mInstrumentKey))
    {
        // The preset manager is the message thread's; a cancel while the check waits skips it.
        std::vector<std::string> files;
        CallOnMessageThread(
            [this, &files, &preset]
            {
                mPresetManager->CheckPresetSamples(files, preset);
                return true;
            });
        // The temporary juce::String lives until the call returns, so the callee must not keep the
        // wide pointer.
        for (const std::string& file : files)
            ValidateReferencedFile(mErrors, preset, juce::String::fromUTF8(file.c_str()).toWideCharPointer(),
                                   GetFileName(file));
    }

    if (mSpellChecker)
        CheckCommentSpelling(mWarnings, preset, *mSpellChecker);

    RunGuidelineChecks(mErrors, mWarnings, preset, needsSave);

    CheckPresetExtra(mErrors, mWarnings, preset);
    // A separate load and store, not one atomic addition, so it relies on a single thread
    // advancing the progress.
    mProgress = mProgress.load() + step;
}

// ---------------------------------------------------------------------------------------------
// Presets

bool SoundDesignerModeController::SavePresetOnMessageThread(const PresetData& preset)
{
    return mPresetManager->SavePresetFileAndUpdatePresetList(preset, 0, true, 1);
}

bool SoundDesignerModeController::SavePreset(const PresetData& preset)
{
    // The preset is captured by copy, so a call left in the queue after a cancel refers to nothing
    // of the caller's.
    return CallOnMessageThread([this, preset] { return SavePresetOnMessageThread(preset); });
}

bool SoundDesignerModeController::CallOnMessageThread(std::function<bool()> call)
{
    // Posting from the message thread and then waiting would block the very thread that has to run
    // the call.
    if (IsOnMessageThread())
        return call();

    // Shared by both sides, because the queued call may come up after the worker has given up and
    // left.
    auto posted = std::make_shared<PostedSave>();
    const bool queued = juce::MessageManager::callAsync(
        [posted, call = std::move(call)]
        {
            {
                const std::lock_guard lock(posted->mutex);
                // Tested under the mutex that the worker holds when it abandons, so either the
                // call starts or the worker leaves, never both. Lambdas that capture the caller's
                // locals by reference depend on this.
                if (posted->stage == PostedSave::Abandoned)
                    return;
                posted->stage = PostedSave::Saving;
            }
            bool saved = false;
            try
            {
                saved = call();
            }
            catch (const std::exception& error)
            {
                // A posted call that throws counts as false. A direct call on the message thread
                // lets the exception through to the caller instead.
                CLog::Log(kCategory, kLogError, "message-thread step failed: ", error.what());
            }
            const std::lock_guard lock(posted->mutex);
            posted->saved = saved;
            posted->stage = PostedSave::Done;
            posted->done.notify_all();
        });
    if (!queued)
        return false;

    std::unique_lock lock(posted->mutex);
    for (;;)
    {
        if (posted->stage == PostedSave::Done)
            return posted->saved;
        // A call already running on the message thread is waited for: that thread is busy with
        // it and is not joining this worker.
        if (posted->stage == PostedSave::Queued && mTaskState.load() == CancelRequested)
        {
            posted->stage = PostedSave::Abandoned;
            return false;
        }
        // Wakes every 5 ms to look at mTaskState, because a cancel changes that value without
        // notifying this condition.
        posted->done.wait_for(lock, std::chrono::milliseconds(5));
    }
}

void SoundDesignerModeController::DeletePresetFile(const std::string& path)
{
    PresetBrowserController& browser = Browser();
    PresetBrowserModel* model = browser.GetModel();
    const std::string key = model != nullptr ? model->GetPresetKeyFromPath(path) : std::string();
    // Without a model the key is empty and the path alone names the preset. Unlike SavePreset,
    // this stays on the calling thread.
    browser.DeletePreset(key, path);
}

} // namespace Corvell::JuceCorvellLib
