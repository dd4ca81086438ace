/*
 * Sets up and tears down the store, and connects its lists to it. The constructor gives the pack
 * lists and genre filters one shared StoreListOwner, through which their queries and selection
 * changes come back to this controller. StoreOf makes the link in the other direction, from a
 * list's owner to the store.
 */
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/Tonebazaar/StoreFolders.h"

namespace Corvell::JuceCorvellLib
{

TonebazaarController::TonebazaarController(const std::string& databasePath, IPresetManager* presetManager,
                                           const std::vector<std::string>& instrumentNames)
    : PresetBrowserController(databasePath, presetManager, instrumentNames)
{
    const FilterSettings packSettings = PurchasablePacksController::MakeSettings(GetProductInstrumentKey());
    // The lists share one set of settings and differ in their mode alone.
    const std::pair<PurchasablePacksController*, std::int32_t> lists[] = {
        { &mDealsList, PurchasablePacksController::kDeals },
        { &mAllPacksList, PurchasablePacksController::kAllPacks },
        { &mLibraryList, PurchasablePacksController::kLibrary },
        { &mFreeList, PurchasablePacksController::kFree },
    };
    for (const auto& [list, mode] : lists)
    {
        list->Init(packSettings, &mListOwner);
        list->SetMode(mode);
    }
    mGenreFilter.Init(FilterGenresController::MakeSettings(), &mListOwner);
    mSubgenreFilter.Init(FilterSubgenresController::MakeSettings(), &mListOwner);
    // Fixes the path without creating the folder; it is empty when there is no data root.
    mTemporaryFolder = MakeTemporaryDirectoryPath();
}

// The parent serves as root for the removal because the folder must lie strictly inside the root.
TonebazaarController::~TonebazaarController()
{
    for (const int timer : { 0, 1, 2, 4, 5 })
        stopTimer(timer);
    StopPendingTask();
    // Packs downloaded and not installed go with the instance.
    RemoveTemporaryDirectory(mTemporaryFolder, mTemporaryFolder.parent_path());
}

std::vector<FilterRow> StoreListOwner::RunFilterQuery(const BoundSql& statement)
{
    return mStore.RunFilterQuery(statement);
}

void StoreListOwner::UpdatePresetList(bool refilter, bool reselectCurrent)
{
    mStore.UpdatePresetList(refilter, reselectCurrent);
}

TonebazaarController* StoreListOwner::StoreOf(FilterListOwner* owner) noexcept
{
    // The cast also yields null for a null owner.
    auto* storeOwner = dynamic_cast<StoreListOwner*>(owner);
    return storeOwner != nullptr ? &storeOwner->GetStore() : nullptr;
}

// Callers have to expect null, which is the answer while there is no model.
Database* TonebazaarController::FindDatabase() noexcept
{
    PresetBrowserModel* model = GetModel();
    return model != nullptr ? &model->GetDatabase() : nullptr;
}

// data must point to a std::vector<Row>. A NULL column stays distinct from empty text: "Night
// Keys", NULL and '' become a string, nullopt and an empty string. Returning 0 lets the query go
// on to its next row.
int TonebazaarController::CollectRows(void* data, int columnCount, char** values, char**)
{
    auto& rows = *static_cast<std::vector<Row>*>(data);
    Row row;
    row.reserve(static_cast<size_t>(columnCount));
    for (int i = 0; i < columnCount; ++i)
        row.push_back(values[i] != nullptr ? std::optional<std::string>(values[i]) : std::nullopt);
    rows.push_back(std::move(row));
    return 0;
}

} // namespace Corvell::JuceCorvellLib
