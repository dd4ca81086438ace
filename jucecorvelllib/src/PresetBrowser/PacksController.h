#pragma once

/** A banks filter (the browser's banks panel and its sound-banks panel): banks other than
    "Factory" first, factory banks before user banks, then by name; purchasable packs bring
    their store icon, copied into the list's image folder on first use. */

#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"

namespace Corvell::JuceCorvellLib
{

class PacksController : public SmartFilledController
{
public:
    /** The bank of the product's own factory presets. */
    static constexpr const char* kFactoryBank = "Factory";

    ~PacksController() override = default;

    BoundSql BuildNamesQuery(const std::string& joins, const BoundSql& where, const std::string& alias,
                             const BoundSql& searchColumns, const BoundSql& withPrefix) override;
    void SetNames(const BoundSql& select, bool prune) override;
    std::string GetEntryImage(const std::string& name) override;
    void NotifyListeners() override;
    void GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins) override;

    /** The home page's bank list; filled at once. */
    void SetHomeListener(FilterListView* component);

    const std::map<std::string, std::int32_t>& GetProductIds() const noexcept { return productIds; }
    const std::string& GetIconsFolder() const noexcept { return iconsFolder; }

protected:
    /** Keeps the product id and icons folder of the pack rows (name, product id, icons folder) `packs` selects. */
    void StorePackRows(const BoundSql& packs);
    void FillHomeList();

    std::map<std::string, std::int32_t> productIds;
    std::string iconsFolder;
};

} // namespace Corvell::JuceCorvellLib
