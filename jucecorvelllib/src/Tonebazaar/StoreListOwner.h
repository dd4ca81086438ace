#pragma once

/** The store controller's side of its pack lists and genre filters: their statements run on
    the store's database, and a selection change goes to the store instead of the browser's
    result list. The store kinds find their store model through it; a list owned by anything
    else has none. */

#include "jucecorvelllib/src/PresetBrowser/FilterListOwner.h"

namespace Corvell::JuceCorvellLib
{

class TonebazaarController;

class StoreListOwner : public QuietFilterListOwner
{
public:
    explicit StoreListOwner(TonebazaarController& store) noexcept : mStore(store) {}

    std::vector<FilterRow> RunFilterQuery(const BoundSql& statement) override;
    void UpdatePresetList(bool refilter, bool reselectCurrent) override;

    TonebazaarController& GetStore() const noexcept { return mStore; }

    /** The store model behind a list's owner; null when the owner is not a store's. */
    static TonebazaarController* StoreOf(FilterListOwner* owner) noexcept;

private:
    TonebazaarController& mStore;
};

} // namespace Corvell::JuceCorvellLib
