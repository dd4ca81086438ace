// The browser controller among the other instances over its database: its own changes go out
// as steps of "UpdateCounter", and the changes of the others come in when its timer sees the
// counter move.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{
namespace
{
/** What the user looks at in the results: the rows chosen, in their order, by file and key (the
    current preset's by its place, which the follow finds itself), how far the list is scrolled,
    and whether the current preset's row was in view. */
struct ResultsPlace
{
    struct Row
    {
        std::string path; // empty for the current preset's row
        std::int64_t key = 0;
    };
    std::vector<Row> selected;
    int scrollY = 0;
    bool currentShown = false;
};

ResultsPlace TakeResultsPlace(const IPresetBrowserView& view, const PresetBrowserModel& model)
{
    ResultsPlace place;
    place.scrollY = view.GetResultsScrollY();
    place.currentShown = model.IsCurrentPresetRow(model.currentIndex) && view.IsResultRowShown(model.currentIndex);
    for (const std::int32_t row : view.GetSelectedRows())
        if (row >= 0 && static_cast<std::size_t>(row) < model.results.size())
        {
            const BrowserPresetRecord& result = model.results[static_cast<std::size_t>(row)];
            // The current index may be the place the loaded preset had in a list shown before.
            if (model.IsCurrentPresetRow(row))
                place.selected.push_back({});
            else
                place.selected.push_back({ result.filePath, result.presetKey });
        }
    return place;
}

/** The rows of `place` still listed stay chosen, found by their file or where their row moved
    to, and the list goes back to where it was; the current row stays in view if it was. */
void RestoreResultsPlace(PresetBrowserController& controller, IPresetBrowserView& view,
                         const PresetBrowserModel& model, const ResultsPlace& place)
{
    std::vector<std::int32_t> rows;
    for (const ResultsPlace::Row& chosen : place.selected)
    {
        std::int32_t row = chosen.path.empty() ? model.currentIndex : model.FindResultRow(chosen.path);
        if (row < 0 && !chosen.path.empty() && controller.IsSamePresetRow(chosen.key, chosen.path))
            row = model.FindResultRow(controller.GetPresetPathByKey(std::to_string(chosen.key)));
        if (row >= 0 && std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
    }
    if (rows != view.GetSelectedRows())
        view.SelectResultRows(rows, false);
    view.SetResultsScrollY(place.scrollY);
    if (place.currentShown && model.currentIndex >= 0)
        view.ShowResultRow(model.currentIndex);
}
} // namespace

PresetBrowserController::NoticeBatch::~NoticeBatch()
{
    if (--mController.mHeldNotices == 0 && std::exchange(mController.mNoticeHeld, false))
        mController.NotifyOtherInstances();
}

void PresetBrowserController::NotifyOtherInstances()
{
    // The last counter seen belongs to the message thread; a running population steps the
    // counter at its own points.
    const auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    if (!mModel || (messages != nullptr && !messages->isThisTheMessageThread()))
        return;
    if (mHeldNotices > 0)
    {
        mNoticeHeld = true;
        return;
    }
    std::string previous;
    const std::string stepped = mModel->NotifyDatabaseUpdated(&previous);
    // The step is this instance's own only when no other instance stepped since this one last
    // looked: otherwise the next tick follows theirs, and shows this change once more.
    if (!stepped.empty() && previous == mLastUpdateCounter)
        mLastUpdateCounter = stepped;
}

void PresetBrowserController::FollowOtherInstances()
{
    // The list runs again under the user, who keeps the rows chosen and the place scrolled to.
    // Taken while the current preset is where the rows on show list it.
    std::optional<ResultsPlace> place;
    if (mBrowser != nullptr && mModel)
        place = TakeResultsPlace(*mBrowser, *mModel);
    const bool currentMoved = FollowCurrentPresetRow();
    UpdateSmartFilledControllers(false);
    UpdatePresetList(true, true);
    if (!mModel)
        return;
    // Rows came and went above the current one: it is found again by its file, or is gone.
    PresetBrowserModel& model = *mModel;
    const auto listed = [&model](std::int32_t row)
    {
        return row >= 0 && static_cast<std::size_t>(row) < model.results.size()
               && model.results[static_cast<std::size_t>(row)].filePath == model.currentPresetPath;
    };
    if (!model.currentPresetPath.empty() && !listed(model.currentIndex))
    {
        const std::int32_t found = model.FindResultRow(model.currentPresetPath);
        model.currentIndex = found;
        if (mBrowser != nullptr)
            mBrowser->UpdateResultCount(found, false);
    }
    if (place && mBrowser != nullptr)
        RestoreResultsPlace(*this, *mBrowser, model, *place);
    // The toolbar and the info name the preset where it is now and show what its file holds.
    if (const bool read = ReadLoadedPresetFile(); currentMoved || read)
        ShowLoadedPreset();
    if (mTagsModel)
    {
        mTagsModel->LoadTags();
        mTagsModel->PostListRebuild();
    }
    BuildFavoritesNode();
    if (mPlaylistController)
    {
        mPlaylistController->RefreshPlaylistNames();
        if (const std::string open = mPlaylistController->GetCurrentPlaylistName();
            !open.empty() && mPlaylistController->PlaylistExists(open))
            mPlaylistController->RefreshContent();
    }
}

} // namespace Corvell::JuceCorvellLib
