#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/StatusClock.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"
#include "jucecorvelllib/src/UserPresets/LegacyPlaylistFiles.h"
#include "jucecorvelllib/src/UserPresets/PlaylistController.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr int kPollTimer = 0;
constexpr int kFollowPeriodMs = 5000;
constexpr int kOwnPopulationFirstTickMs = 1000;
constexpr int kOtherPopulationFirstTickMs = 500;
// A claim not renewed for longer belongs to an instance that died while populating; a running
// population renews its claim on every tick of its timer.
constexpr std::int64_t kStaleClaimSeconds = 120;
constexpr std::int64_t kRecentEndSeconds = 10;

/** The controllers whose population may run. Never destroyed: a controller may go after the
    end of the process has begun. */
struct Populations
{
    std::mutex mutex;
    std::set<PresetBrowserController*> controllers;
};

Populations& RunningPopulations()
{
    static Populations* populations = new Populations;
    return *populations;
}

/** A process that ends with an instance still open (a plug-in scanner does) stops the
    populations here, before the statics they read are destroyed: this object is made after
    them, when the first population starts, so it goes before them. */
struct StopPopulationsAtExit
{
    ~StopPopulationsAtExit()
    {
        auto& running = RunningPopulations();
        const std::lock_guard<std::mutex> lock(running.mutex);
        for (auto* controller : running.controllers)
            controller->StopPopulationForExit();
    }
};
} // namespace

PresetBrowserController::PresetBrowserController(IPresetManager* presetManager) : mPresetManager(presetManager)
{
    mBrowseRoot.mName = "Root";
    mBrowseRoot.mCategory = 5;
}

PresetBrowserController::PresetBrowserController(const std::string& databasePath, IPresetManager* presetManager,
                                                 const std::vector<std::string>& instrumentNames)
    : mPresetManager(presetManager), mDatabasePath(databasePath)
{
    mBrowseRoot.mName = "Root";
    mBrowseRoot.mCategory = 5;
    // A database that cannot be opened leaves the browser detached: the plug-in still runs.
    // Nothing is looked up in the current folder: a relative path opens nothing.
    if (!std::filesystem::path(databasePath).is_absolute())
    {
        CLog::Log("database", kLogError, "The preset database path is not absolute; the preset browser is detached: ",
                  databasePath);
        return;
    }
    try
    {
        auto model = std::make_unique<PresetBrowserModel>(databasePath, instrumentNames);
        if (model->GetDatabase().IsLoaded())
        {
            model->SetBundledPresetsRoot(Utf8ToPath(GetBundledPresetsFolder()));
            mModel = std::move(model);
        }
        else
            CLog::Log("database", kLogError, "The SQLite library is not available; the preset browser is detached");
    }
    catch (const std::exception& e)
    {
        CLog::Log("database", kLogError, "Cannot open the preset database ", databasePath, ": ", e.what());
    }
}

PresetBrowserController::~PresetBrowserController()
{
    StopPendingTask();
    mTagsModel.reset();
    mPlaylistController.reset();
}

void PresetBrowserController::StopPendingTask()
{
    stopTimer(kPollTimer);
    {
        // Out of the exit handler's reach before the task is taken.
        auto& running = RunningPopulations();
        const std::lock_guard<std::mutex> lock(running.mutex);
        running.controllers.erase(this);
    }
    if (mPendingTask.valid())
    {
        // The population checks this flag between folders; nothing of this object may go
        // while it still runs.
        mStopRequested.store(true);
        try
        {
            mPendingTask.get();
        }
        catch (...)
        {
            // The outcome of a task stopped on the way out is not used.
        }
    }
}

void PresetBrowserController::Init(bool runInBackground)
{
    mPlaylistController = CreatePlaylistController();
    mRunsInBackground = runInBackground;
    const int firstTickMs = ClaimPopulation();
    BuildBrowseTree();
    // The poll runs on the message thread, which need not be this one: the tree it refreshes
    // is whole before it can start.
    if (firstTickMs > 0)
        startTimer(kPollTimer, firstTickMs);
}

int PresetBrowserController::ClaimPopulation()
{
    mPopulating.store(mRunsInBackground);
    std::string previousValue = "1";
    std::uint64_t previousTime = 0;
    // One time for the claim's decision and this one: both give the same answer.
    const auto takes = [this, now = StatusClock::NowSeconds()](const std::string& value, std::uint64_t time)
    { return TakesPopulation(value, time, now); };
    const int code = ClaimUpdateMark(previousValue, previousTime, takes);
    mWaitingForDatabaseUpdate.store(true);

    const bool otherPopulating = code != 0 || !takes(previousValue, previousTime);
    if (otherPopulating)
    {
        if (previousValue == "0")
        {
            WriteStatusMark("DBUpdate", "0");
            mPopulating.store(false);
        }
        return kOtherPopulationFirstTickMs;
    }
    if (!mRunsInBackground)
    {
        PopulateDatabase(true);
        // The playlists the population found were not in the database when the names were read.
        if (mPlaylistController)
            mPlaylistController->GetPlaylistsOfInstrument();
        return 0;
    }
    StartBackgroundTask();
    return kOwnPopulationFirstTickMs;
}

