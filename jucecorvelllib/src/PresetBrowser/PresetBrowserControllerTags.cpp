// The browser controller's tags model and what the model asks of the browser.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
// Passes the tags model's requests on to the controller, which owns both objects.
class ControllerTagsBrowser : public ITagsBrowser
{
public:
    explicit ControllerTagsBrowser(PresetBrowserController& controller) : mController(controller) {}

    void RebuildFavouritesMenu() override { mController.BuildFavoritesNode(); }
    bool IsShowingTagPresets() const override { return mController.GetViewMode() == BrowsingState::kViewTag; }
    // Runs the query again and then shows the loaded preset in the rebuilt rows.
    void RefilterPresets() override { mController.UpdatePresetList(true, true); }

private:
    PresetBrowserController& mController;
};
} // namespace

TagsModel& PresetBrowserController::GetTagsModel()
{
    if (!mTagsModel)
    {
        // Created before the model, which gets a plain pointer to it; it must therefore be kept
        // for as long as the model uses it.
        mTagsBrowser = std::make_unique<ControllerTagsBrowser>(*this);
        mTagsModel = std::make_unique<TagsModel>(this, mTagsBrowser.get());
    }
    return *mTagsModel;
}

} // namespace Corvell::JuceCorvellLib
