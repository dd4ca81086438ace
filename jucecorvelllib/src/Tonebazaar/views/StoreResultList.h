#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/Tonebazaar/IStorePage.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One preset of the store's result list: the store query's row record. */
using StoreResultListRow = StorePresetRow;

/** The presets of the store's selected packs ("storeresultlist"): columns name, designer,
    instrument and type, one selected row at a time and no Delete key. Until the first query
    it shows one empty row. Message thread only. */
class StoreResultList : public ResultList, public SRows<StoreResultListRow>
{
public:
    // The base list and the row store both name their rows mRows.
    using RowStore = SRows<StoreResultListRow>;

    StoreResultList(const std::string& componentName, const ResultListAttributes& attributes);
    ~StoreResultList() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    /** Moves the queried rows in, then OnRowsChanged. */
    void SetRows(std::vector<StoreResultListRow> rows);
    const std::vector<StoreResultListRow>& GetRows() const noexcept { return RowStore::mRows; }
    /** The row at `row`; the empty row outside the rows. */
    const StoreResultListRow& GetRow(int row) const noexcept;

    // ISRows: the rows were replaced
    void OnRowsChanged() override;

protected:
    std::string GetRecordCell(const StoreResultListRow& record, int column) const override;

private:
    StoreResultListRow mEmptyRow;
};

/** The columns the store's list and header share: width and indent as fractions of the width. */
std::vector<ResultListColumn> StoreResultColumns();

} // namespace Corvell::JuceCorvellLib