bool PresetBrowserController::TakesPopulation(const std::string& value, std::uint64_t time, std::int64_t now) const
{
    const std::int64_t age = std::llabs(now - static_cast<std::int64_t>(time));
    const bool recent = time != 0 && age < kRecentEndSeconds && mRunsInBackground;
    return value.empty() || (value == "0" && !recent) || age > kStaleClaimSeconds;
}

void PresetBrowserController::StopPopulationForExit() noexcept
{
    mStopRequested.store(true);
    if (mPendingTask.valid())
        mPendingTask.wait();
}

void PresetBrowserController::StartBackgroundTask()
{
    auto& running = RunningPopulations();
    static StopPopulationsAtExit stopAtExit;
    // The task is set under the lock the exit handler waits on it with.
    const std::lock_guard<std::mutex> lock(running.mutex);
    running.controllers.insert(this);
    // An exception ends the task and is raised again by FinishPendingTask on the message thread;
    // `populating` then stays set until the end mark is seen.
    mPendingTask = std::async(std::launch::async, [this] {
        PopulateDatabase(false);
        mPopulating.store(false);
    });
}

namespace
{
/** Refilters the filter lists, then queries the results again. */
void RefreshListsAndResults(PresetBrowserController& controller)
{
    controller.UpdateSmartFilledControllers(false);
    controller.UpdatePresetList(true, true);
}
} // namespace

