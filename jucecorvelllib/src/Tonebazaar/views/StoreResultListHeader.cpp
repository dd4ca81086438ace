/*
 * Builds the title row over the store's result list. It takes its columns from StoreResultColumns,
 * so titles and cells stay aligned, then writes the titles in by index.
 */
#include "jucecorvelllib/src/Tonebazaar/views/StoreResultListHeader.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

StoreResultListHeader::StoreResultListHeader(const std::string& componentName, const ResultListAttributes& attributes)
    : ResultListHeader(componentName, attributes)
{
    // The titles stand over the list's cells: the same columns, and sorting by column k sorts cell k.
    constexpr std::array<const char*, 4> kTitles { "Name", "Designer", "Instrument", "Type" };
    mColumns = StoreResultColumns();
    // Writes into existing columns without a bounds check, so StoreResultColumns must return at
    // least as many columns as there are titles.
    for (std::size_t k = 0; k < kTitles.size(); ++k)
        mColumns[k].mTitle = kTitles[k];
    // Appended after the titled ones, so the indexes 0 to 3 used for sorting stay the same.
    mColumns.emplace_back();
}

StoreResultListHeader::~StoreResultListHeader() = default;

std::unique_ptr<DeclarativeUI::SmartComponent> StoreResultListHeader::Create(const XmlNode& node,
                                                                             const std::string& name,
                                                                             DeclarativeUI::SShared& shared)
{
    return std::make_unique<StoreResultListHeader>(name, ResultList::GetResultListAttribute(node, name, shared));
}

} // namespace Corvell::JuceCorvellLib
