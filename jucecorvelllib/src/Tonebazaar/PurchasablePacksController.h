#pragma once

/** One pack list of the store (deals, all packs, library, free packs): the names of the
    packs its mode admits, newest first after an optional search ranking, and the clause that
    restricts a preset query to the presets of the selected packs.
    @code
    deals.Init(PurchasablePacksController::MakeSettings(instrumentKey), &storeOwner);
    deals.SetMode(PurchasablePacksController::kDeals);
    deals.SetNames(deals.BuildNamesQuery({}, where, "pp", rankColumn, {}), true);
    @endcode
    Message thread only.
*/

#include "jucecorvelllib/src/PresetBrowser/PacksController.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class TonebazaarController;

/** A list component that shows pack tiles: told of a pack's state, progress and download
    buttons by the list it shows. */
class IPackTileList
{
public:
    virtual ~IPackTileList() = default;
    virtual void ShowPackState(const std::string& packName, std::int32_t state) = 0;
    virtual void ShowPackProgress(const std::string& packName, float progress) = 0;
    virtual void RefreshPackButtons(const std::string& packName) = 0;
};

/** "prod_ids.product_id=?" per id, joined by `separator`; empty for no id. */
BoundSql JoinProductIdTerms(const std::string& separator, const std::vector<std::int32_t>& ids);

class PurchasablePacksController : public PacksController
{
public:
    static constexpr std::int32_t kAllPacks = 0;
    static constexpr std::int32_t kLibrary = 1;
    static constexpr std::int32_t kDeals = 2;
    static constexpr std::int32_t kFree = 5;

    /** The descriptor every pack list of the store is built with. */
    static FilterSettings MakeSettings(std::int32_t instrumentKey);

    ~PurchasablePacksController() override = default;

    /** Takes the store model from a store's owner; the names keep the query's order. */
    void Init(const FilterSettings& settings, FilterListOwner* owner) override;
    /** `joins` is not used: the pack table is joined to its genres here. */
    BoundSql BuildNamesQuery(const std::string& joins, const BoundSql& where, const std::string& alias,
                             const BoundSql& searchColumns, const BoundSql& withPrefix) override;
    /** Product ids of every pack of the table first, then the names of `select`. */
    void SetNames(const BoundSql& select, bool prune) override;
    void SetFocusedIndex(std::int32_t index, std::int32_t number) override;
    void OnSelectionReplaced() override {}
    /** The presets of the selected packs; "1=0" while the store is shown with no pack selected. */
    void GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins) override;
    void NotifyOwner() override;

    void SetMode(std::int32_t newMode) noexcept { mode = newMode; }
    std::int32_t GetMode() const noexcept { return mode; }
    /** A leading ORDER BY term (the search ranking); empty for none. */
    void SetOrderText(std::string text) { orderText = std::move(text); }
    const std::string& GetOrderText() const noexcept { return orderText; }
    TonebazaarController* GetStore() const noexcept { return store; }

    // Tile lists among the listeners
    void ShowPackState(const std::string& packName, std::int32_t state);
    void ShowPackProgress(const std::string& packName, float progress);
    void RefreshPackButtons(const std::string& packName);

private:
    std::int32_t mode = kAllPacks;
    TonebazaarController* store = nullptr;
    std::string orderText;
};

} // namespace Corvell::JuceCorvellLib