void PresetBrowserController::PollPendingTask()
{
    if (mFirstPollDone)
        return;
    mFirstPollDone = true;
    if (mPendingTask.valid() && mPendingTask.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    {
        if (FinishPendingTask())
            RefreshListsAndResults(*this);
        return;
    }
    UpdateSmartFilledControllers(true);
}

bool PresetBrowserController::FinishPendingTask()
{
    std::future<void> task;
    {
        // The exit handler may be waiting on the task from another thread.
        auto& running = RunningPopulations();
        const std::lock_guard<std::mutex> lock(running.mutex);
        task = std::move(mPendingTask);
    }
    if (task.valid())
        task.get();
    if (mPlaylistController)
        mPlaylistController->RefreshPlaylistNames();
    if (mPresetManager != nullptr)
        mPresetManager->OnPresetDatabaseReady();
    // The population made the default tags: the tags list and the favourites were read before.
    if (mTagsModel)
    {
        mTagsModel->LoadTags();
        mTagsModel->PostListRebuild();
    }
    BuildFavoritesNode();
    return mRefreshRequested.exchange(false);
}

void PresetBrowserController::ApplyDatabaseReady()
{
    ForgetCanonicalPaths();
    mWaitingForDatabaseUpdate.store(false);
    mPopulating.store(false);
    if (mPlaylistController)
        mPlaylistController->RefreshPlaylistNames();
    if (mPresetManager != nullptr)
        mPresetManager->OnPresetDatabaseReady();
}

void PresetBrowserController::timerCallback(int timerId)
{
    if (timerId != kPollTimer)
        return;
    startTimer(kPollTimer, kFollowPeriodMs);
    try
    {
        if (mPendingTask.valid() && mPendingTask.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready)
        {
            // A refresh asked for and not yet served while the task ran is done once it ended.
            if (FinishPendingTask())
                RefreshListsAndResults(*this);
            return;
        }
        // A run that goes on keeps its claim young, so no waiting instance takes it over.
        if (mPendingTask.valid())
            RenewUpdateMark();
        // Rows the running population wrote already are shown while it goes on.
        if (mRefreshRequested.exchange(false))
        {
            RefreshListsAndResults(*this);
            return;
        }
        if (mPendingTask.valid())
            return;
        // An open store page owns the lists; changes are followed once it closes.
        if (const auto* store = dynamic_cast<const TonebazaarController*>(
                mPresetManager != nullptr ? mPresetManager->FindPresetBrowserController() : nullptr);
            store != nullptr && store->GetStorePage() != nullptr && store->IsStoreShown())
            return;

        std::string counter;
        std::uint64_t counterTime = 0;
        const bool counterRead = ReadStatusMark("UpdateCounter", counter, counterTime) == 0;
        const bool counterChanged = counterRead && counter != mLastUpdateCounter;

        bool databaseReady = false;
        bool runStopped = false;
        bool claimLeft = false;
        if (mWaitingForDatabaseUpdate.load())
        {
            std::string update;
            std::uint64_t updateTime = 0;
            const bool updateRead = ReadStatusMark("DBUpdate", update, updateTime) == 0;
            databaseReady = updateRead && update == "0";
            runStopped = databaseReady && updateTime == PresetBrowserModel::kStoppedRunTime;
            claimLeft = updateRead && !update.empty() && !databaseReady
                        && TakesPopulation(update, updateTime, StatusClock::NowSeconds());
        }
        // The claim waited for is no longer renewed: its run died with its process.
        if (claimLeft)
        {
            if (const int firstTickMs = ClaimPopulation(); firstTickMs > 0)
                startTimer(kPollTimer, firstTickMs);
            return;
        }
        if (!counterChanged && !databaseReady)
            return;
        mLastUpdateCounter = counterRead ? counter : std::string();
        if (!databaseReady)
        {
            FollowOtherInstances();
            return;
        }
        ApplyDatabaseReady();
        // A change another instance made while this one waited is seen on this tick only.
        if (counterChanged)
            FollowOtherInstances();
        // The run waited for went with its instance before it was done: what it did not reach
        // is indexed here, or by the waiting instance that claims the mark first.
        if (runStopped)
            if (const int firstTickMs = ClaimPopulation(); firstTickMs > 0)
                startTimer(kPollTimer, firstTickMs);
    }
    catch (const std::exception& e)
    {
        CLog::Log("database", kLogError, "Exception caught in PresetBrowserController::timerCallback: ", e.what());
    }
    catch (...)
    {
        CLog::Log("database", kLogError, "Unknown Exception caught in PresetBrowserController::timerCallback");
    }
}

void PresetBrowserController::SetBrowserShown(bool shown)
{
    mBrowserShown = shown;
    if (shown)
    {
        PollPendingTask();
        return;
    }
    // The view's panels may go before the view is reset: no filter list keeps pointing at them.
    resetBrowserComponent();
}

void PresetBrowserController::RefreshPresetList() { UpdatePresetList(true, true); }

std::unique_ptr<IPlaylistController> PresetBrowserController::CreatePlaylistController()
{
    auto playlists = std::make_unique<PlaylistController>(mModel.get(), mPresetManager, this, true);
    playlists->SetNumberingSong(-1);
    return playlists;
}

void PresetBrowserController::PopulateDatabase(bool onCallerThread)
{
    if (!mModel)
        return;
    // The task's statements run on a connection of its own (the Database opens one per thread),
    // closed however the run ends.
    struct ThreadConnection
    {
        Database* database;
        ~ThreadConnection()
        {
            if (database != nullptr)
                database->CloseThreadConnection();
        }
    } const connection { onCallerThread ? nullptr : &mModel->GetDatabase() };
    // The playlist and tag files are the source of their rows: they are read back during the scan.
    // The older format's projects in the resources folder are migrated on the way.
    std::string resources;
    try
    {
        resources = Resources::GetInstance()->GetResourcesFolder();
    }
    catch (const std::exception&)
    {
        // Without a resources folder there is nothing to migrate.
    }
    LegacyPlaylistFiles files(this, nullptr, Utf8ToPath(resources));
    PopulationSettings settings;
    settings.files = &files;
    settings.instrumentKey = static_cast<std::uint32_t>(std::max(mProductInstrumentKey, 0));
    settings.databaseExisted = mDatabaseExisted;
    // Set as soon as rows changed: the timer refreshes the browser while the run goes on.
    settings.refreshRequested = &mRefreshRequested;
    const PopulationResult result = mModel->PopulateDatabase(mStopRequested, settings);
    // The run wrote its end marks: the timer need not report the database ready a second time.
    mWaitingForDatabaseUpdate.store(false);
    // Playlists whose folders went outside the program leave the database too.
    if (auto* playlists = dynamic_cast<PlaylistController*>(mPlaylistController.get()); playlists && !mStopRequested.load())
        playlists->RemoveStalePlaylistRows();
    if (result.rowsWritten || result.removed > 0)
        mRefreshRequested.store(true);
}

int PresetBrowserController::ClaimUpdateMark(std::string& previousValue, std::uint64_t& previousTime,
                                             const std::function<bool(const std::string&, std::uint64_t)>& takes)
{
    if (!mModel)
    {
        previousValue.clear();
        previousTime = 0;
        return 1;
    }
    return mModel->ClaimDatabaseUpdate(previousValue, previousTime, takes);
}

int PresetBrowserController::RenewUpdateMark() { return mModel ? mModel->RenewDatabaseUpdate() : 1; }

int PresetBrowserController::ReadStatusMark(const std::string& name, std::string& value, std::uint64_t& time)
{
    if (!mModel)
    {
        value.clear();
        time = 0;
        return 1;
    }
    return mModel->GetStatus(name, value, time);
}

int PresetBrowserController::WriteStatusMark(const std::string& name, const std::string& value)
{
    return mModel ? mModel->SetStatus(name, value) : 1;
}

} // namespace Corvell::JuceCorvellLib
