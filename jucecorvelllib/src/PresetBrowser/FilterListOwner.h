#pragma once

/** What a filter list needs of the browser controller that owns it: its statements run on the
    owner's connection, the result list rerun, and the sibling lists of types and subtypes.
    The browser controller implements it; tests give a small double.
    @code
    for (const FilterRow& row : owner->RunFilterQuery(statement))
        if (!row.empty() && row[0])
            names.push_back(*row[0]);
    @endcode
*/

#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class FilterTypesController;
class FilterSubtypesController;
class PresetBrowserController;
class SmartFilledController;

/** Where a filter list's entry description is shown. */
struct EntryDescription
{
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    std::string key;
    std::string name;
    std::string description;
    std::string image;
};

class FilterListOwner
{
public:
    virtual ~FilterListOwner() = default;

    /** Runs one statement on the owner's connection; a failure gives the rows read before it. */
    virtual std::vector<FilterRow> RunFilterQuery(const BoundSql& statement) = 0;
    virtual void UpdatePresetList(bool refilter, bool reselectCurrent) = 0;
    /** The active filter list refreshes its entries from the selections. */
    virtual void RefreshActiveFilters() = 0;
    virtual FilterTypesController* GetTypesFilter() = 0;
    virtual FilterSubtypesController* GetSubtypesFilter() = 0;

    // The bound browser view's parts; all do nothing while no view is bound.
    virtual bool HasBrowserView() const = 0;
    virtual void EmitBrowserSignal(const std::string& signal, bool value) = 0;
    virtual void CloseFilterPanels(std::int32_t first, std::int32_t second) = 0;
    virtual void ShowEntryDescription(SmartFilledController& list, const EntryDescription& entry,
                                      std::int32_t number, bool first, bool second) = 0;
    /** Whether the Ctrl key is held now. */
    virtual bool IsCtrlKeyDown() const = 0;
    /** The type a subtype name belongs to among the product's built-in subtypes. */
    virtual std::optional<std::string> FindBuiltInType(const std::string& subtype) const = 0;
    /** The browser controller behind the lists; null for owners that are none. */
    virtual PresetBrowserController* GetBrowserController() { return nullptr; }
};

/** An owner with no browser behind its lists (the store's, lists read alone): no view, no
    type filters, no Ctrl key, no built-in types, and nothing to refresh. It runs its
    statements and hears of selection changes as it chooses. */
class QuietFilterListOwner : public FilterListOwner
{
public:
    void UpdatePresetList(bool, bool) override {}
    void RefreshActiveFilters() override {}
    FilterTypesController* GetTypesFilter() override { return nullptr; }
    FilterSubtypesController* GetSubtypesFilter() override { return nullptr; }
    bool HasBrowserView() const override { return false; }
    void EmitBrowserSignal(const std::string&, bool) override {}
    void CloseFilterPanels(std::int32_t, std::int32_t) override {}
    void ShowEntryDescription(SmartFilledController&, const EntryDescription&, std::int32_t, bool, bool) override {}
    bool IsCtrlKeyDown() const override { return false; }
    std::optional<std::string> FindBuiltInType(const std::string&) const override { return std::nullopt; }
};

} // namespace Corvell::JuceCorvellLib
