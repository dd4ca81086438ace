// The browser controller's result list: the clause builder, the list statement, the record
// queries and the rows they give.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "jucecorvelllib/src/PresetBrowser/Database.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include <algorithm>
#include <limits>

namespace Corvell::JuceCorvellLib
{
namespace
{
constexpr const char* kCategory = "database";

std::string Text(char** values, int column)
{
    return values[column] != nullptr ? std::string(values[column]) : std::string();
}

bool IsOne(char** values, int column)
{
    return values[column] != nullptr && std::string_view(values[column]) == "1";
}

std::int32_t Int32(char** values, int column)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(PresetQuery::ReadDecimal(values[column]),
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::uint32_t Key(char** values, int column)
{
    return static_cast<std::uint32_t>(std::max(0, Int32(values, column)));
}

// The 26 (or 27 with a search) columns of the browser list.
int CollectBrowserRow(void* data, int columnCount, char** values, char**)
{
    if (columnCount < 26 || columnCount > 29)
        return 0;
    auto& results = *static_cast<std::vector<BrowserPresetRecord>*>(data);
    BrowserPresetRecord& record = results.emplace_back();
    record.mName = Text(values, 1);
    record.mType = Text(values, 2);
    record.mPackName = Text(values, 3);
    record.presetKey = PresetQuery::ReadDecimal(values[4]);
    record.filePath = Text(values, 5);
    record.mSoundDesigner = Text(values, 6);
    record.mSubtype = Text(values, 8);
    record.mInstrumentKey = Key(values, 11);
    record.mIsFavorite = IsOne(values, 12);
    record.mIsFactory = IsOne(values, 13);
    record.mMode = Int32(values, 14);
    record.featured = values[15] != nullptr;
    record.mVariationIndex = Int32(values, 16);
    record.mInstrumentKeyPart1 = Key(values, 17);
    record.mInstrumentKeyPart2 = Key(values, 18);
    record.mVariationIndexPart1 = Int32(values, 19);
    record.mVariationIndexPart2 = Int32(values, 20);
    record.mInstrumentVersion = Text(values, 21);
    record.mInstrumentVersionPart1 = Text(values, 22);
    record.mInstrumentVersionPart2 = Text(values, 23);
    record.patcheryFactory = IsOne(values, 24);
    record.mArtist = Text(values, 25);
    return 0;
}

// The 16 columns of the record query.
int CollectRecordRow(void* data, int columnCount, char** values, char**)
{
    if (data == nullptr || columnCount < 16)
        return 0;
    PresetDataId& id = static_cast<std::vector<PresetDataId>*>(data)->emplace_back();
    id.mName = Text(values, 1);
    id.mInstrumentKey = Key(values, 2);
    id.mInstrumentVersion = Text(values, 3);
    id.mSoundDesigner = Text(values, 4);
    id.mType = Text(values, 5);
    id.mPackName = Text(values, 6);
    id.mIsFavorite = IsOne(values, 7);
    id.mIsFactory = IsOne(values, 8);
    id.mComment = Text(values, 9);
    id.mMode = Int32(values, 10);
    id.mTimeLastSave = static_cast<std::uint64_t>(std::max<std::int64_t>(0, PresetQuery::ReadDecimal(values[11])));
    id.mVariationIndex = Int32(values, 12);
    id.mSubtype = Text(values, 14);
    id.mArtist = Text(values, 15);
    return 0;
}

/** The browser controller's side of its filter lists. */
class BrowserFilterListOwner : public FilterListOwner
{
public:
    explicit BrowserFilterListOwner(PresetBrowserController& browser) : controller(browser) {}

    std::vector<FilterRow> RunFilterQuery(const BoundSql& statement) override
    {
        return controller.RunFilterQuery(statement);
    }
    void UpdatePresetList(bool refilter, bool reselectCurrent) override
    {
        controller.UpdatePresetList(refilter, reselectCurrent);
    }
    void RefreshActiveFilters() override { controller.RefreshActiveFilters(); }
    FilterTypesController* GetTypesFilter() override { return &controller.GetFilterLists().types; }
    FilterSubtypesController* GetSubtypesFilter() override { return &controller.GetFilterLists().subtypes; }
    bool HasBrowserView() const override { return controller.GetBrowserView() != nullptr; }
    void EmitBrowserSignal(const std::string&, bool) override {}
    void CloseFilterPanels(std::int32_t, std::int32_t) override {}
    void ShowEntryDescription(SmartFilledController&, const EntryDescription&, std::int32_t, bool, bool) override {}
    bool IsCtrlKeyDown() const override { return false; }
    std::optional<std::string> FindBuiltInType(const std::string& subtype) const override
    {
        return PresetQuery::FindParentType(PresetQuery::kProductInstrument, subtype);
    }

private:
    PresetBrowserController& controller;
};

BoundSql Condition(std::string_view fixed, QueryValue value, std::string_view tail = {})
{
    BoundSql condition{ std::string(fixed) };
    condition.Bind(std::move(value));
    condition += tail;
    return condition;
}
} // namespace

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

PresetQuery::InstrumentsClause PresetBrowserController::GetInstrumentsClause(const std::vector<std::string>& keys,
                                                                             bool grouping)
{
    return PresetQuery::BuildInstrumentsClause(keys, grouping, PresetQuery::RenamedOldInstrumentKeys());
}

BoundSql PresetBrowserController::GetVisibilityClause(bool)
{
    return BoundSql(std::string(PresetQuery::kVisibilityCondition));
}

void PresetBrowserController::BuildFilterClauses(const std::string& searchText, PresetQuery::FilterClauses& clauses,
                                                 bool reduced)
{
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
    const auto characteristics =
        lists.characteristics.active ? static_cast<std::int32_t>(lists.characteristics.GetSelectedNames().size()) : 0;
    const BoundSql statement = PresetQuery::BuildBrowserListStatement(clauses, state, characteristics,
                                                                      mProductInstrumentKey, &mLastFilterClause);
    CORVELL_LOG_DEBUG(kCategory, "[Filter Query] ", statement.text);

    mModel->ClearResults();
    mModel->GetDatabase().Execute(statement.text, ToDatabaseValues(statement.values), CollectBrowserRow,
                                  &mModel->results);
    if (mShuffleResults)
        std::shuffle(mModel->results.begin(), mModel->results.end(), mModel->randomEngine);
    UpdateSmartFilledMatchingNames();
}

void PresetBrowserController::UpdatePresetList(bool refilter, bool reselectCurrent)
{
    if (mUpdatingPresetList)
        return;
    mUpdatingPresetList = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset { mUpdatingPresetList };

    const size_t selectedBefore = mBrowser != nullptr ? mBrowser->GetSelectedRows().size() : 0;
    if (refilter && mModel)
    {
        const BrowsingState state = mModel->browsingState;
        filterPresetList(state.searchText, state.viewMode, state.favoritesFirst, state.featuredOrder,
                         state.primaryOrder, state.primaryDescending, state.secondaryOrder,
                         state.secondaryDescending);
        SelectFirstPresetFromHardware();
    }
    if (mBrowser == nullptr)
        return;
    mBrowser->RebuildResultRows();
    if (reselectCurrent)
        mBrowser->ShowCurrentPreset();
    if (selectedBefore >= 2)
        mBrowser->RefreshPresetDisplay();
}

void PresetBrowserController::ClearAllFilters(bool withSoundBanks)
{
    const size_t selectedBefore = mBrowser != nullptr ? mBrowser->GetSelectedRows().size() : 0;
    if (mModel)
        mModel->browsingState.searchText.clear();
    PresetBrowserFilterLists& lists = GetFilterLists();
    for (SmartFilledController* list : lists.All())
        if (list != &lists.soundBanks || withSoundBanks)
            list->ClearSelection(false);
    if (mBrowser != nullptr)
    {
        mBrowser->SetSearchText(std::string());
        mActiveFilters.Clear();
        mActiveFilters.Rebuild();
        mBrowser->ShowSearchAndFiltersPanel();
    }
    if (withSoundBanks)
        UpdatePresetList(true, false);
    if (mBrowser != nullptr && mModel)
    {
        mBrowser->UpdateResultCount(mModel->currentIndex, true);
        if (selectedBefore >= 2)
            mBrowser->RefreshPresetDisplay();
    }
}

std::vector<PresetDataId> PresetBrowserController::GetPresets(std::int32_t mode, std::int32_t instrumentKey)
{
    return GetPresetsByTypesAndPacks(mode, "", 2, "", instrumentKey, "", {}, true);
}

std::vector<PresetDataId> PresetBrowserController::GetPresetsByTypesAndPacks(
    std::int32_t mode, const std::string& bank, std::int32_t bankKind, const std::string& type,
    std::int32_t instrumentKey, const std::string& subtype, const std::vector<std::string>& characteristics,
    bool useInstrumentList)
{
    std::vector<PresetDataId> presets;
    if (!mModel)
        return presets;
    PresetQuery::InstrumentsClause instruments;
    if (instrumentKey == PresetQuery::kRegisteredInstruments && useInstrumentList)
        instruments = GetInstrumentsClause(mModel->instrumentKeys, true);
    else if (instrumentKey != PresetQuery::kAllInstruments)
        instruments.condition = Condition(" pi.instrument_key =", static_cast<std::int64_t>(instrumentKey));

    BoundSql where;
    if (!bank.empty())
        PresetQuery::AppendWhereClause(where, Condition(" p.name = ", bank));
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
    if (mode != PresetQuery::kAnyMode)
        PresetQuery::AppendWhereClause(where, Condition("  pi.mode =", static_cast<std::int64_t>(mode)));
    if (mCurrentVariationKey)
        PresetQuery::AppendWhereClause(where, Condition(" pi.instrument_variation_key_id = ", *mCurrentVariationKey));
    PresetQuery::AppendWhereClause(where, BoundSql(" pi.hide_in_browser=0 "));
    PresetQuery::AppendWhereClause(where, instruments.condition);

    BoundSql tail;
    if (!characteristics.empty())
        tail += ", COUNT(DISTINCT c.name) AS nbCharacs ";
    tail += PresetQuery::kFromPresets;
    tail += PresetQuery::kRecordJoins;
    if (!characteristics.empty())
        tail += PresetQuery::kCharacteristicsJoin;
    tail += where;
    if (!characteristics.empty())
    {
        // Grouped by key: same-named presets of different banks stay apart.
        tail += " GROUP BY pi.key_id HAVING nbCharacs = ";
        tail.Bind(static_cast<std::int64_t>(characteristics.size()));
    }
    const BrowsingState& state = mModel->browsingState;
    const std::string order = PresetQuery::BuildOrderBy(state.favoritesFirst, false, state.primaryOrder,
                                                        state.primaryDescending, state.secondaryOrder,
                                                        state.secondaryDescending, false,
                                                        PresetQuery::SortJoins::record);
    BoundSql statement = instruments.prefix;
    statement += PresetQuery::kRecordColumns;
    statement += tail;
    statement += order;
    CORVELL_LOG_DEBUG(kCategory, "[GetPresetsByTypesAndPacks] ", statement.text);
    mModel->GetDatabase().Execute(statement.text, ToDatabaseValues(statement.values), CollectRecordRow, &presets);
    return presets;
}

} // namespace Corvell::JuceCorvellLib
