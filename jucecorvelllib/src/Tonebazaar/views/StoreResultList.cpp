/*
 * Shows the store query's presets in a list that serves as its own row source. New rows enter
 * through SetRows, which stores them before it tells the list that they changed; cell texts are
 * then picked per column by GetRecordCell. The column layout comes from a free function, so that
 * the header can build on the same widths.
 */
#include "jucecorvelllib/src/Tonebazaar/views/StoreResultList.h"

namespace Corvell::JuceCorvellLib
{

std::vector<ResultListColumn> StoreResultColumns()
{
    const auto column = [](float width, float indent) {
        ResultListColumn result;
        result.mWidthRatio = width;
        result.mMarginRatio = indent;
        result.mJustification = juce::Justification::centredLeft;
        return result;
    };
    // The widths fill the list exactly: 0.28 + 3 * 0.24 = 1.0. Only the first column is indented,
    // by 0.005 of the width, or 4 pixels in 800.
    return { column(0.28f, 0.005f), column(0.24f, 0.0f), column(0.24f, 0.0f), column(0.24f, 0.0f) };
}

StoreResultList::StoreResultList(const std::string& componentName, const ResultListAttributes& attributes)
    : ResultList(componentName, attributes, nullptr)
{
    // The list is its own row source; the row store exists only once this body runs.
    ResultList::mRows = this;
    RowStore::mRows.emplace_back();
    mColumns = StoreResultColumns();
    // One pack's presets are auditioned one at a time and never deleted from here.
    mMultiSelection = false;
    mDeleteKeyEnabled = false;
}

StoreResultList::~StoreResultList() = default;

std::unique_ptr<DeclarativeUI::SmartComponent> StoreResultList::Create(const XmlNode& node, const std::string& name,
                                                                       DeclarativeUI::SShared& shared)
{
    return std::make_unique<StoreResultList>(name, GetResultListAttribute(node, name, shared));
}

void StoreResultList::SetRows(std::vector<StoreResultListRow> rows)
{
    RowStore::mRows = std::move(rows);
    OnRowsChanged();
}

const StoreResultListRow& StoreResultList::GetRow(int row) const noexcept
{
    // With 3 rows, both -1 and 3 give the empty row, so a caller may pass the -1 that means no
    // row.
    if (row < 0 || row >= RowCount())
        return mEmptyRow;
    return RowStore::mRows[static_cast<std::size_t>(row)];
}

void StoreResultList::OnRowsChanged()
{
    ShowReplacedRows();
}

// The indexes follow the order of StoreResultColumns; index 4, past its four columns, gives the
// pack name.
std::string StoreResultList::GetRecordCell(const StoreResultListRow& record, int column) const
{
    switch (column)
    {
        case 0: return record.presetName;
        case 1: return record.designerName;
        case 2: return record.instrumentName;
        case 3: return record.typeName;
        case 4: return record.packName;
        default: return {};
    }
}

} // namespace Corvell::JuceCorvellLib
