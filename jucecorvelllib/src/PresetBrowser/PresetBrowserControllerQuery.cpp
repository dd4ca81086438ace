// The browser controller's result list: the clause builder, the list statement, the record
// queries and the rows they give.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "jucecorvelllib/src/PresetBrowser/Database.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include <algorithm>
#include <limits>

namespace Corvell::JuceCorvellLib
{
namespace
{
constexpr const char* kCategory = "database";

/** Whether the owner's browser is the store, with its page bound and open. */
bool IsStoreOpen(IPresetManager* presets)
{
    // The cast gives null both when no controller is found and when the one found is not a store
    // controller, so either case counts as not open.
    PresetBrowserController* owner = presets != nullptr ? presets->FindPresetBrowserController() : nullptr;
    const auto* store = dynamic_cast<const TonebazaarController*>(owner);
    return store != nullptr && store->GetStorePage() != nullptr && store->IsStoreShown();
}

/** The browser controller's side of its filter lists. */
class BrowserFilterListOwner : public FilterListOwner
{
public:
    explicit BrowserFilterListOwner(PresetBrowserController& browser) : controller(browser) {}

    // Without a model the controller answers with no rows, so a filter list can ask before the
    // database is there and just finds no names.
    std::vector<FilterRow> RunFilterQuery(const BoundSql& statement) override
    {
        return controller.RunFilterQuery(statement);
    }
    // A list may call this from inside a running update: the controller then returns early instead
    // of filtering a second time.
    void UpdatePresetList(bool refilter, bool reselectCurrent) override
    {
        controller.UpdatePresetList(refilter, reselectCurrent);
    }
    void RefreshActiveFilters() override { controller.RefreshActiveFilters(); }
    FilterTypesController* GetTypesFilter() override { return &controller.GetFilterLists().types; }
    FilterSubtypesController* GetSubtypesFilter() override { return &controller.GetFilterLists().subtypes; }
    bool HasBrowserView() const override { return controller.GetBrowserView() != nullptr; }
    // The result button is the one browser signal that the filter lists emit.
    void EmitBrowserSignal(const std::string& signal, bool value) override
    {
        // A signal with another name is dropped, and so is this one while there is no view.
        if (IPresetBrowserView* view = controller.GetBrowserView(); view != nullptr && signal == "ShowHideResultButton")
            view->ShowHideResultButton(value);
    }
    // Both arguments are ignored, so whatever panel values a list passes, the view gets the same
    // reset call.
    void CloseFilterPanels(std::int32_t, std::int32_t) override
    {
        if (IPresetBrowserView* view = controller.GetBrowserView())
            view->ResetPanels();
    }
    // The browser view of this product shows no entry descriptions.
    void ShowEntryDescription(SmartFilledController&, const EntryDescription&, std::int32_t, bool, bool) override {}
    bool IsCtrlKeyDown() const override { return juce::ModifierKeys::getCurrentModifiers().isCtrlDown(); }
    // The parent type is looked up under the constant kProductInstrument, not under the
    // controller's mProductInstrumentKey.
    std::optional<std::string> FindBuiltInType(const std::string& subtype) const override
    {
        return PresetQuery::FindParentType(PresetQuery::kProductInstrument, subtype);
    }
    PresetBrowserController* GetBrowserController() override { return &controller; }

private:
    // The controller creates this object and keeps it in mFilterListOwner, so the reference stays
    // valid for as long as the lists can call through it.
    PresetBrowserController& controller;
};

// Puts the bound value between the two texts, so Bind has to come after `fixed` and before `tail`.
// The value travels in the statement's values and not in its text, so a quote inside a bank or
// type name cannot end the condition. `fixed` and `tail` go into the SQL unchanged and must be
// literals.
BoundSql Condition(std::string_view fixed, QueryValue value, std::string_view tail = {})
{
    BoundSql condition{ std::string(fixed) };
    condition.Bind(std::move(value));
    condition += tail;
    return condition;
}
} // namespace

// Sets the lists up on first use, so callers need no separate initialisation step. The owner is
// stored before Init runs: a list that calls back through GetTypesFilter during its setup finds
// the owner in place and gets the lists, instead of starting the setup again.
PresetBrowserFilterLists& PresetBrowserController::GetFilterLists()
{
    if (!mFilterListOwner)
    {
        mFilterListOwner = std::make_unique<BrowserFilterListOwner>(*this);
        const auto renamed = PresetQuery::RenamedOldInstrumentKeys();
        mFilterLists.variations.renamedOldKeys.assign(renamed.begin(), renamed.end());
        // The variations filter takes part only when the product's instrument has variations.
        mFilterLists.Init(*mFilterListOwner,
                          FindInstrumentVariations(static_cast<std::uint32_t>(mProductInstrumentKey)) != nullptr);
    }
    return mFilterLists;
}

std::vector<FilterRow> PresetBrowserController::RunFilterQuery(const BoundSql& statement)
{
    if (!mModel)
        return {};
    return RunStatement(mModel->GetDatabase(), statement);
}

// Passes the same renamed old keys that GetFilterLists hands to the variations filter, so the two
// work from one source.
PresetQuery::InstrumentsClause PresetBrowserController::GetInstrumentsClause(const std::vector<std::string>& keys,
                                                                             bool grouping)
{
    return PresetQuery::BuildInstrumentsClause(keys, grouping, PresetQuery::RenamedOldInstrumentKeys());
}

// The full and the reduced clause set get the same condition, which is why the flag has no name.
BoundSql PresetBrowserController::GetVisibilityClause(bool)
{
    return BoundSql(std::string(PresetQuery::kVisibilityCondition));
}

// Gathers what the clauses need besides the lists' selections and lets the lists build the set.
// `clauses` is replaced as a whole, so nothing the caller left in it survives. Without a model it
// still gives a valid set, for the view of all presets and an empty key list.
void PresetBrowserController::BuildFilterClauses(const std::string& searchText, PresetQuery::FilterClauses& clauses,
                                                 bool reduced)
{
    // A named object lets the conditional below refer to either vector; a temporary in its place
    // would copy the model's keys on each call.
    static const std::vector<std::string> noKeys;
    PresetBrowserFilterLists::ClauseInputs inputs;
    inputs.searchText = searchText;
    inputs.viewMode = mModel ? mModel->browsingState.viewMode : BrowsingState::kViewAll;
    inputs.tagName = mCurrentTagName;
    inputs.variationKey = mCurrentVariationKey;
    inputs.instruments = GetInstrumentsClause(mModel ? mModel->instrumentKeys : noKeys, true);
    inputs.visibility = GetVisibilityClause(reduced);
    clauses = GetFilterLists().BuildClauses(inputs, reduced);
}

// Writes the settings into the model's browsing state before anything is built, because the
// statement is made from that state and not from the arguments. They stay there afterwards, and
// UpdatePresetList reads them back for its next run. Without a model nothing is stored or queried.
void PresetBrowserController::filterPresetList(const std::string& searchText, std::int32_t viewMode,
                                               bool favoritesFirst, bool featured, std::int32_t primary,
                                               bool primaryDescending, std::int32_t secondary,
                                               bool secondaryDescending)
{
    if (!mModel)
        return;
    BrowsingState& state = mModel->browsingState;
    state.searchText = searchText;
    state.viewMode = viewMode;
    state.favoritesFirst = favoritesFirst;
    state.featuredOrder = featured;
    state.primaryOrder = primary;
    state.primaryDescending = primaryDescending;
    state.secondaryOrder = secondary;
    state.secondaryDescending = secondaryDescending;
    Corvell::CTiming timing("Time to filterPresetList", kLogDebug, "timing");

    PresetQuery::FilterClauses clauses;
    BuildFilterClauses(searchText, clauses, false);
    PresetBrowserFilterLists& lists = GetFilterLists();
    // An inactive list counts as 0 selected names, whatever it may still hold.
    const auto characteristics =
        lists.characteristics.active ? static_cast<std::int32_t>(lists.characteristics.GetSelectedNames().size()) : 0;
    const BoundSql statement = PresetQuery::BuildBrowserListStatement(clauses, state, characteristics,
                                                                      mProductInstrumentKey, &mLastFilterClause);
    CORVELL_LOG_DEBUG(kCategory, "[Filter Query] ", statement.text);

    // The query collects its rows straight into mModel->results, so the rows of the previous run
    // have to go first.
    mModel->ClearResults();
    mModel->GetDatabase().Execute(statement.text, ToDatabaseValues(statement.values), PresetQuery::CollectBrowserRow,
                                  &mModel->results);
    // Shuffling works on the finished rows and so overrides the order the statement gave them. The
    // engine moves on with each use, so the next refilter gives another order.
    if (mShuffleResults)
        std::shuffle(mModel->results.begin(), mModel->results.end(), mModel->randomEngine);
    UpdateSmartFilledMatchingNames();
}

// Refilters with the settings already held by the model, then has the view rebuild its rows. With
// `refilter` false the rows are rebuilt from the results at hand, without a query. Without a view
// the model is still brought up to date.
void PresetBrowserController::UpdatePresetList(bool refilter, bool reselectCurrent)
{
    // Files or links may have moved with the database; take canonical forms afresh.
    ForgetCanonicalPaths();
    // A nested call, for instance from a filter list that reacts to the steps below, ends here.
    // Without this check it would clear and refill the results while the outer call is still using
    // them.
    if (mUpdatingPresetList)
        return;
    mUpdatingPresetList = true;
    // Clears the flag on each way out, the early return for a missing view and exceptions
    // included. A flag left set would turn every later update into a no-op.
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset { mUpdatingPresetList };

    // Counted now, because rebuilding the rows can change the selection.
    const size_t selectedBefore = mBrowser != nullptr ? mBrowser->GetSelectedRows().size() : 0;
    if (refilter && mModel)
    {
        // Has to be a copy: filterPresetList overwrites browsingState with its arguments. With
        // liked-first on and the store open, it is called with false and writes false into the
        // model; the copy still holds true and is put back afterwards.
        const BrowsingState state = mModel->browsingState;
        // An open store lists what it sells: no view mode, liked-first or featured order, and
        // the browser's own settings are as they were once it is closed.
        const bool storeMode = IsStoreOpen(GetPresetManager());
        // The search text and both sort orders apply in the store as well; only the view mode,
        // liked-first and featured order are replaced.
        filterPresetList(state.searchText, storeMode ? BrowsingState::kViewAll : state.viewMode,
                         !storeMode && state.favoritesFirst, !storeMode && state.featuredOrder, state.primaryOrder,
                         state.primaryDescending, state.secondaryOrder, state.secondaryDescending);
        if (storeMode)
            mModel->browsingState = state;
        SelectFirstPresetFromHardware();
    }
    if (mBrowser == nullptr)
        return;
    mBrowser->RebuildResultRows();
    if (reselectCurrent)
        mBrowser->ShowCurrentPreset();
    // Goes by the count from before the rebuild, so the display is refreshed even if fewer than
    // two rows are still selected.
    if (selectedBefore >= 2)
        mBrowser->RefreshPresetDisplay();
}

// Empties the model's search text, the lists' selections and then the view's search field and
// active filters. Only with `withSoundBanks` does it also empty the sound banks and run
// UpdatePresetList itself.
void PresetBrowserController::ClearAllFilters(bool withSoundBanks)
{
    const size_t selectedBefore = mBrowser != nullptr ? mBrowser->GetSelectedRows().size() : 0;
    // Must precede the update below, which takes its search text from the browsing state and would
    // otherwise apply the old one again.
    if (mModel)
        mModel->browsingState.searchText.clear();
    PresetBrowserFilterLists& lists = GetFilterLists();
    for (SmartFilledController* list : lists.InClearOrder())
        list->ClearSelection(false);
    if (withSoundBanks)
        lists.soundBanks.ClearSelection(false);
    if (mBrowser != nullptr)
    {
        mBrowser->SetSearchText(std::string());
        mActiveFilters.Clear();
        mActiveFilters.Refresh();
        mBrowser->ShowSearchAndFiltersPanel();
    }
    if (withSoundBanks)
        UpdatePresetList(true, false);
    if (mBrowser != nullptr && mModel)
    {
        // The current index was a place in the filtered list: the loaded preset's row is found
        // again by its file, or none is lit.
        mModel->currentIndex = mModel->FindResultRow(mModel->currentPresetPath);
        mBrowser->UpdateResultCount(mModel->currentIndex, true);
        if (selectedBefore >= 2)
            mBrowser->RefreshPresetDisplay();
    }
}

// Chooses between three cases. kRegisteredInstruments together with `useInstrumentList` takes the
// model's key list, the one case that can fill the prefix; kAllInstruments leaves the clause empty
// and restricts nothing; another key becomes a plain comparison. The list case reads mModel
// unchecked, so callers test it first.
PresetQuery::InstrumentsClause PresetBrowserController::GetRecordInstruments(std::int32_t instrumentKey,
                                                                             bool useInstrumentList)
{
    PresetQuery::InstrumentsClause instruments;
    if (instrumentKey == PresetQuery::kRegisteredInstruments && useInstrumentList)
        instruments = GetInstrumentsClause(mModel->instrumentKeys, true);
    else if (instrumentKey != PresetQuery::kAllInstruments)
        instruments.condition = Condition(" pi.instrument_key =", static_cast<std::int64_t>(instrumentKey));
    return instruments;
}

// The variation is no argument of the record queries, yet it narrows them: while one is current in
// the browser, both GetPresets and GetPresetsByTypesAndPacks return only its presets. kAnyMode
// adds no condition.
void PresetBrowserController::AppendModeAndVariation(BoundSql& where, std::int32_t mode) const
{
    if (mode != PresetQuery::kAnyMode)
        PresetQuery::AppendWhereClause(where, Condition("  pi.mode =", static_cast<std::int64_t>(mode)));
    if (mCurrentVariationKey)
        PresetQuery::AppendWhereClause(where, Condition(" pi.instrument_variation_key_id = ", *mCurrentVariationKey));
}

// Makes two statements from the same parts, a count and the record list. `prefix` stands before
// SELECT, and `tail` follows the column list directly, so it may open with FROM or with a comma
// and a further column. Needs a model; both callers return early without one.
std::vector<PresetDataId> PresetBrowserController::RunRecordQuery(std::string_view logTag, const BoundSql& prefix,
                                                                  const BoundSql& tail)
{
    std::vector<PresetDataId> presets;
    Database& database = mModel->GetDatabase();
    // Counted first, so that the list is sized in one step; a grouped tail gives no single
    // count and reserves nothing.
    BoundSql count = prefix;
    count += "SELECT COUNT(pi.key_id) ";
    count += tail;
    std::uint64_t rows = 0;
    database.Execute(count.text, ToDatabaseValues(count.values), Database::ReadSingleUnsigned, &rows);
    if (presets.capacity() < rows)
        presets.reserve(static_cast<size_t>(rows));

    // Records come in the browser's current sort order, except that its featured setting is not
    // passed on. The ordering is added last because SQL wants it after WHERE, GROUP BY and HAVING,
    // all of which sit in `tail`.
    const BrowsingState& state = mModel->browsingState;
    BoundSql statement = prefix;
    statement += PresetQuery::kRecordColumns;
    statement += tail;
    statement += PresetQuery::BuildOrderBy(state.favoritesFirst, false, state.primaryOrder, state.primaryDescending,
                                           state.secondaryOrder, state.secondaryDescending, false,
                                           PresetQuery::SortJoins::record);
    CORVELL_LOG_DEBUG(kCategory, logTag, statement.text);
    database.Execute(statement.text, ToDatabaseValues(statement.values), PresetQuery::CollectRecordRow, &presets);
    return presets;
}

// Ignores the selections in the filter lists and the search text: mode, current variation, the
// hide flag and the instruments alone decide.
std::vector<PresetDataId> PresetBrowserController::GetPresets(std::int32_t mode, std::int32_t instrumentKey)
{
    if (!mModel)
        return {};
    const PresetQuery::InstrumentsClause instruments = GetRecordInstruments(instrumentKey, true);
    BoundSql where;
    AppendModeAndVariation(where, mode);
    PresetQuery::AppendWhereClause(where, BoundSql(" (pi.hide_in_browser = 0) "));
    PresetQuery::AppendWhereClause(where, instruments.condition);

    BoundSql tail;
    tail += PresetQuery::kFromPresets;
    tail += PresetQuery::kRecordJoins;
    tail += where;
    return RunRecordQuery("[GetPresets] ", instruments.prefix, tail);
}

// An empty bank, type, subtype or characteristics list adds no condition, so each argument can
// only narrow the result. Text and bound values grow together, so the values stay in the order of
// their places in the statement.
std::vector<PresetDataId> PresetBrowserController::GetPresetsByTypesAndPacks(
    std::int32_t mode, const std::string& bank, std::int32_t bankKind, const std::string& type,
    std::int32_t instrumentKey, const std::string& subtype, const std::vector<std::string>& characteristics,
    bool useInstrumentList)
{
    if (!mModel)
        return {};
    const PresetQuery::InstrumentsClause instruments = GetRecordInstruments(instrumentKey, useInstrumentList);

    BoundSql where;
    if (!bank.empty())
        PresetQuery::AppendWhereClause(where, Condition(" p.name = ", bank));
    // Kind 1 takes banks with factory = 0, kind 2 takes both sorts, and any other value takes
    // factory = 1.
    if (bankKind == 1)
        PresetQuery::AppendWhereClause(where, BoundSql(" p.factory = 0"));
    else if (bankKind != 2)
        PresetQuery::AppendWhereClause(where, BoundSql(" p.factory = 1"));
    if (!type.empty())
        PresetQuery::AppendWhereClause(where, Condition("t.name = ", type, " "));
    if (!subtype.empty())
        PresetQuery::AppendWhereClause(where, Condition("st.name = ", subtype, " "));
    if (!characteristics.empty())
    {
        // Two names give a list of two bound values with one comma between them. IN accepts a
        // preset that has just one of the names; the HAVING part further down demands them all.
        BoundSql names(std::string("c.name IN ( "));
        for (size_t index = 0; index < characteristics.size(); ++index)
        {
            if (index > 0)
                names += " , ";
            names.Bind(characteristics[index]);
        }
        names += " )";
        PresetQuery::AppendWhereClause(where, names);
    }
    AppendModeAndVariation(where, mode);
    PresetQuery::AppendWhereClause(where, BoundSql(" pi.hide_in_browser=0 "));
    PresetQuery::AppendWhereClause(where, instruments.condition);

    BoundSql tail;
    // Starts with a comma because RunRecordQuery puts it right behind the last selected column.
    if (!characteristics.empty())
        tail += ", COUNT(DISTINCT c.name) AS nbCharacs ";
    tail += PresetQuery::kFromPresets;
    tail += PresetQuery::kRecordJoins;
    // Joined only on request: a preset with three characteristics would otherwise give three rows,
    // as there is no grouping to fold them together.
    if (!characteristics.empty())
        tail += PresetQuery::kCharacteristicsJoin;
    tail += where;
    if (!characteristics.empty())
    {
        // Grouped by key: same-named presets of different banks stay apart.
        tail += " GROUP BY pi.key_id HAVING nbCharacs = ";
        // With two names asked for, a preset that has one of them counts 1 and drops out, while
        // one that has both counts 2 and stays. The names must be distinct: the same name given
        // twice sets the target to 2, but the distinct count reaches only 1.
        tail.Bind(static_cast<std::int64_t>(characteristics.size()));
    }
    return RunRecordQuery("[GetPresetsByTypesAndPacks] ", instruments.prefix, tail);
}

} // namespace Corvell::JuceCorvellLib
