/*
 * Fills the bank filter lists and finds the icons of purchasable packs. SetNames runs the names
 * statement as a subquery to learn each pack's product id and the icons folder, then hands the
 * same statement to the base class for the names. GetEntryImage later uses those ids to copy an
 * icon into a list's image folder under the bank's name, so it copies nothing until pack rows have
 * been stored. The home list gets the same names as the listeners, except when the factory bank
 * stands alone.
 */
#include "jucecorvelllib/src/PresetBrowser/PacksController.h"

#include "basictools/log/CLog.h"

#include <filesystem>
#include <limits>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

BoundSql PacksController::BuildNamesQuery(const std::string& joins, const BoundSql& where, const std::string& alias,
                                          const BoundSql& searchColumns, const BoundSql& withPrefix)
{
    BoundSql query = withPrefix;
    query += "SELECT DISTINCT p.name AS packname ";
    query += searchColumns;
    query += PresetQuery::kFromPresets;
    query += joins;
    query += where;
    // The comparison yields 0 or 1, so ascending order puts "Factory" after every other bank.
    query += " ORDER BY packname = 'Factory' ASC , LOWER(" + alias + ".factory) DESC, LOWER(p.name) ASC ";
    return query;
}

void PacksController::SetNames(const BoundSql& select, bool prune)
{
    // Only names found in Purchasable_Packs give a row, so other banks get no product id and no
    // icon copy.
    BoundSql packs("SELECT DISTINCT pp.name, pp.product_id, pp.icons_folder FROM Purchasable_Packs pp  WHERE "
                   "pp.name IN (");
    packs += select;
    packs += ");";
    StorePackRows(packs);
    SmartFilledController::SetNames(select, prune);
}

void PacksController::StorePackRows(const BoundSql& packs)
{
    // The ids are rebuilt on each call, while iconsFolder keeps its earlier value when no row
    // brings a folder.
    productIds.clear();
    for (const FilterRow& row : Run(packs))
    {
        if (row.size() < 3)
            continue;
        if (row[0] && row[1])
        {
            const std::int64_t id = PresetQuery::ReadDecimal(row[1]->c_str());
            // The range is checked in 64 bits before narrowing; an id outside it is dropped, which
            // leaves that pack without an icon copy.
            if (id >= std::numeric_limits<std::int32_t>::min() && id <= std::numeric_limits<std::int32_t>::max())
                productIds[*row[0]] = static_cast<std::int32_t>(id);
        }
        // One folder serves all packs: the last row that has one wins.
        if (row[2])
            iconsFolder = *row[2];
    }
}

std::string PacksController::GetEntryImage(const std::string& name)
{
    const auto product = productIds.find(name);
    if (product != productIds.end() && !iconsFolder.empty())
        for (FilterListView* listener : listeners)
        {
            // A bank name becomes a file name: one that names another folder gets no icon.
            if (listener == nullptr || name.find('/') != std::string::npos || name == "." || name == ".."
                || !listener->GetEntryImage(name, false).empty())
                continue;
            std::error_code error;
            // The parts are joined as plain text, so the folder must end with its separator:
            // "icons/" and id 12 give "icons/12.png".
            const std::filesystem::path source =
                std::filesystem::path(iconsFolder + std::to_string(product->second) + ".png");
            const std::string folder = listener->GetImageFolder();
            if (folder.empty() || !std::filesystem::exists(source, error))
                continue;
            const std::filesystem::path target = std::filesystem::path(folder + name + ".png");
            // An icon already there is kept, and an error while looking also skips the copy.
            if (std::filesystem::exists(target, error) || error)
                continue;
            // A failed copy is only logged; the base class still answers for the image.
            if (!std::filesystem::copy_file(source, target, error))
                CORVELL_LOG_WARNING("preset", "could not copy the icon of ", name, ": ", error.message());
        }
    return SmartFilledController::GetEntryImage(name);
}

void PacksController::NotifyListeners()
{
    for (FilterListView* listener : listeners)
        if (listener != nullptr)
        {
            listener->SetEntries(names, 0, true);
            listener->RebuildEntries();
        }
    FillHomeList();
}

void PacksController::FillHomeList()
{
    if (homeList == nullptr)
        return;
    // A list holding nothing but the factory bank is shown empty on the home page.
    const bool onlyFactory = names.size() == 1 && names.front() == kFactoryBank;
    homeList->SetEntries(onlyFactory ? std::vector<std::string>() : names, 0, true);
}

void PacksController::SetHomeListener(FilterListView* component)
{
    // Null detaches the home list, since FillHomeList then returns at once.
    homeList = component;
    FillHomeList();
}

void PacksController::GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins)
{
    SmartFilledController::GetFilterClause(separator, clause, joins);
}

} // namespace Corvell::JuceCorvellLib
